#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "facts/bases.h"
#include "facts/binary_expansion.h"
#include "facts/exact_decimal.h"
#include "facts/explain.h"
#include "facts/formats.h"
#include "facts/roundings.h"

namespace fracbase {

// The way from the entry to the float: straight to the format, or first to
// a wider one (via) and then to it, as programs that read a decimal to
// double before they make a half do.
struct FormatPath {
  const FloatFormat* format = nullptr;
  const FloatFormat* via = nullptr;  // none: one rounding
  OverflowMode overflow = OverflowMode::Ieee;
};

// The window's format and path: binary32 through x87.
const FloatFormat& Binary32();
FormatPath WindowPath();

enum class PathError : std::uint8_t { None, UnknownFormat, UnknownVia, ViaNotWider };

// The path of a format name ("" for binary32) and a via name: "" for the
// format's own default (x87 for binary32, none for any other), "none" for
// none. A via must have more significand bits than the format.
//   ("binary16", "binary32") -> binary16 via binary32   ("half", "") -> binary16, none
//   ("binary32", "half") -> ViaNotWider                  ("fp16", "") -> UnknownFormat
PathError MakePath(std::string_view format_name, std::string_view via_name, OverflowMode overflow, FormatPath& path);

// The names a usage error lists: "binary16 (half), bfloat16 (bf16), ...".
std::string FormatNamesText();

// One rounding on the path: from the entry or a format, to a format.
struct PathRounding {
  const FloatFormat* from = nullptr;  // none: the entry
  const FloatFormat* to = nullptr;
  std::optional<Rounding> cut;  // none when the value rounded is not finite
};

// Everything about an entry in a format, on a path: why it failed, or the
// values on the way, all exact.
struct FormatFacts {
  // When set, nothing below is but path (and, for a pattern, bits).
  std::string failure;
  Refusal refusal = Refusal::None;
  X87Refusal x87_refusal = X87Refusal::None;  // of a refused x87 pattern

  FormatPath path;
  ExactDecimal entry;                        // the entry's exact value
  std::optional<RoundedFloat> via_rounded;   // with a path
  std::optional<ExactDecimal> intermediate;  // its value, when finite
  RoundedFloat rounded;                      // the float: bits, class, overflowed, saturated (by either rounding)
  std::optional<ExactDecimal> value;         // none when not finite
  std::optional<std::string> shortest;
  std::optional<ExactDecimal> error;  // value - entry
  std::optional<ExactDecimal> below;  // the finite neighbours
  std::optional<ExactDecimal> above;
  FloatBits direct = 0;  // one rounding straight from the entry
  bool double_rounding = false;
  std::string_view overflow;  // "", "infinity", "nan" or "saturated"
  std::optional<std::string> hex;
  std::optional<BinaryExpansion> binary;
  std::vector<PathRounding> roundings;         // entry to via, via to format, entry to format; or the last alone
  std::array<BaseFacts, kBases.size()> bases;  // label empty and failure set when the value is not finite
};

// The float an exact value becomes on path: what the labels expand. The
// facts below hold it as rounded; a caller that wants only the labels (the
// converter's -b) takes this alone.
RoundedFloat RoundOnPath(const ExactDecimal& typed, const FormatPath& path);

// The facts of an entry read with separator, on path.
//   "0.1" in binary16: bits 0x2e66, value 0.0999755859375, shortest "0.1", hex "0x1.998p-4"
//   "0.1010437" in binary16 via binary32: bits 0x2e78, direct 0x2e77, double_rounding
//   "1e6" in binary16: bits 0x7c00, class infinity, overflow "infinity", value none
//   "4e38" in binary32 (Ieee): failure "Floating point overflow.", as the window says
FormatFacts ExplainInFormat(std::string_view entry, char separator, const FormatPath& path);
FormatFacts ExplainInFormat(const EntryInPieces& entry, const FormatPath& path);

// The facts of a pattern of path's format as typed (text): its exact value
// is the entry, as if typed. A text that is not such a pattern, an infinity,
// a NaN or an x87 pattern the processor refuses is a failure that says so;
// shown_entry is what the message shows of the text.
FormatFacts ExplainPatternInFormat(std::string_view text, std::string_view shown_entry, char separator,
                                   const FormatPath& path);

// "0x" and the format's hexadecimal digits, ceil(width / 4), lower case.
//   0x2e66 in binary16 -> "0x2e66"   0x1ee66 in tf32 -> "0x1ee66"
std::string FormatBitsText(FloatBits bits, const FloatFormat& format);

// A pattern of the format as typed: "0x" (or "0X") and exactly its number of
// hexadecimal digits, in either case, below 2^width.
bool ParseFormatPattern(std::string_view text, const FloatFormat& format, FloatBits& bits);

// The canonical name of a rounding's end: "entry" for none.
std::string_view StageNameOf(const FloatFormat* format);

}  // namespace fracbase
