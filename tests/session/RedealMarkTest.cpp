// The empty stock's mark (the green ring of a redeal to come, the red cross of none),
// its tip and the stuck test say what a click does: the click on the empty stock, or
// on the board's redeal button where the game redeals by one. They must go on saying
// it through Undo and Redo across the redeals and after a saved game is opened again.
// Every variation that redeals is played through its passes, its history walked back
// to the deal and forward again, then saved and reopened at its end and just before
// its last redeal.
#include "tests/session/PlayCommandsFixture.h"
#include "tests/session/StockPlay.h"

#include "session/GameTables.h"

#include <string>

namespace orv::test {
namespace {

bool IsRedealTip(const QString& Tip) {
  return Tip == QLatin1String("Click on the empty Stock to redeal") ||
         Tip == QLatin1String("Click on the empty Stock to restack cards") ||
         Tip == QLatin1String("Click on the button to redeal");
}

class RedealMarkTest : public PlayCommandsTest {
 public:
  QString file(const QString& Name) const { return dir.path() + QLatin1Char('/') + Name; }

  void tick() {
    for (int i = 0; i < 8 && game->CheckTimer().Enabled() && game->CheckTimer().HasOnTimer(); ++i)
      game->CheckTimer().Fire();
  }

  // An empty stock showing one of the two redeal marks.
  bool stockShowsMark() const {
    const TDeck* s = game->Stock;
    return s && s->Visible() && !s->TopCard && (s->ShowEmpty() == 2 || s->ShowEmpty() == 3);
  }

  // What the board says about the empty stock, read before the click it is about.
  struct TMark {
    int Look = 0;
    QString Tip;
    bool Stuck = false;
    bool StuckWithoutStock = false;  // the stuck test with the stock out of play
  };
  TMark readMark() {
    TMark m;
    TDeck* s = game->Stock;
    m.Look = s->ShowEmpty();
    m.Tip = s->DeckTipText();
    m.Stuck = game->CheckStuck();
    s->Hide();
    m.StuckWithoutStock = game->CheckStuck();
    s->Show();
    return m;
  }

  // The first thing found wrong in the game being played.
  std::string fault;
  void wrong(const std::string& What) {
    if (fault.empty()) fault = What;
  }

  void markSays(const TMark& m, bool Redeals, const std::string& When) {
    const std::string at = " (" + When + ", pass " + std::to_string(board().Rotation_Counter()) + ")";
    // An unlimited stock keeps its ring even where there is nothing left to gather.
    if (!Redeals && (board().Rotation_Number == -2 || board().Rotation_Counter() == -2)) return;
    if (m.Look != (Redeals ? 3 : 2))
      wrong(std::string(Redeals ? "the cross, yet a click redeals" : "the ring, yet a click does nothing") + at);
    else if (IsRedealTip(game->Stock->EmptyDeckTipString) && (m.Tip == QLatin1String("No redeal")) == Redeals)
      wrong("the tip \"" + m.Tip.toStdString() + "\"" + at);
    else if (Redeals && m.Stuck)
      wrong("stuck with a redeal to make" + at);
    else if (!Redeals && m.Stuck != m.StuckWithoutStock)
      wrong("the stuck test counts a stock that does nothing" + at);
  }

  // Reads the mark, then makes the click and takes it back, putting the history, the
  // pass counter, the look and the button back as they were: the walk goes on.
  void expectMarkAgrees(const std::string& When) {
    if (!stockShowsMark() || !fault.empty()) return;
    TBoard& b = board();
    const TMark m = readMark();
    const TUndoList history = b.UndoList;
    const int index = b.UndoIndex, moves = b.MoveCount, pass = b.Rotation_Counter();
    const bool lastMove = b.LastActionMove, lastUndo = b.LastActionUndo;
    const bool lit = game->RedealButton && game->RedealButton->Enabled();
    const bool timer = game->CheckTimer().Enabled();
    const std::string before = position();
    const bool redeals = ClickStockOnce(*game, false) != StockClick::Nothing;
    while (b.UndoIndex > index) b.Undo();
    b.UndoList = history;
    b.UndoIndex = index;
    b.MoveCount = moves;
    b.LastActionMove = lastMove;
    b.LastActionUndo = lastUndo;
    b.SetRotation_Counter(pass);
    game->Stock->SetShowEmpty(m.Look);
    if (game->RedealButton) game->RedealButton->SetEnabled(lit);
    game->CheckTimer().SetEnabled(timer);
    if (position() != before) return wrong("a click on the stock could not be taken back (" + When + ")");
    markSays(m, redeals, When);
  }

  struct TEnd {
    std::string Position;
    int Pass = 0;
    int Index = 0;
  };
  TEnd here() { return {position(), board().Rotation_Counter(), board().UndoIndex}; }
  void expectAt(const TEnd& e, const std::string& What) {
    if (position() != e.Position || board().UndoIndex != e.Index) wrong(What + ": another position");
    else if (board().Rotation_Counter() != e.Pass)
      wrong(What + ": pass " + std::to_string(board().Rotation_Counter()) + " for " + std::to_string(e.Pass));
  }

  // Saves the game, deals another and opens the saved one again.
  void saveAndReopen(const QString& Name) {
    ASSERT_TRUE(game->SaveGameAs(file(Name)));
    ASSERT_TRUE(deal(Klondike == game->GameNumber ? 2 : Klondike));
    ASSERT_TRUE(game->LoadSavedGame(file(Name)));
  }

  // Plays the stock through its passes (four redeals at most, two when unlimited),
  // the mark read before every click on the empty stock; then, when the game kept
  // its history, walks it back (to the deal, or across the last redeal) and forth and
  // reopens it. The first fault is left in `fault`; false when the game never redealt.
  bool playAndWalk(int Number, std::uint32_t Seed, bool WholeHistory) {
    fault.clear();
    game->GameNumber = Number;
    game->DealNumber = Seed;
    game->ReplayDeal = 1;
    EXPECT_TRUE(cmds->NewGame()) << Number;
    if (!game->GameDealt || !game->Stock) return false;
    TBoard& b = board();
    int redeals = 0;
    int lastRedealIndex = -1;
    bool historyKept = true;
    const int enough = b.Rotation_Number == -2 ? 2 : 4;
    for (int click = 1; click <= 1500 && redeals < enough && fault.empty(); ++click) {
      const bool marked = stockShowsMark();
      const TMark m = marked ? readMark() : TMark{};
      const int index = b.UndoIndex;
      const StockClick done = ClickStockOnce(*game, false);
      if (marked) markSays(m, done != StockClick::Nothing, "playing, click " + std::to_string(click));
      if (done == StockClick::Nothing) break;
      if (done == StockClick::Redealt) {
        ++redeals;
        lastRedealIndex = index;
        // A redeal at random cannot be replayed: the game drops its history.
        if (b.UndoIndex < 0 || !game->CanSave) historyKept = false;
      }
      tick();
    }
    // A game won on the way has left the board.
    if (redeals == 0 || !historyKept || !fault.empty() || !game->GameDealt) return redeals > 0;
    // The check handler waits, as after the player's Undo.
    game->CheckTimer().SetEnabled(false);
    const TEnd end = here();
    expectMarkAgrees("at the end");
    const int back = WholeHistory ? 0 : lastRedealIndex + 1;
    while (b.UndoIndex >= back && fault.empty()) {
      if (!cmds->NewUndo1Click()) wrong("no undo at " + std::to_string(b.UndoIndex));
      expectMarkAgrees("undone to " + std::to_string(b.UndoIndex));
    }
    while (b.UndoIndex < end.Index && fault.empty()) {
      if (!cmds->NewRedo1Click()) wrong("no redo at " + std::to_string(b.UndoIndex));
      expectMarkAgrees("redone to " + std::to_string(b.UndoIndex));
    }
    expectAt(end, "undone and redone");
    if (!fault.empty()) return true;

    saveAndReopen(QStringLiteral("end.orv"));
    expectAt(end, "reopened");
    expectMarkAgrees("reopened at the end");
    // Back to where the last redeal was made, saved there and reopened.
    while (b.UndoIndex > lastRedealIndex && fault.empty() && cmds->NewUndo1Click()) {
    }
    const TEnd beforeRedeal = here();
    expectMarkAgrees("undone across the last redeal");
    if (!fault.empty()) return true;
    saveAndReopen(QStringLiteral("before.orv"));
    expectAt(beforeRedeal, "reopened before the last redeal");
    expectMarkAgrees("reopened before the last redeal");
    return true;
  }
  // Every variation whose redeals the player may choose, as a custom game with these
  // redeals (and, where it has the standard stock, the other number of cards turned:
  // three where it turns one); the first fault of each in Faults.
  int playCustom(bool StandardStock, int Redeals, std::string& Faults) {
    int redealing = 0;
    for (int n = 0; n < GameCount && !HasFatalFailure(); ++n) {
      const TGameRulesRec& rules = GameRulesTable[static_cast<size_t>(n)];
      if (!rules.IsCustomizable() || !rules.RedealsEditable() || (rules.DealCountEditable != 0) != StandardStock)
        continue;
      records->CustomGames.DeleteGame(QStringLiteral("Mark"));
      CustomGameRecord custom;
      custom.BaseGame = n;
      custom.Name = QStringLiteral("Mark");
      custom.Redeals = Redeals;
      custom.DealCount = StandardStock ? (rules.DealCount == 3 ? 1 : 3) : 0;
      if (playAndWalk(1000 + records->CustomGames.AddGame(custom), 1, false)) ++redealing;
      if (!fault.empty())
        Faults += "\n game " + std::to_string(n) + " with " + std::to_string(Redeals) + " redeals: " + fault;
    }
    return redealing;
  }
};

TEST_F(RedealMarkTest, EveryRedealingVariationsMarkFollowsPlayUndoRedoAndReopening) {
  int redealing = 0;
  std::string faults;
  for (int n = 0; n < GameCount && !HasFatalFailure(); ++n) {
    if (playAndWalk(n, 1, true)) ++redealing;
    if (!fault.empty()) faults += "\n game " + std::to_string(n) + ": " + fault;
  }
  EXPECT_EQ(faults, "") << "the empty stock's mark disagrees with the click";
  EXPECT_GT(redealing, 80);
}

TEST_F(RedealMarkTest, CustomStandardStocksTurningTheOtherNumberOfCardsKeepTheirMark) {
  // One redeal: the pass that uses the budget up is the first.
  std::string faults;
  EXPECT_GT(playCustom(true, 1, faults), 100);
  EXPECT_EQ(faults, "") << "the empty stock's mark disagrees with the click";
}

TEST_F(RedealMarkTest, CustomOtherStocksAndButtonsWithTwoOrUnlimitedRedealsKeepTheirMark) {
  std::string faults;
  EXPECT_GT(playCustom(false, 2, faults) + playCustom(false, RedealCode::Unlimited, faults), 30);
  EXPECT_EQ(faults, "") << "the empty stock's mark disagrees with the click";
}

TEST_F(RedealMarkTest, KlondikeTakenBackAcrossItsLastRedealAndKeptAtExitShowsWhatAClickDoes) {
  records->S.Save_On_Exit = true;
  ASSERT_TRUE(deal(Klondike));
  ASSERT_EQ(game->StockDealCount, 3);
  TDeck* stock = game->Stock;
  int redeals = 0;
  for (StockClick done; (done = ClickStockOnce(*game, false)) != StockClick::Nothing;)
    redeals += done == StockClick::Redealt ? 1 : 0;
  ASSERT_EQ(redeals, 2);
  // The red cross, "No redeal", and the click does nothing.
  EXPECT_EQ(stock->ShowEmpty(), 2);
  EXPECT_EQ(stock->DeckTipText(), QStringLiteral("No redeal"));
  expectMarkAgrees("every pass made");

  // Back until the stock is full, and once more: the last redeal is taken back.
  while (stock->IsEmpty() || game->Waste->TopCard || game->WasteFan->TopCard) ASSERT_TRUE(cmds->NewUndo1Click());
  ASSERT_TRUE(cmds->NewUndo1Click());
  ASSERT_TRUE(stock->IsEmpty());
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(stock->ShowEmpty(), 3);
  EXPECT_EQ(stock->DeckTipText(), QStringLiteral("Click on the empty Stock to redeal"));
  EXPECT_FALSE(game->CheckStuck());
  expectMarkAgrees("the last redeal undone");
  while (cmds->NewRedo1Click()) {
  }
  EXPECT_EQ(stock->ShowEmpty(), 2);
  expectMarkAgrees("redone to the end");

  // Kept at exit and opened at the next start: still the cross, and the stuck test
  // does not take the empty stock for a move.
  const std::string kept = position();
  cmds.reset();
  game->CloseForExit(store);
  start();
  cmds = std::make_unique<PlayCommands>(*game, cui);
  ASSERT_TRUE(game->OpenStartupGame(QString()));
  ASSERT_EQ(position(), kept);
  stock = game->Stock;
  EXPECT_EQ(board().Rotation_Counter(), board().Rotation_Number);
  EXPECT_EQ(stock->ShowEmpty(), 2);
  EXPECT_EQ(stock->DeckTipText(), QStringLiteral("No redeal"));
  stock->Click();
  EXPECT_EQ(position(), kept) << "the empty stock redeals nothing";
  expectMarkAgrees("reopened");
  EXPECT_EQ(fault, "");
}

}  // namespace
}  // namespace orv::test
