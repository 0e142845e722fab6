/*
 * Keeps a bounded undo and redo list of text edits. Record joins an edit to the newest open step
 * or adds a step; Undo and Redo move done_ through the list and apply each edit through the
 * caller's replace. An edit holds one text at a time, the one its next replay puts back, so byte
 * counts are renewed after every replay.
 */
#include "entry_box/edit_history.h"

#include <utility>

namespace fracbase {

bool EditHistory::Merge(Kept& last, const Edit& next) {
  if (last.removed == 0 && next.removed.isEmpty() && next.start == last.start + last.inserted) {
    last.inserted += next.inserted.size();
    return true;
  }
  if (last.inserted == 0 && next.inserted.isEmpty()) {
    // With last.start 5, a removal of one character at 4 ends at 5, so the joined edit starts at 4
    // and removes 2.
    if (next.start + next.removed.size() == last.start) {  // Backspace
      last.text.prepend(next.removed);
      last.start = next.start;
      last.removed += next.removed.size();
      return true;
    }
    if (next.start == last.start) {  // Delete
      last.text += next.removed;
      last.removed += next.removed.size();
      return true;
    }
  }
  return false;
}

std::size_t EditHistory::BytesOf(const Step& step) {
  std::size_t bytes = sizeof(Step);
  for (const Kept& edit : step.edits) {
    bytes += sizeof(Kept) + sizeof(QChar) * static_cast<std::size_t>(edit.text.size());
  }
  return bytes;
}

void EditHistory::Count(Step& step) {
  bytes_ -= step.bytes;
  step.bytes = BytesOf(step);
  bytes_ += step.bytes;
}

void EditHistory::Record(const Edit& edit, Kind kind, Place before, qsizetype cursor_after) {
  // A new edit discards the undone steps, which no longer fit the text.
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
  Step* last = steps_.empty() ? nullptr : &steps_.back();
  // A Selection step can be continued by typing or deleting, whose kind it then takes.
  const bool joins = last != nullptr && last->open && kind != Kind::Selection && kind != Kind::Alone &&
                     (last->kind == kind || last->kind == Kind::Selection);
  const Kept record{edit.start, edit.removed.size(), edit.inserted.size(), edit.removed};
  if (joins) {
    last->kind = kind;
    last->cursor_after = cursor_after;
    if (last->edits.empty() || !Merge(last->edits.back(), edit)) last->edits.push_back(record);
  } else {
    steps_.push_back(Step{kind, kind != Kind::Alone, before, cursor_after, {record}, 0});
    last = &steps_.back();
  }
  Count(*last);
  Trim();
  // Set after Trim, which may have dropped steps from the front.
  done_ = steps_.size();
}

void EditHistory::Trim() {
  // The newest step stays even when it alone exceeds the bound.
  while (bytes_ > kBoundBytes && steps_.size() > 1) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
  }
}

void EditHistory::Separate() {
  if (!steps_.empty() && done_ == steps_.size()) steps_.back().open = false;
}

void EditHistory::Clear() {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
}

EditHistory::Place EditHistory::Undo(const Replace& replace) {
  if (!CanUndo()) return {};
  Step& step = steps_[--done_];
  step.open = false;
  // Newest edit first, since each start counts in the text left by the edits before it.
  for (auto it = step.edits.rbegin(); it != step.edits.rend(); ++it) {
    it->text = replace(it->start, it->inserted, std::move(it->text));
  }
  Count(step);
  return step.before;
}

EditHistory::Place EditHistory::Redo(const Replace& replace) {
  if (!CanRedo()) return {};
  Step& step = steps_[done_++];
  for (Kept& edit : step.edits) edit.text = replace(edit.start, edit.removed, std::move(edit.text));
  Count(step);
  return {step.cursor_after, step.cursor_after};
}

}  // namespace fracbase
