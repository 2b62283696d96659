#pragma once
// What an X server tells of its windows, asked over one connection of the test's own.
// The window manager tests used to ask xprop, xwininfo and xdotool's search for each
// answer: a process started per question, thousands in a run, most of what those
// tests cost. The answers are the ones those tools give: a window is named by its id
// in decimal, as xdotool prints it (an id in hex, "0x...", is read too), and a window
// that is gone, or a server that went away, answers as a tool that failed does: empty.
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace orv::test {

class XWindows {
 public:
  // Connects to Display (":N"); connected() tells whether it did, and why not.
  explicit XWindows(const QString& Display);
  ~XWindows();
  XWindows(const XWindows&) = delete;
  XWindows& operator=(const XWindows&) = delete;

  bool connected(QString* Why = nullptr) const;

  QString root() const;
  // The windows whose _NET_WM_PID is Pid, in the order xdotool's search lists them (the
  // children of a window before their own children).
  QStringList ofProcess(std::int64_t Pid) const;
  // The window's title: _NET_WM_NAME, or WM_NAME where it has none (xdotool's
  // getwindowname).
  QString name(const QString& Window) const;
  // The title WM_NAME alone (what xdotool's search matches a name against).
  QString wmName(const QString& Window) const;
  // The names of the atoms an ATOM property holds (_NET_WM_WINDOW_TYPE, _NET_WM_STATE);
  // empty when the window has no such property.
  QStringList atoms(const QString& Window, const char* Property) const;
  // The numbers a 32-bit property holds (CARDINAL, WINDOW: _NET_FRAME_EXTENTS,
  // _NET_WORKAREA, WM_TRANSIENT_FOR); empty when the window has no such property.
  std::vector<std::uint32_t> numbers(const QString& Window, const char* Property) const;
  // xprop's "window state" of WM_STATE: "Withdrawn", "Normal", "Zoomed", "Iconic" or
  // "Inactive"; empty while the window manager has set none.
  QString wmState(const QString& Window) const;
  // Whether the window and all its ancestors are mapped (xwininfo's IsViewable).
  bool viewable(const QString& Window) const;
  // xwininfo's "Absolute upper-left X/Y" (the outer corner of the window's border, on
  // the screen) and its Width and Height (inside the border); an empty rectangle when
  // the server cannot tell.
  QRect onScreen(const QString& Window) const;
  // The window's parent (xwininfo -tree's "Parent window id"); empty when it cannot
  // tell.
  QString parent(const QString& Window) const;

 private:
  struct Connection;
  std::unique_ptr<Connection> c_;
};

}  // namespace orv::test
