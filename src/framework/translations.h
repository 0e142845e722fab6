#pragma once

namespace fracbase {

// The program's own texts (accessible names and the like, never the
// window's captions or messages) are English in the code, marked for Qt
// Linguist (tr, QCoreApplication::translate or a translatable string in a
// .ui description); their translations are the .ts files of the layer that
// uses them, compiled in under :/i18n.
//
// Installs the translators for the user's languages: Qt's own texts (menus,
// buttons) from Qt's translation files, the framework's from
// :/i18n/fracbase_framework_<language>.qm and the program's from
// :/i18n/fracbase_<language>.qm, which is asked first.
void InstallTranslations();

}  // namespace fracbase
