#include "cli/line_loop.h"

#include <optional>
#include <string_view>

#include "cli/answers.h"
#include "cli/escaping.h"
#include "cli/explain_writer.h"
#include "cli/json_writer.h"
#include "cli/label_batch.h"
#include "facts/explain.h"
#include "facts/format_entry.h"
#include "runtime/exceptions.h"
#include "runtime/float_environment.h"
#include "runtime/number_reader.h"
#include "runtime/shortened_text.h"

namespace fracbase::cli {

namespace {

// An entry fails as it does for the labels: when it does not read, or when
// the first product of the base asked for (of any base, without -b) overflows.
template <class Facts>
bool FactsConverted(const Facts& facts, const Options& options) {
  if (!facts.failure.empty()) return false;
  bool converted = true;
  for (const BaseFacts& base : facts.bases) {
    if (options.base == 0 || static_cast<float>(base.base) == options.base) converted &= base.failure.empty();
  }
  return converted;
}

// What is written for the entries, given whole (an argument, a line within
// one read block) or in pieces (a longer line). The pieces go to a reader
// that keeps a bounded part of the digits and to the text's ends.
class LabelAnswers {
 public:
  LabelAnswers(OutputBuffer& out, char separator, float base, bool bits)
      : out_(out), separator_(separator), base_(base), bits_(bits), reader_(separator) {
    if (base != 0 && !bits && LabelBatch::Takes(separator)) batch_.emplace(separator, base);
  }

  // With one base, the lines that lie whole in a block go in one batch.
  bool TakesWholeLines() const { return batch_.has_value(); }
  bool WholeLines(std::string_view lines) { return batch_->Answer(lines, out_); }

  // Each returns whether the entry converted.
  bool Whole(std::string_view entry) {
    return bits_ ? AppendBitsAnswers(out_.text(), entry, separator_, base_)
                 : AppendAnswers(out_.text(), entry, separator_, base_);
  }
  void Add(std::string_view piece) {
    reader_.Add(piece);
    ends_.Add(piece);
  }
  bool Finish() {
    // A line too long to be shown whole is no bit pattern either.
    const bool converted =
        bits_ ? AppendBitsAnswers(out_.text(), ends_.Whole().value_or(""), ends_.Kept(), separator_, base_)
              : AppendAnswers(out_.text(), reader_, ends_, separator_, base_);
    reader_.Reset();
    ends_.Reset();
    return converted;
  }

 private:
  OutputBuffer& out_;
  char separator_;
  float base_;
  bool bits_;
  IncrementalReader reader_;
  ShortenedTextEnds ends_;
  std::optional<LabelBatch> batch_;
};

// The labels in a format on a path other than the window's (--format,
// --via, --overflow).
class FormatLabelAnswers {
 public:
  FormatLabelAnswers(OutputBuffer& out, char separator, const Options& options)
      : out_(out), separator_(separator), options_(options), pieces_(separator) {
    if (options.base != 0 && !options.bits && LabelBatch::Takes(separator))
      batch_.emplace(separator, options.base, options_.path);
  }

  // With one base, the lines that lie whole in a block go in one batch.
  bool TakesWholeLines() const { return batch_.has_value(); }
  bool WholeLines(std::string_view lines) { return batch_->Answer(lines, out_); }

  bool Whole(std::string_view entry) {
    if (options_.bits) {
      return AppendFormatAnswers(out_.text(),
                                 ExplainPatternInFormat(entry, ShortenedText(entry), separator_, options_.path),
                                 KeptEndsOf(entry), options_.base);
    }
    return AppendFormatAnswers(out_.text(), ReadEntry(entry, separator_), KeptEndsOf(entry), options_.path, separator_,
                               options_.base);
  }
  void Add(std::string_view piece) { pieces_.Add(piece); }
  bool Finish() {
    const ShortenedTextEnds& ends = pieces_.ends();
    const bool converted = options_.bits
                               ? AppendFormatAnswers(out_.text(),
                                                     ExplainPatternInFormat(ends.Whole().value_or(""), ends.Shortened(),
                                                                            separator_, options_.path),
                                                     ends.Kept(), options_.base)
                               : AppendFormatAnswers(out_.text(), ReadEntry(pieces_), ends.Kept(), options_.path,
                                                     separator_, options_.base);
    pieces_.Reset();
    return converted;
  }

 private:
  OutputBuffer& out_;
  char separator_;
  const Options& options_;
  EntryInPieces pieces_;
  std::optional<LabelBatch> batch_;
};

// The same shape for the facts, as JSON or for people. Of an entry in
// pieces, the entry is written as it comes and the rest once it ends.
class FactsAnswers {
 public:
  FactsAnswers(OutputBuffer& out, char separator, const Options& options)
      : out_(out), separator_(separator), options_(options), pieces_(separator) {}

  bool Whole(std::string_view entry) {
    if (options_.formatted) {
      return Write(entry, options_.bits ? ExplainPatternInFormat(entry, ShortenedText(entry), separator_, options_.path)
                                        : ExplainInFormat(entry, separator_, options_.path));
    }
    return Write(entry, options_.bits ? ExplainBitPattern(entry, ShortenedText(entry), separator_)
                                      : ExplainEntry(entry, separator_));
  }

  void Add(std::string_view piece) {
    if (!entry_) {
      if (Json()) {
        out_.text() += R"({"entry":")";
      } else if (options_.formatted) {
        AppendExplanationEntryName(out_, options_.path);
      } else {
        AppendExplanationEntryName(out_);
      }
      entry_.emplace(out_.text(), Json() ? Escaping::Json : Escaping::C);
    }
    pieces_.Add(piece);
    entry_->Add(piece);
    out_.MaybeFlush();
  }

  bool Finish() {
    const ShortenedTextEnds& ends = pieces_.ends();
    bool converted = false;
    if (options_.formatted) {
      converted = WriteRest(
          options_.bits ? ExplainPatternInFormat(ends.Whole().value_or(""), ends.Shortened(), separator_, options_.path)
                        : ExplainInFormat(pieces_, options_.path));
    } else {
      converted = WriteRest(options_.bits ? ExplainBitPattern(ends.Whole().value_or(""), ends.Shortened(), separator_)
                                          : ExplainEntry(pieces_));
    }
    pieces_.Reset();
    return converted;
  }

 private:
  bool Json() const { return options_.output == Output::Json; }
  int StepsBase() const { return static_cast<int>(options_.base); }

  template <class Facts>
  bool Write(std::string_view entry, const Facts& facts) {
    if (Json()) {
      AppendJsonFacts(out_, entry, facts);
    } else {
      AppendExplanation(out_, entry, facts, separator_, StepsBase());
    }
    return FactsConverted(facts, options_);
  }

  // The rest of an entry that came in pieces, written as it came.
  template <class Facts>
  bool WriteRest(const Facts& facts) {
    entry_->Finish();
    entry_.reset();
    if (Json()) {
      out_.text() += '"';
      AppendJsonFactsAfterEntry(out_, facts);
    } else {
      out_.text() += '\n';
      AppendExplanationAfterEntry(out_, facts, pieces_.ends().Kept(), separator_, StepsBase());
    }
    return FactsConverted(facts, options_);
  }

  OutputBuffer& out_;
  char separator_;
  const Options& options_;
  EntryInPieces pieces_;
  std::optional<EscapingWriter> entry_;  // while an entry comes in pieces
};

// Each line through writer; returns whether every entry
// converted.
template <class Writer>
bool AnswerEach(LineReader& lines, OutputBuffer& out, Writer& writer) {
  bool converted = true;
  bool in_pieces = false;
  std::string_view piece;
  bool line_ends = false;
  while (out.error() == 0) {
    if constexpr (requires { writer.WholeLines(piece); }) {
      if (writer.TakesWholeLines()) {
        if (const std::string_view whole = lines.TakeWholeLines(); !whole.empty()) {
          converted &= writer.WholeLines(whole);
          continue;
        }
      }
    }
    if (!lines.Next(piece, line_ends)) break;
    if (line_ends && !in_pieces) {
      converted &= writer.Whole(piece);
    } else {
      in_pieces = !line_ends;
      writer.Add(piece);
      if (line_ends) converted &= writer.Finish();
    }
    if (line_ends && !out.MaybeFlush()) break;
  }
  return converted;
}

// answer(writer) with the writer that options ask for.
template <class Answer>
bool WithWriter(const Options& options, char separator, OutputBuffer& out, const Answer& answer) {
  // Every entry is read in one guard of the floating-point environment.
  const FloatEnvironmentBatch batch;
  if (options.output == Output::Labels) {
    // The window's own path keeps the window's own, faster, loop.
    const FormatPath window = WindowPath();
    if (options.formatted && (options.path.format != window.format || options.path.via != window.via ||
                              options.path.overflow != window.overflow)) {
      FormatLabelAnswers writer(out, separator, options);
      return answer(writer);
    }
    LabelAnswers writer(out, separator, options.base, options.bits);
    return answer(writer);
  }
  FactsAnswers writer(out, separator, options);
  return answer(writer);
}

}  // namespace

bool AnswerLines(LineReader& lines, const Options& options, char separator, OutputBuffer& out) {
  return WithWriter(options, separator, out, [&](auto& writer) { return AnswerEach(lines, out, writer); });
}

bool AnswerArguments(const Options& options, char separator, OutputBuffer& out) {
  return WithWriter(options, separator, out, [&](auto& writer) {
    bool converted = true;
    for (const std::string_view entry : options.entries) {
      converted &= writer.Whole(entry);
      if (!out.MaybeFlush()) break;
    }
    return converted;
  });
}

}  // namespace fracbase::cli
