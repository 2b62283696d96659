#include "mainwindow/StatisticsCommands.h"

#include "dialogs/ClearStatsDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/GameDlg.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/WonDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordCommands.h"
#include "session/records/RecordFiles.h"

namespace orv {

TStatisticsCommands::TStatisticsCommands(TMain_F& Main, PlayCommands& Commands, QObject* Parent)
    : QObject(Parent), m_(Main), c_(Commands) {
  // "&Clear...": the active player's statistics for chosen games or all of them.
  ClearStatistics = [this](int) {
    TClearStatsContext cc;
    cc.Players = &m_.Players;
    cc.Custom = &m_.CustomGames;
    cc.Log = m_.Paths().Log;
    cc.GameNumber = m_.GameNumber;
    cc.Today = TodayAsDays();
    TCStatF dlg(cc, &m_);
    return m_.ExecModal(dlg);
  };
}

int TStatisticsCommands::show(TGameNumbers& Numbers) {
  return ShowStatistics(RecordDialogContext(m_, Numbers), m_.StatisticsOn, &m_, ClearStatistics);
}

void TStatisticsCommands::Statistics1Click() {
  c_.ResumeIfPaused();
  TCheckTimerPause check(m_.CheckTimer());
  const int previous = m_.PreviousGameNumber;
  // The dialog's choice is kept aside: the game on the board keeps its numbers until
  // the choice reaches the play commands, which choose it as every command does.
  TChosenGameNumbers chosen(m_.GameNumber);
  const int r = show(chosen);
  if (r == ModalResult::Replay || r == ModalResult::PlayChosen) {
    // Dealt at once, as a recently played game or Restart Game is; each asks its own
    // question first when the game on the board has started.
    const bool dealt = r == ModalResult::Replay ? c_.ReplayLoggedDeal(chosen.GameNumber(), chosen.DealNumber())
                                                : c_.PlayRecentGame(chosen.GameNumber());
    if (dealt) return;
    // Refused: the game on the board goes on as before.
  }
  m_.PreviousGameNumber = previous;
  check.Resume();
}

TGameChoice TStatisticsCommands::ChooseGame(TGameDlg& Dlg, int CurrentGame) {
  TChosenGameNumbers chosen(CurrentGame);
  Dlg.SetStatisticsCommand([this, &chosen](int) { return show(chosen); });
  TGameChoice c;
  c.Result = Dlg.Execute(CurrentGame);
  // The button must not outlive the numbers it writes to.
  Dlg.SetStatisticsCommand({});
  c.SelectedGame = Dlg.ChosenGame();
  if (c.Result == ModalResult::Replay || c.Result == ModalResult::PlayChosen) {
    c.GameNumber = chosen.GameNumber();
    c.DealNumber = chosen.DealNumber();
  } else {
    c.GameNumber = c.SelectedGame;
  }
  return c;
}

void TStatisticsCommands::WireWonBox(TWinDlg& Box, TChosenGameNumbers& Chosen) {
  Box.SetStatisticsCommand([this, &Chosen] { return show(Chosen); });
}

}  // namespace orv
