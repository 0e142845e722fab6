#pragma once

#include "facts/explanation_text.h"

namespace fracbase {

// The explanation's words (facts/explanation_words.h) in the user's
// language, as Qt Linguist translates them.
ExplanationWords TranslatedWords();

}  // namespace fracbase
