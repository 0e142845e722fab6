#pragma once

#include <string>

namespace fracbase {

// f in C99's hexadecimal form, as printf("%a") writes it after promotion to
// double, so that a subnormal float is normalized too:
//   0.1f -> "0x1.99999ap-4"   0x1p-149f -> "0x1p-149"   0 -> "0x0p+0"   -0 -> "-0x0p+0"
std::string HexText(float f);

}  // namespace fracbase
