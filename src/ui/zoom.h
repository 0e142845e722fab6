#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPair>

class QWidget;

namespace fracbase {

// The zoom of a window for a projector: Ctrl++ (Ctrl+= too, the same key
// unshifted), Ctrl+− and Ctrl+0 anywhere in `window` scale the fonts of the
// widgets given, from the fonts they had, by steps. The pictures measure
// what they draw by their font, so each step is drawn anew, sharp.
class TZoom final : public QObject {
  Q_OBJECT
 public:
  TZoom(QWidget& window, const QList<QWidget*>& scaled);

  // 1 unzoomed.
  double Factor() const;
  void In();
  void Out();
  void Reset();

 signals:
  void Zoomed();

 private:
  void Go(int step);

  QList<QPair<QWidget*, QFont>> scaled_;
  int step_;
};

}  // namespace fracbase
