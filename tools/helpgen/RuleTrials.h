#pragma once

// What the piles of a game take, found by trying: the game is dealt with several
// shuffles, its first check tick is run (as the timer would, before any move), and then
// every card a player could pick up is offered to every pile through the pile's own
// accept routine, in a dry run, exactly as the stuck test asks it. The answers are
// kept, with the pile's status bar text at the time, so that what a page says about
// a pile can be held against what the pile did. Piles are tried as dealt, emptied
// (their cards lifted off for the try and put back), and after some random moves, so
// that empty and built piles are both reached where the game can reach them; some of
// the longer deals play on, steered by the engine's own move finder towards filled
// foundations, emptied piles and moving runs, which random moves seldom reach.

#include "Piles.h"

#include "session/GameSession.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orv::helpgen {

// How the cards of a moving run lie on each other, bottom up: a bit is set when every
// card of the run is of that shape on the card below it.
// GameTrials::StuckBottoms: not asked, stuck, free.
constexpr char kBottomStuck = 1, kBottomFree = 2;

namespace RunShape {
constexpr std::uint16_t DownInSuit = 1 << 0, DownAlternate = 1 << 1, DownAny = 1 << 2, DownSameColour = 1 << 3,
                        DownOtherSuit = 1 << 4, UpInSuit = 1 << 5, UpAlternate = 1 << 6, UpAny = 1 << 7,
                        UpSameColour = 1 << 8, UpOtherSuit = 1 << 9;
}

// The ways a card reached a pile (or would): the pile's accept routine, as the
// right-click move and the stuck test ask it; a drag, which asks the pile's drag rule
// where it has one; a click on the empty pile, where the game fills it itself; a click
// on a card and a second click on an empty pile, played for real; the game's own
// moves at its check tick; and the cards a click on the stock deals.
namespace Route {
constexpr std::uint8_t Rule = 1 << 0, Drag = 1 << 1, EmptyClick = 1 << 2, Auto = 1 << 3, Click = 1 << 4, Stock = 1 << 5;
constexpr std::uint8_t Player = Rule | Drag | EmptyClick | Click;
}

// The stages of a game a pile's rules may change with, as bits of a position: a
// foundation holds a card (the base of the foundations is chosen), the stock has run
// out once in the deal (its first pass is over), every reserve pile is empty. A
// position's stage is the set of those that hold; a rule seen in one stage only says
// nothing of another.
namespace Stage {
constexpr std::uint8_t Founded = 1 << 0, Passed = 1 << 1, ReserveOut = 1 << 2;
constexpr int Count = 8;  // the stages, as sets of those bits
}

// One card offered to a pile, and the pile's answer.
struct Answer {
  std::uint8_t TopRank = 0, TopSuit = 0;  // the pile's top card; 0: the pile was empty
  bool TopDown = false;                   // the top card lay face down: nothing is built on it
  static constexpr std::uint8_t CountCap = 15;
  std::uint8_t Count = 0;                 // cards on the pile, CountCap for that many or more
  std::uint8_t Rank = 0, Suit = 0;        // the card that would land: the bottom card of what moves
  std::uint8_t Run = 1;                   // cards that would move
  std::uint16_t Shape = 0;                // RunShape bits of the moving cards
  std::uint8_t TipRank = 0;               // the rank the empty pile's text named at the time, 0 none
  bool TipAsDealt = true;                 // the pile's text was the one it had at the deal
  bool SourceAsDealt = true;              // the source's text was the one it had at the deal
  bool Accepted = false;                  // by some route of Routes
  std::uint8_t Routes = 0;                // Route bits that took the card
  bool Top = true;                        // the card lay on top of its pile
  bool Movable = false;                   // a top card some pile took in that position
  std::int16_t Target = -1, Source = -1;  // indexes in the shown piles of the deal
  PileKind From = PileKind::Other;        // the kind of the pile the card came from
  std::int16_t Tip = -1;                  // the target's text at the time, in GameTrials::Tips
  std::uint8_t Stage = 0;                 // Stage bits of the position
  // Asked of a pile emptied for a moment (its cards lifted off for the try), not one
  // play emptied; Around: bit k where a pile of kind k held cards then.
  bool Lifted = false;
  std::uint16_t Around = 0;
  auto operator<=>(const Answer&) const = default;
};

// A free card that a foundation took, in a position where the game's check ticks, fired
// again and again, moved nothing: a card the game leaves for the player to play up.
struct StayedCard {
  std::int16_t Source = -1, Target = -1;  // indexes in the shown piles of the deal
  PileKind From = PileKind::Other;        // the kind of the pile it lies on
  std::uint8_t Rank = 0, Suit = 0;
  bool TargetEmpty = false;  // the foundation that took it was empty
  bool Autoplay = true;      // Autoplay was on
  std::uint8_t Base = 0;     // the bottom rank of the first foundation that held cards; 0 none did
  int Ticks = 0;             // the check ticks it stayed through
};

struct GameTrials {
  int Deals = 0;              // deals tried
  bool SameLayout = true;     // every deal showed the same piles as the first
  std::vector<PileKind> Kinds;  // of the shown piles of the first deal, by index
  // By index, the name the page gives a pile where the kind's word would not do, in
  // lower case and for one pile ("cell" for one-card piles the status bar calls the
  // reserve); empty for the others.
  std::vector<QString> Names;
  std::vector<std::pair<int, int>> Places;  // their left and top edges on the board, by index
  std::vector<QString> Tips;  // the texts answers refer to
  // By index, the row of the pile: piles of one kind that showed the same words at the
  // first deal share one, and play alike.
  std::vector<int> Rows;
  // Each once: every answer of an empty pile, and the cards a pile with cards took.
  std::vector<Answer> Answers;
  std::vector<int> StartScores;  // after the first check tick, one per deal
  std::vector<int> DealtScores;  // before it
  std::uint16_t RanksInPlay = 0;  // bit r: the game plays with cards of rank r
  std::vector<char> Held;  // by pile: it held a card in some position tried
  std::uint16_t RanksOffered = 0;  // bit r: a top card of rank r that some pile took was offered
  // By pile: bit n (1..31, 31 for more) where a click on a stock with cards put n cards
  // on the pile, before the game's check tick could move them on.
  std::vector<std::uint32_t> StockGains;
  // By pile: bit n (1..31, 31 for more) where a pile held n cards after a click on the
  // stock put cards on it.
  std::vector<std::uint32_t> StockHeld;
  int StockClicks = 0;  // clicks on a stock that held cards
  std::vector<char> Moved;  // by pile: its cards changed in a move the trials made (a click, a tick)
  // By pile: it was empty in a position the play reached. A pile emptied for a moment
  // (its cards lifted off for a try) is not: that says what it would take, not that
  // play can empty it.
  std::vector<char> EmptyInPlay;
  // By pile: bit s where it was empty and in play in a position of stage s (a set of
  // Stage bits) that the play reached.
  std::vector<std::uint16_t> EmptyStages;
  // By pile: bit k where play took its last card and the game put another there at
  // once (in the move, or at the check tick after it), the top card of a pile of kind
  // k: the pile is empty with other cards around only once piles of those kinds have
  // none (Grandfather's grid piles, refilled from the waste or the stock).
  std::vector<std::uint16_t> RefilledFrom;
  // By pile: bit k where, emptied for a moment in a position no player meets it empty in
  // (UnmetEmpty), it was offered a card of a pile of kind k: what its accept routine was
  // asked, in answers not kept.
  std::vector<std::uint16_t> UnmetFrom;
  // By pile: kBottomStuck where its bottom card, face up, could not be picked up once
  // the cards on it were lifted off (King's Way's Kings, Queens and Jacks' Queens), in
  // the latest position that asked, kBottomFree where it could: the pile never empties
  // unless play was seen to empty it (NeverEmpties).
  std::vector<char> StuckBottoms;
  // The refusals of a pile with cards, which are not kept as answers: by pile, then by
  // the text it showed, bit k where it refused a card from a pile of kind k.
  std::vector<std::vector<std::uint16_t>> Refusals;
  // Runs out of order (some card of the run not one rank from the card below it) that a
  // built tableau pile refused, offered by their bottom card: what a page's words that
  // any group moves are held against.
  std::vector<Answer> RefusedRuns;
  // Top cards that a pile with cards, its top card face up, refused while some other
  // pile took them, of its top card's rank or one rank from it: each once by pile, top
  // card, card, kind of source, text and stage. What words on building are held against
  // in a stage of the game where no card that fits went on the piles (Chessboard's rows
  // before the base is chosen).
  std::vector<Answer> RefusedFits;
  // The free cards the check ticks left where a foundation took them (StayedCard); and
  // by pile kind, bit k where the check tick moved a card from a pile of kind k to a
  // foundation.
  std::vector<StayedCard> Stayed;
  std::uint16_t AutoUpFrom = 0;
  // By pile: bit s where it was in play (shown, not locked) in a position of stage s (a
  // set of Stage bits) that the trials asked about.
  std::vector<std::uint16_t> LiveStages;
  // By pile: bit s where, in a position of stage s that the trials asked about, it was in
  // play with a face-up top card that a player could pick up (Picked), or one that its
  // select routine kept a player from picking up (Unpicked: Dutchess's waste before the
  // base is chosen).
  std::vector<std::uint16_t> PickedStages, UnpickedStages;
};

struct TrialPlan {
  std::vector<std::uint32_t> Seeds;
  int Moves = 10;      // random moves tried after the deal, in each deal
  // Every LongEvery-th deal (the first among them) is played on longer, to reach what a
  // player reaches later (a used stock and its redeal, an emptied reserve).
  int LongMoves = 40;
  int LongEvery = 5;
  // The first SteeredDeals of them then play on for up to SteeredMoves moves more,
  // steered by the engine's own move finder as a player who means to win: built
  // foundations, emptied piles, long runs.
  int SteeredDeals = 2;
  int SteeredMoves = 150;
  // Steered moves in a row that change none of a game's ground (foundations, emptied
  // piles, face-down cards, the stock) before the play stops: it walks through new
  // positions that get nowhere.
  int SteeredIdle = 40;
  // Check ticks that must move nothing before a free card that a foundation takes is
  // counted as one the game leaves where it is.
  int RestTicks = 20;
  bool Offer = true;   // false: only the starting scores are read
  // Runs right after each deal, before the first check tick, with the piles shown.
  std::function<void(const std::vector<ShownPile>&)> AtDeal;
  // Runs right after the first check tick, the first position a player sees: until
  // then the cards lie as dealt, and nothing a pile does there is a rule.
  std::function<void(const std::vector<ShownPile>&)> AfterFirstTick;
};

// The piles, by index, that held cards and that nothing went to or came from in any
// trial, by any route: piles that only show cards (a display card, an indicator).
std::vector<char> StillPiles(const GameTrials& Trials);

// The piles, by index, that lie under another pile at the same place on the board (one
// listed after them, drawn over them) and that never held a card nor took one in any
// trial: a player never sees them, nor plays to them.
std::vector<char> CoveredPiles(const GameTrials& Trials);

// Whether play was seen to empty some pile of Piles (indexes in the shown piles).
bool EmptiedInPlay(const GameTrials& Trials, const std::vector<int>& Piles);

// Whether the pile (an index in the shown piles) never empties: a player picked up
// cards above its bottom card, its bottom card alone could not be picked up, and play
// never emptied it. What it would take empty is no rule of the game.
bool NeverEmpties(const GameTrials& Trials, int Pile);

// The kinds of pile (bit k for kind k) the game was seen to refill the piles of the row
// of Pile from at once (RefilledFrom), and the other piles of its kind from piles of
// other kinds, where they were refilled from some kind the row was, or the row never
// was: the piles of a row play alike, and which source a refill takes depends on the
// position (the waste, or the stock once the waste is empty).
std::uint16_t RefillSources(const GameTrials& Trials, int Pile);

// The kinds of pile (bit k for kind k) that must all be spent for Pile to stand empty:
// those that refill it at once (RefillSources), and those that feed them in turn, the
// stock the waste, and the piles that refill a source of another row (Shady Lanes'
// reserves, which refill its tableau, from the waste or the stock). None where the game
// was never seen to refill the pile.
std::uint16_t SpentSources(const GameTrials& Trials, int Pile);

// Whether an answer of a pile emptied for a moment stands for a position no player
// meets: the pile never empties, or some kind of pile that must be spent for it to
// stand empty (SpentSources) held cards then. Such answers are not kept.
bool UnmetEmpty(const GameTrials& Trials, const Answer& A);

// Whether some pile of Piles (indexes in the shown piles) that the game refills at once
// was asked, empty, where every kind of pile that must be spent for it to stand empty
// held no cards: what it takes once its source is spent, the only positions it stands
// empty in.
bool AskedOnceSpent(const GameTrials& Trials, const std::vector<int>& Piles);

// Tries the game on Session (a window-free game set with animation off): deals each
// seed, runs the first check tick, and offers cards as described above. The piles are
// the ones shown at the deal, by their index in ShownPiles. Leaves the last deal on the
// board, played on.
GameTrials TryGame(GameSession& Session, int Game, const TrialPlan& Plan);

// Plays the deals of Plan on, as TryGame does, and adds what the piles did to Trials
// (which TryGame made for the same game): more play where the first trials left a rule
// unconfirmed.
void TryMore(GameSession& Session, int Game, const TrialPlan& Plan, GameTrials& Trials);

}  // namespace orv::helpgen
