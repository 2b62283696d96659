#pragma once

// A scratch data folder with players, custom games and a log, and the game numbers of
// a main window, for the log, score-history and hi-score dialogs.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "dialogs/RecordDialogs.h"
#include "session/SessionRecords.h"
#include "session/records/LogProc.h"

namespace orv::test {

struct TFakeGameNumbers : TGameNumbers {
  int Game = 7, Previous = -1;
  std::uint32_t Deal = 0;
  int GameNumber() const override { return Game; }
  void SetGameNumber(int N) override { Game = N; }
  void SetPreviousGameNumber(int N) override { Previous = N; }
  void SetDealNumber(std::uint32_t D) override { Deal = D; }
};

class RecordDialogsTest : public ::testing::Test {
 protected:
  // Noon of a fixed day; "yesterday" is Day - 1.
  static constexpr double Day = 46000;
  static constexpr double Now = Day + 0.5;
  static constexpr double Minute = 1.0 / 1440;

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    recs = std::make_unique<TSessionRecords>(TRecordPaths::InFolder(dir.path()));
    recs->S.RunCounter = 4;
  }

  void AddPlayers(const QStringList& Names) {
    for (const QString& n : Names) recs->Players.Players.push_back(NewPlayerStats(n, Day));
    recs->Players.Active_Player = 0;
  }

  void AddCustomGame(const QString& Name, int Base) {
    CustomGameRecord g;
    g.Name = Name;
    g.BaseGame = Base;
    recs->CustomGames.AddGame(g);
  }

  // Appends a record to the log and answers its position.
  int Log(const QString& Player, int Game, int Score = 0, std::uint32_t Deal = 1, int Run = 4, double Start = Now - 0.1,
          double Elapsed = 5 * Minute, bool Won = false, int Moves = 10) {
    LogRecord r;
    r.PlayerName = Player;
    r.GameNumber = Game;
    r.Score = Score;
    r.DealNumber = Deal;
    r.RunNumber = Run;
    r.StartTime = Start;
    r.ElapsedTime = Elapsed;
    r.Result = Won ? 1 : 0;
    r.Moves = Moves;
    EXPECT_TRUE(AppendLogRecord(recs->Paths.Log, r));
    return logged++;
  }

  TRecordDialogContext Context() {
    TRecordDialogContext c;
    c.Records = recs.get();
    c.Numbers = &numbers;
    c.Now = [] { return Now; };
    c.Exec = [this](QDialog&) {
      ++execs;
      return 1;
    };
    c.ShowError = [this](const QString& Text) { errors.append(Text); };
    return c;
  }

  QTemporaryDir dir;
  std::unique_ptr<TSessionRecords> recs;
  TFakeGameNumbers numbers;
  QStringList errors;
  int execs = 0;
  int logged = 0;
};

}  // namespace orv::test
