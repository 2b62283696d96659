// The stuck message tells the player the truth, on both sides, in every variation.
// Every variation is dealt three times and played at random, leaning towards the late
// game, until it is won, or it comes to a position where no action changes the board,
// or the play runs out of steps. Every few steps the message is set against everything
// a player can do (PlayerActions): where it shows, no action changes the board; where
// it does not, one does, and the walk plays on from the change that action made. Where
// the message shows, every action is tried. The limits of the stuck test's own rules
// are told apart and counted (see StuckVerdict), not passed over by game. Each of the
// three deals is judged in one of the ways a player can set the game to take clicks
// (PlayerSettings): what the message counts as a move and what the actions can do both
// follow that choice.
//
// A message that never shows passes wherever the play never gets stuck, so every game
// must come to a dead end where the message has to show and be seen to show it: a game
// whose random walks never get there is played on, on further deals, towards one (its
// automatic play off, each step to a position not stood on before, no card moved twice
// nor a pile emptied but onto the foundations, the cards sent home only when nothing
// else is left); where the play cannot get there either, because a card can always go
// back where it came from, dead ends are laid out from a deal with its stock spent (a
// face-up stock played out card by card onto the piles that take its cards) and played
// on to where its check handler asks: the loose cards dealt again among their piles,
// steered away from the moves the piles' own rules offer (the runs' too, where runs
// were seen to move), until the actions find none (see build); a game whose dead end
// those layouts come near and never reach has one laid out by hand (HandLaidGames). A
// game that still never gets there fails. The games whose check handler makes no stuck
// test, or whose dead ends the stuck test's own rules never call stuck, are named below
// with the reason, and each is played to show its reason holds (a handler that never
// asks is seen never to ask; a stock that turns without limit is turned past every
// limit the game list gives, and still turns); any other game whose handler leaves the
// message unasked fails. The
// player's drags go through the board's
// mouse handling and are judged by what they did to the board (PlayerActions), not by
// the drag's own questions, which the stuck test asks too. The demonstration's ends are
// judged the same way in DemoEndTest, on its own deals. The variations are played in
// ranges, each a test of its own, so no one test runs long.
#include "games/GameFixture.h"
#include "tests/session/PlayerActions.h"
#include "tests/session/RedealBudgets.h"

#include "cardtable/Position.h"
#include "session/GameTables.h"
#include "session/SessionSteer.h"

#include <array>
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace orv::test {
namespace {

// Counts the calls that set the stuck message.
class AnsweringGameSet : public TestGameSet {
 public:
  explicit AnsweringGameSet(GameUiPort& Ui) : GameSession(Ui), TestGameSet(Ui) {}
  void SetYouAreStuck(bool Value) override {
    ++StuckAnswers;
    TestGameSet::SetYouAreStuck(Value);
  }
  int StuckAnswers = 0;
};

// The settings a player chooses that change what a click, a double click or a right
// click does: the ways of moving cards (click and drag, click only, drag only), whether
// the right button alone moves a card (else with Ctrl), and whether a refused click move
// warns and drops the card picked up (else keeps it picked up).
struct TPlayerSettings {
  const char* Name;
  bool Click, Drag, RightClickMoves, Warnings;
};
constexpr TPlayerSettings PlayerSettings[] = {
    {"click and drag", true, true, true, false},
    {"click only, with warnings", true, false, false, true},
    {"drag only", false, true, false, false},
};

// The games whose check handler leaves the stuck test unasked, and why. Where it never
// asks, the message never shows and no dead end is asked of the game, and it must be
// seen asking nowhere; where it asks only later in the game, it must be seen unasked
// somewhere, and its dead ends are judged like any other's.
struct TUnasked {
  int Game;
  bool Never;
  const char* Reason;
};
constexpr TUnasked UnaskedGames[] = {
    {3, true, "Canfield's handler plays to the foundations and never reports itself stuck"},
    {121, false, "Masterpiece's handler asks only once the foundations hold more than four cards"},
    {122, false, "Stay-at-home plays by Masterpiece's handler, which asks only once the foundations hold more "
                 "than four cards"},
    {124, false, "Favorite plays by Masterpiece's handler, which asks only once the foundations hold more than "
                 "four cards"},
    {131, false, "Guard of Honour's base is open: the game has no check handler until a first foundation card "
                 "fixes it"},
    {132, false, "Terrace's base is open: no check handler until a first foundation card fixes it"},
    {174, false, "Dutchess has no check handler until the player's first foundation card chooses the base"},
    {182, true, "Spiderette's handler sends complete runs home and counts the score; it makes no stuck test"},
    {193, true, "Concentration's handler only waits for every pair to be found"},
    {250, true, "Will o' the Wisp plays by Spiderette's handler, which makes no stuck test"},
    {251, true, "Tower of Pisa's handler counts the score and looks for an ordered tower; no stuck test"},
    {252, true, "Perpetual Motion's handler lights its button and takes off four of a rank; no stuck test"},
    {268, true, "Poker Direzuvev's handler only waits for the hand to be played out and scores it"},
    {284, false, "Queen of Italy deals as Terrace: no check handler until a first foundation card fixes the base"},
    {292, true, "Mrs Mop plays by Spiderette's handler, which makes no stuck test"},
};

// The games that neither the random walks, nor the play towards a dead end, nor the
// laid-out dead ends (the sweep's own or one laid out by hand) have yet brought to one
// where the message has to show, within the sweep's means, and why: each is a gap in
// what the sweep proves, named so that it is seen, and taken off the list as soon as
// the play gets there (the sweep then fails until it is). None at present.
struct TNotYet {
  int Game;
  const char* Reason;
};
constexpr std::array<TNotYet, 0> NotYetStuckGames{};

// The games whose dead end is laid out by hand on a deal of theirs (layOutByHand), and
// why the sweep's own layouts do not get there: they are tried as well, and a game they
// bring to a dead end fails until it is taken off the list.
constexpr TNotYet HandLaidGames[] = {
    {122, "Stay-at-home's ten rows all build up or down in suit and take any card when empty, and every row card "
          "moves with the cards on it: a dead end needs all ten filled, each top card's neighbours in suit home or "
          "in its own row, and the foundations' next cards buried; the sweep's layouts, which keep the uneven rows "
          "the play leaves, come within two or three moves of one and no closer"},
};

// The games whose dead ends are not laid out, and why (none at present).
constexpr std::array<TNeverStuck, 0> UnbuiltGames{};

const TNeverStuck* UnbuiltRow(int Game) {
  for (const TNeverStuck& r : UnbuiltGames)
    if (r.Game == Game) return &r;
  return nullptr;
}
const TUnasked* UnaskedRow(int Game) {
  for (const TUnasked& r : UnaskedGames)
    if (r.Game == Game) return &r;
  return nullptr;
}
bool NotYetStuck(int Game) {
  for (const TNotYet& r : NotYetStuckGames)
    if (r.Game == Game) return true;
  return false;
}
bool HandLaid(int Game) {
  for (const TNotYet& r : HandLaidGames)
    if (r.Game == Game) return true;
  return false;
}

class StuckSweepTest : public GameTest, public ::testing::WithParamInterface<TGameRange> {
 protected:
  StuckSweepTest() {
    // Half the moves are the hint's and half the rest go home, so the play reaches the
    // ends of its games; the board's button is pressed like the stock.
    bias = {.Hint = 50, .Home = 50, .RedealButton = true};
    auto answering = std::make_unique<AnsweringGameSet>(ui);
    answers = &answering->StuckAnswers;
    game = std::move(answering);
    // The player drags and clicks cards.
    choose(SweepPlay);
  }
  const int* answers = nullptr;

  static constexpr int StepsBetweenChecks = 8;
  static constexpr int ChecksPerDeal = 12;
  // The play towards a dead end, for a game the walks did not bring to one.
  static constexpr int SeekDeals = 6;
  static constexpr int SeekSteps = 400;

  // What one game's play came to.
  struct TTally {
    int Deals = 0, Judged = 0, Unasked = 0;
    int DeadEnds = 0;  // no action changed the board, and the message had to show
    int IdleEnds = 0;  // no action changed the board, and the stuck test's own rules count a move
    bool Failed = false;
  };

  // The message against the actions at the position the check handler just judged.
  // False on a disagreement (reported); Changed tells whether an action changed the
  // board (and was left made).
  bool judge(int Number, std::uint32_t Seed, TTally& T, PlayerActions& Actions, bool& Changed) {
    const std::string here = wholePosition();
    const StuckVerdict v = JudgeStuckMessage(*game, Actions);
    ++T.Judged;
    ++Positions;
    Shown += v.Shown;
    RunsOnly += v.RunOnly();
    Idle += v.CountedIdle();
    Changed = v.Changed.has_value();
    // Only where the player both clicks and drags, as the sweep's own layouts are judged:
    // without click moves a run is dragged where a click would have moved it.
    if (v.Changed && v.Changed->How == PlayerActions::Kind::RunDrag && ctx->ClickToMove && ctx->DragToMove)
      runsMove = true;
    if (const std::string fault = v.Fault(); !fault.empty()) {
      ADD_FAILURE() << "game " << Number << " " << GameNames[static_cast<size_t>(Number)] << " deal " << Seed
                    << " after " << board().MoveCount << " moves: " << fault << "\n"
                    << here;
      T.Failed = true;
      return false;
    }
    if (!Changed) {
      if (v.CountedIdle())
        ++T.IdleEnds;
      else
        ++T.DeadEnds;
    }
    return true;
  }

  // Runs the check handler; false where it made no stuck test (counted).
  bool settle(TTally& T) {
    const bool asked = SettleCheckHandler(*game, *answers);
    if (!asked && !game->Won && game->GameDealt) ++T.Unasked;
    return asked;
  }

  // The player's settings, as a mode gives them; the sweep's own play (the random
  // clicks, the play towards a dead end) runs with click and drag, no warnings and the
  // right button moving with Ctrl.
  void choose(const TPlayerSettings& M) {
    ctx->ClickToMove = M.Click;
    ctx->DragToMove = M.Drag;
    ctx->DragThreshold = M.Drag && !M.Click ? 1 : 5;
    ctx->RightClickMoves = M.RightClickMoves;
    board().WarnEnabled = M.Warnings;
  }
  static constexpr TPlayerSettings SweepPlay{"the sweep's own play", true, true, false, false};

  // Plays one deal at random, judged in the player's settings of PlayerSettings[Mode];
  // false at the first position where the message and the actions disagree.
  bool walk(int Number, std::uint32_t Seed, size_t Mode, std::mt19937& Rng, TTally& T, int Checks = ChecksPerDeal) {
    if (!deal(Number, Seed)) {
      ADD_FAILURE() << "game " << Number << " deal " << Seed << " does not deal";
      return false;
    }
    ++T.Deals;
    PlayerActions actions(*game);
    bool agreed = true;
    for (int check = 0; check < Checks; ++check) {
      choose(SweepPlay);
      playRandomly(Rng, StepsBetweenChecks);
      choose(PlayerSettings[Mode]);
      const bool asked = settle(T);
      if (game->Won || !game->GameDealt) break;
      if (!asked) continue;
      bool changed = false;
      SCOPED_TRACE(PlayerSettings[Mode].Name);
      ++JudgedIn[Mode];
      if (!judge(Number, Seed, T, actions, changed)) {
        agreed = false;
        break;
      }
      if (!changed) break;
    }
    choose(SweepPlay);
    Actions += actions.Tried;
    return agreed;
  }

  // The sweep's steered play: each step the first move to a position not stood on,
  // played by the player's clicks, no card taken back off a foundation; where none
  // changes the board, the pile that deals, then the board's button (cardtable/Steer.h).
  // What the sweep has of its own is what a step offers, read off the piles' own rules
  // (the top cards' moves, the piles' own clicks): the kinds of move the step names, in
  // that order, each kind's moves in a random order.
  enum class TOffer {
    Filling,  // a top card with a card under it onto an empty pile (not a foundation's)
    Away,     // such a card, not moved before, onto a card (not a foundation's); a pile's own click
    Home,     // a top card onto a foundation
    Feeding,  // the face-up top card of the stock or the waste onto a pile that is no foundation's
  };
  class TSweepSteer final : public TSessionSteer {
   public:
    TSweepSteer(StuckSweepTest& Sweep, std::mt19937& Rng) : TSessionSteer(*Sweep.game), sweep_(Sweep), rng_(Rng) {}

    // One step offering the moves of Kinds; true where it changed the board, ended the
    // deal, or spent a pass through the stock (a redeal that lays every card back where
    // it lay).
    bool Step(std::initializer_list<TOffer> Kinds) {
      kinds_.assign(Kinds);
      const int pass = board().Rotation_Counter();
      const bool changed = TSteer::Step().Kind != TKind::None || board().Rotation_Counter() != pass;
      // Where the step left the board is stood on too, before the check handler's ticks.
      if (changed && inPlay()) StandOn();
      return changed;
    }

   protected:
    std::vector<TCandidate> offered() override {
      std::map<TOffer, std::vector<TCandidate>> by;
      StuckSweepTest& t = sweep_;
      const std::vector<TDeck*> decks = board().Decks();
      for (TDeck* p : decks) {
        TCard* top = p->TopCard;
        if (!top || !takesMouse(p)) continue;
        if (p == stock() || p == session_.Waste) {
          if (top->Face())
            for (TDeck* q : decks)
              if (q != p && !IsFoundation(*q) && !t.isHome(q) && t.offered(top, q)) by[TOffer::Feeding].push_back({q, top});
        }
        if (p == stock()) continue;
        if (p->OnSelect) {
          bool action = false, clickable = false, onClick = false;
          TCard* c = top;
          p->OnSelect(p, c, action, false, clickable, onClick);
          // A pile whose own click plays (a pair taken off, a card turned).
          if (onClick) by[TOffer::Away].push_back({p, top});
          if (!action) continue;
        }
        for (TDeck* q : decks) {
          if (q == p || !q->OnAddWithRule || !takesMouse(q)) continue;
          TCard* c = top;
          bool action = false;
          q->OnAddWithRule(q, c, action, false);
          if (!action || !c) continue;
          if (IsFoundation(*q))
            by[TOffer::Home].push_back({q, top});
          else if (top->CardBelow && !q->TopCard && q != stock() && !t.isHome(p) && !t.isHome(q))
            by[TOffer::Filling].push_back({q, top});
          else if (top->CardBelow && q->TopCard && !moved_.count(top))
            by[TOffer::Away].push_back({q, top});
        }
      }
      std::vector<TCandidate> out;
      for (const TOffer k : kinds_) {
        std::vector<TCandidate>& some = by[k];
        std::shuffle(some.begin(), some.end(), rng_);
        out.insert(out.end(), some.begin(), some.end());
      }
      return out;
    }
    bool play(TCard* Card, TDeck* To) override {
      moved_.insert(Card);
      return TSessionSteer::play(Card, To);
    }

   private:
    StuckSweepTest& sweep_;
    std::mt19937& rng_;
    std::vector<TOffer> kinds_;
    std::set<const TCard*> moved_;
  };

  // One step of the play towards a dead end: no card moved twice, no pile emptied but
  // onto the foundations, so no card can go back and forth for ever. First a move that
  // fills an empty pile; else most often another such move; else the stock (or the
  // board's button); else a move home. False when none is left.
  static bool stepTowardsADeadEnd(std::mt19937& Rng, TSweepSteer& Steer) {
    const bool awayFirst = Rng() % 4 != 0;
    if (Steer.Step(awayFirst ? std::initializer_list<TOffer>{TOffer::Filling, TOffer::Away}
                             : std::initializer_list<TOffer>{TOffer::Filling}))
      return true;
    return Steer.Step(awayFirst ? std::initializer_list<TOffer>{TOffer::Home}
                                : std::initializer_list<TOffer>{TOffer::Away, TOffer::Home});
  }

  // Plays one more deal towards a dead end, judging the message wherever it shows and
  // wherever the play finds nothing new to do. True once a dead end was judged.
  bool seek(int Number, std::uint32_t Seed, std::mt19937& Rng, TTally& T) {
    if (!deal(Number, Seed)) return false;
    ++T.Deals;
    ++Sought;
    game->AutoPlayOff = 1;
    PlayerActions actions(*game);
    TSweepSteer steer(*this, Rng);
    steer.StandOn();
    int lively = 0;  // positions the play found nothing new at, where an action still moved a card
    const int ends = T.DeadEnds + T.IdleEnds;
    for (int step = 0; step < SeekSteps && !T.Failed; ++step) {
      const bool asked = settle(T);
      if (game->Won || !game->GameDealt) break;
      bool changed = true;
      if (asked && game->YouAreStuck && !judge(Number, Seed, T, actions, changed)) break;
      if (!changed) break;
      ++SeekMoves;
      if (stepTowardsADeadEnd(Rng, steer)) continue;
      // Nothing new: the message, shown or not, against every action.
      if (!asked || !judge(Number, Seed, T, actions, changed) || !changed || ++lively > 3) break;
      steer.StandOn();
    }
    game->AutoPlayOff = 0;
    Actions += actions.Tried;
    return T.DeadEnds + T.IdleEnds > ends;
  }

  // The stock and the redeals spent as a player spends them: a stock that still deals,
  // or still holds a card a player can take off it, is a move, never a dead end. The
  // pile that deals (or the board's button) is clicked until a click changes nothing or
  // nothing is left to deal; a stock or waste whose face-up top card is dragged off it
  // is played out, card by card, onto the piles that take its cards (not home); and
  // where cards still wait in a stock that only play frees (a grid filled from the
  // stock as pairs leave it), the deal is played on at random, a bounded number of
  // steps a deal.
  void spendTheStock(std::mt19937& Rng) {
    TSweepSteer steer(*this, Rng);
    for (int i = 0; i < 600 && game->GameDealt && !game->Won; ++i) {
      // The pile that deals, or the board's button.
      if (steer.Step({})) continue;
      if (steer.Step({TOffer::Feeding})) continue;
      if (game->Stock && game->Stock->TopCard && stockPlay < StockPlaySteps) {
        ++stockPlay;
        playRandomly(Rng, 1);
        continue;
      }
      return;
    }
  }
  static constexpr int StockPlaySteps = 300;
  int stockPlay = 0;  // the steps played on the present deal to free its stock

  bool isHome(const TDeck* D) {
    for (int i = 1; i <= game->GroupCount(GameSession::FoundationSlots); ++i)
      if (game->Foundation(i) == D) return true;
    return false;
  }
  // Whether the piles' own rules let the top card C be picked up and put on Q.
  bool offered(TCard* C, TDeck* Q) {
    TDeck* p = C->HostDeck;
    if (!p || p->TopCard != C || Q == p || !Q->OnAddWithRule || !takesMouse(Q)) return false;
    if (p->OnSelect) {
      bool action = false, clickable = false, onClick = false;
      TCard* c = C;
      p->OnSelect(p, c, action, false, clickable, onClick);
      if (!action) return false;
    }
    TCard* c = C;
    bool action = false;
    Q->OnAddWithRule(Q, c, action, false);
    return action;
  }

  // Lays the cards of the piles in play that are not foundations nor the stock out
  // again at random among those piles, each pile keeping its count and, place by
  // place, its faces and what shows: a position no player action may get out of,
  // which the random play, where a card can always go back where it came from, never
  // comes to. Straight through the piles, so no history records it.
  void shuffleTheLooseCards(std::mt19937& Rng, bool Hard) {
    std::set<const TDeck*> homes;
    for (int i = 1; i <= game->GroupCount(GameSession::FoundationSlots); ++i) homes.insert(game->Foundation(i));
    std::vector<TPlace> places;  // pile by pile, bottom up
    std::vector<TCard*> cards;
    for (TDeck* d : board().Decks()) {
      if (d == game->Stock || IsFoundation(*d) || homes.count(d) || !takesMouse(d))
        continue;
      std::vector<TCard*> pile;
      for (TCard* c = d->TopCard; c; c = c->CardBelow) pile.insert(pile.begin(), c);
      for (size_t k = 0; k < pile.size(); ++k) {
        places.push_back({d, pile[k]->Face(), pile[k]->Visible(), k + 1 == pile.size()});
        cards.push_back(pile[k]);
      }
    }
    std::shuffle(cards.begin(), cards.end(), Rng);
    layOut(places, cards);
    // The piles' own rules steer the layout away from the moves they offer: a card that
    // can go somewhere (a top card, or where a run was seen to move, a face-up card
    // with the cards on it) trades places with another card,
    // kept where that leaves no more such cards. Only the actions judge the layout in
    // the end.
    std::vector<size_t> candidates;
    for (size_t i = 0; i < places.size(); ++i)
      if (places[i].Top || (runsMove && places[i].Face)) candidates.push_back(i);
    int moving = movingCards();
    for (int step = 0; step < (Hard ? 3 * SteerSteps / 2 : SteerSteps) && moving > 0 && !candidates.empty();
         ++step) {
      size_t a = candidates[Rng() % candidates.size()];
      if (Hard) {
        // Only the cards that move are drawn.
        std::vector<size_t> movers;
        for (const size_t t : candidates)
          if (movesAt(cards[t])) movers.push_back(t);
        if (movers.empty()) break;
        a = movers[Rng() % movers.size()];
      } else if (!movesAt(cards[a])) {
        continue;
      }
      const size_t b = Rng() % cards.size();
      std::swap(cards[a], cards[b]);
      layOut(places, cards);
      const int now = movingCards();
      if (now <= moving) {
        moving = now;
      } else {
        std::swap(cards[a], cards[b]);
        layOut(places, cards);
      }
    }
    // Where moves are left, any card of a pile whose top card moves is drawn: a pile
    // that gives a loose group offers a card below its top (Masterpiece's rows), and
    // the moves are counted pile by pile onto every pile that takes them.
    if (moving > 0) {
      int pairs = movingPairs();
      for (int step = 0, since = 0; step < 20 * SteerSteps && since < DeepStall && pairs > 0; ++step, ++since) {
        std::vector<size_t> inMovers;
        for (size_t i = 0; i < places.size(); ++i)
          if (TCard* top = places[i].Pile->TopCard; top && cardMoves(top)) inMovers.push_back(i);
        if (inMovers.empty()) break;
        const size_t a = inMovers[Rng() % inMovers.size()], b = Rng() % cards.size();
        std::swap(cards[a], cards[b]);
        layOut(places, cards);
        const int now = movingPairs();
        if (now < pairs) since = 0;
        if (now <= pairs) {
          pairs = now;
        } else {
          std::swap(cards[a], cards[b]);
          layOut(places, cards);
        }
      }
    }
    board().ClearUndo();
  }

  struct TPlace {
    TDeck* Pile;
    bool Face, Shows, Top;
  };
  void layOut(const std::vector<TPlace>& Places, const std::vector<TCard*>& Cards) {
    for (const TPlace& p : Places)
      while (TCard* c = p.Pile->TopCard) p.Pile->RemoveCard(c);
    for (size_t i = 0; i < Places.size(); ++i) {
      Places[i].Pile->AddCard(Cards[i]);
      Cards[i]->SetFace(Places[i].Face);
      Cards[i]->SetVisible(Places[i].Shows);
    }
  }
  // Whether the piles' own rules let the top card C go to another pile, or act on a click.
  bool cardMoves(TCard* C) {
    TDeck* p = C->HostDeck;
    if (!p || p->TopCard != C) return false;
    if (p->OnSelect) {
      bool action = false, clickable = false, onClick = false;
      TCard* c = C;
      p->OnSelect(p, c, action, false, clickable, onClick);
      if (onClick) return true;
      if (!action) return false;
    }
    for (TDeck* q : board().Decks()) {
      if (q == p || !q->OnAddWithRule || !takesMouse(q)) continue;
      TCard* c = C;
      bool action = false;
      q->OnAddWithRule(q, c, action, false);
      if (action) return true;
    }
    return false;
  }
  // Whether C moves: a top card by the piles' rules, a face-up card below the top with
  // the cards on it by the drag's (where runs were seen to move).
  bool movesAt(TCard* C) {
    TDeck* p = C->HostDeck;
    if (!p) return false;
    if (p->TopCard == C) return cardMoves(C);
    if (!runsMove || !C->Face()) return false;
    const DragController drags(board());
    for (TDeck* q : board().Decks())
      if (q != p && takesMouse(q) && drags.couldDrag(*C, *q)) return true;
    return false;
  }
  // The top cards' moves, counted onto every pile that takes them.
  int movingPairs() {
    int n = 0;
    for (TDeck* p : board().Decks()) {
      TCard* top = p->TopCard;
      if (!top || !takesMouse(p)) continue;
      if (p->OnSelect) {
        bool action = false, clickable = false, onClick = false;
        TCard* c = top;
        p->OnSelect(p, c, action, false, clickable, onClick);
        if (onClick) ++n;
        if (!action) continue;
      }
      for (TDeck* q : board().Decks()) {
        if (q == p || !q->OnAddWithRule || !takesMouse(q)) continue;
        TCard* c = top;
        bool action = false;
        q->OnAddWithRule(q, c, action, false);
        if (action) ++n;
      }
    }
    return n;
  }
  int movingCards() {
    int n = 0;
    for (TDeck* d : board().Decks()) {
      if (!takesMouse(d)) continue;
      for (TCard* c = d->TopCard; c; c = runsMove ? c->CardBelow : nullptr)
        if (movesAt(c)) ++n;
    }
    return n;
  }
  // A run moved at a position judged in the present game's play, with click and drag.
  bool runsMove = false;
  static constexpr int SteerSteps = 40;
  static constexpr int DeepStall = 150;

  // Builds dead ends for a game the play did not bring to one: a deal played a little
  // at random, its stock spent, played on to where its check handler asks and its empty
  // piles filled, then its loose cards laid out again and again, each layout judged as
  // the play's positions are, after the check handler's ticks, until the actions find
  // nothing that changes the board. A layout out of which an action moved is laid out
  // again as that action left it, played on a few steps first while its stock still
  // holds cards that only play frees. True once a dead end was judged.
  bool build(int Number, TTally& T) {
    std::mt19937 rng(9001u + static_cast<std::uint32_t>(Number));
    const int ends = T.DeadEnds;
    for (std::uint32_t seed = 20; seed < 20 + BuildDeals && !T.Failed; ++seed) {
      if (!deal(Number, seed)) return false;
      std::mt19937 play(seed);
      stockPlay = 0;
      playRandomly(play, BuildSteps[(seed - 20) % 3]);
      for (int layout = 0; layout < LayoutsPerDeal && !T.Failed; ++layout) {
        spendTheStock(play);
        // A handler that asks only later in the game (Masterpiece's, once the
        // foundations hold more than four cards) is played on to where it asks.
        if (UnaskedRow(Number)) playOnUntilAsked(play);
        if (game->Won || !game->GameDealt) break;
        fillTheEmptyPiles(play);
        ++Built;
        shuffleTheLooseCards(rng, seed >= 20 + BuildDeals - 1);
        PlayerActions actions(*game);
        const bool asked = settle(T);
        if (game->Won || !game->GameDealt) break;
        bool changed = true;
        if (asked) judge(Number, seed, T, actions, changed);
        Actions += actions.Tried;
        if (T.DeadEnds > ends) return true;
        if (game->Stock && game->Stock->TopCard) playRandomly(play, LayoutPlay);
      }
    }
    return false;
  }
  // The empty piles filled, where their own rules let them take a top card from a pile
  // of two or more (not home nor the stock): the layout keeps every pile's count, and an
  // empty pile that takes any card is a move at every layout.
  void fillTheEmptyPiles(std::mt19937& Rng) {
    TSweepSteer steer(*this, Rng);
    for (int i = 0; i < 60 && game->GameDealt && !game->Won; ++i)
      if (!steer.Step({TOffer::Filling})) return;
  }
  void playOnUntilAsked(std::mt19937& Rng) {
    for (int i = 0; i < 40 && game->GameDealt && !game->Won && !SettleCheckHandler(*game, *answers); ++i)
      playRandomly(Rng, 4);
  }
  // A dead end laid out by hand on a deal of the game (see HandLaidGames), judged like
  // any other position; true where the message had to show there.
  bool handLaid(int Number, TTally& T) {
    constexpr std::uint32_t Seed = 7;
    const int ends = T.DeadEnds;
    if (!deal(Number, Seed) || !layOutByHand(Number, false)) return false;
    PlayerActions actions(*game);
    bool changed = true;
    if (settle(T)) judge(Number, Seed, T, actions, changed);
    Actions += actions.Tried;
    return T.DeadEnds > ends;
  }
  // A game of NeverStuckGames brought to where a game with a redeal limit is stuck:
  // nothing played but the pile that deals, clicked pass after pass until it has been
  // dealt again more times than any limit the game list gives. Every click must still
  // act (a pass that lays every card back where it lay writes its history), the message
  // must never show meanwhile, and at the end the message is judged against every
  // action like any other position. False, with the failure said, where the stock stops.
  bool turnsWithoutLimit(int Number, const TNeverStuck& Row, TTally& T) {
    constexpr std::uint32_t Seed = 4;
    constexpr int PastEveryLimit = RedealCode::MaxCount + 2;
    if (!deal(Number, Seed)) return false;
    ++T.Deals;
    game->AutoPlayOff = 1;
    const std::string name = std::to_string(Number) + " " + std::string(GameNames[static_cast<size_t>(Number)]);
    int redeals = 0, clicks = 0;
    for (; clicks < 4000 && redeals < PastEveryLimit && game->GameDealt && !game->Won; ++clicks) {
      TDeck* dealing = game->DealingPile();
      if (!dealing) {
        ADD_FAILURE() << "game " << name << ": after " << redeals << " redeals nothing deals any more, yet the "
                      << "table says: " << Row.Reason << "\n" << wholePosition();
        return false;
      }
      const bool redeal = !dealing->TopCard;
      const TPosition before = PositionOf(board());
      const int pass = board().Rotation_Counter(), index = board().UndoIndex;
      if (dealing->TopCard) dealing->TopCard->Click();
      else dealing->Click();
      if (TDeck* s = board().SelectedDeck) s->Click();
      if (PositionOf(board()) == before && board().Rotation_Counter() == pass && board().UndoIndex == index) {
        ADD_FAILURE() << "game " << name << ": after " << redeals << " redeals a click on the pile that deals does "
                      << "nothing, yet the table says: " << Row.Reason << "\n" << wholePosition();
        return false;
      }
      redeals += redeal;
      SettleCheckHandler(*game, *answers);
      if (game->YouAreStuck) {
        ADD_FAILURE() << "game " << name << ": the stuck message shows after " << redeals << " redeals while the "
                      << "stock still turns\n" << wholePosition();
        return false;
      }
    }
    game->AutoPlayOff = 0;
    EXPECT_EQ(redeals, PastEveryLimit) << "game " << name << " came to an end after " << clicks << " clicks on its "
                                       << "stock, yet the table says: " << Row.Reason;
    Turned += redeals;
    PlayerActions actions(*game);
    bool changed = false;
    judge(Number, Seed, T, actions, changed);
    Actions += actions.Tried;
    return redeals == PastEveryLimit && changed;
  }

  // The dead end of a game in HandLaidGames, on the dealt board, with no history; with
  // OneMoveOff, the same but for one card that gives a top card a move. False for a game
  // without one.
  //
  // Stay-at-home: ten rows of three cards of a suit each, the lowest under the highest
  // under the middle one, each suit's run beginning with the card its foundation wants
  // next and ending below the foundation's base. No top card has a neighbour in suit
  // outside its own row or fits a foundation, and no row is empty. One move off, row 1's
  // middle card and row 2's lowest trade places: the middle card, one above row 1's top
  // card in suit, then heads row 2 and goes onto row 1 with the cards on it.
  bool layOutByHand(int Number, bool OneMoveOff) {
    if (Number != 122) return false;
    const int base = game->FoundationBase;
    // The k-th card of a suit's foundation run, from its base, ranks wrapping.
    const auto nth = [base](int k) { return (base - 1 + k) % 13 + 1; };
    emptyAllPiles();
    const int home[] = {7, 4, 4, 7};  // so each suit leaves whole runs of three
    int row = 1;
    for (int suit = 1; suit <= 4; ++suit) {
      for (int k = 0; k < home[suit - 1]; ++k) put(F(suit), card(nth(k), suit));
      for (int a = home[suit - 1]; a < 13; a += 3, ++row)
        for (const int k : {a, a + 2, a + 1}) put(T(row), card(nth(k), suit));
    }
    if (row != 11) return false;
    if (OneMoveOff) {
      TCard* mid = T(1)->TopCard->CardBelow;
      TCard* low = T(2)->TopCard->CardBelow->CardBelow;
      const std::vector<TCard*> one{T(1)->TopCard->CardBelow->CardBelow, low, T(1)->TopCard};
      const std::vector<TCard*> two{mid, T(2)->TopCard->CardBelow, T(2)->TopCard};
      for (TDeck* d : {T(1), T(2)})
        while (TCard* c = d->TopCard) d->RemoveCard(c);
      for (TCard* c : one) put(T(1), c);
      for (TCard* c : two) put(T(2), c);
    }
    board().ClearUndo();
    return true;
  }

  // The last deal steers harder.
  static constexpr int BuildDeals = 4;
  static constexpr int LayoutsPerDeal = 25;
  static constexpr int LayoutPlay = 8;
  // The steps played before the stock is spent, deal by deal in turn: none leaves every
  // pile as dealt, more send more cards home and leave fewer to lay out.
  static constexpr int BuildSteps[] = {0, 40, 120};

  int Positions = 0, Shown = 0, RunsOnly = 0, Idle = 0, Sought = 0, Built = 0, Turned = 0;
  int JudgedIn[std::size(PlayerSettings)] = {};  // the walks' positions judged, by the player's settings
  long long Actions = 0, SeekMoves = 0;
};

TEST_P(StuckSweepTest, TheStuckMessageShowsExactlyWhereNoActionChangesTheBoard) {
  const TGameRange r = GetParam();
  int deals = 0, deadEnds = 0, unasked = 0;
  std::string notYet, perGame;
  for (int n = r.First; n <= r.Last; ++n) {
    const std::string name = std::to_string(n) + " " + std::string(GameNames[static_cast<size_t>(n)]);
    const TUnasked* quiet = UnaskedRow(n);
    const TNeverStuck* never = NeverStuckRow(n);
    const bool exempt = (quiet && quiet->Never) || never;
    // Each game draws from a generator of its own, so what it comes to does not hang on
    // the games played before it in the range.
    std::mt19937 rng(72u + static_cast<std::uint32_t>(n));
    runsMove = false;
    TTally t;
    for (std::uint32_t seed : {1u, 2u, 3u}) walk(n, seed, seed - 1, rng, t);
    for (std::uint32_t seed = 4; seed < 4 + SeekDeals && !t.Failed && t.DeadEnds == 0 && !exempt; ++seed)
      seek(n, seed, rng, t);
    if (!t.Failed && t.DeadEnds == 0 && !exempt) {
      if (HandLaid(n)) {
        handLaid(n, t);
        // The reason the dead end is laid out by hand: the sweep's own layouts do not
        // get there.
        TTally layouts;
        EXPECT_FALSE(build(n, layouts)) << "game " << name << ": the sweep's own layouts now come to a dead end: "
                                        << "take it off HandLaidGames";
        t.Failed = t.Failed || layouts.Failed;
      } else if (!UnbuiltRow(n)) {
        build(n, t);
      }
    }
    if (never && !t.Failed) turnsWithoutLimit(n, *never, t);
    deals += t.Deals;
    deadEnds += t.DeadEnds;
    unasked += t.Unasked;
    perGame += " " + std::to_string(n) + ":" + std::to_string(t.Judged) + "/" + std::to_string(t.DeadEnds);
    if (t.Failed) continue;
    if (quiet) {
      EXPECT_GT(t.Unasked, 0) << "game " << name << ": its handler asked the stuck test wherever it was played, "
                              << "yet the table says: " << quiet->Reason;
      if (quiet->Never) {
        EXPECT_EQ(t.Judged, 0) << "game " << name << ": its handler asked the stuck test at " << t.Judged
                               << " positions, yet the table says: " << quiet->Reason;
      }
    } else
      EXPECT_EQ(t.Unasked, 0) << "game " << name << ": its check handler left the stuck test unasked at "
                              << t.Unasked << " positions";
    if (never) {
      EXPECT_EQ(t.DeadEnds, 0) << "game " << name << " came to a dead end where the message had to show, yet the "
                               << "table says: " << never->Reason;
    } else if (quiet && quiet->Never) {
      EXPECT_EQ(t.DeadEnds, 0) << "game " << name << " showed the stuck message, yet the table says: "
                               << quiet->Reason;
    } else if (NotYetStuck(n)) {
      EXPECT_EQ(t.DeadEnds, 0) << "game " << name << " now comes to a dead end: take it off NotYetStuckGames";
      notYet += " " + std::to_string(n);
    } else {
      EXPECT_GT(t.DeadEnds, 0) << "game " << name << " came to no dead end where the message has to show in "
                               << t.Deals << " deals (" << t.IdleEnds
                               << " where the stuck test's own rules count a move): its message is untried";
    }
  }
  std::printf("%d deals (%d played towards a dead end, %lld steps; %d laid out again; %d redeals of the endless "
              "stocks), %d positions judged: the message shown at %d "
              "(%d with only a run to move), %d of them dead ends where it had to; not shown where only a lit "
              "button or an idle redeal is left at %d; %d positions where a handler named above makes no stuck "
              "test; %lld actions tried; no dead end yet:%s\n",
              deals, Sought, SeekMoves, Built, Turned, Positions, Shown, RunsOnly, deadEnds, Idle, unasked, Actions,
              notYet.c_str());
  std::printf("per game, positions judged/dead ends:%s\n", perGame.c_str());
  std::printf("the walks' positions judged with each of the player's settings:");
  for (size_t m = 0; m < std::size(PlayerSettings); ++m) {
    std::printf(" %s: %d;", PlayerSettings[m].Name, JudgedIn[m]);
    EXPECT_GT(JudgedIn[m], 0) << PlayerSettings[m].Name;
  }
  std::printf("\n");
}

// Stay-at-home's dead end laid out by hand, which the sweep judges, and the same one
// move off: every action of the player's is tried, none changes the board at the dead
// end and the message shows; one move off, a move changes it and the message goes.
class StuckByHandTest : public StuckSweepTest {};

TEST_F(StuckByHandTest, StayAtHomeShowsTheMessageAtADeadEndAndNotOneMoveFromIt) {
  for (const bool oneMoveOff : {false, true}) {
    SCOPED_TRACE(oneMoveOff ? "one move off" : "dead end");
    ASSERT_TRUE(deal(122, 7));
    ASSERT_TRUE(layOutByHand(122, oneMoveOff));
    ASSERT_TRUE(SettleCheckHandler(*game, *answers)) << "the handler asks once the foundations hold 22 cards";
    PlayerActions actions(*game);
    const StuckVerdict v = JudgeStuckMessage(*game, actions);
    EXPECT_EQ(v.Fault(), "") << BoardPosition(board(), true);
    EXPECT_EQ(v.Shown, !oneMoveOff);
    EXPECT_EQ(v.Changed.has_value(), oneMoveOff);
  }
}

// Thirteen ranges of thirty games: the play towards a dead end makes a range of this
// sweep cost more than one of the other sweeps' eight.
std::vector<TGameRange> StuckRanges() {
  std::vector<TGameRange> out;
  for (int first = 0; first < GameCount; first += 30) out.push_back({first, std::min(first + 29, GameCount - 1)});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Variations, StuckSweepTest, ::testing::ValuesIn(StuckRanges()), GameRangeName);

}  // namespace
}  // namespace orv::test
