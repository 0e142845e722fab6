#include "framework/error_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <vector>

namespace fracbase {

namespace {

// The widest an error box grows: two thirds of its screen, or this many
// pixels where it has none.
constexpr int kWidestThirds = 2;
constexpr int kWidthWithoutScreen = 640;

// Qt's modality only filters input events: a queued call, an accessibility
// action or a shortcut would still reach the windows behind the box, and
// they would still call themselves sensitive. So they are disabled outright
// while the box is open, and enabled again afterwards if they still exist.
class DisabledWindows {
 public:
  DisabledWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && window->isEnabled()) disabled_.emplace_back(window);
    }
    for (QWidget* window : disabled_) window->setEnabled(false);
  }
  ~DisabledWindows() {
    for (const QPointer<QWidget>& window : disabled_) {
      if (window) window->setEnabled(true);
    }
  }
  DisabledWindows(const DisabledWindows&) = delete;
  DisabledWindows& operator=(const DisabledWindows&) = delete;

 private:
  std::vector<QPointer<QWidget>> disabled_;
};

}  // namespace

QString ElidedToWidth(const QString& message, const QFontMetrics& metrics, int max_width) {
  return metrics.elidedText(message, Qt::ElideMiddle, max_width);
}

void ShowErrorBox(QWidget* owner, const QString& caption, const QString& message) {
  // Not a child of the owner, which is about to be disabled with its
  // children; placed over it and stacked above it as its transient.
  QMessageBox box;
  box.setWindowModality(Qt::ApplicationModal);
  box.setIcon(QMessageBox::Critical);
  // The icon is the only picture of the box; a screen reader should say what it means.
  for (QLabel* icon : box.findChildren<QLabel*>()) {
    if (!icon->pixmap().isNull()) icon->setAccessibleName(QCoreApplication::translate("fracbase", "Error"));
  }
  if (owner != nullptr && owner->window()->windowHandle() != nullptr) {
    box.winId();
    box.windowHandle()->setTransientParent(owner->window()->windowHandle());
  }
  box.setWindowTitle(caption);
  box.setTextFormat(Qt::PlainText);  // before the text, or Qt guesses rich text
  QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const int max_width =
      screen != nullptr ? screen->availableGeometry().width() * kWidestThirds / 3 : kWidthWithoutScreen;
  box.setText(ElidedToWidth(message, box.fontMetrics(), max_width));
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  const DisabledWindows behind;
  box.exec();
}

}  // namespace fracbase
