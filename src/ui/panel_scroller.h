#pragma once

#include <QScrollArea>

namespace fracbase {

// Holds a panel of pictures at its full height, with the room of a sideways
// scroll bar under it, and follows the panel as it grows or shrinks (a zoom,
// a row more). A narrow window scrolls the panel sideways; a short one, no
// taller than a third of its screen, scrolls it up and down as well.
class TPanelScroller final : public QScrollArea {
  Q_OBJECT
 public:
  TPanelScroller(QWidget* panel, QWidget* parent);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int BarExtent() const;
};

}  // namespace fracbase
