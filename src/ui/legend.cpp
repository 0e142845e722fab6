#include "ui/legend.h"

#include <QStringList>

namespace fracbase {

QString BitsRowWhatsThis() {
  return TLegend::tr(
      "Bits: red is the sign, green the exponent, blue the fraction; a bit set (1) is the deeper shade, in bold. "
      "The significand is a hidden leading 1, not stored (0 where the exponent field is 0), then the fraction.");
}

QString NumberLineWhatsThis() {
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
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setText(QStringList{BitsRowWhatsThis(), NumberLineWhatsThis(), CutWhatsThis()}.join(QLatin1Char('\n')));
}

}  // namespace fracbase
