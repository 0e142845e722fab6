// Owns the clipboard for bench/ui_paste_memory.sh, as another program would:
// for each number N read on standard input it offers a 10 MiB entry of its
// own ("0.", the digit N / 10 + 1, then the digit N % 10 throughout) and
// answers "ready"; it ends with its input.
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [] {
    char line[32] = {};
    if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
      QCoreApplication::quit();
      return;
    }
    const int n = std::atoi(line);
    QString entry(qsizetype{10} << 20, QChar(u'0' + char16_t(n % 10)));
    entry[0] = QLatin1Char('0');
    entry[1] = QLatin1Char('.');
    entry[2] = QChar(u'1' + char16_t(n / 10 % 9));
    QGuiApplication::clipboard()->setText(entry);
    std::printf("ready\n");
    std::fflush(stdout);
  });
  return QApplication::exec();
}
