/*
 * Works out what a typed number or a bit pattern becomes in a float format, either in one rounding
 * or through a wider format first. MakePath and WindowPath build the FormatPath; the Explain
 * functions turn their input into an exact decimal and hand it to FactsOfValue, which rounds it
 * and gathers error, neighbours and labels. Refused input comes back inside FormatFacts, as a
 * failure text with a refusal, so callers check these before the values. Formats are compared by
 * address with Binary32(), so a path must point at the table's own entries and not at copies.
 */
#include "facts/format_entry.h"

#include <cctype>

#include "conversion/convert.h"
#include "facts/format_facts.h"
#include "facts/format_labels.h"
#include "runtime/exceptions.h"
#include "runtime/shortened_text.h"

namespace fracbase {
namespace {

// Rounds up to whole digits: 16 bits take 4, and 6 bits would take 2.
int HexDigits(const FloatFormat& format) { return (format.width + 3) / 4; }

bool Finite(const RoundedFloat& rounded) {
  return rounded.kind != FloatClass::Infinity && rounded.kind != FloatClass::Nan;
}

// What a value that is not finite becomes in a narrower format.
RoundedFloat NotFiniteIn(const RoundedFloat& from, bool negative, const FloatFormat& format) {
  RoundedFloat result;
  result.bits = from.kind == FloatClass::Nan ? QuietNan(format, negative) : InfiniteOf(format, negative);
  // The class is read back from the new bits, not copied from the source format, so it is the one
  // these bits have in the target.
  result.kind = ClassOf(result.bits, format);
  result.overflowed = from.overflowed;
  return result;
}

// The path's second rounding: the via format's float to the path's format.
// Saturated when either rounding was clamped.
RoundedFloat FromVia(const RoundedFloat& via, bool negative, const FormatPath& path) {
  // Infinities and NaNs have to leave here, since the next line dereferences the via float's
  // binary value.
  if (!Finite(via)) return NotFiniteIn(via, negative, *path.format);
  RoundedFloat rounded = RoundToFormat(*BinaryValueOf(via.bits, *path.via), *path.format, path.overflow);
  // A value clamped in the via format is finite and may round on without being clamped again, so
  // the first flag has to be carried over.
  rounded.saturated = rounded.saturated || via.saturated;
  return rounded;
}

std::string OverflowFailure(std::string_view shown_entry) {
  return DisplayedMessage(FailureMessage(ConvertFailure::Overflow, shown_entry));
}

std::optional<ExactDecimal> ValueOfPattern(const std::optional<FloatBits>& bits, const FloatFormat& format) {
  // A missing neighbour stays missing instead of turning into a value.
  if (!bits) return std::nullopt;
  return ValueOf(*bits, format);
}

// The facts of the exact value typed, on path.
FormatFacts FactsOfValue(const ExactDecimal& typed, std::string_view shown_entry, char separator,
                         const FormatPath& path) {
  const FloatFormat& format = *path.format;
  FormatFacts facts;
  facts.path = path;
  facts.entry = typed;

  // Rounded straight from the entry even when the path has a via format, to have something to
  // compare the two-step result with.
  const RoundedFloat direct = RoundToFormat(typed, format, path.overflow);
  if (path.via == nullptr) {
    facts.rounded = direct;
    facts.roundings.push_back({nullptr, &format, Cut(typed, format.binary())});
  } else {
    const FloatFormat& via = *path.via;
    facts.via_rounded = RoundToFormat(typed, via, path.overflow);
    // A path with a via format lists three roundings in this order: entry to via, via to format,
    // and entry straight to format. A null source means the entry.
    facts.roundings.push_back({nullptr, &via, Cut(typed, via.binary())});
    facts.rounded = FromVia(*facts.via_rounded, typed.negative, path);
    if (Finite(*facts.via_rounded)) {
      facts.intermediate = ValueOf(facts.via_rounded->bits, via);
      facts.roundings.push_back({&via, &format, Cut(*facts.intermediate, format.binary())});
    } else {
      // There is no finite value to cut, but the stage is still listed, so the direct rounding
      // stays third.
      facts.roundings.push_back({&via, &format, std::nullopt});
    }
    facts.roundings.push_back({nullptr, &format, Cut(typed, format.binary())});
  }
  facts.direct = direct.bits;
  // True when the intermediate stop changed the result. With ties to even, 1 + 2^-24 + 2^-70 goes
  // through x87 to the tie 1 + 2^-24 and then to 1, while the direct rounding gives 1 + 2^-23.
  facts.double_rounding = direct.bits != facts.rounded.bits;

  const bool finite = Finite(facts.rounded);
  // Only binary32 in Ieee mode treats this as a failure; elsewhere the resulting pattern is kept
  // and named in overflow. A fresh FormatFacts is returned so that none of the roundings gathered
  // so far go out with the failure.
  if (!finite && &format == &Binary32() && path.overflow == OverflowMode::Ieee) {
    FormatFacts failed;
    failed.path = path;
    failed.failure = OverflowFailure(shown_entry);
    failed.refusal = Refusal::BeyondFloat;
    return failed;
  }
  // A clamped result can be finite, so testing for finiteness alone would let it pass as an
  // ordinary rounding.
  if (facts.rounded.saturated) {
    facts.overflow = "saturated";
  } else if (!finite) {
    facts.overflow = FloatClassName(facts.rounded.kind);
  }

  const FloatBits bits = facts.rounded.bits;
  facts.binary = ExpandInBinary(typed);
  if (finite) {
    facts.value = ValueOf(bits, format);
    facts.shortest = ShortestText(bits, format);
    // Result less entry, so it is positive when rounding went up: 0.1 in binary32 gives about
    // +1.49 × 10^-9.
    facts.error = Subtract(*facts.value, typed);
    facts.below = ValueOfPattern(Below(bits, format), format);
    facts.above = ValueOfPattern(Above(bits, format), format);
    facts.hex = HexFloatText(bits, format);
  }
  for (std::size_t i = 0; i < kBases.size(); ++i) {
    BaseFacts& base = facts.bases[i];
    base.base = kBases[i];
    if (AppendFormatLabel(base.label, bits, format, kBases[i], separator)) continue;
    // binary32's window loop leaves "0." where its first product overflows.
    if (finite) base.label = "0.";
    // The failure belongs to this base alone; the loop goes on and facts.failure stays unset.
    base.failure = OverflowFailure(shown_entry);
  }
  return facts;
}

FormatFacts FactsOfReading(const EntryReading& reading, std::string_view shown_entry, char separator,
                           const FormatPath& path) {
  // A refused reading is passed on with its own message, and its typed value is not looked at.
  if (reading.refusal != Refusal::None) {
    FormatFacts facts;
    facts.path = path;
    facts.failure = reading.failure;
    facts.refusal = reading.refusal;
    return facts;
  }
  return FactsOfValue(reading.typed, shown_entry, separator, path);
}

std::string_view X87RefusalName(X87Refusal refusal) {
  switch (refusal) {
    case X87Refusal::None:
    // None shares this text only to complete the switch; the caller asks for a name after ruling
    // None out.
    case X87Refusal::Unnormal:
      break;
    case X87Refusal::PseudoDenormal:
      return "a pseudo-denormal";
    case X87Refusal::PseudoInfinity:
      return "a pseudo-infinity";
    case X87Refusal::PseudoNan:
      return "a pseudo-NaN";
  }
  return "an unnormal";
}

std::string NotAPatternMessage(const FloatFormat& format, std::string_view shown_entry) {
  if (&format == &Binary32()) return BitsFailureMessage(BitsFailure::NotAPattern, shown_entry);
  std::string message = "'";
  message += shown_entry;
  // "an e4m3", "an x87": the article as the name is said.
  message += format.name.front() == 'e' || format.name.front() == 'x' ? "' is not the bit pattern of an "
                                                                      : "' is not the bit pattern of a ";
  message += format.name;
  message += " (0x and ";
  message += std::to_string(HexDigits(format));
  message += " hexadecimal digits";
  // Here the hexadecimal digits can hold more bits than the format has, so the largest pattern is
  // named too: 6 bits would give 0x3f. Widths divisible by 4 skip this, and with them a shift by
  // 128.
  if (format.width % 4 != 0) {
    message += ", at most ";
    message += FormatBitsText((FloatBits{1} << format.width) - 1, format);
  }
  message += ").";
  return message;
}

}  // namespace

// Takes the same roundings as FactsOfValue without gathering facts; the two must stay in step.
RoundedFloat RoundOnPath(const ExactDecimal& typed, const FormatPath& path) {
  if (path.via == nullptr) return RoundToFormat(typed, *path.format, path.overflow);
  return FromVia(RoundToFormat(typed, *path.via, path.overflow), typed.negative, path);
}

const FloatFormat& Binary32() {
  // Bound once to the table's entry, whose address then serves as the identity of binary32. The
  // table must contain that name, as the lookup is dereferenced unchecked.
  static const FloatFormat& format = *FindFormat("binary32");
  return format;
}

FormatPath WindowPath() { return {&Binary32(), FindFormat("x87"), OverflowMode::Ieee}; }

PathError MakePath(std::string_view format_name, std::string_view via_name, OverflowMode overflow, FormatPath& path) {
  const FloatFormat* format = format_name.empty() ? &Binary32() : FindFormat(format_name);
  if (format == nullptr) return PathError::UnknownFormat;
  const FloatFormat* via = nullptr;
  // An empty name means the default, x87 for binary32 and no stop for the others, while "none"
  // asks for a single rounding even in binary32.
  if (via_name.empty()) {
    if (format == &Binary32()) via = FindFormat("x87");
  } else if (via_name != "none") {
    via = FindFormat(via_name);
    if (via == nullptr) return PathError::UnknownVia;
    // Equal precision is refused as well: binary64 with 53 bits may precede binary32 with 24, but
    // not the other way round.
    if (via->precision <= format->precision) return PathError::ViaNotWider;
  }
  // Written only on success, so after an error the caller's path is unchanged.
  path = {format, via, overflow};
  return PathError::None;
}

std::string FormatNamesText() {
  std::string text;
  for (const FloatFormat& format : Formats()) {
    if (!text.empty()) text += ", ";
    text += format.name;
    std::string aliases;
    for (const std::string_view alias : format.aliases) {
      // Empty slots in the alias list are skipped, or they would leave stray commas.
      if (alias.empty()) continue;
      if (!aliases.empty()) aliases += ", ";
      aliases += alias;
    }
    if (!aliases.empty()) text += " (" + aliases + ")";
  }
  return text;
}

FormatFacts ExplainInFormat(std::string_view entry, char separator, const FormatPath& path) {
  // The whole entry is read; only the copy quoted in messages is shortened.
  return FactsOfReading(ReadEntry(entry, separator), ShortenedText(entry), separator, path);
}

FormatFacts ExplainInFormat(const EntryInPieces& entry, const FormatPath& path) {
  return FactsOfReading(ReadEntry(entry), entry.ends().Shortened(), entry.separator(), path);
}

FormatFacts ExplainPatternInFormat(std::string_view text, std::string_view shown_entry, char separator,
                                   const FormatPath& path) {
  const FloatFormat& format = *path.format;
  FormatFacts facts;
  facts.path = path;
  FloatBits bits = 0;
  if (!ParseFormatPattern(text, format, bits)) {
    facts.failure = NotAPatternMessage(format, shown_entry);
    facts.refusal = Refusal::Unknown;
    return facts;
  }
  facts.rounded.bits = bits;
  facts.rounded.kind = ClassOf(bits, format);
  // Asked only of formats that store their integer bit, and before the class is judged, so a
  // pseudo-infinity is reported as refused and not as infinite.
  if (format.integer_bit) facts.x87_refusal = RefusedX87(bits);
  if (facts.x87_refusal != X87Refusal::None) {
    facts.failure = "'" + std::string(shown_entry) + "' is " + std::string(X87RefusalName(facts.x87_refusal)) +
                    ", a pattern the processor refuses.";
    facts.refusal = Refusal::Unknown;
    return facts;
  }
  if (facts.rounded.kind == FloatClass::Infinity || facts.rounded.kind == FloatClass::Nan) {
    const bool infinite = facts.rounded.kind == FloatClass::Infinity;
    facts.failure = BitsFailureMessage(infinite ? BitsFailure::Infinite : BitsFailure::NotANumber, shown_entry);
    facts.refusal = Refusal::Unknown;
    return facts;
  }
  // From here the pattern's exact value is treated as if it had been typed, and takes the path's
  // roundings like any entry.
  return FactsOfValue(*ValueOf(bits, format), shown_entry, separator, path);
}

std::string FormatBitsText(FloatBits bits, const FloatFormat& format) {
  std::string text = "0x";
  // Runs from the top digit down over the full width, so leading zeros are kept and
  // ParseFormatPattern accepts the text again.
  for (int i = HexDigits(format) - 1; i >= 0; --i) {
    text += "0123456789abcdef"[static_cast<unsigned>(bits >> (4 * i)) & 0xf];
  }
  return text;
}

bool ParseFormatPattern(std::string_view text, const FloatFormat& format, FloatBits& bits) {
  const auto digits = static_cast<std::size_t>(HexDigits(format));
  // The digit count must match exactly: binary16 takes 0x3c00 but not 0x3c0. On any failure bits
  // is left as it was.
  if (text.size() != 2 + digits || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
  FloatBits value = 0;
  for (const char c : text.substr(2)) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isxdigit(u)) return false;
    value = value << 4 | static_cast<unsigned>(std::isdigit(u) ? u - '0' : (std::tolower(u) - 'a' + 10));
  }
  // Rejects bits above the format's width, such as 0x40 for 6 bits. Width 128 is tested first
  // because shifting by the full width is undefined.
  if (format.width < 128 && value >> format.width != 0) return false;
  bits = value;
  return true;
}

// Null is the source that FactsOfValue records for a rounding made straight from the entry.
std::string_view StageNameOf(const FloatFormat* format) { return format == nullptr ? "entry" : format->name; }

}  // namespace fracbase
