// Starts a program and watches the X screen until the first card of it shows: the
// time from the start of the process to the first card on the screen, as a player
// sees it, without asking the program anything. Then it waits until the program's
// main window has been mapped for a while, reads the process's peak resident set and
// ends the program.
//
//   orv_firstcard [--settle MS] [--timeout MS] [--until-mapped] -- program [arguments...]
//
// prints one line: "first-card <ms> mapped <ms> peak-rss <kB> main-cpu <ms>", or a
// message on the error output and exit status 1. With --until-mapped the watch ends
// once the program's first window is on the screen (a box, say): first-card is -1. main-cpu is the time the program's
// main (GUI) thread had run when its first card showed: what the start costs the thread
// everything waits for, little changed by other work on a busy machine.
//
// A card is a block of card-white pixels (pure white) at least CardBlockW x CardBlockH
// large inside the program's largest window, outside the parts of it that other
// windows (the splash) cover. The window is read when the X server reports that it was
// drawn on (the DAMAGE extension), through shared memory: the watching costs the
// server one copy of the window per drawing, not a copy every few milliseconds, and
// the answer comes within PollMs of the drawing.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int PollMs = 2;
// How often the program's windows are looked up again (a window that came or went).
constexpr int LookMs = 20;
// Smaller than any card size the program draws (55 x 74) and than the white of a
// face around its pips, larger than anything white in menus, bars and buttons.
constexpr int CardBlockW = 20;
constexpr int CardBlockH = 30;

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void sleepMs(int ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&t, nullptr);
}

long peakRssKb(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The time a thread has run, from the scheduler's accounting; -1 when unknown.
double threadCpuMs(pid_t pid, pid_t tid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/schedstat");
  unsigned long long ns = 0;
  return (f >> ns) ? ns / 1e6 : -1;
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

int ignoreErrors(Display*, XErrorEvent*) { return 0; }  // a window that went meanwhile

// The first 32-bit value of a window property (0 when it has none).
unsigned long property(Display* d, Window w, Atom name, Atom kind) {
  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long value = 0;
  if (XGetWindowProperty(d, w, name, 0, 1, False, kind, &type, &format, &n, &after, &data) == Success && data &&
      format == 32 && n >= 1)
    value = *reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return value;
}

struct Atoms {
  Atom pid, type, splash;
};

// The window of a top-level that the program made: the top-level itself, or under a
// window manager the one inside its frame that carries the process's number (0: none).
Window clientOf(Display* d, Window w, const Atoms& a, int depth = 0) {
  if (property(d, w, a.pid, XA_CARDINAL) != 0) return w;
  if (depth >= 2) return 0;
  Window r = 0, parent = 0, *kids = nullptr;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &r, &parent, &kids, &n))
    for (unsigned i = 0; i < n && !found; ++i) found = clientOf(d, kids[i], a, depth + 1);
  if (kids) XFree(kids);
  return found;
}

// Whether a top-level window is one of the program's own, its splash left out: the
// splash shows pictures of cards, not the cards of a game. A window manager's frame
// counts by the window in it.
bool isProgramWindow(Display* d, Window w, const Atoms& a, pid_t pid) {
  static std::map<Window, bool> known;  // the properties are set before a window maps
  const auto it = known.find(w);
  if (it != known.end()) return it->second;
  const Window client = clientOf(d, w, a);
  const bool ours = client != 0 && static_cast<pid_t>(property(d, client, a.pid, XA_CARDINAL)) == pid &&
                    property(d, client, a.type, XA_ATOM) != a.splash;
  // A frame made empty is asked again: it may hold the program's window later.
  if (client != 0) known[w] = ours;
  return ours;
}

struct Screenful {
  Window window = 0;
  Rect main;                 // the program's largest viewable window but the splash
  std::vector<Rect> above;   // viewable windows stacked over it
  bool found = false;
};

// The program's windows as they stand now, in stacking order.
Screenful look(Display* d, Window root, const Atoms& atoms, pid_t pid) {
  Screenful s;
  Window r = 0, parent = 0, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, root, &r, &parent, &kids, &n)) return s;
  std::vector<Rect> viewable;
  std::vector<bool> ours;
  std::vector<Window> ids;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable) continue;
    viewable.push_back({a.x, a.y, a.width, a.height});
    ours.push_back(isProgramWindow(d, kids[i], atoms, pid));
    ids.push_back(kids[i]);
  }
  if (kids) XFree(kids);
  int best = -1;
  for (size_t i = 0; i < viewable.size(); ++i)
    if (ours[i] && (best < 0 || viewable[i].w * viewable[i].h > viewable[best].w * viewable[best].h))
      best = static_cast<int>(i);
  if (best < 0) return s;
  s.found = true;
  s.window = ids[best];
  s.main = viewable[best];
  for (size_t i = best + 1; i < viewable.size(); ++i) s.above.push_back(viewable[i]);
  return s;
}

// Whether a block of pure white of the card block's size lies in the image (whose
// origin is at Origin on the screen), outside the covered rectangles. Each column
// counts the white pixels straight above it; a row with CardBlockW neighbouring
// columns of at least CardBlockH is a card.
bool hasCard(const XImage* img, const Rect& origin, const std::vector<Rect>& covered) {
  std::vector<int> up(img->width, 0);
  for (int y = 0; y < img->height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(img->data + y * img->bytes_per_line);
    int run = 0;
    for (int x = 0; x < img->width; ++x) {
      bool white = (row[x] & 0xFFFFFFu) == 0xFFFFFFu;
      if (white)
        for (const Rect& c : covered)
          if (c.contains(origin.x + x, origin.y + y)) {
            white = false;
            break;
          }
      up[x] = white ? up[x] + 1 : 0;
      run = up[x] >= CardBlockH ? run + 1 : 0;
      if (run >= CardBlockW) return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int settleMs = 3000, timeoutMs = 30000;
  bool untilMapped = false;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--settle" && i + 1 < argc) settleMs = std::atoi(argv[++i]);
    else if (a == "--timeout" && i + 1 < argc) timeoutMs = std::atoi(argv[++i]);
    else if (a == "--until-mapped") untilMapped = true;
    else if (a == "--") { ++i; break; }
    else break;
  }
  if (i >= argc) {
    std::fprintf(stderr, "usage: %s [--settle MS] [--timeout MS] [--until-mapped] -- program [arguments...]\n", argv[0]);
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  if (!XShmQueryExtension(d)) {
    std::fprintf(stderr, "the X server has no shared memory images\n");
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
    std::fprintf(stderr, "the X server does not report drawing (DAMAGE)\n");
    return 1;
  }
  XSetErrorHandler(ignoreErrors);
  const int screen = DefaultScreen(d);
  const Window root = RootWindow(d, screen);
  const Atoms atoms{XInternAtom(d, "_NET_WM_PID", False), XInternAtom(d, "_NET_WM_WINDOW_TYPE", False),
                    XInternAtom(d, "_NET_WM_WINDOW_TYPE_SPLASH", False)};
  const int screenW = DisplayWidth(d, screen), screenH = DisplayHeight(d, screen);

  XShmSegmentInfo shm{};
  shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(screenW) * screenH * 4, IPC_CREAT | 0600);
  if (shm.shmid < 0) {
    std::fprintf(stderr, "no shared memory\n");
    return 1;
  }
  shm.shmaddr = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
  shm.readOnly = False;
  XShmAttach(d, &shm);
  XSync(d, False);
  shmctl(shm.shmid, IPC_RMID, nullptr);  // goes with the last detach

  const double start = nowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[i], argv + i);
    std::perror(argv[i]);
    _exit(127);
  }
  double mapped = -1, card = -1, looked = -LookMs, mainCpu = -1;
  XImage* img = nullptr;
  Rect imgRect;
  Screenful s;
  Damage damage = 0;
  int status = 0;
  bool ended = false;
  while (nowMs() - start < timeoutMs) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      break;
    }
    if (card < 0) {
      bool drawn = false;
      if (nowMs() - looked >= LookMs) {
        looked = nowMs();
        const Screenful now = look(d, root, atoms, pid);
        if (now.found && now.window != s.window) {
          // A new main window: watched for drawing from now on, and read once as it is.
          if (damage) XDamageDestroy(d, damage);
          damage = XDamageCreate(d, now.window, XDamageReportNonEmpty);
          drawn = true;
          if (mapped < 0) mapped = nowMs() - start;
        }
        // Windows over it that came or went change what shows of it.
        if (now.found && now.above.size() != s.above.size()) drawn = true;
        if (now.found) s = now;
        if (untilMapped && mapped >= 0) break;
      }
      while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == damageEvent + XDamageNotify) drawn = true;
      }
      if (drawn && damage) {
        XDamageSubtract(d, damage, None, None);
        Rect r = s.main;
        // Only what lies on the screen can be read.
        if (r.x < 0) { r.w += r.x; r.x = 0; }
        if (r.y < 0) { r.h += r.y; r.y = 0; }
        if (r.x + r.w > screenW) r.w = screenW - r.x;
        if (r.y + r.h > screenH) r.h = screenH - r.y;
        if (r.w > 0 && r.h > 0) {
          if (!img || r.w != imgRect.w || r.h != imgRect.h) {
            if (img) {
              img->data = nullptr;
              XDestroyImage(img);
            }
            img = XShmCreateImage(d, DefaultVisual(d, screen), DefaultDepth(d, screen), ZPixmap, shm.shmaddr, &shm,
                                  r.w, r.h);
          }
          imgRect = r;
          if (img && img->bits_per_pixel == 32 && XShmGetImage(d, root, img, r.x, r.y, AllPlanes) &&
              hasCard(img, r, s.above)) {
            card = nowMs() - start;
            mainCpu = threadCpuMs(pid, pid);
          }
        }
      }
      XFlush(d);
      // Until the next drawing is reported, or the next look at the windows.
      pollfd fd{ConnectionNumber(d), POLLIN, 0};
      if (!XPending(d)) poll(&fd, 1, PollMs);
      continue;
    }
    if (nowMs() - start >= mapped + settleMs) break;
    sleepMs(PollMs);
  }
  if (damage) XDamageDestroy(d, damage);
  const long rss = ended ? -1 : peakRssKb(pid);
  if (!ended) {
    kill(pid, SIGTERM);
    for (int k = 0; k < 200 && waitpid(pid, &status, WNOHANG) != pid; ++k) sleepMs(10);
    if (kill(pid, 0) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
  }
  if (img) {
    img->data = nullptr;
    XDestroyImage(img);
  }
  XShmDetach(d, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(d);
  if (ended) {
    std::fprintf(stderr, "the program ended before its first card showed (status %d; first window mapped at %.1f ms)\n",
                 status, mapped);
    return 1;
  }
  if ((card < 0 && !(untilMapped && mapped >= 0)) || rss < 0) {
    if (mapped < 0)
      std::fprintf(stderr, "no card on the screen within %d ms (window never mapped)\n", timeoutMs);
    else
      std::fprintf(stderr, "no card on the screen within %d ms (first window mapped at %.1f ms)\n", timeoutMs, mapped);
    return 1;
  }
  std::printf("first-card %.1f mapped %.1f peak-rss %ld main-cpu %.1f\n", card, mapped, rss, mainCpu);
  return 0;
}
