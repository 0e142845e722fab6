/*
 * Turns an extended value into text of at most 15 significant digits. NaN, infinity and whole
 * values below 10^15 leave early; the rest are scaled to an 18-digit integer with a decimal point
 * position, rounded to 15 digits, stripped of trailing zeros and laid out in exponent or plain
 * form. A carry in either rounding moves the position too, so digits and point must travel
 * together.
 */
#include "conversion/number_writer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "conversion/locale_settings.h"
#include "conversion/powers_of_ten.h"

namespace fracbase {
namespace {

constexpr int kPrecision = 15;
constexpr int kFirstStageDigits = 18;
constexpr std::uint64_t kFirstStageLow = 100'000'000'000'000'000;  // 10^17
constexpr std::uint64_t kPrecisionLimit = 1'000'000'000'000'000;   // 10^15


void AppendUnsigned(std::string& out, std::uint64_t n) {
  char buffer[20];
  char* end = buffer + sizeof buffer;
  char* p = end;
  // Runs at least once, so 0 gives "0"; 20 bytes hold the largest 64-bit value.
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  out.append(p, end);
}

// The first stage: |x| as an integer of 18 digits and the number of digits
// before the decimal point.
struct Digits18 {
  std::uint64_t digits;
  int pointPosition;
};

// Beyond the exact powers the scaling would round twice on its own account;
// there the C library's exact decimal conversion gives the 18 digits.
Digits18 FirstStageFromLibrary(long double a) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kFirstStageDigits - 1, a);
  Digits18 result{0, 0};
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    // Taking only digits skips the decimal point, whatever the C locale writes there.
    if (*p >= '0' && *p <= '9') result.digits = result.digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  result.pointPosition = static_cast<int>(std::strtol(p + 1, nullptr, 10)) + 1;
  return result;
}

Digits18 FirstStage(long double a) {
  // log10(2) < 0.30103: an estimate of the point position, off by at most one.
  int point = static_cast<int>(std::floor(std::ilogb(a) * 0.30103L)) + 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = kFirstStageDigits - point;
    // With k = 18 - point, the table serves points from -9 to 45.
    if (k > kExactPowers || k < -kExactPowers) break;
    const long double scaled = k >= 0 ? a * kPowersOfTen[static_cast<std::size_t>(k)]
                                      : a / kPowersOfTen[static_cast<std::size_t>(-k)];
    if (scaled < static_cast<long double>(kFirstStageLow)) {
      --point;
    } else if (scaled >= static_cast<long double>(kFirstStageLow) * 10) {
      ++point;
    } else {
      auto digits = static_cast<std::uint64_t>(std::nearbyint(scaled));  // ties to even
      // Rounding up can reach 10^18, which has 19 digits; 10^17 with the point one place on is the
      // same value.
      if (digits == kFirstStageLow * 10) {
        digits = kFirstStageLow;
        ++point;
      }
      return {digits, point};
    }
  }
  return FirstStageFromLibrary(a);
}

}  // namespace

void AppendFloatText(std::string& out, long double x, char separator) {
  if (std::isnan(x)) {
    out += "NAN";
    return;
  }
  // Negative zero gets no sign.
  if (std::signbit(x) && x != 0) out += '-';
  const long double a = std::fabs(x);
  if (std::isinf(a)) {
    out += "INF";
    return;
  }
  // Zero must leave here, as it has no leading digit to scale; the bound also keeps the cast in
  // range.
  if (a < static_cast<long double>(kPrecisionLimit)) {
    const auto whole = static_cast<std::uint64_t>(a);
    if (static_cast<long double>(whole) == a) {
      AppendUnsigned(out, whole);
      return;
    }
  }

  auto [digits, point] = FirstStage(a);
  // The second stage: 15 of the 18 digits, half up on the 16th.
  std::uint64_t kept = digits / 1000;
  if (digits % 1000 >= 500) ++kept;
  // Rounding 999999999999999600 up gives 10^15, one digit too many; it becomes 10^14 and the point
  // goes from 0 to 1, which prints "1".
  if (kept == kPrecisionLimit) {
    kept /= 10;
    ++point;
  }
  char text[kPrecision];
  for (int i = kPrecision - 1; i >= 0; --i) {
    text[i] = static_cast<char>('0' + kept % 10);
    kept /= 10;
  }
  int count = kPrecision;
  while (count > 1 && text[count - 1] == '0') --count;

  // With a comma, 0.000123 has point -3 and stays "0,000123"; 0.0000123 has point -4 and becomes
  // "1,23E-5"; 1e15 has point 16 and becomes "1E15".
  if (point > kPrecision || point < -3) {
    out += text[0];
    if (count > 1) {
      out += separator;
      out.append(text + 1, text + count);
    }
    const int exponent = point - 1;
    out += 'E';
    if (exponent < 0) out += '-';
    AppendUnsigned(out, static_cast<std::uint64_t>(std::abs(exponent)));
    return;
  }
  if (point <= 0) {
    out += '0';
    out += separator;
    out.append(static_cast<std::size_t>(-point), '0');
    out.append(text, text + count);
    return;
  }
  // Whole values left early, so rounding brought the value here: 123456789012345.25 loses its
  // fraction and needs no separator.
  if (count <= point) {
    out.append(text, text + count);
    out.append(static_cast<std::size_t>(point - count), '0');
    return;
  }
  out.append(text, text + point);
  out += separator;
  out.append(text + point, text + count);
}

std::string FloatToStr(long double x) {
  std::string text;
  AppendFloatText(text, x, DecimalSeparator);
  return text;
}

}  // namespace fracbase
