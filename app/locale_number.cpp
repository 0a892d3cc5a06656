/*
 * Returns a NumberReader holding its own copy of the locale. It trims the text, parses it with
 * that locale, and rejects text that does not parse and any infinite or NaN result.
 */
#include "app/locale_number.h"

#include <QString>
#include <cmath>

namespace brindlewick {

NumberReader LocaleNumberReader(const QLocale& locale) {
  return [locale](std::u16string_view text) -> std::optional<double> {
    bool ok = false;
    const double value = locale.toDouble(
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
  };
}

}  // namespace brindlewick
