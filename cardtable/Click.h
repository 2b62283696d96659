#pragma once

namespace orv {

class TCard;

// The message and caption of a refused click move.
inline constexpr const char* MoveNotAllowedText = "This move is not allowed";
inline constexpr const char* MoveNotAllowedCaption = "ORV Derazaduv Uzozezuzod";

// The single-click move of Card to its first candidate destination (the right-click
// move). A pile whose click acts gets its full click instead. True when something ran.
bool ClickMoveCard(TCard* Card);
// Moves the selected (or Card's) pile's card towards the next candidate destination
// through that pile's click (the Ctrl-click move). True when a click ran.
bool MoveToNextTarget(TCard* Card);

// CheckTimer stays off while the player's move runs and comes back on afterwards only
// when a game installed its check handler.
void HoldCheckTimer();
void ReleaseCheckTimer();

} // namespace orv
