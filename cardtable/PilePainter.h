#pragma once

#include <QFont>
#include <QPoint>

namespace orv {

class BoardCanvas;
class TDeck;

// The OR and AND images of an empty-pile mark (entries of the image table); 0 when
// the pile shows no mark.
struct EmptyPileMark {
    int orImage = 0;
    int andImage = 0;
    bool any() const { return orImage != 0 && andImage != 0; }
};

// The mark an empty pile shows for its ShowEmpty value: 0 a thin outline (only while
// the board asks for outlines), 1 the foundation outline, 2 the no-redeal cross, 3 the
// redeal ring, 5 the arrow; 4 and other values nothing.
EmptyPileMark EmptyMarkFor(const TDeck& pile);

// The pile shows its empty look: no card, one card that is hidden, or a spread pile
// whose cards are all hidden.
bool PileShowsEmpty(const TDeck& pile);

// The letter of a foundation's base rank: bold, 24 pixels high (18 points on a
// 96-dot screen), from the sans-serif face shipped with the program, loaded by file.
QFont FoundationLetterFont();

// Draws the empty look of the pile with its corner at the board point `at`: the mark
// (OR image, then AND image, so only the mark's lines replace what lies under it) and,
// on a foundation with a base rank, the rank's letter in white at (5, 2).
void PaintEmptyPile(BoardCanvas& canvas, const TDeck& pile, QPoint at);

// Paints the pile itself, inside its rectangle: the empty look, nothing for a spread
// pile showing cards (they paint themselves), or the layers of a stacked pile under its
// top card, drawn from the card below the top through the card shape over what lies
// beneath.
void PaintPile(BoardCanvas& canvas, const TDeck& pile);

} // namespace orv
