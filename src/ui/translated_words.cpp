#include "ui/translated_words.h"

#include <QCoreApplication>
#include <QString>

#include <string>
#include <utility>

namespace fracbase {
namespace {

// The core's words under lupdate's context for them.
constexpr const char* kWordsContext = "fracbase::ExplanationWords";

std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

ExplanationWords TranslatedWords() {
  WordTranslation translation;
  translation.text = [](const char* english) { return Utf8(QCoreApplication::translate(kWordsContext, english)); };
  // lupdate keeps the English for more as the comment of the one for one.
  translation.plural = [](const char* one, const char* many, unsigned long count) {
    const QString translated = QCoreApplication::translate(kWordsContext, one, many, static_cast<int>(count));
    if (translated == QString::fromUtf8(one)) return std::string(count == 1 ? one : many);  // untranslated
    return Utf8(translated);
  };
  return ExplanationWords(std::move(translation));
}

}  // namespace fracbase
