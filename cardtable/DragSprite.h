#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include <vector>

namespace orv {

class TCard;
class TDeck;

// The dragged group drawn as one sprite over the board: built once when the group is
// lifted, composed with its shadow over the board's own look at every pointer move,
// and slid into place (TCard::SlideDuziz) after a drop or a cancel. One drag at a time
// (DuzizBusy guarantees it), so the sprite's pictures are shared.
class DragSprite {
public:
    // The group of Card: Card and every card lying on it, bottom first.
    static std::vector<TCard*> Group(TCard& Card);

    // Lifts Card's group (DragLeft/DragTop and DragSource already set): sets the
    // shadow margin and the pile's drag-image size, builds the sprite pictures, hides
    // the group's cards, brings them to the front and keeps the group on screen as a
    // sprite at its place.
    static void Lift(TCard& Card);
    // Moves the sprite's corner to Corner (item coordinates) and draws a frame.
    static void MoveTo(TCard& Card, QPoint Corner);
    // The frame the sprite shows over Background (the board under the sprite, drag
    // image sized): the shadow of every card, then the cards. Open for tests.
    static QImage ComposeFrame(const QImage& Background, const TCard& Card);

    // The sprite's pictures (extent sized) and the lifted group's layout.
    static const QImage& Image() { return state().image; }
    static const QImage& Mask() { return state().mask; }
    static QSize Extent() { return state().extent; }

    // A right-button peek: saves the board under Card and draws the whole card over
    // whatever covers it.
    static void ShowPeek(TCard& Card);

    // The picture a card shows now (a null image when none is loaded).
    static const QImage& Picture(const TCard& Card);
    // Draws Card's picture over Dst at At through the card shape: Dst OR image 69, AND
    // the picture.
    static void DrawCardShape(QImage& Dst, const TCard& Card, QPoint At);

private:
    struct State {
        QImage image;
        QImage mask;
        QSize extent;
        std::vector<QPoint> offsets; // card k's corner in the sprite
        std::vector<TCard*> group;
    };
    static State& state();
    static void drawShadows(QImage& frame, const TDeck& source);
};

} // namespace orv
