/*
 * Runs the log, hi-score and score history dialogs over the window's records, each with a local
 * TChosenGameNumbers made from the game on the board. The log and the hi-scores hold the check
 * timer while they are open; a deal replayed from the log leaves without restarting it.
 */
#include "mainwindow/RecordCommands.h"

#include <QMessageBox>

#include "dialogs/ChartDialogs.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/LogDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/StatisticsCommands.h"
#include "platform/Timer.h"
#include "session/PlayCommands.h"

namespace orv {

TCheckTimerPause::TCheckTimerPause(TTimer& Timer) : t_(Timer), wasRunning_(Timer.HasOnTimer() && Timer.Enabled()) {
  if (wasRunning_) t_.SetEnabled(false);
}

// No destructor does this, so a path that returns without the call leaves the timer as it then
// stands. A timer found stopped or without a handler is not started here.
void TCheckTimerPause::Resume() {
  if (wasRunning_ && t_.HasOnTimer()) t_.SetEnabled(true);
}

// The context holds pointers and references, so Main and Numbers must outlive it.
TRecordDialogContext RecordDialogContext(TMain_F& Main, TGameNumbers& Numbers) {
  TRecordDialogContext c;
  c.Records = &Main.Recs();
  c.Numbers = &Numbers;
  c.SaveStatistics = [&Main] { return Main.WriteStatistics(); };
  c.Exec = [&Main](QDialog& Dialog) { return Main.ExecModal(Dialog); };
  c.ShowError = [&Main](const QString& Text) {
    QMessageBox box(QMessageBox::Critical, ProgramTitle(), Text, QMessageBox::Ok, &Main);
    Main.ExecModal(box);
  };
  return c;
}

TRecordCommands::TRecordCommands(TMain_F& Main, PlayCommands& Commands, QObject* Parent)
    : QObject(Parent), m_(Main), c_(Commands) {}

void TRecordCommands::miLogClick() {
  TCheckTimerPause check(m_.CheckTimer());
  const int previous = m_.PreviousGameNumber;
  // The record chosen is kept aside; the replay chooses it as every command does and
  // leaves the game on the board under its own number.
  TChosenGameNumbers chosen(m_.GameNumber);
  if (ShowLogDialog(RecordDialogContext(m_, chosen), &m_) == ModalResult::Replay) {
    if (c_.ReplayLoggedDeal(chosen.GameNumber(), chosen.DealNumber())) return;
    // Refused: the game on the board goes on as it was.
  }
  // Reached after a plain close too, not just a refused replay.
  m_.PreviousGameNumber = previous;
  check.Resume();
}

void TRecordCommands::miHiScoresClick() {
  TCheckTimerPause check(m_.CheckTimer());
  TChosenGameNumbers numbers(m_.GameNumber);
  ShowHiScores(RecordDialogContext(m_, numbers), m_.GameNumber, &m_);
  check.Resume();
}

void TRecordCommands::miScoreHistoryClick() {
  TChosenGameNumbers numbers(m_.GameNumber);
  ShowScoreHistory(RecordDialogContext(m_, numbers), &m_);
}

}  // namespace orv
