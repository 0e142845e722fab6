#include "framework/application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include <cfenv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "framework/accessibility.h"
#include "framework/display.h"
#include "framework/error_box.h"
#include "framework/form_extensions.h"
#include "framework/translations.h"
#include "runtime/locale_settings.h"
#include "runtime/shortened_text.h"

namespace fracbase {

namespace {

// Qt lets no exception cross its event loop: whatever an event handler lets
// escape is caught here, where every event is dispatched, and reported.
class QtApplication final : public QApplication {
 public:
  QtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      Application->HandleException(std::current_exception());
      return false;
    }
  }

 protected:
  bool event(QEvent* event) override {
    // Qt's word that the system's locale settings changed.
    if (event->type() == QEvent::LocaleChange) RefreshFormatSettings();
    return QApplication::event(event);
  }
};

std::vector<void (*)()>& Finalizations() {
  static std::vector<void (*)()> routines;
  return routines;
}

// The program reads no command line of its own, but Qt's options
// (-platform, -display, …) are the user's to give.
std::vector<std::string> CommandLine() {
  std::vector<std::string> arguments;
  std::FILE* file = std::fopen("/proc/self/cmdline", "rb");
  if (file == nullptr) return arguments;
  std::string argument;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    if (c != 0) {
      argument += static_cast<char>(c);
    } else {
      arguments.push_back(std::move(argument));
      argument.clear();
    }
  }
  std::fclose(file);
  return arguments;
}

std::string ExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

void CancelMouseCapture() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

}  // namespace

namespace {

// Out of memory before main leaves nothing to report to: terminate.
TApplication* CreateApplication() noexcept {
  static TApplication application(ExecutablePath());
  return &application;
}

}  // namespace

TApplication* Application = CreateApplication();

Finalization::Finalization(void (*routine)()) noexcept { Finalizations().push_back(routine); }

QString TitleFromExecutable(const QString& path) {
  QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  const qsizetype first = !name.isEmpty() && name.at(0).isHighSurrogate() ? 2 : 1;
  if (name.size() > first) name = name.left(first) + name.mid(first).toLower();
  return name;
}

TApplication::TApplication(const std::string& executable_path)
    : executable_path_(executable_path),
      title_(TitleFromExecutable(QFile::decodeName(QByteArray::fromStdString(executable_path)))) {
  // Round to nearest with every trap masked; the core detects overflow from
  // the values and never unmasks one.
  std::fesetenv(FE_DFL_ENV);
  RefreshFormatSettings();
  arguments_ = CommandLine();
  if (arguments_.empty()) arguments_.emplace_back();
  arguments_[0] = executable_path_;
}

TApplication::~TApplication() {
  forms_.clear();
  qt_.reset();
}

void TApplication::Initialize() {
  if (qt_) return;
  argv_.clear();
  for (std::string& argument : arguments_) argv_.push_back(argument.data());
  argc_ = static_cast<int>(argv_.size());
  argv_.push_back(nullptr);
  const std::string program = std::filesystem::path(executable_path_).filename().string();
  qt_ = OpenDisplay([this] { return std::make_unique<QtApplication>(argc_, argv_.data()); },
                    program.empty() ? "fracbase" : program, arguments_);
  QApplication::setApplicationName(title_);
  QApplication::setQuitOnLastWindowClosed(false);
  InstallTranslations();
  InstallAccessibility();
  // Read as PNG outright: guessing the format would load every image plugin.
  QImageReader icon(QStringLiteral(":/MAINICON.png"), "png");
  icon.setAutoDetectImageFormat(false);
  const QImage image = icon.read();
  if (!image.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
  // Qt's own start-up resets the process locale; read the settings again.
  RefreshFormatSettings();
}

void TApplication::FormCreated(TForm* form) {
  form->Loaded();
  ExtendForm(*form);
  forms_.emplace_back(form);
  if (!main_form_) main_form_ = form;
}

void TApplication::Run() {
  if (qt_ && main_form_) {
    main_form_->show();
    QApplication::exec();
  }
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) delete it->data();
  forms_.clear();
  auto& routines = Finalizations();
  for (auto it = routines.rbegin(); it != routines.rend(); ++it) (*it)();
  qt_.reset();
}

void TApplication::Terminate() {
  if (qt_) QApplication::quit();
}

void TApplication::HandleException(const std::exception_ptr& error) noexcept {
  if (!error) return;
  try {
    CancelMouseCapture();
    try {
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      ShowException(e);
    } catch (const std::exception& e) {
      ShowMessage(QString::fromStdString(DisplayedMessage(ShortenedText(e.what()))));
    } catch (...) {
      ShowMessage(QStringLiteral("Unknown exception."));
    }
  } catch (...) {
    // The display itself failed (out of memory, say): say so where we still can.
    std::fputs("fracbase: an error could not be shown\n", stderr);
  }
}

void TApplication::ShowException(const Exception& error) {
  ShowMessage(QString::fromStdString(DisplayedMessage(error.ShownMessage())));
}

void TApplication::ShowMessage(const QString& message) {
  if (!qt_) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title_), qUtf8Printable(message));
    return;
  }
  const QPointer<QWidget> active = QApplication::activeWindow();
  const QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
  ShowErrorBox(active, title_, message);
  if (active && active->isVisible()) {
    active->activateWindow();
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
  }
}

}  // namespace fracbase
