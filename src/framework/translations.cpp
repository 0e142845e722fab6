#include "framework/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace fracbase {

namespace {

void Install(const QLocale& locale, const QString& name, const QString& directory) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(locale, name, QStringLiteral("_"), directory)) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

void InstallTranslations() {
  const QLocale locale = QLocale::system();
  // The translator installed last is asked first: the program may reword
  // the framework, and both may reword Qt.
  Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  Install(locale, QStringLiteral("fracbase_framework"), QStringLiteral(":/i18n"));
  Install(locale, QStringLiteral("fracbase"), QStringLiteral(":/i18n"));
}

}  // namespace fracbase
