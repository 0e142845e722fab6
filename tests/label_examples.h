#pragma once

// The conversion's examples, shared by the core's tests and the CLI's: each
// entry typed with ",", and the groups after "0. " in bases 2, 8 and 16.
// With "." as separator the same entries and groups are typed with ".".

#include <algorithm>
#include <string>
#include <vector>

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

inline std::string Zeros(std::size_t n, const char* last) { return std::string(n, '0') + last; }

inline const std::vector<LabelExample>& LabelExamples() {
  static const std::vector<LabelExample> examples = {
      {"0,5", {"1", "4", "8"}},
      {"0,625", {"101", "5", "10"}},
      {"0,75", {"11", "6", "12"}},
      {"0,1", {"000110011001100110011001101", "063146315", "19999910"}},
      {"0,3", {"010011001100110011001101", "23146315", "41212121213"}},
      {"0", {"", "", ""}},
      {"-0,5", {"", "", ""}},
      {"-0", {"", "", ""}},
      {"1e-50", {"", "", ""}},  // zero in single precision
      {"1e-500", {"", "", ""}},
      {"1,4e-45", {Zeros(148, "1"), Zeros(49, "2"), Zeros(37, "8")}},  // smallest subnormal
      {"0,99999999", {"2", "8", "16"}},  // rounds to 1.0
      {"1,5", {"3", "12", "24"}},
      {"1e", {"2", "8", "16"}},
      {",", {"", "", ""}},
      {",5", {"1", "4", "8"}},
      {"  0,5  ", {"1", "4", "8"}},
      {"1e20", {"2,00000004008175E20", "8,00000016032702E20", "1,6000000320654E21"}},
      {"1e38", {"1,99999993605714E38", kProductOverflow, kProductOverflow}},
      // Overflow thresholds of the first product: 2^127, 2^125, 2^124, and
      // the float below each, whose product is the largest float.
      {"170141183460469231731687303715884105728", {kProductOverflow, kProductOverflow, kProductOverflow}},
      {"170141173319264429905852091742258462720", {"3,40282346638529E38", kProductOverflow, kProductOverflow}},
      {"42535295865117307932921825928971026432", {"8,50705917302346E37", kProductOverflow, kProductOverflow}},
      {"42535293329816107476463022935564615680",
       {"8,50705866596322E37", "3,40282346638529E38", kProductOverflow}},
      {"21267647932558653966460912964485513216",
       {"4,25352958651173E37", "1,70141183460469E38", kProductOverflow}},
      {"21267646664908053738231511467782307840",
       {"4,25352933298161E37", "1,70141173319264E38", "3,40282346638529E38"}},
      // Double rounding: 0.5 + 2^-25 + 1e-32 is a float halfway point once in
      // the extended format, and ties to even; so is 0.5 + 3 * 2^-25 - 1e-32.
      {"0,50000002980232238769531250000001", {"1", "4", "8"}},
      {"0,50000008940696716308593749999999",
       {"10000000000000000000001", "40000002", "800002"}},
  };
  return examples;
}

}  // namespace fracbase
