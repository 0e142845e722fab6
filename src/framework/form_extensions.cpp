/*
 * Collects functions under form names and later runs those that match a loaded form.
 */
#include "framework/form_extensions.h"

#include <QString>

#include <utility>
#include <vector>

#include "framework/forms.h"

namespace fracbase {
namespace {

struct Registered {
  const char* form_name;
  std::function<void(TForm&)> extend;
};

// Created on first use, so that registrations made at namespace scope in other source files find
// it, whatever order their initialisers run in.
std::vector<Registered>& Extensions() {
  static std::vector<Registered> extensions;
  return extensions;
}

}  // namespace

FormExtension::FormExtension(const char* form_name, std::function<void(TForm&)> extend) noexcept {
  // Out of memory before main leaves nothing to report to: terminate.
  Extensions().push_back({form_name, std::move(extend)});
}

void ExtendForm(TForm& form) {
  for (const Registered& extension : Extensions()) {
    if (form.objectName() == QLatin1String(extension.form_name)) extension.extend(form);
  }
}

}  // namespace fracbase
