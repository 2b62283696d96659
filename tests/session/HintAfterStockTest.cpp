// The hint and the demonstration never offer a move out of date. A player asks for a
// hint, then clicks the stock (a deal, the redeal of the empty stock, a restack by the
// board's button) and asks again, or starts the demonstration: what they then show or
// make must be a move the piles' own rules allow in the position now on the board.
// Every variation is played so on two deals, up to the stock's first redeal.
#include "tests/session/PlayCommandsFixture.h"
#include "tests/session/StockPlay.h"

#include "cardtable/MoveFinder.h"
#include "session/GameTables.h"
#include "session/Demo.h"

#include <string>

namespace orv::test {
namespace {

class HintAfterStockTest : public PlayCommandsTest {
 public:
  HintAfterStockTest() {
    records->S.DemoMW = false;
    records->S.DemoMEW = false;
  }
  TDemo& demo() { return cmds->Demo(); }

  // The check handler's ticks between two clicks (automatic play, refills).
  void tick() {
    for (int i = 0; i < 8 && game->CheckTimer().Enabled() && game->CheckTimer().HasOnTimer(); ++i)
      game->CheckTimer().Fire();
  }

  // Card to Dest is a move the player could make now: the card lies in a pile that
  // can be played from, and asked afresh, the piles' handlers list that very move.
  ::testing::AssertionResult allowedNow(TCard* Card, TDeck* Dest) {
    if (!Card || !Dest) return ::testing::AssertionFailure() << "no card or no pile";
    TDeck* from = Card->HostDeck;
    if (!from) return ::testing::AssertionFailure() << "card " << Card->CardID() << " lies in no pile";
    if (!from->Visible() || !from->Enabled())
      return ::testing::AssertionFailure() << "card " << Card->CardID() << " lies in pile " << from->DeckID()
                                           << ", which cannot be played from";
    for (const TCandidate& e : BuildCandidates(board(), Card, TBoard::CandidateSearchKind::Next))
      if (e.Card == Card && e.Pile == Dest) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "card " << Card->CardID() << (Card->Face() ? "" : " (face down)")
                                         << " of pile " << from->DeckID() << " onto pile " << Dest->DeckID()
                                         << " is no move now";
  }

  // The hint, then the demonstration's next move (which goes on from the same list);
  // what is wrong with them, empty when both are moves of the position.
  std::string staleMoves() {
    std::string wrong;
    if (cmds->ShowNextMove1Click())
      if (const auto r = allowedNow(demo().LastHint.Card, demo().LastHint.Dest); !r)
        wrong += std::string(" hint: ") + r.message();
    TCard* card = nullptr;
    TDeck* dest = nullptr;
    if (demo().FindMove(card, dest))
      if (const auto r = allowedNow(card, dest); !r) wrong += std::string(" demonstration: ") + r.message();
    return wrong;
  }

  // Deals the game and plays its stock up to the first redeal or restack, asking for
  // the hint before every click and checking what it and the demonstration offer
  // after. The first stale offer is noted in Faults; true when the deal redealt.
  bool playToFirstRedeal(int Number, std::uint32_t Seed, std::string& Faults) {
    game->GameNumber = Number;
    game->DealNumber = Seed;
    game->ReplayDeal = 1;
    EXPECT_TRUE(cmds->NewGame()) << Number;
    if (!game->GameDealt) return false;
    const auto note = [&](const std::string& When, const std::string& Wrong) {
      if (Wrong.empty()) return false;
      Faults += "\n game " + std::to_string(Number) + " deal " + std::to_string(Seed) + " " + When + ":" + Wrong;
      return true;
    };
    if (note("at the deal", staleMoves())) return false;
    for (int click = 1; click <= 120; ++click) {
      cmds->ShowNextMove1Click();
      const StockClick done = ClickStockOnce(*game, true);
      if (done == StockClick::Nothing) return false;
      const std::string when = (done == StockClick::Redealt ? "after the redeal at click " : "after the deal at click ") +
                               std::to_string(click);
      if (note(when, staleMoves())) return false;
      // The check handler's ticks may move cards in their turn (automatic play, refills).
      const std::string settled = position();
      tick();
      if (position() != settled && note(when + " and the ticks after it", staleMoves())) return false;
      if (done == StockClick::Redealt) return true;
    }
    return false;
  }
};

TEST_F(HintAfterStockTest, EveryVariationOffersOnlyMovesOfThePositionAfterItsStockIsClicked) {
  int redeals = 0, deals = 0;
  std::string faults;
  for (int n = 0; n < GameCount; ++n)
    for (std::uint32_t seed : {1u, 2u}) {
      ++deals;
      if (playToFirstRedeal(n, seed, faults)) ++redeals;
    }
  EXPECT_EQ(faults, "") << "moves offered that the position does not allow";
  // Most deals get no further than their stock; a good share of the variations redeal.
  EXPECT_GT(redeals, 100) << "of " << deals << " deals";
}

TEST_F(HintAfterStockTest, KlondikeIIShuffle6TheDemonstrationMovesNoFaceDownStock) {
  // The hint was asked with the stock empty, then the empty stock was clicked: the
  // waste turned over into the stock. The demonstration once dragged that whole stock,
  // 23 face-down cards, onto the first column, and the hint pointed into the stock.
  constexpr int KlondikeII = 109;
  cui.DealNumbers = {6u};
  game->GameNumber = KlondikeII;
  ASSERT_TRUE(cmds->NewGame());
  ASSERT_TRUE(cmds->SelectShuffle1Click());
  ASSERT_TRUE(runRedeal());
  ASSERT_EQ(game->DealNumber, 6u);
  while (game->Stock->TopCard) game->Stock->Click();
  ASSERT_TRUE(cmds->ShowNextMove1Click());
  game->Stock->Click();
  const int inStock = game->Stock->DuzizCount();
  ASSERT_GT(inStock, 1) << "the empty stock redeals";
  ASSERT_TRUE(cmds->ShowNextMove1Click());
  EXPECT_TRUE(allowedNow(demo().LastHint.Card, demo().LastHint.Dest)) << "hint";
  EXPECT_TRUE(demo().LastHint.Card->Face());

  const auto faceDownOffStock = [this] {
    int n = 0;
    for (TDeck* d : board().Decks())
      if (d != game->Stock)
        for (TCard* c = d->TopCard; c; c = c->CardBelow) n += c->Face() ? 0 : 1;
    return n;
  };
  const int faceDown = faceDownOffStock();
  ASSERT_TRUE(demo().RunDemo1Click());
  ASSERT_TRUE(demo().DemoTimerTimer());
  EXPECT_GE(game->Stock->DuzizCount(), inStock - 1) << "one card at most leaves the stock";
  EXPECT_LE(faceDownOffStock(), faceDown) << "no face-down card was carried off the stock";
}

}  // namespace
}  // namespace orv::test
