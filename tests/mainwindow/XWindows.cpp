/*
 * Reads window facts from an X server over one xcb connection that lives as long as the object.
 * The constructor connects and finds the root window of the display's screen; a query about one
 * window then turns its text into an id, checks connected(), waits for the server's reply and
 * converts it to Qt values. Named properties go through Connection::property(), which resolves the
 * name to an atom first. Failures come back as empty values or false, so a caller that must tell a
 * dead server from an empty answer has to ask connected(). Without ORV_TEST_XCB the same methods
 * are stubs.
 */
#include "tests/mainwindow/XWindows.h"

#ifdef ORV_TEST_XCB
#include <xcb/xcb.h>
#endif

#include <QByteArray>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orv::test {

#ifdef ORV_TEST_XCB

namespace {

// A reply xcb handed over, freed with the C library's free as xcb asks.
struct FreeReply {
  void operator()(void* P) const { std::free(P); }
};
// Null when the request failed, for instance because the window is gone, so test a reply before
// reading it. Pointers into it, such as a property's value, die with it.
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Nothing for text that is no number and for 0, which X uses for "no window", so neither reaches
// the server.
std::optional<xcb_window_t> idOf(const QString& Window) {
  bool ok = false;
  const uint id = Window.trimmed().toUInt(&ok, 0);  // decimal, or "0x..."
  if (!ok || id == 0) return std::nullopt;
  return xcb_window_t(id);
}

QString textOf(xcb_window_t Id) { return QString::number(Id); }

}  // namespace

struct XWindows::Connection {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = 0;
  QString why;
  // Filled by const queries, hence mutable. An atom keeps its number while this connection is
  // open, so entries need no refresh.
  mutable std::map<std::string, xcb_atom_t> atoms;

  xcb_atom_t atom(const char* Name) const {
    if (const auto known = atoms.find(Name); known != atoms.end()) return known->second;
    // The 0 is only_if_exists: a name the server has not seen yet is created, which leaves NONE to
    // mean that the request failed.
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(Name)), Name), nullptr));
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    // A failure is not remembered, so a later call asks again.
    if (a != XCB_ATOM_NONE) atoms[Name] = a;
    return a;
  }
  QString atomName(xcb_atom_t A) const {
    Reply<xcb_get_atom_name_reply_t> r(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, A), nullptr));
    if (!r) return {};
    return QString::fromLatin1(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get()));
  }
  // The property's value, or nothing when the window has none (or is gone).
  struct Value {
    xcb_atom_t Type = XCB_ATOM_NONE;
    int Format = 0;
    QByteArray Bytes;
  };
  std::optional<Value> property(xcb_window_t W, const char* Name) const {
    const xcb_atom_t a = atom(Name);
    if (a == XCB_ATOM_NONE) return std::nullopt;
    // The length is counted in 32-bit units: 65536 of them, so at most 262144 bytes come back and
    // a longer value is cut. Any type is accepted, so callers check Format, and Type where it
    // matters.
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, W, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 16), nullptr));
    if (!r || r->type == XCB_ATOM_NONE) return std::nullopt;
    Value v;
    v.Type = r->type;
    v.Format = r->format;
    // Copies the bytes, because the reply is freed on return. The length is in bytes whatever the
    // format: two atoms give 8.
    v.Bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())), xcb_get_property_value_length(r.get()));
    return v;
  }
};

XWindows::XWindows(const QString& Display) : c_(std::make_unique<Connection>()) {
  int screen = 0;
  c_->c = xcb_connect(Display.toLocal8Bit().constData(), &screen);
  // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
  // destructor still disconnects it.
  if (xcb_connection_has_error(c_->c)) {
    c_->why = QStringLiteral("no connection to the X server ") + Display;
    return;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_->c));
  // Screens are reached by stepping from the first. Asked for screen 1 on a server with a single
  // screen, one step leaves rem at 0, root stays 0 and connected() reports why.
  for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
  if (it.rem) c_->root = it.data->root;
  else c_->why = QStringLiteral("the X server has no screen ") + QString::number(screen);
}

XWindows::~XWindows() {
  if (c_->c) xcb_disconnect(c_->c);
}

bool XWindows::connected(QString* Why) const {
  // Asked afresh on each call, since a connection that opened well can break later; why is still
  // empty then and the general text is used.
  const bool ok = c_->c && !xcb_connection_has_error(c_->c) && c_->root != 0;
  if (!ok && Why) *Why = c_->why.isEmpty() ? QStringLiteral("the connection to the X server broke") : c_->why;
  return ok;
}

QString XWindows::root() const { return connected() ? textOf(c_->root) : QString(); }

QStringList XWindows::ofProcess(std::int64_t Pid) const {
  if (!connected()) return {};
  const xcb_atom_t pidAtom = c_->atom("_NET_WM_PID");
  xcb_connection_t* c = c_->c;
  // The whole tree, a level at a time, every question of a level sent before the first
  // answer is read.
  std::map<xcb_window_t, std::vector<xcb_window_t>> children;
  std::map<xcb_window_t, bool> matches;
  std::vector<xcb_window_t> level{c_->root};
  while (!level.empty()) {
    std::vector<xcb_query_tree_cookie_t> trees;
    for (xcb_window_t w : level) trees.push_back(xcb_query_tree(c, w));
    std::vector<xcb_window_t> next;
    for (std::size_t i = 0; i < level.size(); ++i) {
      Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, trees[i], nullptr));
      if (!r) continue;  // gone meanwhile
      const xcb_window_t* kids = xcb_query_tree_children(r.get());
      // A window whose query failed gets no entry here, which list() below takes as having no
      // children.
      std::vector<xcb_window_t>& mine = children[level[i]];
      mine.assign(kids, kids + xcb_query_tree_children_length(r.get()));
      next.insert(next.end(), mine.begin(), mine.end());
    }
    std::vector<xcb_get_property_cookie_t> pids;
    // One 32-bit unit is enough for a process id. A property of another type comes back without a
    // value, which the length test below rejects.
    for (xcb_window_t w : next) pids.push_back(xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1));
    for (std::size_t i = 0; i < next.size(); ++i) {
      Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(c, pids[i], nullptr));
      matches[next[i]] = r && r->format == 32 && xcb_get_property_value_length(r.get()) >= 4 &&
                         std::int64_t(*static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()))) == Pid;
    }
    level = std::move(next);
  }
  QStringList out;
  // The tree was gathered level by level but is listed differently: the matching children of a
  // window, then each child's subtree. If the root holds A and B, A holds C, C holds D and B holds
  // E, the order is A, B, C, D, E, where level order would put E before D.
  std::function<void(xcb_window_t)> list = [&](xcb_window_t w) {
    const auto kids = children.find(w);
    if (kids == children.end()) return;
    for (xcb_window_t k : kids->second)
      if (matches[k]) out << textOf(k);
    // Descends through windows that do not match as well, since a match can lie beneath them.
    for (xcb_window_t k : kids->second) list(k);
  };
  list(c_->root);
  return out;
}

QString XWindows::wmName(const QString& Window) const {
  const auto id = idOf(Window);
  if (!id || !connected()) return {};
  const auto v = c_->property(*id, "WM_NAME");
  if (!v || v->Format != 8) return {};
  // Qt writes it as UTF-8; a STRING is Latin-1.
  return v->Type == XCB_ATOM_STRING ? QString::fromLatin1(v->Bytes) : QString::fromUtf8(v->Bytes);
}

QString XWindows::name(const QString& Window) const {
  const auto id = idOf(Window);
  if (!id || !connected()) return {};
  // An empty _NET_WM_NAME counts as absent and falls through to WM_NAME.
  if (const auto v = c_->property(*id, "_NET_WM_NAME"); v && v->Format == 8 && !v->Bytes.isEmpty())
    return QString::fromUtf8(v->Bytes);
  return wmName(Window);
}

QStringList XWindows::atoms(const QString& Window, const char* Property) const {
  const auto id = idOf(Window);
  if (!id || !connected()) return {};
  const auto v = c_->property(*id, Property);
  if (!v || v->Type != XCB_ATOM_ATOM || v->Format != 32) return {};
  QStringList out;
  const auto* a = reinterpret_cast<const xcb_atom_t*>(v->Bytes.constData());
  // Each name costs a round trip. An atom whose name cannot be fetched stays as an empty string,
  // so entries keep the property's order and count.
  for (qsizetype i = 0; i < v->Bytes.size() / qsizetype(sizeof(xcb_atom_t)); ++i) out << c_->atomName(a[i]);
  return out;
}

std::vector<std::uint32_t> XWindows::numbers(const QString& Window, const char* Property) const {
  const auto id = idOf(Window);
  if (!id || !connected()) return {};
  const auto v = c_->property(*id, Property);
  if (!v || v->Format != 32) return {};
  const auto* n = reinterpret_cast<const std::uint32_t*>(v->Bytes.constData());
  return std::vector<std::uint32_t>(n, n + v->Bytes.size() / 4);
}

QString XWindows::wmState(const QString& Window) const {
  const auto id = idOf(Window);
  if (!id || !connected()) return {};
  const auto v = c_->property(*id, "WM_STATE");
  // The state is the first number; the size test keeps an empty property from being read.
  if (!v || v->Format != 32 || v->Bytes.size() < 4) return {};
  switch (*reinterpret_cast<const std::uint32_t*>(v->Bytes.constData())) {
    case 0: return QStringLiteral("Withdrawn");
    case 1: return QStringLiteral("Normal");
    case 2: return QStringLiteral("Zoomed");
    case 3: return QStringLiteral("Iconic");
    case 4: return QStringLiteral("Inactive");
  }
  return QStringLiteral("unknown");
}

bool XWindows::viewable(const QString& Window) const {
  const auto id = idOf(Window);
  if (!id || !connected()) return false;
  Reply<xcb_get_window_attributes_reply_t> r(
      xcb_get_window_attributes_reply(c_->c, xcb_get_window_attributes(c_->c, *id), nullptr));
  return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRect XWindows::onScreen(const QString& Window) const {
  const auto id = idOf(Window);
  if (!id || !connected()) return {};
  Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c_->c, xcb_get_geometry(c_->c, *id), nullptr));
  if (!g) return {};
  // Window coordinates start inside the border, so the outer corner lies at minus its width: with
  // a border of 2, the point (-2, -2) is translated to the root's coordinates.
  const int16_t border = int16_t(g->border_width);
  Reply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
      c_->c, xcb_translate_coordinates(c_->c, *id, g->root, int16_t(-border), int16_t(-border)), nullptr));
  if (!t) return {};
  return QRect(t->dst_x, t->dst_y, g->width, g->height);
}

QString XWindows::parent(const QString& Window) const {
  const auto id = idOf(Window);
  if (!id || !connected()) return {};
  Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c_->c, xcb_query_tree(c_->c, *id), nullptr));
  // The root window's parent is 0, so it answers "0", which idOf() refuses; an empty string means
  // that the query failed.
  return r ? textOf(r->parent) : QString();
}

#else  // built without libxcb's headers

// Empty, but it must be a complete type here for make_unique and for the destructor of c_.
struct XWindows::Connection {};

XWindows::XWindows(const QString&) : c_(std::make_unique<Connection>()) {}
XWindows::~XWindows() = default;
// The one stub that gives a reason; the others return what a failed query returns.
bool XWindows::connected(QString* Why) const {
  if (Why) *Why = QStringLiteral("the tests were built without libxcb (scripts/deps.sh --with-wm)");
  return false;
}
QString XWindows::root() const { return {}; }
QStringList XWindows::ofProcess(std::int64_t) const { return {}; }
QString XWindows::name(const QString&) const { return {}; }
QString XWindows::wmName(const QString&) const { return {}; }
QStringList XWindows::atoms(const QString&, const char*) const { return {}; }
std::vector<std::uint32_t> XWindows::numbers(const QString&, const char*) const { return {}; }
QString XWindows::wmState(const QString&) const { return {}; }
bool XWindows::viewable(const QString&) const { return false; }
QRect XWindows::onScreen(const QString&) const { return {}; }
QString XWindows::parent(const QString&) const { return {}; }

#endif

}  // namespace orv::test
