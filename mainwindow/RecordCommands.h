#pragma once

// The View commands that open the records: "&Log..." (F4), "&Hi-Scores..." (F6) and
// "S&core History..." (F7). The dialogs read the game being played and write a deal
// chosen in the log aside (TChosenGameNumbers), and the play commands replay it.

#include <QObject>

#include "dialogs/RecordDialogs.h"

namespace orv {

class PlayCommands;
class TMain_F;
class TTimer;

// Stops the check handler while a dialog is open, and lets it run again afterwards
// unless the dialog started another game.
class TCheckTimerPause {
 public:
  explicit TCheckTimerPause(TTimer& Timer);
  void Resume();

 private:
  TTimer& t_;
  bool wasRunning_;
};

// The context the record dialogs run in: the window's records, its numbers, its modal
// runner (so tests can answer the dialogs) and its error box.
TRecordDialogContext RecordDialogContext(TMain_F& Main, TGameNumbers& Numbers);

class TRecordCommands : public QObject {
  Q_OBJECT
 public:
  TRecordCommands(TMain_F& Main, PlayCommands& Commands, QObject* Parent = nullptr);

  // The log; its result 4 replays the deal chosen in it. Automatic play waits while
  // it is open and goes on afterwards unless a deal is replayed.
  void miLogClick();
  // The hi-scores of the game being played; automatic play waits while it is open.
  void miHiScoresClick();
  void miScoreHistoryClick();

 private:
  TMain_F& m_;
  PlayCommands& c_;
};

}  // namespace orv
