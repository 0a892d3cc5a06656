#ifndef BRINDLEWICK_APP_APPLICATION_TITLE_H_
#define BRINDLEWICK_APP_APPLICATION_TITLE_H_

#include <QString>

namespace brindlewick {

inline constexpr char kProductName[] = "Brindlewick";

// The title a product name gives its message boxes: the name without its
// last word, and further words dropped from the end while it is longer
// than 40 characters. A name without a space is the title as it stands.
QString ApplicationTitleFor(const QString& product_name);

// Sets the program-wide title of message and input boxes from the product
// name.
void SetApplicationTitle();

// The title that SetApplicationTitle set; the product name before that.
QString ApplicationTitle();

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_APPLICATION_TITLE_H_
