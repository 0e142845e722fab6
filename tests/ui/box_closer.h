#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

// What an error box showed.
struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  int buttons = 0;
  Qt::WindowModality modality = Qt::NonModal;
  QSize size;
  bool another_box_open = false;
};

// Records every message box as it comes up and closes it with Enter, as a
// user would; while_open runs first, with the box still on screen.
class BoxCloser : public QObject {
 public:
  BoxCloser() { qApp->installEventFilter(this); }
  ~BoxCloser() override { qApp->removeEventFilter(this); }

  std::vector<ShownBox> boxes;
  std::function<void(QMessageBox*)> while_open;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr || event->type() != QEvent::Show) return false;
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      open += qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible();
    QTimer::singleShot(0, box, [this, box, open] {
      ShownBox shown;
      shown.title = box->windowTitle();
      shown.text = box->text();
      shown.icon = box->icon();
      shown.format = box->textFormat();
      shown.buttons = static_cast<int>(box->buttons().size());
      shown.modality = box->windowModality();
      shown.size = box->size();
      shown.another_box_open = open > 1;  // this box counts itself
      boxes.push_back(shown);
      if (while_open) while_open(box);
      QTest::keyClick(box, Qt::Key_Enter);
    });
    return false;
  }
};
