// The questions a click move asks while it is made ("Move to empty column...", "Select
// the King") hold the game's check while they are open: ticked there as the running
// program ticks it, the check leaves a card it sends up where it lies; once the move is
// made, the next tick sends it up.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

// Ticks the check under every question, then answers as the scripted port does.
class TickingPort : public ScriptedUiPort {
 public:
  int AskEmptyColumn() override {
    Asked();
    return ScriptedUiPort::AskEmptyColumn();
  }
  int SelectSuit(int CardRank, const std::set<int>& Suits) override {
    Asked();
    return ScriptedUiPort::SelectSuit(CardRank, Suits);
  }
  std::function<void()> Asked = [] {};
};

class QuestionsDuringAMove : public GameTest {
 protected:
  QuestionsDuringAMove() { game->SetUiPort(port); }
  ~QuestionsDuringAMove() override { game->SetUiPort(ui); }

  // A run down in suit from High to Low, face up.
  void run(TDeck* d, int suit, int high, int low) {
    for (int r = high; r >= low; --r) put(d, card(r, suit));
  }
  // One tick of the check as the running program gives it: the timer fires only while
  // it is enabled and has a handler.
  void tickAsTheProgram() {
    TTimer& t = game->CheckTimer();
    if (t.Enabled() && t.HasOnTimer()) t.Fire();
  }

  TickingPort port;
};

TEST_F(QuestionsDuringAMove, HoldTheCheckUntilTheMoveIsMade) {
  constexpr int Unscored = -9999;
  struct Row {
    const char* Name;
    int Game;
    std::function<void()> Lay;
    int From, To;  // the clicks
    // What the check has done once it ran: sent a card up from pile 5, or scored.
    std::function<bool()> Done;
  };
  auto leftPile5 = [this](TCard* c) { return [this, c] { return c->HostDeck != T(5); }; };
  const Row rows[] = {
      {"Spider: a run onto an empty pile, whole or its top card", 181,
       [this] {
         put(T(2), card(2, Clubs), false);
         run(T(2), Spades, 8, 6);
         run(T(5), Hearts, 13, 1);  // a complete run fills pile 5
       },
       2, 1, leftPile5(card(13, Hearts))},
      {"Yukon: which of two Kings goes to an empty pile", 221,
       [this] {
         for (TCard* c : {card(2, Clubs), card(13, Hearts), card(5, Spades), card(13, Spades), card(3, Diamonds)})
           put(T(1), c);
         put(T(5), card(1, Clubs));
       },
       1, 3, leftPile5(card(1, Clubs))},
      {"Scorpion: which of two Kings goes to an empty pile", 180,
       [this] {
         for (TCard* c : {card(4, Clubs), card(13, Hearts), card(5, Diamonds), card(13, Spades), card(2, Clubs)})
           put(T(2), c);
         board().SetScore(Unscored);  // the check's one work here is the score
       },
       2, 1, [this] { return board().Score() != Unscored; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    ASSERT_TRUE(deal(r.Game));
    emptyAllPiles();
    r.Lay();
    board().ClearUndo();
    board().WarnEnabled = false;
    game->CheckTimer().SetEnabled(true);
    const int questions = port.Questions();
    bool doneUnderTheQuestion = false;
    port.Asked = [&] {
      tickAsTheProgram();
      doneUnderTheQuestion = r.Done();
    };
    T(r.From)->Click();
    T(r.To)->Click();
    EXPECT_EQ(port.Questions(), questions + 1);
    EXPECT_FALSE(T(r.To)->IsEmpty()) << "the move was made";
    EXPECT_FALSE(doneUnderTheQuestion) << "the check ran under the question";
    if (!doneUnderTheQuestion) {
      EXPECT_FALSE(r.Done());
      tickAsTheProgram();
      EXPECT_TRUE(r.Done()) << "the check does not run after the move";
    }
    port.Asked = [] {};
  }
}

}  // namespace
}  // namespace orv::test
