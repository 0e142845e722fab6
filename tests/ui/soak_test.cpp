// Thousands of clicks on the window, on Qt's offscreen platform: random
// buttons, by mouse and by key, with random entries valid and refused, from a
// fixed seed. After every click only the clicked label may have changed, and
// to the right text; every failure showed exactly one box, which is closed
// again. Resident memory after the last click may exceed that after the first
// 1,000 (a quarter of the clicks in a shorter run) by at most 2 MB.
//
// What each click must give is worked out here, never asked of the core:
// entries are floats written out exactly, whose groups are their own bits;
// negative, zero and vanishing entries, which give no groups; texts that the
// accepted form refuses; entries beyond the overflow thresholds; and the
// examples whose labels are known by heart.
//
//   FRACBASE_SOAK_CLICKS=10000 soak_test    (ctest -L soak runs this too)
#include <unistd.h>

#include <QTest>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "box_closer.h"
#include "framework/application.h"
#include "runtime/locale_settings.h"
#include "ui/Unit1.h"
#include "widget_test.h"

using fracbase::Application;
using fracbase::Form1;

namespace {

constexpr std::uint64_t kSeed = 20240604;
constexpr int kWarmUpClicks = 1000;
constexpr double kAllowedGrowthMb = 2.0;
constexpr std::array<unsigned, 3> kBitsPerGroup = {1, 3, 4};  // bases 2, 8, 16

double ResidentMb() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What a click must leave: the clicked label's text (none: as it was) and
// the error box's text (empty: no box).
struct Outcome {
  std::optional<std::string> label;
  std::string message;
};

const std::string kOverflow = "Floating point overflow.";

Outcome Converted(const std::string& groups) { return {"0. " + groups, ""}; }
Outcome Refused(const std::string& text) {
  return {std::nullopt, "'" + text + "' is not a valid floating point value."};
}
Outcome EntryOverflow() { return {std::nullopt, kOverflow}; }
Outcome ProductOverflow() { return {"0.", kOverflow}; }

// An entry and what each button must do with it; a base left empty is one
// whose label this test cannot tell, and is not clicked.
struct Entry {
  std::string text;
  std::array<std::optional<Outcome>, 3> outcomes;
};

Entry Everywhere(std::string text, const Outcome& outcome) { return {std::move(text), {outcome, outcome, outcome}}; }

// The groups of m / 2^k in base 2^bits: its binary places read `bits` at a
// time, the last group padded with zeros, each group in decimal.
std::string GroupsOfBits(std::uint64_t m, unsigned k, unsigned bits) {
  if (m == 0) return "";
  for (; m % 2 == 0; m /= 2) --k;
  const auto place = [&](unsigned i) { return i < k && k - 1 - i < 64 ? unsigned(m >> (k - 1 - i)) & 1 : 0u; };
  std::string groups;
  for (unsigned start = 0; start < k; start += bits) {
    unsigned group = 0;
    for (unsigned i = start; i < start + bits; ++i) group = group * 2 + place(i);
    groups += std::to_string(group);
  }
  return groups;
}

// m / 2^k, below 1, written out exactly in k decimal places: m * 5^k.
std::string ExactDecimals(std::uint64_t m, unsigned k) {
  if (k == 0) return "";
  std::string digits = std::to_string(m);
  for (unsigned i = 0; i < k; ++i) {
    int carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
      const int product = (*it - '0') * 5 + carry;
      *it = char('0' + product % 10);
      carry = product / 10;
    }
    if (carry != 0) digits.insert(digits.begin(), char('0' + carry));
  }
  return std::string(k - digits.size(), '0') + digits;
}

std::string Decimal(unsigned __int128 n) {
  std::string digits;
  do {
    digits.insert(digits.begin(), char('0' + int(n % 10)));
    n /= 10;
  } while (n != 0);
  return digits;
}

bool RunningOnValgrind() {
#if __has_include(<valgrind/valgrind.h>)
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

class EntryMaker {
 public:
  explicit EntryMaker(std::uint64_t seed) : rng_(seed) {}

  // An entry with at least one base whose outcome is known.
  Entry Next() {
    for (;;) {
      Entry entry = Draw();
      if (std::any_of(entry.outcomes.begin(), entry.outcomes.end(), [](const auto& o) { return o.has_value(); })) {
        return entry;
      }
    }
  }

 private:
  Entry Draw() {
    const std::uint64_t kind = Below(100);
    if (kind < 20) return ShortFraction();
    if (kind < 35) return AnyFloatBelowOne();
    if (kind < 45) return AboveOne();
    if (kind < 55) return NoGroups();
    if (kind < 60) return BeyondTheFloats();
    if (kind < 66) return ProductTooLarge();
    if (kind < 71) return Examples()[Below(Examples().size())];
    if (kind < 85) {
      const std::string text = kRefused[Below(kRefused.size())];
      // Refused only because it leaves the 80-bit range, which valgrind
      // does not have (it computes such numbers in 64 bits).
      if (text == "1e4999" && RunningOnValgrind()) return {text, {}};
      return Everywhere(text, Refused(text));
    }
    // The long junk makes a box that has to shorten it.
    const std::string junk = Junk(kind < 99 ? 1 + int(Below(24)) : 2000 + int(Below(8000)));
    return Everywhere(junk, Refused(junk));
  }

  static constexpr std::array<const char*, 22> kRefused = {
      "",         " ",           "+",    "-",      "abc",     "0,5",    "\t1",  "1 000", "0x1",   "INF", "NAN",
      "<b>x</b>", "<img src=x>", "ноль", "1e5000", "1e-5000", "1e4999", "1..2", "e5",    "0.5\t", "- 1", "1e+-2"};

  // The examples whose labels are known by heart.
  static const std::vector<Entry>& Examples() {
    static const std::vector<Entry> kExamples = [] {
      const Outcome none = Converted("");
      const auto smallest = [](std::size_t zeros, const char* last) {
        return Converted(std::string(zeros, '0') + last);
      };
      return std::vector<Entry>{
          Everywhere("4e38", EntryOverflow()),
          Everywhere("-4e38", EntryOverflow()),
          {"1e38", {Converted("1.99999993605714E38"), ProductOverflow(), ProductOverflow()}},
          Everywhere("2e38", ProductOverflow()),
          Everywhere("3.4028235e38", ProductOverflow()),                     // the largest float
          {"1.7e38", {std::nullopt, ProductOverflow(), ProductOverflow()}},  // below 2^127
          {"4.3e37", {std::nullopt, ProductOverflow(), ProductOverflow()}},  // 2^125 and more
          {"2.2e37", {std::nullopt, std::nullopt, ProductOverflow()}},       // 2^124 and more
          {"1e20",
           {Converted("2.00000004008175E20"), Converted("8.00000016032702E20"), Converted("1.6000000320654E21")}},
          {"1.5", {Converted("3"), Converted("12"), Converted("24")}},
          {"0.99999999", {Converted("2"), Converted("8"), Converted("16")}},  // rounds to 1
          {"1.4e-45", {smallest(148, "1"), smallest(49, "2"), smallest(37, "8")}},
          Everywhere("1e-50", none),
          Everywhere("1e-500", none),
          Everywhere("1e-4999", none),
      };
    }();
    return kExamples;
  }

  std::uint64_t Below(std::uint64_t n) { return rng_() % n; }

  std::string Digits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += char('0' + Below(10));
    return digits;
  }

  // m / 2^k below 1 in one of the ways it may be typed; negative, it gives
  // no groups.
  Entry Fraction(std::uint64_t m, unsigned k) {
    if (m == 0) return Everywhere("0", Converted(""));
    for (; m % 2 == 0; m /= 2) --k;
    const std::string decimals = ExactDecimals(m, k);
    std::string text;
    switch (Below(6)) {
      case 0:
        text = "0." + decimals;
        break;
      case 1:
        text = "." + decimals;
        break;
      case 2:
        text = "+0." + decimals + "000";
        break;
      case 3:
        text = "  0." + decimals + " ";
        break;
      case 4:
        text = decimals + "e-" + std::to_string(k);
        break;
      default:
        return Everywhere("-0." + decimals, Converted(""));
    }
    Entry entry{text, {}};
    for (std::size_t base = 0; base < 3; ++base) {
      entry.outcomes[base] = Converted(GroupsOfBits(m, k, kBitsPerGroup[base]));
    }
    return entry;
  }

  // A fraction of at most 24 bits and 38 places: a float, and a short decimal.
  Entry ShortFraction() {
    const auto k = unsigned(1 + Below(38));
    const auto width = unsigned(1 + Below(std::min(k, 24u)));
    const std::uint64_t m = (std::uint64_t{1} << (width - 1)) | (rng_() & ((std::uint64_t{1} << (width - 1)) - 1));
    return Fraction(m, k);
  }

  // Any float in [0, 1), subnormals too, from its bits: m * 2^(e - 150), or
  // m * 2^-149 where the exponent field e is 0.
  Entry AnyFloatBelowOne() {
    const auto bits = std::uint32_t(Below(0x3f800000));
    const std::uint32_t e = bits >> 23;
    const std::uint64_t mantissa = bits & 0x7fffff;
    return e == 0 ? Fraction(mantissa, 149) : Fraction(mantissa | 0x800000, 150 - e);
  }

  // m / 2^k from 1 up to 2^20: the first group is the integral part of the
  // entry times the base, the rest are the fraction's bits.
  Entry AboveOne() {
    const auto k = unsigned(Below(24));
    const auto width = unsigned(k + 1 + Below(std::min(20u, 24 - k)));
    const std::uint64_t m = (std::uint64_t{1} << (width - 1)) | (rng_() & ((std::uint64_t{1} << (width - 1)) - 1));
    const std::uint64_t fraction_mask = (std::uint64_t{1} << k) - 1;
    const std::string whole = std::to_string(m >> k);
    const std::string decimals = ExactDecimals(m & fraction_mask, k);
    Entry entry;
    switch (Below(3)) {
      case 0:
        entry.text = k == 0 ? whole : whole + "." + decimals;
        break;
      case 1:
        entry.text = whole + decimals + "e-" + std::to_string(k);
        break;
      default:
        entry.text = " +" + whole + "." + decimals + "e0";
        break;
    }
    for (std::size_t base = 0; base < 3; ++base) {
      const std::uint64_t scaled = m << kBitsPerGroup[base];
      entry.outcomes[base] =
          Converted(std::to_string(scaled >> k) + GroupsOfBits(scaled & fraction_mask, k, kBitsPerGroup[base]));
    }
    return entry;
  }

  // Below zero, zero, or below half the smallest float (2^-150 = 7e-46):
  // no groups in any base.
  Entry NoGroups() {
    std::string text;
    switch (Below(3)) {
      case 0: {  // magnitude below 1e38, far from the overflow
        // Appended, not "-" + a temporary, which GCC 12 at -O3 takes for an
        // overlapping copy (-Wrestrict); the fraction drawn first, as GCC
        // ordered the one expression, so that a seed gives the same entries.
        const std::string fraction = Digits(1 + int(Below(12)));
        text = "-";
        text += Digits(int(Below(4)));
        text += ".";
        text += fraction;
        if (Below(2) == 0) (text += "e") += std::to_string(int(Below(95)) - 60);
        break;
      }
      case 1:
        text = PickText({"0", "-0", ".", "0e7", "-.0", " 0.000 "});
        break;
      default:
        text = "0." + Digits(1 + int(Below(12))) + "e-" + std::to_string(46 + Below(454));
        break;
    }
    return Everywhere(text, Converted(""));
  }

  // At or above 2^128 - 2^103 (3.4028236e38), either sign: refused before
  // any label changes.
  Entry BeyondTheFloats() {
    std::string text = Below(2) == 0 ? "-" : "";
    if (Below(2) == 0) {
      text += std::to_string(4 + Below(6)) + "." + Digits(int(Below(8))) + "e38";
    } else {
      text += std::to_string(1 + Below(9)) + "." + Digits(int(Below(8))) + "e" + std::to_string(39 + Below(461));
    }
    return Everywhere(text, EntryOverflow());
  }

  // A float from 2^124 up, written out as the integer it is: its first
  // product overflows in every base whose threshold it reaches (2^127,
  // 2^125, 2^124); negative, it gives no groups.
  Entry ProductTooLarge() {
    const auto exponent = unsigned(101 + Below(4));  // m * 2^exponent in [2^124, 2^128)
    const std::uint64_t m = (std::uint64_t{1} << 23) | (rng_() & 0x7fffff);
    const unsigned __int128 value = static_cast<unsigned __int128>(m) << exponent;
    const std::string digits = Decimal(value);
    std::string text = digits;
    if (Below(2) == 0) text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(digits.size() - 1);
    if (Below(4) == 0) return Everywhere("-" + text, Converted(""));
    Entry entry{text, {}};
    const unsigned top_bit = 23 + exponent;  // the value is 2^top_bit or more
    for (std::size_t base = 0; base < 3; ++base) {
      if (top_bit + kBitsPerGroup[base] >= 128) entry.outcomes[base] = ProductOverflow();
    }
    return entry;
  }

  // Printable bytes with at least one character that no accepted entry has;
  // now and then a valid number in front.
  std::string Junk(int size) {
    std::string text;
    if (Below(4) == 0) text = "0." + Digits(3);
    for (int i = 0; i < size; ++i) text += char(' ' + Below(95));
    static constexpr std::string_view kForeign = "xyz#!?_:XYZ";
    text.insert(Below(text.size() + 1), 1, kForeign[Below(kForeign.size())]);
    return text;
  }

  template <std::size_t kN>
  std::string PickText(const char* const (&texts)[kN]) {
    return texts[Below(kN)];
  }

  std::mt19937_64 rng_;
};

QStringList Captions() { return {Form1->Label1->text(), Form1->Label2->text(), Form1->Label3->text()}; }

// A shortened message: its start, an ellipsis, its end.
bool ShowsEndsOf(const QString& shown, const QString& message) {
  const qsizetype cut = shown.indexOf(QChar(0x2026));
  return cut > 0 && message.startsWith(shown.left(cut)) && message.endsWith(shown.mid(cut + 1));
}

// What watches this process's memory and so keeps freed blocks resident.
const char* MemoryChecker() {
#if defined(__SANITIZE_ADDRESS__)
  return "AddressSanitizer";
#else
  return RunningOnValgrind() ? "valgrind" : nullptr;
#endif
}

QtMessageHandler QtestHandler = nullptr;

// The offscreen platform says this for every message box; a soak would bury
// the test's own words under it.
void DropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
  QtestHandler(type, context, message);
}

int ClicksWanted() {
  const char* text = std::getenv("FRACBASE_SOAK_CLICKS");
  const int clicks = text != nullptr ? std::atoi(text) : 0;
  return clicks > 0 ? clicks : kWarmUpClicks;
}

}  // namespace

class SoakTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  SoakTest() : WidgetTest(Form::WholeSuite) {}

 protected:
  void SetUpSuite() override {
    QtestHandler = qInstallMessageHandler(DropPlatformNoise);
    QVERIFY2(fracbase::DecimalSeparator == '.', "the entries are written with \".\" as separator");
  }
  void TearDownSuite() override { qInstallMessageHandler(QtestHandler); }

 private slots:
  void clicksKeepEveryLabelRight() {
    const int clicks = ClicksWanted();
    const int warm_up = clicks > kWarmUpClicks ? kWarmUpClicks : std::max(1, clicks / 4);
    const std::array<QPushButton*, 3> buttons = {Form1->Button1, Form1->Button2, Form1->Button3};
    EntryMaker maker(kSeed);
    std::mt19937_64 choice(kSeed + 1);
    BoxCloser closer;
    int failures = 0;
    double warm_mb = 0;

    for (int click = 1; click <= clicks; ++click) {
      const Entry entry = maker.Next();
      std::vector<std::size_t> known;
      for (std::size_t base = 0; base < 3; ++base) {
        if (entry.outcomes[base]) known.push_back(base);
      }
      const std::size_t which = known[choice() % known.size()];
      const Outcome& outcome = *entry.outcomes[which];
      const bool failed = !outcome.message.empty();
      QStringList expected = Captions();
      if (outcome.label) expected[qsizetype(which)] = QString::fromStdString(*outcome.label);
      const QString typed = QString::fromStdString(entry.text);
      Form1->Edit1->setText(typed);

      if (choice() % 4 == 0) {
        buttons[which]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form1->windowHandle(), choice() % 2 == 0 ? Qt::Key_Space : Qt::Key_Return);
      } else {
        QTest::mouseClick(buttons[which], Qt::LeftButton);
      }

      const QString context = QStringLiteral("click %1, button %2, entry '%3'")
                                  .arg(click)
                                  .arg(which + 1)
                                  .arg(typed.size() > 60 ? typed.left(60) + QChar(0x2026) : typed);
      QVERIFY2(Captions() == expected,
               qPrintable(context + ": labels " + Captions().join(" | ") + ", expected " + expected.join(" | ")));
      QVERIFY2(closer.boxes.size() == (failed ? 1u : 0u), qPrintable(context + ": wrong number of error boxes"));
      QVERIFY2(fracbase::testing::WindowsLeftOpen(Form1).isEmpty(),
               qPrintable(context + ": the error box stayed open"));
      if (failed) {
        ++failures;
        const QString message = QString::fromStdString(outcome.message);
        const QString& shown = closer.boxes[0].text;
        QVERIFY2(shown == message || (message.size() > 200 && ShowsEndsOf(shown, message)),
                 qPrintable(context + ": the box read " + shown.left(200)));
        QCOMPARE(closer.boxes[0].title, Application->Title());
      }
      closer.boxes.clear();

      if (click == warm_up) {
        QCoreApplication::processEvents();
        warm_mb = ResidentMb();
      }
    }
    QCoreApplication::processEvents();
    const double last_mb = ResidentMb();
    std::printf(
        "soak: %d clicks, %d error boxes; resident memory after %d clicks %.2f MB, after %d clicks %.2f MB, "
        "difference %+.2f MB\n",
        clicks, failures, warm_up, warm_mb, clicks, last_mb, last_mb - warm_mb);
    if (const char* checker = MemoryChecker()) {
      std::printf("soak: memory not checked: %s holds freed memory back\n", checker);
      return;
    }
    QVERIFY2(last_mb - warm_mb <= kAllowedGrowthMb, "resident memory grew by more than 2 MB after the warm-up");
    QVERIFY(warm_mb > 0);
  }
};

FRACBASE_WIDGET_TEST_MAIN(SoakTest)

#include "soak_test.moc"
