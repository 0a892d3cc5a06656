/*
 * Keeps one program-wide title that starts as the product name, and trims a name into a title by
 * dropping its last word, then further words while it is over 40 characters.
 */
#include "app/application_title.h"

namespace brindlewick {
namespace {

QString& StoredTitle() {
  static QString title = QLatin1String(kProductName);
  return title;
}

}  // namespace

QString ApplicationTitleFor(const QString& product_name) {
  QString title = product_name;
  // One word always goes when there is a space; "Brindlewick" has none and stays whole.
  do {
    const qsizetype last_space = title.lastIndexOf(QLatin1Char(' '));
    if (last_space < 0) break;
    title.truncate(last_space);
  } while (title.size() > 40);
  return title;
}

void SetApplicationTitle() { StoredTitle() = ApplicationTitleFor(QLatin1String(kProductName)); }

QString ApplicationTitle() { return StoredTitle(); }

}  // namespace brindlewick
