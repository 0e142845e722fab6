#pragma once

#include <functional>

namespace fracbase {

class TForm;

// What a module adds to a form built from its description, without adding
// to the form's class: for instance an action in a control's context menu.
// Registered at namespace scope with the form's name in its description; run
// once the form has been loaded, its children in place.
//   const FormExtension kExtra("Form1", [](TForm& form) { ... });
class FormExtension {
 public:
  FormExtension(const char* form_name, std::function<void(TForm&)> extend) noexcept;
};

// Runs the extensions registered for the form's name, in the order of
// registration.
void ExtendForm(TForm& form);

}  // namespace fracbase
