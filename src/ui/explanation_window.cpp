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
#include "facts/format_entry.h"
#include "facts/picture_facts.h"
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
    // The label names it by its relation; the name is the choice, or the
    // name given where a choice alone would not say what it is.
    if (which == QAccessible::Name && !Box()->accessibleName().isEmpty()) return Box()->accessibleName();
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
  const QString& name = object->objectName();
  if (class_name == QLatin1String("QComboBox") &&
      (name == QLatin1String("Steps") || name == QLatin1String("Format") || name == QLatin1String("Path")) &&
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
  const std::pair<QLabel*, QLabel*> format_labels = AddFormatChoice();
  AddView();
  QPushButton* close = AddClose();
  AddFloatControls();
  announcer_ = new TAnnouncer(this);  // outside the layout: it takes no room
  QScrollArea* panel = AddFloatPanel(format_labels);
  LayOut(*panel, *steps_label, *close);
  ChainTabs(*close);
  connect(steps_, &QComboBox::currentIndexChanged, this, [this] { Render(); });
  connect(format_, &QComboBox::currentIndexChanged, this, [this] {
    FillPaths();
    PathChosen();
  });
  connect(via_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) PathChosen();
  });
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

std::pair<QLabel*, QLabel*> TExplanationForm::AddFormatChoice() {
  auto* format_label = new QLabel(tr("&Format:"), this);
  format_ = new QComboBox(this);
  format_->setObjectName(QStringLiteral("Format"));
  format_->setAccessibleName(tr("Format"));
  for (const FloatFormat& format : Formats()) {
    QString shown = QString::fromUtf8(format.name.data(), static_cast<qsizetype>(format.name.size()));
    QStringList aliases;
    for (const std::string_view alias : format.aliases) {
      if (!alias.empty()) aliases << QString::fromUtf8(alias.data(), static_cast<qsizetype>(alias.size()));
    }
    if (!aliases.isEmpty()) shown += QStringLiteral(" (%1)").arg(aliases.join(QStringLiteral(", ")));
    format_->addItem(shown, static_cast<int>(&format - Formats().data()));
  }
  format_label->setBuddy(format_);
  auto* via_label = new QLabel(tr("P&ath:"), this);
  via_ = new QComboBox(this);
  via_->setObjectName(QStringLiteral("Path"));
  via_->setAccessibleName(tr("Path"));
  via_label->setBuddy(via_);
  path_ = fracbase::WindowPath();
  filling_ = true;
  format_->setCurrentIndex(static_cast<int>(path_.format - Formats().data()));
  filling_ = false;
  FillPaths();
  return {format_label, via_label};
}

void TExplanationForm::FillPaths() {
  const FloatFormat& format = Formats()[static_cast<std::size_t>(format_->currentData().toInt())];
  filling_ = true;
  via_->clear();
  via_->addItem(tr("direct"), QString());
  for (const FloatFormat& wider : Formats()) {
    if (wider.precision <= format.precision) continue;
    via_->addItem(tr("through %1").arg(QString::fromUtf8(wider.name.data(), static_cast<qsizetype>(wider.name.size()))),
                  QString::fromUtf8(wider.name.data(), static_cast<qsizetype>(wider.name.size())));
  }
  // The format's own path: binary32's through x87, any other's direct.
  FormatPath own;
  MakePath(format.name, "", OverflowMode::Ieee, own);
  via_->setCurrentIndex(own.via == nullptr ? 0
                                           : via_->findData(QString::fromUtf8(
                                                 own.via->name.data(), static_cast<qsizetype>(own.via->name.size()))));
  filling_ = false;
}

void TExplanationForm::PathChosen() {
  const FloatFormat& format = Formats()[static_cast<std::size_t>(format_->currentData().toInt())];
  const std::string via = via_->currentData().toString().toStdString();
  FormatPath path;
  if (MakePath(format.name, via.empty() ? "none" : via, OverflowMode::Ieee, path) != PathError::None) return;
  const bool new_format = path.format != path_.format;
  path_ = path;
  // The pictures' words for the format and the path.
  const bool stored_lead = path_.format->integer_bit;
  const bool through_extended = path_.via != nullptr && path_.via->name == "x87";
  legend_->SetFormat(stored_lead, through_extended);
  bits_row_->setWhatsThis(BitsRowWhatsThis(stored_lead));
  number_line_->setWhatsThis(NumberLineWhatsThis(through_extended));
  number_line_->setToolTip(NumberLineWhatsThis(through_extended));
  NameSteps(path_.format == &Binary32());
  // A pattern touched is of the format it was touched in.
  if (new_format) {
    touched_.reset();
    bits_row_->SetFormat(*path_.format);
    ChainTabs(*findChild<QPushButton*>(QStringLiteral("Close")));
  }
  Render();
}

bool TExplanationForm::ChoosePath(std::string_view format, std::string_view via) {
  FormatPath path;
  if (MakePath(format, via, OverflowMode::Ieee, path) != PathError::None) return false;
  format_->setCurrentIndex(static_cast<int>(path.format - Formats().data()));
  const QString via_name =
      path.via == nullptr ? QString()
                          : QString::fromUtf8(path.via->name.data(), static_cast<qsizetype>(path.via->name.size()));
  via_->setCurrentIndex(via_->findData(via_name));
  return true;
}

bool TExplanationForm::WindowPath() const {
  const FormatPath own = fracbase::WindowPath();
  return path_.format == own.format && path_.via == own.via && path_.overflow == own.overflow;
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
  connect(bits_row_, &TBitsRow::PatternToggled, this, [this] { ExplainPattern(bits_row_->Pattern()); });
  connect(previous_, &QPushButton::clicked, this, [this] {
    if (const auto bits = shown_bits_ ? PreviousPattern(*shown_bits_, *path_.format) : std::nullopt) {
      ExplainPattern(*bits);
    }
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    if (const auto bits = shown_bits_ ? NextPattern(*shown_bits_, *path_.format) : std::nullopt) ExplainPattern(*bits);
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

void TExplanationForm::NameSteps(bool binary32) {
  const auto tip = [this](const QPushButton& step, const QString& text) {
    const auto* key = findChild<QShortcut*>(step.objectName() + QStringLiteral("Key"));
    return text.arg(key->key().toString(QKeySequence::NativeText));
  };
  previous_->setToolTip(
      tip(*previous_, binary32 ? tr("The float before this one (%1)") : tr("The value before this one (%1)")));
  next_->setToolTip(tip(*next_, binary32 ? tr("The float after this one (%1)") : tr("The value after this one (%1)")));
}

QScrollArea* TExplanationForm::AddFloatPanel(std::pair<QLabel*, QLabel*> format_labels) {
  auto* panel = new QWidget;
  // The float's format and path over its bits, scrolled with them in a
  // narrow window.
  auto* choices = new QHBoxLayout;
  choices->addWidget(format_labels.first);
  choices->addWidget(format_);
  choices->addSpacing(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00")));
  choices->addWidget(format_labels.second);
  choices->addWidget(via_);
  choices->addStretch();
  auto* stepping = new QHBoxLayout;
  stepping->addWidget(bits_row_);
  stepping->addSpacing(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00")));
  stepping->addWidget(previous_, 0, Qt::AlignBottom);
  stepping->addWidget(next_, 0, Qt::AlignBottom);
  stepping->addStretch();
  auto* touch = new QVBoxLayout(panel);
  touch->setContentsMargins(0, 0, 0, 0);
  touch->addLayout(choices);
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
  legend_ = new TLegend(this);
  layout->addWidget(legend_);
  layout->addLayout(top);
  layout->addWidget(view_, 1);
  layout->addLayout(bottom);
}

void TExplanationForm::ChainTabs(QPushButton& close) {
  // From the top down: the format and the path, the bits (one stop, its
  // current bit), the steps, the pictures, then the choice of steps, the
  // text and Close.
  setTabOrder(format_, via_);
  QWidget* last = via_;
  for (int bit = bits_row_->Width() - 1; bit >= 0; --bit) {
    setTabOrder(last, bits_row_->Toggle(bit));
    last = bits_row_->Toggle(bit);
  }
  setTabOrder(last, previous_);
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

void TExplanationForm::ExplainFloat(std::uint32_t bits) { ExplainPattern(bits); }

void TExplanationForm::ExplainPattern(FloatBits bits) {
  touched_ = bits;
  const std::string told = Render();
  // The focus stays on the bit or the step; the new float is heard at once.
  announcer_->Announce(QString::fromStdString(told));
}

std::string TExplanationForm::Render() {
  if (!WindowPath()) return RenderInFormat();
  const char separator = DecimalSeparator;
  // A float touched is explained as its pattern typed to --bits.
  const auto touched = touched_ ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*touched_)) : std::nullopt;
  const std::string pattern = touched ? BitsText(*touched) : std::string();
  const std::string& entry = touched ? pattern : entry_;
  const EntryFacts facts = touched ? ExplainBits(*touched, pattern, separator) : ExplainEntry(entry_, separator);
  std::optional<std::uint32_t> shown = touched;
  if (!touched && facts.failure.empty()) shown = facts.bits;
  shown_bits_ = shown;
  bits_row_->SetBits(shown);
  previous_->setEnabled(shown && PreviousFloatBits(*shown));
  next_->setEnabled(shown && NextFloatBits(*shown));
  number_line_->SetFacts(facts);
  cut_->SetFacts(facts);

  const ExplanationWords words = TranslatedWords();
  ExplanationLayout layout;
  layout.shorten_steps = false;  // the window scrolls
  layout.value_limit = kValueLimit;
  layout.cut_rows = true;
  layout.steps_base = StepsBase();
  std::string text;
  const std::size_t steps_line = WriteExplanation(text, {}, entry, facts, separator, words, layout);
  ShowText(text, steps_line);
  return SpokenFloat(shown.value_or(0), facts, separator, words);
}

std::string TExplanationForm::RenderInFormat() {
  const char separator = DecimalSeparator;
  const FloatFormat& format = *path_.format;
  const std::string pattern = touched_ ? FormatBitsText(*touched_, format) : std::string();
  const std::string& entry = touched_ ? pattern : entry_;
  const FormatFacts facts =
      touched_ ? ExplainPatternInFormat(pattern, pattern, separator, path_) : ExplainInFormat(entry_, separator, path_);
  shown_bits_ = touched_;
  if (!touched_ && facts.failure.empty()) shown_bits_ = facts.rounded.bits;
  bits_row_->SetPattern(shown_bits_);
  previous_->setEnabled(shown_bits_ && PreviousPattern(*shown_bits_, format));
  next_->setEnabled(shown_bits_ && NextPattern(*shown_bits_, format));
  const ExplanationWords words = TranslatedWords();
  const std::optional<PictureFacts> picture = PictureOf(facts, words);
  number_line_->SetPicture(picture);
  cut_->SetPicture(picture);

  ExplanationLayout layout;
  layout.shorten_steps = false;
  layout.value_limit = kValueLimit;
  layout.cut_rows = true;
  layout.steps_base = StepsBase();
  std::string text;
  const std::size_t steps_line = WriteExplanation(text, {}, entry, facts, separator, words, layout);
  ShowText(text, steps_line);
  return SpokenFloat(facts, separator, words);
}

void TExplanationForm::ShowText(const std::string& explanation, std::size_t steps_from) {
  std::string text = explanation;
  // The steps' first line is a sentence, the rest the table.
  const auto steps_line = static_cast<qsizetype>(steps_from);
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
