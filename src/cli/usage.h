#pragma once

#include <string>

namespace fracbase::cli {

// What --help writes, the separator of the locale in its examples.
std::string UsageText(char separator);

// What --version writes: the version, the copyright and the licence.
std::string VersionText();

}  // namespace fracbase::cli
