#include "facts/format_labels.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "conversion/convert.h"
#include "facts/exact_decimal.h"
#include "runtime/assertions.h"

namespace fracbase {
namespace {

using Wide = unsigned __int128;
constexpr int kWideBits = 128;

int BitWidth(Wide n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n)));
}

int TrailingZeros(Wide n) {
  const auto low = static_cast<std::uint64_t>(n);
  return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(n >> 64));
}

// A byte's bits as eight digits, the highest first.
constexpr auto kByteDigits = [] {
  std::array<std::array<char, 8>, 256> digits{};
  for (std::size_t byte = 0; byte < digits.size(); ++byte) {
    for (std::size_t i = 0; i < 8; ++i) digits[byte][i] = static_cast<char>('0' + (byte >> (7 - i) & 1));
  }
  return digits;
}();

void AppendDecimal(std::string& out, Wide n) {
  char digits[40];
  char* p = digits + sizeof digits;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n != 0);
  out.append(p, digits + sizeof digits);
}

// The groups of significand * 2^-fraction_bits > 0 in base 2^shift.
void AppendGroups(std::string& out, Wide significand, std::int64_t fraction_bits, int shift) {
  // The first product of a value of 1 or more can be too wide for the
  // significand; it is the last group then.
  if (fraction_bits <= shift) {
    const std::int64_t up = shift - fraction_bits;
    if (up + BitWidth(significand) <= kWideBits) {
      AppendDecimal(out, significand << up);
    } else {
      WritePlain(WideToDecimal(false, significand, up), '.', [&out](std::string_view piece) { out += piece; });
    }
    return;
  }
  while (significand != 0) {
    if (fraction_bits <= shift) {
      AppendDecimal(out, significand << (shift - fraction_bits));
      return;
    }
    fraction_bits -= shift;
    if (fraction_bits >= kWideBits) {
      out += '0';
      continue;
    }
    const Wide integral = significand >> fraction_bits;
    AppendDecimal(out, integral);
    significand -= integral << fraction_bits;
  }
}

// The groups of significand * 2^-fraction_bits, 0 < value < 1, in base
// 2^shift straight from its bits: as the loop's products take them, shift
// bits after the point at a time, the last filled with zeros on the right.
void AppendGroupsBelowOne(std::string& out, Wide significand, std::int64_t fraction_bits, int shift) {
  const int width = BitWidth(significand);
  const std::int64_t leading = fraction_bits - width;  // zero bits after the point
  const std::int64_t zero_groups = leading / shift;
  const auto offset = static_cast<int>(leading % shift);
  // The bits from the first group not all zeros, at the top of acc.
  Wide acc = significand << (kWideBits - width - offset);
  const int bits = offset + width - TrailingZeros(significand);
  const int groups = (bits + shift - 1) / shift;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(zero_groups) + static_cast<std::size_t>(groups) * (shift == 4 ? 2 : 1),
             '0');
  char* p = out.data() + start + zero_groups;
  if (shift == 1) {
    int i = 0;
    for (; i + 8 <= groups; i += 8) {
      std::memcpy(p, kByteDigits[static_cast<std::size_t>(acc >> (kWideBits - 8))].data(), 8);
      p += 8;
      acc <<= 8;
    }
    for (; i < groups; ++i) {
      *p++ = static_cast<char>('0' + static_cast<int>(acc >> (kWideBits - 1)));
      acc <<= 1;
    }
  } else {
    for (int i = 0; i < groups; ++i) {
      const auto group = static_cast<int>(acc >> (kWideBits - shift));
      acc <<= shift;
      if (group >= 10) *p++ = '1';
      *p++ = static_cast<char>('0' + group % 10);
    }
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

bool AppendLabelOfValue(std::string& out, FloatBits bits, const FloatFormat& format, int base, bool long_hand) {
  const std::optional<BinaryValue> value = BinaryValueOf(bits, format);
  if (!value) return false;
  out += "0. ";
  if (value->negative || value->significand == 0) return true;
  const int shift = std::countr_zero(static_cast<unsigned>(base));
  const std::int64_t fraction_bits = -value->exponent;
  if (!long_hand && fraction_bits >= BitWidth(value->significand)) {
    AppendGroupsBelowOne(out, value->significand, fraction_bits, shift);
  } else {
    AppendGroups(out, value->significand, fraction_bits, shift);
  }
  return true;
}

}  // namespace

bool AppendFormatLabel(std::string& out, FloatBits bits, const FloatFormat& format, int base, char separator) {
  FRACBASE_ASSERT(base == 2 || base == 8 || base == 16);
  if (format.name == "binary32") {
    return AppendLabel(out, std::bit_cast<float>(static_cast<std::uint32_t>(bits)), static_cast<float>(base),
                       separator);
  }
  return AppendLabelOfValue(out, bits, format, base, false);
}

bool AppendFormatLabelLongHand(std::string& out, FloatBits bits, const FloatFormat& format, int base) {
  FRACBASE_ASSERT((base == 2 || base == 8 || base == 16) && format.name != "binary32");
  return AppendLabelOfValue(out, bits, format, base, true);
}

}  // namespace fracbase
