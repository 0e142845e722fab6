#include "ui/explanation_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "facts/bases.h"
#include "facts/explain.h"
#include "facts/explanation_text.h"
#include "facts/float_steps.h"
#include "facts/spoken_float.h"
#include "framework/accessibility.h"
#include "framework/announcer.h"
#include "framework/controls.h"
#include "framework/forms.h"
#include "runtime/locale_settings.h"
#include "ui/bits_row.h"
#include "ui/cut_drawing.h"
#include "ui/legend.h"
#include "ui/number_line.h"
#include "ui/panel_scroller.h"
#include "ui/translated_words.h"
#include "ui/zoom.h"

namespace fracbase {
namespace {

constexpr const char* kWindowName = "Explanation";
// The window shows at most this much of a value as long as the entry.
constexpr std::size_t kValueLimit = 20000;
// The window's first size, in characters of the view's font and lines.
constexpr int kColumns = 120;
constexpr int kLines = 30;

std::string Utf8(const QString& text) { return text.toStdString(); }

// Qt 6.4 shows a closed combo box to assistive technology with neither a
// text nor a selection, so a screen reader finds no value to say. This one
// is the choice's text as well, wholly selected, and tells each change as
// that text inserted: what a screen reader says of a choice made in an
// editable box.
class StepsChoice final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit StepsChoice(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
    // Told as inserted alone: a removal of the selected text would be
    // announced as such first.
    QObject::connect(box, &QComboBox::currentTextChanged, box, [box](const QString& text) {
      QAccessibleTextInsertEvent event(box, 0, text);
      QAccessible::updateAccessibility(&event);
    });
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The list it opens, as Qt's own combo box has it.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == Box()->view() ? 0 : -1;
  }

  QString text(QAccessible::Text which) const override {
    // The label names it by its relation; the name is the choice.
    if (which == QAccessible::Name || which == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(which);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Box()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) {
      Box()->showPopup();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = 0;
    *end = index == 0 ? characterCount() : 0;
  }
  int selectionCount() const override { return 1; }
  void addSelection(int /*start*/, int /*end*/) override {}
  void removeSelection(int /*index*/) override {}
  void setSelection(int /*index*/, int /*start*/, int /*end*/) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  QString text(int start, int end) const override { return Box()->currentText().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Box()->currentText().size()); }
  QRect characterRect(int /*offset*/) const override { return rect(); }
  int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
  void scrollToSubstring(int /*start*/, int /*end*/) override {}
  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return QString();
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// The window as a frame named by its title (Qt offers a plain widget as a
// filler), and its choice of steps as above.
QAccessibleInterface* CreateAccessible(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("fracbase::TExplanationForm")) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  if (class_name == QLatin1String("QComboBox") && object->objectName() == QLatin1String("Steps") &&
      qobject_cast<TExplanationForm*>(static_cast<QWidget*>(object)->window()) != nullptr) {
    return new StepsChoice(static_cast<QComboBox*>(object));
  }
  // Pictures, each told by its description.
  if (class_name == QLatin1String("fracbase::TNumberLine") || class_name == QLatin1String("fracbase::TCutDrawing")) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  }
  return nullptr;
}

const AccessibleFactory kAccessible(CreateAccessible);

// Where a line of the explanation may wrap: its sentences do, its values,
// the bits of a cut and the table keep their lines. A sentence is a
// continuation line that begins with a word.
bool IsSentence(const QString& line) {
  if (!line.startsWith(QLatin1Char(' '))) return false;
  const QString text = line.trimmed();
  return !text.isEmpty() && text.front().isLetter();
}

}  // namespace

TExplanationForm::TExplanationForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QLatin1String(kWindowName));
  setWindowTitle(tr("Explanation"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  QLabel* steps_label = AddStepsChoice();
  AddView();
  QPushButton* close = AddClose();
  AddFloatControls();
  announcer_ = new TAnnouncer(this);  // outside the layout: it takes no room
  QScrollArea* panel = AddFloatPanel();
  LayOut(*panel, *steps_label, *close);
  ChainTabs(*close);
  connect(steps_, &QComboBox::currentIndexChanged, this, [this] { Render(); });
  zoom_ = new TZoom(*this, {panel->widget(), view_});
  connect(zoom_, &TZoom::Zoomed, this, [this] { Render(); });  // the text's indents are in its font's spaces
  const QFontMetrics metrics(view_->font());
  resize(std::max(metrics.horizontalAdvance(QLatin1Char(u'0')) * kColumns, panel->sizeHint().width() + 24),
         metrics.lineSpacing() * kLines + panel->sizeHint().height());
}

QLabel* TExplanationForm::AddStepsChoice() {
  auto* label = new QLabel(tr("&Steps:"), this);
  steps_ = new QComboBox(this);
  steps_->setObjectName(QStringLiteral("Steps"));
  steps_->addItem(tr("none"), 0);
  for (const int base : kBases) steps_->addItem(tr("base %1").arg(base), base);
  label->setBuddy(steps_);
  return label;
}

void TExplanationForm::AddView() {
  view_ = new QTextEdit(this);
  view_->setObjectName(QStringLiteral("Text"));
  view_->setReadOnly(true);
  // Read-only, yet the caret moves and selects with the keyboard.
  view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view_->setAcceptRichText(false);
  view_->setLineWrapMode(QTextEdit::WidgetWidth);
  view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view_->document()->setUndoRedoEnabled(false);
  view_->setTabChangesFocus(true);
  view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  view_->setAccessibleName(tr("Explanation"));
  view_->setAccessibleDescription(tr("The exact values of the entry on its way to the labels"));
}

QPushButton* TExplanationForm::AddClose() {
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("Close"));
  close->setAutoDefault(true);  // Enter presses it while it has the focus, as Space does
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  return close;
}

void TExplanationForm::AddFloatControls() {
  bits_row_ = new TBitsRow(this);
  previous_ = new QPushButton(tr("&Previous float"), this);
  previous_->setObjectName(QStringLiteral("PreviousFloat"));
  next_ = new QPushButton(tr("&Next float"), this);
  next_->setObjectName(QStringLiteral("NextFloat"));
  for (QPushButton* step : {previous_, next_}) step->setAutoDefault(true);
  number_line_ = new TNumberLine(this);
  cut_ = new TCutDrawing(this);
  // Shift+F1 on a picture tells what it shows; the legend says it too.
  bits_row_->setWhatsThis(BitsRowWhatsThis());
  number_line_->setWhatsThis(NumberLineWhatsThis());
  cut_->setWhatsThis(CutWhatsThis());
  number_line_->setToolTip(NumberLineWhatsThis());
  cut_->setToolTip(CutWhatsThis());
  connect(bits_row_, &TBitsRow::BitsToggled, this, &TExplanationForm::ExplainFloat);
  connect(previous_, &QPushButton::clicked, this, [this] {
    if (const auto bits = shown_bits_ ? PreviousFloatBits(*shown_bits_) : std::nullopt) ExplainFloat(*bits);
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    if (const auto bits = shown_bits_ ? NextFloatBits(*shown_bits_) : std::nullopt) ExplainFloat(*bits);
  });
  // Keys of their own beside the mnemonics, which a translation changes, from
  // anywhere in the window: Alt+Left and Alt+Right, as a browser steps back
  // and forward. Neither moves the caret of the text or along the bits.
  AddStepKey(*previous_, QKeySequence(Qt::ALT | Qt::Key_Left), tr("The float before this one (%1)"));
  AddStepKey(*next_, QKeySequence(Qt::ALT | Qt::Key_Right), tr("The float after this one (%1)"));
}

void TExplanationForm::AddStepKey(QPushButton& step, const QKeySequence& keys, const QString& tip) {
  auto* shortcut = new QShortcut(keys, this);
  shortcut->setObjectName(step.objectName() + QStringLiteral("Key"));
  // A click does nothing while the step is disabled.
  connect(shortcut, &QShortcut::activated, &step, &QPushButton::click);
  step.setToolTip(tip.arg(keys.toString(QKeySequence::NativeText)));
}

QScrollArea* TExplanationForm::AddFloatPanel() {
  auto* panel = new QWidget;
  auto* stepping = new QHBoxLayout;
  stepping->addWidget(bits_row_);
  stepping->addSpacing(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00")));
  stepping->addWidget(previous_, 0, Qt::AlignBottom);
  stepping->addWidget(next_, 0, Qt::AlignBottom);
  stepping->addStretch();
  auto* touch = new QVBoxLayout(panel);
  touch->setContentsMargins(0, 0, 0, 0);
  touch->addLayout(stepping);
  touch->addWidget(number_line_);
  touch->addWidget(cut_);
  auto* scroller = new TPanelScroller(panel, this);
  scroller->setObjectName(QStringLiteral("Float"));
  return scroller;
}

void TExplanationForm::LayOut(QScrollArea& panel, QLabel& steps_label, QPushButton& close) {
  auto* top = new QHBoxLayout;
  top->addWidget(&steps_label);
  top->addWidget(steps_);
  top->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(&close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&panel);
  // Outside the panel, so that it wraps at the window's width.
  layout->addWidget(new TLegend(this));
  layout->addLayout(top);
  layout->addWidget(view_, 1);
  layout->addLayout(bottom);
}

void TExplanationForm::ChainTabs(QPushButton& close) {
  // From the top down: the bits, the steps, the pictures, then the choice
  // of steps, the text and Close.
  setTabOrder(bits_row_->Toggle(0), previous_);
  setTabOrder(previous_, next_);
  setTabOrder(next_, number_line_);
  setTabOrder(number_line_, cut_);
  setTabOrder(cut_, steps_);
  setTabOrder(steps_, view_);
  setTabOrder(view_, &close);
}

void TExplanationForm::Explain(const std::string& entry) {
  entry_ = entry;
  touched_.reset();
  Render();
  if (!placed_) FitOnScreen();
  show();
  raise();
  activateWindow();
  view_->setFocus(Qt::OtherFocusReason);
}

// At its first showing: over its owner, no larger than the screen's free
// area and within it. The window system's frame is not known before the
// window shows; a title bar's height and a border are kept for it.
void TExplanationForm::FitOnScreen() {
  placed_ = true;
  QScreen* where = parentWidget() != nullptr ? parentWidget()->screen() : screen();
  if (where == nullptr) return;
  const QRect area = where->availableGeometry();
  const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2;
  const QSize frame(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
  layout()->activate();
  resize(size().boundedTo(area.size() - frame).expandedTo(minimumSize()));
  QPoint at = area.topLeft();
  if (parentWidget() != nullptr) at = parentWidget()->frameGeometry().center() - QPoint(width() / 2, height() / 2);
  move(PlaceOnScreen(QRect(at, size() + frame), {area}));
}

int TExplanationForm::StepsBase() const { return steps_->currentData().toInt(); }

void TExplanationForm::SetStepsBase(int base) { steps_->setCurrentIndex(steps_->findData(base)); }

void TExplanationForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TExplanationForm::ExplainFloat(std::uint32_t bits) {
  touched_ = bits;
  const EntryFacts facts = Render();
  // The focus stays on the bit or the step; the new float is heard at once.
  announcer_->Announce(QString::fromStdString(SpokenFloat(bits, facts, DecimalSeparator, TranslatedWords())));
}

EntryFacts TExplanationForm::Render() {
  const char separator = DecimalSeparator;
  // A float touched is explained as its pattern typed to --bits.
  const std::string pattern = touched_ ? BitsText(*touched_) : std::string();
  const std::string& entry = touched_ ? pattern : entry_;
  EntryFacts facts = touched_ ? ExplainBits(*touched_, pattern, separator) : ExplainEntry(entry_, separator);
  shown_bits_ = touched_;
  if (!touched_ && facts.failure.empty()) shown_bits_ = facts.bits;
  bits_row_->SetBits(shown_bits_);
  previous_->setEnabled(shown_bits_ && PreviousFloatBits(*shown_bits_));
  next_->setEnabled(shown_bits_ && NextFloatBits(*shown_bits_));
  number_line_->SetFacts(facts);
  cut_->SetFacts(facts);

  const ExplanationWords words = TranslatedWords();
  ExplanationLayout layout;
  layout.shorten_steps = false;  // the window scrolls
  layout.value_limit = kValueLimit;
  layout.cut_rows = true;
  layout.steps_base = StepsBase();
  std::string text;
  // The steps' first line is a sentence, the rest the table.
  const auto steps_line = static_cast<qsizetype>(WriteExplanation(text, {}, entry, facts, separator, words, layout));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // A sentence wraps under its own start: a hanging indent as deep as its
  // leading spaces, which stay in the text. The text and its formats go in
  // as one edit, laid out once.
  const qreal space = QFontMetricsF(view_->font()).horizontalAdvance(QLatin1Char(' '));
  const QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
  QTextCursor cursor(view_->document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  for (qsizetype line = 0; line < lines.size(); ++line) {
    const QString& content = lines[line];
    QTextBlockFormat format;
    const bool sentence = line < steps_line ? IsSentence(content) : line == steps_line;
    format.setNonBreakableLines(!sentence);
    if (sentence) {
      qsizetype indent = 0;
      while (indent < content.size() && content[indent] == QLatin1Char(' ')) ++indent;
      format.setLeftMargin(space * static_cast<qreal>(indent));
      format.setTextIndent(-space * static_cast<qreal>(indent));
    }
    if (line == 0) {
      cursor.setBlockFormat(format);
    } else {
      cursor.insertBlock(format);
    }
    cursor.insertText(content);
  }
  cursor.endEditBlock();
  view_->moveCursor(QTextCursor::Start);
  return facts;
}

void AddExplainAction(TForm& form) {
  auto* edit = form.findChild<TEdit*>(QStringLiteral("Edit1"));
  if (edit == nullptr) return;
  auto* action = new QAction(TExplanationForm::tr("&Explain…"), edit);
  action->setObjectName(QStringLiteral("Explain"));
  // Ctrl+I, for information, as a file's properties open; the entry box
  // takes no Ctrl+I of its own. Shown beside the item whatever the desktop's
  // hint, so that the key is found where the item is.
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  action->setShortcutContext(Qt::WidgetShortcut);
  action->setShortcutVisibleInContextMenu(true);
  edit->addAction(action);
  QWidget* owner = &form;
  QObject::connect(action, &QAction::triggered, owner, [owner, edit] {
    TExplanationForm* window = ExplanationOf(owner);
    if (window == nullptr) window = new TExplanationForm(owner);
    window->Explain(Utf8(edit->text()));
  });
}

TExplanationForm* ExplanationOf(QWidget* form) {
  return form->findChild<TExplanationForm*>(QLatin1String(kWindowName), Qt::FindDirectChildrenOnly);
}

}  // namespace fracbase
