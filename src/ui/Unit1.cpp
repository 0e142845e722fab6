#include "ui/Unit1.h"

#include "conversion/convert.h"
#include "framework/application.h"
#include "framework/form_extensions.h"
#include "framework/texts.h"
#include "ui/Explanation.h"

namespace fracbase {

TForm1* Form1 = nullptr;

void TForm1::Button1Click(QObject* /*Sender*/) { ConvertToBase(Edit1->text().toStdString(), 2.0f, *Label1); }

void TForm1::Button2Click(QObject* /*Sender*/) { ConvertToBase(Edit1->text().toStdString(), 8.0f, *Label2); }

void TForm1::Button3Click(QObject* /*Sender*/) { ConvertToBase(Edit1->text().toStdString(), 16.0f, *Label3); }

namespace {

// The window's own texts for assistive technology (Unit1.ui).
const RussianTexts kTexts({{"TFORM1", "Number", "Число"},
                           {"TFORM1", "Result in base 2", "Результат в 2 сс"},
                           {"TFORM1", "Result in base 8", "Результат в 8 сс"},
                           {"TFORM1", "Result in base 16", "Результат в 16 сс"}});

// The entry box's context menu ends with "Explain…" (Explanation.h).
const FormExtension kExplain("Form1", AddExplainAction);

// The module's clean-up at the end of the run.
const Finalization kFinalization([] {
  DigitText.clear();
  DigitText.shrink_to_fit();
});

}  // namespace

}  // namespace fracbase
