// The Forty Thieves family: each deal's shape, faces, fixed starts and score; the
// base steps of the check handlers with Autoplay off; Diplomat's foundations giving
// cards back; Dieppe's settling deal; and every variation won through its own check
// handler.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

#include <tuple>

namespace orv::test {
namespace {

// The last test wins each of these numbers through its check handler. Games 64 and 329 are missing
// from the table of deal shapes below: 64 has its own pattern of faces, checked after that loop,
// and 329 settles its deal, so its test adds up the piles instead of expecting fixed counts.
const std::vector<int> FortyThievesFamily = {27,  371, 36,  38, 39,  40, 58,  202, 201, 236, 237, 57, 243,
                                             130, 15,  370, 146, 60, 101, 64, 46, 274, 275, 291, 329};

using FortyThievesTest = GameTest;

// Reads the bottom card of each foundation, the one it was started with. An empty foundation gives
// '-', a bottom card that is no Ace gives '?', and the suit number minus one picks the letter, so
// suit 3 gives H. The first n slots must all hold a pile.
std::string suits(TestGameSet& g, int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) {
    TCard* c = g.Foundation(i)->BottomCard();
    out += c ? (c->Rank() == 1 ? "CDHS"[c->Suit() - 1] : '?') : '-';
  }
  return out;
}

TEST_F(FortyThievesTest, DealsFollowTheirShapes) {
  struct Case {
    // The cards add up to the pack: game 371 has 10 piles of 4, 56 in the stock and 8 Aces up, 104
    // in all. The score is minus the pack size plus 5 for each card up, so 371 starts at -104 + 40
    // = -64 and one-pack game 237 at -52 + 20 = -32.
    int game, foundations, piles, perPile, faceDown, stock, score;
    const char* aces;  // suits of the Aces the deal puts up, foundation by foundation
  } cases[] = {
      {27, 8, 10, 4, 0, 64, -104, "--------"},  {371, 8, 10, 4, 0, 56, -64, "SHCDSHCD"},
      {36, 8, 10, 4, 0, 64, -104, "--------"},  {38, 8, 10, 4, 3, 64, -104, "--------"},
      {39, 8, 10, 4, 2, 64, -104, "--------"},  {40, 8, 10, 3, 1, 74, -104, "--------"},
      {58, 8, 10, 4, 0, 64, -104, "--------"},  {202, 8, 10, 5, 0, 54, -104, "--------"},
      {201, 8, 8, 5, 0, 64, -104, "--------"},  {236, 4, 10, 4, 0, 12, -52, "----"},
      {237, 4, 10, 4, 0, 8, -32, "DCHS"},       {57, 8, 13, 3, 0, 57, -64, "SHDCSHDC"},
      {243, 8, 13, 3, 0, 65, -104, "--------"}, {130, 8, 13, 4, 0, 52, -104, "--------"},
      {15, 8, 8, 5, 0, 64, -104, "--------"},   {370, 8, 8, 4, 0, 72, -104, "--------"},
      {146, 8, 8, 4, 0, 72, -104, "--------"},  {60, 8, 6, 8, 0, 56, -104, "--------"},
      {101, 8, 6, 7, 0, 62, -104, "--------"},  {46, 8, 8, 1, 0, 96, -104, "--------"},
      {274, 4, 4, 1, 0, 48, -52, "----"},       {275, 8, 5, 1, 0, 99, -104, "--------"},
      {291, 8, 12, 1, 0, 92, -104, "--------"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(c.game)]);
    ASSERT_TRUE(deal(c.game, 4));
    ASSERT_EQ(game->GroupCount(GameSession::FoundationSlots), c.foundations);
    ASSERT_EQ(game->GroupCount(GameSession::TableauSlots), c.piles);
    for (int i = 1; i <= c.piles; ++i) {
      TDeck* t = game->Tableau(i);
      ASSERT_EQ(t->DuzizCount(), c.perPile) << "pile " << i;
      for (int k = 1; k <= c.perPile; ++k)
        EXPECT_EQ(t->CardAt(k)->Face(), k <= c.perPile - c.faceDown) << "pile " << i << " card " << k;
      EXPECT_EQ(t->Tag(), 4);
    }
    EXPECT_EQ(game->Stock->DuzizCount(), c.stock);
    EXPECT_EQ(suits(*game, c.foundations), c.aces);
    EXPECT_EQ(board().Score(), c.score);
    EXPECT_EQ(game->StockDealCount, 1);
  }
  // Alternations: seven to each of seven piles, the first, third, fifth and seventh up.
  ASSERT_TRUE(deal(64, 4));
  // j and 8 - j are both odd or both even, so the pattern reads the same from either end of a
  // pile. The piles take 49 cards, which leaves 55 of 104.
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 7; ++j) EXPECT_EQ(game->Tableau(i)->CardAt(8 - j)->Face(), j % 2 == 1) << i << "," << j;
  EXPECT_EQ(game->Stock->DuzizCount(), 55);
  // Pile placements the rows do not give.
  ASSERT_TRUE(deal(57));
  EXPECT_EQ(game->Foundation(4)->VLeft(), 690);
  EXPECT_EQ(game->Foundation(4)->VTop(), 106);
  EXPECT_EQ(game->Tableau(7)->VTop(), 278);
  ASSERT_TRUE(deal(146));
  EXPECT_EQ(game->Tableau(6)->VLeft(), 495);
  EXPECT_EQ(game->Tableau(6)->VTop(), 315);
  EXPECT_EQ(game->Tableau(1)->GShift(), 15);
  ASSERT_TRUE(deal(291));
  EXPECT_EQ(game->Tableau(8)->VLeft(), 107);
  EXPECT_EQ(game->Tableau(8)->VTop(), 285);
}

TEST_F(FortyThievesTest, FaceDownRowsTurnUpWithTheMoveThatUncoversThem) {
  ASSERT_TRUE(deal(38, 9));
  emptyAllPiles();
  put(game->Tableau(1), card(5, Clubs), false);
  put(game->Tableau(1), card(1, Spades));
  const std::string before = position();
  // The first click picks the Ace up and the second drops it. Turning up the 5 beneath belongs to
  // the same undo record, so the single Undo below must bring the whole position back.
  game->Tableau(1)->Click();
  game->Foundation(1)->Click();
  ASSERT_EQ(game->Foundation(1)->TopCard, card(1, Spades));
  EXPECT_TRUE(card(5, Clubs)->Face());
  board().Undo();
  EXPECT_EQ(position(), before);
}

TEST_F(FortyThievesTest, BaseCardsWithAutoplayOff) {
  // Thirty-Nine Steps plays a waste Ace, Cornfield a waste King; Lucas's Aces start up,
  // so it looks for none.
  for (auto [n, rank, up] : {std::tuple{243, 1, true}, std::tuple{60, 13, true}, std::tuple{57, 1, false}}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(game->Waste, card(rank, Hearts));
    // With Autoplay off, what the tick still plays comes from the handler's own step for base
    // cards.
    game->AutoPlayOff = 1;
    tick();
    EXPECT_EQ(game->Foundation(1)->TopCard == card(rank, Hearts), up);
  }
  ASSERT_TRUE(deal(60));
  EXPECT_EQ(game->Foundation(1)->Rule, RuleDownInSuit);
  EXPECT_EQ(board().Rotation_Number, 3) << "two redeals";
}

TEST_F(FortyThievesTest, EmptyPilesTakeKingsInLadyPalkAndAvenue) {
  for (int n : {370, 146}) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(game->Waste, card(12, Hearts));
    TCard* c = card(12, Hearts);
    bool action = true;
    game->AcceptTableau(game->Tableau(1), c, action, false);
    EXPECT_FALSE(action) << n;
    put(game->Waste, card(13, Hearts));
    c = card(13, Hearts);
    // action is still false from the Queen, so the handler has to set it to true itself for the
    // King.
    game->AcceptTableau(game->Tableau(1), c, action, false);
    EXPECT_TRUE(action) << n;
  }
}

TEST_F(FortyThievesTest, DiplomatGivesFoundationCardsBackExceptAces) {
  ASSERT_TRUE(deal(15));
  emptyAllPiles();
  put(game->Foundation(1), card(1, Hearts));
  put(game->Foundation(1), card(2, Hearts));
  put(game->Foundation(2), card(1, Clubs));
  put(game->Tableau(1), card(3, Spades));
  put(game->Tableau(2), card(2, Diamonds));
  // The Ace of Clubs is one rank below the 2 of Diamonds, just as the 2 of Hearts is one below the
  // 3 of Spades in the drag that succeeds, so rank is no ground for this refusal.
  EXPECT_FALSE(drag(card(1, Clubs), game->Tableau(2))) << "an Ace stays up";
  EXPECT_EQ(game->Foundation(2)->TopCard, card(1, Clubs));
  EXPECT_TRUE(drag(card(2, Hearts), game->Tableau(1)));
  EXPECT_EQ(game->Foundation(1)->TopCard, card(1, Hearts));
  EXPECT_EQ(board().Score(), -104 + 10) << "the card took its points back";
  EXPECT_FALSE(drag(card(1, Hearts), game->Tableau(1)));
  // The handler itself: no click action; a lone non-Ace top card may go.
  TCard* top = game->Foundation(1)->TopCard;
  // Each flag starts at the opposite of the value expected, so the handler must write all three.
  // The 2 has left foundation 1, so top is the Ace of Hearts and action has to come back false.
  bool action = true, clickable = false, onClick = true;
  game->SelectTopUnlessAce(game->Foundation(1), top, action, false, clickable, onClick);
  EXPECT_FALSE(action);
  EXPECT_TRUE(clickable);
  EXPECT_FALSE(onClick);
  // action is still false from the call above, so the handler must set it back to true for this
  // empty foundation.
  game->SelectTopUnlessAce(game->Foundation(3), top, action, false, clickable, onClick);
  EXPECT_TRUE(action) << "an empty pile refuses nothing by itself";
}

// A session whose stored Autoplay choice is off, as the records would give it.
class AutoplayOffGameSet : public TestGameSet {
 public:
  // GameSession is a virtual base, so this most derived class has to construct it itself.
  explicit AutoplayOffGameSet(GameUiPort& Ui) : GameSession(Ui), TestGameSet(Ui) {}
  int StoredAutoPlayOff(int) const override { return 1; }
};

TEST_F(FortyThievesTest, DieppeSettlesItsDealWhateverTheAutoplayChoice) {
  AutoplayOffGameSet off(ui);
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(deal(329, seed));
    EXPECT_EQ(game->AutoPlayOff, 0);
    // The second session is set up by hand before NewGame, with the seed as its deal number, so
    // that it deals the same cards as the fixture's game and the two positions can be compared.
    off.AutoPlayOff = 1;
    off.GameNumber = 329;
    off.ReplayDeal = 1;
    off.DealNumber = seed;
    ASSERT_TRUE(off.NewGame());
    EXPECT_EQ(off.AutoPlayOff, 1) << "the player's choice is kept";
    EXPECT_EQ(BoardPosition(off.Board()), position()) << "the settle played as with Autoplay on";
    int up = 0;
    for (int i = 1; i <= 8; ++i) {
      EXPECT_FALSE(game->Tableau(i)->IsEmpty()) << "pile " << i;
      up += game->Foundation(i)->DuzizCount();
    }
    // Foundations, stock and tableau account for all 104 cards, so the settled deal leaves none in
    // the waste.
    EXPECT_EQ(up + game->Stock->DuzizCount() + [&] {
      int t = 0;
      for (int i = 1; i <= 8; ++i) t += game->Tableau(i)->DuzizCount();
      return t;
    }(), 104);
    EXPECT_EQ(board().Score(), -104 + 5 * up);
    EXPECT_TRUE(board().UndoList.empty()) << "the deal leaves no undo records";
  }
}

TEST_F(FortyThievesTest, EveryVariationEndsThroughItsOwnCheckHandler) {
  for (int n : FortyThievesFamily) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 31));
    EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), n == 57 || n == 243 ? HandlerId<&StockWasteGames::Lucas_Timer>()
                                                                        : HandlerId<&GameSession::Uni_Timer>());
    nearWon();
    game->AutoPlayOff = 0;
    // Won is set by the check handler, so the game is ticked until it is. The limit makes a game
    // that never finishes fail instead of hanging the test.
    for (int i = 0; i < 30 && !game->Won; ++i) tick();
    EXPECT_TRUE(game->Won);

    ASSERT_TRUE(deal(n, 31));
    nearWon();
    game->AutoPlayOff = 1;
    tick();
    EXPECT_FALSE(game->Won);
    for (int i = 1; i <= game->GroupCount(GameSession::TableauSlots); ++i) {
      TDeck* t = game->Tableau(i);
      while (t->TopCard) {
        const int before = t->DuzizCount();
        t->Click();
        t->DblClick();
        // A card that would not move would keep this while loop running forever; the assertion
        // ends the test there.
        ASSERT_EQ(t->DuzizCount(), before - 1) << "pile " << i;
      }
    }
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
