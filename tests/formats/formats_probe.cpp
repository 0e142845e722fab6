// Reads "FORMAT [-]DIGITS[eEXPONENT]" lines and writes each rounding's
// pattern in hexadecimal, for formats_differential.py. Its decimals run to
// thousands of digits, past what an entry may hold.
#include <cstdint>
#include <iostream>
#include <string>

#include "facts/exact_decimal.h"
#include "facts/formats.h"

int main() {
  using namespace fracbase;
  std::string name;
  std::string text;
  while (std::cin >> name >> text) {
    const FloatFormat* format = FindFormat(name);
    const bool negative = text.starts_with('-');
    const std::size_t digits_start = negative ? 1 : 0;
    const std::size_t e = text.find('e');
    const std::int64_t exponent = e == std::string::npos ? 0 : std::stoll(text.substr(e + 1));
    const std::string digits = text.substr(digits_start, e == std::string::npos ? std::string::npos : e - digits_start);
    if (format == nullptr) {
      std::cout << "refused\n";
      continue;
    }
    FloatBits bits = RoundToFormat(DigitsToDecimal(negative, digits, "", exponent), *format).bits;
    std::string hex;
    do {
      hex.insert(hex.begin(), "0123456789abcdef"[static_cast<unsigned>(bits & 0xf)]);
      bits >>= 4;
    } while (bits != 0);
    std::cout << hex << '\n';
  }
}
