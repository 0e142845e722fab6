// Saves a picture of one X window: grab_window WINDOW_ID FILE.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: grab_window WINDOW_ID FILE.png\n", stderr);
    return 2;
  }
  // QPixmap and primaryScreen() need a live application object, so this comes first.
  QGuiApplication app(argc, argv);
  // Base 0 reads decimal or 0x-prefixed hex, so 26 and 0x1a are the same window; unparsable text
  // gives 0, which grabWindow() takes as the whole screen.
  const WId window = QByteArray(argv[1]).toULongLong(nullptr, 0);
  const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
  // The explicit format writes PNG whatever the file's suffix.
  if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fputs("grab_window: could not grab or save the window\n", stderr);
    return 1;
  }
  return 0;
}
