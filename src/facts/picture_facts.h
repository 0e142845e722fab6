#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "facts/binary_expansion.h"
#include "facts/exact_decimal.h"
#include "facts/explain.h"
#include "facts/explanation_words.h"
#include "facts/format_entry.h"
#include "facts/formats.h"
#include "facts/roundings.h"

namespace fracbase {

// One rounding of the pictures: from the entry or the value on the way, to
// a format, named in the reader's words ("entry", "extended", "float" for
// the window's own path; the canonical names for any other).
struct PictureCut {
  std::string from;
  std::string to;
  Rounding cut;
  BinaryFormat format;       // rounded to
  bool stored_lead = false;  // its leading 1 stored, as x87's is
  bool from_entry = true;    // else from the value on the way
};

// What the explanation window's pictures draw of a float in any format: its
// value and neighbours, the entry and the value on the way, the step, the
// cuts. The shortest decimals have "." as separator.
struct PictureFacts {
  const FloatFormat* format = nullptr;
  FloatBits bits = 0;
  ExactDecimal value;
  ExactDecimal entry;
  // The value on the way and its name ("extended", "binary64"); none for one
  // rounding.
  std::optional<ExactDecimal> intermediate;
  std::string intermediate_name;
  std::optional<ExactDecimal> below;
  std::optional<ExactDecimal> above;
  std::string shortest;
  std::string below_shortest;
  std::string above_shortest;
  std::int64_t last_place = 0;  // a step is 2^last_place
  // The float one rounding straight from the entry gives, where it differs.
  std::optional<ExactDecimal> single_rounding;
  std::vector<PictureCut> cuts;  // the path's, then the entry straight to the format
  std::optional<BinaryExpansion> binary;

  // binary32, the window's own format, keeps its words for the float; any
  // other is named by format-neutral ones. No format counts as binary32.
  bool IsBinary32() const { return format == nullptr || format == &Binary32(); }
};

// The pictures of an entry's float in binary32 through x87, as the window has
// always drawn it; the facts are of a float (no failure).
PictureFacts PictureOf(const EntryFacts& facts, const ExplanationWords& words);

// The pictures of a value in any format; none for a failure or a value that
// is not finite. A rounding whose value was not finite is left out.
std::optional<PictureFacts> PictureOf(const FormatFacts& facts, const ExplanationWords& words);

}  // namespace fracbase
