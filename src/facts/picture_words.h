#pragma once

#include <string>

#include "facts/cut_rows.h"
#include "facts/explain.h"
#include "facts/explanation_words.h"
#include "facts/picture_facts.h"
#include "facts/roundings.h"

namespace fracbase {

// What the explanation window's pictures show, in words for a screen reader:
// the columns' weights, the arrows and the boxes a sighted reader sees, told
// with the explanation's words. The facts are of a float (no failure).

// A cut: its kept bits, guard, rest, decision and what it rounds to, the
// point after the first kept bit, as the text's cut rows write them.
//   0.1 to float: "kept 1.10011001100110011001100, guard 1, more bits follow:
//                  rounded away from zero to 1.10011001100110011001101"
//   1 - 2^-25 to float: "... rounded away from zero to 10.00000000000000000000000"
std::string CutWords(const Rounding& cut, char separator, const ExplanationWords& words);
std::string CutWords(const PictureCut& cut, char separator, const ExplanationWords& words);

// The cut drawing: the first column's weight, the entry's period, then each
// cut after its stages, "; " between them.
//   0.1: "the first column is worth 2 to the power −4; the period, 4 bits
//         long, begins in the column worth 2 to the power −2; entry to
//         extended: kept 1.100…; extended to float: …; entry to float: …"
std::string CutDrawingWords(const EntryFacts& facts, const CutRows& rows, char separator,
                            const ExplanationWords& words);
std::string CutDrawingWords(const PictureFacts& facts, const CutRows& rows, char separator,
                            const ExplanationWords& words);

// The number line's ticks, lowest first, each with its float's shortest
// decimal and its distance, "; " between them.
//   0.1: "previous float 0.099999994, one step below; the float 0.1;
//         next float 0.10000001, one step above"
//   1:   "previous float 0.99999994, half a step below; the float 1; ..."
std::string TickWords(const EntryFacts& facts, char separator, const ExplanationWords& words);
std::string TickWords(const PictureFacts& facts, char separator, const ExplanationWords& words);

}  // namespace fracbase
