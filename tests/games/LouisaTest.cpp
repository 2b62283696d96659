// Louisa and Casket: Louisa's zigzag foundation orders, its two redeals (the last one
// onto a single pile, taken back and replayed whole), and Casket's Lid refilled from
// the Jewels, its stock turned only after the waste card, its casket piles and wins.
// Also the four stock games of this group (with Salic Law and Faerie Queen) played
// from their stocks and undone to the deal.
#include "games/GameFixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace orv::test {
namespace {

class LouisaTest : public GameTest {
 protected:
  TCard* onStock(int rank, int suit, int pack = 1) { return put(game->Stock, card(rank, suit, pack)); }
  // Every stock card onto the holding piles in turn, each a recorded move.
  void playStockOut() {
    for (int i = 0; game->Stock->TopCard; ++i) T(i % 4 + 1)->MoveCard(game->Stock->TopCard);
  }
  std::vector<int> pilesLeft() {
    std::vector<int> out;
    for (int i = 1; i <= 4; ++i) out.push_back(T(i)->VLeft());
    return out;
  }
  bool visible(int i) { return T(i)->Visible(); }
};

constexpr int AceFirst[13] = {1, 13, 2, 12, 3, 11, 4, 10, 5, 9, 6, 8, 7};
constexpr int KingFirst[13] = {13, 1, 12, 2, 11, 3, 10, 4, 9, 5, 8, 6, 7};

TEST_F(LouisaTest, LouisaDealsTheWholePackFaceUpToTheStock) {
  ASSERT_TRUE(deal(368, 8));
  EXPECT_EQ(board().Score(), -104);
  EXPECT_EQ(game->Stock->DuzizCount(), 104);
  EXPECT_EQ(game->Waste, nullptr);
  for (TCard* c = game->Stock->TopCard; c; c = c->CardBelow) ASSERT_TRUE(c->Face());
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(board().Rotation_Number, 3);
  EXPECT_EQ(pilesLeft(), (std::vector<int>{306, 384, 462, 540}));
  // The holding piles take any stock card and give cards only to the foundations.
  clear();
  TCard* c = onStock(9, Hearts);
  EXPECT_TRUE(accepts(T(3), c));
  put(T(1), card(8, Hearts));
  EXPECT_FALSE(accepts(T(2), card(8, Hearts)));
}

TEST_F(LouisaTest, LouisaFoundationsFollowTheirZigzagOrders) {
  ASSERT_TRUE(deal(368, 8));
  clear();
  TCard* two = onStock(2, Hearts);
  put(F(1), card(1, Hearts));
  EXPECT_FALSE(accepts(F(1), two)) << "a Two on a lone Ace";
  EXPECT_TRUE(accepts(F(1), onStock(13, Hearts)));
  put(F(1), card(13, Hearts));
  EXPECT_TRUE(accepts(F(1), two)) << "after the King";
  EXPECT_FALSE(accepts(F(1), onStock(2, Clubs))) << "in suit";
  // A second Ace of the suit never starts a second Ace-first pile; it follows the King
  // on a King-first pile of its suit.
  TCard* ace2 = onStock(1, Hearts, 2);
  EXPECT_FALSE(accepts(F(2), ace2));
  EXPECT_TRUE(accepts(F(2), onStock(1, Clubs)));
  EXPECT_FALSE(accepts(R(1), ace2));
  EXPECT_FALSE(accepts(R(1), onStock(12, Hearts))) << "a King-first pile starts from a King";
  put(R(1), card(13, Hearts, 2));
  EXPECT_FALSE(accepts(R(2), onStock(13, Hearts))) << "one King-first pile a suit";
  EXPECT_TRUE(accepts(R(1), ace2));
  // Both orders whole, in suit, and nothing past their thirteenth card.
  for (int set = 0; set <= 1; ++set) {
    clear();
    TDeck* pile = set ? R(1) : F(1);
    const int* order = set ? KingFirst : AceFirst;
    for (int k = 0; k < 13; ++k) {
      TCard* c = onStock(order[k], Spades);
      ASSERT_TRUE(accepts(pile, c)) << "card " << k;
      for (int r = 1; r <= 13; ++r)
        if (r != order[k]) { ASSERT_FALSE(accepts(pile, onStock(r, Spades, 2))) << "card " << k << " rank " << r; }
      put(pile, c);
    }
    for (int r = 1; r <= 13; ++r) EXPECT_FALSE(accepts(pile, onStock(r, Spades, 2)));
  }
}

TEST_F(LouisaTest, LouisaRedealsTwiceTheLastTimeOntoOnePile) {
  ASSERT_TRUE(deal(368, 8));
  playStockOut();
  const std::vector<std::vector<int>> piles = {ids(T(1)), ids(T(2)), ids(T(3)), ids(T(4))};
  const std::string firstPass = position();
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3) << "a redeal is left";
  // Pile 4 first, each from its top card: pile 1's bottom card ends on top.
  std::vector<int> expected;
  for (int i = 3; i >= 0; --i) expected.insert(expected.end(), piles[i].rbegin(), piles[i].rend());
  EXPECT_EQ(ids(game->Stock), expected);
  board().Undo();
  EXPECT_EQ(position(), firstPass) << "the redeal is one undo step";
  EXPECT_EQ(board().Rotation_Counter(), 1);
  board().Redo();
  EXPECT_EQ(board().Rotation_Counter(), 2);

  playStockOut();
  const std::string secondPass = position();
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 3);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  EXPECT_EQ(T(1)->VLeft(), 423);
  EXPECT_EQ(T(1)->VShift(), 3);
  EXPECT_TRUE(visible(1));
  EXPECT_FALSE(visible(2) || visible(3) || visible(4));
  for (int k = 0; k < 5; ++k) T(1)->MoveCard(game->Stock->TopCard);
  const std::string lastPass = position();

  // Taking the last redeal back brings the four piles back at their places.
  for (int k = 0; k < 6; ++k) board().Undo();
  EXPECT_EQ(position(), secondPass);
  EXPECT_EQ(pilesLeft(), (std::vector<int>{306, 384, 462, 540}));
  EXPECT_EQ(T(1)->VShift(), 16);
  EXPECT_TRUE(visible(2) && visible(3) && visible(4));
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  // Replayed, it makes the one pile again.
  board().Redo();
  EXPECT_EQ(T(1)->VLeft(), 423);
  EXPECT_FALSE(visible(2) || visible(3) || visible(4));
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  for (int k = 0; k < 5; ++k) board().Redo();
  EXPECT_EQ(position(), lastPass);

  // A saved game reopens with its one pile.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("louisa.orv"));
  ASSERT_TRUE(game->WriteSavedGame(file, false));
  ScriptedUiPort otherUi;
  TestGameSet other(otherUi);
  ASSERT_TRUE(other.LoadSavedGame(file));
  EXPECT_EQ(BoardPosition(other.Board()), lastPass);
  EXPECT_EQ(other.Tableau(1)->VLeft(), 423);
  EXPECT_FALSE(other.Tableau(2)->Visible());

  // No third redeal.
  while (game->Stock->TopCard) T(1)->MoveCard(game->Stock->TopCard);
  const int steps = board().UndoIndex;
  game->Stock->Click();
  EXPECT_EQ(board().UndoIndex, steps);
  EXPECT_TRUE(game->Stock->IsEmpty());
}

// Redoing a move of the second pass with the stock empty leaves the four piles as they
// are: only the last redeal makes them one.
TEST_F(LouisaTest, LouisaRedoInTheSecondPassKeepsTheFourPiles) {
  ASSERT_TRUE(deal(368, 8));
  clear();
  board().SetRotation_Counter(2);
  put(T(1), card(5, Clubs));
  put(T(2), card(9, Clubs));
  put(T(2), card(1, Hearts));
  put(T(3), card(7, Diamonds));
  put(T(4), card(3, Spades));
  F(1)->MoveCard(card(1, Hearts));
  board().Undo();
  EXPECT_EQ(card(1, Hearts)->HostDeck, T(2));
  board().Redo();
  EXPECT_EQ(card(1, Hearts)->HostDeck, F(1));
  EXPECT_TRUE(visible(2) && visible(3) && visible(4));
  EXPECT_EQ(T(1)->VLeft(), 306);
  // The last redeal still makes the one pile.
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 3);
  EXPECT_FALSE(visible(2));
}

// Played to the end by clicks on any two piles whose handlers allow the move, the piles
// put away by the last redeal included (a script can click those too): whenever the
// game says it is stuck, no pile anywhere has a move left. The piles put away take
// nothing, so no card can hide from the stuck test there.
TEST_F(LouisaTest, LouisaIsStuckOnlyWithNoMoveAnywhereInItsLastPass) {
  game->Settings.ShowStuckMessage = true;
  auto movesNow = [&] {
    std::vector<std::pair<TDeck*, TDeck*>> moves;
    for (TDeck* p : board().Decks()) {
      if (!p->TopCard || TBoard::IsRefuseSelect(p->OnSelect)) continue;
      for (TDeck* q : board().Decks())
        if (q != p && q->OnAddWithRule && !q->IsFullForClick() && accepts(q, p->TopCard)) moves.emplace_back(p, q);
    }
    return moves;
  };
  for (std::uint32_t seed : {1u, 8u}) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(deal(368, seed));
    board().WarnEnabled = false;
    std::mt19937 rng(seed);
    int stuckInLastPass = 0;
    for (int step = 0; step < 1500 && !game->Won; ++step) {
      const std::vector<std::pair<TDeck*, TDeck*>> moves = movesNow();
      if (moves.empty()) {
        if (!game->Stock->IsEmpty() || board().Rotation_Counter() == board().Rotation_Number) break;
        game->Stock->Click();
      } else {
        const auto [from, to] = moves[rng() % moves.size()];
        from->Click();
        to->Click();
        if (TDeck* s = board().SelectedDeck) s->Click();
      }
      tick();
      if (game->YouAreStuck) {
        ASSERT_TRUE(movesNow().empty()) << "step " << step;
        stuckInLastPass += board().Rotation_Counter() == 3;
      }
    }
    EXPECT_TRUE(game->Won || stuckInLastPass > 0) << "the play should end in the last pass";
  }
}

TEST_F(LouisaTest, LouisaIsWonWhenBothSetsAreComplete) {
  ASSERT_TRUE(deal(368, 8));
  clear();
  for (int s = 1; s <= 4; ++s)
    for (int k = 0; k < 13; ++k) {
      put(F(s), card(AceFirst[k], s, 1));
      if (s != 4 || k != 12) put(R(s), card(KingFirst[k], s, 2));
    }
  TCard* last = put(T(1), card(7, Spades, 2));
  tick();
  EXPECT_FALSE(game->Won) << "nothing plays by itself";
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_EQ(last->HostDeck, R(4));
  tick();
  EXPECT_TRUE(game->Won);
}

// The shared random play leaves the stock alone; these four are played from it: random
// legal moves (the stock's top card among them), stock clicks and redeals, then every
// step undone back to the deal and redone to where play stopped, piles shown as they were.
TEST_F(LouisaTest, StockGamesPlayFromTheStockAndUndoToTheDeal) {
  std::mt19937 rng(5);
  auto look = [&] {
    std::string out;
    for (int i = 1; i <= 4; ++i) out += std::to_string(T(i)->Visible()) + ":" + std::to_string(T(i)->VLeft()) + " ";
    return out;
  };
  for (int n : {372, 373, 368, 363}) {
    for (std::uint32_t seed : {1u, 2u}) {
      SCOPED_TRACE(testing::Message() << n << " seed " << seed);
      ASSERT_TRUE(deal(n, seed));
      board().WarnEnabled = false;
      const std::string dealt = position();
      const std::string dealtLook = look();
      int redeals = 0;
      for (int step = 0; step < 400 && !game->Won; ++step) {
        std::vector<std::pair<TDeck*, TDeck*>> moves;
        for (TDeck* p : board().Decks()) {
          if (!p->TopCard || !p->Visible()) continue;
          if (p->OnSelect) {
            bool action = false, clickable = false, onClick = false;
            TCard* top = p->TopCard;
            p->OnSelect(p, top, action, false, clickable, onClick);
            if (!action) continue;
          }
          for (TDeck* q : board().Decks())
            if (q != p && q->Visible() && q->OnAddWithRule && !q->IsFullForClick() && accepts(q, p->TopCard))
              moves.emplace_back(p, q);
        }
        TDeck* stock = game->Stock;
        if (moves.empty() || rng() % 8 == 0) {
          if (stock->IsEmpty() || stock->OnSelect) {
            const int before = board().Rotation_Counter();
            stock->Click();
            redeals += board().Rotation_Counter() > before;
          }
        } else {
          const auto [from, to] = moves[rng() % moves.size()];
          from->Click();
          to->Click();
        }
        if (TDeck* s = board().SelectedDeck) s->Click();
        if (rng() % 3 == 0) tick();
      }
      EXPECT_EQ(cardsOnBoard(), 104);
      if (n == 368) { EXPECT_GT(redeals, 0) << "the play should reach a redeal"; }
      const std::string played = position();
      const std::string playedLook = look();
      int steps = 0;
      while (board().UndoIndex >= 0 && steps < 2000) {
        const int at = board().UndoIndex;
        board().Undo();
        ASSERT_LT(board().UndoIndex, at);
        ++steps;
      }
      EXPECT_EQ(position(), dealt);
      EXPECT_EQ(look(), dealtLook);
      for (int i = 0; i < steps; ++i) board().Redo();
      EXPECT_EQ(position(), played);
      EXPECT_EQ(look(), playedLook);
    }
  }
}

// --- Casket ---

class CasketTest : public LouisaTest {
 protected:
  TDeck* jewels() { return game->WasteFan; }
  TDeck* lid(int i) { return T(i); }
  TDeck* side(int i) { return T(5 + i); }
  struct Answer {
    bool action, clickable, onClick;
  };
  Answer stockAnswer() {
    Answer a{true, true, true};
    TCard* top = game->Stock->TopCard;
    game->Stock->OnSelect(game->Stock, top, a.action, false, a.clickable, a.onClick);
    return a;
  }
};

TEST_F(CasketTest, CasketDealsLidCasketJewelsAndStock) {
  ASSERT_TRUE(deal(363, 4));
  EXPECT_EQ(board().Score(), -104);
  for (int i = 1; i <= 13; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 1);
    EXPECT_TRUE(T(i)->TopCard->Face());
    EXPECT_EQ(T(i)->Tag(), 10 + i);
  }
  ASSERT_EQ(jewels()->DuzizCount(), 13);
  EXPECT_TRUE(jewels()->TopCard->Face());
  for (TCard* c = jewels()->TopCard->CardBelow; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
  EXPECT_EQ(jewels()->DeckToAlign(), nullptr) << "the Jewels are not laid over the waste";
  EXPECT_EQ(game->Waste->AlignedDeck, nullptr);
  EXPECT_EQ(game->Stock->DuzizCount(), 78);
  EXPECT_TRUE(game->Waste->IsEmpty());
  EXPECT_EQ(R(3)->Tag(), 3);
  EXPECT_EQ(F(8)->VLeft(), 700);
  EXPECT_EQ(F(7)->VTop(), 350);
}

TEST_F(CasketTest, CasketTurnsAStockCardOnlyOnceTheWasteCardIsPlayed) {
  ASSERT_TRUE(deal(363, 4));
  TCard* first = game->Stock->TopCard;
  Answer a = stockAnswer();
  EXPECT_TRUE(a.clickable && a.onClick);
  EXPECT_FALSE(a.action);
  game->Stock->Click();
  EXPECT_EQ(first->HostDeck, game->Waste);
  EXPECT_TRUE(first->Face());
  const int steps = board().UndoIndex;
  // The waste holds a card: a click turns nothing and is not offered as a move.
  a = stockAnswer();
  EXPECT_FALSE(a.clickable || a.onClick || a.action);
  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 1);
  EXPECT_EQ(board().UndoIndex, steps);
  board().Undo();
  EXPECT_EQ(first->HostDeck, game->Stock);
  EXPECT_FALSE(first->Face()) << "turned and moved as one step";
  board().Redo();
  // With the waste card unplayable and nothing else to do, the game is stuck: the
  // stock click that would do nothing does not count.
  clear();
  put(game->Stock, card(5, Clubs), false);
  put(game->Waste, card(9, Hearts));
  for (int i = 1; i <= 3; ++i) R(i)->Hide();
  // Jacks in the Lid, Kings in the casket: nothing builds.
  for (int i = 1; i <= 5; ++i) put(lid(i), card(11, (i - 1) % 4 + 1, (i - 1) / 4 + 1));
  for (int i = 1; i <= 8; ++i) put(side(i), card(13, (i - 1) % 4 + 1, (i - 1) / 4 + 1));
  EXPECT_TRUE(game->CheckStuck());
  game->Waste->RemoveCard(card(9, Hearts));
  card(9, Hearts)->Hide();
  EXPECT_FALSE(game->CheckStuck()) << "with the waste empty a click turns a card";
}

TEST_F(CasketTest, CasketRefillsTheLidFromTheJewelsInTheSameStep) {
  ASSERT_TRUE(deal(363, 4));
  clear();
  put(jewels(), card(4, Diamonds), false);
  put(jewels(), card(8, Clubs), false);
  put(jewels(), card(6, Spades));
  put(lid(2), card(10, Hearts));
  put(side(1), card(11, Hearts));
  const std::string before = position();
  lid(2)->Click();
  side(1)->Click();
  EXPECT_EQ(card(10, Hearts)->HostDeck, side(1));
  EXPECT_EQ(lid(2)->TopCard, card(6, Spades));
  EXPECT_TRUE(card(8, Clubs)->Face()) << "the Jewels' next card turns up";
  board().Undo();
  EXPECT_EQ(position(), before);
  EXPECT_FALSE(card(8, Clubs)->Face());
  board().Redo();
  // A Lid card played to a foundation refills the same way.
  put(F(1), card(5, Spades));
  lid(2)->Click();
  F(1)->Click();
  EXPECT_EQ(lid(2)->TopCard, card(8, Clubs));
  // Once the Jewels are out an empty Lid pile takes a card from the waste or a waste
  // pile, never from the tableau.
  jewels()->RemoveCard(card(4, Diamonds));
  card(4, Diamonds)->Hide();
  put(F(2), card(7, Clubs));
  lid(2)->Click();
  F(2)->Click();
  EXPECT_TRUE(lid(2)->IsEmpty());
  EXPECT_FALSE(accepts(lid(2), card(10, Hearts)));
  EXPECT_TRUE(accepts(lid(2), put(game->Waste, card(2, Hearts))));
  EXPECT_TRUE(accepts(lid(2), put(R(1), card(3, Hearts))));
  put(lid(1), card(9, Diamonds));
  EXPECT_FALSE(accepts(lid(1), card(3, Hearts))) << "a Lid pile holding a card takes nothing";
}

TEST_F(CasketTest, CasketPilesBuildDownInSuitButNeverAKingOnAnAce) {
  ASSERT_TRUE(deal(363, 4));
  clear();
  put(side(1), card(1, Hearts));
  put(side(2), card(9, Hearts));
  put(side(3), card(2, Hearts));
  put(lid(1), card(13, Hearts));
  EXPECT_FALSE(accepts(side(1), card(13, Hearts)));
  EXPECT_TRUE(accepts(side(3), put(lid(2), card(1, Hearts, 2))));
  EXPECT_TRUE(accepts(side(2), put(lid(3), card(8, Hearts))));
  EXPECT_FALSE(accepts(side(2), put(lid(3), card(8, Clubs))));
  EXPECT_FALSE(accepts(side(2), put(lid(3), card(10, Hearts))));
  EXPECT_FALSE(accepts(side(4), card(13, Hearts))) << "an empty casket pile takes from the wastes only";
  EXPECT_TRUE(accepts(side(4), put(game->Waste, card(5, Clubs))));
  EXPECT_TRUE(accepts(side(4), put(R(2), card(6, Clubs))));
  EXPECT_FALSE(accepts(R(2), card(13, Hearts))) << "the waste piles take from the waste only";
  EXPECT_TRUE(accepts(R(2), put(game->Waste, card(5, Clubs))));
}

TEST_F(CasketTest, CasketPlaysAcesAlwaysAndTheRestOnlyWithAutoplay) {
  ASSERT_TRUE(deal(363, 4));
  clear();
  game->AutoPlayOff = 1;
  put(side(1), card(2, Clubs));
  put(side(1), card(1, Clubs));
  put(R(1), card(1, Hearts));
  put(game->Waste, card(1, Spades));
  tick();
  EXPECT_EQ(card(1, Clubs)->HostDeck, F(1));
  EXPECT_EQ(card(1, Spades)->HostDeck, F(2)) << "the waste's Ace with the tableau's";
  EXPECT_EQ(card(1, Hearts)->HostDeck, F(3));
  EXPECT_EQ(card(2, Clubs)->HostDeck, side(1)) << "nothing more with Autoplay off";
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(card(2, Clubs)->HostDeck, F(1));
}

TEST_F(CasketTest, CasketIsWonThroughItsOwnCheckHandler) {
  for (int autoOff : {1, 0}) {
    SCOPED_TRACE(autoOff);
    ASSERT_TRUE(deal(363, 4));
    clear();
    game->AutoPlayOff = autoOff;
    for (int f = 1; f <= 8; ++f)
      for (int r = 1; r <= 13; ++r)
        if (f != 8 || r != 13) put(F(f), card(r, (f - 1) % 4 + 1, (f - 1) / 4 + 1));
    TCard* last = put(side(8), card(13, Spades, 2));
    tick();
    EXPECT_EQ(game->Won, autoOff == 0) << "the last King goes up by itself only with Autoplay";
    if (autoOff) {
      side(8)->Click();
      side(8)->DblClick();
      EXPECT_EQ(last->HostDeck, F(8));
      tick();
      EXPECT_TRUE(game->Won);
    }
  }
}

}  // namespace
}  // namespace orv::test
