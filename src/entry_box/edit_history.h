#pragma once

#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace fracbase {

// What Undo takes back and Redo does again in the entry box, grouped into
// steps the way Qt's line edit groups its own: typing in a row is one step,
// so are Backspaces in a row and Deletes in a row; moving the cursor ends a
// step; removing a selection starts one that also holds the typing,
// Backspaces or Deletes that follow; a paste or a drop is a step of its
// own. A step keeps whole stretches of text, never a record per character,
// so a paste of megabytes costs one record.
//
// An edit keeps only the text that the box does not hold: what it removed
// while it is done, what it inserted once undone; the other is in the box,
// and Undo and Redo take it from there.
//
// What it keeps is bounded: when an edit is recorded, the oldest steps are
// dropped while the steps kept hold more than kBoundBytes, counted as 2
// bytes a character of their text and a little for each step and edit. The
// newest step is always kept, however large, so that Undo always takes back
// the last edit.
class EditHistory {
 public:
  enum class Kind { Typing, Backspace, Delete, Selection, Alone };

  static constexpr std::size_t kBoundBytes = std::size_t{32} << 20;

  // The text removed at start and what was inserted in its place.
  struct Edit {
    qsizetype start = 0;
    QString removed;
    QString inserted;
  };
  // The cursor and the other end of the selection (the cursor itself when
  // nothing is selected).
  struct Place {
    qsizetype cursor = 0;
    qsizetype anchor = 0;
  };
  // Replaces length characters of the box's text at start with text, and
  // gives back what they were.
  using Replace = std::function<QString(qsizetype start, qsizetype length, QString text)>;

  void Record(const Edit& edit, Kind kind, Place before, qsizetype cursor_after);
  // The next edit starts a new step.
  void Separate();
  void Clear();

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // Takes back the last step done, or does the first undone one again,
  // through replace; where the cursor and the selection go then.
  Place Undo(const Replace& replace);
  Place Redo(const Replace& replace);

 private:
  struct Kept {
    qsizetype start;
    qsizetype removed;   // characters
    qsizetype inserted;  // characters
    QString text;        // removed while done, inserted while undone
  };
  struct Step {
    Kind kind;
    bool open;
    Place before;
    qsizetype cursor_after;
    std::vector<Kept> edits;
    std::size_t bytes = 0;
  };
  static bool Merge(Kept& last, const Edit& next);
  static std::size_t BytesOf(const Step& step);
  void Count(Step& step);
  // Drops the oldest steps while the bound is exceeded.
  void Trim();

  // A deque: the oldest step goes at each edit once the bound is reached.
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[done_...] are undone, ready for Redo
  std::size_t bytes_ = 0;
};

}  // namespace fracbase
