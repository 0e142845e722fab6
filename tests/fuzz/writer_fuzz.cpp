// The number writer on every value that a conversion can pass it: integral
// values m * 2^e with a 24-bit m (a float, or a float times the base), up to
// 2^132. The text is checked against the two stages done on exact integers:
// the value scaled to 18 digits through the 64-bit significand (to nearest,
// ties to even, twice), then 15 of them, half up on the 16th. Below 10^15
// that is the plain integer; from there the scientific form.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "exact.h"
#include "runtime/number_writer.h"

namespace fracbase::fuzz {
namespace {

using U128 = unsigned __int128;

// n * 2 / 10^j, and whether anything was left over.
U128 HalvesOfQuotient(BigInt n, std::int64_t j, bool& inexact) {
  n.ShiftLeft(1);
  inexact = false;
  for (; j > 0; --j) inexact |= n.DivSmall(10) != 0;
  return n.Low128();
}

// n / 10^j to nearest, ties to even.
U128 DivideRounded(const BigInt& n, std::int64_t j) {
  bool inexact = false;
  const U128 halves = HalvesOfQuotient(n, j, inexact);
  U128 q = halves >> 1;
  if ((halves & 1) != 0 && (inexact || (q & 1) != 0)) ++q;
  return q;
}

struct Scientific {
  std::string digits;  // no trailing zeros
  int exponent = 0;
  bool operator==(const Scientific&) const = default;
};

// The second stage: 15 of the 18 digits, half up on the 16th, trailing zeros
// dropped. point is the number of digits before the decimal point.
Scientific SecondStage(std::uint64_t digits18, int point) {
  std::uint64_t kept = digits18 / 1000 + (digits18 % 1000 >= 500 ? 1 : 0);
  if (kept == 1'000'000'000'000'000) {
    kept /= 10;
    ++point;
  }
  std::string text = std::to_string(kept);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  return {text, point - 1};
}

// The first stage for a value of point >= 19 digits: x / 10^(point - 18),
// in [10^17, 10^18) and so in [2^56, 2^60), rounded to a 64-bit significand,
// then to an integer.
Scientific TwoStages(const BigInt& x, int point) {
  const std::int64_t j = point - 18;
  bool inexact = false;
  const std::int64_t top = BigInt(HalvesOfQuotient(x, j, inexact) >> 1).BitLength() - 1;
  if (top < 56 || top > 59) Fail("first stage out of [10^17, 10^18)", x.ToDecimal(), {});
  const std::int64_t fraction_bits = std::clamp<std::int64_t>(63 - top, 4, 7);
  BigInt shifted = x;
  shifted.ShiftLeft(fraction_bits);
  const U128 significand = DivideRounded(shifted, j);  // up to 2^64
  const U128 half = static_cast<U128>(1) << (fraction_bits - 1);
  const U128 rest = significand & ((half << 1) - 1);
  auto digits18 = static_cast<std::uint64_t>(significand >> fraction_bits);
  if (rest > half || (rest == half && (digits18 & 1) != 0)) ++digits18;
  if (digits18 == 1'000'000'000'000'000'000) {
    digits18 /= 10;
    ++point;
  }
  return SecondStage(digits18, point);
}

std::optional<Scientific> ParseScientific(std::string_view text, char separator) {
  Scientific s;
  std::size_t i = 0;
  if (text.empty() || text[0] < '1' || text[0] > '9') return std::nullopt;
  s.digits += text[i++];
  if (i < text.size() && text[i] == separator) {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) s.digits += text[i];
    if (s.digits.size() < 2 || s.digits.back() == '0') return std::nullopt;
  }
  if (i >= text.size() || text[i] != 'E' || ++i >= text.size() || text[i] < '1' || text[i] > '9') return std::nullopt;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    s.exponent = s.exponent * 10 + (text[i] - '0');
  }
  if (s.digits.size() > 15) return std::nullopt;
  return s;
}

void CheckValue(std::uint32_t significand, int exponent, char separator) {
  const long double x = std::ldexp(static_cast<long double>(significand), exponent);
  BigInt exact(significand);
  exact.ShiftLeft(exponent);
  const std::string digits = exact.ToDecimal();
  const std::string input = digits + " with separator " + separator;

  std::string text = "kept";
  AppendFloatText(text, x, separator);
  Check(text.starts_with("kept"), "did not append", input);
  text.erase(0, 4);
  if (x != 0) {
    std::string negative;
    AppendFloatText(negative, -x, separator);
    Check(negative == "-" + text, "negative value not written with a minus", input, negative);
  }

  const int point = static_cast<int>(digits.size());
  if (point <= 15) {
    Check(text == digits, "integer below 10^15 not written plain", input, text);
    return;
  }
  const std::optional<Scientific> written = ParseScientific(text, separator);
  Check(written.has_value(), "not in the scientific form", input, text);
  // Below 10^18 the first stage only appends zeros.
  std::uint64_t zeros = 1;
  for (int i = point; i < 18; ++i) zeros *= 10;
  const Scientific expected =
      point <= 18 ? SecondStage(static_cast<std::uint64_t>(exact.Low128()) * zeros, point) : TwoStages(exact, point);
  Check(*written == expected, "wrong digits", input,
        text + " instead of " + expected.digits + " E" + std::to_string(expected.exponent));
}

}  // namespace
}  // namespace fracbase::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[4] = {};
  std::memcpy(bytes, data, size < 4 ? size : 4);
  const std::uint32_t significand = static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16);
  const int exponent = bytes[3] % 109;  // 2^24 * 2^108 = 2^132: FLT_MAX times 16
  fracbase::fuzz::CheckValue(significand, exponent, '.');
  fracbase::fuzz::CheckValue(significand, exponent, ',');
  return 0;
}
