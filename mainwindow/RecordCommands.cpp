#include "mainwindow/RecordCommands.h"

#include <QMessageBox>

#include "dialogs/ChartDialogs.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/LogDlg.h"
#include "mainwindow/MainForm.h"
#include "platform/Timer.h"
#include "session/PlayCommands.h"

namespace orv {

TCheckTimerPause::TCheckTimerPause(TTimer& Timer) : t_(Timer), wasRunning_(Timer.HasOnTimer() && Timer.Enabled()) {
  if (wasRunning_) t_.SetEnabled(false);
}

void TCheckTimerPause::Resume() {
  if (wasRunning_ && t_.HasOnTimer()) t_.SetEnabled(true);
}

int TSessionGameNumbers::GameNumber() const { return s_.GameNumber; }
void TSessionGameNumbers::SetGameNumber(int Number) { s_.GameNumber = Number; }
void TSessionGameNumbers::SetPreviousGameNumber(int Number) { s_.PreviousGameNumber = Number; }
void TSessionGameNumbers::SetDealNumber(std::uint32_t Deal) { s_.DealNumber = Deal; }

TRecordDialogContext RecordDialogContext(TMain_F& Main, TGameNumbers& Numbers) {
  TRecordDialogContext c;
  c.Records = &Main.Recs();
  c.Numbers = &Numbers;
  c.Exec = [&Main](QDialog& Dialog) { return Main.ExecModal(Dialog); };
  c.ShowError = [&Main](const QString& Text) {
    QMessageBox box(QMessageBox::Critical, ProgramTitle(), Text, QMessageBox::Ok, &Main);
    Main.ExecModal(box);
  };
  return c;
}

TRecordCommands::TRecordCommands(TMain_F& Main, PlayCommands& Commands, QObject* Parent)
    : QObject(Parent), m_(Main), c_(Commands), numbers_(Main) {}

void TRecordCommands::miLogClick() {
  TCheckTimerPause check(m_.CheckTimer());
  const int left = m_.GameNumber;
  const int previous = m_.PreviousGameNumber;
  m_.PreviousGameNumber = m_.GameNumber;
  if (ShowLogDialog(RecordDialogContext(m_, numbers_), &m_) == ModalResult::Replay) {
    // The dialog set the numbers of the chosen record; the replay leaves the game on
    // the board under its own number.
    const int chosen = m_.GameNumber;
    const std::uint32_t deal = m_.DealNumber;
    m_.GameNumber = left;
    if (c_.ReplayLoggedDeal(chosen, deal)) return;
    // Refused: the game on the board goes on as it was.
  }
  m_.PreviousGameNumber = previous;
  check.Resume();
}

void TRecordCommands::miHiScoresClick() {
  TCheckTimerPause check(m_.CheckTimer());
  ShowHiScores(RecordDialogContext(m_, numbers_), m_.GameNumber, &m_);
  check.Resume();
}

void TRecordCommands::miScoreHistoryClick() { ShowScoreHistory(RecordDialogContext(m_, numbers_), &m_); }

}  // namespace orv
