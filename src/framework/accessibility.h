#pragma once

#include <QAccessible>

namespace fracbase {

// Tells Qt's accessibility layer how to present the framework's classes to
// assistive technology: a form as a frame named by its caption (Qt would
// offer a plain widget as a filler), the entry box as its editor presents it
// (entry_box/entry_box_accessibility.h), an announcement as a notification
// (announcer.h); then those of the modules, registered with
// AccessibleFactory.
void InstallAccessibility();

// A module's own presentation of its classes, installed by
// InstallAccessibility with the framework's. Define one at namespace scope:
// the registration is all it does before main.
//   const AccessibleFactory kMine(CreateMine);
class AccessibleFactory {
 public:
  explicit AccessibleFactory(QAccessible::InterfaceFactory factory) noexcept;
};

}  // namespace fracbase
