// The shared game kit: stock handlers, refills, double clicks, acceptance rules, the
// shared check handlers and foundations whose base the first card chooses.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

// Every test starts from a real dealt game with a bare table, so a test lays out just the cards it
// needs with put() and then calls the session's handlers directly, or lets a move or click trigger
// them. Pile numbers run from 1, as in the session's own accessors.
class KitTest : public GameTest {
 protected:
  // Klondike II with every card taken off the table.
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a game that
    // was not dealt.
    ASSERT_TRUE(deal(109));
    emptyAllPiles();
  }
  // The raw pointer serves where the smart pointer cannot: a call through a member pointer with
  // ->*, and binding a handler. Ownership stays with the fixture.
  GameSession* session() { return game.get(); }
  TDeck* T(int i) { return game->Tableau(i); }
  TDeck* F(int i) { return game->Foundation(i); }
};

// The table calls each handler through a member pointer, with false as its last argument, and
// looks at the answer in action. Rows come mostly in pairs that differ in one point, such as the
// rank or the source pile, so a failure shows which condition broke.
TEST_F(KitTest, AcceptanceRules) {
  using Accept = void (GameSession::*)(TDeck*, TCard*&, bool&, bool);
  TDeck* dest = T(1);
  TDeck* other = T(2);
  // Only the waste carries tag 1. The two rows "from tag 1" and "not from tag 1" offer the same
  // Nine to the same pile, and the tag of the source alone decides.
  game->Waste->SetTag(1);
  struct Case {
    const char* name;
    Accept handler;
    std::vector<TCard*> destCards;
    TDeck* from;
    TCard* card;
    bool expected;
  } cases[] = {
      {"King on discard", &GameSession::DiscardAcceptKing, {}, other, card(13, Hearts), true},
      {"Queen on discard", &GameSession::DiscardAcceptKing, {}, other, card(12, Hearts), false},
      {"pair 6+7", &GameSession::AcceptPairThirteen, {card(6, Clubs)}, other, card(7, Hearts), true},
      {"pair 6+6", &GameSession::AcceptPairThirteen, {card(6, Clubs)}, other, card(6, Hearts), false},
      {"pair on empty", &GameSession::AcceptPairThirteen, {}, other, card(13, Hearts), false},
      {"same rank", &GameSession::AcceptSameRank, {card(6, Clubs)}, other, card(6, Hearts), true},
      {"other rank", &GameSession::AcceptSameRank, {card(6, Clubs)}, other, card(7, Hearts), false},
      {"from tag 1", &GameSession::AcceptFromStockPile, {card(2, Clubs)}, game->Waste, card(9, Hearts), true},
      {"not from tag 1", &GameSession::AcceptFromStockPile, {card(2, Clubs)}, other, card(9, Hearts), false},
      {"next rank up", &GameSession::AcceptFromStockOrNextRank, {card(6, Clubs)}, other, card(7, Clubs), true},
      {"next rank down", &GameSession::AcceptFromStockOrNextRank, {card(6, Clubs)}, other, card(5, Hearts), true},
      {"not next", &GameSession::AcceptFromStockOrNextRank, {card(6, Clubs)}, other, card(9, Hearts), false},
      {"up any suit", &GameSession::AcceptUpAnySuit, {card(6, Clubs)}, other, card(7, Hearts), true},
      {"up on a King", &GameSession::AcceptUpNotOnKing, {card(13, Clubs)}, other, card(1, Hearts), false},
      {"up not on a King", &GameSession::AcceptUpNotOnKing, {card(12, Clubs)}, other, card(13, Hearts), true},
      {"up in suit", &GameSession::AcceptUpInSuitBelowThirteen, {card(6, Clubs)}, other, card(7, Clubs), true},
      {"up other suit", &GameSession::AcceptUpInSuitBelowThirteen, {card(6, Clubs)}, other, card(7, Hearts), false},
      {"single on empty", &GameSession::AcceptSingleOnEmpty, {}, other, card(7, Hearts), true},
      {"single on a card", &GameSession::AcceptSingleOnEmpty, {card(1, Clubs)}, other, card(7, Hearts), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share cards, the Six of Clubs for one, and a card can lie in one place only, so the
    // table is cleared before each row is laid out.
    emptyAllPiles();
    for (TCard* x : c.destCards) put(dest, x);
    put(c.from, c.card);
    TCard* card = c.card;
    // Starting from the opposite of the expected answer makes a handler that never writes action
    // fail in both directions.
    bool action = !c.expected;
    (session()->*c.handler)(dest, card, action, false);
    EXPECT_EQ(action, c.expected);
  }
  // Thirteen cards up in suit are the most a pile takes.
  emptyAllPiles();
  // The third argument picks the copy of the card: ranks 1 to 12 use copy 1 and the King uses copy
  // 2.
  for (int r = 1; r <= 13; ++r) put(dest, card(r, Clubs, 1 + (r == 13)));
  // The first copy of this Ace already lies at the bottom of the full pile, so the second copy is
  // offered.
  put(other, card(1, Clubs, 2));
  TCard* ace = card(1, Clubs, 2);
  bool action = true;
  game->AcceptUpInSuitBelowThirteen(dest, ace, action, false);
  EXPECT_FALSE(action);
  // A card lower in its pile is not a single card.
  emptyAllPiles();
  // The Four lies under the Five, so it is not the top card of its pile when it is offered to the
  // empty one.
  put(other, card(4, Clubs));
  put(other, card(5, Clubs));
  TCard* lower = card(4, Clubs);
  game->AcceptSingleOnEmpty(dest, lower, action, false);
  EXPECT_FALSE(action);
}

TEST_F(KitTest, FoundationSetsStartEachSuitOnce) {
  // All four foundations start with an Ace and hold one suit of thirteen, so they form one row for
  // the rule under test.
  for (int i = 1; i <= 4; ++i) {
    F(i)->SetCardVal(1);
    F(i)->MaxCardCount = 13;
  }
  put(F(1), card(1, Hearts));
  // The second Ace of Hearts has the right rank for the empty pile 2. Only the Hearts already on
  // pile 1 can be the reason to refuse it.
  TCard* ace = put(T(1), card(1, Hearts, 2));
  bool action = true;
  game->AcceptOnFoundationSet1(F(2), ace, action, false);
  EXPECT_FALSE(action) << "Hearts already start a pile of this row";
  // No pile of the row holds Spades, so the same empty pile must take this Ace. action is false
  // from the refusal before, so the handler has to set it.
  TCard* spade = put(T(2), card(1, Spades));
  game->AcceptOnFoundationSet1(F(2), spade, action, false);
  EXPECT_TRUE(action);
  // The rule against a second start must not stop a pile from growing: the Two of Hearts follows
  // the Ace on pile 1.
  TCard* two = put(T(3), card(2, Hearts));
  game->AcceptOnFoundationSet1(F(1), two, action, false);
  EXPECT_TRUE(action);
}

TEST_F(KitTest, DoubleClicksSendTheTopCard) {
  // To the foundation whose top card the first foundation's rule takes, else a free cell.
  game->Reserve(1) = board().AddDeck();
  game->Reserve(2) = board().AddDeck();
  // The first cell is filled, so a card sent to the cells later has to find the second one.
  put(game->Reserve(1), card(9, Clubs));
  // The Ace lies on the second foundation, so the search has to go past the empty first one.
  put(F(2), card(1, Hearts));
  put(T(1), card(2, Hearts));
  game->SendToFoundationOrCell(T(1));
  EXPECT_EQ(F(2)->TopCard, card(2, Hearts));
  // The Seven of Spades fits neither the Two of Hearts nor an empty foundation, and cell 1 is
  // taken, which leaves cell 2.
  put(T(1), card(7, Spades));
  game->SendToFoundationOrCell(T(1));
  EXPECT_EQ(game->Reserve(2)->TopCard, card(7, Spades));
  // To the first tableau pile that accepts, never the sender.
  emptyAllPiles();
  // The red Eight on pile 1 comes first but has the colour of the red Seven. The empty pile 2 is
  // passed over too, so the card lands on the black Eight of pile 3.
  put(T(1), card(8, Hearts));
  put(T(3), card(8, Spades));
  put(T(4), card(7, Hearts));
  game->SendToAcceptingPile(T(4));
  EXPECT_EQ(T(3)->TopCard, card(7, Hearts));
  // Pairs of thirteen, skipping piles tagged 5.
  emptyAllPiles();
  put(T(1), card(6, Clubs));
  // Both Sixes make thirteen with the Seven. Pile 1 would be found first, so the card reaching
  // pile 2 shows that the tag was respected.
  T(1)->SetTag(5);
  put(T(2), card(6, Hearts));
  put(T(3), card(7, Spades));
  game->PairThirteenDoubleSelect(T(3));
  EXPECT_EQ(T(2)->TopCard, card(7, Spades));
  // The double click to a foundation stops at the first that takes the card.
  emptyAllPiles();
  put(F(3), card(1, Hearts));
  put(T(5), card(2, Hearts));
  game->MoveTopCardToFoundation(T(5));
  EXPECT_EQ(F(3)->TopCard, card(2, Hearts));
  put(T(5), card(9, Clubs));
  game->MoveTopCardToFoundation(T(5));
  EXPECT_EQ(T(5)->TopCard, card(9, Clubs)) << "a refused card stays";
  // Foundation 3 holds Hearts while 1 and 2 are empty, so the Ace of Diamonds goes to the first
  // pile that takes it.
  put(T(6), card(1, Diamonds));
  game->DoubleClickToFoundation(T(6));
  EXPECT_EQ(F(1)->TopCard, card(1, Diamonds));
}

TEST_F(KitTest, SelectsForFoundationsAndDiscards) {
  // onClick starts true so that the foundation select is seen to clear it. The King select below
  // then has to set it again.
  bool action = false, clickable = false, onClick = true;
  TCard* ace = put(F(1), card(1, Clubs));
  game->FoundationSelectNoAce(F(1), ace, action, false, clickable, onClick);
  EXPECT_FALSE(action);
  TCard* two = put(F(1), card(2, Clubs));
  game->FoundationSelectNoAce(F(1), two, action, false, clickable, onClick);
  EXPECT_TRUE(action && clickable && !onClick);

  emptyAllPiles();
  TCard* king = put(T(1), card(13, Hearts));
  // The fourth argument tells a question from a deed: with false the handler only reports that the
  // King can be discarded.
  game->DiscardKingSelect(T(1), king, action, false, clickable, onClick);
  EXPECT_TRUE(action && onClick);
  EXPECT_EQ(T(1)->TopCard, king) << "a dry run moves nothing";
  // With true the King goes to the first foundation, and action comes back false because no card
  // is left here to pick up.
  game->DiscardKingSelect(T(1), king, action, true, clickable, onClick);
  EXPECT_FALSE(action);
  EXPECT_EQ(F(1)->TopCard, king);
}

TEST_F(KitTest, RefillsTakeTheFanWasteOrStockInThatOrder) {
  put(game->Waste, card(5, Hearts));
  // The Nine goes in face down, so the check below can tell that the refill turned it up.
  put(game->Stock, card(9, Spades), false);
  put(T(1), card(2, Clubs));
  board().Recording = true;
  T(1)->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(session());
  F(1)->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(session());
  put(F(1), card(1, Clubs));
  // The Two was the only card of pile 1. Both the waste and the stock could fill the gap, and the
  // waste comes first.
  F(1)->MoveCard(card(2, Clubs));
  EXPECT_EQ(T(1)->TopCard, card(5, Hearts)) << "from the waste";
  F(1)->RemoveCard(card(2, Clubs));
  put(F(1), card(4, Hearts));
  // The first refill used up the waste, so when the Five leaves pile 1 only the stock can supply a
  // card.
  F(1)->MoveCard(card(5, Hearts));
  EXPECT_EQ(T(1)->TopCard, card(9, Spades)) << "from the stock, turned up";
  EXPECT_TRUE(card(9, Spades)->Face());
  // A pile tagged 20 stays empty.
  T(1)->RemoveCard(card(9, Spades));
  put(T(2), card(3, Clubs));
  T(2)->SetTag(20);
  // The waste holds a card again, so pile 2 staying empty is due to its tag and not to a lack of
  // cards.
  put(game->Waste, card(8, Diamonds));
  F(1)->RemoveCard(card(5, Hearts));
  F(1)->RemoveCard(card(4, Hearts));
  put(F(1), card(2, Clubs));
  F(1)->MoveCard(card(3, Clubs));
  EXPECT_TRUE(T(2)->IsEmpty());
}

TEST_F(KitTest, AcesGoUpByThemselves) {
  board().Recording = true;
  put(T(1), card(1, Hearts));
  put(T(1), card(1, Spades));
  put(T(2), card(3, Clubs));
  // The handler hangs on the pile that receives the card, while the Aces it sends up lie on the
  // pile the card came from.
  T(3)->OnAfterMove = Handler<&GameSession::MoveAcesToFoundations>(session());
  // Moving the Three away from pile 2 uncovers nothing; from pile 1 the Aces go up.
  put(T(1), card(2, Diamonds));
  // Taking the Two uncovers the Ace of Spades, and its leaving uncovers the Ace of Hearts. One
  // move must therefore send up both, in that order, to foundations 1 and 2.
  T(3)->MoveCard(card(2, Diamonds));
  EXPECT_EQ(F(1)->TopCard, card(1, Spades));
  EXPECT_EQ(F(2)->TopCard, card(1, Hearts));
  EXPECT_TRUE(T(1)->IsEmpty());
}

TEST_F(KitTest, UnlimitedOneCardRedealsAreNotCountedAndKeepTheirLook) {
  // Undo and Redo leave a counter below 0 alone, so unlimited passes are not counted
  // in play either: the history takes the game back and forth to the same counter.
  board().Recording = true;
  // Counter and limit are both set to the same number below 0, so a redeal that counted even once
  // would show as a changed counter.
  board().SetRotation_Counter(-2);
  board().Rotation_Number = -2;
  game->Stock->SetShowEmpty(3);
  // Several passes in a row catch a counter or a look that drifts only after the first redeal.
  for (int pass = 0; pass < 4; ++pass) {
    put(game->Waste, card(5, Hearts));
    game->StockRedealOne(game->Stock);
    EXPECT_EQ(board().Rotation_Counter(), -2);
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    EXPECT_EQ(game->Stock->TopCard, card(5, Hearts));
    EXPECT_FALSE(card(5, Hearts)->Face());
    // Undo must bring the card back to the waste, and Redo must repeat the redeal without touching
    // the counter or the look.
    board().Undo();
    EXPECT_EQ(game->Waste->TopCard, card(5, Hearts));
    board().Redo();
    EXPECT_EQ(board().Rotation_Counter(), -2);
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    // The card leaves the stock so that the next pass can lay it on the waste again.
    game->Stock->RemoveCard(card(5, Hearts));
  }
}

TEST_F(KitTest, SharedCheckHandlers) {
  // One pack on the first foundation wins.
  for (int s = 1; s <= 4; ++s)
    for (int r = 1; r <= 13; ++r) put(F(1), card(r, s));
  // Four suits of thirteen, 52 cards, now lie on one pile. The check goes by the pile's contents,
  // though this is not a legal order of play.
  game->One_Pack_Timer();
  EXPECT_TRUE(game->Won);
  // Pharaoh: four complete foundations, and no automatic play before.
  ASSERT_TRUE(deal(109));
  emptyAllPiles();
  // Three suits are complete and Spades stop at the Queen, so 51 of the 52 cards are up.
  for (int s = 1; s <= 4; ++s)
    for (int r = 1; r <= (s == 4 ? 12 : 13); ++r) put(F(s), card(r, s));
  put(T(1), card(13, Spades));
  // The missing King lies free on pile 1. The check must neither declare a win nor play the King
  // itself, and its timer stays on so that it can look again.
  game->Pharaoh_Timer();
  EXPECT_FALSE(game->Won);
  EXPECT_EQ(T(1)->TopCard, card(13, Spades));
  EXPECT_TRUE(game->CheckTimer().Enabled());
  // The test moves the last card up itself. The next check then finds the win and switches the
  // timer off.
  F(4)->MoveCard(card(13, Spades));
  game->Pharaoh_Timer();
  EXPECT_TRUE(game->Won);
  EXPECT_FALSE(game->CheckTimer().Enabled());
}

// Two packs fill eight rows: the foundations run up from the Ace with the first copies, the
// reserves run down from the King with the second.
TEST_F(KitTest, ElmaPlaysUpAndDownRows) {
  for (int i = 1; i <= 4; ++i) {
    game->Reserve(i) = board().AddDeck();
    game->Reserve(i)->Rule = RuleDownInSuit;
    game->Reserve(i)->SetCardVal(13);
    game->Reserve(i)->SetShowEmpty(1);
  }
  for (int s = 1; s <= 4; ++s) {
    for (int r = 1; r <= 13; ++r) put(F(s), card(r, s));
    for (int r = 13; r >= 1; --r) put(game->Reserve(s), card(r, s, 2));
  }
  // One card is left to play, the second Ace of Spades, which belongs at the end of the fourth
  // reserve row. The win depends on the timer moving it there.
  game->Reserve(4)->RemoveCard(card(1, Spades, 2));
  put(T(1), card(1, Spades, 2));
  game->AutoPlayOff = 0;
  // Two ticks are allowed for playing the Ace and noticing the win, which is checked only after
  // both.
  game->Elma_Timer();
  game->Elma_Timer();
  EXPECT_TRUE(game->Won);
}

TEST_F(KitTest, AChosenBaseOpensAndClosesWithUndo) {
  for (int i = 1; i <= 4; ++i) {
    // With -1 as base value no rank is chosen yet, so whichever card comes first decides it for
    // the whole row.
    F(i)->SetCardVal(-1);
    F(i)->FillEmpty = -1;
    F(i)->OnAddWithRule = Handler<&GameSession::ChosenBaseAccept>(session());
    F(i)->OnBeforeMove = Handler<&GameSession::ChosenBaseBeforeMove>(session());
  }
  // Tag 5 marks the tableau piles until the base is chosen. The opening move sets it to 0, and
  // Undo must put the 5 back.
  for (int i = 1; i <= 7; ++i) T(i)->DisabledTag = 5;
  // The timer starts without a handler because the opening move is what installs one.
  game->CheckTimer().ClearOnTimer();
  // Base, tags and timer handler change along with the opening move, so Undo and Redo need hooks
  // of their own to keep them in step with the cards.
  board().OnAfterUndo = Handler<&GameSession::ChosenBaseAfterUndo>(session());
  board().OnAfterRedo = Handler<&GameSession::ChosenBaseAfterRedo>(session());
  board().Recording = true;
  board().ClearUndo();
  put(T(1), card(6, Hearts));
  put(T(2), card(9, Clubs));
  TCard* six = card(6, Hearts);
  bool action = false;
  // This call only asks. The base stays open until the move itself is made by the clicks below.
  game->ChosenBaseAccept(F(1), six, action, false);
  EXPECT_TRUE(action) << "any card opens the row";
  // The first click picks the Six up and the second drops it, so the before-move handler runs as
  // in play.
  T(1)->Click();
  F(1)->Click();
  EXPECT_EQ(F(1)->TopCard, six);
  // One card on pile 1 sets the base of all four piles to 6.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), 6);
  EXPECT_EQ(T(1)->DisabledTag, 0);
  EXPECT_TRUE(game->CheckTimer().OnTimerIdentity() == HandlerId<&GameSession::Uni_Timer>());
  TCard* nine = card(9, Clubs);
  // Foundation 2 is still empty, yet it now refuses the Nine. action is true from the question
  // before, so the handler has to clear it.
  game->ChosenBaseAccept(F(2), nine, action, false);
  EXPECT_FALSE(action) << "only Sixes start the other piles now";
  // Taking back the opening move has to reopen the choice: every base returns to -1, the tags to
  // 5, and the timer loses its handler.
  board().Undo();
  EXPECT_EQ(T(1)->TopCard, six);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), -1);
  EXPECT_EQ(T(1)->DisabledTag, 5);
  EXPECT_FALSE(game->CheckTimer().HasOnTimer());
  // Redo has no new click to choose the base, so the hook has to find the 6 again and set
  // FillEmpty along with it.
  board().Redo();
  EXPECT_EQ(F(1)->TopCard, six);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->FillEmpty, 6);
  EXPECT_TRUE(game->CheckTimer().OnTimerIdentity() == HandlerId<&GameSession::Uni_Timer>());
}

}  // namespace
}  // namespace orv::test
