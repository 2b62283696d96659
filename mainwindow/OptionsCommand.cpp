// The Options command and what follows it: the dialog over the live settings, the
// values applied in their order, then menus, toolbar and layout made again. Also the
// toolbar customisation and the options' buttons that act at once.
#include "mainwindow/MainForm.h"

#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/CardImages.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/CustomTB.h"
#include "dialogs/OptionsDlg.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/StatusBar.h"
#include "platform/InstalledLayout.h"
#include "platform/Timer.h"
#include "session/GameTables.h"
#include "session/OptionsExchange.h"
#include "session/records/RecordFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

namespace orv {

namespace {

TOptionsLive liveOf(TMain_F& W) {
  return TOptionsLive{W.S, W.Board(), EngineContext::current(), W, W.Settings};
}

}  // namespace

void TMain_F::Options1Click() {
  EngineContext& ctx = EngineContext::current();
  // A highlighted pile would stay lit under the dialog; a paused game goes on.
  if (ctx.HoverHighlight) Board().SetHighLightedDeck(nullptr);
  if (Menus) Menus->Commands().ResumeIfPaused();
  const bool timerRan = CheckTimer().Enabled() && CheckTimer().HasOnTimer();
  if (timerRan) CheckTimer().SetEnabled(false);

  const TBackBefore before = PrepareBackForOptions(*this, ctx);
  TOptionsContext oc;
  oc.Values = ReadOptionsValues(liveOf(*this));
  oc.Live = &S;
  oc.ScreenColorBits = EnsureDisplayColorBits();
  oc.Info = &Info;
  oc.Groups = &Groups;
  oc.Custom = &CustomGames;
  if (Toolbar) {
    oc.ToolbarButtonList = &Toolbar->Lists.ToolbarButtonList;
    oc.SpareButtonList = &Toolbar->Lists.SpareButtonList;
  }
  oc.SetAutoPlayForAllGames = [this](bool On) { SetAutoPlayForAllGames(On); };
  oc.ClearRecentlyPlayedGames = [this] {
    if (GameDlg) GameDlg->ClearRPGListClick();
    else ClearRecentGames(Groups, Info, &CustomGames);
    UpdateCommandStates();
  };
  oc.ClearStatistics = [this] { ClearStatisticsClick(); };
  oc.CardSetFolder = CardSetFolder();
  oc.DecksFolder = Paths().DecksFolder;
  oc.CustomDecksFolder = Paths().CustomDecksFolder;
  // The chooser's "&Apply" shows the picture on the board before any OK.
  oc.ApplyBackgroundPicture = [this](const QImage& Picture, const QString& Name) {
    EngineContext::current().BackgroundPicture = Picture;
    S.Pattern_Name = Name;
    Settings.RandomBackground = S.RandomBackground;
    S.Pattern_Type = Board().Pattern_Type = Background.usePicture(1);
    ScrollBox1->view().setBackgroundPainter(&Background.painter());
    ScrollBox1->view().invalidateAll();
    ScrollBox1->view().update();
  };
  TOptions dlg(std::move(oc), this);
  dlg.ExecChild = [this](QDialog& d) { return ExecModal(d); };
  const int result = ExecModal(dlg);

  OptionsConfirmed = result == ModalResult::Ok;
  OptionsChangedLayout = false;
  bool oldStyleChanged = false;
  if (OptionsConfirmed) {
    TOptionsHooks hooks;
    BoardView& view = ScrollBox1->view();
    hooks.UpdateBoard = [&view] { view.update(); };
    hooks.AutoSelectCardSize = [this] { AutoSelectCardSize(); };
    hooks.InvalidateBoard = [&view] { view.invalidateAll(); };
    hooks.RefreshPiles = [&view] {
      view.invalidateAll();
      view.update();
    };
    hooks.ApplyBackground = [this] { ApplyBackground(); };
    hooks.RefreshGameList = [this] {
      if (GameDlg) GameDlg->GameType_CBChange();
    };
    const TOptionsApplied applied = ApplyOptionsValues(dlg.Values(), liveOf(*this), before,
                                                       TFavoritesTarget{Info, &CustomGames, Groups.CodeOf(0)},
                                                       LauncherCommand(), hooks);
    oldStyleChanged = applied.OldStyleChanged;
    OptionsChangedLayout = applied.LayoutChanged;
  } else {
    ScrollBox1->view().update();
  }
  // The statistics box, the toolbar dialog and the chooser's random box acted at once,
  // whatever the answer.
  Settings.CollectStatistics = S.CollectStatistics;
  Settings.RandomBackground = S.RandomBackground;
  ToolbarSettingsChanged = dlg.ToolbarChanged() || oldStyleChanged;
  UpdateCommandStates();
  if (timerRan && CheckTimer().HasOnTimer()) CheckTimer().SetEnabled(true);
  UpdateStatusBar();
  ToolBarTimerTimer();
}

void TMain_F::ToolBarTimerTimer() {
  TBoard& b = Board();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setUpdatesEnabled(false);
  if (OptionsConfirmed && Menus) {
    Menus->LoadMenuImageList();
    Menus->SetMenuStyle(S.MenuXPStyle);
  }
  b.RelayoutEnabled = false;
  if (ToolbarSettingsChanged && Toolbar) {
    Toolbar->CreateToolbar();
    Toolbar->LayoutBysetting();
    Toolbar->ApplyButtonStyle();
    Settings.CollectStatistics = S.CollectStatistics;
    UpdateCommandStates();
  }
  if (OptionsConfirmed) {
    if (!ToolbarSettingsChanged && Toolbar) {
      Toolbar->LayoutBysetting();
      Toolbar->ApplyButtonStyle();
    }
    // Laid out again only for a reason: a fresh layout of a dealt game need not be the
    // deal's own, and OK with nothing changed changes nothing on the board or the window.
    if (OptionsChangedLayout || ToolbarSettingsChanged) {
      ResetBoardZoom();
      if (!isMaximized()) GrowClientToLayout(true);
    }
    if (b.AdjustScrollBars) UpdateScrollRanges();
    ScrollBox1->view().invalidateAll();
    ScrollBox1->view().update();
  }
  setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  b.RelayoutEnabled = true;
}

void TMain_F::miCustomizeToolbarClick() {
  if (!Toolbar) return;
  TCustDlg dlg(TCustDlgContext{&Toolbar->Lists.ToolbarButtonList, &Toolbar->Lists.SpareButtonList, &S}, this);
  dlg.ShowStatWarning = [this](const QString& Text) {
    TStatWarnD box(this);
    box.Label1->setText(Text);
    ExecModal(box);
    return box.CheckBox1->isChecked();
  };
  if (ExecModal(dlg) == ModalResult::Ok && dlg.Changed) {
    Toolbar->CreateToolbar();
    Toolbar->LayoutBysetting();
    Toolbar->ApplyButtonStyle();
    update();
  }
  Settings.CollectStatistics = S.CollectStatistics;
  UpdateCommandStates();
}

void TMain_F::SetAutoPlayForAllGames(bool On) {
  for (int g = 0; g < GameCount; ++g)
    if (GameHasAutoPlay(g)) GameWindowOptions[static_cast<size_t>(g)].AutoPlayOff = On ? 0 : 1;
  // The game being played follows its own record: a custom game keeps its own.
  if (const TGameWindowRec* rec = WindowRecord(GameNumber)) AutoPlayOff = rec->AutoPlayOff;
  UpdateCommandStates();
}

void TMain_F::ClearStatisticsClick() {
  TClearStatsContext c;
  c.Players = &Players;
  c.Custom = &CustomGames;
  c.Log = Paths().Log;
  c.GameNumber = GameNumber;
  c.Today = TodayAsDays();
  TCStatF dlg(std::move(c), this);
  if (ExecModal(dlg) == ModalResult::Ok) {
    WriteStatistics();
    UpdateStatusBar();
  }
}

}  // namespace orv
