// Sultan, Four Packs and Banner: the deals, Sultan's square that stops at the Queens,
// Four Packs' whole-pile moves, Banner's runs closed by the indicator card and sent to
// the row, and a win of each through its own check handler.
#include "games/GameFixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace orv::test {
namespace {

class SultanTest : public GameTest {
 protected:
  void clear() {
    emptyAllPiles();
    board().ClearUndo();
  }
  // Takes the card from wherever it lies onto d, face up.
  TCard* place(TDeck* d, TCard* c) {
    if (c->HostDeck) c->HostDeck->RemoveCard(c);
    return put(d, c);
  }
  // Ranks First, First + 1, ... (Count cards, the King followed by the Ace) of a suit onto d.
  void run(TDeck* d, int First, int Count, int suit, int pack) {
    for (int k = 0; k < Count; ++k) place(d, card((First - 1 + k) % 13 + 1, suit, pack));
  }
  // Plays by click, as the player does: source, then destination.
  bool clickMove(TDeck* from, TDeck* to) {
    ctx->ClickToMove = true;
    TCard* c = from->TopCard;
    from->Click();
    to->Click();
    if (TDeck* s = board().SelectedDeck) s->Click();
    return c && c->HostDeck == to;
  }
  TDeck* indicator() { return game->BannerIndicator(); }
};

TEST_F(SultanTest, DealsAndScores) {
  for (std::uint32_t seed : {1u, 9u}) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(deal(34, seed));
    EXPECT_EQ(board().Score(), -59);
    // The foundations' cards, by place in the fresh pack: no draw spent on them.
    const TCard* bases[9] = {card(13, Spades, 2), card(13, Hearts, 2),   card(13, Spades),
                             card(13, Diamonds),  card(13, Diamonds, 2), card(13, Clubs),
                             card(1, Hearts, 2),  card(13, Clubs, 2),    card(13, Hearts)};
    for (int i = 1; i <= 9; ++i) {
      ASSERT_EQ(F(i)->DuzizCount(), 1) << i;
      EXPECT_EQ(F(i)->TopCard, bases[i - 1]) << i;
      EXPECT_TRUE(F(i)->TopCard->Face());
    }
    for (int j = 1; j <= 8; ++j) {
      ASSERT_EQ(T(j)->DuzizCount(), 1);
      EXPECT_TRUE(T(j)->TopCard->Face());
    }
    EXPECT_EQ(game->Stock->DuzizCount(), 87);
    EXPECT_FALSE(game->Stock->TopCard->Face());

    ASSERT_TRUE(deal(35, seed));
    EXPECT_EQ(board().Score(), -104);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
    EXPECT_EQ(game->Stock->DuzizCount(), 94);
    EXPECT_EQ(F(1), nullptr);

    ASSERT_TRUE(deal(41, seed));
    EXPECT_EQ(board().Score(), -104);
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(T(i)->DuzizCount(), 1);
      EXPECT_TRUE(R(i)->IsEmpty());
    }
    ASSERT_EQ(indicator()->DuzizCount(), 8);
    EXPECT_TRUE(indicator()->TopCard->Face());
    EXPECT_EQ(game->Stock->DuzizCount(), 88);
    EXPECT_TRUE(F(1)->IsEmpty());
    EXPECT_EQ(F(1)->CardVal(), indicator()->TopCard->Rank() % 13 + 1);
  }
}

TEST_F(SultanTest, SultanCentreAndAceOfHeartsPileRefuseMore) {
  ASSERT_TRUE(deal(34, 3));
  board().WarnEnabled = false;
  clear();
  place(F(9), card(13, Hearts));
  place(F(7), card(1, Hearts, 2));
  run(F(7), 2, 11, Hearts, 2);
  ASSERT_EQ(F(7)->DuzizCount(), 12);
  place(F(1), card(13, Spades, 2));
  run(F(1), 1, 12, Spades, 1);
  place(F(2), card(13, Hearts, 2));
  for (TCard* c : {card(1, Hearts), card(12, Hearts), card(5, Clubs)}) {
    place(game->Waste, c);
    EXPECT_FALSE(accepts(F(9), c)) << "the centre takes nothing";
    EXPECT_FALSE(clickMove(game->Waste, F(9)));
  }
  // A started outer pile builds up in suit from its King.
  place(game->Waste, card(1, Hearts));
  EXPECT_TRUE(clickMove(game->Waste, F(2)));
  // The Ace-to-Queen pile is full at twelve, the King-to-Queen piles at thirteen.
  TCard* king = place(game->Waste, card(13, Hearts));
  EXPECT_FALSE(clickMove(game->Waste, F(7)));
  EXPECT_FALSE(drag(king, F(7)));
  place(game->Waste, card(13, Spades));
  EXPECT_FALSE(accepts(F(1), game->Waste->TopCard));
  EXPECT_FALSE(clickMove(game->Waste, F(1)));
  EXPECT_EQ(F(7)->DuzizCount(), 12);
  EXPECT_EQ(F(1)->DuzizCount(), 13);

  // A tableau pile takes a card only while empty, and only a card on top of its pile.
  place(T(1), card(4, Clubs));
  TCard* under = place(game->Waste, card(9, Diamonds));
  place(game->Waste, card(8, Diamonds));
  EXPECT_FALSE(accepts(T(1), game->Waste->TopCard));
  EXPECT_FALSE(accepts(T(2), under));
  EXPECT_TRUE(clickMove(game->Waste, T(2)));
}

TEST_F(SultanTest, SultanTickPlaysSafeCardsOnlyAndNeverToTheCentre) {
  ASSERT_TRUE(deal(34, 4));
  clear();
  place(F(1), card(13, Spades, 2));
  place(F(3), card(13, Spades));
  place(F(4), card(13, Diamonds));
  place(F(5), card(13, Diamonds, 2));
  place(F(6), card(13, Clubs));
  place(F(8), card(13, Clubs, 2));
  place(F(9), card(13, Hearts));
  // Both Heart piles are past their Ace, so the loose Ace of Hearts fits only the centre.
  place(F(2), card(13, Hearts, 2));
  place(F(2), card(1, Hearts));
  place(F(2), card(2, Hearts));
  place(F(7), card(2, Hearts, 2));
  TCard* heartAce = place(T(3), card(1, Hearts, 2));
  TCard* two = place(T(1), card(2, Spades));
  TCard* spadeAce = place(T(2), card(1, Spades));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(spadeAce->HostDeck, T(2)) << "nothing plays with Autoplay off";
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(spadeAce->HostDeck, F(1));
  tick();
  tick();
  EXPECT_EQ(two->HostDeck, T(1)) << "a Two is not safe while other piles wait at their King";
  EXPECT_EQ(heartAce->HostDeck, T(3));
  EXPECT_EQ(F(9)->DuzizCount(), 1);
}

TEST_F(SultanTest, SultanIsWonWithAllCardsOnTheNineFoundations) {
  for (bool autoplay : {false, true}) {
    SCOPED_TRACE(autoplay);
    ASSERT_TRUE(deal(34, 5));
    clear();
    place(F(9), card(13, Hearts));
    place(F(7), card(1, Hearts, 2));
    run(F(7), 2, 11, Hearts, 2);
    // Each King pile holds the other pack's Ace to Queen of its suit.
    const int suits[8] = {Spades, Hearts, Spades, Diamonds, Diamonds, Clubs, 0, Clubs};
    const int packs[8] = {2, 2, 1, 1, 2, 1, 0, 2};
    for (int i = 1; i <= 8; ++i) {
      if (i == 7) continue;
      place(F(i), card(13, suits[i - 1], packs[i - 1]));
      run(F(i), 1, 12, suits[i - 1], 3 - packs[i - 1]);
    }
    TCard* last = F(6)->TopCard;
    place(T(1), last);
    ASSERT_EQ(cardsOnBoard(), 104);
    game->AutoPlayOff = autoplay ? 0 : 1;
    if (!autoplay) {
      tick();
      EXPECT_FALSE(game->Won);
      T(1)->OnDoubleSelect(T(1));
      EXPECT_EQ(last->HostDeck, F(6));
    }
    tick();
    EXPECT_TRUE(game->Won);
    EXPECT_EQ(board().Score(), -104 + 5 * 104);
  }
}

TEST_F(SultanTest, FourPacksWasteCardsAndWholePiles) {
  ASSERT_TRUE(deal(35, 6));
  board().WarnEnabled = false;
  clear();
  // The waste: onto an empty pile or the next rank of its suit, an Ace onto a King.
  place(T(1), card(13, Spades));
  place(T(3), card(13, Hearts));
  place(T(4), card(12, Spades));
  TCard* ace = place(game->Waste, card(1, Spades));
  EXPECT_TRUE(accepts(T(1), ace));
  EXPECT_TRUE(accepts(T(2), ace));
  EXPECT_FALSE(accepts(T(3), ace));
  EXPECT_FALSE(accepts(T(4), ace));
  EXPECT_TRUE(clickMove(game->Waste, T(1)));

  clear();
  run(T(1), 3, 3, Spades, 1);  // 3, 4, 5 of Spades
  place(T(2), card(2, Spades));
  place(T(4), card(9, Hearts));
  // A pile offered by its top card stands for the whole pile.
  TCard* offered = T(1)->TopCard;
  bool action = false;
  T(2)->OnAddWithRule(T(2), offered, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(offered, card(3, Spades));
  EXPECT_FALSE(accepts(T(3), T(1)->TopCard)) << "a click never moves a pile onto an empty one";
  EXPECT_FALSE(clickMove(T(4), T(2)));
  EXPECT_TRUE(clickMove(T(1), T(2)));
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_EQ(T(2)->DuzizCount(), 4);
  board().Undo();
  EXPECT_EQ(T(1)->DuzizCount(), 3) << "the whole pile comes back in one step";
  EXPECT_EQ(T(2)->DuzizCount(), 1);
  board().Redo();
  ASSERT_EQ(T(2)->DuzizCount(), 4);

  // A drag lifts only a whole run up in suit, and may drop it on an empty pile.
  EXPECT_FALSE(canLift(card(4, Spades)));
  EXPECT_TRUE(canLift(card(2, Spades)));
  EXPECT_FALSE(canDrop(card(2, Spades), T(4)));
  EXPECT_TRUE(canDrop(card(2, Spades), T(3)));
  EXPECT_FALSE(drag(card(4, Spades), T(3)));
  EXPECT_TRUE(drag(card(2, Spades), T(3)));
  EXPECT_TRUE(T(2)->IsEmpty());
  EXPECT_EQ(T(3)->DuzizCount(), 4);

  // Double clicks: a pile onto the first other pile its bottom card continues, never an
  // empty one; the waste card onto the first empty or continuing pile.
  place(T(5), card(7, Spades));
  place(T(6), card(6, Spades, 2));
  T(6)->OnDoubleSelect(T(6));
  EXPECT_EQ(T(3)->DuzizCount(), 5);
  T(5)->OnDoubleSelect(T(5));
  EXPECT_EQ(T(3)->DuzizCount(), 6);
  place(T(7), card(10, Diamonds));
  T(7)->OnDoubleSelect(T(7));
  EXPECT_EQ(T(7)->DuzizCount(), 1);
  place(game->Waste, card(11, Diamonds));
  game->Waste->OnDoubleSelect(game->Waste);
  EXPECT_EQ(T(1)->DuzizCount(), 1) << "the first empty pile comes before pile 7";
}

TEST_F(SultanTest, FourPacksIsWonWithFourSuitsTwiceOverAndScores416) {
  ASSERT_TRUE(deal(35, 8));
  clear();
  const int suits[4] = {Clubs, Diamonds, Hearts, Spades};
  for (int i = 1; i <= 4; ++i) {
    run(T(i + 2), 1, 13, suits[i - 1], 1);
    run(T(i + 2), 1, 13, suits[i - 1], 2);
  }
  TCard* king = T(6)->TopCard;
  place(game->Waste, king);
  tick();
  EXPECT_FALSE(game->Won);
  EXPECT_EQ(board().Score(), -104);
  EXPECT_TRUE(clickMove(game->Waste, T(6)));
  tick();
  EXPECT_TRUE(game->Won);
  EXPECT_EQ(board().Score(), 416);
}

TEST_F(SultanTest, BannerIndicatorStartsAndClosesTheRun) {
  ASSERT_TRUE(deal(41, 10));
  board().WarnEnabled = false;
  clear();
  place(indicator(), card(10, Clubs));
  place(indicator(), card(7, Spades));
  F(1)->SetCardVal(8);
  TCard* eight = place(T(1), card(8, Hearts));
  TCard* seven = place(T(2), card(7, Diamonds));
  EXPECT_FALSE(accepts(F(1), eight)) << "the player does not start the run";
  // The steps run whatever Autoplay says.
  game->AutoPlayOff = 1;
  tick();
  ASSERT_EQ(eight->HostDeck, F(1));
  // 9 .. King, Ace .. 5 regardless of suit, then a Six by hand.
  for (int k = 0; k < 10; ++k) place(F(1), card((8 + k) % 13 + 1, 1 + k % 4, 2));
  place(game->Waste, card(6, Clubs));
  EXPECT_TRUE(clickMove(game->Waste, F(1)));
  ASSERT_EQ(F(1)->DuzizCount(), 12);
  EXPECT_FALSE(accepts(F(1), seven)) << "the indicator's rank is the check handler's";
  EXPECT_FALSE(clickMove(T(2), F(1)));
  place(game->Waste, card(7, Hearts));
  game->Waste->OnDoubleSelect(game->Waste);
  EXPECT_EQ(F(1)->DuzizCount(), 12);
  EXPECT_EQ(card(7, Hearts)->HostDeck, T(1)) << "refused by the centre, it goes to the empty pile";
  EXPECT_FALSE(accepts(R(1), seven)) << "an empty row foundation takes nothing by hand";

  board().ClearUndo();
  const int before = board().Score();
  const std::string open = position();
  tick();
  // Thirteen cards on the first row foundation, the base on top; the next base shown.
  ASSERT_EQ(R(1)->DuzizCount(), 13);
  EXPECT_EQ(R(1)->TopCard, eight);
  EXPECT_EQ(R(1)->BottomCard(), card(7, Spades));
  EXPECT_EQ(R(1)->ShowEmpty(), 1);
  EXPECT_TRUE(F(1)->IsEmpty());
  EXPECT_EQ(indicator()->TopCard, card(10, Clubs));
  EXPECT_EQ(F(1)->CardVal(), 11);
  EXPECT_EQ(board().Score(), before + 5);
  EXPECT_FALSE(accepts(R(1), card(9, Hearts))) << "a full row foundation takes nothing";
  const std::string closed = position();

  // Undo takes the whole run back in one step: centre, indicator and base.
  board().Undo();
  EXPECT_EQ(position(), open);
  EXPECT_EQ(F(1)->DuzizCount(), 12);
  EXPECT_EQ(indicator()->TopCard, card(7, Spades));
  EXPECT_EQ(F(1)->CardVal(), 8);
  EXPECT_EQ(R(1)->ShowEmpty(), 4);
  EXPECT_EQ(board().Score(), before);
  // Redone onto a row foundation with its plain look, as a saved game replays it, the
  // run still counts.
  board().Redo();
  EXPECT_EQ(position(), closed);
  EXPECT_EQ(R(1)->ShowEmpty(), 1);
  EXPECT_EQ(F(1)->CardVal(), 11);
  EXPECT_EQ(board().Score(), before + 5);
}

TEST_F(SultanTest, BannerReopensASavedGameWithItsRunsCounted) {
  ASSERT_TRUE(deal(41, 1));
  board().WarnEnabled = false;
  // Plays every card the centre takes, else turns the stock, until two runs are done.
  for (int step = 0; step < 3000 && !R(2)->TopCard; ++step) {
    tick();
    TDeck* from = nullptr;
    for (TDeck* p : {game->Waste, T(1), T(2), T(3), T(4), T(5), T(6), T(7), T(8)})
      if (!from && p->TopCard && accepts(F(1), p->TopCard)) from = p;
    if (from)
      from->OnDoubleSelect(from);
    else if (game->Stock->TopCard || game->Stock->ShowEmpty() == 3)
      game->Stock->Click();
    else
      break;
  }
  ASSERT_EQ(R(2)->DuzizCount(), 13);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("banner.orv"));
  ASSERT_TRUE(game->WriteSavedGame(file, false));
  ScriptedUiPort otherUi;
  TestGameSet other(otherUi);
  ASSERT_TRUE(other.LoadSavedGame(file));
  EXPECT_EQ(BoardPosition(other.Board()), position());
  EXPECT_EQ(other.Board().Score(), board().Score());
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(other.Reserve(i)->ShowEmpty(), R(i)->ShowEmpty()) << i;
  EXPECT_EQ(other.Foundation(1)->CardVal(), F(1)->CardVal());
}

TEST_F(SultanTest, BannerIsWonWhenTheEightRowsAreFull) {
  ASSERT_TRUE(deal(41, 11));
  clear();
  for (int i = 1; i <= 7; ++i) {
    R(i)->SetShowEmpty(1);
    run(R(i), 1, 13, (i - 1) % 4 + 1, 1 + (i - 1) / 4);
  }
  // The last indicator card closes a run of Eight .. Six in Spades.
  place(indicator(), card(7, Spades, 2));
  F(1)->SetCardVal(8);
  run(F(1), 8, 12, Spades, 2);
  ASSERT_EQ(cardsOnBoard(), 104);
  tick();
  EXPECT_FALSE(game->Won) << "the tick that closes a run ends there";
  EXPECT_EQ(R(8)->DuzizCount(), 13);
  EXPECT_TRUE(indicator()->IsEmpty());
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(SultanTest, DealingThreeAsCustomGamesTheyUndoToTheDealAndRedoToTheEnd) {
  // The fan stays over the waste both ways, and Banner's redo hook passes it on.
  std::mt19937 rng(3);
  for (int base : {34, 35, 41}) {
    SCOPED_TRACE(base);
    const TGameRulesRec* r = GameRules(base);
    ASSERT_TRUE(r->DealCountEditable);
    game->Custom[0] = {base, r->Redeals, 3, r->TableauBuild, r->EmptyTableau, r->GroupMove, r->FoundationBuild};
    ASSERT_TRUE(deal(1000, 5));
    ASSERT_NE(game->WasteFan, nullptr);
    const std::string dealt = position();
    const QPoint fanAtDeal = game->WasteFan->Pos();
    playRandomly(rng, 150);
    if (game->Won) continue;
    const std::string played = position();
    const QPoint fanPlayed = game->WasteFan->Pos();
    while (board().UndoIndex >= 0) board().Undo();
    EXPECT_EQ(position(), dealt);
    EXPECT_EQ(game->WasteFan->Pos(), fanAtDeal);
    while (board().UndoIndex + 1 < static_cast<int>(board().UndoList.size())) board().Redo();
    EXPECT_EQ(position(), played);
    EXPECT_EQ(game->WasteFan->Pos(), fanPlayed);
  }
}

}  // namespace
}  // namespace orv::test
