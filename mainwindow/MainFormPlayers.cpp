// What the window does when the game selection dialog deletes a custom game.
#include "mainwindow/MainForm.h"

#include "cardtable/TBoard.h"
#include "platform/InstalledLayout.h"
#include "platform/Timer.h"
#include "session/records/RecordFiles.h"

namespace orv {

TGameDlgContext TMain_F::GameDialogContext() {
  TGameDlgContext ctx;
  ctx.Info = &Info;
  ctx.Groups = &Groups;
  ctx.Custom = &CustomGames;
  ctx.Players = &Players;
  ctx.WindowOptions = &GameWindowOptions;
  ctx.Log = Paths().Log;
  ctx.Live = &S;
  ctx.Group = S.Group;
  ctx.FillListOnFirstShow = true;
  ctx.Today = TodayAsDays();
  ctx.ShortcutIcon = LauncherIcon(Paths().DataFolder + QStringLiteral("orv.png"));
  return ctx;
}

void TMain_F::SetGameDialog(TGameDlg* Dlg) {
  GameDlg = Dlg;
  if (Dlg) Dlg->OnGameDeleted = [this](const TGameDeletion& d) { GameDeleted(d); };
}

void TMain_F::GameDeleted(const TGameDeletion& Deletion) {
  // The renumbering of everything after the deleted game.
  auto renumbered = [&Deletion](int Number) {
    if (Number == Deletion.DeletedGame) return Deletion.BaseGame;
    return IsCustomGameNumber(Number) && Number > Deletion.DeletedGame ? Number - 1 : Number;
  };
  if (PreviousGameNumber == Deletion.DeletedGame) PreviousGameNumber = -1;
  else PreviousGameNumber = renumbered(PreviousGameNumber);
  if (GameNumber != Deletion.DeletedGame) {
    GameNumber = renumbered(GameNumber);
    UpdateCaption(GameNumber);
    return;
  }
  // The deleted game's statistics and log are gone with it: its board is simply
  // emptied, counted nowhere.
  CheckTimer().SetEnabled(false);
  CheckTimer().ClearOnTimer();
  Board().SetGameStarted(0);
  ClearBoard();
  GameDealt = 0;
  SavedGameFile.clear();
  GameNumber = Deletion.BaseGame;
  ApplyGameSettings(GameNumber);
  UpdateCaption(GameNumber);
  UpdateStatusBar();
  UpdateCommandStates();
}

}  // namespace orv
