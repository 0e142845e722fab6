#pragma once

#include "framework/forms.h"
#include "ui_Unit1.h"

namespace fracbase {

// The main window. Its fields (Edit1, Button1..3, Label1..3) and layout come
// from the description TFORM1 (Unit1.ui); the three handlers are its only code.
class TForm1 : public TForm, public Ui::TFORM1 {
  Q_OBJECT
 public slots:
  void Button1Click(QObject* Sender);
  void Button2Click(QObject* Sender);
  void Button3Click(QObject* Sender);
};

extern TForm1* Form1;

}  // namespace fracbase
