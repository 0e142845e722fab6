/*
 * Writes the digit groups of a float in base 2, 8 or 16 exactly, holding the value as a 128-bit
 * significand over a power of two so that shifts replace multiplication by the base.
 * AppendLabelOfValue sends values below one to a direct writer and the others, or all when asked
 * for long hand, to the loop in AppendGroups. ExactSteps runs that same loop and records each
 * turn. Labels of binary32 go to AppendLabel instead.
 */
#include "facts/format_labels.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "conversion/convert.h"
#include "facts/exact_decimal.h"
#include "facts/typical_format.h"
#include "runtime/assertions.h"

namespace fracbase {
namespace {

using Wide = unsigned __int128;
constexpr int kWideBits = 128;

// Counts in two 64-bit halves: 2^64 has a high half of 1 and gives 65, and zero gives 0.
int BitWidth(Wide n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n)));
}

void AppendDecimal(std::string& out, Wide n) {
  // The largest 128-bit number has 39 digits, so 40 bytes hold any. They are filled from the end,
  // and the do loop writes "0" for zero.
  char digits[40];
  char* p = digits + sizeof digits;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n != 0);
  out.append(p, digits + sizeof digits);
}

// The groups of significand * 2^-fraction_bits > 0 in base 2^shift; step
// hears of each turn: the remainder's significand and fraction bits before
// it, and where its group begins in out.
template <class Step>
void AppendGroups(std::string& out, Wide significand, std::int64_t fraction_bits, int shift, Step&& step) {
  // The first product of a value of 1 or more can be too wide for the
  // significand; it is the last group then.
  if (fraction_bits <= shift) {
    const std::size_t at = out.size();
    // One multiplication by the base already clears the point, so a single group is the whole
    // answer: 1.5 as 3 with 1 fraction bit in base 16 is 3 << 3, the group 24.
    const std::int64_t up = shift - fraction_bits;
    // The shift is used only while no bit leaves the 128; a larger product is a whole number
    // written through its decimal.
    if (up + BitWidth(significand) <= kWideBits) {
      AppendDecimal(out, significand << up);
    } else {
      WritePlain(WideToDecimal(false, significand, up), '.', [&out](std::string_view piece) { out += piece; });
    }
    step(significand, fraction_bits, at);
    return;
  }
  while (significand != 0) {
    const Wide remainder = significand;
    const std::int64_t remainder_bits = fraction_bits;
    const std::size_t at = out.size();
    // Fewer bits are left than a group takes, so zeros fill it up. 17 with 5 fraction bits in base
    // 16 gives 17 >> 1 = 8, leaves 1 with 1 bit, and then 1 << 3 = 8.
    if (fraction_bits <= shift) {
      AppendDecimal(out, significand << (shift - fraction_bits));
      step(remainder, remainder_bits, at);
      return;
    }
    fraction_bits -= shift;
    // A shift by 128 or more is undefined; the significand is below 2^128, so the group is 0 and
    // the remainder stays as it is.
    if (fraction_bits >= kWideBits) {
      out += '0';
      step(remainder, remainder_bits, at);
      continue;
    }
    const Wide integral = significand >> fraction_bits;
    AppendDecimal(out, integral);
    // Only the part below the point goes on to the next turn.
    significand -= integral << fraction_bits;
    step(remainder, remainder_bits, at);
  }
}

// The groups of significand * 2^-fraction_bits, 0 < value < 1, straight
// from its bits.
void AppendGroupsBelowOne(std::string& out, Wide significand, std::int64_t fraction_bits, int shift) {
  const std::size_t start = out.size();
  // The zero groups, two bytes for each group after them, the overrun.
  const auto room = static_cast<std::size_t>(fraction_bits / shift) + kTypicalGroupsRoom;
  out.resize(start + room);
  const char* end = WriteFormatGroupsBelowOne(out.data() + start, significand, fraction_bits, shift);
  // The string was grown for a writer that may run past its last group; it is cut back to the end
  // returned.
  out.resize(static_cast<std::size_t>(end - out.data()));
}

// False, with out untouched, only for an infinity or a NaN. Zero and negative values get "0. "
// with no groups.
bool AppendLabelOfValue(std::string& out, FloatBits bits, const FloatFormat& format, int base, bool long_hand) {
  const std::optional<BinaryValue> value = BinaryValueOf(bits, format);
  if (!value) return false;
  out += "0. ";
  if (value->negative || value->significand == 0) return true;
  const int shift = std::countr_zero(static_cast<unsigned>(base));
  const std::int64_t fraction_bits = -value->exponent;
  // The value is below one when its fraction bits are no fewer than its significand's: 0x400 with
  // 11 of them is 0.5 and goes straight, with 10 it is 1 and takes the loop.
  if (!long_hand && fraction_bits >= BitWidth(value->significand)) {
    AppendGroupsBelowOne(out, value->significand, fraction_bits, shift);
  } else {
    AppendGroups(out, value->significand, fraction_bits, shift, [](Wide, std::int64_t, std::size_t) {});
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
  // The separator is not needed here, since each group is a whole number.
  return AppendLabelOfValue(out, bits, format, base, false);
}

// The same label with every group taken by the loop, even below one. binary32 is excluded because
// its labels do not come from this arithmetic.
bool AppendFormatLabelLongHand(std::string& out, FloatBits bits, const FloatFormat& format, int base) {
  FRACBASE_ASSERT((base == 2 || base == 8 || base == 16) && format.name != "binary32");
  return AppendLabelOfValue(out, bits, format, base, true);
}

bool ExactSteps(FloatBits bits, const FloatFormat& format, int base, std::vector<ExactStep>& steps) {
  FRACBASE_ASSERT(base == 2 || base == 8 || base == 16);
  // Cleared before the value is looked at, so no earlier rows remain even when the result is
  // false.
  steps.clear();
  const std::optional<BinaryValue> value = BinaryValueOf(bits, format);
  if (!value) return false;
  if (value->negative || value->significand == 0) return true;
  std::string groups;
  AppendGroups(groups, value->significand, -value->exponent, std::countr_zero(static_cast<unsigned>(base)),
               [&](Wide remainder, std::int64_t fraction_bits, std::size_t at) {
                 // Called just after its group is appended, so the text from at to the end is that
                 // group alone. The sign is turned back so that the remainder is significand *
                 // 2^exponent.
                 steps.push_back({remainder, -fraction_bits, groups.substr(at)});
               });
  return true;
}

}  // namespace fracbase
