#pragma once

class QPainter;
class QWidget;

namespace fracbase {

// The style's focus frame around a picture that has the focus: the pictures
// take it so that a screen reader on the Tab chain reads their description,
// and the keyboard's user sees where it is.
void DrawFocusFrame(const QWidget& widget, QPainter& painter);

}  // namespace fracbase
