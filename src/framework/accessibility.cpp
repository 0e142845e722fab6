#include "framework/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "framework/forms.h"

namespace fracbase {

namespace {

QAccessibleInterface* Create(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("fracbase::TForm")) {
    auto* form = qobject_cast<TForm*>(object);
    if (form != nullptr && form->isWindow()) return new QAccessibleWidget(form, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(Create); }

}  // namespace fracbase
