#include "framework/display.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fracbase {

namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

// Qt's messages while it connects: kept back, so that a failure shows our
// line alone, and passed on unchanged once Qt is up.
struct Startup {
  std::string program;
  std::string reason;  // what to say should Qt give up
  bool requested = false;
  std::vector<HeldMessage> held;
  QtMessageHandler previous = nullptr;
};

Startup* ActiveStartup = nullptr;

void PassOn(const HeldMessage& message) {
  const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
  qt_message_output(message.type, context, message.text);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    ActiveStartup->held.push_back({type, context.category ? context.category : "default", text});
    return;
  }
  if (ActiveStartup->requested) {
    for (const HeldMessage& message : ActiveStartup->held) {
      std::fprintf(stderr, "%s\n", qUtf8Printable(message.text));
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
  }
  std::fprintf(stderr, "%s: cannot open a display: %s\n", ActiveStartup->program.c_str(),
               ActiveStartup->reason.c_str());
  std::fflush(stderr);
  // Qt would abort on return; nothing of ours is open yet.
  std::_Exit(1);
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The platform the user asked for, "" for none: "-platform" and "-display"
// (with one dash or two, as Qt takes them) win over QT_QPA_PLATFORM.
std::string RequestedPlatform(const std::vector<std::string>& arguments) {
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    std::string_view arg = arguments[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg == "-platform") return arguments[i + 1];
    if (arg == "-display") return "xcb (-display " + arguments[i + 1] + ")";
  }
  return Variable("QT_QPA_PLATFORM");
}

std::string Unreachable(const std::string& x11, const std::string& wayland) {
  if (x11.empty()) return "WAYLAND_DISPLAY=" + wayland + " is not reachable and DISPLAY is not set";
  if (wayland.empty()) return "DISPLAY=" + x11 + " is not reachable and WAYLAND_DISPLAY is not set";
  return "neither DISPLAY=" + x11 + " nor WAYLAND_DISPLAY=" + wayland + " is reachable";
}

}  // namespace

std::unique_ptr<QApplication> OpenDisplay(const std::function<std::unique_ptr<QApplication>()>& create,
                                          const std::string& program, const std::vector<std::string>& arguments) {
  Startup state;
  state.program = program;
  const std::string platform = RequestedPlatform(arguments);
  state.requested = !platform.empty();
  const std::string x11 = Variable("DISPLAY");
  const std::string wayland = Variable("WAYLAND_DISPLAY");
  if (state.requested) {
    state.reason = "the platform " + platform + " did not start";
  } else if (x11.empty() && wayland.empty()) {
    std::fprintf(stderr, "%s: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n", program.c_str());
    std::exit(1);
  } else {
    state.reason = Unreachable(x11, wayland);
  }

  ActiveStartup = &state;
  state.previous = qInstallMessageHandler(HoldMessage);
  std::unique_ptr<QApplication> qt = create();
  qInstallMessageHandler(state.previous);
  ActiveStartup = nullptr;
  for (const HeldMessage& message : state.held) PassOn(message);
  return qt;
}

}  // namespace fracbase
