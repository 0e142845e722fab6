// Small X client for the tests and benchmarks of the window under Xvfb,
// where no window manager does these things:
//   xprobe close WINDOW            asks the window to close (WM_DELETE_WINDOW)
//   xprobe selection               prints the PRIMARY selection as UTF-8
//   xprobe run SETTLE_MS -- PROGRAM [ARGS...]
//       starts the program, waits for its first top-level window to be mapped,
//       waits SETTLE_MS more, closes that window and waits for the exit; prints
//       "map_ms=<exec to map> rss_kb=<resident memory then> status=<exit status>"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Returns 2 so that callers can write return Fail(...) and main passes the value on as the exit
// status.
int Fail(const char* message) {
  std::fprintf(stderr, "xprobe: %s\n", message);
  return 2;
}

// Waits for the next event, at most timeout_ms; false on time-out.
bool NextEvent(Display* display, XEvent& event, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // Events that Xlib has already read sit in its own queue and no longer make the socket readable,
  // so the queue must be checked before each poll. XPending also flushes requests still waiting to
  // be sent.
  while (XPending(display) == 0) {
    // Recomputed on each round, because poll can wake without a complete event having arrived. The
    // cast truncates, so 0.9 ms left counts as 0 and ends the wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
  XNextEvent(display, &event);
  return true;
}

void SendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events that client selected.
  XSendEvent(display, window, False, NoEventMask, &event);
  // Run goes on to wait for the process and not for X events, so without the flush the message
  // could stay in the output buffer.
  XFlush(display);
}

// Scans the status text for its VmRSS line: "VmRSS:   5120 kB" gives 5120, as strtol skips the
// blanks and stops at the unit. Returns -1 if the file can't be opened or has no such line.
long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

int PrintSelection(Display* display) {
  // Never mapped; it only gives the selection owner a place to store the converted text.
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom property = XInternAtom(display, "XPROBE_SELECTION", False);
  XConvertSelection(display, XA_PRIMARY, utf8, property, window, CurrentTime);
  XFlush(display);
  XEvent event;
  while (NextEvent(display, event, 3000)) {
    if (event.type != SelectionNotify) continue;
    // None means that there is no owner or that it refused the conversion to UTF-8.
    if (event.xselection.property == None) return Fail("nothing is selected");
    Atom type;
    int format;
    unsigned long items;
    unsigned long after;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so 1 << 20 allows up to 4 MiB.
    XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &type, &format, &items, &after,
                       &data);
    if (data != nullptr) {
      std::fwrite(data, 1, items, stdout);
      std::fputc('\n', stdout);
      XFree(data);
    }
    return 0;
  }
  return Fail("no answer from the selection owner");
}

int Run(Display* display, int settle_ms, char** command) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  // The server must have handled the event selection before the child starts, or a quickly mapped
  // window could be missed.
  XSync(display, False);
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) return Fail("fork failed");
  if (child == 0) {
    execvp(command[0], command);
    std::perror("xprobe: exec");
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  Window mapped = 0;
  XEvent event;
  while (mapped == 0 && NextEvent(display, event, 30000)) {
    // Override-redirect windows, such as menus and tooltips, don't count as the program's
    // top-level window.
    if (event.type == MapNotify && event.xmap.event == root && event.xmap.override_redirect == False) {
      mapped = event.xmap.window;
    }
  }
  // Taken before the settling time, which therefore doesn't count.
  const double map_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (mapped == 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return Fail("no window was mapped within 30 s");
  }
  usleep(static_cast<useconds_t>(settle_ms) * 1000);
  // Must be read before the close request, while the process still has its memory.
  const long rss = ResidentKilobytes(child);
  SendClose(display, mapped);
  int status = 0;
  // waitpid returns 0 as long as the child runs. The counter adds up the 10 ms sleeps, so the
  // child is killed after slightly more than 10 s.
  for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; waited += 10) {
    if (waited > 10000) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return Fail("the program did not end after its window was closed");
    }
    usleep(10000);
  }
  // A death by signal is reported as shells do: signal 11 gives 139.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("map_ms=%.1f rss_kb=%ld status=%d\n", map_ms, rss, code);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: xprobe close WINDOW | selection | run SETTLE_MS -- PROGRAM [ARGS...]");
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return Fail("cannot open the display");
  int result = 2;
  if (std::strcmp(argv[1], "close") == 0 && argc == 3) {
    // Base 0 accepts decimal and hexadecimal IDs, so 0x1e00003 and 31457283 name the same window.
    SendClose(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
    result = 0;
  } else if (std::strcmp(argv[1], "selection") == 0) {
    result = PrintSelection(display);
  } else if (std::strcmp(argv[1], "run") == 0 && argc >= 5 && std::strcmp(argv[3], "--") == 0) {
    // The tail of argv keeps its terminating null pointer, which execvp needs.
    result = Run(display, std::atoi(argv[2]), argv + 4);
  } else {
    result = Fail("unknown command");
  }
  XCloseDisplay(display);
  return result;
}
