#pragma once

#include <QColor>
#include <QPalette>

#include <array>

namespace fracbase {

// The least contrast of a text or a mark against what it is drawn on (WCAG
// AA for text).
constexpr double kLeastContrast = 4.5;

// WCAG's contrast ratio of two opaque colours, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The colours of the explanation's pictures, worked out from the palette
// they are drawn with, so that a dark theme reads as a light one does: every
// text and mark at least kLeastContrast against what it lies on, the shades
// behind the digits tinted with their hue only as far as the text still
// reads on them. A disabled control keeps the palette's own disabled colours.
struct PicturePalette {
  QColor background;  // the window's, under the pictures
  QColor text;
  QColor faint;    // what a cut drops, "…", the first column's weight, the notes
  QColor halfway;  // the dashed halfway points of the number line
  QColor entry_mark;
  QColor extended_mark;
  // Shades behind digits drawn in `text`.
  QColor period;
  QColor kept;
  QColor guard;
  // A bit toggle of each field, sign, exponent and fraction: its fill clear
  // and set, behind a digit in `text`, and its edge on the background.
  struct Field {
    QColor clear;
    QColor set;
    QColor edge;
  };
  std::array<Field, 3> fields;
  QColor focus;  // a toggle's focus ring, on either of its fills
};

PicturePalette PicturePaletteOf(const QPalette& palette);

}  // namespace fracbase
