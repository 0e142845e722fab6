/*
 * Scales the widgets' fonts by a table of factors: the shortcuts, In(), Out() and Reset() all end
 * in Go(), which bounds the step, sets the fonts and then emits Zoomed(), so its listeners find
 * the new fonts.
 */
#include "ui/zoom.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

namespace fracbase {
namespace {

constexpr std::array kFactors{0.8, 0.9, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
// The index of 1.0 above; a factor put before it moves it.
constexpr int kUnzoomed = 2;

QFont Scaled(QFont font, double factor) {
  // pointSizeF() is -1 for a font sized in pixels.
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor);
  } else {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
  }
  return font;
}

}  // namespace

TZoom::TZoom(QWidget& window, const QList<QWidget*>& scaled) : QObject(&window), step_(kUnzoomed) {
  for (QWidget* widget : scaled) scaled_.append({widget, widget->font()});
  const auto keys = [&window](const QList<QKeySequence>& sequences) {
    auto* action = new QAction(&window);
    action->setShortcuts(sequences);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
  };
  connect(keys(QKeySequence::keyBindings(QKeySequence::ZoomIn) << QKeySequence(Qt::CTRL | Qt::Key_Equal)),
          &QAction::triggered, this, &TZoom::In);
  connect(keys(QKeySequence::keyBindings(QKeySequence::ZoomOut)), &QAction::triggered, this, &TZoom::Out);
  connect(keys({QKeySequence(Qt::CTRL | Qt::Key_0)}), &QAction::triggered, this, &TZoom::Reset);
}

double TZoom::Factor() const { return kFactors[static_cast<std::size_t>(step_)]; }

void TZoom::In() { Go(step_ + 1); }
void TZoom::Out() { Go(step_ - 1); }
void TZoom::Reset() { Go(kUnzoomed); }

void TZoom::Go(int step) {
  step = std::clamp(step, 0, static_cast<int>(kFactors.size()) - 1);
  if (step == step_) return;
  step_ = step;
  // Scaled from the stored font, so steps do not compound: 10 pt goes to 12.5 and back to exactly
  // 10.
  for (const auto& [widget, font] : scaled_) widget->setFont(Scaled(font, Factor()));
  emit Zoomed();
}

}  // namespace fracbase
