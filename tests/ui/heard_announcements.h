#pragma once

// What a screen reader would hear announced while one of these lives: each
// notification as it appears (Qt tells a widget shown to the screen reader
// as it shows it), by its accessible name then.
//   HeardAnnouncements heard;
//   QTest::keyClick(button, Qt::Key_Space);
//   QCOMPARE(heard.Texts(), QStringList{"0. 101"});

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>

namespace fracbase::testing {

class HeardAnnouncements : public QObject {
 public:
  HeardAnnouncements() { QCoreApplication::instance()->installEventFilter(this); }

  QStringList Texts() const { return texts_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(watched);
      if (shown != nullptr && shown->role() == QAccessible::Notification) texts_ << shown->text(QAccessible::Name);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QStringList texts_;
};

}  // namespace fracbase::testing
