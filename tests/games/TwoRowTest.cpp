// Two Rings, Matrimony and Royal Rendezvous: the bases taken by place, the caps of the
// rings, the stocks that deal to the tableau and their passes, the King that waits for
// its twin, the reserves refilled inside the move, and the wins through each game's
// own check handler.
#include "games/GameFixture.h"

#include <array>
#include <functional>
#include <initializer_list>

namespace orv::test {
namespace {

// The suits in the order the fixed places of a fresh pack give them.
constexpr std::array<int, 4> PackOrder = {Spades, Hearts, Diamonds, Clubs};

// Adds short helpers for laying out ranks and clicking the stock to the shared fixture, for games
// 305, 374 and 210. Cards are named by rank, suit and pack, because both packs hold the same 52
// and several rules turn on which twin is where.
class TwoRowTest : public GameTest {
 protected:
  // Lays the ranks in the order given, so the first ends at the bottom and the last on top. The
  // caller has to give them in the row's building order, as nothing here checks it.
  void fill(TDeck* d, std::initializer_list<int> ranks, int suit, int pack) {
    for (int r : ranks) place(d, card(r, suit, pack));
  }
  void clickStock() { game->Stock->Click(); }
  int tableauCards(int piles) {
    int n = 0;
    for (int i = 1; i <= piles; ++i) n += T(i)->DuzizCount();
    return n;
  }
};

// --- the deals ---

TEST_F(TwoRowTest, DealsTheirBasesByPlaceAndScore) {
  // Two seeds, because the bases must come from fixed places in the pack and so be the same
  // whatever the shuffle.
  for (std::uint32_t seed : {1u, 99u}) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(deal(305, seed));
    EXPECT_EQ(board().Score(), -24);
    EXPECT_EQ(game->Waste, nullptr) << "the pack holder is freed";
    EXPECT_EQ(game->Stock->DuzizCount(), 80);
    EXPECT_FALSE(game->Stock->TopCard->Face());
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    for (int i = 1; i <= 8; ++i) {
      // Eight piles run through the four suits twice, the second pack first: pile 2 is Hearts of
      // pack 2, and pile 6 is Hearts of pack 1.
      const int suit = PackOrder[static_cast<size_t>((i - 1) % 4)], pack = i <= 4 ? 2 : 1;
      EXPECT_EQ(ids(R(i)), std::vector<int>{card(6, suit, pack)->CardID()}) << "down pile " << i;
      EXPECT_EQ(ids(F(i)), std::vector<int>{card(7, suit, pack)->CardID()}) << "up pile " << i;
      ASSERT_EQ(T(i)->DuzizCount(), 1);
      EXPECT_TRUE(T(i)->TopCard->Face());
    }

    ASSERT_TRUE(deal(374, seed));
    EXPECT_EQ(board().Score(), -104);
    EXPECT_EQ(game->Waste, nullptr);
    EXPECT_EQ(game->Stock->DuzizCount(), 88);
    EXPECT_EQ(board().Rotation_Counter(), 1);
    // The counter starts at 1, so 17 leaves sixteen passes, one for each tableau pile.
    EXPECT_EQ(board().Rotation_Number, 17);
    for (int i = 1; i <= 16; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 1);
      EXPECT_TRUE(T(i)->TopCard->Face());
    }
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(F(i)->IsEmpty() && R(i)->IsEmpty());

    ASSERT_TRUE(deal(210, seed));
    EXPECT_EQ(board().Score(), -44);
    EXPECT_EQ(game->Stock->DuzizCount(), 76);
    EXPECT_TRUE(game->Waste->IsEmpty());
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(F(i)->TopCard, card(1, PackOrder[static_cast<size_t>(i - 1)], 2)) << "main pile " << i;
    // Piles 3 to 6 start from the first pack's Aces and the outer four from the second pack's
    // Twos. The second pack's Aces are already on the main piles.
    const std::array<TCard*, 8> byTwos = {card(2, Spades, 2),   card(2, Hearts, 2),   card(1, Spades, 1),
                                          card(1, Hearts, 1),   card(1, Diamonds, 1), card(1, Clubs, 1),
                                          card(2, Diamonds, 2), card(2, Clubs, 2)};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(R(i)->TopCard, byTwos[static_cast<size_t>(i - 1)]) << "by twos " << i;
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
    EXPECT_EQ(T(17), nullptr) << "twenty reserves are counted, sixteen made";
  }
}

// Pile numbers follow the creation order, which saved games rely on; the freed pack
// holder keeps number 1.
TEST_F(TwoRowTest, PilesAreNumberedInCreationOrder) {
  // Holds the number of the first pile in each group, followed by how many piles it has. The
  // groups run on without gaps, in an order that differs by game: 305 has up 3 to 10, down 11 to
  // 18 and tableau 19 to 26, while 374 numbers its tableau first.
  struct Row {
    int Number, Stock, Up, UpCount, Down, DownCount, Tableau, TableauCount;
  };
  for (const Row& r : {Row{305, 2, 3, 8, 11, 8, 19, 8}, Row{374, 2, 23, 4, 19, 4, 3, 16},
                       Row{210, 2, 3, 4, 7, 8, 15, 16}}) {
    SCOPED_TRACE(r.Number);
    ASSERT_TRUE(deal(r.Number, 21));
    EXPECT_EQ(game->Stock->DeckID(), r.Stock);
    // Just game 210 still has this pile after the deal. In the other two the stock's number 2
    // shows that number 1 was not given out again.
    if (game->Waste) { EXPECT_EQ(game->Waste->DeckID(), 1); }
    for (int i = 1; i <= r.UpCount; ++i) EXPECT_EQ(F(i)->DeckID(), r.Up + i - 1);
    for (int i = 1; i <= r.DownCount; ++i) EXPECT_EQ(R(i)->DeckID(), r.Down + i - 1);
    for (int i = 1; i <= r.TableauCount; ++i) EXPECT_EQ(T(i)->DeckID(), r.Tableau + i - 1);
    // One past the last pile must be null, which makes the counts in the table exact and not just
    // lower bounds.
    EXPECT_EQ(F(r.UpCount + 1), nullptr);
    EXPECT_EQ(R(r.DownCount + 1), nullptr);
  }
}

// --- Two Rings ---

TEST_F(TwoRowTest, TwoRingsFullPilesRefuseTheCardTheRuleWouldWrapTo) {
  ASSERT_TRUE(deal(305, 4));
  clear();
  // Leaves the up pile one short of full with the Queen on top, and the next line leaves the down
  // pile on its Two, so the King and the Ace are the cards that complete them.
  fill(F(1), {7, 8, 9, 10, 11, 12}, Spades, 2);
  fill(R(1), {6, 5, 4, 3, 2}, Spades, 2);
  EXPECT_TRUE(accepts(F(1), place(T(1), card(13, Spades, 1))));
  EXPECT_TRUE(accepts(R(1), place(T(2), card(1, Spades, 1))));
  EXPECT_FALSE(accepts(F(1), place(T(3), card(13, Hearts, 1)))) << "in suit only";
  // A Seven is the base rank of this ring, yet it is refused: once cleared, a ring pile can't be
  // started again.
  EXPECT_FALSE(accepts(F(2), place(T(3), card(7, Hearts, 1)))) << "an empty ring pile takes nothing";
  place(F(1), card(13, Spades, 1));
  place(R(1), card(1, Spades, 1));
  EXPECT_FALSE(accepts(F(1), place(T(4), card(1, Spades, 2)))) << "a full up pile takes no Ace";
  EXPECT_FALSE(accepts(R(1), place(T(5), card(13, Spades, 2)))) << "a full down pile takes no King";
}

TEST_F(TwoRowTest, TwoRingsAutoplayFeedsEachRingOneCardATick) {
  ASSERT_TRUE(deal(305, 4));
  clear();
  place(F(1), card(7, Spades, 2));
  place(R(1), card(6, Spades, 2));
  place(T(1), card(8, Spades, 1));
  place(T(2), card(9, Spades, 1));
  // Covers the Nine, so the first tick takes the Eight up and the Five down, and the Nine follows
  // on the second.
  place(T(2), card(5, Spades, 1));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(F(1)->DuzizCount() + R(1)->DuzizCount(), 2);
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(8, Spades, 1));
  EXPECT_EQ(R(1)->TopCard, card(5, Spades, 1));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(9, Spades, 1));
}

TEST_F(TwoRowTest, TwoRingsRedealsTheTableauOnceAsOneStep) {
  ASSERT_TRUE(deal(305, 8));
  game->AutoPlayOff = 1;
  for (int k = 0; k < 10; ++k) {
    clickStock();
    // Each click adds one card to each of the eight piles: 8 dealt plus 8 gives 16 after the
    // first, and 88 after the tenth, when the 80 stock cards are gone.
    EXPECT_EQ(tableauCards(8), 16 + 8 * k);
  }
  ASSERT_TRUE(game->Stock->IsEmpty());
  // Pile 1 goes back first, so the stock's top is pile 8's top card.
  std::vector<int> gathered;
  for (int i = 1; i <= 8; ++i) {
    const std::vector<int> pile = ids(T(i));
    gathered.insert(gathered.end(), pile.begin(), pile.end());
  }
  const std::string played = position();
  clickStock();
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  // All 88 tableau cards return to the stock, and the same click deals eight of them out again.
  EXPECT_EQ(game->Stock->DuzizCount(), 80);
  for (TCard* c = game->Stock->TopCard; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
  for (int i = 1; i <= 8; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 1);
    EXPECT_TRUE(T(i)->TopCard->Face());
    // Dealing takes cards from the end of the gathered list, so pile 1 gets the last entry, which
    // was pile 8's top card, and pile 8 gets the eighth from the end.
    EXPECT_EQ(T(i)->TopCard->CardID(), gathered[gathered.size() - static_cast<size_t>(i)]);
  }
  const std::string redealt = position();
  board().Undo();
  EXPECT_EQ(position(), played);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  board().Redo();
  EXPECT_EQ(position(), redealt);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  // The pass is spent: once the stock is dealt again its empty pile does nothing.
  while (game->Stock->TopCard) clickStock();
  const std::string end = position();
  // The number of steps is compared as well as the position, because a click that moved nothing
  // could still add a step to the history.
  const size_t steps = board().UndoList.size();
  clickStock();
  EXPECT_EQ(position(), end);
  EXPECT_EQ(board().UndoList.size(), steps);
  EXPECT_EQ(board().Rotation_Counter(), 2);
}

// --- Matrimony ---

TEST_F(TwoRowTest, MatrimonyDealsItsStockInFiveClicksOfSixteenAndOneOfEight) {
  ASSERT_TRUE(deal(374, 3));
  game->AutoPlayOff = 1;
  // 88 cards at sixteen a click make five full rounds and a remainder of eight.
  for (int expected : {16, 16, 16, 16, 16, 8}) {
    const int before = game->Stock->DuzizCount();
    clickStock();
    EXPECT_EQ(before - game->Stock->DuzizCount(), expected);
  }
  EXPECT_TRUE(game->Stock->IsEmpty());
  // Each pile starts with one card and gains five from the full rounds. The last eight cards go to
  // piles 1 to 8, giving 7 there and 6 on the rest.
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(T(i)->DuzizCount(), i <= 8 ? 7 : 6) << "pile " << i;
}

TEST_F(TwoRowTest, MatrimonyPassesLiftPileSixteenFirstAndPileOneLast) {
  ASSERT_TRUE(deal(374, 11));
  game->AutoPlayOff = 1;
  while (game->Stock->TopCard) clickStock();
  for (int pass = 1; pass <= 16; ++pass) {
    SCOPED_TRACE(pass);
    // Pass 1 lifts pile 16 and pass 16 lifts pile 1.
    const int lifted = 17 - pass;
    // Seventeen entries let the pile number serve as the index, with entry 0 unused. The card
    // numbers are copied before the click because the pass changes the piles themselves.
    std::array<std::vector<int>, 17> before;
    for (int i = 1; i <= 16; ++i) before[static_cast<size_t>(i)] = ids(T(i));
    const std::vector<int>& pile = before[static_cast<size_t>(lifted)];
    const std::string played = position();
    clickStock();
    EXPECT_EQ(board().Rotation_Counter(), pass + 1);
    EXPECT_TRUE(game->Stock->IsEmpty());
    EXPECT_EQ(game->Stock->ShowEmpty(), pass == 16 ? 2 : 3);
    // A pile with one card or none looks the same afterwards, though the counter checked above has
    // still gone up.
    if (pile.size() <= 1) {
      EXPECT_EQ(ids(T(lifted)), pile);
      continue;
    }
    // The lifted pile's top card comes back onto it; the others follow one a pile,
    // from the next pile on, wrapping round to pile 1.
    ASSERT_LE(pile.size(), 16u);
    EXPECT_EQ(ids(T(lifted)), std::vector<int>{pile.back()});
    for (size_t k = 1; k < pile.size(); ++k) {
      // Steps to the next pile and wraps after 16. With pile 15 lifted, k = 1 gives 14 + 1 = 15,
      // so pile 16, and k = 2 gives 16 % 16 = 0, so pile 1.
      const int to = (lifted - 1 + static_cast<int>(k)) % 16 + 1;
      const std::vector<int>& was = before[static_cast<size_t>(to)];
      const std::vector<int> now = ids(T(to));
      ASSERT_EQ(now.size(), was.size() + 1) << "onto pile " << to;
      // Cards leave from the top down. In a lifted pile of seven, index 6 stays on the pile
      // itself, k = 1 takes index 5 and k = 6 takes the bottom card.
      EXPECT_EQ(now.back(), pile[pile.size() - 1 - k]) << "onto pile " << to;
      EXPECT_TRUE(T(to)->TopCard->Face()) << "faces kept";
    }
    if (pass == 1) {
      board().Undo();
      EXPECT_EQ(position(), played);
      EXPECT_EQ(board().Rotation_Counter(), 1);
      // Brings the first pass back, so the following rounds of the loop start from the right
      // counter and piles.
      board().Redo();
      EXPECT_EQ(board().Rotation_Counter(), 2);
    }
  }
  const std::string end = position();
  clickStock();
  EXPECT_EQ(position(), end) << "sixteen passes are all";
  EXPECT_EQ(board().Rotation_Counter(), 17);
}

TEST_F(TwoRowTest, MatrimonyPassOverASingleCardOnlySpendsIt) {
  ASSERT_TRUE(deal(374, 2));
  game->AutoPlayOff = 1;
  while (game->Stock->TopCard) clickStock();
  // Pile 16, the first to be lifted, keeps one card.
  while (T(16)->DuzizCount() > 1) place(T(1), T(16)->TopCard);
  // Drops whatever the stock clicks and the moved cards recorded, leaving the pass as the step
  // that the undo below takes back.
  board().ClearUndo();
  const std::string before = position();
  clickStock();
  EXPECT_EQ(position(), before);
  EXPECT_EQ(board().Rotation_Counter(), 2);
  // No card moved, so the counter is the one sign that the pass was recorded and can be undone.
  board().Undo();
  EXPECT_EQ(board().Rotation_Counter(), 1);
}

TEST_F(TwoRowTest, MatrimonyBasesGoUpOnlyWithAutoplay) {
  ASSERT_TRUE(deal(374, 5));
  clear();
  // The Jack is the base of the down row and the Queen the base of the up row. The Ten can follow
  // its Jack as soon as that is placed.
  place(T(1), card(11, Hearts, 1));
  place(T(2), card(12, Clubs, 2));
  place(T(3), card(10, Hearts, 2));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_TRUE(R(1)->IsEmpty());
  EXPECT_TRUE(F(1)->IsEmpty());
  game->AutoPlayOff = 0;
  tick();
  // The bases first, then a card onto each row, in one tick.
  EXPECT_EQ(ids(R(1)), (std::vector<int>{card(11, Hearts, 1)->CardID(), card(10, Hearts, 2)->CardID()}));
  // The Queen stays alone because no King of Clubs has been laid out for her.
  EXPECT_EQ(ids(F(1)), std::vector<int>{card(12, Clubs, 2)->CardID()});
  // A second Jack of a suit the row holds does not start another pile.
  place(T(4), card(11, Hearts, 2));
  tick();
  EXPECT_TRUE(R(2)->IsEmpty());
  EXPECT_FALSE(accepts(R(2), card(11, Hearts, 2)));
  // The empty pile takes a Jack of Spades, so the refusal before it came from Hearts being started
  // already.
  EXPECT_TRUE(accepts(R(2), place(T(5), card(11, Spades, 1))));
}

// --- Royal Rendezvous ---

TEST_F(TwoRowTest, RoyalRendezvousKingWaitsForItsTwinOnAnOddPile) {
  ASSERT_TRUE(deal(210, 6));
  clear();
  // The main pile is built to its Queen and would take the King next; what holds it back is the
  // odd Spades pile, which stops at the Jack.
  fill(F(1), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, Spades, 2);
  fill(R(3), {1, 3, 5, 7, 9, 11}, Spades, 1);
  fill(R(4), {1, 3, 5, 7, 9, 11}, Hearts, 1);
  // A King already up in Hearts must not release the King of Spades, since the twin has to match
  // in suit.
  place(R(4), card(13, Hearts, 1));
  TCard* king = place(T(1), card(13, Spades, 2));
  EXPECT_FALSE(accepts(F(1), king)) << "the other King of the suit is not up yet";
  EXPECT_TRUE(accepts(R(3), place(T(2), card(13, Spades, 1))));
  place(R(3), card(13, Spades, 1));
  EXPECT_TRUE(accepts(F(1), king));
  // By twos nothing turns the corner.
  fill(R(2), {2, 4, 6, 8, 10, 12}, Hearts, 2);
  // Counting by twos, a Queen would step past the King to the Ace, and a King to the Two. Both
  // have to be refused, so these piles end at Queen and King.
  EXPECT_FALSE(accepts(R(2), place(T(3), card(1, Hearts, 2))));
  EXPECT_FALSE(accepts(R(4), place(T(3), card(2, Hearts, 1))));
}

TEST_F(TwoRowTest, RoyalRendezvousDoubleClickTriesTheByTwosRowFirst) {
  ASSERT_TRUE(deal(210, 6));
  clear();
  place(F(1), card(1, Spades, 2));
  place(F(1), card(2, Spades, 2));
  place(R(3), card(1, Spades, 1));
  // This Three fits in two places: on the Two of the main pile, and two above the Ace on the odd
  // pile. Where it lands shows which row is tried first.
  TCard* three = place(T(1), card(3, Spades, 2));
  // The first click takes up the card, and the double click then sends it to a row.
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_EQ(three->HostDeck, R(3));
}

TEST_F(TwoRowTest, RoyalRendezvousRefillsAnEmptiedReserveInTheSameStep) {
  ASSERT_TRUE(deal(210, 9));
  // Reserve 1 holds only a Three of Spades, which the odd Spades pile takes.
  for (TCard* c = T(1)->TopCard; c; c = T(1)->TopCard) place(game->Stock, c)->SetFace(false);
  TCard* three = place(T(1), card(3, Spades, 2));
  // With a card on the waste and a full stock beneath it in rank of choice, the test can tell
  // which of the two the refill draws on.
  TCard* wasteTop = place(game->Waste, card(13, Diamonds, 1));
  board().ClearUndo();
  const std::string before = position();
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_EQ(three->HostDeck, R(3));
  EXPECT_EQ(T(1)->TopCard, wasteTop) << "the waste's card first";
  board().Undo();
  EXPECT_EQ(position(), before) << "one step";
  // With the waste empty the stock's top card comes, turned up.
  place(game->Stock, wasteTop)->SetFace(false);
  // The King of Diamonds has just moved to the stock, so the waste is empty and the refill has to
  // come from the stock. It is also the stock's top card read on the next line.
  board().ClearUndo();
  TCard* stockTop = game->Stock->TopCard;
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_EQ(T(1)->TopCard, stockTop);
  EXPECT_TRUE(stockTop->Face());
  board().Undo();
  EXPECT_EQ(T(1)->TopCard, three);
  EXPECT_EQ(game->Stock->TopCard, stockTop);
  // The undo must restore the face as well as the place, or the stock would show an open card.
  EXPECT_FALSE(stockTop->Face());
}

// --- the wins ---

TEST_F(TwoRowTest, EachIsWonThroughItsOwnCheckHandler) {
  // Pairs each game with a builder that leaves one card to play, so the loop below can treat all
  // three alike. The builder runs after the deal, since it moves cards of the game then on the
  // table.
  struct Case {
    int Number;
    std::function<TCard*()> Build;  // builds a near-won board, returns the last card
  };
  const std::vector<Case> cases = {
      {305,
       [this] {
         for (int i = 1; i <= 8; ++i) {
           const int suit = PackOrder[static_cast<size_t>((i - 1) % 4)], pack = i <= 4 ? 2 : 1;
           fill(F(i), {7, 8, 9, 10, 11, 12}, suit, pack);
           if (i != 4) fill(F(i), {13}, suit, pack);
           fill(R(i), {6, 5, 4, 3, 2, 1}, suit, pack);
         }
         // The full down piles would take it by their rule alone.
         return place(T(1), card(13, Clubs, 2));
       }},
      {374,
       [this] {
         // Up piles run from Queen through King and Ace to Jack, down piles from Jack through Ace
         // and King to Queen. Leaving out one Queen on the first down pile makes 103 cards placed
         // and one to go.
         for (int i = 1; i <= 4; ++i) {
           const int suit = PackOrder[static_cast<size_t>(i - 1)];
           fill(F(i), {12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, suit, 1);
           fill(R(i), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 13}, suit, 2);
           if (i != 1) fill(R(i), {12}, suit, 2);
         }
         return place(T(16), card(12, Spades, 2));
       }},
      {210,
       [this] {
         static constexpr int ByTwosSuit[8] = {Spades, Hearts, Spades, Hearts, Diamonds, Clubs, Diamonds, Clubs};
         for (int i = 1; i <= 4; ++i)
           fill(F(i), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, PackOrder[static_cast<size_t>(i - 1)], 2);
         for (int i = 1; i <= 8; ++i) {
           // Piles 3 to 6 take the seven odd ranks and the other four the six even ones. That uses
           // up the first pack, 28 + 24 = 52, while the main piles hold the second.
           const bool odd = i >= 3 && i <= 6;
           if (odd)
             fill(R(i), {1, 3, 5, 7, 9, 11, 13}, ByTwosSuit[i - 1], 1);
           else
             fill(R(i), {2, 4, 6, 8, 10, 12}, ByTwosSuit[i - 1], 1);
         }
         // Its twin is already on top of the odd Diamonds pile, so the main pile may take this
         // King back.
         return place(T(16), F(3)->TopCard);  // the King of Diamonds waits on a reserve
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Number);
    ASSERT_TRUE(deal(c.Number, 13));
    clear();
    // Keeps the ticks from playing the last card, so the win is seen to follow from the double
    // click.
    game->AutoPlayOff = 1;
    TCard* last = c.Build();
    // Remembered before the move, because the card's host changes once it goes up.
    TDeck* from = last->HostDeck;
    tick();
    EXPECT_FALSE(game->Won);
    from->Click();
    from->DblClick();
    ASSERT_NE(last->HostDeck, from) << "the last card goes up by a double click";
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
