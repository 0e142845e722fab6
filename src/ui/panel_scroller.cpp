/*
 * Keeps the scroll area's size hints in step with its panel: a LayoutRequest seen by the event
 * filter calls updateGeometry(), so the enclosing layout asks for both hints again.
 */
#include "ui/panel_scroller.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace fracbase {

TPanelScroller::TPanelScroller(QWidget* panel, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Not a stop of its own: its pictures are.
  setFocusPolicy(Qt::NoFocus);
  // Maximum makes the hinted height the tallest the area may get.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  setWidget(panel);
  panel->installEventFilter(this);
}

int TPanelScroller::BarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

QSize TPanelScroller::sizeHint() const {
  const QSize panel = widget()->sizeHint();
  // Both extents are added even while no bar shows, so at this size one that appears takes no room
  // from the panel.
  return {panel.width() + BarExtent(), panel.height() + BarExtent()};
}

QSize TPanelScroller::minimumSizeHint() const {
  const int third = screen() != nullptr ? screen()->availableGeometry().height() / 3 : sizeHint().height();
  return {BarExtent() * 4, std::min(sizeHint().height(), third)};
}

bool TPanelScroller::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace fracbase
