// Watches a running program at rest: over a span of time, the CPU time its process used
// and how often it drew on its windows, read from outside without asking the program
// anything. Each drawing the X server sees on one of the program's viewable top-level
// windows (the DAMAGE extension, one report per drawn rectangle) counts once, with the
// area it covered.
//
//   orv_idlewatch --pid PID [--settle MS] [--span MS]
//
// waits Settle ms (default 3000), then watches Span ms (default 60000) and prints one
// line: "cpu-ms <ms> drawings <n> drawn-px <pixels> windows <n>", or a message on the
// error output and exit status 1 (the program ended, no X server, no DAMAGE).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// How often the program's windows are looked up again (a window that came or went).
constexpr int LookMs = 250;

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The CPU time (user and system, all threads) the process has used; -1 once it is gone.
double processCpuMs(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(f, line)) return -1;
  // The name in parentheses may hold blanks: the fields are counted after its end.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
    if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
  }
  return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }  // a window that went meanwhile

unsigned long windowPid(Display* d, Window w, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long value = 0;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
      data && format == 32 && n >= 1)
    value = *reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return value;
}

// Adds a damage watch to every viewable top-level window of the program not watched yet.
void watchWindows(Display* d, Window root, Atom pidAtom, pid_t pid, std::map<Window, Damage>& watched) {
  Window r = 0, parent = 0, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, root, &r, &parent, &kids, &n)) return;
  for (unsigned i = 0; i < n; ++i) {
    if (watched.count(kids[i])) continue;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable) continue;
    if (static_cast<pid_t>(windowPid(d, kids[i], pidAtom)) != pid) continue;
    watched[kids[i]] = XDamageCreate(d, kids[i], XDamageReportRawRectangles);
  }
  if (kids) XFree(kids);
}

}  // namespace

int main(int argc, char** argv) {
  pid_t pid = 0;
  int settle = 3000, span = 60000;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--pid") && i + 1 < argc) pid = static_cast<pid_t>(std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc) settle = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--span") && i + 1 < argc) span = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: %s --pid PID [--settle MS] [--span MS]\n", argv[0]);
      return 1;
    }
  }
  if (pid <= 0) {
    std::fprintf(stderr, "no --pid\n");
    return 1;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    return 1;
  }
  XSetErrorHandler(ignoreErrors);
  const Window root = DefaultRootWindow(d);
  const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);

  usleep(static_cast<useconds_t>(settle) * 1000);
  std::map<Window, Damage> watched;
  watchWindows(d, root, pidAtom, pid, watched);
  XSync(d, False);
  // What was reported before the span (the windows' present contents) is not counted.
  while (XPending(d)) {
    XEvent e;
    XNextEvent(d, &e);
  }
  const double cpu0 = processCpuMs(pid);
  if (cpu0 < 0) {
    std::fprintf(stderr, "the program %d is not running\n", static_cast<int>(pid));
    return 1;
  }
  long drawings = 0;
  long long pixels = 0;
  const double start = nowMs();
  double nextLook = start + LookMs;
  for (;;) {
    const double t = nowMs();
    if (t >= start + span) break;
    if (t >= nextLook) {
      watchWindows(d, root, pidAtom, pid, watched);
      nextLook = t + LookMs;
    }
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::min(start + span, nextLook) - t) + 1);
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == damageEvent + XDamageNotify) {
        const auto* n = reinterpret_cast<XDamageNotifyEvent*>(&e);
        ++drawings;
        pixels += static_cast<long long>(n->area.width) * n->area.height;
      }
    }
  }
  const double cpu1 = processCpuMs(pid);
  if (cpu1 < 0) {
    std::fprintf(stderr, "the program %d ended while watched\n", static_cast<int>(pid));
    return 1;
  }
  std::printf("cpu-ms %.0f drawings %ld drawn-px %lld windows %zu\n", cpu1 - cpu0, drawings, pixels, watched.size());
  XCloseDisplay(d);
  return 0;
}
