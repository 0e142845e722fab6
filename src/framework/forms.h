#pragma once

#include <QBasicTimer>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QScrollBar;

namespace fracbase {

class TAnnouncer;

// Where a window of the given outer geometry opens, given the screens'
// available areas: where it is stored while it fits on one of them; else
// moved, never resized, as little as brings it onto the screen under its
// top-left corner (or the first), and never so far that its frame's
// top-left corner, with the title bar, leaves that screen.
//   {192, 127, 657, 291} on {0, 0, 640, 400} -> (0, 109)
QPoint PlaceOnScreen(const QRect& outer, const QList<QRect>& available);

// A top-level window whose layout comes from a form description compiled in
// with uic (the form class derives from the description's Ui class, so it is
// found by the class's name). The description places the children at fixed
// positions and may give these dynamic properties of the form:
//   Left, Top        screen position of the window
//   Color            background, a system colour name ("clBtnFace")
//   FontColor        text, a system colour name ("clWindowText")
//   FontHeight       pixel height of the form's font, negative as stored (-11)
//   TextHeight       height of "0" in that font when designed (13)
//   PixelsPerInch    density the form was designed at (96)
// and each button an OnClick property naming a slot of the form that takes
// the sender (QObject*). A control's DescribedBy property names a label of
// the form whose caption is then the control's accessible description: a
// screen reader says it with the control when the focus comes to it. A
// button's ResultOf property names the entry box whose text, read at the
// press, the label's result is worked out for: the description then names
// it ("0. 101 for 0.625"), and the result is announced once the press is
// through (nothing when the handler fails: its error box speaks). The
// children never move by themselves; when they reach past the client area
// the form shows scroll bars and scrolls them.
// The stored size and position are the outer ones, frame included: once the
// window system tells the frame, the client area is sized to fit it. A
// window that would reach past the screen is moved onto it (PlaceOnScreen).
class TForm : public QWidget {
  Q_OBJECT
 public:
  explicit TForm(QWidget* parent = nullptr);

  QScrollBar* HorzScrollBar() const { return horz_; }
  QScrollBar* VertScrollBar() const { return vert_; }

  // Says a text to a screen reader at once (TAnnouncer).
  TAnnouncer& Announcer() const { return *announcer_; }

  // Scrolls so that the control, a child of the form, is fully in view.
  void ScrollInView(const QWidget* control);

  // Applies the stored density rule for a screen of the given density;
  // called once when the form is loaded.
  void ScaleForDensity(double pixels_per_inch);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class TApplication;

  // Runs once the description has been applied: reads the form's stored
  // properties, binds the OnClick handlers, sets the initial focus.
  void Loaded();
  void BindClickHandlers();
  void BindDescriptions();
  // False when the handler failed.
  bool InvokeHandler(int method_index, QObject* sender);
  void Press(int method_index, QAbstractButton* button);
  // The description of a control with a DescribedBy label: its caption, and
  // the entry it was worked out for when the control has one.
  QString DescriptionOf(const QWidget& control) const;

  bool IsContent(const QObject* object) const;
  void UpdateScrollBars();
  void ScrollTo(QPoint origin);
  void FitFrame();

  QScrollBar* horz_ = nullptr;
  QScrollBar* vert_ = nullptr;
  QWidget* corner_ = nullptr;
  TAnnouncer* announcer_ = nullptr;
  QAbstractButton* pressed_ = nullptr;    // while its handler runs
  std::optional<QString> pressed_entry_;  // the entry it reads, if it has one
  // Per described control, the entry its label was last set for.
  QHash<const QWidget*, QString> worked_out_for_;
  QPoint origin_;           // how far the contents are scrolled
  bool scrolling_ = false;  // moving the children ourselves
  bool ready_ = false;
  QRect outer_;             // the stored geometry, frame included
  bool placed_ = false;     // the frame is known and the window fitted to it
  QBasicTimer frame_wait_;  // a window manager frames a window some time after it is shown
  int frame_checks_ = 0;
};

}  // namespace fracbase
