#ifndef BRINDLEWICK_APP_LOCALE_NUMBER_H_
#define BRINDLEWICK_APP_LOCALE_NUMBER_H_

#include <QLocale>

#include "batch/request_check.h"

namespace brindlewick {

// Reads a number as a user of locale writes it: its decimal and group
// separators, an optional sign and exponent, surrounding spaces. What the
// window's position check passes, its run reads the same way.
NumberReader LocaleNumberReader(const QLocale& locale);

}  // namespace brindlewick

#endif  // BRINDLEWICK_APP_LOCALE_NUMBER_H_
