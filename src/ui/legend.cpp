/*
 * Builds the explanatory sentences for the three pictures and shows them together in one label.
 * Each sentence comes from a free function, so other widgets can show the same words; two of them
 * choose their wording by a flag, and SetFormat passes both flags on and replaces the whole text.
 */
#include "ui/legend.h"

#include <QStringList>

namespace fracbase {

QString BitsRowWhatsThis(bool stored_lead) {
  if (stored_lead) {
    // The free functions borrow TLegend's tr, so their strings are looked up under that class's
    // translation context.
    return TLegend::tr(
        "Bits: red is the sign, green the exponent, blue the integer bit and the fraction; a bit set (1) is the "
        "deeper shade, in bold. The significand is the integer bit, stored, then the fraction.");
  }
  return TLegend::tr(
      "Bits: red is the sign, green the exponent, blue the fraction; a bit set (1) is the deeper shade, in bold. "
      "The significand is a hidden leading 1, not stored (0 where the exponent field is 0), then the fraction.");
}

QString NumberLineWhatsThis(bool through_extended) {
  // This wording also covers a path with no value on the way, hence its "if any".
  if (!through_extended) {
    return TLegend::tr(
        "Number line: a step (ulp, a unit in the last place) is the distance from a float to the next one; the "
        "triangle is the entry, the diamond the value on the way through a wider format, if any, the dashed ticks "
        "the halfway points, where rounding turns; a hollow triangle, where two roundings part, the float that "
        "rounding once would give.");
  }
  return TLegend::tr(
      "Number line: a step (ulp, a unit in the last place) is the distance from a float to the next one; the "
      "triangle is the entry, the diamond the extended value, the dashed ticks the halfway points, where rounding "
      "turns; a hollow triangle, where two roundings part, the float that rounding once would give.");
}

QString CutWhatsThis() {
  return TLegend::tr(
      "Cuts: shaded blue, the bits kept; boxed, the guard bit, the first one dropped; grey, the rest, dropped; "
      "\"more bits follow\" (sticky): a bit after the guard is set; shaded yellow, the period, the bits that "
      "repeat, every other repetition.");
}

TLegend::TLegend(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("Legend"));
  // Plain text keeps the line breaks between the sentences, which rich text would fold into
  // spaces.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  // Binary32 through x87, matching the functions' default arguments, so the label has text from
  // the start.
  SetFormat(false, true);
}

void TLegend::SetFormat(bool stored_lead, bool through_extended) {
  setText(QStringList{BitsRowWhatsThis(stored_lead), NumberLineWhatsThis(through_extended), CutWhatsThis()}.join(
      QLatin1Char('\n')));
}

}  // namespace fracbase
