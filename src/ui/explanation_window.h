#pragma once

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "facts/format_entry.h"
#include "facts/formats.h"

class QComboBox;
class QKeySequence;
class QLabel;
class QPushButton;
class QScrollArea;
class QTextEdit;

namespace fracbase {

struct EntryFacts;
class TAnnouncer;
class TForm;
class TBitsRow;
class TNumberLine;
class TCutDrawing;
class TZoom;
class TLegend;

// A window beside the main one that explains an entry: the exact values on
// the way from the typed decimal to the labels, as fracbase-cli --explain
// writes them, in the user's language and with the locale's separator, and on
// request the steps of one base's expansion, every one of them. The text can
// be selected, copied and read by assistive technology; a refused entry is
// explained by its error text. Not modal: the main window goes on working.
// Its sentences wrap at the view's width; the values and the steps' table
// keep their lines and scroll sideways.
//
// Above the text, the float to touch: its bits as toggles, a step to the
// float before or after it, a number line and the roundings drawn as cuts.
// A toggle or a step explains the float with those bits, as
// fracbase-cli --bits --explain does; the main window's entry stays.
//
// The float is binary32's through x87, as the main window's, or that of
// the format and path chosen: straight from the entry, or through a wider
// format, as fracbase-cli --format and --via give it.
class TExplanationForm : public QWidget {
  Q_OBJECT
 public:
  explicit TExplanationForm(QWidget* owner);

  // Explains entry (as typed, UTF-8) and shows, raises and activates the window.
  void Explain(const std::string& entry);

  // 0 for none, else 2, 8 or 16.
  int StepsBase() const;
  void SetStepsBase(int base);
  QTextEdit* View() const { return view_; }
  QComboBox* FormatChoice() const { return format_; }
  QComboBox* PathChoice() const { return via_; }
  // The format and path chosen by name, as --format and --via take them
  // ("" for the format's own path); false, and nothing changed, for a name
  // or a path there is no choice for.
  bool ChoosePath(std::string_view format, std::string_view via = "");
  const FormatPath& Path() const { return path_; }
  TBitsRow* BitsRow() const { return bits_row_; }
  QPushButton* PreviousFloat() const { return previous_; }
  QPushButton* NextFloat() const { return next_; }
  TNumberLine* NumberLine() const { return number_line_; }
  TCutDrawing* Cut() const { return cut_; }
  // Ctrl++, Ctrl+− and Ctrl+0: the pictures and the text larger or smaller.
  TZoom* Zoom() const { return zoom_; }
  // What a screen reader is told of the float after a toggle or a step.
  TAnnouncer* Announcer() const { return announcer_; }

  // Explains the float with these bits, as a toggle or a step does, and
  // announces it.
  void ExplainFloat(std::uint32_t bits);
  // The same for a pattern of the format chosen.
  void ExplainPattern(FloatBits bits);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The window's parts, in the order they are made: the choice of steps
  // (its label returned), the text, Close, the float's controls and the
  // panel that holds them with the choice of format and path, scrolled
  // sideways in a narrow window.
  QLabel* AddStepsChoice();
  // The choices of format and path, their labels returned.
  std::pair<QLabel*, QLabel*> AddFormatChoice();
  // The paths the format can take, its own chosen.
  void FillPaths();
  void PathChosen();
  bool WindowPath() const;
  void AddView();
  QPushButton* AddClose();
  void AddFloatControls();
  // A key that clicks step from anywhere in the window, named in its tool
  // tip (tip's %1).
  void AddStepKey(QPushButton& step, const QKeySequence& keys, const QString& tip);
  // The steps' tool tips for the format chosen: binary32's name its floats,
  // any other's its values, as "float" is single precision in some languages.
  void NameSteps(bool binary32);
  QScrollArea* AddFloatPanel(std::pair<QLabel*, QLabel*> format_labels);
  // The panel above the choice of steps, the text below it and Close at
  // the bottom.
  void LayOut(QScrollArea& panel, QLabel& steps_label, QPushButton& close);
  void ChainTabs(QPushButton& close);
  void FitOnScreen();
  // Shows the facts of the entry or the float touched, and returns what a
  // screen reader is told of them.
  std::string Render();
  std::string RenderInFormat();
  // The text of the explanation into the view.
  void ShowText(const std::string& text, std::size_t steps_line);

  QComboBox* steps_ = nullptr;
  QComboBox* format_ = nullptr;
  QComboBox* via_ = nullptr;
  FormatPath path_;
  QTextEdit* view_ = nullptr;
  TBitsRow* bits_row_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  TNumberLine* number_line_ = nullptr;
  TCutDrawing* cut_ = nullptr;
  TZoom* zoom_ = nullptr;
  TLegend* legend_ = nullptr;
  bool placed_ = false;
  TAnnouncer* announcer_ = nullptr;
  std::string entry_;
  // The bits of the float explained since a toggle or a step, if any.
  std::optional<FloatBits> touched_;
  // Those of the float shown, for the steps; none for a failure.
  std::optional<FloatBits> shown_bits_;
  bool filling_ = false;
};

// Gives the form's entry box Edit1 the action "Explain…", the last of its
// context menu, which opens the form's explanation window on the box's text
// (the same window when asked again).
void AddExplainAction(TForm& form);

// The form's explanation window, if it has one.
TExplanationForm* ExplanationOf(QWidget* form);

}  // namespace fracbase
