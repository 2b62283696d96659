#pragma once

// Play steered towards a win, for whatever plays a game by itself: the demonstration,
// the rules pages' trials, the tests' sweeps. One step is the first offered move that
// leads to a position not stood on before, no card being taken back off a foundation;
// where no move changes the board, a click on the dealing pile; where that changes
// nothing either, a press of the board's redeal button. Positions are compared whole.
//
// Every player plays so; what a player has of its own are the hooks: the order the
// moves are offered in, a further say on a move, how a move is shown and played, how a
// click or press is made, whether another pass through the stock may still be taken,
// and where the table (its board, stock and button) is.

#include "cardtable/Position.h"
#include "cardtable/TBoard.h"

#include <set>
#include <utility>
#include <vector>

namespace orv {

class TBoardButton;
class TCard;
class TDeck;

// A click on Pile would deal or redeal. Stock's when it holds a card its click turns (a
// stock whose click only picks its card up moves it as any pile's card moves), or is
// empty and shows the redeal look; any other pile's only when it is empty, shows the
// redeal look and has a handler for that click (a game whose pass stock is a pile of its
// own). Never a pile that refuses clicks or is not in play.
bool ClickDealsOrRedeals(TDeck* Pile, const TDeck* Stock);
// The pile whose click deals or redeals now: Stock first, then the board's other piles
// in creation order; nil when no click does.
TDeck* DealingPile(const TBoard& Board, TDeck* Stock);

class TSteer {
public:
    TSteer() = default;
    TSteer(const TSteer&) = delete;
    TSteer& operator=(const TSteer&) = delete;
    virtual ~TSteer() = default;

    enum class TKind { None, Move, Deal, Button };
    struct TStep {
        // What changed the board, or ended the deal; None when nothing did.
        TKind Kind = TKind::None;
        // The move's card, the pile it left and the one it went to.
        TCard* Card = nullptr;
        TDeck* From = nullptr;
        TDeck* To = nullptr;
        // A pass through a spent stock: the empty dealing pile's click, the button.
        bool Redeal = false;
        // The deal is gone: the step ended it.
        bool Ended = false;
        bool Changed() const { return Kind != TKind::None && !Ended; }
    };

    // One step. The position it starts from counts as stood on.
    TStep Step();
    // The move a step would try first.
    bool FirstMove(TCard*& Card, TDeck*& To);
    // A move that the step may play: not off a foundation, let by the player, and not
    // to a position stood on.
    bool Playable(TCard* Card, TDeck* To);
    // Notes the board's position as stood on; false when it was already.
    bool StandOn();
    void Forget() { seen_.clear(); }

protected:
    // The table.
    virtual TBoard& board() const = 0;
    virtual TDeck* stock() const = 0;
    virtual TBoardButton* redealButton() const = 0;
    // The deal is on the board.
    virtual bool inPlay() const = 0;

    // The position's moves in the order they are tried. By default the hint's list, as
    // the hint walks it: one the hint has begun goes on from where the hint stands.
    virtual std::vector<TCandidate> offered();
    // The player's own say on a move.
    virtual bool allow(TCard* Card, TDeck* To);
    // Plays the move; false where that ended the deal. By default the player's clicks,
    // a selection the game refused dropped.
    virtual bool play(TCard* Card, TDeck* To);
    // After a move the game let come to nothing.
    virtual void passOver(TCard* Card, TDeck* To);
    // Clicks the dealing pile; false where that ended the deal.
    virtual bool clickDealing(TDeck& Pile);
    virtual void pressButton(TBoardButton& Button);
    // Another pass through the spent stock may be taken: asked just before one is.
    virtual bool mayRedeal();

private:
    // Moves tried in this step, by card and destination pile's number: a click that
    // came to nothing may have laid the piles anew.
    using TTried = std::set<std::pair<const TCard*, int>>;
    bool pick(const TTried& Tried, TCard*& Card, TDeck*& To);
    bool live() const;

    TPositionSet seen_;
};

} // namespace orv
