// Undo and Redo, Autoplay and Pause.
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardItem.h"
#include "session/GameSession.h"
#include "session/GameTables.h"
#include "session/PlayCommands.h"
#include "session/SessionRecords.h"

#include <algorithm>
#include <unordered_set>

namespace orv {

TUndoButtons UndoButtonsFor(int UndoOption, bool LastActionMove, bool LastActionUndo, int UndoIndex, int RecordCount) {
  switch (UndoOption) {
    case 0:
      return {false, false};
    case 1:
      return {LastActionMove, LastActionUndo};
    default:
      return {UndoIndex >= 0, UndoIndex < RecordCount - 1};
  }
}

TUndoButtons PlayCommands::UndoButtons() const {
  const TBoard& b = s_.Board();
  // A won game keeps its moves (for the game kept as won) but gives none of them back.
  if (!s_.GameDealt || s_.Won) return {};
  return UndoButtonsFor(UndoOption(), b.LastActionMove, b.LastActionUndo, b.UndoIndex,
                        static_cast<int>(b.UndoList.size()));
}

void PlayCommands::UpdateUndoButtons() {
  // Nothing is saved before the game starts, but that is the enabled states' business
  // (they ask for a started game): an automatic move made before the player's first
  // action leaves the game as saveable as any other.
  ui_.CommandsChanged();
}

// A won game is kept as won (LF.lpg); saved to go on, it would reopen at its deal.
bool PlayCommands::SaveAsEnabled() const {
  return s_.GameDealt && !s_.Won && s_.CanSave && s_.Board().GameStarted() == 1;
}

bool PlayCommands::SaveGameEnabled() const {
  // The game kept at the last close (asg.lpg) is no file of the player's to save into.
  const bool kept = s_.Records && s_.SavedGameFile == s_.Records->Paths.AutosaveFileName;
  return SaveAsEnabled() && !s_.SavedGameFile.isEmpty() && !kept;
}

bool PlayCommands::SnapshotEnabled() const {
  const TBoard& b = s_.Board();
  return s_.GameDealt && !s_.Won && s_.CanSave && (b.GameStarted() == 1 || b.UndoIndex >= 0);
}

bool PlayCommands::RestoreEnabled() const { return s_.GameDealt && !s_.Won && s_.CanSave && s_.SnapshotMade; }

bool PlayCommands::NewUndo1Click() {
  ResumeIfPaused();
  TBoard& b = s_.Board();
  // The one-step setting allows one step back after a move, no more.
  if (b.MoveInProgress || !UndoButtons().Undo) return false;
  b.MoveInProgress = true;
  // Automatic play stays off until the player's next move, so it does not make the
  // move just taken back again.
  s_.CheckTimer().SetEnabled(false);
  const int before = b.UndoIndex;
  b.Undo();
  s_.RestoreRedealMark();
  const bool ok = b.UndoIndex != before;
  s_.SetYouAreStuck(false);
  b.MoveInProgress = false;
  s_.UpdateUndoButtons();
  ui_.CommandsChanged();
  return ok;
}

bool PlayCommands::NewRedo1Click() {
  ResumeIfPaused();
  TBoard& b = s_.Board();
  if (b.MoveInProgress || !UndoButtons().Redo) return false;
  b.MoveInProgress = true;
  s_.CheckTimer().SetEnabled(false);
  const int before = b.UndoIndex;
  b.Redo();
  s_.RestoreRedealMark();
  const bool ok = b.UndoIndex != before;
  b.MoveInProgress = false;
  s_.UpdateUndoButtons();
  ui_.CommandsChanged();
  return ok;
}

bool PlayCommands::AutoplayVisible() const {
  if (IsBuiltInGame(s_.GameNumber)) return GameHasAutoPlay(s_.GameNumber);
  const int base = s_.BaseOf(s_.GameNumber);
  return base >= 0 && GameHasAutoPlay(base);
}

bool PlayCommands::AutoplayChecked() const { return s_.AutoPlayOff == 0; }

void PlayCommands::Autoplay1Click() {
  ResumeIfPaused();
  s_.AutoPlayOff = s_.AutoPlayOff == 0 ? 1 : 0;
  if (s_.AutoPlayOff == 0 && s_.CheckTimer().HasOnTimer()) s_.CheckTimer().SetEnabled(true);
  // Every variation remembers its own choice: the game the window shows.
  if (const int shown = s_.WindowGameNumber(); s_.Records && s_.IsKnownGame(shown))
    if (TGameWindowRec* rec = s_.Records->WindowRecord(shown))
      rec->AutoPlayOff = static_cast<std::int16_t>(s_.AutoPlayOff);
  ui_.CommandsChanged();
}

bool PlayCommands::Paused() const { return paused_; }

bool PlayCommands::PauseEnabled() const { return paused_ || (s_.GameDealt && s_.Board().GameStarted() == 1); }

void PlayCommands::FormClick() {
  if (paused_) Pause1Click();
}

void PlayCommands::ResumeIfPaused() {
  if (paused_) Pause1Click();
}

QDateTime PlayCommands::StartTimeWithoutPause() {
  const TBoard& b = s_.Board();
  // The pause is not playing time.
  if (!paused_ || b.GameStarted() != 1 || !b.StartTime.isValid()) return b.StartTime;
  return b.StartTime.addMSecs(pauseStart_.msecsTo(clock_.Now()));
}

void PlayCommands::Pause1Click() {
  TBoard& b = s_.Board();
  TTimer& check = s_.CheckTimer();
  if (!paused_) {
    if (!PauseEnabled()) return;
    // Only a check handler that was running comes back on resuming: after Undo it
    // waits for the player's next move, and woken by the pause it would play the card
    // just taken back and cut off the Redo history.
    checkRanBeforePause_ = b.GameStarted() == 1 && check.HasOnTimer() && check.Enabled();
    if (checkRanBeforePause_) check.SetEnabled(false);
    if (EngineContext::current().HoverHighlight) b.SetHighLightedDeck(nullptr);
    // Nothing of the hidden table is told: the menu bar's count goes too.
    pausedStatusTip_ = b.StatusTip();
    b.EraseDeckInfo();
    // The cover hides the table; what was showing is noted so that exactly that
    // comes back (a pile or button the game had hidden stays hidden, and so does a
    // card under a flat pile's top card).
    hiddenByPause_.clear();
    for (TBoardItem* item : b.Components())
      if (item->Visible()) {
        hiddenByPause_.push_back(item);
        item->Hide();
      }
    pauseStart_ = clock_.Now();
    paused_ = true;
    s_.Paused = true;
    ui_.PauseChanged();
    return;
  }
  if (checkRanBeforePause_ && b.GameStarted() == 1 && check.HasOnTimer() && !check.Enabled()) check.SetEnabled(true);
  checkRanBeforePause_ = false;
  // Only items the board still owns come back.
  const std::unordered_set<TBoardItem*> owned(b.Components().begin(), b.Components().end());
  for (TBoardItem* item : hiddenByPause_)
    if (owned.count(item)) item->Show();
  hiddenByPause_.clear();
  b.StartTime = StartTimeWithoutPause();
  if (s_.GameDealt) b.SetStatusTip(pausedStatusTip_);
  pausedStatusTip_.clear();
  paused_ = false;
  s_.Paused = false;
  ui_.PauseChanged();
}

}  // namespace orv
