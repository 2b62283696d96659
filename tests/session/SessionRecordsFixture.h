#pragma once

// A game set with records attached on a scratch data folder and an in-memory settings
// store, restartable as the program is: the records are read at start and written at
// close, the store and the folder outlive the run.

#include "ScratchRecordsFixture.h"

#include "session/SavedGames.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <string>

namespace orv::test {

class RecordsGameSet : public GameSet {
 public:
  explicit RecordsGameSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
  bool Demo = false;
  bool InDemoMode() const override { return Demo; }
  int BoxAnswer = ModalResultNothing;
  int Boxes = 0;
  TWinLabels LastLabels;
  int ShowWonBox(const TWinLabels& Labels) override {
    ++Boxes;
    LastLabels = Labels;
    return BoxAnswer;
  }
};

// Public members: the table-driven tests drive them from lambdas.
class SessionRecordsTest : public ScratchRecordsFixture<RecordsGameSet> {
 public:
  SessionRecordsTest() { start(); }
  // Shutdown, then start-up again.
  TSaveAllReport restart() {
    const TSaveAllReport r = game->CloseForExit(store);
    start();
    return r;
  }

  // A fresh deal of game n (it counts).
  bool deal(int n) {
    game->GameNumber = n;
    return game->NewGame();
  }
  void moves(int n) {
    for (int i = 0; i < n; ++i) game->Stock->Click();
  }

  // The record as orvstat.dat holds it now (what a killed program leaves behind).
  GameStatRecord statOnDisk(int n) {
    const TStatisticsLoad l = LoadStatistics(records->Paths.DataFolder, store, TodayAsDays());
    return l.List.Players.at(0).Records[static_cast<size_t>(n)];
  }
  bool statFileExists() const { return QFile::exists(records->Paths.StatisticsFileName); }

  int addCustomGame(const QString& Name, int Base) {
    CustomGameRecord g;
    g.Name = Name;
    g.BaseGame = Base;
    return records->CustomGames.AddGame(g);
  }
};

}  // namespace orv::test
