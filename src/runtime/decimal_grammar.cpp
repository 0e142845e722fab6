#include "runtime/decimal_grammar.h"

namespace fracbase {
namespace {

constexpr int kExponentDigitLimit = 500;

const char* SkipDigits(const char* p, const char* end) {
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

}  // namespace

bool DecimalScanner::Accepted() const {
  switch (state_) {
    case State::Integral:
    case State::Fraction:
    case State::Mark:
    case State::Exponent:
    case State::Trail:
      return true;
    case State::Lead:
    case State::Signed:
    case State::Refused:
      break;
  }
  return false;
}

// Each state takes its whole run of bytes at once. The states follow the
// grammar's order, and a number that takes them in turn falls from one to
// the next; only a step that skips some goes round the loop again, and a
// piece that runs out returns the state it ends in. The
// order of the tests within a state is the grammar's, which matters when the
// separator is itself a space, a sign or "e".
DecimalScanner::State DecimalScanner::Scan(std::string_view piece) {
  const char* const begin = piece.data();
  const char* const end = begin + piece.size();
  const auto at = [&](const char* p) { return position_ + (p - begin); };
  const char* p = begin;
  State state = state_;
  for (;;) {
    switch (state) {
      case State::Lead:
        while (p != end && *p == ' ') ++p;
        if (p == end) return State::Lead;
        if (*p == '+' || *p == '-') {
          negative_ = *p == '-';
          ++p;
        }
        [[fallthrough]];
      case State::Signed:
        if (p == end) return State::Signed;
        // A sign must be followed by digits or the separator.
        if (!IsDigit(*p) && *p != separator_) return State::Refused;
        integral_begin_ = at(p);
        [[fallthrough]];
      case State::Integral:
        p = SkipDigits(p, end);
        integral_end_ = at(p);
        if (p == end) return State::Integral;
        if (*p == separator_) {
          ++p;
          fraction_begin_ = at(p);
        } else if (*p == 'e' || *p == 'E') {
          ++p;
          state = State::Mark;
          continue;
        } else if (*p == ' ') {
          state = State::Trail;
          continue;
        } else {
          return State::Refused;
        }
        [[fallthrough]];
      case State::Fraction:
        p = SkipDigits(p, end);
        fraction_end_ = at(p);
        if (p == end) return State::Fraction;
        if (*p == ' ') {
          state = State::Trail;
          continue;
        }
        if (*p != 'e' && *p != 'E') return State::Refused;
        ++p;
        [[fallthrough]];
      case State::Mark:
        if (p == end) return State::Mark;
        if (*p == '+' || *p == '-') {
          negative_exponent_ = *p == '-';
          ++p;
        }
        [[fallthrough]];
      case State::Exponent:
        while (p != end && IsDigit(*p) && exponent_ < kExponentDigitLimit) {
          exponent_ = exponent_ * 10 + (*p - '0');
          ++p;
        }
        if (p == end) return State::Exponent;
        // A digit left over beyond the limit is refused below, as any byte is.
        [[fallthrough]];
      case State::Trail:
        while (p != end && *p == ' ') ++p;
        if (p == end) return State::Trail;
        return State::Refused;
      case State::Refused:
        return State::Refused;
    }
  }
}

// Flattened: with the scanner's steps inlined, its state lives in registers,
// which the batch of short entries in the CLI feels.
[[gnu::hot]] [[gnu::flatten]] bool ParseDecimal(std::string_view text, char separator, DecimalText& out) {
  DecimalScanner scanner(separator);
  scanner.Feed(text);
  out = DecimalText{};
  if (!scanner.Accepted()) return false;
  const auto part = [text](std::int64_t begin, std::int64_t end) {
    return std::string_view(text.data() + begin, static_cast<std::size_t>(end - begin));
  };
  out.negative = scanner.negative();
  out.integral = part(scanner.integral_begin(), scanner.integral_end());
  out.fraction = part(scanner.fraction_begin(), scanner.fraction_end());
  out.exponent = scanner.exponent();
  return true;
}

}  // namespace fracbase
