#pragma once

namespace orv {

class TBoard;
class TCard;
class TDeck;

// The message and caption of a refused click move.
inline constexpr const char* MoveNotAllowedText = "This move is not allowed";
inline constexpr const char* MoveNotAllowedCaption = "ORV Derazaduv Uzozezuzod";

// The single-click move of Card to its first candidate destination (the right-click
// move). A pile whose click acts gets its full click instead. True when something ran.
bool ClickMoveCard(TCard* Card);
// A click move from Source onto Dest: Source's top card is selected as the player's
// first click selects it, then Dest is clicked. False, with nothing clicked, when a click
// on Source would act by itself or select nothing.
bool ClickMoveTo(TDeck* Source, TDeck* Dest);
// Moves the selected (or Card's) pile's card towards the next candidate destination
// through that pile's click (the Ctrl-click move). True when a click ran.
bool MoveToNextTarget(TCard* Card);

// The board's CheckTimer stays off while the player's move runs and comes back on
// afterwards only when a game installed its check handler. Each board holds its own
// timer: another board opened beside it (a game reopened in a session of its own) has
// no say over this one's. Nothing happens without a board.
void HoldCheckTimer(TBoard* Board);
void ReleaseCheckTimer(TBoard* Board);

} // namespace orv
