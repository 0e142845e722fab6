// Every float in [0, 1), in all three bases, against its own bits; every
// typical entry read.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "conversion/convert.h"
#include "conversion/convert_internal.h"
#include "facts/explain.h"
#include "groups_from_bits.h"
#include "runtime/number_reader.h"

namespace fracbase {
namespace {

TEST(Exhaustive, EveryFloatBelowOneInEveryBase) {
  // The bits of 1.0f. Nonnegative floats are ordered as their bits are, so counting from 0 to just
  // below this visits every float in [0, 1), subnormals included.
  constexpr std::uint32_t kOne = 0x3f800000;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<std::uint64_t> failures{0};
  std::atomic<std::uint32_t> first_failure{kOne};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      std::string out;
      for (std::uint32_t bits = t; bits < kOne; bits += threads) {
        const float f = std::bit_cast<float>(bits);
        // The width is the number of bits in one digit of the base: 2^1, 2^3 and 2^4.
        for (const auto& [base, width] : {std::pair{2.0f, 1}, {8.0f, 3}, {16.0f, 4}}) {
          out.clear();
          // Each base starts again from f, because the expansion uses the remainder up; anything
          // left in it afterwards means that digits are missing, even if the call succeeded.
          float remainder = f;
          float scaled = 0;
          if (!ExpandFraction(remainder, scaled, out, base, '.') || remainder != 0.0f ||
              out != GroupsFromBits(f, width)) {
            if (failures++ == 0) first_failure = bits;
          }
        }
      }
    });
  }
  for (auto& thread : pool) thread.join();
  EXPECT_EQ(failures.load(), 0u) << "first failing float bits: 0x" << std::hex << first_failure.load();
}

// The reader's float without the extended format, for every entry of the
// typical form: "0." and one to eight digits.
TEST(Exhaustive, EveryShortEntryReadsToTheFloatOfItsExtendedValue) {
  // Lengths 1 to 8 make 10 + 100 + ... + 10^8 = 111,111,110 entries, and the largest count still
  // fits 32 bits.
  constexpr int kLongest = 8;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<std::uint64_t> failures{0};
  std::vector<std::thread> pool;
  std::mutex first_lock;
  std::string first_failure;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      // There is no room for a terminator, so the text must be passed on with its length, as the
      // view below does.
      char text[2 + kLongest] = {'0', '.'};
      for (int length = 1; length <= kLongest; ++length) {
        std::uint32_t count = 1;
        for (int i = 0; i < length; ++i) count *= 10;
        // A worker whose number is not below the count has nothing to do at this length, as worker
        // 12 with the ten one-digit entries.
        for (std::uint32_t digits = t; digits < count; digits += threads) {
          std::uint32_t rest = digits;
          // Filling from the last digit back keeps the leading zeros: 42 at length 4 becomes
          // "0.0042", an entry of its own beside "0.42".
          for (int i = length - 1; i >= 0; --i, rest /= 10) text[2 + i] = static_cast<char>('0' + rest % 10);
          const std::string_view entry(text, static_cast<std::size_t>(2 + length));
          const FloatResult direct = ReadFloat(entry, '.');
          const FloatResult rounded = ToFloat(ReadNumber(entry, '.'));
          if (direct.status != rounded.status ||
              std::bit_cast<std::uint32_t>(direct.value) != std::bit_cast<std::uint32_t>(rounded.value)) {
            if (failures++ == 0) {
              const std::lock_guard lock(first_lock);
              // The assignment copies the characters, which the view alone would not: the next
              // entry overwrites this thread's buffer.
              first_failure = entry;
            }
          }
        }
      }
    });
  }
  for (auto& thread : pool) thread.join();
  EXPECT_EQ(failures.load(), 0u) << "first failing entry: " << first_failure;
}

// A float given by its bits, read from its exact decimal as --bits reads
// it, is itself: every finite pattern. Every 4093rd is explained whole too
// (the facts' bits are the reading's; a whole explanation takes some 4 us).
TEST(Exhaustive, EveryFinitePatternExplainsAsItself) {
  // The stride is odd, so successive samples run through different low bits of the fraction; a
  // step of 4096 would leave the low twelve bits at zero each time.
  constexpr std::uint32_t kExplainedStride = 4093;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<std::uint64_t> failures{0};
  std::atomic<std::uint64_t> finite{0};
  std::atomic<std::uint32_t> first_failure{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      const FloatEnvironmentBatch batch;
      std::uint64_t count = 0;
      // The counter needs 64 bits: a 32-bit one could never exceed 0xffffffff, and the loop would
      // not end.
      for (std::uint64_t pattern = t; pattern <= 0xffffffff; pattern += threads) {
        const auto bits = static_cast<std::uint32_t>(pattern);
        // An exponent field of all ones marks the infinities and NaNs of both signs.
        if ((bits >> 23 & 0xff) == 0xff) continue;
        ++count;
        const FloatResult read = ToFloat(ReadExactValue(std::bit_cast<float>(bits)));
        bool same = read.status == FloatStatus::Ok && std::bit_cast<std::uint32_t>(read.value) == bits;
        if (bits % kExplainedStride == 0) {
          const EntryFacts facts = ExplainBits(bits, "", '.');
          same &= facts.failure.empty() && facts.bits == bits && facts.direct == bits && facts.error.IsZero();
        }
        // The count goes up only for a mismatch, since && stops before the increment when the
        // pattern passed.
        if (!same && failures++ == 0) first_failure = bits;
      }
      // Each worker adds its own count once at the end, which spares the shared counter an update
      // for every pattern.
      finite += count;
    });
  }
  for (auto& thread : pool) thread.join();
  EXPECT_EQ(failures.load(), 0u) << "first failing pattern: 0x" << std::hex << first_failure.load();
  // Zero failures would also result if patterns were skipped, so the number visited is checked
  // too.
  EXPECT_EQ(finite.load(), 0xff000000u);  // all but the 2^24 infinities and NaNs
}

}  // namespace
}  // namespace fracbase
