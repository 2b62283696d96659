// Masterpiece, Stay-at-home, Favorite, Troika and Alternative: a card of a row or fan
// is dragged together with every card lying on it, whatever those are, and only the
// dragged card is judged by the destination. The clicks, the hint and the stuck test
// see the same moves; the foundations and Masterpiece's reserve take single cards.
#include "games/GameFixture.h"

#include "cardtable/Click.h"

#include <algorithm>
#include <utility>

namespace orv::test {
namespace {

class LooseGroupDragTest : public GameTest {
 protected:
  // Every move the hint can hand out, as (destination, card).
  std::vector<std::pair<TDeck*, TCard*>> hints() {
    std::vector<std::pair<TDeck*, TCard*>> out;
    board().CandidateCount = 0;
    TCard* c = nullptr;
    TDeck* d = nullptr;
    if (!board().NextCandidateMove(c, d, true)) return out;
    for (int i = 0; i < board().CandidateCount; ++i) {
      out.emplace_back(d, c);
      c = nullptr;
      board().NextCandidateMove(c, d, true);
    }
    return out;
  }
  std::vector<TCard*> cards(const TDeck* d) {
    std::vector<TCard*> out;
    for (TCard* c = d->TopCard; c; c = c->CardBelow) out.insert(out.begin(), c);
    return out;
  }
};

// One position per game: Source holds Lifted with two cards on it that follow nothing,
// Dest's top card takes Lifted alone; nothing else can move.
struct Case {
  int Game;
  std::vector<std::pair<int, int>> Source;  // rank, suit, bottom up; the first is lifted
  std::pair<int, int> DestTop;
  std::vector<std::pair<int, int>> Bases;   // foundation cards, one per foundation
};

const Case Cases[] = {
    // Rows 3 and 4 build; the other building rows hold cards that fit nowhere and the
    // reserve is taken, so the group move is the only one.
    {121, {{5, Hearts}, {9, Clubs}}, {6, Hearts}, {{1, Clubs}, {1, Diamonds}, {1, Hearts}, {1, Spades}}},
    {122, {{5, Hearts}, {3, Spades}, {4, Hearts}}, {6, Hearts}, {{10, Clubs}, {10, Diamonds}, {10, Hearts}, {10, Spades}}},
    {124, {{5, Hearts}, {9, Clubs}}, {6, Hearts}, {{1, Clubs}, {1, Diamonds}, {1, Hearts}, {1, Spades}}},
    // Troika: the same rank, and the fan may not pass three cards with the group.
    {7, {{5, Hearts}, {9, Clubs}}, {5, Spades}, {}},
    // Alternative: one up or down in suit; the up piles want Twos, the down piles Queens.
    {53, {{7, Hearts}, {4, Clubs}}, {8, Hearts}, {{1, Hearts}, {1, Diamonds}, {13, Clubs}, {13, Spades}}},
};

TEST_F(LooseGroupDragTest, ACardGoesWithTheCardsOnItAndOnlyItIsJudged) {
  game->Settings.ShowStuckMessage = true;
  for (const Case& k : Cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(k.Game)]);
    ASSERT_TRUE(deal(k.Game));
    clear();
    const bool rows = k.Game >= 121;
    TDeck* S = T(rows ? 3 : 1);
    TDeck* D = T(rows ? 4 : 2);
    for (size_t i = 0; i < k.Bases.size(); ++i) put(F(static_cast<int>(i) + 1), card(k.Bases[i].first, k.Bases[i].second));
    std::vector<TCard*> group;
    for (const auto& [rank, suit] : k.Source) group.push_back(put(S, card(rank, suit)));
    TCard* top = put(D, card(k.DestTop.first, k.DestTop.second));
    if (rows) {
      // Cards that fit nowhere (no neighbour in suit on the table, no Two, Nine, Jack
      // or King for the foundations) on every other row, and one on Masterpiece's
      // reserve, which stays shut while rows 1 and 2 hold cards.
      const std::pair<int, int> dead[] = {{8, Hearts},  {5, Diamonds}, {12, Clubs}, {12, Diamonds},
                                          {12, Spades}, {7, Clubs},    {7, Diamonds}, {7, Spades}};
      const int others[] = {1, 2, 5, 6, 7, 8, 9, 10};
      for (int i = 0; i < 8; ++i) put(T(others[i]), card(dead[i].first, dead[i].second, 2));
      if (R(1)) put(R(1), card(3, Clubs, 2));
    } else if (game->Stock) {
      // Alternative's one restack is used up.
      board().SetRotation_Counter(board().Rotation_Number);
      game->Stock->SetShowEmpty(2);
    }
    board().WarnEnabled = false;
    board().ClearUndo();
    const std::string before = position();

    // The stuck test, the hint and its toolbar button all see the group move.
    EXPECT_FALSE(game->CheckStuck());
    EXPECT_TRUE(game->AnyMoveAvailable());
    const auto found = hints();
    EXPECT_NE(std::find(found.begin(), found.end(), std::pair{D, group.front()}), found.end());

    // A drag of the lifted card carries the others along, in their order.
    ASSERT_TRUE(drag(group.front(), D));
    std::vector<TCard*> expected{top};
    expected.insert(expected.end(), group.begin(), group.end());
    EXPECT_EQ(cards(D), expected);
    EXPECT_TRUE(S->IsEmpty());
    const std::string after = position();
    board().Undo();
    EXPECT_EQ(position(), before) << "one undo step";
    board().Redo();
    EXPECT_EQ(position(), after);
    board().Undo();

    // A right click on the covered card makes the same move.
    EXPECT_TRUE(ClickMoveCard(group.front()));
    EXPECT_EQ(position(), after);
    board().Undo();
    // So do two clicks: the top card fits nowhere, the card under it does.
    S->Click();
    D->Click();
    EXPECT_EQ(position(), after);
    board().Undo();

    // A card on top of the lifted one is judged alone too: it fits nowhere.
    EXPECT_FALSE(drag(group.back(), D));
    EXPECT_EQ(position(), before);
  }
}

TEST_F(LooseGroupDragTest, FoundationsAndTheReserveTakeSingleCardsOnly) {
  for (int n : {121, 53}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    clear();
    // Foundation 1 takes the Two of Hearts; here it lies under another card.
    put(F(1), card(1, Hearts));
    put(F(2), card(1, Diamonds));
    put(F(3), card(n == 53 ? 13 : 1, Clubs));
    put(F(4), card(n == 53 ? 13 : 1, Spades));
    TDeck* S = T(n == 121 ? 3 : 1);
    TCard* two = put(S, card(2, Hearts));
    TCard* on = put(S, card(9, Clubs));
    board().ClearUndo();
    EXPECT_FALSE(drag(two, F(1))) << "no group onto a foundation";
    if (n == 121) {
      EXPECT_FALSE(drag(two, R(1))) << "the reserve holds one card";
      EXPECT_TRUE(drag(on, R(1)));
    } else {
      S->RemoveCard(on);
      on->Hide();
    }
    EXPECT_TRUE(drag(two, F(1))) << "alone it goes";
  }
}

TEST_F(LooseGroupDragTest, TroikaCountsTheGroupAgainstItsThreeCards) {
  ASSERT_TRUE(deal(7));
  clear();
  TCard* five = put(T(1), card(5, Hearts));
  put(T(1), card(9, Clubs));
  put(T(2), card(5, Spades));
  put(T(2), card(5, Diamonds));
  board().ClearUndo();
  EXPECT_FALSE(drag(five, T(2))) << "two on two would make four";
  put(T(3), card(5, Clubs));
  EXPECT_TRUE(drag(five, T(3)));
  EXPECT_EQ(T(3)->DuzizCount(), 3);
}

// The position the issue reported: Stay-at-home deal 2 has a move only for a group.
TEST_F(LooseGroupDragTest, StayAtHomeDealTwoMovesFiveOfHeartsWithItsCardsOntoTheSix) {
  game->Settings.ShowStuckMessage = true;
  ASSERT_TRUE(deal(122, 2));
  TCard* five = card(5, Hearts);
  TCard* six = card(6, Hearts);
  TDeck* S = five->HostDeck;
  TDeck* D = six->HostDeck;
  ASSERT_EQ(D->TopCard, six);
  ASSERT_EQ(S->TopCard, card(4, Hearts));
  ASSERT_EQ(S->TopCard->CardBelow, card(3, Spades));
  ASSERT_EQ(S->TopCard->CardBelow->CardBelow, five);
  EXPECT_FALSE(game->CheckStuck());
  EXPECT_TRUE(game->AnyMoveAvailable());
  const std::string before = position();
  const int held = D->DuzizCount();
  ASSERT_TRUE(drag(five, D));
  EXPECT_EQ(cards(D).back(), card(4, Hearts));
  EXPECT_EQ(D->DuzizCount(), held + 3);
  board().Undo();
  EXPECT_EQ(position(), before);
  board().Redo();
  EXPECT_EQ(five->HostDeck, D);
}

}  // namespace
}  // namespace orv::test
