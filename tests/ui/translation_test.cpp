// Under a Russian locale: Qt's own texts (the entry box's menu) are Russian through Qt's translations, so are the
// program's own texts for assistive technology; the window's captions and
// messages stay exactly as they are.
#include <QAccessible>
#include <QMenu>
#include <QTest>

#include <utility>

#include "box_closer.h"
#include "ui/Unit1.h"
#include "widget_test.h"

using fracbase::Form1;

namespace {

// One Cyrillic character is enough, so a caption that also carries a Latin shortcut passes. An
// empty text is not Russian.
bool IsRussian(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

}  // namespace

class TranslationTest : public fracbase::testing::WidgetTest {
  Q_OBJECT

 public:
  // One form serves all three functions, so the entry one leaves is still there for the next. Each
  // sets the text it depends on.
  TranslationTest() : WidgetTest(Form::WholeSuite) {}

 private slots:
  void qtsOwnTextsAreRussian() {
    Form1->Edit1->setText("0,5");
    Form1->Edit1->selectAll();
    // The menu is never shown: its actions are read, and the pointer deletes it when the function
    // ends.
    std::unique_ptr<QMenu> menu(Form1->Edit1->CreateContextMenu());
    QStringList captions;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) captions << action->text();
    }
    // Counted before the loop below, which would pass on an empty list.
    QCOMPARE(captions.size(), 8);  // the box's seven and the form's Explain…
    for (const QString& caption : captions) QVERIFY2(IsRussian(caption), qPrintable(caption));
  }

  void ownTextsAreRussian() {
    QCOMPARE(QAccessible::queryAccessibleInterface(Form1->Edit1)->text(QAccessible::Name), QStringLiteral("Число"));
    const std::pair<QWidget*, QString> results[] = {{Form1->Label1, QStringLiteral("Результат в 2 сс")},
                                                    {Form1->Label2, QStringLiteral("Результат в 8 сс")},
                                                    {Form1->Label3, QStringLiteral("Результат в 16 сс")}};
    for (const auto& [label, description] : results) {
      QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description), description);
    }
  }

  void captionsAndMessagesStay() {
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Перевод дробных чисел"));
    QCOMPARE(Form1->Button1->text(), QStringLiteral("2 сс"));
    BoxCloser boxes;
    QString icon;
    // The box is gone once the click returns, so the icon's name is copied out while it is open.
    // The icon is the label that has a pixmap.
    boxes.while_open = [&](QMessageBox* box) {
      for (QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) icon = label->accessibleName();
      }
    };
    // "x" is no number with either decimal separator, so the failure does not depend on the
    // locale.
    Form1->Edit1->setText("x");
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), size_t{1});
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("'x' is not a valid floating point value."));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("translation_test"));
    // The icon's name is for assistive technology, so it is Russian beside an English message.
    QCOMPARE(icon, QStringLiteral("Ошибка"));
  }
};

FRACBASE_WIDGET_TEST_MAIN(TranslationTest)

#include "translation_test.moc"
