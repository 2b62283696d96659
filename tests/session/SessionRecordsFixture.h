#pragma once

// A game set with records attached on a scratch data folder and an in-memory settings
// store, restartable as the program is: the records are read at start and written at
// close, the store and the folder outlive the run.

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/LogProc.h"
#include "games/GameSet.h"
#include "platform/SettingsStore.h"
#include "session/Accounting.h"
#include "session/SavedGames.h"
#include "session/SessionRecords.h"
#include "session/records/RecordFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
class SessionRecordsTest : public ::testing::Test {
 public:
  SessionRecordsTest() {
    ctx.MoveSpeed = 7;
    EXPECT_TRUE(dir.isValid());
    start();
  }

  TSettingsEnvironment env() const {
    TSettingsEnvironment e;
    e.ProgramFolder = dir.path() + QStringLiteral("/program/");
    return e;
  }

  // Start-up: read every record, attach them to a fresh session.
  void start() {
    game.reset();
    records = std::make_unique<TSessionRecords>(TRecordPaths::InFolder(dir.path()));
    records->LoadAll(store, env(), TodayAsDays());
    game = std::make_unique<RecordsGameSet>(ui);
    game->AttachRecords(*records);
    game->Board().WarnEnabled = false;
  }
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
  // The first action of a stock-and-waste game: a click on the stock.
  void firstMove() {
    ASSERT_NE(game->Stock, nullptr);
    game->Stock->Click();
    ASSERT_EQ(game->Board().GameStarted(), 1);
  }
  void moves(int n) {
    for (int i = 0; i < n; ++i) game->Stock->Click();
  }

  std::vector<LogRecord> log() const {
    return ReadLogRecords(records->Paths.Log).value_or(std::vector<LogRecord>{});
  }
  GameStatRecord& stat(int n) { return records->Players.Players[0].Records[static_cast<size_t>(n)]; }
  // The record as orvstat.dat holds it now (what a killed program leaves behind).
  GameStatRecord statOnDisk(int n) {
    const TStatisticsLoad l = LoadStatistics(records->Paths.DataFolder, store, TodayAsDays());
    return l.List.Players.at(0).Records[static_cast<size_t>(n)];
  }
  bool statFileExists() const { return QFile::exists(records->Paths.StatisticsFileName); }

  // Every pile in creation order with its cards bottom up (face down marked ~).
  std::string position() const {
    std::string out;
    for (TDeck* d : game->Board().Decks()) {
      out += std::to_string(d->DeckID()) + ":";
      std::vector<TCard*> cs;
      for (TCard* c = d->TopCard; c; c = c->CardBelow) cs.push_back(c);
      for (auto it = cs.rbegin(); it != cs.rend(); ++it)
        out += ((*it)->Face() ? " " : " ~") + std::to_string((*it)->CardID());
      out += "\n";
    }
    return out;
  }

  int addCustomGame(const QString& Name, int Base) {
    CustomGameRecord g;
    g.Name = Name;
    g.BaseGame = Base;
    return records->CustomGames.AddGame(g);
  }

  ScopedEngineContext scoped;
  EngineContext& ctx = EngineContext::current();
  QTemporaryDir dir;
  MemorySettingsStore store;
  ScriptedUiPort ui;
  std::unique_ptr<TSessionRecords> records;
  std::unique_ptr<RecordsGameSet> game;
};

}  // namespace orv::test
