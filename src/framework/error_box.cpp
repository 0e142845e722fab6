#include "framework/error_box.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace fracbase {

namespace {

// More than any screen can show on one line, little enough to lay out at once.
constexpr qsizetype kKeptEachSide = 1000;

QString Ends(const QString& message) {
  qsizetype head = kKeptEachSide;
  if (message.at(head - 1).isHighSurrogate()) --head;
  qsizetype tail = kKeptEachSide;
  if (message.at(message.size() - tail).isLowSurrogate()) --tail;
  return message.left(head) + QChar(0x2026) + message.right(tail);
}

}  // namespace

QString ShortenedForDisplay(const QString& message, const QFontMetrics& metrics, int max_width) {
  const QString cut = message.size() > 2 * kKeptEachSide + 1 ? Ends(message) : message;
  return metrics.elidedText(cut, Qt::ElideMiddle, max_width);
}

void ShowErrorBox(QWidget* owner, const QString& caption, const QString& message) {
  QMessageBox box(owner);
  box.setWindowModality(Qt::ApplicationModal);
  box.setIcon(QMessageBox::Critical);
  box.setWindowTitle(caption);
  box.setTextFormat(Qt::PlainText);  // before the text, or Qt guesses rich text
  QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const int max_width = screen != nullptr ? screen->availableGeometry().width() * 2 / 3 : 640;
  box.setText(ShortenedForDisplay(message, box.fontMetrics(), max_width));
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace fracbase
