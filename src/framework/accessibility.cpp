/*
 * Decides which object speaks for a widget to Qt's accessibility layer. Constructing an
 * AccessibleFactory only records its factory; InstallAccessibility then hands Create and the
 * recorded ones to Qt, so one recorded after that call is not installed by it.
 */
#include "framework/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

#include "entry_box/entry_box_accessibility.h"
#include "framework/announcer.h"
#include "framework/controls.h"
#include "framework/forms.h"

namespace fracbase {

namespace {

// A local static is built on first use, so an AccessibleFactory constructed during another file's
// static initialization still finds a live list.
std::vector<QAccessible::InterfaceFactory>& ModuleFactories() {
  static std::vector<QAccessible::InterfaceFactory> factories;
  return factories;
}

QAccessibleInterface* Create(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("fracbase::TForm")) {
    auto* form = qobject_cast<TForm*>(object);
    if (form != nullptr && form->isWindow()) return new QAccessibleWidget(form, QAccessible::Window);
  }
  if (class_name == QLatin1String("fracbase::TEdit")) {
    if (auto* edit = qobject_cast<TEdit*>(object)) return NewEntryBoxAccessible(&edit->Editor());
  }
  if (class_name == QLatin1String("fracbase::TAnnouncement")) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  }
  // Null declines the object, a TForm that is not a window included, and leaves it to Qt's other
  // factories.
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(Create);
  for (const QAccessible::InterfaceFactory factory : ModuleFactories()) QAccessible::installFactory(factory);
}

AccessibleFactory::AccessibleFactory(QAccessible::InterfaceFactory factory) noexcept {
  ModuleFactories().push_back(factory);
}

}  // namespace fracbase
