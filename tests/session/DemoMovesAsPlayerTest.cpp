// The demonstration's moves have the player's effect. On every variation a deal is
// played step by step: each demonstration step that moves cards (and, where the game has
// no demonstration, the move the hint shows, made the demonstration's way) is taken back
// and made again by the player through the pointer, by a drag where the game lets the
// cards be dragged there and otherwise by the two clicks of a click move, after a hint
// for the same move. Both must leave the same board, score and undo record: a pile
// whose accept routine makes the move itself on the click (Empire's covered card
// discarded, Accordion's line closed up) must get that click from the demonstration too.
// The move is taken back by one Undo, as the player presses it, which must give back the
// board and score before the move, every step of every game that offers Undo.
// The demonstration reads the player's way of moving cards where it moves by clicks, so
// the games that make such moves (ClickMovedGames) are played in each way a player can
// choose (PlayerModes): the demonstration must play the same game in each, show no
// message box whatever the warning setting and leave that setting as it was, and its
// click moves must be what that player's pointer makes: the two clicks where a click
// picks a card up, else a Ctrl-click, which sends the card where the hint shows.
#include "tests/session/PlayCommandsFixture.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/BoardPresenter.h"
#include "cardtable/DragController.h"
#include "session/Demo.h"

#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orv::test {
namespace {

struct TMovesRange {
  int First;
  int Last;
};

void PrintTo(const TMovesRange& r, std::ostream* os) { *os << "games " << r.First << " to " << r.Last; }

constexpr Qt::MouseButtons PointerLeftHeld = Qt::LeftButton;
constexpr Qt::MouseButtons PointerNoneHeld = Qt::NoButton;
constexpr Qt::KeyboardModifiers PointerNoMods = Qt::NoModifier;

// The board, its score and the undo record up to the current step.
struct TMoveOutcome {
  std::string Position;
  int Score = 0;
  TUndoList Undo;
  bool operator==(const TMoveOutcome&) const = default;
};

// The settings a player chooses that change what the pointer's clicks do: the ways of
// moving cards (click and drag, click only, drag only), and whether a refused click
// move warns.
struct TPlayerMode {
  const char* Name;
  bool Click, Drag, Warnings;
};
constexpr TPlayerMode PlayerModes[] = {
    {"click and drag", true, true, false},
    {"click only, with warnings", true, false, true},
    {"drag only, with warnings", false, true, true},
};

// The games whose demonstration makes some of its moves by clicks, as no drag could
// make them (the pile's accept routine makes the move on the click): the sweep below
// must see exactly these do so.
constexpr int ClickMovedGames[] = {63 /* Accordion */, 178 /* Royal Marriage */, 271 /* Total Pair */,
                                   334 /* Fort */, 380 /* Empire */};

// Counts the message boxes the board shows.
class BoxCounter : public BoardPresenter {
 public:
  void showInformation(const QString&, const QString&) override { ++Shown; }
  int Shown = 0;
};

class DemoMovesAsPlayerTest : public PlayCommandsTest {
 public:
  DemoMovesAsPlayerTest() {
    records->S.DemoMW = false;
    records->S.DemoMEW = false;
    choose(PlayerModes[0]);
  }

  void choose(const TPlayerMode& M) {
    ctx.ClickToMove = M.Click;
    ctx.DragToMove = M.Drag;
    ctx.DragThreshold = M.Drag && !M.Click ? 1 : 5;
    board().WarnEnabled = M.Warnings;
  }

  static constexpr int StepsPerDeal = 40;
  static constexpr int TicksPerStep = 8;

  TDemo& demo() { return cmds->Demo(); }

  void tick() {
    for (int i = 0; i < TicksPerStep && game->CheckTimer().Enabled() && game->CheckTimer().HasOnTimer(); ++i)
      game->CheckTimer().Fire();
  }

  TMoveOutcome state() {
    TMoveOutcome s{position(), board().Score(), {}};
    const TUndoList& all = board().UndoList;
    for (int i = 0; i <= board().UndoIndex && i < static_cast<int>(all.size()); ++i)
      s.Undo.push_back(all[static_cast<size_t>(i)]);
    return s;
  }

  // A point of the board where the pointer finds Item (a card not covered there, or a
  // pile's bare outline), or nothing.
  std::optional<QPoint> pointOn(const TBoardItem* Item) {
    const QRect r = Item->BoundsRect();
    for (int y = r.top() + 3; y < r.bottom(); y += 4)
      for (int x = r.left() + 3; x < r.right(); x += 4)
        if (board().ItemAt(QPoint(x, y)) == Item) return QPoint(x, y);
    return std::nullopt;
  }
  std::optional<QPoint> pointOnPile(TDeck* Pile) { return Pile->TopCard ? pointOn(Pile->TopCard) : pointOn(Pile); }

  void click(DragController& dc, QPoint p) {
    dc.press(Qt::LeftButton, PointerLeftHeld, PointerNoMods, p);
    dc.release(Qt::LeftButton, PointerNoneHeld, PointerNoMods, p);
  }

  // How the player's pointer made a move.
  enum class TWay { None, OwnClick, Drag, Clicks };

  // The player's move of Card onto Dest through the pointer: a drag first; where the
  // board does not change, the clicks. None when the pointer finds no way to do it.
  TWay playerMove(TCard* Card, TDeck* Dest) {
    DragController dc(board());
    const std::string before = position();
    if (Dest == Card->HostDeck) {
      const std::optional<QPoint> at = pointOn(Card);
      if (!at) return TWay::None;
      click(dc, *at);
      return TWay::OwnClick;
    }
    const std::optional<QPoint> grip = pointOn(Card);
    const std::optional<QPoint> drop = pointOnPile(Dest);
    if (grip && drop) {
      dc.press(Qt::LeftButton, PointerLeftHeld, PointerNoMods, *grip);
      dc.move(PointerLeftHeld, PointerNoMods, *grip + QPoint(ctx.DragThreshold + 3, 0));
      if (dc.dragging()) {
        dc.move(PointerLeftHeld, PointerNoMods, *drop);
        dc.release(Qt::LeftButton, PointerNoneHeld, PointerNoMods, *drop);
        if (position() != before) return TWay::Drag;
      } else {
        dc.release(Qt::LeftButton, PointerNoneHeld, PointerNoMods, *grip + QPoint(ctx.DragThreshold + 3, 0));
      }
    }
    // The click move: the source pile, then the destination.
    const std::optional<QPoint> from = pointOnPile(Card->HostDeck);
    const std::optional<QPoint> to = pointOnPile(Dest);
    if (!from || !to) return TWay::None;
    board().SelectedDeck = nullptr;
    if (!ctx.ClickToMove && !Card->HostDeck->AlwaysClickable) return ctrlClick(dc, Card, Dest, *from);
    click(dc, *from);
    // A click that dealt or discarded is no first click of a click move.
    if (board().SelectedDeck == Card->HostDeck) click(dc, *to);
    return TWay::Clicks;
  }

  // Where a click picks no card up, the Ctrl-click on a pile moves its top card to the
  // destination the hint shows: the hint is asked on until it shows this move.
  TWay ctrlClick(DragController& dc, TCard* Card, TDeck* Dest, QPoint From) {
    const auto shown = [&] { return demo().LastHint.Card == Card && demo().LastHint.Dest == Dest; };
    for (int i = 0; i < 64 && !shown(); ++i)
      if (!demo().ShowNextMove1Click()) break;
    if (!shown() || Card != Card->HostDeck->TopCard) return TWay::None;
    dc.press(Qt::LeftButton, PointerLeftHeld, Qt::ControlModifier, From);
    dc.release(Qt::LeftButton, PointerNoneHeld, Qt::ControlModifier, From);
    return TWay::Clicks;
  }

  // The move made the demonstration's way (by Make), then taken back and made by the
  // player after a hint for it: the same board, score and undo record.
  void compareWithPlayer(int CardID, int DestID, const TMoveOutcome& Start, const TMoveOutcome& ByDemo,
                         const std::string& Where) {
    // A game that never offers Undo (Travellers empties the history at every pick and
    // saves nothing) gives the player no way back to compare from.
    if (board().UndoList.empty() && !game->CanSave) {
      ++WithoutUndo;
      return;
    }
    const int startIndex = static_cast<int>(Start.Undo.size()) - 1;
    // One Undo after the move, as the player presses it, gives back the position before
    // it with its score.
    const bool oneStep = cmds->NewUndo1Click() && board().UndoIndex == startIndex;
    if (!oneStep || state() != Start) {
      ADD_FAILURE() << Where << ": one Undo does not give back the position before the move"
                    << (oneStep ? "" : " (it stops at another step)");
      return;
    }
    TCard* card = FindCardByID(&board(), CardID);
    TDeck* dest = FindDeckByID(&board(), DestID);
    ASSERT_TRUE(card && dest) << Where;
    demo().ShowNextMove1Click();
    // A move the demonstration drags is the click move's only where the player drags
    // too (the click takes the run the game chooses): it is made again the
    // demonstration's way.
    if (!ctx.DragToMove && dest != card->HostDeck && DragController(board()).couldDrag(*card, *dest)) {
      card->PlayMoveTo(dest);
      ASSERT_EQ(state(), ByDemo) << Where << ": the demonstration's drag made again differs";
      ++Dragged;
      return;
    }
    const TWay way = playerMove(card, dest);
    ASSERT_NE(way, TWay::None) << Where << ": the pointer cannot make the move";
    if (way == TWay::Clicks) ClickMoved.insert(game->GameNumber);
    const TMoveOutcome byPlayer = state();
    EXPECT_EQ(byPlayer.Position, ByDemo.Position) << Where << ": the board differs";
    EXPECT_EQ(byPlayer.Score, ByDemo.Score) << Where << ": the score differs";
    EXPECT_TRUE(byPlayer.Undo == ByDemo.Undo) << Where << ": the undo record differs";
    ++Compared;
  }

  void playDeal(int Number, std::uint32_t Seed) {
    game->GameNumber = Number;
    game->DealNumber = Seed;
    game->ReplayDeal = 1;
    ASSERT_TRUE(cmds->NewGame());
    // The check tick that follows the deal scores it (Mrs Mop deals runs already in
    // sequence), as it does before the player's first move.
    tick();
    const bool demoAllowed = TDemo::RunDemoAllowed(Number);
    if (demoAllowed) { ASSERT_TRUE(demo().RunDemo1Click()); }
    for (int step = 0; step < StepsPerDeal && game->GameDealt; ++step) {
      std::ostringstream where;
      where << "game " << Number << " deal " << Seed << " step " << step;
      const TMoveOutcome start = state();
      int cardID = 0, destID = 0;
      if (demoAllowed) {
        if (!demo().DemoTimer().Enabled()) break;
        demo().DemoTimerTimer();
        if (demo().LastStep.Kind == TDemo::TStepKind::Move) {
          cardID = demo().LastStep.CardID;
          destID = demo().LastStep.DestID;
        }
      } else {
        demo().LastHint = {};
        if (!demo().ShowNextMove1Click() || !demo().LastHint.Card) break;
        cardID = demo().LastHint.Card->CardID();
        destID = demo().LastHint.Dest->DeckID();
        demo().LastHint.Card->PlayMoveTo(demo().LastHint.Dest);
      }
      if (!game->GameDealt) break;
      if (cardID && state() != start) {
        compareWithPlayer(cardID, destID, start, state(), where.str());
        if (HasFatalFailure()) return;
      }
      tick();
    }
    if (demoAllowed) { ASSERT_TRUE(demo().tbtnStopClick()); }
  }

  int Compared = 0;
  int WithoutUndo = 0;
  int Dragged = 0;           // moves the demonstration dragged, made where the player cannot drag
  std::set<int> ClickMoved;  // the games whose moves the player made by clicks

  // The demonstration alone on a deal: the position after each step.
  std::vector<std::string> demoSteps(int Number, std::uint32_t Seed) {
    std::vector<std::string> steps;
    game->GameNumber = Number;
    game->DealNumber = Seed;
    game->ReplayDeal = 1;
    if (!cmds->NewGame() || (tick(), !demo().RunDemo1Click())) return steps;
    for (int step = 0; step < StepsPerDeal && game->GameDealt && demo().DemoTimer().Enabled(); ++step) {
      demo().DemoTimerTimer();
      steps.push_back(position());
      tick();
    }
    demo().tbtnStopClick();
    return steps;
  }
};

class DemoMovesByRange : public DemoMovesAsPlayerTest, public ::testing::WithParamInterface<TMovesRange> {};

TEST_P(DemoMovesByRange, EveryDemonstrationMoveHasThePlayersEffect) {
  const TMovesRange g = GetParam();
  for (int n = g.First; n <= g.Last; ++n) {
    playDeal(n, 1);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(Compared, 10 * (g.Last - g.First + 1)) << "too few moves compared";
  std::printf("%d moves compared, %d in a game without Undo\n", Compared, WithoutUndo);
  std::set<int> named;
  for (int n : ClickMovedGames)
    if (n >= g.First && n <= g.Last) named.insert(n);
  EXPECT_EQ(ClickMoved, named) << "the games whose demonstration moves by clicks, against ClickMovedGames";
}

INSTANTIATE_TEST_SUITE_P(Variations, DemoMovesByRange,
                         ::testing::Values(TMovesRange{0, 129}, TMovesRange{130, 259}, TMovesRange{260, 389}),
                         [](const ::testing::TestParamInfo<TMovesRange>& info) {
                           return "Games" + std::to_string(info.param.First) + "To" + std::to_string(info.param.Last);
                         });

TEST_F(DemoMovesAsPlayerTest, OneUndoTakesBackAMoveOfTheCardMovedJustBefore) {
  // In these games the demonstration soon moves on a card it has just moved (to a
  // free cell or a waste pile and on, or a card dealt from the stock and then played):
  // one Undo after the second move must take back that move alone, not both.
  for (int n : {68 /* Six By Six */, 121 /* Masterpiece */, 197 /* Simplicity */, 228 /* Imperial Guards */,
                229 /* Giant II */, 306 /* Colonel */, 320 /* Blind Patience */, 321 /* Dress Parade */,
                323 /* Bristol */}) {
    const int compared = Compared;
    playDeal(n, 1);
    if (HasFatalFailure()) return;
    EXPECT_GT(Compared, compared + 10) << "game " << n << ": too few moves compared";
  }
}

TEST_F(DemoMovesAsPlayerTest, TheClickMovesPlayAlikeInEveryWayOfMovingCards) {
  BoxCounter boxes;
  board().SetPresenter(&boxes);
  struct Detach {
    TBoard& Board;
    ~Detach() { Board.SetPresenter(nullptr); }
  } detach{board()};
  std::map<int, std::vector<std::string>> first;  // each game's steps in the first mode
  for (const TPlayerMode& m : PlayerModes) {
    SCOPED_TRACE(m.Name);
    for (int n : ClickMovedGames) {
      choose(m);
      const std::vector<std::string> steps = demoSteps(n, 1);
      if (&m == &PlayerModes[0]) first[n] = steps;
      else EXPECT_EQ(steps, first[n]) << "game " << n << ": the demonstration plays another game";
      ClickMoved.clear();
      playDeal(n, 1);
      if (HasFatalFailure()) return;
      EXPECT_TRUE(ClickMoved.count(n)) << "game " << n << ": no move made by clicks";
      EXPECT_EQ(board().WarnEnabled, m.Warnings) << "game " << n << ": the warning setting changed";
    }
  }
  EXPECT_EQ(boxes.Shown, 0) << "the demonstration showed a message box";
  EXPECT_GT(Dragged, 0) << "no dragged move met where the player only clicks";
}

TEST_F(DemoMovesAsPlayerTest, EmpireDemonstrationDiscardsTheCoveredCard) {
  // The first demonstration moves on Empire: a card that covers another sends the
  // covered one to the discard pile and scores it, as the player's click move does; no
  // cell ever holds two cards.
  constexpr int Empire = 380;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    game->GameNumber = Empire;
    game->DealNumber = seed;
    game->ReplayDeal = 1;
    ASSERT_TRUE(cmds->NewGame());
    ASSERT_TRUE(demo().RunDemo1Click());
    int covering = 0;
    for (int step = 0; step < 30 && demo().DemoTimer().Enabled() && game->GameDealt; ++step) {
      const int score = board().Score();
      demo().DemoTimerTimer();
      const TDemo::TStep done = demo().LastStep;
      bool fromCell = false;
      for (int i = 1; i <= 15; ++i) {
        EXPECT_LE(game->Tableau(i)->DuzizCount(), 1) << "deal " << seed << " cell " << i << " after step " << step;
        fromCell = fromCell || game->Tableau(i)->DeckID() == done.SourceID;
      }
      if (done.Kind == TDemo::TStepKind::Move && fromCell) {
        ++covering;
        EXPECT_EQ(board().Score(), score + board().FoundationPoints) << "deal " << seed << " step " << step;
      }
      tick();
    }
    EXPECT_GE(covering, 3) << "deal " << seed;
    ASSERT_TRUE(demo().tbtnStopClick());
  }
}

}  // namespace
}  // namespace orv::test
