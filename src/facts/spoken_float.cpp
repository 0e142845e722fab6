/*
 * Both overloads fill the same sentence, words.spoken_float, with a bit pattern and a value, and
 * hand back a nonempty failure unchanged in its place.
 */
#include "facts/spoken_float.h"

#include <algorithm>

namespace fracbase {

std::string SpokenFloat(std::uint32_t bits, const EntryFacts& facts, char separator, const ExplanationWords& words) {
  if (!facts.failure.empty()) return facts.failure;
  std::string shortest = facts.shortest;
  std::replace(shortest.begin(), shortest.end(), '.', separator);
  return Fill(words.spoken_float, {BitsText(bits), shortest});
}

std::string SpokenFloat(const FormatFacts& facts, char separator, const ExplanationWords& words) {
  if (!facts.failure.empty()) return facts.failure;
  const std::string bits = FormatBitsText(facts.rounded.bits, *facts.path.format);
  // Without a shortest decimal the class word takes the value's place: whatever is not a NaN is
  // told as infinite, and the separator goes unused.
  if (!facts.shortest) {
    return Fill(words.spoken_float,
                {bits, facts.rounded.kind == FloatClass::Nan ? words.class_nan : words.class_infinite});
  }
  std::string shortest = *facts.shortest;
  std::replace(shortest.begin(), shortest.end(), '.', separator);
  return Fill(words.spoken_float, {bits, shortest});
}

}  // namespace fracbase
