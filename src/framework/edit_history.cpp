/*
 * Keeps the edits of a text as undo and redo steps in one list, split by done_: steps before it
 * can be undone, the rest redone. Record drops the redoable steps, extends the open last step or
 * adds a new one, then trims the oldest. Undo and Redo move done_ and hand back the edits for the
 * caller to make. bytes_ must stay the sum of the steps' own byte counts.
 */
#include "framework/edit_history.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <utility>

namespace fracbase {

namespace {

// glibc keeps blocks of megabytes resident once freed: its threshold for
// mapping a block by itself rises to the largest one freed (up to 32 MiB),
// and it gives back the top of its heap only past twice that.
void GiveBackFreed(std::size_t bytes) {
#if defined(__GLIBC__)
  if (bytes >= (std::size_t{1} << 20)) malloc_trim(0);
#else
  static_cast<void>(bytes);
#endif
}

}  // namespace

// Folds next into last when both belong to one run: "c" removed at 5, then "b" at 4, becomes "bc"
// removed at 4. An edit that both removes and inserts never merges.
bool EditHistory::Merge(Edit& last, const Edit& next) {
  if (last.removed.isEmpty() && next.removed.isEmpty() && next.start == last.start + last.inserted.size()) {
    last.inserted += next.inserted;
    return true;
  }
  if (last.inserted.isEmpty() && next.inserted.isEmpty()) {
    if (next.start + next.removed.size() == last.start) {  // Backspace
      last.removed.prepend(next.removed);
      last.start = next.start;
      return true;
    }
    if (next.start == last.start) {  // Delete
      last.removed += next.removed;
      return true;
    }
  }
  return false;
}

std::size_t EditHistory::BytesOf(const Step& step) {
  std::size_t bytes = sizeof(Step);
  for (const Edit& edit : step.edits) {
    bytes += sizeof(Edit) + sizeof(QChar) * static_cast<std::size_t>(edit.removed.size() + edit.inserted.size());
  }
  return bytes;
}

void EditHistory::Record(Edit edit, Kind kind, Place before, qsizetype cursor_after) {
  const std::size_t kept = bytes_;
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
  const std::size_t redo_dropped = kept - bytes_;
  Step* last = steps_.empty() ? nullptr : &steps_.back();
  // An open Selection step takes in the following edit and adopts its kind, so that one undo
  // reverts both.
  const bool joins = last != nullptr && last->open && kind != Kind::Selection && kind != Kind::Alone &&
                     (last->kind == kind || last->kind == Kind::Selection);
  if (joins) {
    last->kind = kind;
    last->cursor_after = cursor_after;
    if (last->edits.empty() || !Merge(last->edits.back(), edit)) last->edits.push_back(std::move(edit));
  } else {
    steps_.push_back(Step{kind, kind != Kind::Alone, before, cursor_after, {}, 0});
    steps_.back().edits.push_back(std::move(edit));
    last = &steps_.back();
  }
  // A new step starts with 0 bytes, so this counts new and extended steps alike.
  bytes_ -= last->bytes;
  last->bytes = BytesOf(*last);
  bytes_ += last->bytes;
  GiveBackFreed(redo_dropped + Trim());
  // Set after Trim, which may have shortened the list from the front.
  done_ = steps_.size();
}

std::size_t EditHistory::Trim() {
  std::size_t dropped = 0;
  // The newest step stays, however large it is.
  while (bytes_ > kBoundBytes && steps_.size() > 1) {
    dropped += steps_.front().bytes;
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
  }
  return dropped;
}

void EditHistory::Separate() {
  if (!steps_.empty() && done_ == steps_.size()) steps_.back().open = false;
}

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  GiveBackFreed(bytes_);
  bytes_ = 0;
}

EditHistory::Change EditHistory::Undo() {
  Change change;
  if (!CanUndo()) return change;
  Step& step = steps_[--done_];
  step.open = false;
  // Later edits count positions in the text the earlier ones left, so they are reverted last to
  // first.
  for (auto it = step.edits.rbegin(); it != step.edits.rend(); ++it)
    change.edits.push_back({it->start, it->inserted, it->removed});
  change.after = step.before;
  return change;
}

EditHistory::Change EditHistory::Redo() {
  Change change;
  if (!CanRedo()) return change;
  const Step& step = steps_[done_++];
  change.edits = step.edits;
  change.after = {step.cursor_after, step.cursor_after};
  return change;
}

}  // namespace fracbase
