#include "facts/binary_expansion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace fracbase {
namespace {

constexpr std::uint64_t kLimb = 1'000'000'000;
constexpr std::uint64_t kFivePower13 = 1'220'703'125;
// log10(2), a little low, so that a value judged below a place surely is.
constexpr double kLog10Of2 = 0.30102;

std::int64_t Top(const ExactDecimal& d) { return d.scale + std::ssize(d.digits); }

// digits as limbs of nine decimal digits, least significant first.
std::vector<std::uint32_t> DecimalLimbs(std::string_view digits) {
  std::vector<std::uint32_t> limbs;
  limbs.reserve(digits.size() / 9 + 1);
  for (std::size_t end = digits.size(); end > 0;) {
    const std::size_t begin = end >= 9 ? end - 9 : 0;
    std::uint32_t limb = 0;
    for (std::size_t i = begin; i < end; ++i) limb = limb * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    limbs.push_back(limb);
    end = begin;
  }
  while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
  return limbs;
}

// n := n / divisor; returns n mod divisor. divisor * 10^9 < 2^64.
std::uint64_t DivideLimbs(std::vector<std::uint32_t>& n, std::uint64_t divisor) {
  std::uint64_t rest = 0;
  for (std::size_t i = n.size(); i-- > 0;) {
    const std::uint64_t current = rest * kLimb + n[i];
    n[i] = static_cast<std::uint32_t>(current / divisor);
    rest = current % divisor;
  }
  while (!n.empty() && n.back() == 0) n.pop_back();
  return rest;
}

// How often 2 (or 5) divides the natural number of digits, counted up to cap.
std::int64_t Multiplicity(std::string_view digits, std::uint64_t prime, std::int64_t cap) {
  const std::uint64_t chunk = prime == 2 ? std::uint64_t{1} << 32 : kFivePower13;
  const int per_chunk = prime == 2 ? 32 : 13;
  std::vector<std::uint32_t> n = DecimalLimbs(digits);
  std::int64_t count = 0;
  while (!n.empty() && count < cap) {
    std::uint64_t rest = DivideLimbs(n, chunk);
    if (rest == 0) {
      count += per_chunk;
      continue;
    }
    while (rest % prime == 0) {
      rest /= prime;
      ++count;
    }
    break;
  }
  return std::min(count, cap);
}

// Each byte's bits as eight '0' and '1'.
constexpr auto kByteBits = [] {
  std::array<std::array<char, 8>, 256> table{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    for (std::size_t i = 0; i < 8; ++i) table[byte][i] = static_cast<char>('0' + (byte >> (7 - i) & 1));
  }
  return table;
}();

}  // namespace

// The fraction of |d| as limbs of nine decimal digits after the point, most
// significant first; each step multiplies it by 2^32 and takes the 32 bits
// that pass the point.
class BinaryDigits::Fraction {
 public:
  std::vector<std::uint32_t> chunks;  // the bits taken, 32 a chunk, the first bit highest

  Fraction(const ExactDecimal& d, std::int64_t places) {
    // places > 0 digits after the point: leading zeros, then d's last ones.
    const auto size = static_cast<std::size_t>((places + 8) / 9);
    limbs_.assign(size, 0);
    const std::string_view digits = d.digits;
    const std::int64_t from = std::max<std::int64_t>(0, std::ssize(digits) - places);
    for (auto i = static_cast<std::size_t>(from); i < digits.size(); ++i) {
      // Digit i sits at place p (1 = the first after the point).
      const auto p = static_cast<std::size_t>(places - (std::ssize(digits) - static_cast<std::int64_t>(i)) + 1);
      limbs_[(p - 1) / 9] += static_cast<std::uint32_t>(digits[i] - '0') * kPowers[8 - (p - 1) % 9];
    }
    first_ = 0;
    while (first_ < limbs_.size() && limbs_[first_] == 0) ++first_;
    end_ = limbs_.size();
    while (end_ > first_ && limbs_[end_ - 1] == 0) --end_;
    nonzero_ = first_ < end_;
  }

  bool nonzero() const { return nonzero_; }
  // Whether bits remain after those taken.
  bool rest_nonzero() const { return first_ < end_; }

  // Bits 32 * count() + 1 .. 32 * count() + 32 after the point.
  std::uint32_t Next() {
    std::uint64_t carry = 0;
    std::size_t lowest_set = end_;
    for (std::size_t i = end_; i-- > 0;) {
      // Above the highest limb set only the carry moves.
      if (i < first_ && carry == 0) break;
      const std::uint64_t product = (std::uint64_t{limbs_[i]} << 32) + carry;
      carry = product / kLimb;
      limbs_[i] = static_cast<std::uint32_t>(product - carry * kLimb);
      if (limbs_[i] != 0) lowest_set = i;
    }
    first_ = lowest_set;
    while (end_ > first_ && limbs_[end_ - 1] == 0) --end_;
    return static_cast<std::uint32_t>(carry);
  }

 private:
  static constexpr std::uint32_t kPowers[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  std::vector<std::uint32_t> limbs_;
  std::size_t first_ = 0;  // the highest limb set
  std::size_t end_ = 0;    // after the lowest limb set
  bool nonzero_ = false;
};

BinaryDigits::BinaryDigits(const ExactDecimal& d, std::int64_t floor) {
  zero_ = d.IsZero();
  if (zero_) return;
  const std::int64_t top = Top(d);
  // |d| < 10^top <= 2^floor.
  if (floor < 0 && top <= static_cast<std::int64_t>(static_cast<double>(floor) * kLog10Of2) - 1) {
    below_floor_ = true;
    return;
  }
  const std::int64_t places = std::max<std::int64_t>(0, -d.scale);
  if (top > 0) {
    // The integral digits, then the zeros of a positive scale.
    std::string integral(
        std::string_view(d.digits).substr(0, static_cast<std::size_t>(top - std::max<std::int64_t>(d.scale, 0))));
    integral.append(static_cast<std::size_t>(std::max<std::int64_t>(d.scale, 0)), '0');
    std::vector<std::uint32_t> n = DecimalLimbs(integral);
    while (!n.empty()) integral_.push_back(static_cast<std::uint32_t>(DivideLimbs(n, std::uint64_t{1} << 32)));
  }
  fraction_ = std::make_unique<Fraction>(d, places);
  if (!integral_.empty()) {
    top_ = static_cast<std::int64_t>(integral_.size() * 32) - 1 - std::countl_zero(integral_.back());
    return;
  }
  // The first set bit after the point, unless it lies below the floor.
  for (;;) {
    const std::int64_t taken = std::ssize(fraction_->chunks) * 32;
    if (taken >= -floor) {
      below_floor_ = true;
      return;
    }
    const std::uint32_t chunk = fraction_->Next();
    fraction_->chunks.push_back(chunk);
    if (chunk != 0) {
      top_ = -(taken + 1 + std::countl_zero(chunk));
      if (top_ < floor) below_floor_ = true;
      return;
    }
  }
}

BinaryDigits::~BinaryDigits() = default;

int BinaryDigits::Bit(std::int64_t place) {
  if (zero_ || below_floor_) return 0;
  if (place >= 0) {
    const auto limb = static_cast<std::size_t>(place / 32);
    return limb < integral_.size() ? static_cast<int>(integral_[limb] >> (place % 32) & 1) : 0;
  }
  const auto index = static_cast<std::size_t>(-place - 1);  // from 0, the first bit after the point
  while (fraction_->chunks.size() <= index / 32) fraction_->chunks.push_back(fraction_->Next());
  return static_cast<int>(fraction_->chunks[index / 32] >> (31 - index % 32) & 1);
}

void BinaryDigits::AppendBits(std::string& out, std::int64_t place, std::int64_t count) {
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(count), '0');
  char* at = out.data() + start;
  for (; count > 0 && place >= 0; --count, --place) *at++ = static_cast<char>('0' + Bit(place));
  if (count == 0 || zero_ || below_floor_) return;
  // The fraction a chunk at a time.
  auto index = static_cast<std::size_t>(-place - 1);
  const std::size_t end = index + static_cast<std::size_t>(count);
  auto& chunks = fraction_->chunks;
  while (chunks.size() * 32 < end) chunks.push_back(fraction_->Next());
  const auto bit = [&chunks](std::size_t i) { return static_cast<char>('0' + (chunks[i / 32] >> (31 - i % 32) & 1)); };
  for (; index < end && index % 8 != 0; ++index) *at++ = bit(index);
  // A period runs to thousands of bits: whole bytes from a table.
  for (; index + 8 <= end; index += 8, at += 8) {
    std::memcpy(at, kByteBits[chunks[index / 32] >> (24 - index % 32) & 0xff].data(), 8);
  }
  for (; index < end; ++index) *at++ = bit(index);
}

bool BinaryDigits::AnyBitBelow(std::int64_t place) {
  if (zero_) return false;
  if (below_floor_) return true;
  if (place > 0) {
    for (std::int64_t p = 0; p < place && p < std::ssize(integral_) * 32; p += 32) {
      const std::uint32_t limb = integral_[static_cast<std::size_t>(p / 32)];
      const std::int64_t count = std::min<std::int64_t>(32, place - p);
      if ((count == 32 ? limb : limb & ((std::uint32_t{1} << count) - 1)) != 0) return true;
    }
    return fraction_->nonzero();
  }
  // Bits from index -place on (from 0).
  const auto from = static_cast<std::size_t>(-place);
  Bit(place - 1);  // takes the chunk of the first such bit
  auto& chunks = fraction_->chunks;
  for (std::size_t c = from / 32; c < chunks.size(); ++c) {
    std::uint32_t chunk = chunks[c];
    if (c == from / 32 && from % 32 != 0) chunk &= (std::uint32_t{1} << (32 - from % 32)) - 1;
    if (chunk != 0) return true;
  }
  return fraction_->rest_nonzero();
}

std::optional<BinaryExpansion> ExpandInBinary(const ExactDecimal& d) {
  BinaryExpansion expansion;
  const std::string sign = d.negative ? "-" : "";
  if (d.IsZero()) return BinaryExpansion{sign + "0", "", "0"};
  const std::int64_t places = std::max<std::int64_t>(0, -d.scale);
  std::int64_t before_period = 0;  // a
  std::int64_t fives = 0;          // b
  if (places > 0) {
    // d = D / 10^places with D not a multiple of 10: at most one of 2 and 5
    // divides D.
    const char last = d.digits.back();
    const auto longest = static_cast<std::int64_t>(kLongestBinaryDigits);
    if (last % 2 == 0) {
      // D < 2^(3.33 * its digits): a too long even without counting.
      if (places - std::ssize(d.digits) * 10 / 3 - 1 > longest) return std::nullopt;
      before_period = places - Multiplicity(d.digits, 2, places);
      fives = places;
    } else {
      if (places > longest) return std::nullopt;
      before_period = places;
      fives = last == '5' ? places - Multiplicity(d.digits, 5, places) : places;
    }
  }
  // 4 * 5^5 bits is past the longest period shown.
  std::int64_t period = fives == 0 ? 0 : 4;
  for (std::int64_t i = 1; i < std::min<std::int64_t>(fives, 6); ++i) period *= 5;
  const bool period_shown = period <= static_cast<std::int64_t>(kLongestPeriod);
  BinaryDigits bits(d, -before_period - (period_shown ? period : 0) - 1);
  const std::int64_t integral_bits = bits.top() >= 0 ? bits.top() + 1 : 1;
  const std::int64_t length = std::ssize(sign) + integral_bits + (places > 0 ? 1 + before_period : 0);
  if (length > static_cast<std::int64_t>(kLongestBinaryDigits)) return std::nullopt;

  expansion.fives = fives;
  expansion.digits.reserve(static_cast<std::size_t>(length));
  expansion.digits = sign;
  bits.AppendBits(expansion.digits, integral_bits - 1, integral_bits);
  if (places > 0) {
    expansion.digits += '.';
    bits.AppendBits(expansion.digits, -1, before_period);
  }
  if (period_shown) {
    expansion.period.emplace();
    bits.AppendBits(*expansion.period, -before_period - 1, period);
  }
  // 4 * 5^(b-1) = 4 * 2^-(b-1) * 10^(b-1); 5^1500 has 1,049 digits.
  if (fives == 0) {
    expansion.period_length.emplace(1, '0');
  } else if (fives - 1 <= 1500) {
    ExactDecimal count = BinaryToDecimal(false, 4, -(fives - 1));
    count.scale += fives - 1;
    std::string text = PlainText(count);
    if (text.size() <= kLongestPeriodLength) expansion.period_length = std::move(text);
  }
  return expansion;
}

}  // namespace fracbase
