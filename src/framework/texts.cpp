/*
 * Gathers the Russian texts that RussianTexts objects register during static initialization, and
 * hands Qt the translators that answer lookups. InstallTranslations needs an existing
 * QCoreApplication and has to run after the registrations, since RussianTranslator copies the list
 * into its own hash when built. Qt asks the translator installed last first, so the Russian texts
 * come before both loaded files.
 */
#include "framework/texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <vector>

namespace fracbase {

namespace {

// A function-local static exists from the first call on, so registrations in other source files
// work whatever order their initializers run in.
std::vector<RussianText>& Registered() {
  static std::vector<RussianText> texts;
  return texts;
}

class RussianTranslator final : public QTranslator {
 public:
  explicit RussianTranslator(QObject* parent) : QTranslator(parent) {
    for (const RussianText& text : Registered()) {
      texts_.insert(Key(text.context, text.source), QString::fromUtf8(text.russian));
    }
  }

  QString translate(const char* context, const char* source, const char* /*disambiguation*/, int /*n*/) const override {
    // A missing key gives a null string, at which Qt goes on to the translators installed before.
    return texts_.value(Key(context, source));
  }
  bool isEmpty() const override { return texts_.isEmpty(); }

 private:
  static QByteArray Key(const char* context, const char* source) {
    // The separator byte keeps apart pairs that would join alike: "ab" with "c" and "a" with "bc".
    return QByteArray(context) + '\x04' + QByteArray(source);
  }
  QHash<QByteArray, QString> texts_;
};

}  // namespace

RussianTexts::RussianTexts(std::initializer_list<RussianText> texts) noexcept {
  // Out of memory before main leaves nothing to report to: terminate.
  Registered().insert(Registered().end(), texts.begin(), texts.end());
}

void InstallTranslations() {
  QCoreApplication* app = QCoreApplication::instance();
  const QLocale locale = QLocale::system();
  auto* qt = new QTranslator(app);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  // The program's own Qt Linguist translations, compiled in.
  auto* own = new QTranslator(app);
  if (own->load(locale, QStringLiteral("fracbase"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
    QCoreApplication::installTranslator(own);
  } else {
    delete own;
  }
  const QStringList languages = locale.uiLanguages();
  if (!languages.isEmpty() && languages.first().startsWith(QLatin1String("ru"))) {
    auto* russian = new RussianTranslator(app);
    if (russian->isEmpty()) {
      delete russian;
    } else {
      QCoreApplication::installTranslator(russian);
    }
  }
}

}  // namespace fracbase
