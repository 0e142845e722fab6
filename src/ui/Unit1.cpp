#include "ui/Unit1.h"

#include "conversion/convert.h"
#include "framework/application.h"
#include "framework/form_extensions.h"
#include "ui/explanation_window.h"

namespace fracbase {

TForm1* Form1 = nullptr;

void TForm1::Button1Click(QObject* /*Sender*/) { ConvertToBase(Edit1->text().toStdString(), 2.0f, *Label1); }

void TForm1::Button2Click(QObject* /*Sender*/) { ConvertToBase(Edit1->text().toStdString(), 8.0f, *Label2); }

void TForm1::Button3Click(QObject* /*Sender*/) { ConvertToBase(Edit1->text().toStdString(), 16.0f, *Label3); }

namespace {

// The entry box's context menu ends with "Explain…" (explanation_window.h).
const FormExtension kExplain("Form1", AddExplainAction);

// The module's clean-up at the end of the run.
const Finalization kFinalization([] {
  DigitText.clear();
  DigitText.shrink_to_fit();
});

}  // namespace

}  // namespace fracbase
