/*
 * Creates the main form between the application's initialization and its run.
 */
#include "framework/application.h"
#include "ui/Unit1.h"

using fracbase::Application;

int main() {
  Application->Initialize();
  Application->CreateForm(fracbase::Form1);
  Application->Run();
}
