// A double click makes the move a drag would: in every variation, at dealt and played
// positions, each pile with a double-click handler has its top card double-clicked,
// and every pile is asked, by the drag's own pick-up and drop questions, whether a drag
// may drop the card there. The double click must go to a pile that takes the drop (or
// take off the card with the one it pairs with there), and must move the card whenever
// a pile of the kind its handler sends to takes the drop. A shared handler's kinds are
// known; a game's own are learned from where it was seen to send cards, a kind being
// the slot groups a pile lies in and whether it is empty; a move that only carries a
// whole pile to an empty pile of its own kind is asked of none. A game's own handler
// may move a pile's whole liftable group rather than its top card: the drop is then
// asked about the group's first card, where the drag lifts no top card alone or the
// handler was seen to move groups from such piles. A game's own handler must be seen
// to move, or nothing is learned of it: where random play brings it nothing to move,
// the play is steered towards such positions. Every slot group a game's own handler
// was tried on must see it move, but for the few named with the reason. Each of the
// three deals is played in one of the ways of moving cards a player can choose (click
// and drag, click only, drag only), which decide the pile a double click acts on.
#include "games/GameFixture.h"

#include "cardtable/DragController.h"
#include "cardtable/EngineTypes.h"
#include "cardtable/Steer.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "games/stock_waste/StockWasteGames.h"
#include "session/GameTables.h"
#include "session/SessionSteer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace orv::test {
namespace {

// The ways of moving cards a player can choose. Where a click picks cards up, a double
// click acts on the pile its first click selected; where only dragging moves them, on
// any pile whose own rule lets its top card be taken.
struct TCardMovement {
  const char* Name;
  bool Click, Drag;
};
constexpr TCardMovement CardMovements[] = {{"click and drag", true, true}, {"click only", true, false},
                                           {"drag only", false, true}};
constexpr int ModeCount = static_cast<int>(std::size(CardMovements));

// The piles of a slot group whose own double-click handler no player's double click can
// set off, and why: the sweep tries them in every way of moving cards and must not see
// them move.
struct TInertDoubleClick {
  int Game, Group;
  const char* Reason;
};
constexpr TInertDoubleClick InertDoubleClicks[] = {
    {325, 5, "Cicely's King row keeps the foundations' refusing click: no click picks its card up and no rule "
             "lets it be taken, so no double click sends it on, whichever way the player moves cards"},
    {325, 6, "Cicely's Ace row keeps the foundations' refusing click: no click picks its card up and no rule "
             "lets it be taken, so no double click sends it on, whichever way the player moves cards"},
};

const TInertDoubleClick* InertDoubleClick(int Game, int Group) {
  for (const TInertDoubleClick& r : InertDoubleClicks)
    if (r.Game == Game && r.Group == Group) return &r;
  return nullptr;
}

class DoubleClickSweepTest : public GameTest, public ::testing::WithParamInterface<TGameRange> {
 protected:
  // The slot group a pile lies in (its first slot's group of 60), or -1 for a pile of
  // no group (a stock, a waste, a discard pile).
  int groupOf(const TDeck* d) const {
    for (int k = 1; k <= GameSession::PileSlotCount; ++k)
      if (game->PileSlots[static_cast<size_t>(k)] == d) return (k - 1) / 60;
    return -1;
  }
  // Every slot group a pile lies in, as bits: Squadron's free cells are counted among
  // the tableau piles too, and its double click sends to the cells only.
  unsigned groupsOf(const TDeck* d) const {
    unsigned bits = 0;
    for (int k = 1; k <= GameSession::PileSlotCount; ++k)
      if (game->PileSlots[static_cast<size_t>(k)] == d) bits |= 1u << ((k - 1) / 60);
    return bits;
  }

  // The piles a shared double-click handler sends to, by the routine's own words;
  // nullopt for a game's own handler, whose kinds are learned from where it sends.
  std::optional<std::function<bool(const TDeck*)>> knownTargets(const TDeck* Pile) const {
    const TDeckEEvent& h = Pile->OnDoubleSelect;
    static constexpr int tableau = (GameSession::TableauSlots - 1) / 60,
                         reserve = (GameSession::ReserveSlots - 1) / 60,
                         foundation = (GameSession::FoundationSlots - 1) / 60;
    if (h.Is(HandlerId<&GameSession::MoveTopCardToFoundation>()))
      return [](const TDeck* q) { return WearsFoundationLook(*q); };
    if (h.Is(HandlerId<&GameSession::DoubleClickToFoundation>()))
      return [this](const TDeck* q) { return groupOf(q) == foundation; };
    if (h.Is(HandlerId<&GameSession::SendToAcceptingPile>()) || h.Is(HandlerId<&GameSession::SendToTableauPile>()))
      return [this](const TDeck* q) { return groupOf(q) == tableau; };
    if (h.Is(HandlerId<&GameSession::SendToFoundationOrCell>()))
      return [this](const TDeck* q) {
        return groupOf(q) == foundation || groupOf(q) == reserve;
      };
    // It pairs the card with another pile's top card: an empty pile that takes a
    // card by a drop (Old Friend's, from the waste) is no pair.
    if (h.Is(HandlerId<&GameSession::PairThirteenDoubleSelect>()))
      return [](const TDeck* q) { return q->TopCard && q->Tag() != 5; };
    return std::nullopt;
  }

  // The drag's own questions, as the board asks them when a drag starts and while it
  // is over a pile.
  DragController drags{board()};
  bool liftable(TCard* C) const { return drags.couldPickUp(*C); }
  static bool dropAccepted(TCard* C, TDeck* Q) { return DragController::couldDrop(*C, *Q); }

  // The first click of a click-then-click move selects the card: the way a card moves
  // where the game refuses drags.
  static bool selectable(TCard* C) {
    TDeck* p = C->HostDeck;
    if (!p->OnSelect) return true;
    bool action = false, clickable = false, onClick = false;
    TCard* top = p->TopCard;
    p->OnSelect(p, top, action, false, clickable, onClick);
    return action && !TBoard::IsRefuseSelect(p->OnSelect);
  }

  // One pile's top card: where a drag may drop it, and what a double click does.
  struct TTrial {
    std::string Where;
    const void* Handler = nullptr;
    int FromGroup = -1;
    int Mode = 0;  // the way of moving cards (CardMovements)
    bool Moved = false;
    int MovedKind = NotLanded;  // the kind of the accepting pile the double click went to
    bool Legal = false;   // the double click went where a drop is accepted
    std::set<int> DropKinds;
    std::string Accepting;  // the piles that take the drop, for the failure's message
    bool KnownTargetDroppable = false;
    bool Known = false;
    // A pile whose drag may lift more than its top card: where the largest group it
    // lifts is dropped, and whether the double click moved that group. A drag that
    // lifts no top card alone moves only such groups.
    bool GroupLiftable = false;
    bool OnlyGroups = false;
    bool MovedGroupOfCards = false;
    std::set<int> GroupDropKinds;
    std::string GroupAccepting;
  };

  // A kind of pile: its slot groups, and whether it is empty (Squadron's double click
  // sends a card onto a foundation's card, never an Ace to an empty one).
  static constexpr int NotLanded = -100;
  int kindOf(const TDeck* Q, const TCard* Top) const { return static_cast<int>(2 * groupsOf(Q)) + (Top ? 0 : 1); }
  // A whole pile carried to an empty pile of its own kind stands as it stood: no
  // handler need make that move (Four Packs' pile, Stalactites' card from one cell to
  // another).
  bool relocation(const TCard* C, const TDeck* From, const TDeck* Q) const {
    return C == From->BottomCard() && Q->IsEmpty() && groupsOf(Q) == groupsOf(From);
  }

  // The accepting piles of a card and their top cards: a pair taken off together
  // leaves both.
  using TAccepting = std::vector<std::pair<TDeck*, TCard*>>;
  TAccepting acceptingPiles(TCard* C, TDeck* From, std::set<int>& Kinds, std::string& Names) {
    TAccepting out;
    for (TDeck* q : board().Decks()) {
      if (q == From || !q->Visible() || !dropAccepted(C, q)) continue;
      out.emplace_back(q, q->TopCard);
      // Appended piece by piece: a literal added before a temporary string trips
      // GCC 12's overlap warning (-Wrestrict) in an optimised build.
      Names.append(" ").append(std::to_string(q->DeckID()));
      if (!relocation(C, From, q)) Kinds.insert(kindOf(q, q->TopCard));
    }
    return out;
  }

  // The kind of the first accepting pile the card went to (or took off its pair from).
  int landedKind(TCard* C, const TAccepting& Accepting) const {
    for (const auto& [q, top] : Accepting)
      if (C->HostDeck == q || (top && top->HostDeck != q)) return kindOf(q, top);
    return NotLanded;
  }

  // The lowest face-up card a drag lifts from P with the cards above it: the bottom
  // card (a pile lifted whole), or the last of the run of liftable cards down from
  // the top.
  TCard* lowestLiftable(TDeck* P) const {
    TCard* bottom = P->BottomCard();
    if (bottom && bottom->Face() && liftable(bottom)) return bottom;
    TCard* lowest = nullptr;
    for (TCard* x = P->TopCard; x && x->Face() && liftable(x); x = x->CardBelow) lowest = x;
    return lowest;
  }

  // Double-clicks P's top card and takes the move back. Where OnlyWhereADropIsTaken, a
  // pile whose card (or group) no drag could move anywhere is passed over.
  void tryPile(TDeck* P, const std::string& Where, std::vector<TTrial>& Out, bool OnlyWhereADropIsTaken = false) {
    TCard* c = P->TopCard;
    if (!c || !c->Face() || !P->OnDoubleSelect || !c->Visible()) return;
    // A pile whose single click already acts does so before any double click.
    if (P->OnSelect) {
      bool action = false, clickable = false, onClick = false;
      TCard* top = c;
      P->OnSelect(P, top, action, false, clickable, onClick);
      if (onClick) return;
    }
    TTrial t;
    t.Where = Where + " pile " + std::to_string(P->DeckID()) + " card " + std::to_string(c->CardID());
    t.Handler = P->OnDoubleSelect.Identity();
    t.FromGroup = groupOf(P);
    t.Mode = mode;
    const auto known = knownTargets(P);
    t.Known = known.has_value();
    TAccepting accepting;
    const bool topLiftable = liftable(c);
    if (topLiftable || selectable(c)) accepting = acceptingPiles(c, P, t.DropKinds, t.Accepting);
    if (known)
      for (const auto& [q, top] : accepting) t.KnownTargetDroppable = t.KnownTargetDroppable || (*known)(q);
    // A shared handler moves the top card; a game's own may move the group above the
    // lowest card a drag lifts.
    TCard* lowest = known ? nullptr : lowestLiftable(P);
    TAccepting groupAccepting;
    if (lowest && lowest != c) {
      t.GroupLiftable = true;
      t.OnlyGroups = !topLiftable;
      groupAccepting = acceptingPiles(lowest, P, t.GroupDropKinds, t.GroupAccepting);
    }
    if (OnlyWhereADropIsTaken && accepting.empty() && groupAccepting.empty()) return;
    const int index = board().UndoIndex;
    P->Click();
    P->DblClick();
    if (TDeck* s = board().SelectedDeck) s->Click();  // a double click that did nothing
    t.Moved = board().UndoIndex != index;
    t.MovedGroupOfCards = t.GroupLiftable && lowest->HostDeck != P;
    t.MovedKind = t.MovedGroupOfCards ? landedKind(lowest, groupAccepting) : landedKind(c, accepting);
    t.Legal = t.MovedKind != NotLanded;
    // Taken back, the trials go on from where the undo lands: it may take the
    // automatic plays before the move back with it.
    if (t.Moved) board().Undo();
    Out.push_back(t);
  }

  // The way of moving cards the player has chosen, as CardMovements gives it.
  int mode = 0;
  void chooseMovement(int Mode) {
    mode = Mode;
    ctx->ClickToMove = CardMovements[Mode].Click;
    ctx->DragToMove = CardMovements[Mode].Drag;
  }

  void tryAllPiles(const std::string& Where, std::vector<TTrial>& Out) {
    // A player's double click starts from a board with nothing selected: a card the
    // random play left selected (a stock's, by its click) would move on the first click.
    if (TDeck* s = board().SelectedDeck) s->Click();
    const std::vector<TDeck*> decks = board().Decks();
    for (TDeck* d : decks)
      if (std::find(board().Decks().begin(), board().Decks().end(), d) != board().Decks().end())
        tryPile(d, Where, Out);
  }

  // A game's own handler on the piles of one slot group: what is learned of it, and
  // what it must be seen to do.
  using TKey = std::pair<const void*, int>;
  TKey keyOf(const TDeck* P) const { return {P->OnDoubleSelect.Identity(), groupOf(P)}; }
  // The game's own handlers the trials asked: on piles that came to hold a card to
  // double-click (a handler on a pile that only ever holds the pack asks nothing).
  static std::set<TKey> ownHandlers(const std::vector<TTrial>& Trials) {
    std::set<TKey> out;
    for (const TTrial& t : Trials)
      if (!t.Known) out.insert({t.Handler, t.FromGroup});
    return out;
  }
  static std::set<TKey> seenToMove(const std::vector<TTrial>& Trials) {
    std::set<TKey> out;
    for (const TTrial& t : Trials)
      if (t.Moved) out.insert({t.Handler, t.FromGroup});
    return out;
  }
  // The ways of moving cards a game's own handler on a slot group was tried in, as bits.
  static unsigned modesTried(const std::vector<TTrial>& Trials, const TKey& K) {
    unsigned bits = 0;
    for (const TTrial& t : Trials)
      if (!t.Known && TKey{t.Handler, t.FromGroup} == K) bits |= 1u << t.Mode;
    return bits;
  }

  // One move of a player steered by the engine's move finder (the hint's order, as the
  // demonstration plays): false when nothing changed, or the play came back to a
  // position stood on.
  static bool steer(TSteer& Steer) {
    const TSteer::TStep step = Steer.Step();
    return step.Kind != TSteer::TKind::None && (step.Ended || Steer.StandOn());
  }

  // A Spider's double click sends up only a complete run alone in its pile, which
  // neither random nor steered play builds within a sweep's means (a run is built on
  // the cards dealt face down, and goes up only once they have all left the pile).
  // So one is gathered on a dealt game: the pile's cards go to the stock, the thirteen
  // Spades of the first pack come from wherever they lie onto it, King to Ace, face
  // up, and a pile left with a face-down card on top turns it up as play would. The
  // position is one play can come to (the run built on a cleared pile), bar the
  // stock's count. False for a game whose double click is no Spider's.
  bool gatherCompleteRun(int Game, std::vector<TTrial>& Trials) {
    auto spiders = [this]() -> TDeck* {
      for (TDeck* d : board().Decks())
        if (d->OnDoubleSelect.Is(HandlerId<&StockWasteGames::SendSuitRunToFoundation>())) return d;
      return nullptr;
    };
    if (!spiders() || !game->Stock || !deal(Game, 4)) return false;
    chooseMovement(0);
    TDeck* p = spiders();
    while (TCard* c = p->TopCard) {
      p->RemoveCard(c);
      put(game->Stock, c, false);
    }
    for (int rank = 13; rank >= 1; --rank) place(p, card(rank, Spades));
    for (TDeck* d : board().Decks())
      if (d != game->Stock && d->TopCard && !d->TopCard->Face()) d->TopCard->SetFace(true);
    board().ClearUndo();
    tryAllPiles("a complete run gathered", Trials);
    return true;
  }

  // Random play seldom brings some games' own handler a card it moves (Squadron's goes
  // up onto a foundation's card or into an emptied cell): where one has not been seen
  // to move from the piles of some slot group, further deals are played on, steered
  // by the move finder with Autoplay off (the cards it would take stay for the double
  // click), and the handler's piles are tried wherever a drag could move their card,
  // until it moves from each or the play runs out.
  struct TSteering {
    int Deals = 0, Steps = 0;
  };
  TSteering exerciseOwnHandlers(int Game, const std::set<TKey>& Own, std::vector<TTrial>& Trials) {
    constexpr int Deals = 3, Steps = 150;
    TSteering done;
    auto waiting = [&] {
      std::set<TKey> out;
      const std::set<TKey> moved = seenToMove(Trials);
      std::set_difference(Own.begin(), Own.end(), moved.begin(), moved.end(), std::inserter(out, out.end()));
      return out;
    };
    std::set<TKey> left = waiting();
    for (std::uint32_t seed = 4; seed < 4 + Deals && !left.empty(); ++seed) {
      if (!deal(Game, seed)) break;
      ++done.Deals;
      chooseMovement(0);
      game->AutoPlayOff = 1;
      TSessionSteer steering(*game);
      for (int step = 0; step < Steps && !left.empty() && !game->Won && game->GameDealt; ++step) {
        const std::vector<TDeck*> decks = board().Decks();
        for (TDeck* d : decks)
          if (left.count(keyOf(d)))
            tryPile(d, "steered seed " + std::to_string(seed) + " step " + std::to_string(step), Trials, true);
        left = waiting();
        if (left.empty() || !steer(steering)) break;
        ++done.Steps;
        if (game->CheckTimer().Enabled()) tick();
        game->CheckTimer().SetEnabled(false);
      }
      game->AutoPlayOff = 0;
    }
    return done;
  }
};

TEST_P(DoubleClickSweepTest, MovesWhereADragIsLegalAndNowhereElse) {
  const TGameRange range = GetParam();
  int deals = 0, steered = 0, moved = 0, stayed = 0;
  int movedIn[ModeCount] = {};
  std::string ownMoves;  // per game with its own handler: the moves it was seen to make
  for (int n = range.First; n <= range.Last && n < GameCount; ++n) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    std::mt19937 rng(static_cast<std::uint32_t>(n));
    std::vector<TTrial> trials;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      ASSERT_TRUE(deal(n, seed));
      ++deals;
      chooseMovement(static_cast<int>(seed - 1) % ModeCount);
      const std::vector<TDeck*> decks = board().Decks();
      if (std::none_of(decks.begin(), decks.end(), [](const TDeck* d) { return d->OnDoubleSelect.Assigned(); }))
        break;
      for (int round = 0; round < 3 && !game->Won && game->GameDealt; ++round) {
        if (round > 0) {
          playRandomly(rng, 12);
          game->CheckTimer().SetEnabled(false);
        }
        if (game->Won || !game->GameDealt) break;
        tryAllPiles(std::string(CardMovements[mode].Name) + ", seed " + std::to_string(seed) + " round " +
                        std::to_string(round),
                    trials);
      }
    }
    if (const std::set<TKey> own = ownHandlers(trials); !own.empty()) {
      if (seenToMove(trials).empty()) deals += gatherCompleteRun(n, trials);
      const TSteering s = exerciseOwnHandlers(n, own, trials);
      deals += s.Deals;
      steered += s.Steps;
    }
    // A game's own handler sends a card of a kind of pile to the kinds of pile it was
    // seen to send such a card to; from a pile whose drag lifts a group, it moves the
    // group or the top card as it was seen to.
    std::map<TKey, std::set<int>> learned;
    std::set<TKey> movesGroups;
    for (const TTrial& t : trials)
      if (t.Moved && t.Legal) {
        learned[{t.Handler, t.FromGroup}].insert(t.MovedKind);
        if (t.MovedGroupOfCards) movesGroups.insert({t.Handler, t.FromGroup});
      }
    // A handler never seen to move teaches nothing, and nothing could be asserted of
    // it: the game's own double click must be seen to move from the piles of every slot
    // group it was tried on.
    const std::set<TKey> own = ownHandlers(trials), moving = seenToMove(trials);
    if (!own.empty()) {
      int ownMoved = 0;
      for (const TTrial& t : trials) ownMoved += !t.Known && t.Moved;
      EXPECT_GT(ownMoved, 0) << "the game's own double click never moved a card: nothing is known of where it "
                                "sends, and the sweep asserts nothing of it";
      ownMoves += " " + std::to_string(n) + ":" + std::to_string(ownMoved);
      for (const TKey& k : own) {
        if (const TInertDoubleClick* inert = InertDoubleClick(n, k.second)) {
          EXPECT_FALSE(moving.count(k)) << "the double click on the piles of slot group " << k.second
                                        << " moved a card, yet the table says: " << inert->Reason;
          EXPECT_EQ(modesTried(trials, k), (1u << ModeCount) - 1)
              << "the double click on the piles of slot group " << k.second
              << " was not tried in every way of moving cards, yet the table says: " << inert->Reason;
          continue;
        }
        EXPECT_TRUE(moving.count(k))
            << "the game's own double click on the piles of slot group " << k.second
            << " was tried and never moved a card: nothing is known of where it sends from them, and the sweep "
               "asserts nothing of it";
      }
    }
    for (const TTrial& t : trials) {
      if (t.Moved) {
        ++moved;
        ++movedIn[t.Mode];
        EXPECT_TRUE(t.Legal) << t.Where << ": a double click made a move no drag makes";
        continue;
      }
      ++stayed;
      bool droppable = t.KnownTargetDroppable;
      const bool group = t.OnlyGroups || (t.GroupLiftable && movesGroups.count({t.Handler, t.FromGroup}));
      if (!t.Known)
        for (int k : group ? t.GroupDropKinds : t.DropKinds)
          droppable = droppable || learned[{t.Handler, t.FromGroup}].count(k) > 0;
      EXPECT_FALSE(droppable) << t.Where << ": a double click did nothing where a drag moves the "
                              << (group ? "group" : "card") << " (from group " << t.FromGroup
                              << (t.Known ? ", a shared handler" : ", the game's own handler") << "; taken by"
                              << (group ? t.GroupAccepting : t.Accepting) << ")";
    }
  }
  std::printf("games %d-%d: %d deals, %d steered moves, double clicks that moved %d (%d with click and drag, %d "
              "with click only, %d with drag only), that left the card %d; moves of the games' own handlers:%s\n",
              range.First, range.Last, deals, steered, moved, movedIn[0], movedIn[1], movedIn[2], stayed,
              ownMoves.c_str());
  for (int m = 0; m < ModeCount; ++m) EXPECT_GT(movedIn[m], 0) << CardMovements[m].Name;
}

INSTANTIATE_TEST_SUITE_P(Games, DoubleClickSweepTest, AllGameRanges(), GameRangeName);

}  // namespace
}  // namespace orv::test
