#include "cli/escaping.h"

#include <langinfo.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace fracbase::cli {
namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD

// Bytes that go out as they are: printable ASCII but the escape character,
// and for JSON the quote.
constexpr std::array<bool, 256> PlainBytes(Escaping escaping) {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7f; ++c) {
    plain[static_cast<std::size_t>(c)] = c != '\\' && (escaping == Escaping::C || c != '"');
  }
  return plain;
}
constexpr auto kPlainJson = PlainBytes(Escaping::Json);
constexpr auto kPlainC = PlainBytes(Escaping::C);

// What LC_CTYPE says of the characters beyond ASCII, as ReadPrintableCharacters
// last found it; until then the C locale's answer, that none is printable.
struct PrintableSet {
  bool utf8 = false;                // each character decoded and asked about
  std::array<bool, 256> byte = {};  // else each byte alone
};
PrintableSet Printable;

// The length of the well-formed UTF-8 sequence at text[i] (Unicode's table
// of well-formed byte sequences), or minus the length of its maximal
// ill-formed start.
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

// The code point of the well-formed sequence of length bytes at text[i].
char32_t Decoded(std::string_view text, std::size_t i, int length) {
  static constexpr unsigned kLeadBits[] = {0, 0, 0x1f, 0x0f, 0x07};
  const auto byte = [&](int k) { return static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]); };
  char32_t code = byte(0) & kLeadBits[length];
  for (int k = 1; k < length; ++k) code = (code << 6) | (byte(k) & 0x3fu);
  return code;
}

// A decoded character is asked about as it is: wide characters here are
// code points in every locale.
#ifndef __STDC_ISO_10646__
#error "wchar_t must hold ISO 10646 code points"
#endif

bool PrintableCharacter(char32_t code) { return std::iswprint(static_cast<wint_t>(code)) != 0; }

// A control character (code below 0xa0) or "\\".
void AppendJsonEscape(std::string& out, unsigned code) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (code) {
    case '"':
    case '\\':
      out += '\\';
      out += static_cast<char>(code);
      return;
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

// One byte: an ASCII control character or "\\", or a byte of a C1 control
// character or of no character.
void AppendCEscape(std::string& out, unsigned char byte) {
  static constexpr char kNamed[] = "abtnvfr";  // for 7 .. 13
  out += '\\';
  if (byte >= '\a' && byte <= '\r') {
    out += kNamed[byte - '\a'];
  } else if (byte == '\\') {
    out += '\\';
  } else {
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
  }
}

// Escapes text into out; returns how much of it was taken. Unless at_end, a
// UTF-8 sequence cut short by the end of text is left for the next piece.
std::size_t AppendSome(std::string& out, std::string_view text, Escaping escaping, bool at_end) {
  const std::array<bool, 256>& plain = escaping == Escaping::Json ? kPlainJson : kPlainC;
  std::size_t i = 0;
  while (i < text.size()) {
    // Printable ASCII goes through in runs.
    std::size_t end = i;
    while (end < text.size() && plain[static_cast<unsigned char>(text[end])]) ++end;
    out.append(text.data() + i, end - i);
    i = end;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (escaping == Escaping::Json) {
        AppendJsonEscape(out, c);
      } else {
        AppendCEscape(out, c);
      }
      ++i;
      continue;
    }
    if (escaping == Escaping::C && !Printable.utf8) {
      if (Printable.byte[c]) {
        out += static_cast<char>(c);
      } else {
        AppendCEscape(out, c);
      }
      ++i;
      continue;
    }
    const int length = SequenceLength(text, i);
    if (!at_end && length < 0 && i + static_cast<std::size_t>(-length) == text.size()) return i;
    const bool c1 = c == 0xc2 && length == 2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;  // U+0080 .. U+009F
    const std::size_t size = static_cast<std::size_t>(length < 0 ? -length : length);
    if (escaping == Escaping::C) {
      // C1 stays escaped even where a locale were to call it printable.
      if (length > 0 && !c1 && PrintableCharacter(Decoded(text, i, length))) {
        out.append(text.data() + i, size);
      } else {
        for (std::size_t k = 0; k < size; ++k) AppendCEscape(out, static_cast<unsigned char>(text[i + k]));
      }
    } else if (length > 0 && !c1) {
      out.append(text.data() + i, size);
    } else if (c1) {
      AppendJsonEscape(out, static_cast<unsigned char>(text[i + 1]));
    } else {
      out += kReplacement;
    }
    i += size;
  }
  return text.size();
}

}  // namespace

void ReadPrintableCharacters() {
  const char* codeset = nl_langinfo(CODESET);
  Printable.utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  Printable.byte.fill(false);
  // Another multibyte codeset keeps every byte beyond ASCII escaped: its
  // characters are not decoded here.
  if (Printable.utf8 || MB_CUR_MAX != 1) return;
  for (unsigned b = 0x80; b < Printable.byte.size(); ++b) {
    const wint_t wide = std::btowc(static_cast<int>(b));
    Printable.byte[b] = wide != WEOF && std::iswprint(wide) != 0;
  }
}

void AppendEscaped(std::string& out, std::string_view text, Escaping escaping) {
  AppendSome(out, text, escaping, true);
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  AppendEscaped(quoted, text, Escaping::C);
  return quoted;
}

std::string QuotedMessage(std::string_view message, const KeptEnds& ends) {
  const std::string shown = Joined(ends);
  const std::size_t at = ends.cut ? message.find(shown) : std::string_view::npos;
  if (at == std::string_view::npos) return Quoted(message);
  std::string quoted = Quoted(message.substr(0, at));
  AppendEscaped(quoted, ends.head, Escaping::C);
  quoted += Printable.utf8 ? "\u2026" : "...";
  AppendEscaped(quoted, ends.tail, Escaping::C);
  AppendEscaped(quoted, message.substr(at + shown.size()), Escaping::C);
  return quoted;
}

void EscapingWriter::Add(std::string_view piece) {
  if (held_.empty()) {
    held_.assign(piece.substr(AppendSome(out_, piece, escaping_, false)));
    return;
  }
  const std::string joined = held_ + std::string(piece);
  held_.assign(std::string_view(joined).substr(AppendSome(out_, joined, escaping_, false)));
}

void EscapingWriter::Finish() {
  AppendSome(out_, held_, escaping_, true);
  held_.clear();
}

}  // namespace fracbase::cli
