// The float formats on the converter's typical entries ("0." and 1 to 8
// random digits): one rounding, the path's two, and the labels, in each
// format, each against the long hand it stands in for.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "facts/exact_decimal.h"
#include "facts/format_entry.h"
#include "facts/format_labels.h"
#include "facts/formats.h"
#include "facts/typical_format.h"
#include "runtime/float_environment.h"

namespace {

using fracbase::ExactDecimal;
using fracbase::FloatBits;
using fracbase::FloatFormat;

// 4096 of them, exact, read in turn so that branches see a batch's variety.
const std::vector<ExactDecimal>& TypicalValues() {
  // Made once, on the first call, and shared by the benchmarks that ask for it. They call this
  // before their timed loops, so making the values is not measured.
  static const std::vector<ExactDecimal> kValues = [] {
    std::mt19937 random(42);
    std::vector<ExactDecimal> made;
    for (int i = 0; i < 4096; ++i) {
      std::string digits;
      const auto count = 1 + random() % 8;
      for (unsigned d = 0; d < count; ++d) digits += static_cast<char>('0' + random() % 10);
      // The digits may all be zero, so zero is among the values.
      made.push_back(fracbase::DigitsToDecimal(false, "0", digits, 0));
    }
    return made;
  }();
  return kValues;
}

// The name must be one that FindFormat knows, since its result is dereferenced unchecked.
const FloatFormat& Named(const char* name) { return *fracbase::FindFormat(name); }

// The flag is fixed for a whole run, so both ways pay the same for the choice and differ only in
// the rounding.
void RoundToFormat(benchmark::State& state, const char* name, bool long_hand) {
  const FloatFormat& format = Named(name);
  const auto& values = TypicalValues();
  std::size_t i = 0;
  for (auto _ : state) {
    const ExactDecimal& value = values[i++ % values.size()];
    benchmark::DoNotOptimize(long_hand ? fracbase::RoundToFormatLongHand(value, format)
                                       : fracbase::RoundToFormat(value, format));
  }
}

// The path is made once, before the loop, so only the roundings along it are timed.
void RoundOnPath(benchmark::State& state, const char* name, const char* via) {
  fracbase::FormatPath path;
  fracbase::MakePath(name, via, fracbase::OverflowMode::Ieee, path);
  const auto& values = TypicalValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(fracbase::RoundOnPath(values[i++ % values.size()], path));
}

void AppendFormatLabel(benchmark::State& state, const char* name, bool long_hand) {
  const FloatFormat& format = Named(name);
  std::vector<FloatBits> patterns;
  // Rounded ahead of the loop, so that only the writing of the label is timed.
  for (const ExactDecimal& value : TypicalValues()) patterns.push_back(fracbase::RoundToFormat(value, format).bits);
  const auto base = static_cast<int>(state.range(0));
  std::string label;
  std::size_t i = 0;
  for (auto _ : state) {
    // clear() keeps the string's capacity, so once the longest label has been written the loop no
    // longer allocates for it.
    label.clear();
    const FloatBits bits = patterns[i++ % patterns.size()];
    benchmark::DoNotOptimize(long_hand ? fracbase::AppendFormatLabelLongHand(label, bits, format, base)
                                       : fracbase::AppendFormatLabel(label, bits, format, base, '.'));
    benchmark::DoNotOptimize(label.data());
  }
}

// The batch's way: the entry's digits and their count, rounded in the
// floating-point unit or on integers, and the groups into a raw buffer.
void TypicalLabel(benchmark::State& state, const char* name) {
  const FloatFormat& format = Named(name);
  // The same seed and the same order of draws as in TypicalValues, so entry i has the same digits
  // here as there.
  std::mt19937 random(42);
  std::vector<std::pair<std::uint64_t, int>> entries;
  for (int i = 0; i < 4096; ++i) {
    const auto count = static_cast<int>(1 + random() % 8);
    std::uint64_t digits = 0;
    // Leading zeros vanish from the integer and survive only in the count: "05" becomes digits 5
    // with count 2, "5" becomes 5 with count 1.
    for (int d = 0; d < count; ++d) digits = digits * 10 + random() % 10;
    entries.emplace_back(digits, count);
  }
  // A shift of 0 times the rounding alone; any other also writes the groups.
  const auto shift = static_cast<int>(state.range(0));
  // Held across the whole loop, so its set-up and end are not paid for each entry.
  const fracbase::FloatEnvironmentBatch batch;
  // The writer is given no size, so the buffer itself must hold the longest groups.
  char text[fracbase::kTypicalGroupsRoom + 16];
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [digits, count] = entries[i++ % entries.size()];
    const FloatBits bits = fracbase::RoundTypical(digits, count, format);
    // With a shift of 0 nothing else uses the bits, and the compiler could drop the rounding.
    benchmark::DoNotOptimize(bits);
    FloatBits significand = 0;
    std::int64_t fraction_bits = 0;
    // Fills significand and fraction_bits for the writer. When it returns false no groups are
    // written, and that entry costs only its rounding and this test.
    if (shift != 0 && fracbase::TypicalBelowOne(bits, format, significand, fraction_bits)) {
      benchmark::DoNotOptimize(fracbase::WriteFormatGroupsBelowOne(text, significand, fraction_bits, shift));
    }
  }
}

// The name serves twice: as the case's name and, through #name, as the string looked up. The
// shifts 1 and 4 of TypicalLabel stand beside the bases 2 and 16 of AppendFormatLabel. The last
// line has no semicolon, as each use supplies it.
#define FORMAT_BENCHMARKS(name)                                                        \
  BENCHMARK_CAPTURE(RoundToFormat, name, #name, false);                                \
  BENCHMARK_CAPTURE(RoundToFormat, name##_LongHand, #name, true);                      \
  BENCHMARK_CAPTURE(AppendFormatLabel, name, #name, false)->Arg(2)->Arg(16);           \
  BENCHMARK_CAPTURE(AppendFormatLabel, name##_LongHand, #name, true)->Arg(2)->Arg(16); \
  BENCHMARK_CAPTURE(TypicalLabel, name, #name)->Arg(0)->Arg(1)->Arg(4)

FORMAT_BENCHMARKS(binary16);
FORMAT_BENCHMARKS(bfloat16);
FORMAT_BENCHMARKS(e4m3);
FORMAT_BENCHMARKS(binary64);
FORMAT_BENCHMARKS(x87);
FORMAT_BENCHMARKS(binary128);
// Registered on its own, for the rounding only, with no long hand or labels.
BENCHMARK_CAPTURE(RoundToFormat, binary32, "binary32", false);
BENCHMARK_CAPTURE(RoundOnPath, binary16_via_binary32, "binary16", "binary32");
BENCHMARK_CAPTURE(RoundOnPath, binary16_via_binary64, "binary16", "binary64");
BENCHMARK_CAPTURE(RoundOnPath, binary32_via_x87, "binary32", "");

}  // namespace
