#pragma once

#include <initializer_list>

namespace fracbase {

// The program's own texts (accessible names and the like, never the
// window's captions or messages) are English in the code and go through
// QCoreApplication::translate; their Russian forms are registered here, at
// namespace scope, by the module that uses them:
//   const RussianTexts kTexts({{"TFORM1", "Number", "Число"}});
struct RussianText {
  const char* context;
  const char* source;
  const char* russian;
};

class RussianTexts {
 public:
  RussianTexts(std::initializer_list<RussianText> texts) noexcept;
};

// Installs the translators: Qt's own texts (menus, buttons) from Qt's
// translation files for the user's languages, the program's Qt Linguist
// translations compiled in as :/i18n/fracbase_<language>.qm, and the Russian
// texts above when the user's first language is Russian.
void InstallTranslations();

}  // namespace fracbase
