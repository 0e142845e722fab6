#pragma once

#include <QWidget>

#include <string>

class QComboBox;
class QTextEdit;

namespace fracbase {

class TForm;

// A window beside the main one that explains an entry: the exact values on
// the way from the typed decimal to the labels, as fracbase-cli --explain
// writes them, in the user's language and with the locale's separator, and on
// request the steps of one base's expansion, every one of them. The text can
// be selected, copied and read by assistive technology; a refused entry is
// explained by its error text. Not modal: the main window goes on working.
// Its sentences wrap at the view's width; the values and the steps' table
// keep their lines and scroll sideways.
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

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Render();

  QComboBox* steps_ = nullptr;
  QTextEdit* view_ = nullptr;
  std::string entry_;
};

// Gives the form's entry box Edit1 the action "Explain…", the last of its
// context menu, which opens the form's explanation window on the box's text
// (the same window when asked again).
void AddExplainAction(TForm& form);

// The form's explanation window, if it has one.
TExplanationForm* ExplanationOf(QWidget* form);

}  // namespace fracbase
