#pragma once

// The statistics dialog from everywhere it opens: "&Statistics..." (F3), the Game
// menu's hidden "S&tatistics...", toolbar button 06, the selection dialog's
// "&Statistics" and the won box's "&Statistics...". Its answers 6 (play the game
// chosen there) and 4 (replay the deal chosen in its log) reach the play commands
// with the game and deal the player chose.

#include <cstdint>
#include <functional>

#include <QObject>

#include "dialogs/RecordDialogs.h"
#include "session/PlayCommands.h"

namespace orv {

class TGameDlg;
class TMain_F;
class TWinDlg;

// Game numbers a dialog inside another dialog sets: kept aside, so that the outer one
// can hand them on (or drop them) without touching the game on the board.
class TChosenGameNumbers final : public TGameNumbers {
 public:
  explicit TChosenGameNumbers(int Current, std::uint32_t Deal = 0) : game_(Current), deal_(Deal) {}
  int GameNumber() const override { return game_; }
  void SetGameNumber(int Number) override { game_ = Number; }
  void SetPreviousGameNumber(int) override {}
  void SetDealNumber(std::uint32_t Deal) override { deal_ = Deal; }
  std::uint32_t DealNumber() const { return deal_; }

 private:
  int game_;
  std::uint32_t deal_ = 0;
};

class TStatisticsCommands : public QObject {
  Q_OBJECT
 public:
  TStatisticsCommands(TMain_F& Main, PlayCommands& Commands, QObject* Parent = nullptr);

  // The command: 6 deals the chosen game at once, 4 replays the chosen deal; anything
  // else lets automatic play go on as it was.
  void Statistics1Click();
  // The selection dialog with its "&Statistics" button: what it answered, with the
  // game (and deal) chosen in the statistics for 6 and 4.
  TGameChoice ChooseGame(TGameDlg& Dlg, int CurrentGame);
  // The won box's "&Statistics...": the box closes with 6 or 4, and the window plays
  // what was chosen there, kept in Chosen until the box has closed.
  void WireWonBox(TWinDlg& Box, TChosenGameNumbers& Chosen);

  // "&Clear...": the clear-statistics dialog, answering its result (1: cleared).
  std::function<int(int Player)> ClearStatistics;

 private:
  int show(TGameNumbers& Numbers);

  TMain_F& m_;
  PlayCommands& c_;
};

}  // namespace orv
