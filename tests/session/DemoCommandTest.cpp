// Demonstration mode and the hint.
#include "tests/session/PlayCommandsFixture.h"

#include <functional>
#include <set>
#include <vector>

namespace orv::test {
namespace {

class DemoTest : public PlayCommandsTest {
 public:
  TDemo& demo() { return cmds->Demo(); }
  // Every card of the pack lies in exactly one pile; the second pack's cards nowhere.
  void expectCardsAccountedFor(int Pack) {
    std::multiset<int> ids;
    for (TDeck* d : board().Decks())
      for (TCard* c = d->TopCard; c; c = c->CardBelow) ids.insert(c->CardID());
    ASSERT_EQ(static_cast<int>(ids.size()), Pack);
    for (int i = 1; i <= Pack; ++i) ASSERT_EQ(ids.count(i), 1u) << "card " << i;
  }
  // The check handler's work after a move (automatic play, the win test).
  void settle() {
    for (int i = 0; i < 200 && game->CheckTimer().Enabled() && game->CheckTimer().HasOnTimer(); ++i)
      game->CheckTimer().Fire();
  }
};

TEST_F(DemoTest, AKlondikeDemonstrationPlaysUntilWonOrStoppedKeepingEveryCard) {
  // Seed 28 is won by the demonstration, 12345 runs out of moves.
  int won = 0, stopped = 0;
  for (std::uint32_t seed : {28u, 12345u}) {
    SCOPED_TRACE(seed);
    game->GameNumber = Klondike;
    game->DealNumber = seed;
    game->ReplayDeal = 1;
    ASSERT_TRUE(cmds->NewGame());
    const size_t rows = log().size();
    const qsizetype warned = cui.WarningTexts.size();
    ASSERT_TRUE(demo().RunDemo1Click());
    EXPECT_EQ(cui.WarningTexts.size(), warned);  // nothing started: nothing to warn about
    EXPECT_TRUE(demo().DemoMode);
    EXPECT_TRUE(game->InDemoMode());
    int steps = 0;
    while (demo().DemoTimer().Enabled() && steps < 3000) {
      demo().DemoTimerTimer();
      ++steps;
      settle();
      expectCardsAccountedFor(52);
      if (HasFatalFailure()) return;
    }
    EXPECT_FALSE(demo().DemoTimer().Enabled()) << "still playing after " << steps << " steps";
    EXPECT_EQ(demo().MovesText(), QStringLiteral("  Moves: ") + QString::number(demo().DemoMoveCount));
    if (demo().Status == QLatin1String(TDemo::WonText)) {
      ++won;
      int onFoundations = 0;
      for (int i = 1; i <= 4; ++i)
        for (TCard* c = game->Foundation(i)->TopCard; c; c = c->CardBelow) ++onFoundations;
      EXPECT_EQ(onFoundations, 52);
      EXPECT_EQ(game->Boxes, 0);  // a demonstration win shows no box and counts nothing
    } else {
      ++stopped;
      EXPECT_EQ(demo().Status, QString::fromLatin1(TDemo::StoppedText));
      EXPECT_FALSE(demo().PlayDown);
    }
    EXPECT_EQ(log().size(), rows);
    ASSERT_TRUE(demo().tbtnStopClick());
    EXPECT_FALSE(game->InDemoMode());
    EXPECT_EQ(game->GameDealt, 0);
    EXPECT_EQ(log().size(), rows);
  }
  EXPECT_EQ(won, 1);
  EXPECT_EQ(stopped, 1);
}

TEST_F(DemoTest, AFitQuestionSeesThePileWithoutTheCardAndWithItsCountToMatch) {
  // Asked whether a card sits properly, its pile must read as it would with the card
  // (and the cards on it) lifted: the card below on top and a count to match. Boomerang's
  // tableau counts its pile to tell a lone card, which takes either neighbour, from a
  // run whose direction is fixed; Picture Gallery II's gallery finds its bottom card by
  // the count. Either read a card that was not there when the count was left standing.
  const auto cardOf = [this](int rank, int suit) {
    return game->CardPool[static_cast<size_t>(13 * (suit - 1) + rank)];
  };
  struct Case {
    int Game;
    bool Gallery;           // the first gallery pile, else the first tableau pile
    std::vector<int> Pile;  // ranks in Spades, bottom up; the question is about the top card
    bool Sits;
  };
  const std::vector<Case> cases = {
      {303, false, {7, 8}, true},       {303, false, {8, 7}, true},      {303, false, {1, 7}, true},
      {303, false, {7, 1}, true},       {303, false, {9, 8, 7}, true},   {303, false, {1, 7, 8}, true},
      {303, false, {12, 13, 1}, true},  {303, false, {8, 9, 7}, false},  {303, false, {12, 13, 11}, false},
      {164, true, {2, 5}, true},        {164, true, {2, 5, 8}, true},    {164, true, {2, 6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "game " << c.Game << ", pile of " << c.Pile.size());
    if (game->GameNumber != c.Game || !game->GameDealt) { ASSERT_TRUE(deal(c.Game)); }
    TDeck* t = c.Gallery ? game->Foundation(1) : game->Tableau(1);
    TDeck* aside = c.Gallery ? game->Tableau(1) : game->Waste;
    while (TCard* x = t->TopCard) aside->AddCard(x);
    for (int r : c.Pile) {
      t->AddCard(cardOf(r, 4));
      cardOf(r, 4)->SetFace(true);
    }
    TCard* top = t->TopCard;
    EXPECT_EQ(demo().CardSitsProperly(top), c.Sits);
    EXPECT_EQ(t->TopCard, top);
    EXPECT_EQ(t->DuzizCount(), static_cast<int>(c.Pile.size()));
    if (c.Pile.size() == 3 && c.Sits) {
      // A card lower down is asked about with the cards on it lifted too.
      EXPECT_TRUE(demo().CardSitsProperly(top->CardBelow));
      EXPECT_EQ(t->TopCard, top);
      EXPECT_EQ(t->DuzizCount(), 3);
    }
  }
}

TEST_F(DemoTest, WarningsAndTheirSettings) {
  ASSERT_TRUE(deal(Klondike));
  firstMove();
  const size_t rows = log().size();
  cui.Warnings = {{false, false}};
  EXPECT_FALSE(demo().RunDemo1Click());
  EXPECT_FALSE(demo().DemoMode);
  EXPECT_EQ(log().size(), rows);
  EXPECT_TRUE(records->S.DemoMW);

  // "Don't show this message again" on Yes: later entries ask nothing.
  cui.Warnings = {{true, true}};
  ASSERT_TRUE(demo().RunDemo1Click());
  EXPECT_FALSE(records->S.DemoMW);
  EXPECT_EQ(log().size(), rows + 1);

  // Refusing to leave keeps the demonstration running; New Game then deals nothing.
  cui.Warnings = {{false, false}};
  ui.ConfirmAnswers = {true};
  const std::string now = position();
  EXPECT_FALSE(cmds->NewGame());
  EXPECT_TRUE(demo().DemoMode);
  EXPECT_TRUE(demo().DemoTimer().Enabled());
  EXPECT_EQ(position(), now);
  // Paused, a refused leave keeps it paused.
  demo().tbtnPauseClick();
  EXPECT_EQ(demo().Status, QString::fromLatin1(TDemo::PausedText));
  cui.Warnings = {{false, true}};
  EXPECT_FALSE(demo().tbtnStopClick());
  EXPECT_FALSE(demo().DemoTimer().Enabled());
  EXPECT_FALSE(records->S.DemoMEW);
  // The leave warning is off now: New Game leaves and deals.
  const size_t asked = cui.WarningTexts.size();
  ASSERT_TRUE(cmds->NewGame());
  EXPECT_EQ(cui.WarningTexts.size(), asked);
  EXPECT_FALSE(demo().DemoMode);
  EXPECT_EQ(game->GameDealt, 1);
  EXPECT_EQ(log().size(), rows + 1);
  // Entering with the warning off counts the started game without asking.
  firstMove();
  ASSERT_TRUE(demo().RunDemo1Click());
  EXPECT_EQ(cui.WarningTexts.size(), asked);
  EXPECT_EQ(log().size(), rows + 2);
}

TEST_F(DemoTest, RunDemoIsOfferedForAllButFourVariations) {
  for (int base : {63, 178, 193, 271}) EXPECT_FALSE(TDemo::RunDemoAllowed(base)) << base;
  for (int base : {0, 62, 64, 108, 272, 389}) EXPECT_TRUE(TDemo::RunDemoAllowed(base)) << base;
  ASSERT_TRUE(deal(Klondike));
  EXPECT_TRUE(cmds->RunDemoEnabled());
}

// The hint's flashes as the board shows them: each pause paints the board and then
// waits, so what a sleep of the clock finds on the board is what stands on the screen
// for that long. A destination with a card shows that card selected; an empty one
// blinks twice, its own look shown between the blinks, or the two run into one.
TEST_F(DemoTest, TheHintBlinksAnEmptyDestinationTwiceWithItsOwnLookBetween) {
  ASSERT_TRUE(deal(32));  // FreeCell: empty cells and foundations, cards on the columns
  struct Shown {
    int Ms;
    bool CardSelected;  // the hinted card
    int DestLook;       // the destination's look
    bool DestTopSelected;
    bool operator==(const Shown&) const = default;
  };
  // A clock that notes what the board holds at each wait, moving the fixture's fake
  // clock on as it would.
  class WatchingClock final : public Clock {
   public:
    explicit WatchingClock(FakeClock& Base) : base_(Base) {}
    std::uint32_t nowMs() override { return base_.nowMs(); }
    void sleepMs(int Ms) override {
      if (Watch) Watch(Ms);
      base_.sleepMs(Ms);
    }
    std::uint32_t highResolutionTicks() override { return base_.highResolutionTicks(); }
    std::function<void(int)> Watch;

   private:
    FakeClock& base_;
  };
  WatchingClock watching(fake);
  Clock::install(&watching);
  struct Back {
    FakeClock& Fake;
    ~Back() { Clock::install(&Fake); }
  } back{fake};

  // The hint about to be shown is the board's next candidate.
  const auto next = [this] {
    const int i = board().CandidateIndex % board().CandidateCount;
    return board().Candidates[static_cast<size_t>(i)];
  };
  std::vector<Shown> shown;
  TCard* card = nullptr;
  TDeck* dest = nullptr;
  watching.Watch = [&](int Ms) {
    if (!card) return;
    shown.push_back({Ms, card->Selected(), dest->ShowEmpty(), dest->TopCard && dest->TopCard->Selected()});
  };
  bool sawEmpty = false, sawCard = false;
  ASSERT_TRUE(cmds->ShowNextMove1Click());  // builds the list
  for (int i = 0; i <= board().CandidateCount && !(sawEmpty && sawCard); ++i) {
    card = next().Card;
    dest = next().Pile;
    const int own = dest->ShowEmpty();
    const bool empty = !dest->TopCard;
    shown.clear();
    ASSERT_TRUE(cmds->ShowNextMove1Click());
    ASSERT_EQ(demo().LastHint.Card, card);
    ASSERT_EQ(demo().LastHint.Dest, dest);
    std::vector<Shown> expected = {{350, true, own, false}, {100, false, own, false}};
    if (empty) {
      expected.push_back({350, false, 5, false});
      expected.push_back({200, false, own, false});
      expected.push_back({300, false, 5, false});
    } else {
      expected.push_back({250, false, own, true});
    }
    SCOPED_TRACE(empty ? "an empty destination" : "a destination with a card");
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(shown[k].Ms, expected[k].Ms) << "wait " << k;
      EXPECT_EQ(shown[k].CardSelected, expected[k].CardSelected) << "wait " << k;
      EXPECT_EQ(shown[k].DestLook, expected[k].DestLook) << "wait " << k;
      EXPECT_EQ(shown[k].DestTopSelected, expected[k].DestTopSelected) << "wait " << k;
    }
    // Afterwards the board is as it was.
    EXPECT_EQ(dest->ShowEmpty(), own);
    EXPECT_FALSE(card->Selected());
    if (dest->TopCard) {
      EXPECT_FALSE(dest->TopCard->Selected());
    }
    (empty ? sawEmpty : sawCard) = true;
  }
  EXPECT_TRUE(sawEmpty) << "no hint onto an empty pile";
  EXPECT_TRUE(sawCard) << "no hint onto a card";
}

// Criss-Cross's stock lies face up and its top card may be taken: onto a card of its
// rank (a pair) or onto the centre. Deal 1540644084 has no other move at the start than
// the stock's Ace of Diamonds onto a tableau Ace of Spades or the centre: the hint is
// offered and shows the stock's card, which the demonstration then moves.
TEST_F(DemoTest, CrissCrossOffersTheHintForTheStocksCardAndTheDemonstrationMovesIt) {
  records->S.DemoMW = false;
  game->GameNumber = 248;
  game->DealNumber = 1540644084u;
  game->ReplayDeal = 1;
  ASSERT_TRUE(cmds->NewGame());
  TCard* stockTop = game->Stock->TopCard;
  ASSERT_NE(stockTop, nullptr);
  ASSERT_TRUE(stockTop->Face());
  ASSERT_EQ(stockTop->CardFace(), 1 + 256 * 2) << "the Ace of Diamonds";
  TDeck* spades = nullptr;
  for (int i = 1; i <= 5; ++i)
    if (TCard* top = game->Tableau(i)->TopCard; top && top->CardFace() == 1 + 256 * 4) spades = game->Tableau(i);
  ASSERT_NE(spades, nullptr) << "the Ace of Spades on a tableau pile";

  cmds->Clock().TimeTimerTimer();
  EXPECT_TRUE(cmds->Clock().ShowNextMoveEnabled()) << "the hint's button and menu item";
  std::set<TDeck*> shownOnto;
  for (int i = 0; i < 4 && cmds->ShowNextMove1Click(); ++i) {
    EXPECT_EQ(demo().LastHint.Card, stockTop);
    shownOnto.insert(demo().LastHint.Dest);
  }
  EXPECT_TRUE(shownOnto.count(spades)) << "the pair is shown";
  EXPECT_EQ(stockTop->HostDeck, game->Stock) << "the hint moves nothing";

  ASSERT_TRUE(demo().RunDemo1Click());
  ASSERT_TRUE(demo().DemoTimerTimer());
  EXPECT_EQ(demo().LastStep.Kind, TDemo::TStepKind::Move);
  EXPECT_EQ(demo().LastStep.CardID, stockTop->CardID());
  EXPECT_NE(stockTop->HostDeck, game->Stock);
}

TEST_F(DemoTest, ShowNextMoveWalksTheCandidatesAndMovesNothing) {
  ASSERT_TRUE(deal(Klondike));
  const std::string dealt = position();
  std::set<std::pair<TCard*, TDeck*>> shown;
  int hints = 0;
  for (int i = 0; i < 6 && cmds->ShowNextMove1Click(); ++i, ++hints)
    shown.insert({demo().LastHint.Card, demo().LastHint.Dest});
  EXPECT_EQ(position(), dealt);
  ASSERT_GT(hints, 0);
  if (board().CandidateCount > 1) {
    EXPECT_GT(shown.size(), 1u);
  }
  for (TCard* c : board().Cards()) EXPECT_FALSE(c->Selected());
  game->ClearBoard();
  EXPECT_FALSE(cmds->ShowNextMove1Click());
}

}  // namespace
}  // namespace orv::test
