/*
 * Builds the window that explains an entry, and the action that opens it. The action hands the
 * edit box's text to Explain, which keeps it in entry_ and calls Render; a change in the Steps box
 * calls Render too, so both paths rebuild the whole text from entry_ and the chosen base. The
 * words go to the writer as UTF-8 strings with their %1 places still open. The window is created
 * at the first request and afterwards found again by its object name.
 */
#include "ui/Explanation.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "facts/explain.h"
#include "facts/explanation_text.h"
#include "framework/controls.h"
#include "framework/forms.h"
#include "runtime/locale_settings.h"

namespace fracbase {
namespace {

// Set by the constructor and searched for by ExplanationOf: if the two differed, each request
// would create another window.
constexpr const char* kWindowName = "Explanation";
// The window shows at most this much of a value as long as the entry.
constexpr std::size_t kValueLimit = 20000;
// Each base is also the data of its item in the Steps box, so SetStepsBase finds an item by its
// base, not by its position.
constexpr int kBases[] = {2, 8, 16};
// The window's first size, in characters of the view's font and lines.
constexpr int kColumns = 120;
constexpr int kLines = 30;

std::string Utf8(const QString& text) { return text.toStdString(); }

// A sentence with a count, translated with its plural forms; untranslated,
// the core's English, which knows its plurals too.
bool Translated(const char* source) {
  // translate() returns the source text itself when it finds no translation, so an equal result
  // counts as untranslated.
  return QCoreApplication::translate("fracbase::TExplanationForm", source) != QLatin1String(source);
}

// Replaces the default words one by one. The two that count steps are replaced only when a
// translation is loaded: without one, Qt would fill in %n but leave the "(s)" in the sentence.
ExplanationWords TranslatedWords() {
  ExplanationWords words;
  words.entry = Utf8(TExplanationForm::tr("entry"));
  words.failure = Utf8(TExplanationForm::tr("failure"));
  words.extended = Utf8(TExplanationForm::tr("extended"));
  words.single = Utf8(TExplanationForm::tr("float"));
  words.bits = Utf8(TExplanationForm::tr("bits"));
  words.float_class = Utf8(TExplanationForm::tr("class"));
  words.shortest = Utf8(TExplanationForm::tr("shortest"));
  words.error = Utf8(TExplanationForm::tr("error"));
  words.below = Utf8(TExplanationForm::tr("below"));
  words.above = Utf8(TExplanationForm::tr("above"));
  words.direct = Utf8(TExplanationForm::tr("direct"));
  words.base = Utf8(TExplanationForm::tr("base %1"));
  words.class_names = {Utf8(TExplanationForm::tr("zero")), Utf8(TExplanationForm::tr("subnormal")),
                       Utf8(TExplanationForm::tr("normal"))};
  words.fields = Utf8(TExplanationForm::tr("%1 = %2 (sign | exponent | fraction)"));
  words.exact = Utf8(TExplanationForm::tr("%1 (exact)"));
  words.error_measures = Utf8(TExplanationForm::tr("%1 (relative %2, %3 ulp of 2^%4)"));
  words.infinite = Utf8(TExplanationForm::tr("none (infinity)"));
  words.same_float = Utf8(TExplanationForm::tr("%1, the same float"));
  words.direct_value = Utf8(TExplanationForm::tr("%1 = %2"));
  words.double_rounding =
      Utf8(TExplanationForm::tr("Double rounding: rounded once, straight to single precision, the entry would give "
                                "%1. Read to the extended format first, it became %2, exactly halfway between %3 "
                                "and %4, and the tie went to the even one, %5."));
  words.label_failure = Utf8(TExplanationForm::tr("%1  error: %2"));
  words.steps_overflow =
      Utf8(TExplanationForm::tr("steps in base %1: the first product is beyond the single-precision range; the "
                                "label keeps \"0.\" (%2)"));
  words.steps_none =
      Utf8(TExplanationForm::tr("steps in base %1: none, the loop runs only while the remainder is above 0"));
  // The macro only marks the text for extraction and yields the plain literal, which serves both
  // the test below and tr() in the lambda. Being static, it needs no capture and is still there
  // when the lambda runs after this function has returned.
  static constexpr const char* kStepsTitle = QT_TRANSLATE_N_NOOP(
      "fracbase::TExplanationForm",
      "steps in base %1: %n step(s), each multiplies the remainder by %1, writes the integral part and keeps the "
      "fraction");
  if (Translated(kStepsTitle)) {
    words.steps_title = [](int base, std::size_t steps) {
      // tr() picks the plural form by the count and fills in %n; arg() then puts the base in both
      // places of %1.
      return Utf8(TExplanationForm::tr(kStepsTitle, nullptr, static_cast<int>(steps)).arg(base));
    };
  }
  static constexpr const char* kMoreSteps = QT_TRANSLATE_N_NOOP("fracbase::TExplanationForm", "%n more step(s)");
  if (Translated(kMoreSteps)) {
    words.more_steps = [](std::size_t steps) {
      return Utf8(TExplanationForm::tr(kMoreSteps, nullptr, static_cast<int>(steps)));
    };
  }
  words.step_columns = {Utf8(TExplanationForm::tr("step")), Utf8(TExplanationForm::tr("remainder")),
                        Utf8(TExplanationForm::tr("product")), Utf8(TExplanationForm::tr("group"))};
  return words;
}

}  // namespace

// Qt::Window makes this a top-level window although it has a parent; the parent still deletes it,
// and ExplanationOf finds it among the parent's children.
TExplanationForm::TExplanationForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QLatin1String(kWindowName));
  setWindowTitle(tr("Explanation"));
  // Closing only hides the window, so the next request finds it again with the chosen steps still
  // set.
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* steps_label = new QLabel(tr("&Steps:"), this);
  steps_ = new QComboBox(this);
  steps_->setObjectName(QStringLiteral("Steps"));
  // The first item added becomes the current one, so a new window starts without steps.
  steps_->addItem(tr("none"), 0);
  for (const int base : kBases) steps_->addItem(tr("base %1").arg(base), base);
  steps_label->setBuddy(steps_);

  view_ = new QPlainTextEdit(this);
  view_->setObjectName(QStringLiteral("Text"));
  view_->setReadOnly(true);
  // Read-only, yet the caret moves and selects with the keyboard.
  view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  view_->setTabChangesFocus(true);
  view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view_->setAccessibleName(tr("Explanation"));
  view_->setAccessibleDescription(tr("The exact values of the entry on its way to the labels"));

  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("Close"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* top = new QHBoxLayout;
  top->addWidget(steps_label);
  top->addWidget(steps_);
  top->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(view_);
  layout->addLayout(bottom);

  // Connected after the items are added: the first addItem already changes the current index, and
  // Render would then run before view_ exists.
  connect(steps_, &QComboBox::currentIndexChanged, this, [this] { Render(); });
  const QFontMetrics metrics(view_->font());
  resize(metrics.horizontalAdvance(QLatin1Char(u'0')) * kColumns, metrics.lineSpacing() * kLines);
}

// Stores the entry before rendering, since Render reads entry_. The window does not follow the
// edit box: a later change of base explains the same stored text again.
void TExplanationForm::Explain(const std::string& entry) {
  entry_ = entry;
  Render();
  show();
  raise();
  activateWindow();
  view_->setFocus(Qt::OtherFocusReason);
}

int TExplanationForm::StepsBase() const { return steps_->currentData().toInt(); }

// For a base that is not in the list findData gives -1, which clears the selection; StepsBase then
// reads an invalid QVariant, which is 0.
void TExplanationForm::SetStepsBase(int base) { steps_->setCurrentIndex(steps_->findData(base)); }

// A plain QWidget, unlike a QDialog, does not close on Escape by itself.
void TExplanationForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TExplanationForm::Render() {
  // One copy for the whole run, so that the entry is read and the values are written with the same
  // separator.
  const char separator = DecimalSeparator;
  ExplanationLayout layout;
  layout.steps_base = StepsBase();
  layout.shorten_steps = false;  // the window scrolls
  layout.value_limit = kValueLimit;
  std::string text;
  WriteExplanation(text, {}, entry_, ExplainEntry(entry_, separator), separator, TranslatedWords(), layout);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Replaces the whole document, so the caret and any selection start afresh after a change of
  // base.
  view_->setPlainText(QString::fromStdString(text));
}

// A form without an Edit1 is left as it is. The action belongs to the edit box and goes with it.
void AddExplainAction(TForm& form) {
  auto* edit = form.findChild<TEdit*>(QStringLiteral("Edit1"));
  if (edit == nullptr) return;
  auto* action = new QAction(TExplanationForm::tr("&Explain…"), edit);
  action->setObjectName(QStringLiteral("Explain"));
  edit->addAction(action);
  // Also the context object of the connection, which therefore ends with the form.
  QWidget* owner = &form;
  QObject::connect(action, &QAction::triggered, owner, [owner, edit] {
    // Looked up at each trigger, so one window serves all requests and keeps its base between
    // them.
    TExplanationForm* window = ExplanationOf(owner);
    if (window == nullptr) window = new TExplanationForm(owner);
    window->Explain(Utf8(edit->text()));
  });
}

// Direct children are enough, as the constructor makes the form the window's parent; null until
// the first request.
TExplanationForm* ExplanationOf(QWidget* form) {
  return form->findChild<TExplanationForm*>(QLatin1String(kWindowName), Qt::FindDirectChildrenOnly);
}

}  // namespace fracbase
