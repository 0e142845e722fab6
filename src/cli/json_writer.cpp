#include "cli/json_writer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace fracbase::cli {
namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

// Bytes that go into a JSON string as they are: printable ASCII but '"' and '\\'.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7f; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// The length of the well-formed UTF-8 sequence at text[i] (Unicode's table
// of well-formed byte sequences), or minus the length of its maximal
// ill-formed start, which is replaced as a whole.
int SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(i);
  int length = 0;
  unsigned low = 0x80;
  unsigned high = 0xbf;  // range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
  } else {
    return -1;
  }
  for (int k = 1; k < length; ++k) {
    const std::size_t at = i + static_cast<std::size_t>(k);
    if (at >= text.size()) return -k;
    const unsigned b = byte(at);
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xbf)) return -k;
  }
  return length;
}

void AppendEscape(std::string& out, unsigned code) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (code) {
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  out += "\\u00";
  out += kHex[code >> 4];
  out += kHex[code & 0xf];
}

// key is the quoted name and the colon: "\"bits\":".
void AppendKey(std::string& out, std::string_view key) { out += key; }

void AppendDecimal(OutputBuffer& out, std::string_view key, const ExactDecimal& value) {
  AppendKey(out.text(), key);
  out.text() += '"';
  WritePlain(value, '.', [&out](std::string_view piece) {
    out.text() += piece;
    out.MaybeFlush();
  });
  out.text() += "\",";
}

void AppendOptionalDecimal(OutputBuffer& out, std::string_view key, const std::optional<ExactDecimal>& value) {
  if (value) {
    AppendDecimal(out, key, *value);
  } else {
    AppendKey(out.text(), key);
    out.text() += "null,";
  }
}

std::string_view BaseKey(int base) { return base == 2 ? R"("2":)" : base == 8 ? R"("8":)" : R"("16":)"; }

void AppendText(std::string& out, std::string_view key, std::string_view text) {
  AppendKey(out, key);
  AppendJsonString(out, text);
  out += ',';
}

void AppendOptionalText(std::string& out, std::string_view key, const std::optional<std::string>& text) {
  AppendKey(out, key);
  if (text) {
    AppendJsonString(out, *text);
  } else {
    out += "null";
  }
}

void AppendBinary(std::string& out, const std::optional<BinaryExpansion>& binary) {
  AppendKey(out, R"("binary":)");
  if (!binary) {
    out += "null,";
    return;
  }
  AppendKey(out, R"({"digits":)");
  AppendJsonString(out, binary->digits);
  out += ',';
  AppendOptionalText(out, R"("period":)", binary->period);
  out += ',';
  AppendOptionalText(out, R"("period_length":)", binary->period_length);
  out += "},";
}

void AppendRoundings(std::string& out, const std::array<Rounding, 3>& roundings) {
  AppendKey(out, R"("roundings":)");
  char comma = '[';
  for (const Rounding& cut : roundings) {
    out += comma;
    comma = ',';
    out += R"({"from":")";
    out += StageName(cut.from);
    out += R"(","to":")";
    out += StageName(cut.to);
    out += R"(","kept":)";
    out += std::to_string(cut.kept);
    out += R"(,"guard":)";
    out += cut.guard != 0 ? '1' : '0';
    out += R"(,"sticky":)";
    out += cut.sticky ? "true" : "false";
    out += R"(,"result":")";
    out += RoundingResultName(cut.result);
    out += R"("})";
  }
  out += "],";
}

}  // namespace

namespace {

// Escapes text into out; returns how much of it was taken. Unless at_end, a
// UTF-8 sequence cut short by the end of text is left for the next piece.
std::size_t AppendEscaped(std::string& out, std::string_view text, bool at_end) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Printable ASCII goes through in runs.
    std::size_t end = i;
    while (end < text.size() && kPlain[static_cast<unsigned char>(text[end])]) ++end;
    out.append(text.data() + i, end - i);
    i = end;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '"' || c == '\\') {
        const char escaped[2] = {'\\', static_cast<char>(c)};
        out.append(escaped, 2);
      } else {
        AppendEscape(out, c);
      }
      ++i;
      continue;
    }
    const int length = SequenceLength(text, i);
    if (!at_end && length < 0 && i + static_cast<std::size_t>(-length) == text.size()) return i;
    if (length < 0) {
      out += kReplacement;
      i += static_cast<std::size_t>(-length);
    } else if (c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
      AppendEscape(out, static_cast<unsigned char>(text[i + 1]));  // U+0080 .. U+009F
      i += 2;
    } else {
      out.append(text.data() + i, static_cast<std::size_t>(length));
      i += static_cast<std::size_t>(length);
    }
  }
  return text.size();
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  AppendEscaped(out, text, true);
  out += '"';
}

JsonStringWriter::JsonStringWriter(std::string& out) : out_(out) { out_ += '"'; }

void JsonStringWriter::Add(std::string_view piece) {
  if (held_.empty()) {
    held_.assign(piece.substr(AppendEscaped(out_, piece, false)));
    return;
  }
  const std::string joined = held_ + std::string(piece);
  held_.assign(std::string_view(joined).substr(AppendEscaped(out_, joined, false)));
}

void JsonStringWriter::Finish() {
  AppendEscaped(out_, held_, true);
  held_.clear();
  out_ += '"';
}

void AppendJsonFacts(OutputBuffer& buffer, std::string_view entry, const EntryFacts& facts) {
  buffer.text() += R"({"entry":)";
  AppendJsonString(buffer.text(), entry);
  AppendJsonFactsAfterEntry(buffer, facts);
}

void AppendJsonFactsAfterEntry(OutputBuffer& buffer, const EntryFacts& facts) {
  std::string& out = buffer.text();
  out += ',';
  if (!facts.failure.empty()) {
    AppendKey(out, R"("failure":)");
    AppendJsonString(out, facts.failure);
    out += "}\n";
    return;
  }
  AppendDecimal(buffer, R"("extended":)", facts.extended);
  AppendDecimal(buffer, R"("float":)", facts.single);
  AppendText(out, R"("bits":)", BitsText(facts.bits));
  AppendText(out, R"("class":)", FloatClassName(facts.float_class));
  AppendText(out, R"("shortest":)", facts.shortest);
  AppendDecimal(buffer, R"("error":)", facts.error);
  AppendOptionalDecimal(buffer, R"("below":)", facts.below);
  AppendOptionalDecimal(buffer, R"("above":)", facts.above);
  AppendText(out, R"("direct":)", BitsText(facts.direct));
  AppendKey(out, R"("double_rounding":)");
  out += facts.double_rounding ? "true," : "false,";
  AppendText(out, R"("hex":)", facts.hex);
  AppendBinary(out, facts.binary);
  AppendRoundings(out, facts.roundings);
  AppendKey(out, R"("labels":)");
  char comma = '{';
  for (const BaseFacts& base : facts.bases) {
    out += comma;
    comma = ',';
    AppendKey(out, BaseKey(base.base));
    AppendJsonString(out, base.label);
  }
  out += "},";
  AppendKey(out, R"("failures":)");
  out += '{';
  bool first = true;
  for (const BaseFacts& base : facts.bases) {
    if (base.failure.empty()) continue;
    if (!first) out += ',';
    first = false;
    AppendKey(out, BaseKey(base.base));
    AppendJsonString(out, base.failure);
  }
  out += "}}\n";
}

}  // namespace fracbase::cli
