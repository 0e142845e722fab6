#include "ui/picture_palette.h"

#include <cmath>
#include <tuple>

namespace fracbase {
namespace {

// Some room above the least, so that rounding to 8 bits never lands below it.
constexpr double kWanted = kLeastContrast + 0.1;

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share_of_to) {
  const QColor a = from.toRgb();
  const QColor b = to.toRgb();
  const auto channel = [share_of_to](float x, float y) {
    return static_cast<float>(x + (y - x) * static_cast<float>(share_of_to));
  };
  return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()), channel(a.blueF(), b.blueF()));
}

// `wanted`, moved toward `toward` (the text, which reads on `against`) no
// further than it needs to read on `against`.
QColor Legible(const QColor& wanted, const QColor& against, const QColor& toward) {
  for (int step = 0; step <= 20; ++step) {
    const QColor colour = Mix(wanted, toward, step / 20.0);
    if (ContrastRatio(colour, against) >= kWanted) return colour;
  }
  return toward;
}

// The background tinted with a hue as deeply as `percent` asks, or less, so
// that `text` still reads on it.
QColor Shade(const QColor& hue, const QColor& background, const QColor& text, int percent) {
  for (; percent > 0; percent -= 5) {
    const QColor colour = Mix(background, hue, percent / 100.0);
    if (ContrastRatio(text, colour) >= kWanted) return colour;
  }
  return background;
}

// The hues of the fields, sign, exponent and fraction.
constexpr std::array<int, 3> kFieldHues{0, 120, 215};

PicturePalette Work(const QColor& background, const QColor& text, const QColor& highlight) {
  PicturePalette colours;
  colours.background = background;
  colours.text = text;
  colours.faint = Legible(Mix(text, background, 0.5), background, text);
  colours.halfway = colours.faint;
  colours.entry_mark = Legible(QColor::fromHsl(20, 200, 110), background, text);
  colours.extended_mark = Legible(QColor::fromHsl(270, 150, 110), background, text);
  colours.period = Shade(QColor::fromHsl(50, 220, 128), background, text, 45);
  colours.kept = Shade(QColor::fromHsl(215, 150, 128), background, text, 35);
  colours.guard = Shade(QColor::fromHsl(20, 220, 128), background, text, 45);
  for (std::size_t field = 0; field < kFieldHues.size(); ++field) {
    const QColor hue = QColor::fromHsl(kFieldHues[field], 170, 128);
    colours.fields[field] = {.clear = Shade(hue, background, text, 15),
                             .set = Shade(hue, background, text, 45),
                             .edge = Legible(hue, background, text)};
  }
  // On the deeper of the fills it lies on.
  colours.focus = highlight;
  for (const PicturePalette::Field& field : colours.fields) colours.focus = Legible(colours.focus, field.set, text);
  return colours;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double x = Luminance(a);
  const double y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

PicturePalette PicturePaletteOf(const QPalette& palette) {
  // Worked out once for each theme: every toggle asks at each paint.
  thread_local std::tuple<QRgb, QRgb, QRgb> key{};
  thread_local PicturePalette colours;
  thread_local bool known = false;
  const QColor background = palette.color(QPalette::Window);
  const QColor text = palette.color(QPalette::WindowText);
  const QColor highlight = palette.color(QPalette::Highlight);
  const std::tuple<QRgb, QRgb, QRgb> asked{background.rgba(), text.rgba(), highlight.rgba()};
  if (!known || asked != key) {
    colours = Work(background, text, highlight);
    key = asked;
    known = true;
  }
  return colours;
}

}  // namespace fracbase
