#pragma once

#include <QStatusBar>
#include <QString>
#include <QWidget>

namespace fracbase {

// What a screen reader hears of an announcement: a notification whose name
// is the text. The framework's accessibility factory knows it by its class.
class TAnnouncement : public QWidget {
  Q_OBJECT
 public:
  TAnnouncement();
};

// Says a text to a screen reader at once, wherever the focus is, with
// nothing shown on screen: a notification shown again inside a status bar
// that takes no room and stands outside the window's layout. Orca speaks a
// notification as it appears, without its role word inside a status bar;
// the same text announced twice is spoken twice.
//   TAnnouncer announcer(window);
//   announcer.Announce("0x3dcccccc, 0.099999994");
class TAnnouncer : public QStatusBar {
  Q_OBJECT
 public:
  explicit TAnnouncer(QWidget* window);

  void Announce(const QString& text);
  // The last text announced.
  QString Announced() const;
  TAnnouncement* Notice() const { return notice_; }

 private:
  TAnnouncement* notice_;
};

// Whether Qt's bridge tells a screen reader a changed description as a text
// it can speak. Qt 6.4 sends the object's path in its place, so a change
// is heard only when announced.
bool DescriptionChangesAreHeard();

}  // namespace fracbase
