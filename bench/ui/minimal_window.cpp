// The yardsticks for start-up and memory: a Qt Widgets program that shows one
// empty window, or with --text one that also holds a button and a label, the
// least that draws any text (fontconfig, FreeType, HarfBuzz and the glyphs).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(657, 291);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    (new QPushButton(QStringLiteral("2 сс"), &window))->setGeometry(248, 56, 129, 25);
    (new QLabel(QStringLiteral("0. 1"), &window))->move(400, 64);
  }
  window.show();
  return QApplication::exec();
}
