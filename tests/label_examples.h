#pragma once

// The conversion's examples from tests/label_examples.txt, which the
// reference's tests read too: each entry typed with ",", and the groups after
// "0. " in bases 2, 8 and 16. With "." as separator the same entries and
// groups are typed with ".".

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef FRACBASE_LABEL_EXAMPLES
#error "FRACBASE_LABEL_EXAMPLES must name tests/label_examples.txt"
#endif

namespace fracbase {

// Marks a base whose first product is beyond the float range: the label
// shows "0." and "Floating point overflow" is raised.
inline const std::string kProductOverflow = "!";

struct LabelExample {
  std::string entry;
  std::string groups[3];
};

// text with every "," replaced by separator.
inline std::string WithSeparator(std::string text, char separator) {
  std::replace(text.begin(), text.end(), ',', separator);
  return text;
}

inline std::vector<LabelExample> ReadLabelExamples(const char* path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::vector<LabelExample> examples;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == '|') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    if (fields.size() != 4) throw std::runtime_error(std::string(path) + ": not four fields: " + line);
    for (auto& field : fields) {
      if (field == "overflow") field = kProductOverflow;
    }
    examples.push_back({fields[0], {fields[1], fields[2], fields[3]}});
  }
  return examples;
}

inline const std::vector<LabelExample>& LabelExamples() {
  static const std::vector<LabelExample> kExamples = ReadLabelExamples(FRACBASE_LABEL_EXAMPLES);
  return kExamples;
}

}  // namespace fracbase
