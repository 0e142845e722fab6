#pragma once

#include <QPointer>
#include <QString>

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/forms.h"
#include "runtime/exceptions.h"

class QApplication;

namespace fracbase {

// The program's one application object. Created before main runs; main then
// calls Initialize, CreateForm and Run, and nothing else.
class TApplication {
 public:
  // Forms the title from the executable's file name, resets the floating-point
  // environment and reads the locale settings.
  explicit TApplication(const std::string& executable_path);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Brings up the Qt application: the connection to the display (exits with
  // status 1 and a line on standard error when there is none), the
  // application name (the title), the window icon. Does nothing the second time.
  void Initialize();

  // Creates a form of class T from its description and stores it in
  // reference, which names the form while it is being built and is cleared
  // again if that fails. The first form becomes the main form. The window
  // is created at once, hidden.
  template <class T>
  void CreateForm(T*& reference);

  // Shows the main form and processes events until it is closed; then
  // destroys the forms, runs the module clean-ups and closes the Qt
  // application. Without a main form there is no loop, only the ending.
  void Run();

  // Ends the event loop, as closing the main form does.
  void Terminate();

  // The default display of a failure: a modal error box with the title and
  // the message. Every exception that leaves a handler or reaches the event
  // loop comes here; none is dropped.
  void HandleException(const std::exception_ptr& error) noexcept;
  void ShowException(const Exception& error);

  const QString& Title() const { return title_; }
  TForm* MainForm() const { return main_form_; }

 private:
  void FormCreated(TForm* form);
  void ShowMessage(const QString& message);

  std::string executable_path_;
  QString title_;
  std::vector<std::string> arguments_;  // for Qt's own options
  int argc_ = 0;
  std::vector<char*> argv_;
  std::unique_ptr<QApplication> qt_;
  QPointer<TForm> main_form_;
  std::vector<QPointer<TForm>> forms_;
};

extern TApplication* Application;

// The title for an executable: its file name without the folders, cut at the
// first ".", every character after the first in lower case.
//   "/usr/bin/fracbase" -> "fracbase"     "CONVERT.EXE" -> "Convert"
QString TitleFromExecutable(const QString& path);

// A module's clean-up, run by TApplication::Run at the end of the run, after
// the forms are destroyed, in the reverse order of registration. Define one
// at namespace scope: the registration is all it does before main.
class Finalization {
 public:
  explicit Finalization(void (*routine)()) noexcept;
};

template <class T>
void TApplication::CreateForm(T*& reference) {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  Initialize();
  void* storage = ::operator new(sizeof(T));
  reference = static_cast<T*>(storage);
  T* form = nullptr;
  try {
    form = ::new (storage) T();
  } catch (...) {
    reference = nullptr;
    ::operator delete(storage);
    throw;
  }
  try {
    form->setupUi(form);
    FormCreated(form);
  } catch (...) {
    reference = nullptr;
    delete form;
    throw;
  }
}

}  // namespace fracbase
