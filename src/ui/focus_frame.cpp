/*
 * Draws the style's focus rectangle around a widget's whole area, and draws nothing while the
 * widget lacks the keyboard focus.
 */
#include "ui/focus_frame.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace fracbase {

void DrawFocusFrame(const QWidget& widget, QPainter& painter) {
  if (!widget.hasFocus()) return;
  QStyleOptionFocusRect option;
  option.initFrom(&widget);
  widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}

}  // namespace fracbase
