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
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cmath>

namespace orv {

QRect FitWindowToScreen(QRect Wanted, const QRect& Available, bool KeepPosition, QSize MinSize) {
  if (!Available.isValid()) return Wanted;
  // A damaged record can hold a zero, negative or huge size: the window never becomes
  // smaller than a usable minimum nor larger than the screen area.
  const int w = std::clamp(Wanted.width(), std::min(MinSize.width(), Available.width()), Available.width());
  const int h = std::clamp(Wanted.height(), std::min(MinSize.height(), Available.height()), Available.height());
  QRect r(Wanted.topLeft(), QSize(w, h));
  if (KeepPosition) {
    // Moved back onto the screen by as little as needed.
    r.moveLeft(std::clamp(r.left(), Available.left(), Available.right() + 1 - w));
    r.moveTop(std::clamp(r.top(), Available.top(), Available.bottom() + 1 - h));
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

void TMain_F::PlaceWindow(const TGameWindowRec& Rec, bool UsePosition) {
  const EngineContext& ctx = EngineContext::current();
  QRect wanted(UsePosition ? QPoint(Rec.Left, Rec.Top) : geometry().topLeft(),
               QSize(static_cast<int>(std::lround(Rec.Width * ctx.CardWidthRatio)),
                     static_cast<int>(std::lround(Rec.Height * ctx.CardHeightRatio))));
  const QRect fitted = FitWindowToScreen(wanted, AvailableScreen(), UsePosition);
  if (UsePosition) setGeometry(fitted);
  else resize(fitted.size());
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
  const EngineContext& ctx = EngineContext::current();
  const QRect g = geometry();
  rec->Top = static_cast<std::int16_t>(g.top());
  rec->Left = static_cast<std::int16_t>(g.left());
  rec->Width = static_cast<std::int16_t>(std::lround(g.width() / ctx.CardWidthRatio));
  rec->Height = static_cast<std::int16_t>(std::lround(g.height() / ctx.CardHeightRatio));
}

void TMain_F::UpdateScrollRanges() {
  Board().UpdateScrollRange();
  ScrollBox1->syncFromModel();
}

void TMain_F::GrowClientToLayout(bool LimitToScreen) {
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
  // the layout needs is measured laid out without the fit, which is then put back.
  int layoutW = b.LayoutWidth();
  int layoutH = b.LayoutHeight();
  if (b.RelayoutEnabled && (b.ScaleX != 1.0 || b.ScaleY != 1.0 || b.OffsetX != 0 || b.OffsetY != 0)) {
    const double scaleX = b.ScaleX, scaleY = b.ScaleY;
    const int offsetX = b.OffsetX, offsetY = b.OffsetY;
    b.ScaleX = b.ScaleY = 1.0;
    b.OffsetX = b.OffsetY = 0;
    b.Relayout();
    layoutW = b.LayoutWidth();
    layoutH = b.LayoutHeight();
    b.ScaleX = scaleX;
    b.ScaleY = scaleY;
    b.OffsetX = offsetX;
    b.OffsetY = offsetY;
    b.Relayout();
  }
  int needW = layoutW + (shown ? aroundW + 10 : b.GDelta + 20);
  int needH = layoutH + (shown ? aroundH + 10 : b.VDelta + 25 + s + menu);
  if (LimitToScreen) {
    const QRect avail = AvailableScreen();
    const int bw = frameGeometry().width() - width();
    const int bh = frameGeometry().height() - height();
    needW = std::min(needW, avail.width() - bw);
    needH = std::min(needH, avail.height() - bh - 20);
  }
  // The window only grows here.
  const int w = std::max(width(), needW);
  const int h = std::max(height(), needH);
  if (w != width() || h != height()) {
    QRect r(geometry().topLeft(), QSize(w, h));
    setGeometry(FitWindowToScreen(r, AvailableScreen(), true));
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

void TMain_F::RestoreWindowGeometry() {
  // The size of the game the window shows, also when it is restored under a question of
  // a command that has chosen another game.
  if (const TGameWindowRec* rec = WindowRecord(WindowGameNumber())) PlaceWindow(*rec, S.SaveWindowPosition);
  ResetBoardZoom();
  GrowClientToLayout(true);
  UpdateScrollRanges();
  ScrollBox1->view().update();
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
    // The normal geometry is kept for the restore, in the record of the game the window
    // shows: the window manager may maximise it under a question of a command that has
    // chosen another game and not yet taken its window.
    if (TGameWindowRec* rec = WindowRecord(WindowGameNumber())) {
      const QRect g = normalGeometry().isValid() ? normalGeometry() : normalGeometry_;
      if (g.isValid()) {
        const EngineContext& ctx = EngineContext::current();
        rec->Top = static_cast<std::int16_t>(g.top());
        rec->Left = static_cast<std::int16_t>(g.left());
        rec->Width = static_cast<std::int16_t>(std::lround(g.width() / ctx.CardWidthRatio));
        rec->Height = static_cast<std::int16_t>(std::lround(g.height() / ctx.CardHeightRatio));
      }
    }
    QTimer::singleShot(0, this, &TMain_F::ResetBoardZoom);
  } else if (wasMax && !nowMax && !isMinimized()) {
    QTimer::singleShot(0, this, &TMain_F::RestoreWindowGeometry);
  }
}

void TMain_F::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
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
  // The window grows to show the layout (never shrinks here).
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
