// The main window's geometry: per-game window records, maximise and restore, the card
// size that fits the screen, the screen check of the large layouts and the tray.

#include "mainwindow/MainForm.h"

#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/CardImages.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "dialogs/ResWarnDlg.h"
#include "platform/StartupTrace.h"
#include "session/GameTables.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/StatusBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orv {

QRect FitWindowToScreen(QRect Wanted, const QRect& Available, bool KeepPosition, QMargins Frame, QSize MinSize) {
  if (!Available.isValid()) return Wanted;
  // A damaged record can hold a zero, negative or huge size: the window never becomes
  // smaller than a usable minimum nor, with its frame, larger than the screen area.
  const int frameW = Frame.left() + Frame.right();
  const int frameH = Frame.top() + Frame.bottom();
  const int roomW = std::max(1, Available.width() - frameW);
  const int roomH = std::max(1, Available.height() - frameH);
  const int w = std::clamp(Wanted.width(), std::min(MinSize.width(), roomW), roomW);
  const int h = std::clamp(Wanted.height(), std::min(MinSize.height(), roomH), roomH);
  QRect r(Wanted.topLeft(), QSize(w, h));
  if (KeepPosition) {
    // Moved back onto the screen by as little as needed, frame and all: a caption
    // above the screen could not be taken to drag the window back. Where the frame is
    // larger than the screen, its top and left stay on it.
    r.moveLeft(std::max(Available.left(), std::min(r.left(), Available.right() + 1 - (w + frameW))));
    r.moveTop(std::max(Available.top(), std::min(r.top(), Available.bottom() + 1 - (h + frameH))));
  }
  return r;
}

bool LayoutNeedsLargeScreen(int BaseGameNumber, int GameNumber) {
  static constexpr int bases[] = {265, 266, 272, 273, 278, 279, 292, 295, 306, 342, 378};
  static constexpr int games[] = {310, 317, 318, 324, 327, 338};
  return std::find(std::begin(bases), std::end(bases), BaseGameNumber) != std::end(bases) ||
         std::find(std::begin(games), std::end(games), GameNumber) != std::end(games);
}

int FittingCardSize(int Asked, int LayoutW, int LayoutH, QSize Screen, double Aspect) {
  if (Aspect < 1.1) Aspect = 1.0;
  auto scaled = [&](int w, int h) {
    const double fw = w < 71 ? 1.05 : 1.0;
    const double fh = h < 96 ? 1.05 : 1.0;
    return QSize(static_cast<int>(std::lround(LayoutW * fw * w / 71.0)),
                 static_cast<int>(std::lround(LayoutH * fh * h / 96.0)));
  };
  const QSize normal = scaled(71, static_cast<int>(std::lround(96 * Aspect)));
  const QSize large = scaled(89, static_cast<int>(std::lround(120 * Aspect)));
  int r = Asked;
  if (Asked == LargeCardSize && (Screen.width() < large.width() || Screen.height() - 29 < large.height()))
    r = NormalCardSize;
  if ((Asked == NormalCardSize || Asked == LargeCardSize) &&
      (Screen.width() < normal.width() || Screen.height() - 5 < normal.height()))
    r = SmallCardSize;
  return r;
}

QRect TMain_F::AvailableScreen() const {
  if (env_.AvailableScreen) return env_.AvailableScreen();
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QSize TMain_F::LargestBoardView() const {
  QSize largest = AvailableScreen().size();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) largest = largest.expandedTo(screen->virtualSize());
  if (ScrollBox1) largest = largest.expandedTo(ScrollBox1->viewport()->size());
  return largest;
}

TGameWindowRec* TMain_F::WindowRecord(int Number) { return records_->WindowRecord(Number); }

// --- where the window sits ---
// A stored Top and Left are the frame's, as the window manager draws it round the
// window; a stored size is the client area's. Qt's setGeometry() places the client area:
// the frame is added round it here, from the frame the window has when it is neither
// maximised nor minimised (a maximised frame may have no borders).

void TMain_F::NoteNormalFrame() {
  // During a restore the frame may still be the maximised one.
  if (restoreDue_ || unframedRestoreDue_) return;
  if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) return;
  const QWindow* window = windowHandle();
  if (!window || !window->handle()) return;
  const QMargins m = window->frameMargins();
  // A window the window manager has not framed yet tells no frame; one on the screen
  // without a frame (no window manager, or none that frames it) has none to tell.
  if (m.isNull() && (normalFrameKnown_ || !window->isExposed())) return;
  if (LessFrame(m)) return;
  const bool first = !normalFrameKnown_;
  normalFrame_ = m;
  normalFrameKnown_ = true;
  if (first) {
    // A place asked for while the frame was not known is taken now; a window placed
    // before it was framed (the window manager may leave it so) lies with its frame on
    // the screen.
    const QRect fitted = FitWindowToScreen(placeAsked_.value_or(QRect(FramePosition(), size())), AvailableScreen(),
                                           true, normalFrame_);
    placeAsked_.reset();
    if (QRect(fitted.topLeft() + QPoint(m.left(), m.top()), fitted.size()) != geometry()) PlaceFrame(fitted);
  }
}

bool TMain_F::FrameKnown() {
  if (!normalFrameKnown_) NoteNormalFrame();
  return normalFrameKnown_;
}

QMargins TMain_F::NormalFrame() {
  FrameKnown();
  return normalFrame_;
}

QPoint TMain_F::FramePosition() {
  // Before the frame is known the window's position is still the frame's (Qt keeps it
  // so until the window is framed), or the one asked for meanwhile.
  if (!FrameKnown()) return placeAsked_ ? placeAsked_->topLeft() : pos();
  return geometry().topLeft() - QPoint(normalFrame_.left(), normalFrame_.top());
}

void TMain_F::PlaceFrame(const QRect& Where) {
  const QScopedValueRollback<bool> placing(placing_, true);
  if (FrameKnown()) {
    setGeometry(QRect(Where.topLeft() + QPoint(normalFrame_.left(), normalFrame_.top()), Where.size()));
  } else if (!testAttribute(Qt::WA_WState_Created)) {
    // Not on its way to the screen yet: Qt asks the window manager to take the position
    // as the frame's. A window manager may take it for the client area's all the same
    // (fluxbox now and then does): the frame is put there once it is known.
    resize(Where.size());
    move(Where.topLeft());
    placeAsked_ = Where;
  } else {
    // On its way to the screen: a size or place asked for while the window manager
    // frames the window may be taken for the size before, or for the client area's
    // place, so it waits for the frame.
    placeAsked_ = Where;
  }
}

void TMain_F::StoreWindowInto(TGameWindowRec& Rec, QPoint Frame, QSize Client) const {
  if (demoBarGrowth_.isValid() && Client == demoBarGrownTo_) Client -= demoBarGrowth_;
  const EngineContext& ctx = EngineContext::current();
  Rec.Top = static_cast<std::int16_t>(Frame.y());
  Rec.Left = static_cast<std::int16_t>(Frame.x());
  Rec.Width = static_cast<std::int16_t>(std::lround(Client.width() / ctx.CardWidthRatio));
  Rec.Height = static_cast<std::int16_t>(std::lround(Client.height() / ctx.CardHeightRatio));
}

QRect TMain_F::RecordWindow(const TGameWindowRec& Rec, QPoint Frame) const {
  const EngineContext& ctx = EngineContext::current();
  return QRect(Frame, QSize(static_cast<int>(std::lround(Rec.Width * ctx.CardWidthRatio)),
                            static_cast<int>(std::lround(Rec.Height * ctx.CardHeightRatio))));
}

void TMain_F::PlaceWindow(const TGameWindowRec& Rec, bool UsePosition) {
  const QRect wanted = RecordWindow(Rec, UsePosition ? QPoint(Rec.Left, Rec.Top) : FramePosition());
  const QRect fitted = FitWindowToScreen(wanted, AvailableScreen(), UsePosition, NormalFrame());
  const QRect where(UsePosition ? fitted.topLeft() : FramePosition(), fitted.size());
  PlaceFrame(where);
  // A place taken from the record is kept to should the window manager tell another
  // frame afterwards; a place the window has already is the window manager's.
  placeTarget_.reset();
  if (UsePosition && normalFrameKnown_) {
    placeTarget_ = where;
    placeTargetFrame_ = normalFrame_;
  }
}

void TMain_F::ApplyGameSettings(int Number) {
  UpdateCaption(Number);
  TGameWindowRec* rec = WindowRecord(Number);
  if (!rec) return;
  if (!isMaximized()) PlaceWindow(*rec, S.SaveWindowPosition);
  AutoPlayOff = rec->AutoPlayOff;
  // The Autoplay command and the game's help item come with the menus.
}

void TMain_F::StoreGameWindow(int Number) {
  if (isMaximized() || isMinimized() || inTray_) return;
  TGameWindowRec* rec = WindowRecord(Number);
  if (!rec) return;
  StoreWindowInto(*rec, FramePosition(), size());
}

void TMain_F::UpdateScrollRanges() {
  Board().UpdateScrollRange();
  ScrollBox1->syncFromModel();
}

void TMain_F::GrowClientToLayout(bool LimitToScreen, bool AsDealt) {
  TBoard& b = Board();
  // Everything around the board's visible area (menu, toolbar docks on any side,
  // status bar, frames) is measured rather than added up, so a bar docked at the
  // side is accounted for as well as one at the top. The scroll bars count as room: a
  // bar may still show for the room before (a maximised window narrower or lower than
  // the layout), and the layout is fit to the room the bars leave when they are away.
  const QWidget* viewport = ScrollBox1->viewport();
  QSize room = viewport->size();
  if (const QScrollBar* bar = ScrollBox1->verticalScrollBar(); bar->isVisible()) room.rwidth() += bar->width();
  if (const QScrollBar* bar = ScrollBox1->horizontalScrollBar(); bar->isVisible()) room.rheight() += bar->height();
  const int aroundW = width() - room.width();
  const int aroundH = height() - room.height();
  const int s = StatusBar1->isVisibleTo(this) ? StatusBar1->sizeHint().height() : 0;
  const int menu = menuBar() ? menuBar()->sizeHint().height() : 0;
  const bool shown = viewport->isVisible();
  // A board fit to the room (spread to fill it, or centred in it) is as large as the
  // room it was fit to: measured so, no room would be enough, and every deal, restore
  // or change of the card size would make the window a little larger than before. What
  // the layout needs is its extent without the fit, told from the board as it lies
  // (laying it out unscaled and back moved every card twice, at each deal).
  const bool fit = b.RelayoutEnabled && (b.ScaleX != 1.0 || b.ScaleY != 1.0 || b.OffsetX != 0 || b.OffsetY != 0);
  const TBoard::Extent layout = fit ? b.UnfitLayoutExtent() : b.LayoutExtent();
  int layoutW = layout.Width;
  int layoutH = layout.Height;
  if (AsDealt && dealtLayout_.isValid()) {
    // The layout as the window last grew for it. Play since then (automatic play's
    // first moves among them, which stack cards a step out on a pile) is shown in the
    // room the window had, as in a window that is not maximised: measured anew, a
    // restore grew the window past the size it was dealt and stored at.
    layoutW = dealtLayout_.width();
    layoutH = dealtLayout_.height();
  }
  dealtLayout_ = QSize(layoutW, layoutH);
  int needW = layoutW + (shown ? aroundW + 10 : b.GDelta + 20);
  int needH = layoutH + (shown ? aroundH + 10 : b.VDelta + 25 + s + menu);
  // The frame of the normal window: just after a restore from maximised the window
  // manager may still tell the maximised one. The window with its frame fits the
  // screen.
  const QMargins frame = NormalFrame();
  if (LimitToScreen) {
    const QRect avail = AvailableScreen();
    needW = std::min(needW, avail.width() - frame.left() - frame.right());
    needH = std::min(needH, avail.height() - frame.top() - frame.bottom());
  }
  // The window only grows here.
  const int w = std::max(width(), needW);
  const int h = std::max(height(), needH);
  if (w != width() || h != height()) {
    const QRect where = FitWindowToScreen(QRect(FramePosition(), QSize(w, h)), AvailableScreen(), true, frame);
    PlaceFrame(where);
    if (placeTarget_) {
      placeTarget_ = where;
      placeTargetFrame_ = frame;
    }
  }
}

void TMain_F::ResetBoardZoom() {
  TBoard& b = Board();
  b.OffsetX = b.OffsetY = 0;
  b.ScaleX = b.ScaleY = 1.0;
  b.RelayoutEnabled = true;
  b.Relayout();
  b.FitLayout();
  UpdateScrollRanges();
  ScrollBox1->view().invalidateAll();
  ScrollBox1->view().update();
}

void TMain_F::FitBoardToRoom() {
  // The window's layouts place the bars now rather than from the message loop, so the
  // room measured here, and by a deal that follows at once, is the room left.
  if (QWidget* centre = centralWidget(); centre && centre->layout()) centre->layout()->activate();
  if (layout()) layout()->activate();
  ResetBoardZoom();
}

void TMain_F::DemoBarMoved(bool Shown) {
  FitBoardToRoom();
  demoBarGrowth_ = QSize();
  if (!Shown || isMaximized() || isMinimized()) return;
  // The bar's room is taken from the screen where it has some, as a deal's layout
  // takes it; it is never stored as the game's own, and leaving the demonstration
  // gives the window its game's stored size again.
  const QSize before = size();
  GrowClientToLayout(true);
  if (size() == before) return;
  demoBarGrowth_ = size() - before;
  demoBarGrownTo_ = size();
  FitBoardToRoom();
}

void TMain_F::RestoreWindowGeometry() {
  // A window never seen normal before (started maximised) learns its normal frame only
  // now, and the window manager may tell it after the restore (openbox does, at any time
  // under load) or leave the window at the maximised place and size (icewm does): the
  // window is placed once the frame is the normal one.
  // The size is that of the game the window shows, also when it is restored under a
  // question of a command that has chosen another game.
  const int game = WindowGameNumber();
  if (std::exchange(restoreFrameUnseen_, false)) {
    unframedRestoreDue_ = true;
    PlaceOnceFramed(200, game);
    return;
  }
  if (const TGameWindowRec* rec = WindowRecord(game)) PlaceWindow(*rec, S.SaveWindowPosition);
  FitRestoredWindow();
}

void TMain_F::FitRestoredWindow() {
  ResetBoardZoom();
  GrowClientToLayout(true, true);
  UpdateScrollRanges();
  ScrollBox1->view().update();
}

void TMain_F::PlaceOnceFramed(int Ticks, int Game) {
  if (!unframedRestoreDue_) return;
  const QWindow* window = windowHandle();
  if (isMaximized() || isMinimized() || !window || !window->handle()) {
    unframedRestoreDue_ = false;
    return;
  }
  // A maximised frame has no side borders (openbox's, fluxbox's), a normal one has
  // (icewm keeps them when maximised too). A window manager that frames a normal window
  // without them is waited for a while.
  const QMargins m = window->frameMargins();
  if (m.left() <= 0 && m.right() <= 0 && Ticks > 0) {
    QTimer::singleShot(50, this, [this, Ticks, Game] { PlaceOnceFramed(Ticks - 1, Game); });
    return;
  }
  unframedRestoreDue_ = false;
  // The normal place is the record's when places are restored, else the one the window
  // was given at the start; never where the window manager has put it meanwhile.
  const TGameWindowRec* own = WindowRecord(Game);
  if (!own) {
    // A custom game that is gone has no record to place the window by.
    NoteNormalFrame();
    FitRestoredWindow();
    return;
  }
  TGameWindowRec rec = *own;
  if (!S.SaveWindowPosition && unframedPlace_) {
    rec.Left = static_cast<std::int16_t>(unframedPlace_->x());
    rec.Top = static_cast<std::int16_t>(unframedPlace_->y());
  }
  // The frame learnt now places the window there at once, not where it lies.
  placeAsked_ = RecordWindow(rec, QPoint(rec.Left, rec.Top));
  NoteNormalFrame();
  PlaceWindow(rec, true);
  FitRestoredWindow();
}

void TMain_F::changeEvent(QEvent* Event) {
  QMainWindow::changeEvent(Event);
  if (Event->type() != QEvent::WindowStateChange) return;
  const auto* e = static_cast<QWindowStateChangeEvent*>(Event);
  const bool wasMax = e->oldState() & Qt::WindowMaximized;
  const bool nowMax = isMaximized();
  if (isMinimized() && !(e->oldState() & Qt::WindowMinimized)) {
    // A minimise goes to the tray when the tray is on and there is one (which pauses
    // there); else the game pauses here.
    if (S.Tray && SetupTray()) QTimer::singleShot(0, this, &TMain_F::MinimizeToTray);
    else PauseForMinimise();
    return;
  }
  if (!isMinimized() && (e->oldState() & Qt::WindowMinimized)) ResumeAfterRestore();
  // Maximising and restoring from maximised are commands of the frame too.
  if (wasMax != nowMax && !isMinimized() && Menus) Menus->SystemCommand();
  if (!wasMax && nowMax) {
    restoreDue_ = false;
    // A window maximised before it was ever framed normal: the place it was asked to
    // show at is its normal place, taken at the restore.
    if (!normalFrameKnown_ && placeAsked_) unframedPlace_ = std::exchange(placeAsked_, std::nullopt)->topLeft();
    // The normal geometry is kept for the restore, in the record of the game the window
    // shows: the window manager may maximise it under a question of a command that has
    // chosen another game and not yet taken its window. It is the place and size the
    // window last had while it was normal, not what it has when the state is told: a
    // window manager may size the window for the maximise first (icewm does).
    if (TGameWindowRec* rec = WindowRecord(WindowGameNumber()); rec && normalPlace_.isValid())
      StoreWindowInto(*rec, normalPlace_.topLeft(), normalPlace_.size());
    QTimer::singleShot(0, this, &TMain_F::ResetBoardZoom);
  } else if (wasMax && !nowMax && !isMinimized()) {
    // The window manager may tell the state before it restores the frame and the
    // size: the window is placed and grown once they have come, never across them (a
    // size asked for meanwhile is taken for the maximised frame's, and the window comes
    // back larger and higher than it was). A window whose size and place do not change
    // still gets the restore a little later.
    restoreDue_ = true;
    restoreFrameUnseen_ = !normalFrameKnown_;
    QTimer::singleShot(0, this, &TMain_F::RestoreOnceNormal);
    QTimer::singleShot(RestoreFallbackMs, this, [this] {
      if (std::exchange(restoreDue_, false) && !isMaximized() && !isMinimized()) RestoreWindowGeometry();
    });
  }
}

void TMain_F::RestoreOnceNormal() {
  if (!restoreDue_ || isMaximized() || isMinimized() || geometry() == maximisedGeometry_) return;
  const QWindow* window = windowHandle();
  if (normalFrameKnown_ && window && window->handle() && window->frameMargins() != normalFrame_) return;
  restoreDue_ = false;
  RestoreWindowGeometry();
}

// A window manager may move and size the window for a change of its state before it
// tells the state (icewm maximises and restores so) or after it (openbox): a place and
// size are taken for the state the window is in once the window system's events of the
// moment have all been handled, never for the state it was in when they came. A busy
// window manager may tell the state a while after the size all the same: a window that
// lies as only a maximised one can is never taken for the normal window, nor one that
// does not for the maximised window.
void TMain_F::GeometryChanged(const QEvent& Event) {
  // A place asked for before the window was framed goes when the program has put the
  // window elsewhere since.
  if (!Event.spontaneous() && !placing_ && !normalFrameKnown_ && placeAsked_ &&
      QRect(pos(), size()) != *placeAsked_)
    placeAsked_.reset();
  // The program's own move or size is the window's at once.
  if (!Event.spontaneous()) {
    TakeGeometry();
    return;
  }
  if (std::exchange(geometryTakeDue_, true)) return;
  QTimer::singleShot(0, this, [this] {
    geometryTakeDue_ = false;
    TakeGeometry();
  });
}

bool TMain_F::LessFrame(const QMargins& Frame) const {
  // The maximised window's frame has fewer borders, or none (openbox's and fluxbox's),
  // and a window manager may tell it before the state.
  return normalFrameKnown_ && Frame != normalFrame_ && Frame.left() <= normalFrame_.left() &&
         Frame.top() <= normalFrame_.top() && Frame.right() <= normalFrame_.right() &&
         Frame.bottom() <= normalFrame_.bottom();
}

bool TMain_F::LiesMaximised(const QRect& Client) {
  // Across the whole work area, where the frame round a normal window (which has
  // borders) would not fit on it.
  const QRect avail = AvailableScreen();
  return Client.left() <= avail.left() && Client.right() >= avail.right() &&
         !avail.contains(Client.marginsAdded(normalFrame_));
}

void TMain_F::TakeGeometry() {
  if (!isVisible() || isMinimized()) return;
  if (isMaximized()) {
    NoteMaximised();
    return;
  }
  if (normalFrameKnown_ && LiesMaximised(geometry())) return;
  if (const QWindow* window = windowHandle(); window && window->handle() && LessFrame(window->frameMargins())) return;
  NoteNormalFrame();
  if (placeTarget_ && !restoreDue_) {
    // Placed round a frame the window manager has since changed, and not moved since:
    // the frame goes back to the place.
    const QRect asked(placeTarget_->topLeft() + QPoint(placeTargetFrame_.left(), placeTargetFrame_.top()),
                      placeTarget_->size());
    if (geometry() != asked) {
      placeTarget_.reset();
    } else if (normalFrameKnown_ && normalFrame_ != placeTargetFrame_) {
      placeTargetFrame_ = normalFrame_;
      PlaceFrame(*placeTarget_);
    }
  }
  // During a restore the place is the window manager's, not yet the record's.
  if (!restoreDue_ && normalFrameKnown_) normalPlace_ = QRect(FramePosition(), size());
  RestoreOnceNormal();
}

void TMain_F::NoteMaximised() {
  // The normal window's size and place told before the state (icewm's restore) are not
  // the maximised window's.
  if (!isMaximized() || (normalPlace_.isValid() &&
                         geometry() == QRect(normalPlace_.topLeft() + QPoint(normalFrame_.left(), normalFrame_.top()),
                                             normalPlace_.size())))
    return;
  maximisedGeometry_ = geometry();
}

void TMain_F::moveEvent(QMoveEvent* Event) {
  QMainWindow::moveEvent(Event);
  // A restore that follows at once waits for the window to leave the maximised size.
  NoteMaximised();
  GeometryChanged(*Event);
}

void TMain_F::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  NoteMaximised();
  GeometryChanged(*Event);
  // A maximised board fits the maximised client area. The window system may hand the
  // new size over only after the change of state was seen, and the board fit to the
  // size it had before: it is fit again when the size arrives.
  if (isMaximized() && ScrollBox1 && Event->size() != Event->oldSize()) ResetBoardZoom();
}

void TMain_F::AutoSelectCardSize() {
  const EngineContext& ctx = EngineContext::current();
  const double aspect = (ctx.CardHeight * 71.0) / (ctx.CardWidth * 96.0);
  const int base = IsKnownGame(GameNumber) ? BaseOf(GameNumber) : -1;
  if (!IsBuiltInGame(base)) return;
  const TLayoutSize layout = GameLayoutSizes[static_cast<size_t>(base)];
  const QRect avail = AvailableScreen();
  const int r = FittingCardSize(S.CardSize, layout.Width, layout.Height, avail.size(), aspect);
  int set = CardDeck;
  if (r == SmallCardSize && !CardSetSizes.Has(SmallCardSize) && BuiltInSizes.Has(SmallCardSize)) set = 0;
  if (r == LargeCardSize && !CardSetSizes.Has(LargeCardSize) && BuiltInSizes.Has(LargeCardSize)) set = 0;
  if (r == NormalCardSize && set != 0 && !CardSetSizes.Has(NormalCardSize)) set = 0;
  if (r != LoadedCardSize) {
    if (LoadCardSet(*this, LoadedCardSet, set, LoadedCardSize, r)) RefreshCardImages();
  }
}

void TMain_F::SetCardSize(int NewSize) {
  if (NewSize < SmallCardSize || NewSize > LargeCardSize) return;
  const bool loaded = LoadCardSet(*this, LoadedCardSet, CardDeck, LoadedCardSize, NewSize);
  if (loaded || NewSize != S.CardSize) RefreshCardImages();
  S.CardSize = NewSize;
  TBoard& b = Board();
  b.Relayout();
  b.FitLayout();
  GrowClientToLayout(true);
  UpdateScrollRanges();
  ScrollBox1->view().invalidateAll();
  ScrollBox1->view().update();
}

void TMain_F::DecreaseCardSize1Click() {
  if (S.CardSize > SmallCardSize) SetCardSize(S.CardSize - 1);
}

void TMain_F::IncreaseCardSize2Click() {
  if (S.CardSize < LargeCardSize) SetCardSize(S.CardSize + 1);
}

bool TMain_F::ScreenFitsLayout(int Base, int Number) {
  const bool palette = EnsureDisplayColorBits() <= 8;
  const bool noSmall = !BuiltInSizes.Has(SmallCardSize) && !CardSetSizes.Has(SmallCardSize);
  if ((palette || noSmall) && LayoutNeedsLargeScreen(Base, Number)) {
    auto screenSize = [this] { return AvailableScreen().size(); };
    const QSize full = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : screenSize();
    auto current = env_.AvailableScreen ? std::function<QSize()>(screenSize) : std::function<QSize()>([full] { return full; });
    if (!ScreenBigEnough(current())) {
      TRWarnFrm warn(current, this);
      AskOverGame(warn);
      // A close under the warning ends New Game: the game on the board stays.
      if (shutdownDone_ || !ScreenBigEnough(current())) return false;
    }
  }
  // What New Game does before the dispatch: a random texture, a random card set (it
  // draws from the generator, which the deal's seed then resets), the card size.
  PickDealLooks();
  if (Settings.AutoCardSizing) AutoSelectCardSize();
  return true;
}

void TMain_F::PickDealLooks() {
  if (Board().Pattern_Type == 1 && Settings.RandomBackground) PickRandomBackground();
  if (Settings.RandomCardSet && EnsureDisplayColorBits() > 8) PickRandomCardSet();
}

void TMain_F::AfterDeal() {
  dealPaintTraced_ = StartupTraceOn();
  UpdateCaption(GameNumber);
  // The window grows to show the layout (never shrinks here). Dealt maximised, a
  // restore measures the layout it finds.
  dealtLayout_ = QSize();
  if (!isMaximized()) GrowClientToLayout(true);
  if (Board().AdjustScrollBars) UpdateScrollRanges();
  Background.setVisibleOrigin(VisibleBoardOrigin(Board()));
  ScrollBox1->view().invalidateAll();
  ScrollBox1->view().update();
  ScrollBox1->view().nudgePointer();
  UpdateCommandStates();
}

// --- tray ---

void TMain_F::MinimizeToTray() {
  if (S.Tray && tray_) {
    tray_->show();
    inTray_ = true;
    hide();
  } else {
    showMinimized();
  }
  PauseForMinimise();
}

void TMain_F::PauseForMinimise() {
  if (!Menus || Board().MoveInProgress) return;
  PlayCommands& c = Menus->Commands();
  if (!c.Paused() && c.PauseEnabled()) c.Pause1Click();
}

void TMain_F::ResumeAfterRestore() {
  if (!Menus || Board().MoveInProgress) return;
  PlayCommands& c = Menus->Commands();
  if (c.Paused()) c.Pause1Click();
}

void TMain_F::RestoreFromTray() {
  if (ExitQuestionOpen && exitQuestion_) {
    exitQuestion_->raise();
    exitQuestion_->activateWindow();
    return;
  }
  if (tray_) tray_->hide();
  inTray_ = false;
  // Back to the state before the minimise: a maximised window comes back maximised.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  ResumeAfterRestore();
}

}  // namespace orv
