// Friday the Thirteenth, Display and Heap: the fixed cards and bases, foundations that
// open from left to right, Display's two passes through undo, redo and a saved game,
// Heap's random redeals, and a win through each game's own check handler.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

namespace orv::test {
namespace {

class ThirteenFoundationTest : public GameTest {
 protected:
  std::vector<int> bases() {
    std::vector<int> out;
    for (int i = 1; i <= 13; ++i) out.push_back(F(i)->CardVal());
    return out;
  }
  // Takes c from wherever it lies and puts it face up on d.
  void place(TDeck* d, TCard* c) {
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    put(d, c);
  }
  // A double click, as the player makes it: the click selects, the second goes home.
  void dbl(TDeck* d) {
    d->Click();
    d->DblClick();
    if (TDeck* s = board().SelectedDeck) s->Click();
  }
  // A card offered from the top of the waste.
  bool offer(TDeck* d, TCard* c) {
    place(game->Waste, c);
    return accepts(d, c);
  }
  // Every card off the table but the foundations' bottom cards; then each foundation
  // filled to Height by its own Rule from the cards left (an empty one from its base
  // rank), the last card put on Source instead.
  void nearWonRow(int Height, TDeck* Source) {
    const int packs = cardsOnBoard() / 52;
    for (TDeck* d : board().Decks()) {
      const bool keepBottom = d->ShowEmpty() == 1;
      while (d->DuzizCount() > (keepBottom && d->TopCard ? 1 : 0)) {
        TCard* c = d->TopCard;
        d->RemoveCard(c);
        c->Hide();
      }
    }
    std::set<TCard*> used;
    for (int i = 1; i <= 13; ++i)
      if (F(i)->TopCard) used.insert(F(i)->TopCard);
    for (int i = 1; i <= 13; ++i) {
      TDeck* f = F(i);
      TCard* prev = f->TopCard;
      for (int pos = f->DuzizCount() + 1; pos <= Height; ++pos) {
        TCard* pick = nullptr;
        for (int k = 1; k <= 52 * packs && !pick; ++k) {
          TCard* c = game->CardPool[static_cast<size_t>(k)];
          c->SetFace(true);
          if (!used.count(c) && (prev ? f->Rule(prev, c) : c->Rank() == f->CardVal())) pick = c;
        }
        ASSERT_NE(pick, nullptr) << "foundation " << i << " position " << pos;
        used.insert(pick);
        put(i == 13 && pos == Height ? Source : f, pick);
        prev = pick;
      }
    }
    ASSERT_EQ(static_cast<int>(used.size()), 52 * packs);
  }
  // Deals Display until the first card has Rank.
  void dealDisplayStartingWith(int Rank) {
    for (std::uint32_t seed = 1; seed < 500; ++seed) {
      ASSERT_TRUE(deal(388, seed));
      if (F(1)->TopCard->Rank() == Rank) return;
    }
    FAIL() << "no seed deals that rank first";
  }
  // Plays Display's open stock out onto the three waste piles in turn, by clicks.
  void playOpenStockToWastePiles() {
    for (int k = 0; game->Waste->TopCard; ++k) {
      game->Waste->Click();
      R(k % 3 + 1)->Click();
    }
  }
};

TEST_F(ThirteenFoundationTest, DealsTheFixedCardsAndBasesAndScores) {
  struct Case {
    int game, score, packCards, onFoundations;
  };
  for (const Case& k : {Case{310, -32, 52, 4}, Case{388, -99, 104, 1}, Case{389, -39, 104, 13}}) {
    SCOPED_TRACE(k.game);
    for (std::uint32_t seed : {3u, 11u}) {
      ASSERT_TRUE(deal(k.game, seed));
      EXPECT_EQ(board().Score(), k.score);
      EXPECT_EQ(cardsOnBoard(), k.packCards);
      int found = 0;
      for (int i = 1; i <= 13; ++i) {
        found += F(i)->DuzizCount();
        EXPECT_EQ(F(i)->Tag(), 10 + i);
        EXPECT_EQ(F(i)->MaxCardCount, k.game == 310 ? 4 : 8);
      }
      EXPECT_EQ(found, k.onFoundations);
    }
  }

  ASSERT_TRUE(deal(310, 5));
  EXPECT_EQ(bases(), (std::vector<int>{11, 12, 13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  const TCard* fixed[] = {card(11, Spades), card(12, Hearts), card(13, Clubs), card(1, Diamonds)};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->TopCard, fixed[i - 1]);
  EXPECT_EQ(game->Stock->DuzizCount(), 48);
  for (TCard* c = game->Stock->TopCard; c; c = c->CardBelow) EXPECT_FALSE(c->Face());

  ASSERT_TRUE(deal(389, 5));
  EXPECT_EQ(bases(), (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6}));
  const int suits[13] = {Spades, Hearts, Clubs, Diamonds, Spades, Hearts, Clubs,
                         Diamonds, Spades, Hearts, Clubs, Diamonds, Spades};
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(F(i)->TopCard, card(bases()[i - 1], suits[i - 1], 2)) << i;
  for (int i = 1; i <= 23; ++i) EXPECT_EQ(T(i)->DuzizCount(), i < 23 ? 4 : 3) << i;
  EXPECT_LT(game->Stock->VLeft(), 0);
  EXPECT_TRUE(game->Stock->IsEmpty());
  EXPECT_TRUE(game->Waste->IsEmpty());
}

TEST_F(ThirteenFoundationTest, DisplayBasesDescendFromTheFirstCard) {
  dealDisplayStartingWith(9);
  EXPECT_EQ(bases(), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 13, 12, 11, 10}));
  dealDisplayStartingWith(1);
  EXPECT_EQ(bases(), (std::vector<int>{1, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(game->Waste->DuzizCount(), 103);
  for (TCard* c = game->Waste->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
  EXPECT_LT(game->Stock->VLeft(), 0);
}

TEST_F(ThirteenFoundationTest, FoundationsOpenFromLeftToRightAndHoldTheirHeight) {
  for (int n : {310, 388}) {
    SCOPED_TRACE(n);
    const int height = n == 310 ? 4 : 8;
    ASSERT_TRUE(deal(n, 4));
    emptyAllPiles();
    board().ClearUndo();
    for (int i = 1; i <= 13; ++i) F(i)->SetCardVal((i + 9) % 13 + 1);  // Jack, Queen .. Ten
    EXPECT_FALSE(offer(F(1), card(11, Spades))) << "the first pile is dealt its card";
    place(F(1), card(11, Spades));
    EXPECT_TRUE(offer(F(1), card(12, Diamonds))) << "a Queen on a Jack of any suit";
    EXPECT_FALSE(offer(F(1), card(13, Diamonds)));
    EXPECT_TRUE(offer(F(2), card(12, Clubs))) << "pile 1 holds a card";
    EXPECT_FALSE(offer(F(2), card(11, Clubs))) << "only the pile's own rank";
    EXPECT_FALSE(offer(F(3), card(13, Clubs))) << "pile 2 is still empty";
    for (int i = 2; i <= 4; ++i) place(F(i), card(F(i)->CardVal(), Hearts));
    EXPECT_FALSE(offer(F(6), card(3, Clubs))) << "the Three waits for the Two pile";
    EXPECT_TRUE(offer(F(5), card(2, Clubs)));
    place(F(5), card(2, Spades));
    EXPECT_TRUE(offer(F(6), card(3, Clubs)));
    // Jack, Queen, King, Ace ... wrapping past the King, to the pile's height.
    for (int r = 12; F(1)->DuzizCount() < height; ++r) place(F(1), card((r - 1) % 13 + 1, Clubs));
    const int next = (11 + height - 1) % 13 + 1;
    place(game->Waste, card(next, Diamonds));
    EXPECT_TRUE(RuleUp(F(1)->TopCard, card(next, Diamonds)));
    EXPECT_FALSE(accepts(F(1), card(next, Diamonds))) << "a full pile";
  }
}

TEST_F(ThirteenFoundationTest, DisplayWastePilesTakeOnlyFromTheOpenStock) {
  ASSERT_TRUE(deal(388, 8));
  emptyAllPiles();
  board().ClearUndo();
  put(game->Waste, card(5, Clubs));
  put(R(1), card(9, Hearts));
  put(F(1), card(F(1)->CardVal(), Spades));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(accepts(R(i), card(5, Clubs))) << i;
  EXPECT_FALSE(accepts(R(2), card(9, Hearts))) << "never from another waste pile";
  EXPECT_FALSE(accepts(R(3), card(9, Hearts)));
  EXPECT_FALSE(accepts(R(2), F(1)->TopCard));
  // By clicks: the waste pile's card stays where it is.
  R(1)->Click();
  R(2)->Click();
  if (TDeck* s = board().SelectedDeck) s->Click();
  EXPECT_EQ(R(1)->TopCard, card(9, Hearts));
  EXPECT_TRUE(R(2)->IsEmpty());
}

TEST_F(ThirteenFoundationTest, DisplaySecondPassUndoesAndRedoesWithItsLayout) {
  ASSERT_TRUE(deal(388, 21));
  board().WarnEnabled = false;
  const QPoint foundationAt = F(13)->Pos();
  playOpenStockToWastePiles();
  const std::string firstPass = position();
  int onWastePiles = 0;
  for (int i = 1; i <= 3; ++i) onWastePiles += R(i)->DuzizCount();
  ASSERT_EQ(onWastePiles, 103);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  const int undoAt = board().UndoIndex;

  game->Waste->Click();  // the empty open stock
  auto checkSecondPass = [&] {
    EXPECT_EQ(board().Rotation_Counter(), 2);
    EXPECT_EQ(game->Stock->DuzizCount(), 103);
    for (TCard* c = game->Stock->TopCard; c; c = c->CardBelow) ASSERT_FALSE(c->Face());
    EXPECT_EQ(game->Stock->VLeft(), 5);
    EXPECT_EQ(game->Stock->Tag(), 8);
    EXPECT_EQ(game->Stock->OnSelect.Identity(), HandlerId<&GameSession::StockTurnOneLastRedeal>());
    EXPECT_EQ(game->Waste->VLeft(), 105);
    EXPECT_FALSE(game->Waste->OnEmptySelect);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_TRUE(R(i)->IsEmpty());
      EXPECT_EQ(R(i)->VTop(), -300);
      EXPECT_FALSE(accepts(R(i), game->Stock->TopCard));
    }
    EXPECT_EQ(F(13)->Pos(), foundationAt);
  };
  checkSecondPass();
  const std::string secondPass = position();

  board().Undo();
  EXPECT_EQ(board().UndoIndex, undoAt) << "the switch is one undo step";
  EXPECT_EQ(position(), firstPass);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_LT(game->Stock->VLeft(), 0);
  EXPECT_EQ(game->Waste->VLeft(), 5);
  EXPECT_EQ(game->Waste->OnEmptySelect.Identity(), HandlerId<&NonBuildingGames::Display_EmptySelectStock>());
  EXPECT_EQ(F(13)->Pos(), foundationAt);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(R(i)->VTop(), 5);
    EXPECT_EQ(R(i)->OnAddWithRule.Identity(), HandlerId<&GameSession::AcceptFromStockOnly>());
  }
  board().Redo();
  EXPECT_EQ(position(), secondPass);
  checkSecondPass();

  // The second pass: one card per click onto the waste, no further redeal.
  game->Stock->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 1);
  EXPECT_TRUE(game->Waste->TopCard->Face());
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  while (game->Stock->TopCard) game->Stock->Click();
  const std::string end = position();
  game->Stock->Click();
  game->Waste->Click();
  if (TDeck* s = board().SelectedDeck) s->Click();
  EXPECT_EQ(position(), end);
  EXPECT_EQ(board().Rotation_Counter(), 2);
}

TEST_F(ThirteenFoundationTest, DisplayUndoneToTheDealIsWiredAsDealt) {
  // Undo of the switch to the second pass must give the pack pile back as the deal left
  // it, off the table with no drop rule, tag or card steps of the second pass's stock:
  // nothing shows of it, but the next switch and every drop ask it. And the second pass
  // redone or reopened is wired as the switch made it.
  for (std::uint32_t seed : {1644346599u, 21u}) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(deal(388, seed));
    board().WarnEnabled = false;
    const std::string dealt = wholePosition() + PileWiring(board());
    playOpenStockToWastePiles();
    const std::string firstPass = wholePosition() + PileWiring(board());
    game->Waste->Click();
    ASSERT_EQ(board().Rotation_Counter(), 2);
    game->Stock->Click();
    const std::string secondPass = wholePosition() + PileWiring(board());
    const int steps = board().UndoIndex + 1;
    board().Undo();
    board().Undo();
    EXPECT_EQ(wholePosition() + PileWiring(board()), firstPass) << "the switch undone";
    while (board().UndoIndex >= 0) board().Undo();
    EXPECT_EQ(wholePosition() + PileWiring(board()), dealt) << "every step undone";
    for (int i = 0; i < steps; ++i) board().Redo();
    EXPECT_EQ(wholePosition() + PileWiring(board()), secondPass) << "every step redone";
    withReopened([&](TestGameSet& other) {
      EXPECT_EQ(BoardPosition(other.Board(), true) + PileWiring(other.Board()), secondPass) << "reopened";
    });
  }
}

TEST_F(ThirteenFoundationTest, DisplaySavedInTheSecondPassReopensThere) {
  ASSERT_TRUE(deal(388, 22));
  board().WarnEnabled = false;
  playOpenStockToWastePiles();
  game->Waste->Click();
  for (int k = 0; k < 5; ++k) game->Stock->Click();
  const std::string saved = position();
  withReopened([&](TestGameSet& other) {
    EXPECT_EQ(BoardPosition(other.Board()), saved);
    EXPECT_EQ(other.Stock->VLeft(), 5);
    EXPECT_EQ(other.Reserve(1)->VTop(), -300);
    for (int k = 0; k < 6; ++k) other.Board().Undo();
    EXPECT_EQ(other.Board().Rotation_Counter(), 1);
    EXPECT_EQ(other.Reserve(1)->VTop(), 5);
    EXPECT_EQ(other.Waste->VLeft(), 5);
  });
}

TEST_F(ThirteenFoundationTest, DisplayAndHeapPackPileLooksTheSameThroughUndoRedoReopeningAndASnapshot) {
  // The pack pile waits off the table while it is no stock to click (all through Heap,
  // and through Display's first pass), with the plain look of the deal. As Display's
  // second-pass stock it shows what a click on it empty will do, from the click that
  // makes it the stock. Every way back to a position brings the same look back.
  auto comesBack = [&](const std::string& Where) {
    SCOPED_TRACE(Where);
    const std::string here = wholePosition();
    const int steps = board().UndoIndex + 1;
    ASSERT_GT(steps, 0);
    board().Undo();
    board().Redo();
    EXPECT_EQ(wholePosition(), here) << "one step undone and redone";
    while (board().UndoIndex >= 0) board().Undo();
    for (int i = 0; i < steps; ++i) board().Redo();
    EXPECT_EQ(wholePosition(), here) << "undone to the deal and redone";
    expectReopenedAndRestoredWhole(here);
  };
  for (int number : {388, 389}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(deal(number, 21));
    board().WarnEnabled = false;
    const std::string dealt = wholePosition();
    // One card from the open stock onto a waste pile (Display), one tableau card home (Heap).
    if (number == 388) {
      game->Waste->Click();
      R(1)->Click();
    } else {
      for (int i = 1; i <= 23 && board().UndoIndex < 0; ++i) dbl(T(i));
    }
    ASSERT_EQ(board().UndoIndex, 0);
    board().Undo();
    EXPECT_EQ(wholePosition(), dealt) << "undone to the deal";
    board().Redo();
    comesBack("first pass");
  }
  // Display's second pass, its one redeal spent: the cross on its stock from the switch on.
  ASSERT_TRUE(deal(388, 21));
  board().WarnEnabled = false;
  playOpenStockToWastePiles();
  game->Waste->Click();
  ASSERT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  comesBack("second pass");
  board().Undo();
  EXPECT_EQ(game->Stock->ShowEmpty(), 0) << "the pack pile again, off the table";
}

TEST_F(ThirteenFoundationTest, HeapBuildsByColourAndNeverWithinTheTableau) {
  ASSERT_TRUE(deal(389, 6));
  emptyAllPiles();
  board().ClearUndo();
  put(F(1), card(7, Spades, 2));
  put(F(13), card(6, Spades, 2));
  put(T(1), card(8, Clubs));
  put(T(2), card(8, Hearts));
  put(T(3), card(7, Diamonds));
  put(T(4), card(7, Clubs));
  EXPECT_TRUE(accepts(F(1), card(8, Clubs))) << "same colour";
  EXPECT_FALSE(accepts(F(1), card(8, Hearts)));
  EXPECT_TRUE(accepts(F(13), card(7, Diamonds))) << "the Six pile by alternate colour";
  EXPECT_FALSE(accepts(F(13), card(7, Clubs)));
  for (int i = 2; i <= 23; ++i) EXPECT_FALSE(accepts(T(i), card(8, Clubs)));
  EXPECT_FALSE(accepts(T(3), card(8, Hearts))) << "no building on the tableau, even by rank";
  // A full foundation of eight.
  for (int r = 8; F(1)->DuzizCount() < 8; ++r) place(F(1), card((r - 1) % 13 + 1, Spades));
  place(T(5), card(2, Clubs, 2));
  EXPECT_TRUE(RuleUpSameColor(F(1)->TopCard, card(2, Clubs, 2)));
  EXPECT_FALSE(accepts(F(1), card(2, Clubs, 2))) << "eight cards at most";
  dbl(T(4));
  EXPECT_EQ(F(13)->TopCard, card(6, Spades, 2)) << "a black Seven stays off the Six pile";
  dbl(T(3));
  EXPECT_EQ(F(13)->TopCard, card(7, Diamonds));
}

TEST_F(ThirteenFoundationTest, HeapRedealsTwiceAtRandomAndCannotBeUndoneOrSavedAfterwards) {
  ASSERT_TRUE(deal(389, 7));
  board().WarnEnabled = false;
  // The first tableau card that goes home by a double click; false when none does.
  auto playOneHome = [&] {
    for (int i = 1; i <= 23; ++i) {
      const int had = T(i)->DuzizCount();
      dbl(T(i));
      if (T(i)->DuzizCount() < had) return true;
    }
    return false;
  };
  ASSERT_TRUE(playOneHome()) << "the redeal should have a move to forget";
  int onTableau = 0;
  for (int i = 1; i <= 23; ++i) onTableau += T(i)->DuzizCount();
  const std::string before = position();
  ASSERT_EQ(game->Waste->ShowEmpty(), 3);
  for (int pass = 2; pass <= 3; ++pass) {
    SCOPED_TRACE(pass);
    game->Waste->Click();
    EXPECT_EQ(board().Rotation_Counter(), pass);
    EXPECT_TRUE(board().UndoList.empty());
    EXPECT_FALSE(game->CanSave);
    int n = 0;
    for (int i = 1; i <= 23; ++i) {
      n += T(i)->DuzizCount();
      // Piles fill four at a time from the first.
      EXPECT_EQ(T(i)->DuzizCount(), std::clamp(onTableau - 4 * (i - 1), 0, 4)) << i;
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
    }
    EXPECT_EQ(n, onTableau);
    EXPECT_EQ(game->Waste->ShowEmpty(), pass == 3 ? 2 : 3);
    // Undo and redo after a redeal touch neither the pack pile nor the stock pile.
    if (playOneHome()) {
      --onTableau;
      const std::string played = position();
      board().Undo();
      board().Redo();
      EXPECT_EQ(position(), played);
      EXPECT_LT(game->Stock->VLeft(), 0);
      EXPECT_EQ(game->Waste->VLeft(), 10);
      EXPECT_FALSE(game->Stock->OnSelect);
      EXPECT_FALSE(game->Stock->OnEmptySelect);
      EXPECT_EQ(game->Waste->OnEmptySelect.Identity(), HandlerId<&NonBuildingGames::Heap_EmptySelectStock>());
    }
  }
  EXPECT_NE(position(), before);
  const std::string last = position();
  game->Waste->Click();
  EXPECT_EQ(position(), last) << "no third redeal";
  EXPECT_EQ(board().Rotation_Counter(), 3);
}

TEST_F(ThirteenFoundationTest, AnEmptyFirstPassStockWithARedealLeftIsNoDeadEnd) {
  // The pile the player clicks to redeal is not the standard stock in either game (that
  // one waits off the table with the pack). Three cards no foundation takes: while a
  // redeal is left the click on the empty pass stock is the player's move; once the
  // redeals are spent and the cards still go nowhere, the game is stuck.
  struct Case {
    int game;
    int clicksToTheEnd;  // on the empty pass stock, one for each redeal
  };
  for (const Case& k : {Case{388, 1}, Case{389, 2}}) {
    SCOPED_TRACE(k.game);
    ASSERT_TRUE(deal(k.game, 5));
    board().WarnEnabled = false;
    // Heap's foundations keep their dealt Seven to Six; Display's are empty and open
    // only from the first, which is dealt its card.
    std::vector<TCard*> bases;
    for (int i = 1; i <= 13; ++i)
      if (k.game == 389) bases.push_back(F(i)->TopCard);
    clear();
    for (int i = 1; i <= 13 && k.game == 389; ++i) put(F(i), bases[static_cast<size_t>(i - 1)]);
    // An Eight of Hearts on the black Seven, a Nine of Spades on the red Eight, a Ten
    // of Hearts on the black Nine: each of the wrong colour for Heap's foundation.
    // Display's three waste piles; three tableau piles Heap's redeal gathers onto one.
    const std::vector<TDeck*> piles = k.game == 388 ? std::vector<TDeck*>{R(1), R(2), R(3)}
                                                    : std::vector<TDeck*>{T(1), T(5), T(9)};
    put(piles[0], card(8, Hearts));
    put(piles[1], card(9, Spades));
    put(piles[2], card(10, Hearts));
    ASSERT_TRUE(game->Waste->IsEmpty());
    for (int click = 1; click <= k.clicksToTheEnd; ++click) {
      EXPECT_FALSE(game->CheckStuck()) << "a redeal is left, before click " << click;
      const std::string before = wholePosition();
      game->Waste->Click();
      EXPECT_NE(wholePosition(), before) << "the click on the empty pass stock redeals";
    }
    // Display's second pass turns its three cards over one by one.
    while (game->Stock->TopCard && game->Stock->VLeft() > 0) {
      EXPECT_FALSE(game->CheckStuck()) << "the second pass's stock still deals";
      game->Stock->Click();
    }
    EXPECT_EQ(board().Rotation_Counter(), board().Rotation_Number);
    EXPECT_TRUE(game->CheckStuck()) << "no redeal left and no card goes anywhere";
  }
}

TEST_F(ThirteenFoundationTest, CustomGamesKeepTheirDealCountAndRedeals) {
  // Friday the Thirteenth dealing three: the fan follows the waste through random play
  // and all the way back to the deal.
  std::mt19937 rng(3);
  game->Custom[0] = {310, 1, 3, 0, 0, 0, 0};
  ASSERT_TRUE(deal(1000, 5));
  ASSERT_NE(game->WasteFan, nullptr);
  EXPECT_EQ(game->WasteFan->TipString, QStringLiteral("Play cards from the Waste to the foundations"));
  const std::string dealt = position();
  game->Stock->Click();
  EXPECT_EQ(game->WasteFan->DuzizCount(), 3);
  playRandomly(rng, 80);
  while (board().UndoIndex >= 0) board().Undo();
  EXPECT_EQ(position(), dealt);

  // Heap with unlimited redeals: the counter stays unlimited and the look with it.
  game->Custom[1] = {389, -2, 1, 0, 0, 0, 3};
  ASSERT_TRUE(deal(1001, 5));
  for (int k = 0; k < 4; ++k) {
    const std::string before = position();
    game->Waste->Click();
    EXPECT_NE(position(), before) << k;
    EXPECT_EQ(board().Rotation_Counter(), -2);
    EXPECT_EQ(game->Waste->ShowEmpty(), 3);
  }
  // And without redeals the stock pile does nothing and shows it.
  game->Custom[2] = {389, -1, 1, 0, 0, 0, 3};
  ASSERT_TRUE(deal(1002, 5));
  EXPECT_EQ(game->Waste->ShowEmpty(), 2);
  const std::string before = position();
  game->Waste->Click();
  EXPECT_EQ(position(), before);
}

TEST_F(ThirteenFoundationTest, EachIsWonThroughItsOwnCheckHandler) {
  struct Case {
    int game, height;
    bool fromTableau;
  };
  for (const Case& k : {Case{310, 4, false}, Case{388, 8, false}, Case{389, 8, true}}) {
    SCOPED_TRACE(k.game);
    ASSERT_TRUE(deal(k.game, 9));
    TDeck* source = k.fromTableau ? T(1) : game->Waste;
    nearWonRow(k.height, source);
    board().ClearUndo();
    tick();
    EXPECT_FALSE(game->Won);
    TCard* last = source->TopCard;
    ASSERT_NE(last, nullptr);
    dbl(source);
    ASSERT_EQ(last->HostDeck, F(13));
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
