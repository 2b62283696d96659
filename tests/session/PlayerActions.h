#pragma once

// Everything a player can do to a board, tried for real, one action after another,
// until one changes the board: a drag of each pile's top card to every pile, a click on
// every pile (the stock's deal and redeal among them), a double click on every pile, a
// click move from every pile to every other, a right-click move, the board's button,
// and last a drag of every face-up run (a card with cards on it) to every pile. Only
// piles and cards a pointer can reach count: in play, visible and on the table. The
// first action that changes the board is left made, so a walk can play on from it; an
// action that changes nothing leaves nothing selected behind it. Drags are tried where
// the player drags cards, click moves where the player clicks them, the right-click move
// with the combination the player's setting gives it (the right button alone, or with
// Ctrl), and a refused click move keeps the card picked up or drops it as the player's
// warning setting says. A drag goes as the
// player's does, through the board's mouse handling: a press on a part of the card that
// shows, a pull past the threshold, a release over a part of the pile that shows; what
// it did is read off the board, never asked of the drag's own questions, so a drop rule
// the stuck test trusts wrongly shows up as a drag that moves nothing (or something).

#include "cardtable/DragController.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/GameSession.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orv::test {

// The cards of every pile with their faces, and the score: what a player's action
// changes on the board.
inline std::uint64_t BoardFingerprint(const TBoard& b) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(b.Score())));
  for (const TDeck* d : b.Decks()) {
    mix(0x10000u + static_cast<unsigned>(d->DeckID()));
    for (const TCard* c = d->TopCard; c; c = c->CardBelow)
      mix(static_cast<unsigned>(c->CardID()) * 2u + (c->Face() ? 1u : 0u));
  }
  return h;
}

class PlayerActions {
 public:
  enum class Kind { Drag, Click, DoubleClick, ClickMove, RightClick, Button, RunDrag };

  struct Change {
    Kind How;
    std::string What;  // the action, by pile numbers and card ids
  };

  explicit PlayerActions(GameSession& Session) : s_(Session), b_(Session.Board()) {}

  // Tries every action in turn; the first that changes the board is left made and
  // returned. None: no card changed (a redeal may have spent a pass, see IdleRedeal).
  std::optional<Change> FirstChange() {
    before_ = BoardFingerprint(b_);
    IdleRedeal = false;
    dropSelection();
    unliftable_.clear();
    std::optional<Change> found = firstChange();
    dropSelection();
    return found;
  }

  // The last FirstChange clicked the pile that redeals and the click redealt (it spent
  // a pass or wrote history) without changing a card: a restack that lays every card
  // back where it lay, or a pass through an empty stock.
  bool IdleRedeal = false;
  // Actions tried, over every call.
  long long Tried = 0;

 private:
  bool changed() {
    ++Tried;
    return !s_.GameDealt || BoardFingerprint(b_) != before_;
  }

  void dropSelection() {
    if (TDeck* d = b_.SelectedDeck) {
      if (d->TopCard) d->TopCard->SetSelected(false);
      b_.SelectedDeck = nullptr;
    }
    b_.ClickDeselected = nullptr;
    b_.CandidateCount = 0;
  }

  // A pile the pointer can reach: in play and on the table, not parked beyond its edge.
  static bool reachable(const TDeck* d) {
    const QRect r = d->BoundsRect();
    return d->Visible() && d->Enabled() && r.right() > 0 && r.bottom() > 0;
  }

  // A click lands on the pile's top card when it has one, else on the pile itself.
  static void click(TDeck* d) {
    if (d->TopCard) d->TopCard->Click();
    else d->Click();
  }

  static std::string pile(const TDeck* d) { return "pile " + std::to_string(d->DeckID()); }
  static std::string card(const TCard* c) { return "card " + std::to_string(c->CardID()); }

  // The first of a grid of points over R where Hits holds, if any.
  template <typename Hit>
  static std::optional<QPoint> pointOver(const QRect& R, const Hit& Hits) {
    for (const int fy : {1, 3, 5, 7})
      for (const int fx : {1, 3, 5, 7})
        if (const QPoint at(R.left() + R.width() * fx / 8, R.top() + R.height() * fy / 8); Hits(at)) return at;
    return std::nullopt;
  }

  // A point of the card's face the pointer reaches (no other card or pile lies over
  // it there); none where the card is wholly covered.
  std::optional<QPoint> visiblePart(const TCard* c) const {
    return pointOver(c->BoundsRect(), [this, c](QPoint at) { return b_.ItemAt(at) == c; });
  }

  // A point over which a released group goes to the pile: one of its cards that
  // shows, the top card first, or the empty pile itself.
  std::optional<QPoint> dropPoint(TDeck* to) const {
    const auto over = [this, to](QPoint at) {
      const TBoardItem* item = b_.ItemAt(at);
      return item == to || (to->TopCard && item && item->ItemKind() == TBoardItem::Kind::Card &&
                            static_cast<const TCard*>(item)->HostDeck == to);
    };
    for (const TCard* c = to->TopCard; c; c = c->CardBelow)
      if (const std::optional<QPoint> at = pointOver(c->BoundsRect(), over)) return at;
    return pointOver(to->BoundsRect(), over);
  }

  // The player's drag of c (and the cards on it) onto to. A card that does not lift
  // under the pointer is not pressed again for the other piles.
  std::optional<Change> drag(TCard* c, TDeck* to, Kind How) {
    EngineContext& ctx = EngineContext::current();
    if (!ctx.DragToMove || unliftable_.count(c)) return std::nullopt;
    const std::optional<QPoint> grip = visiblePart(c);
    if (!grip) {
      unliftable_.insert(c);
      return std::nullopt;
    }
    TDeck* from = c->HostDeck;
    const int pull = ctx.DragThreshold + 3;
    drags_.press(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, *grip);
    drags_.move(Qt::LeftButton, Qt::NoModifier, *grip + QPoint(pull, pull));
    // Over the pile as it shows with the group lifted off the table.
    const std::optional<QPoint> over = drags_.dragging() ? dropPoint(to) : std::nullopt;
    // Let go away from the card where it did not lift, so the release is no click.
    const QPoint release = over ? *over : *grip + QPoint(c->BoundsRect().width() * 2, c->BoundsRect().height() * 2);
    if (!drags_.dragging()) unliftable_.insert(c);
    drags_.move(Qt::LeftButton, Qt::NoModifier, release);
    drags_.release(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, release);
    if (changed()) return Change{How, "a drag of " + card(c) + " from " + pile(from) + " to " + pile(to)};
    return std::nullopt;
  }

  std::optional<Change> firstChange() {
    std::vector<TDeck*> piles;
    for (TDeck* d : b_.Decks())
      if (reachable(d)) piles.push_back(d);

    for (TDeck* p : piles)
      if (TCard* top = p->TopCard; top && top->Face())
        for (TDeck* q : piles)
          if (q != p)
            if (auto c = drag(top, q, Kind::Drag)) return c;

    for (TDeck* p : piles) {
      const bool redeals = s_.ClickDealsOrRedeals(p);
      const int pass = b_.Rotation_Counter(), index = b_.UndoIndex;
      const size_t records = b_.UndoList.size();
      click(p);
      if (changed()) return Change{Kind::Click, "a click on " + pile(p)};
      if (redeals && (b_.Rotation_Counter() != pass || b_.UndoIndex != index || b_.UndoList.size() != records))
        IdleRedeal = true;
      dropSelection();
    }

    // A double click through the mouse handling too: its release ends it, and a drag
    // may start after it.
    for (TDeck* p : piles) {
      TCard* top = p->TopCard;
      if (!top) continue;
      const std::optional<QPoint> at = visiblePart(top);
      if (!at) continue;
      drags_.press(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, *at);
      drags_.release(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, *at);
      if (p->TopCard == top) {
        drags_.doubleClick(Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, *at);
        drags_.release(Qt::LeftButton, Qt::NoButton, Qt::NoModifier, *at);
      }
      if (changed()) return Change{Kind::DoubleClick, "a double click on " + pile(p)};
      dropSelection();
    }

    for (TDeck* p : piles) {
      if (!p->TopCard) continue;
      for (TDeck* q : piles) {
        if (q == p) continue;
        // The first click picks the top card up; a refused move leaves it picked up.
        if (b_.SelectedDeck != p) {
          dropSelection();
          p->TopCard->Click();
          if (changed()) return Change{Kind::Click, "a click on " + pile(p)};
          if (b_.SelectedDeck != p) break;
        }
        click(q);
        if (changed()) return Change{Kind::ClickMove, "a click move from " + pile(p) + " to " + pile(q)};
      }
      dropSelection();
    }

    // Through the pointer: the other combination shows a covered card whole instead.
    const Qt::KeyboardModifiers moves =
        EngineContext::current().RightClickMoves ? Qt::NoModifier : Qt::KeyboardModifiers(Qt::ControlModifier);
    for (TDeck* p : piles)
      if (TCard* top = p->TopCard; top && top->Face()) {
        const std::optional<QPoint> at = visiblePart(top);
        if (!at) continue;
        drags_.press(Qt::RightButton, Qt::RightButton, moves, *at);
        drags_.release(Qt::RightButton, Qt::NoButton, moves, *at);
        if (changed()) return Change{Kind::RightClick, "a right-click move of " + card(top) + " on " + pile(p)};
        dropSelection();
      }

    if (TBoardButton* button = s_.RedealButton;
        button && button->Visible() && button->Enabled() && button->OnClick) {
      button->Click();
      if (changed()) return Change{Kind::Button, "a press of the board's button"};
    }

    // Runs last: the drag of a face-up card with face-up cards on it.
    for (TDeck* p : piles)
      if (TCard* top = p->TopCard; top && top->Face())
        for (TCard* c = top->CardBelow; c && c->Face(); c = c->CardBelow)
          for (TDeck* q : piles)
            if (q != p)
              if (auto change = drag(c, q, Kind::RunDrag)) return change;
    return std::nullopt;
  }

  GameSession& s_;
  TBoard& b_;
  DragController drags_{b_};
  std::set<const TCard*> unliftable_;  // in this position
  std::uint64_t before_ = 0;
};

// The stuck message against the player's actions at one position: where it shows, no
// action changes the board; where it does not, one does. The stuck test's own rules
// give three answers that are no fault of a game:
// - it asks each pile about its top card only, so a face-up run that could move where
//   no top card can leaves the message showing;
// - a lit board button counts as a move, whether or not its press changes anything
//   (Monte Carlo's and Marriages' button stays lit over a full grid);
// - an empty stock showing the redeal look counts as a move, and so does a redeal left
//   while a click can ask for it, even where the redeal lays every card back where it
//   lay or gathers no card at all.
// A top card moved alone into an empty pile is a change like any other here, as it is
// a move to the stuck test.
struct StuckVerdict {
  bool Shown = false;                            // the message the status bar shows
  std::optional<PlayerActions::Change> Changed;  // the first action that changed the board
  bool ButtonLit = false;                        // the board's button, lit before the actions
  bool IdleRedeal = false;                       // a redeal that changed no card
  // The stuck test's own rules answered, not the game (see above).
  bool RunOnly() const { return Shown && Changed && Changed->How == PlayerActions::Kind::RunDrag; }
  bool CountedIdle() const { return !Shown && !Changed && (ButtonLit || IdleRedeal); }
  // Empty when the message and the actions agree.
  std::string Fault() const {
    if (Shown && Changed && !RunOnly()) return "the stuck message shows, yet " + Changed->What + " changed the board";
    if (!Shown && !Changed && !CountedIdle()) return "no stuck message, yet no action a player has changes the board";
    return {};
  }
};

// Runs the check handler as its timer does until it rests. True when it set the stuck
// message on the way; the handlers of a few games make no stuck test, and there the
// message never shows. Answers counts the game's calls that set the message.
inline bool SettleCheckHandler(GameSession& Session, const int& Answers) {
  const int before = Answers;
  TTimer& t = Session.CheckTimer();
  for (int i = 0; i < 8 && t.Enabled() && t.HasOnTimer(); ++i) t.Fire();
  return Answers != before;
}

// The stuck message, as the check handler last set it, against every action a player
// has.
inline StuckVerdict JudgeStuckMessage(GameSession& Session, PlayerActions& Actions) {
  StuckVerdict v;
  v.Shown = Session.YouAreStuck;
  const TBoardButton* button = Session.RedealButton;
  v.ButtonLit = button && button->Visible() && button->Enabled();
  v.Changed = Actions.FirstChange();
  v.IdleRedeal = Actions.IdleRedeal;
  return v;
}

}  // namespace orv::test
