#pragma once

#include <QString>

class QFontMetrics;
class QWidget;

namespace fracbase {

// What the box shows of a message at most max_width pixels wide on one line:
// the whole message when it fits, otherwise its start and end with an
// ellipsis between. The message comes shortened by the core's rule
// (ShortenedText) already: laying out a megabyte of text takes seconds.
QString ElidedToWidth(const QString& message, const QFontMetrics& metrics, int max_width);

// The modal error box: caption, critical icon, one OK button, the message as
// plain text (never rich text: the message holds what the user typed).
// Blocks every other window of the program until it is closed.
void ShowErrorBox(QWidget* owner, const QString& caption, const QString& message);

}  // namespace fracbase
