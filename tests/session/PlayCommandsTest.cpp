// The New Game family over scripted answers, the accounting of the game each command
// leaves, and the two mended faults: a game still on the board keeps its own number
// and seed when New Game stops early, and is logged under the seed it was dealt with.
#include "tests/session/PlayCommandsFixture.h"

#include "session/SavedGames.h"
#include "session/SessionRecords.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace orv::test {
namespace {

struct Before {
  int Game;
  std::uint32_t Deal;
  std::string Position;
  QStringList History;
  size_t LogRows;
};

class NewGameFamilyTest : public PlayCommandsTest {
 public:
  // A started, counted Klondike deal.
  Before startedKlondike() {
    EXPECT_TRUE(deal(Klondike));
    const std::string dealt = position();
    firstMove();
    return {game->GameNumber, game->DealNumber, dealt, game->ShuffleHistory, log().size()};
  }
  void expectLoggedLeft(const Before& B) {
    const std::vector<LogRecord> l = log();
    ASSERT_EQ(l.size(), B.LogRows + 1);
    EXPECT_EQ(l.back().GameNumber, B.Game);
    EXPECT_EQ(l.back().DealNumber, B.Deal);  // the seed it was dealt with
    EXPECT_EQ(l.back().Result, 0);
  }
};

TEST_F(NewGameFamilyTest, NewAndRestartFollowTheConfirmation) {
  {
    SCOPED_TRACE("New Game, Yes");
    const Before b = startedKlondike();
    ui.ConfirmAnswers = {true};
    fake.advance(500);  // the fresh seed comes from the clock
    ASSERT_TRUE(cmds->NewGame());
    EXPECT_EQ(ui.ConfirmTexts.back(), QStringLiteral("Do you want to start new game?"));
    EXPECT_EQ(game->GameNumber, Klondike);
    EXPECT_EQ(game->PreviousGameNumber, -1);
    EXPECT_EQ(game->ReplayDeal, 0);
    EXPECT_NE(game->DealNumber, b.Deal);
    EXPECT_EQ(game->ShuffleHistory.front(), QString::number(game->DealNumber));
    EXPECT_EQ(game->GameCounts, 1);
    EXPECT_TRUE(checkTimerConsistent());
    expectLoggedLeft(b);
  }
  {
    SCOPED_TRACE("New Game, No");
    const Before b = startedKlondike();
    const std::string played = position();
    ui.ConfirmAnswers = {false};
    EXPECT_FALSE(cmds->NewGame());
    EXPECT_EQ(game->DealNumber, b.Deal);
    EXPECT_EQ(position(), played);
    EXPECT_EQ(board().GameStarted(), 1);
    EXPECT_EQ(log().size(), b.LogRows);
  }
  {
    SCOPED_TRACE("Restart, Yes");
    const Before b = startedKlondike();
    ui.ConfirmAnswers = {true};
    ASSERT_TRUE(cmds->Replay1Click());
    EXPECT_EQ(ui.ConfirmTexts.back(), QStringLiteral("Do you want to replay this game?"));
    EXPECT_EQ(game->DealNumber, b.Deal);
    EXPECT_EQ(position(), b.Position);
    EXPECT_EQ(game->ReplayDeal, 0);
    EXPECT_EQ(game->GameCounts, 0);  // a restarted deal does not count
    EXPECT_EQ(game->ShuffleHistory, b.History);
    EXPECT_TRUE(checkTimerConsistent());
    expectLoggedLeft(b);
  }
  {
    SCOPED_TRACE("Restart, No");
    const Before b = startedKlondike();
    ui.ConfirmAnswers = {false};
    EXPECT_FALSE(cmds->Replay1Click());
    EXPECT_EQ(game->ReplayDeal, 0);
    EXPECT_EQ(board().GameStarted(), 1);
    EXPECT_EQ(log().size(), b.LogRows);
  }
}

TEST_F(NewGameFamilyTest, SelectShuffleDealsTheTypedSeedLaterAndLogsTheLeftGameUnderItsOwn) {
  const Before b = startedKlondike();
  cui.DealNumbers = {4242u};
  ui.ConfirmAnswers = {true};
  ASSERT_TRUE(cmds->SelectShuffle1Click());
  EXPECT_EQ(ui.ConfirmTexts.back(), QStringLiteral("Do you want to play selected game?"));
  // Nothing is dealt from inside the command: the redeal timer does it.
  EXPECT_EQ(game->ReplayDeal, 1);
  EXPECT_EQ(game->DealNumber, 4242u);
  EXPECT_EQ(log().size(), b.LogRows);
  EXPECT_EQ(game->ShuffleHistory.front(), QStringLiteral("4242"));
  ASSERT_TRUE(runRedeal());
  EXPECT_FALSE(cmds->RedealTimer().Enabled());
  EXPECT_EQ(game->GameNumber, Klondike);
  EXPECT_EQ(game->DealNumber, 4242u);
  EXPECT_EQ(game->ReplayDeal, 0);
  EXPECT_EQ(game->GameCounts, 0);
  EXPECT_TRUE(checkTimerConsistent());
  expectLoggedLeft(b);  // under its own seed, not 4242

  SCOPED_TRACE("Cancel");
  const std::string now = position();
  const size_t rows = log().size();
  cui.DealNumbers = {std::nullopt};
  EXPECT_FALSE(cmds->SelectShuffle1Click());
  EXPECT_FALSE(cmds->RedealTimer().Enabled());
  EXPECT_EQ(game->DealNumber, 4242u);
  EXPECT_EQ(position(), now);
  EXPECT_EQ(log().size(), rows);
}

TEST_F(NewGameFamilyTest, RandomGameCountsTheLeftGameAndChoosesFromTheGenerator) {
  const Before b = startedKlondike();
  SetRandomSeed(99);
  const std::uint32_t next = static_cast<std::uint32_t>(99u * 134775813ULL + 1ULL);
  const int expected = static_cast<int>((static_cast<std::uint64_t>(GameCount) * next) >> 32);
  const int lostBefore = stat(Klondike).Lost;
  cmds->RandomGame1Click();
  EXPECT_EQ(ui.ConfirmCount, 0);  // asks nothing
  expectLoggedLeft(b);
  EXPECT_EQ(stat(Klondike).Lost, lostBefore + 1);
  EXPECT_EQ(game->GameNumber, expected);
  EXPECT_EQ(game->GameDealt, 0);
  EXPECT_EQ(board().GameStarted(), 0);
  ASSERT_TRUE(runRedeal());
  EXPECT_EQ(game->GameNumber, expected);
  EXPECT_EQ(game->PreviousGameNumber, -1);
  EXPECT_EQ(game->ReplayDeal, 0);
  EXPECT_TRUE(checkTimerConsistent());
  EXPECT_EQ(log().size(), b.LogRows + 1);  // counted once
}

TEST_F(NewGameFamilyTest, SelectGameResults) {
  const int other = otherBuiltGame(Klondike);
  ASSERT_GE(other, 0);
  struct Case {
    const char* Name;
    TGameChoice Choice;
    bool Confirm;
    bool Deals;
    int Game;
    bool ReplaysSeed;
  };
  const Case cases[] = {
      {"1: the selected game", {1, other, -1, 0}, true, true, other, false},
      {"1: nothing selected", {1, -1, -1, 0}, true, true, Klondike, false},
      {"4: a logged deal", {4, -1, other, 9999u}, true, true, other, true},
      {"6: the statistics box's game", {6, -1, other, 0}, true, true, other, false},
      {"cancel", {2, other, other, 9999u}, true, false, Klondike, false},
      {"1, confirmation refused", {1, other, -1, 0}, false, false, Klondike, false},
      {"4, confirmation refused", {4, -1, other, 9999u}, false, false, Klondike, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Before b = startedKlondike();
    game->SavedGameFile = QStringLiteral("kept.orv");
    const bool checkWasOn = game->CheckTimer().Enabled();
    cui.Choices = {c.Choice};
    ui.ConfirmAnswers = {c.Confirm};
    EXPECT_EQ(cmds->Game_MIClick(), c.Deals);
    EXPECT_EQ(cui.LastChooseCurrent, Klondike);
    if (!c.Deals) {
      // Everything as it was.
      EXPECT_FALSE(cmds->RedealTimer().Enabled());
      EXPECT_EQ(game->GameNumber, Klondike);
      EXPECT_EQ(game->PreviousGameNumber, -1);
      EXPECT_EQ(game->DealNumber, b.Deal);
      EXPECT_EQ(game->ReplayDeal, 0);
      EXPECT_EQ(game->CheckTimer().Enabled(), checkWasOn);
      EXPECT_EQ(board().GameStarted(), 1);
      EXPECT_EQ(game->SavedGameFile, QStringLiteral("kept.orv"));
      EXPECT_EQ(log().size(), b.LogRows);
      continue;
    }
    expectLoggedLeft(b);
    EXPECT_EQ(game->PreviousGameNumber, Klondike);
    EXPECT_EQ(game->GameDealt, 0);
    EXPECT_TRUE(game->SavedGameFile.isEmpty());
    ASSERT_TRUE(runRedeal());
    EXPECT_EQ(game->GameNumber, c.Game);
    EXPECT_EQ(game->PreviousGameNumber, -1);
    EXPECT_EQ(game->ReplayDeal, 0);
    EXPECT_EQ(game->GameDealt, 1);
    if (c.ReplaysSeed) {
      EXPECT_EQ(game->DealNumber, 9999u);
      EXPECT_EQ(game->GameCounts, 0);
    } else {
      EXPECT_EQ(game->GameCounts, 1);
    }
    EXPECT_TRUE(checkTimerConsistent());
    EXPECT_EQ(log().size(), b.LogRows + 1);
  }
}

TEST_F(NewGameFamilyTest, OpenAndRunDemoCountTheLeftGameOnceUnderItsOwnNumberAndSeed) {
  const int other = otherBuiltGame(Klondike);
  ASSERT_TRUE(deal(other));
  if (game->Stock) game->Stock->Click();
  else GTEST_SKIP() << "needs a stock game besides Klondike";
  const QString file = dir.filePath(QStringLiteral("other.orv"));
  cui.SaveFiles = {file};
  ASSERT_TRUE(cmds->SaveAs1Click(false));
  EXPECT_TRUE(cui.SaveProposals.back().endsWith(QString::number(game->DealNumber) + QStringLiteral(".orv")));

  {
    SCOPED_TRACE("Open");
    const Before b = startedKlondike();
    cui.OpenFiles = {file};
    ASSERT_TRUE(cmds->OpenGame1Click());
    EXPECT_EQ(game->GameNumber, other);
    expectLoggedLeft(b);
  }
  {
    SCOPED_TRACE("Run Demo");
    const Before b = startedKlondike();
    const int lost = stat(Klondike).Lost;
    cui.Warnings = {{true, false}};
    ASSERT_TRUE(cmds->RunDemo1Click());
    EXPECT_EQ(cui.WarningTexts.back(), QString::fromLatin1(TDemo::EnterWarning));
    expectLoggedLeft(b);
    EXPECT_EQ(stat(Klondike).Lost, lost + 1);
    // The demonstration plays on from the position, and leaving it counts nothing.
    for (int i = 0; i < 5; ++i) cmds->Demo().DemoTimerTimer();
    cui.Warnings = {{true, false}};
    ASSERT_TRUE(cmds->Demo().tbtnStopClick());
    EXPECT_EQ(cui.WarningTexts.back(), QString::fromLatin1(TDemo::LeaveWarning));
    EXPECT_EQ(game->GameDealt, 0);
    EXPECT_EQ(log().size(), b.LogRows + 1);
    EXPECT_EQ(stat(Klondike).Lost, lost + 1);
  }
}

TEST_F(NewGameFamilyTest, NewGameStoppingEarlyLeavesTheBoardGameItsOwnNumberAndSeed) {
  const int other = otherBuiltGame(Klondike);
  {
    SCOPED_TRACE("a recently played game, the screen too small");
    const Before b = startedKlondike();
    game->ScreenTooSmall = true;
    EXPECT_FALSE(cmds->PlayRecentGame(other));
    game->ScreenTooSmall = false;
    EXPECT_EQ(game->GameNumber, Klondike);
    EXPECT_EQ(game->DealNumber, b.Deal);
    EXPECT_EQ(log().size(), b.LogRows);
    // A later New Game counts it under its own number.
    ui.ConfirmAnswers = {true};
    ASSERT_TRUE(cmds->NewGame());
    expectLoggedLeft(b);
  }
  {
    SCOPED_TRACE("Select Shuffle, demonstration not left");
    ASSERT_TRUE(deal(Klondike));
    cui.Warnings = {};
    ASSERT_TRUE(cmds->RunDemo1Click());
    const std::uint32_t seed = game->DealNumber;
    cui.DealNumbers = {777u};
    ASSERT_TRUE(cmds->SelectShuffle1Click());
    cui.Warnings = {{false, false}};  // stay in demo mode
    ASSERT_TRUE(runRedeal());
    EXPECT_TRUE(cmds->Demo().DemoMode);
    EXPECT_EQ(game->DealNumber, seed);
    EXPECT_EQ(game->ReplayDeal, 0);
    EXPECT_EQ(game->GameDealt, 1);
    cui.Warnings = {};
    ASSERT_TRUE(cmds->Demo().tbtnStopClick());
  }
  {
    // The board was emptied for a logged deal that the screen then refused: the deal
    // stays chosen for its game, but another game chosen next is dealt afresh and counts.
    using Choose = std::function<void()>;
    const std::pair<const char*, Choose> next[] = {
        {"Random Game", [&] { cmds->RandomGame1Click(); }},
        {"a recently played game", [&] { cmds->PlayRecentGame(Klondike); }},
        {"Select Game", [&] {
           cui.Choices = {{1, Klondike, -1, 0}};
           cmds->Game_MIClick();
         }},
    };
    for (const auto& [name, choose] : next) {
      SCOPED_TRACE(std::string("a logged deal refused by the screen, then ") + name);
      startedKlondike();
      cui.Choices = {{4, -1, other, 9999u}};
      ASSERT_TRUE(cmds->Game_MIClick());
      game->ScreenTooSmall = true;
      ASSERT_TRUE(runRedeal());
      game->ScreenTooSmall = false;
      ASSERT_EQ(game->GameDealt, 0);
      fake.advance(1237);
      choose();
      runRedeal();
      ASSERT_EQ(game->GameDealt, 1);
      EXPECT_NE(game->DealNumber, 9999u);
      EXPECT_EQ(game->GameCounts, 1);
    }
  }
  {
    SCOPED_TRACE("Select Game emptied the board: the choice stays");
    const Before b = startedKlondike();
    cui.Choices = {{1, other, -1, 0}};
    ASSERT_TRUE(cmds->Game_MIClick());
    game->ScreenTooSmall = true;
    ASSERT_TRUE(runRedeal());
    game->ScreenTooSmall = false;
    EXPECT_EQ(game->GameDealt, 0);
    EXPECT_EQ(game->GameNumber, other);
    expectLoggedLeft(b);
  }
}

// A command that chose the next deal or game waits for New Game (the redeal timer, the
// screen's warning) while the game it would leave is still on the board. What ends that
// game meanwhile names it by its own game and deal: a win its check finds, the program
// closed by the desktop, a saved game opened. A game kept at exit under the chosen deal
// could not be opened again.
TEST_F(NewGameFamilyTest, AGameEndedWhileACommandsChoiceWaitsIsNamedByTheGameOnTheBoard) {
  const int other = otherBuiltGame(Klondike);
  const QString file = dir.filePath(QStringLiteral("other.orv"));
  ASSERT_TRUE(deal(other));
  game->Stock->Click();
  cui.SaveFiles = {file};
  ASSERT_TRUE(cmds->SaveAs1Click(false));

  struct Case {
    const char* Name;
    // Chooses, then ends the game on the board while the choice waits.
    std::function<void(NewGameFamilyTest&, std::function<void()>)> Choose;
    std::function<void(NewGameFamilyTest&)> End;
    int Won, Lost;  // Klondike's
    bool Kept;      // kept at exit, to be opened at the next start
  };
  auto shuffle = [](NewGameFamilyTest& t, std::function<void()> End) {
    t.cui.DealNumbers = {4242u};
    ASSERT_TRUE(t.cmds->SelectShuffle1Click());
    End();  // before the redeal timer runs
  };
  auto recent = [other](NewGameFamilyTest& t, std::function<void()> End) {
    t.game->WhileScreenAsked = End;
    t.game->ScreenTooSmall = true;
    EXPECT_FALSE(t.cmds->PlayRecentGame(other));
    t.game->ScreenTooSmall = false;
  };
  auto win = [](NewGameFamilyTest& t) { t.game->GameWon(); };
  // The close stores the game on the board as the current one, not the game chosen.
  auto close = [](NewGameFamilyTest& t) {
    t.game->CloseForExit(t.store);
    EXPECT_EQ(t.records->S.GameNumber, Klondike);
  };
  auto keep = [](NewGameFamilyTest& t) {
    t.records->S.Save_On_Exit = true;
    t.game->CloseForExit(t.store);
    EXPECT_EQ(t.records->S.GameNumber, Klondike);
  };
  auto open = [file](NewGameFamilyTest& t) { ASSERT_TRUE(t.cmds->OpenGame(file)); };
  // The desktop session's request to save, which leaves the choice waiting (the end may
  // be called off), keeps the game on the board under its own number and deal.
  auto request = [](NewGameFamilyTest& t) {
    t.records->S.Save_On_Exit = true;
    EXPECT_TRUE(t.game->CommitRecords(t.store, t.cmds->StartTimeWithoutPause()).Ok());
    EXPECT_EQ(t.records->S.GameNumber, Klondike);
  };
  const Case cases[] = {
      {"Select Shuffle, then won", shuffle, win, 1, 0, false},
      {"Select Shuffle, then closed", shuffle, close, 0, 1, false},
      {"Select Shuffle, then kept at exit", shuffle, keep, 0, 0, true},
      {"Select Shuffle, then a saved game opened", shuffle, open, 0, 1, false},
      {"a recently played game, won under the screen's warning", recent, win, 1, 0, false},
      {"a recently played game, closed under the screen's warning", recent, close, 0, 1, false},
      {"a recently played game, kept at exit under the screen's warning", recent, keep, 0, 0, true},
      {"Select Shuffle, then kept at the session's request", shuffle, request, 0, 0, true},
      {"a recently played game, kept at the session's request under the screen's warning", recent, request, 0, 0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    records->S.Save_On_Exit = false;
    const Before b = startedKlondike();
    const std::string played = position();
    const int won = stat(Klondike).Won, lost = stat(Klondike).Lost;
    const int otherWon = stat(other).Won, otherLost = stat(other).Lost;
    c.Choose(*this, [&] { c.End(*this); });
    EXPECT_EQ(stat(Klondike).Won, won + c.Won);
    EXPECT_EQ(stat(Klondike).Lost, lost + c.Lost);
    EXPECT_EQ(stat(other).Won, otherWon);
    EXPECT_EQ(stat(other).Lost, otherLost);
    const std::vector<LogRecord> l = log();
    if (c.Won + c.Lost > 0) {
      ASSERT_EQ(l.size(), b.LogRows + 1);
      EXPECT_EQ(l.back().GameNumber, Klondike);
      EXPECT_EQ(l.back().DealNumber, b.Deal);
      EXPECT_EQ(l.back().Result, c.Won);
    } else {
      EXPECT_EQ(l.size(), b.LogRows);
    }
    if (c.Won) {
      QFile lf(QDir(records->Paths.GamesFolder).filePath(QStringLiteral("LF.lpg")));
      ASSERT_TRUE(lf.open(QIODevice::ReadOnly));
      const std::optional<TSavedGame> last = DecodeSavedGame(lf.readAll());
      ASSERT_TRUE(last);
      EXPECT_EQ(last->Header.GameNumber, Klondike);
      EXPECT_EQ(last->Header.DealNumber, b.Deal);
    }
    if (c.Kept) {
      // The next start opens the game kept, as it was.
      cmds.reset();
      start();
      cmds = std::make_unique<PlayCommands>(*game, cui);
      ASSERT_TRUE(game->OpenStartupGame(QString()));
      EXPECT_EQ(game->GameNumber, Klondike);
      EXPECT_EQ(game->DealNumber, b.Deal);
      EXPECT_EQ(position(), played);
    }
    runRedeal();  // the choice, where it still waits
  }
}

// A game won while a command's choice waits for New Game (Select Shuffle's redeal, the
// question or the screen's warning over a recently played game) leaves that choice
// nothing to leave: the won box answers for the game won. Its replay deals the won
// game and deal again, its New Game a fresh deal of that game, its Cancel leaves the
// board empty, and New Game, answered Yes or let through by the screen afterwards,
// deals nothing over the box's answer. The replay dealt the chosen seed before, or the
// chosen game with the won game's seed; the chosen seed was dealt under the box, and
// the chosen game let through afterwards was dealt over the answer.
TEST_F(NewGameFamilyTest, TheWonBoxAnswersForTheGameWonWhateverChoiceWaited) {
  const int other = otherBuiltGame(Klondike);
  enum class Won { BeforeTheRedeal, UnderTheQuestion, UnderTheWarning };
  enum class Then { Replayed, Fresh, Empty };
  struct Case {
    const char* Name;
    bool Recent;  // a recently played game chosen, else a deal typed into Select Shuffle
    Won When;
    bool ScreenFits;       // the warning lets the choice through
    bool AnswerMeanwhile;  // the box's answer carried out while New Game still asks
    int Answer;
    Then Board;
  };
  constexpr int Replay = GameSession::ModalResultReplay, NewGame = GameSession::ModalResultNewGame,
                Cancel = GameSession::ModalResultNothing;
  const Case cases[] = {
      {"Select Shuffle, won before its deal: Replay", false, Won::BeforeTheRedeal, true, false, Replay, Then::Replayed},
      {"Select Shuffle, won before its deal: New Game", false, Won::BeforeTheRedeal, true, false, NewGame, Then::Fresh},
      {"Select Shuffle, won before its deal: Cancel", false, Won::BeforeTheRedeal, true, false, Cancel, Then::Empty},
      {"Select Shuffle, won under the warning: Replay", false, Won::UnderTheWarning, false, false, Replay,
       Then::Replayed},
      {"a recent game, won under the warning: Replay", true, Won::UnderTheWarning, false, false, Replay,
       Then::Replayed},
      {"a recent game, won under the warning: New Game", true, Won::UnderTheWarning, false, false, NewGame,
       Then::Fresh},
      {"a recent game, won under the warning, which lets it through: Cancel", true, Won::UnderTheWarning, true, false,
       Cancel, Then::Empty},
      {"Select Shuffle, won under the warning, which lets it through: Replay meanwhile", false,
       Won::UnderTheWarning, true, true, Replay, Then::Replayed},
      {"a recent game, won under the warning, which lets it through: New Game meanwhile", true,
       Won::UnderTheWarning, true, true, NewGame, Then::Fresh},
      {"a recent game, won under the question, then Yes: Replay meanwhile", true, Won::UnderTheQuestion, true, true,
       Replay, Then::Replayed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Before b = startedKlondike();
    const int boxes = game->Boxes;
    game->BoxAnswer = c.Answer;
    auto win = [&] {
      game->GameWon();
      if (c.AnswerMeanwhile) game->RunWonBoxAnswer();
    };
    if (c.When == Won::UnderTheWarning) game->WhileScreenAsked = win;
    if (c.When == Won::UnderTheQuestion) ui.WhileConfirmAsked = win;
    game->ScreenTooSmall = !c.ScreenFits;
    fake.advance(1237);  // a fresh deal gets a seed of its own
    if (c.Recent) {
      cmds->PlayRecentGame(other);
    } else {
      cui.DealNumbers = {4242u};
      ASSERT_TRUE(cmds->SelectShuffle1Click());
      if (c.When == Won::BeforeTheRedeal) win();
      runRedeal();  // where it still runs, as it would under the box
    }
    game->ScreenTooSmall = false;
    ASSERT_EQ(game->Boxes, boxes + 1) << "not won";
    if (!c.AnswerMeanwhile) game->RunWonBoxAnswer();
    EXPECT_FALSE(cmds->RedealTimer().Enabled());
    EXPECT_EQ(game->GameNumber, Klondike);
    EXPECT_EQ(game->PreviousGameNumber, -1);
    EXPECT_EQ(game->ReplayDeal, 0);
    // The win, logged once under its own game and deal; nothing dealt since has started.
    const std::vector<LogRecord> l = log();
    ASSERT_EQ(l.size(), b.LogRows + 1);
    EXPECT_EQ(l.back().GameNumber, Klondike);
    EXPECT_EQ(l.back().DealNumber, b.Deal);
    EXPECT_EQ(l.back().Result, 1);
    switch (c.Board) {
      case Then::Replayed:
        ASSERT_EQ(game->GameDealt, 1);
        EXPECT_EQ(game->BaseGameNumber, Klondike);
        EXPECT_EQ(game->DealNumber, b.Deal);
        EXPECT_EQ(position(), b.Position);
        EXPECT_EQ(game->GameCounts, 0);
        break;
      case Then::Fresh:
        ASSERT_EQ(game->GameDealt, 1);
        EXPECT_EQ(game->BaseGameNumber, Klondike);
        EXPECT_NE(game->DealNumber, b.Deal);
        EXPECT_NE(game->DealNumber, 4242u);
        EXPECT_EQ(game->GameCounts, 1);
        break;
      case Then::Empty:
        EXPECT_EQ(game->GameDealt, 0);
        EXPECT_EQ(game->DealNumber, b.Deal);
        break;
    }
  }
}

// Restart Game restarts the deal on the board, whatever deal was chosen for it and not
// yet dealt (Select Shuffle's waits for the redeal timer): it replayed the chosen one.
TEST_F(NewGameFamilyTest, RestartGameRestartsTheDealOnTheBoardWhateverDealWaits) {
  const Before b = startedKlondike();
  cui.DealNumbers = {4242u};
  ASSERT_TRUE(cmds->SelectShuffle1Click());
  ui.ConfirmAnswers = {true};
  ASSERT_TRUE(cmds->Replay1Click());
  EXPECT_EQ(ui.ConfirmTexts.back(), QStringLiteral("Do you want to replay this game?"));
  EXPECT_FALSE(cmds->RedealTimer().Enabled());
  EXPECT_EQ(game->GameNumber, Klondike);
  EXPECT_EQ(game->DealNumber, b.Deal);
  EXPECT_EQ(position(), b.Position);
  EXPECT_EQ(game->GameCounts, 0);
  expectLoggedLeft(b);
}

TEST_F(NewGameFamilyTest, ReplayOfALoggedDealLogsTheLeftGameUnderItsOwnSeed) {
  const Before b = startedKlondike();
  ASSERT_TRUE(cmds->ReplayLoggedDeal(Klondike, 31337u));
  EXPECT_EQ(game->DealNumber, 31337u);
  EXPECT_EQ(game->GameCounts, 0);
  expectLoggedLeft(b);
}

TEST_F(NewGameFamilyTest, CommandsResumeAPausedGameFirst) {
  startedKlondike();
  cmds->Pause1Click();
  ASSERT_TRUE(cmds->Paused());
  ui.ConfirmAnswers = {false};
  cmds->NewGame();
  EXPECT_FALSE(cmds->Paused());
  cmds->Pause1Click();
  cui.Choices = {{2}};
  cmds->Game_MIClick();
  EXPECT_FALSE(cmds->Paused());
  cmds->Pause1Click();
  cmds->RandomGame1Click();
  EXPECT_FALSE(cmds->Paused());
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

TEST_F(NewGameFamilyTest, NewGamePlaysTheShuffleSoundWhenItsSettingIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    game->Settings.PlayShuffle = on;
    cui.Sounds.clear();
    ASSERT_TRUE(deal(Klondike));
    EXPECT_EQ(cui.Sounds.count(QStringLiteral("SHUFFLE")), on ? 1 : 0);
    ASSERT_TRUE(cmds->Replay1Click());
    EXPECT_EQ(cui.Sounds.count(QStringLiteral("SHUFFLE")), on ? 2 : 0) << "a restart shuffles too";
  }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

TEST_F(NewGameFamilyTest, SaveGameWritesTheOpenFileAgainButNeverTheGameKeptAtExit) {
  ASSERT_TRUE(deal(Klondike));
  EXPECT_FALSE(cmds->SaveAs1Click(false)) << "nothing played yet";
  EXPECT_TRUE(cui.SaveProposals.isEmpty());
  firstMove();
  // The game reopened from asg.lpg: Save Game is off and asks for a name instead.
  game->SavedGameFile = records->Paths.AutosaveFileName;
  EXPECT_TRUE(cmds->SaveAsEnabled());
  EXPECT_FALSE(cmds->SaveGameEnabled());
  EXPECT_FALSE(cmds->SaveAs1Click(true));  // the scripted dialog is cancelled
  EXPECT_EQ(cui.SaveProposals.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(records->Paths.AutosaveFileName));
  // A file of the player's is written again without a question.
  const QString file = dir.filePath(QStringLiteral("mine.orv"));
  game->SavedGameFile = file;
  EXPECT_TRUE(cmds->SaveGameEnabled());
  EXPECT_TRUE(cmds->SaveAs1Click(true));
  EXPECT_EQ(cui.SaveProposals.size(), 1);
  EXPECT_TRUE(QFileInfo::exists(file));
}

}  // namespace
}  // namespace orv::test
