// Every pattern of the 8-, 16- and 19-bit formats explained, and its value
// and its shortest decimal typed back.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "facts/format_entry.h"
#include "facts/format_facts.h"
#include "facts/format_labels.h"
#include "format_patterns.h"

namespace fracbase {
namespace {

// WritePlain hands the number over in pieces, so the callback has to append each one; keeping only
// the last would lose digits.
std::string Plain(const ExactDecimal& d) {
  std::string text;
  WritePlain(d, '.', [&text](std::string_view piece) { text += piece; });
  return text;
}

// What is wrong with the facts of one pattern, or "".
std::string CheckPattern(FloatBits bits, const FloatFormat& format) {
  // One path serves the pattern's own explanation and both readings back, so all three round under
  // the same rules.
  const FormatPath path{&format, nullptr, OverflowMode::Ieee};
  const std::string text = FormatBitsText(bits, format);
  const FormatFacts facts = ExplainPatternInFormat(text, text, '.', path);
  const FloatClass kind = ClassOf(bits, format);
  // These patterns have no value to compare, so a failure text is the right outcome, and the check
  // ends before the value fields are read.
  if (kind == FloatClass::Infinity || kind == FloatClass::Nan) {
    return facts.failure.empty() ? "no failure for a pattern that is not finite" : "";
  }
  if (!facts.failure.empty()) return "failure " + facts.failure;
  // A pattern's own value needs no rounding, so the stepwise and the direct result must both give
  // the pattern back. Comparing bits, not values, keeps -0 apart from 0.
  if (facts.rounded.bits != bits || facts.direct != bits || facts.double_rounding) return "not its own bits";
  // The presence tests must come first: the lines below dereference value and shortest without
  // asking again.
  if (!facts.value || !facts.shortest || !facts.error || !facts.error->IsZero()) return "not exact";
  // Typed back, its exact value and its shortest decimal read as the pattern.
  const std::string exact = Plain(*facts.value);
  for (const std::string& typed : {exact, *facts.shortest}) {
    const FormatFacts back = ExplainInFormat(typed, '.', path);
    if (!back.failure.empty() || back.rounded.bits != bits) return typed + " does not read back";
  }
  // A neighbour may be absent, as above the largest finite value; one that is present must differ,
  // so equality is a fault too.
  if (facts.below && Compare(*facts.below, *facts.value) >= 0) return "below is not below";
  if (facts.above && Compare(*facts.above, *facts.value) <= 0) return "above is not above";
  // Below 1 the base 2 label is the value's binary digits, worked out apart.
  if (!facts.value->negative && !facts.value->IsZero() && exact.starts_with("0.")) {
    const std::string& digits = facts.binary->digits;
    // Dropping the leading "0." turns 0.1, the binary digits of one half, into the label "0. 1".
    if (facts.bases[0].label != "0. " + digits.substr(2)) return "label " + facts.bases[0].label;
  }
  return "";
}

TEST(EveryPattern, ExplainedAndReadBack) {
  for (const std::string_view name : {"e4m3", "e5m2", "binary16", "bfloat16", "tf32"}) {
    const FloatFormat& format = Named(name);
    const FloatBits count = FloatBits{1} << format.width;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> failures{0};
    std::mutex first_mutex;
    std::string first;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&, t] {
        // Each worker starts at its own number and steps by the worker count: with 8 workers,
        // number 3 takes 3, 11, 19 and so on, and no pattern is taken twice.
        for (FloatBits bits = t; bits < count; bits += threads) {
          const std::string fault = CheckPattern(bits, format);
          if (fault.empty()) continue;
          // Just one thread sees the old count of 0, so the text kept is the first fault found,
          // not that of the lowest pattern.
          if (failures++ == 0) {
            const std::lock_guard lock(first_mutex);
            first = Hex(bits) + ": " + fault;
          }
        }
      });
    }
    for (std::thread& thread : pool) thread.join();
    EXPECT_EQ(failures.load(), 0u) << name << ", the first " << first;
  }
}

}  // namespace
}  // namespace fracbase
