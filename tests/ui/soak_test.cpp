// Thousands of clicks on the window, on Qt's offscreen platform: random
// buttons, by mouse and by key, with random entries valid and refused, from a
// fixed seed. After every click only the clicked label may have changed, and
// to the right text; every failure showed exactly one box, which is closed
// again. Resident memory after the last click may exceed that after the first
// 1,000 (a quarter of the clicks in a shorter run) by at most 2 MB.
//
//   FRACBASE_SOAK_CLICKS=10000 soak_test    (ctest -L soak runs this too)
#include <unistd.h>

#include <QTest>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "box_closer.h"
#include "conversion/convert.h"
#include "conversion/exceptions.h"
#include "conversion/locale_settings.h"
#include "conversion/number_reader.h"
#include "framework/application.h"
#include "ui/Unit1.h"
#include "widget_test.h"

using fracbase::Application;
using fracbase::Form1;

namespace {

constexpr std::uint64_t kSeed = 20240604;
constexpr int kWarmUpClicks = 1000;
constexpr double kAllowedGrowthMb = 2.0;
// Where the first product overflows but the float itself does not.
constexpr long double kBeyondFloat = 0x1p128L - 0x1p103L;

double ResidentMb() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// An entry and, when it is an exact binary fraction, the label texts its bits
// give in bases 2, 8 and 16, worked out here without the core.
struct Entry {
  std::string text;
  bool exact = false;
  std::array<std::string, 3> labels;
};

// The groups of m / 2^k in base 2^bits: the k bits of m, padded on the right
// to whole groups, each group in decimal.
std::string GroupsOfBits(std::uint64_t m, int k, int bits) {
  while (m % 2 == 0) {
    m /= 2;
    --k;
  }
  std::string groups;
  for (int start = 0; start < k; start += bits) {
    unsigned group = 0;
    for (int i = start; i < start + bits; ++i) group = group * 2 + (i < k ? unsigned(m >> (k - 1 - i)) & 1 : 0);
    groups += std::to_string(group);
  }
  return groups;
}

// m / 2^k written out exactly in k decimal places: m * 5^k.
std::string ExactDecimals(std::uint64_t m, int k) {
  unsigned __int128 digits = m;
  for (int i = 0; i < k; ++i) digits *= 5;
  std::string text(static_cast<std::size_t>(k), '0');
  for (auto it = text.rbegin(); it != text.rend() && digits != 0; ++it) {
    *it = char('0' + int(digits % 10));
    digits /= 10;
  }
  return text;
}

class EntryMaker {
 public:
  explicit EntryMaker(std::uint64_t seed) : rng_(seed) {}

  Entry Next() {
    const std::uint64_t kind = Below(100);
    if (kind < 35) return Exact();
    Entry entry;
    if (kind < 60) entry.text = Decimal();
    else if (kind < 70) entry.text = Pick(kEdges);
    else if (kind < 85) entry.text = Pick(kRefused);
    else if (kind < 99) entry.text = Junk(1 + int(Below(24)));
    else entry.text = Junk(2000 + int(Below(8000)));  // a box that has to shorten it
    return entry;
  }

 private:
  static constexpr std::array<const char*, 16> kEdges = {
      "4e38",  "-4e38",   "1e38",    "2e38",       "1.7e38",  "2.2e37", "4.3e37", "1e20",
      "1e15",  "1.4e-45", "1e-50",   "0.99999999", "1e-4999", "1e-500", "1.5",    "3.4028235e38"};
  static constexpr std::array<const char*, 22> kRefused = {
      "",      " ",      "+",        "-",           "abc",    "0,5",     "\t1",     "1 000",
      "0x1",   "INF",    "NAN",      "<b>x</b>",    "<img src=x>", "ноль", "1e5000", "1e-5000",
      "1e4999", "1..2",  "e5",       "0.5\t",       "- 1",    "1e+-2"};

  std::uint64_t Below(std::uint64_t n) { return rng_() % n; }

  template <std::size_t N>
  const char* Pick(const std::array<const char*, N>& table) {
    return table[Below(N)];
  }

  std::string Digits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += char('0' + Below(10));
    return digits;
  }

  // m / 2^k with m of at most 24 bits: a float exactly, and a short decimal.
  Entry Exact() {
    const int k = 1 + int(Below(38));
    const int width = 1 + int(Below(std::uint64_t(std::min(k, 24))));
    const std::uint64_t m = (std::uint64_t{1} << (width - 1)) | (rng_() & ((std::uint64_t{1} << (width - 1)) - 1));
    const std::string decimals = ExactDecimals(m, k);
    Entry entry;
    entry.exact = true;
    switch (Below(6)) {
      case 0: entry.text = "0." + decimals; break;
      case 1: entry.text = "." + decimals; break;
      case 2: entry.text = "+0." + decimals + "000"; break;
      case 3: entry.text = "  0." + decimals + " "; break;
      case 4: entry.text = decimals + "e-" + std::to_string(k); break;
      default:
        entry.text = "-0." + decimals;
        entry.labels.fill("0. ");
        return entry;
    }
    entry.labels = {"0. " + GroupsOfBits(m, k, 1), "0. " + GroupsOfBits(m, k, 3), "0. " + GroupsOfBits(m, k, 4)};
    return entry;
  }

  std::string Decimal() {
    std::string text;
    if (Below(4) == 0) text += Below(2) == 0 ? "-" : "+";
    text += Digits(int(Below(4)));
    text += '.';
    text += Digits(1 + int(Below(12)));
    if (Below(3) == 0) text += "e" + std::to_string(int(Below(100)) - 60);
    return text;
  }

  // Printable bytes, and now and then a valid number with junk after it.
  std::string Junk(int size) {
    std::string text;
    if (Below(4) == 0) text = "0." + Digits(3);
    for (int i = 0; i < size; ++i) text += char(' ' + Below(95));
    return text;
  }

  std::mt19937_64 rng_;
};

QStringList Captions() { return {Form1->Label1->text(), Form1->Label2->text(), Form1->Label3->text()}; }

// A shortened message: its start, an ellipsis, its end.
bool ShowsEndsOf(const QString& shown, const QString& message) {
  const qsizetype cut = shown.indexOf(QChar(0x2026));
  return cut > 0 && message.startsWith(shown.left(cut)) && message.endsWith(shown.mid(cut + 1));
}

bool BoxStillOpen() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible()) return true;
  }
  return false;
}

// What watches this process's memory and so keeps freed blocks resident.
const char* MemoryChecker() {
#if defined(__SANITIZE_ADDRESS__)
  return "AddressSanitizer";
#elif __has_include(<valgrind/valgrind.h>)
  return RUNNING_ON_VALGRIND != 0 ? "valgrind" : nullptr;
#else
  return nullptr;
#endif
}

QtMessageHandler qtest_handler = nullptr;

// The offscreen platform says this for every message box; a soak would bury
// the test's own words under it.
void DropPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
  qtest_handler(type, context, message);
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
  SoakTest() : WidgetTest(Form::kWholeSuite) {}

 protected:
  void SetUpSuite() override { qtest_handler = qInstallMessageHandler(DropPlatformNoise); }
  void TearDownSuite() override { qInstallMessageHandler(qtest_handler); }

 private slots:

  void clicksKeepEveryLabelRight() {
    const int clicks = ClicksWanted();
    const int warm_up = clicks > kWarmUpClicks ? kWarmUpClicks : std::max(1, clicks / 4);
    const std::array<float, 3> bases = {2.0f, 8.0f, 16.0f};
    const std::array<QPushButton*, 3> buttons = {Form1->Button1, Form1->Button2, Form1->Button3};
    EntryMaker maker(kSeed);
    std::mt19937_64 choice(kSeed + 1);
    BoxCloser closer;
    int failures = 0;
    double warm_mb = 0;

    for (int click = 1; click <= clicks; ++click) {
      const Entry entry = maker.Next();
      const auto which = std::size_t(choice() % 3);
      const QString typed = QString::fromStdString(entry.text);
      Form1->Edit1->setText(typed);

      std::string converted;
      const fracbase::ConvertFailure failure =
          fracbase::ConvertEntry(entry.text, fracbase::DecimalSeparator, bases[which], converted);
      // An exact entry's expectation owes nothing to the core.
      const bool failed = !entry.exact && failure != fracbase::ConvertFailure::None;
      QStringList expected = Captions();
      if (!failed) {
        expected[qsizetype(which)] = QString::fromStdString(entry.exact ? entry.labels[which] : converted);
      } else {
        const fracbase::ReadResult read = fracbase::ReadNumber(entry.text, fracbase::DecimalSeparator);
        if (read.status == fracbase::ReadStatus::Ok && std::fabs(read.value) < kBeyondFloat) {
          expected[qsizetype(which)] = QStringLiteral("0.");
        }
      }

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
      QVERIFY2(Captions() == expected, qPrintable(context + ": labels " + Captions().join(" | ") + ", expected " +
                                                  expected.join(" | ")));
      QVERIFY2(closer.boxes.size() == (failed ? 1u : 0u), qPrintable(context + ": wrong number of error boxes"));
      QVERIFY2(!BoxStillOpen(), qPrintable(context + ": the error box stayed open"));
      if (failed) {
        ++failures;
        const QString message =
            QString::fromStdString(fracbase::DisplayedMessage(fracbase::FailureMessage(failure, entry.text)));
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
    std::printf("soak: %d clicks, %d error boxes; resident memory after %d clicks %.2f MB, after %d clicks %.2f MB, "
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
