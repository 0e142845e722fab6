/*
 * Takes the decimal separator from the process locale, which must be set first because nl_langinfo
 * answers for the current one.
 */
#include "runtime/locale_settings.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace fracbase {

char DecimalSeparator = '.';

char LocaleDecimalSeparator() {
  const char* radix = nl_langinfo(RADIXCHAR);
  if (radix == nullptr || std::strlen(radix) != 1) return '.';
  return radix[0];
}

void RefreshFormatSettings() {
  std::setlocale(LC_ALL, "");
  DecimalSeparator = LocaleDecimalSeparator();
}

}  // namespace fracbase
