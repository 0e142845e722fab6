// The long mode's cursor rules against QTextLayout's, which Qt's line edit
// uses for a short text: every position of many random short texts made of
// the characters that matter (word separators, spaces of several kinds,
// line breaks, combining marks, surrogate pairs).
#include <QTest>
#include <QTextLayout>

#include <random>

#include "entry_box/long_text.h"
#include "widget_test.h"

namespace {

// What Qt's line edit lays out for a text: control characters but tab
// become spaces.
QString Displayed(QString text) {
  for (QChar& c : text) {
    if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      c = QLatin1Char(' ');
    }
  }
  return text;
}

}  // namespace

class LongTextTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  LongTextTest() : WidgetTest(Form::Nothing) {}

 private slots:
  void cursorRulesAreQtsOwn() {
    const QStringList pieces = {"a",  "7",      ".",      ",",       "-",          "'",      "(", " ",      "\t",
                                "\n", "\u00a0", "\u2028", "e\u0301", "\U0001F600", "\u0416", "_", "\u3000", "x\u200dy"};
    std::mt19937 rng(8);
    for (int round = 0; round < 3000; ++round) {
      QString text;
      const int count = static_cast<int>(rng() % 12);
      for (int i = 0; i < count; ++i) text += pieces[static_cast<qsizetype>(rng() % pieces.size())];
      QTextLayout layout(Displayed(text));
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      for (int position = 0; position <= text.size(); ++position) {
        if (!layout.isValidCursorPosition(position)) continue;
        const auto where = [&] { return qPrintable(QString("at %1 of \"%2\"").arg(position).arg(text)); };
        QVERIFY2(fracbase::NextCharacter(text, position) == layout.nextCursorPosition(position), where());
        QVERIFY2(fracbase::PreviousCharacter(text, position) == layout.previousCursorPosition(position), where());
        QVERIFY2(fracbase::NextWord(text, position) == layout.nextCursorPosition(position, QTextLayout::SkipWords),
                 where());
        QVERIFY2(
            fracbase::PreviousWord(text, position) == layout.previousCursorPosition(position, QTextLayout::SkipWords),
            where());
      }
    }
  }

  // A run of one word megabytes long: the scan goes straight through it.
  void wordsCrossLongRuns() {
    const QString text = "0." + QString(1 << 22, QLatin1Char('7')) + " x";
    QCOMPARE(fracbase::NextWord(text, 2), text.size() - 1);
    QCOMPARE(fracbase::PreviousWord(text, text.size() - 2), 2);
    QCOMPARE(fracbase::WordAt(text, 1000), std::make_pair(qsizetype{2}, text.size() - 2));
  }
};

FRACBASE_WIDGET_TEST_MAIN(LongTextTest)

#include "long_text_test.moc"
