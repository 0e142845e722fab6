#include "framework/announcer.h"

#include <QLibraryInfo>
#include <QVersionNumber>

namespace fracbase {

TAnnouncement::TAnnouncement() {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

TAnnouncer::TAnnouncer(QWidget* window) : QStatusBar(window), notice_(new TAnnouncement) {
  setObjectName(QStringLiteral("Announcer"));
  setSizeGripEnabled(false);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Built without a parent and only then placed: Qt keeps the accessible
  // interface it makes while a child is being built, when its class is not
  // yet known to the factory.
  notice_->setParent(this);
  notice_->hide();
  setGeometry(0, 0, 0, 0);
  show();
}

void TAnnouncer::Announce(const QString& text) {
  // A screen reader speaks a notification as it appears, so it appears
  // again for every text, the same one too.
  notice_->hide();
  notice_->setAccessibleName(text);
  notice_->setGeometry(0, 0, 0, 0);
  notice_->show();
}

QString TAnnouncer::Announced() const { return notice_->accessibleName(); }

bool DescriptionChangesAreHeard() { return QLibraryInfo::version() >= QVersionNumber(6, 5); }

}  // namespace fracbase
