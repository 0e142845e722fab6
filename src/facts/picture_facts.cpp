/*
 * Gathers what the pictures draw of a float into one PictureFacts, from the binary32 facts of the
 * window's own path or from the facts of any format. Both overloads fill the same fields, so what
 * draws or speaks the pictures needs one code path. Values and cuts are copied from the facts; the
 * shortest texts of the neighbours are worked out here, and only for neighbours the facts have.
 */
#include "facts/picture_facts.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "facts/format_facts.h"

namespace fracbase {
namespace {

// The shortest decimal that reads back as f, as to_chars writes it.
std::string FloatShortest(float f) {
  // A float's shortest form is at most 15 characters, such as -1.17549435e-38, so the error code
  // needs no check.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, f);
  return {text, written.ptr};
}

std::string Shortest(const std::optional<FloatBits>& bits, const FloatFormat& format) {
  if (!bits) return {};
  return ShortestText(*bits, format).value_or(std::string());
}

}  // namespace

PictureFacts PictureOf(const EntryFacts& facts, const ExplanationWords& words) {
  PictureFacts picture;
  picture.format = &Binary32();
  picture.bits = facts.bits;
  picture.value = facts.float_value;
  // The error is the float minus the entry, so subtracting it from the float gives the entry back
  // exactly.
  picture.entry = Subtract(facts.float_value, facts.error);
  picture.intermediate = facts.extended;
  picture.intermediate_name = words.extended;
  picture.below = facts.below;
  picture.above = facts.above;
  const auto value = std::bit_cast<float>(facts.bits);
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  picture.shortest = FloatShortest(value);
  // nextafter moves one float down or up by value. The tests matter: above the largest float it
  // would return infinity, which is no neighbour to draw.
  if (facts.below) picture.below_shortest = FloatShortest(std::nextafter(value, -kInfinity));
  if (facts.above) picture.above_shortest = FloatShortest(std::nextafter(value, kInfinity));
  picture.last_place = facts.last_place;
  if (facts.double_rounding) picture.single_rounding = facts.direct_value;
  for (const Rounding& cut : facts.roundings) {
    // A Stage's numeric value is the index of its name, so stage_names must keep the enum's order.
    const bool extended = cut.to == Stage::Extended;
    picture.cuts.push_back({words.stage_names[static_cast<std::size_t>(cut.from)],
                            words.stage_names[static_cast<std::size_t>(cut.to)], cut,
                            extended ? kExtendedFormat : kFloatFormat, extended, cut.from == Stage::Entry});
  }
  picture.binary = facts.binary;
  return picture;
}

std::optional<PictureFacts> PictureOf(const FormatFacts& facts, const ExplanationWords& words) {
  if (!facts.failure.empty() || !facts.value) return std::nullopt;
  const FloatFormat& format = *facts.path.format;
  const std::optional<BinaryValue> binary_value = BinaryValueOf(facts.rounded.bits, format);
  // Infinity and NaN have no place on the pictures. Past this point binary_value is set, and its
  // exponent serves as last_place below.
  if (!binary_value) return std::nullopt;
  PictureFacts picture;
  picture.format = &format;
  picture.bits = facts.rounded.bits;
  picture.value = *facts.value;
  picture.entry = facts.entry;
  if (facts.path.via != nullptr && facts.intermediate) {
    picture.intermediate = facts.intermediate;
    picture.intermediate_name = std::string(facts.path.via->name);
  }
  picture.below = facts.below;
  picture.above = facts.above;
  picture.shortest = facts.shortest.value_or(std::string());
  if (facts.below) picture.below_shortest = Shortest(Below(facts.rounded.bits, format), format);
  if (facts.above) picture.above_shortest = Shortest(Above(facts.rounded.bits, format), format);
  picture.last_place = binary_value->exponent;
  // direct is a pattern of the same format; if it is not finite, ValueOf gives none and the field
  // stays empty.
  if (facts.double_rounding) picture.single_rounding = ValueOf(facts.direct, format);
  for (const PathRounding& rounding : facts.roundings) {
    if (!rounding.cut) continue;
    // A null from stands for the entry itself, which has no format and takes its name from the
    // reader's words.
    const std::string from = rounding.from == nullptr ? words.stage_names[0] : std::string(rounding.from->name);
    picture.cuts.push_back({from, std::string(rounding.to->name), *rounding.cut, rounding.to->binary(),
                            rounding.to->integer_bit, rounding.from == nullptr});
  }
  picture.binary = facts.binary;
  return picture;
}

}  // namespace fracbase
