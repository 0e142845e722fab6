#include "runtime/number_writer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runtime/assertions.h"
#include "runtime/locale_settings.h"
#include "runtime/powers_of_ten.h"

namespace fracbase {
namespace {

constexpr int kPrecision = 15;
constexpr int kFirstStageDigits = 18;
constexpr std::uint64_t kFirstStageLow = 100'000'000'000'000'000;  // 10^17
constexpr std::uint64_t kPrecisionLimit = 1'000'000'000'000'000;   // 10^15

// A positive value as digits * 10^(point - digit count): point is the number
// of digits before the decimal point.
struct Decimal {
  std::uint64_t digits;
  int point;
};

// The general format's choice: fixed while the point falls within the 15
// digits or at most three zeros before them, scientific otherwise.
constexpr bool UseFixed(int point) { return point >= -3 && point <= kPrecision; }

void AppendUnsigned(std::string& out, std::uint64_t n) {
  char buffer[20];
  char* end = buffer + sizeof buffer;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  out.append(p, end);
}

// Beyond the exact powers the scaling would round twice on its own account;
// there the C library's exact decimal conversion gives the 18 digits.
Decimal FirstStageFromLibrary(long double a) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kFirstStageDigits - 1, a);
  Decimal result{0, 0};
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') result.digits = result.digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  result.point = static_cast<int>(std::strtol(p + 1, nullptr, 10)) + 1;
  return result;
}

// The first rounding stage: a > 0 (finite) scaled by one exact power of ten
// in extended precision to an integer of 18 digits, ties to even.
Decimal FirstStage(long double a) {
  FRACBASE_ASSERT(a > 0 && std::isfinite(a));
  // log10(2) < 0.30103: an estimate of the point position, off by at most one.
  int point = static_cast<int>(std::floor(std::ilogb(a) * 0.30103L)) + 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int k = kFirstStageDigits - point;
    if (k > kExactPowers || k < -kExactPowers) break;
    const long double scaled =
        k >= 0 ? a * kPowersOfTen[static_cast<std::size_t>(k)] : a / kPowersOfTen[static_cast<std::size_t>(-k)];
    if (scaled < static_cast<long double>(kFirstStageLow)) {
      --point;
    } else if (scaled >= static_cast<long double>(kFirstStageLow) * 10) {
      ++point;
    } else {
      auto digits = static_cast<std::uint64_t>(std::nearbyint(scaled));  // ties to even
      // Rounding up may reach 10^18.
      if (digits == kFirstStageLow * 10) {
        digits = kFirstStageLow;
        ++point;
      }
      return {digits, point};
    }
  }
  return FirstStageFromLibrary(a);
}

// The second rounding stage: 15 of the 18 digits, half up on the 16th.
Decimal SecondStage(Decimal first) {
  FRACBASE_ASSERT(first.digits >= kFirstStageLow && first.digits < kFirstStageLow * 10);
  Decimal kept{first.digits / 1000, first.point};
  if (first.digits % 1000 >= 500) ++kept.digits;
  // Rounding up may reach 10^15.
  if (kept.digits == kPrecisionLimit) {
    kept.digits /= 10;
    ++kept.point;
  }
  FRACBASE_ASSERT(kept.digits >= kPrecisionLimit / 10 && kept.digits < kPrecisionLimit);
  return kept;
}

// The 15 digits as characters, less trailing zeros (at least one is left).
struct DigitString {
  char text[kPrecision];
  int count;
};

DigitString Characters(std::uint64_t digits) {
  DigitString s{};
  for (int i = kPrecision - 1; i >= 0; --i) {
    s.text[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  s.count = kPrecision;
  while (s.count > 1 && s.text[s.count - 1] == '0') --s.count;
  return s;
}

// "d,dddE-x": the first digit, the rest after the separator, the exponent.
void AppendScientific(std::string& out, const DigitString& s, int point, char separator) {
  out += s.text[0];
  if (s.count > 1) {
    out += separator;
    out.append(s.text + 1, s.text + s.count);
  }
  const int exponent = point - 1;
  out += 'E';
  if (exponent < 0) out += '-';
  AppendUnsigned(out, static_cast<std::uint64_t>(std::abs(exponent)));
}

// "0,000ddd", "ddd000" or "ddd,ddd".
void AppendFixed(std::string& out, const DigitString& s, int point, char separator) {
  if (point <= 0) {
    out += '0';
    out += separator;
    out.append(static_cast<std::size_t>(-point), '0');
    out.append(s.text, s.text + s.count);
  } else if (s.count <= point) {
    out.append(s.text, s.text + s.count);
    out.append(static_cast<std::size_t>(point - s.count), '0');
  } else {
    out.append(s.text, s.text + point);
    out += separator;
    out.append(s.text + point, s.text + s.count);
  }
}

}  // namespace

void AppendFloatText(std::string& out, long double x, char separator) {
  // Step 1: the sign, the special values, and integers of up to 15 digits,
  // which are written as they are.
  if (std::isnan(x)) {
    out += "NAN";
    return;
  }
  if (std::signbit(x) && x != 0) out += '-';
  const long double a = std::fabs(x);
  if (std::isinf(a)) {
    out += "INF";
    return;
  }
  if (a < static_cast<long double>(kPrecisionLimit)) {
    const auto whole = static_cast<std::uint64_t>(a);
    if (static_cast<long double>(whole) == a) {
      AppendUnsigned(out, whole);
      return;
    }
  }

  // Step 2: the two rounding stages, to 18 digits and then to 15.
  const Decimal kept = SecondStage(FirstStage(a));

  // Step 3: the digits.
  const DigitString digits = Characters(kept.digits);

  // Step 4: the layout.
  if (UseFixed(kept.point)) {
    AppendFixed(out, digits, kept.point, separator);
  } else {
    AppendScientific(out, digits, kept.point, separator);
  }
}

std::string FloatToStr(long double x) {
  std::string text;
  AppendFloatText(text, x, DecimalSeparator);
  return text;
}

}  // namespace fracbase
