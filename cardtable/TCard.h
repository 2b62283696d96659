#pragma once

#include "cardtable/EngineTypes.h"
#include "cardtable/TBoardItem.h"

namespace orv {

// The CardImages entries the card table shows (the image table itself belongs to the
// card images module).
inline constexpr int BlankFacePicture = 87;
inline constexpr int FirstBackPicture = 53;
inline constexpr int LastBackPicture = 65;
// The user's custom back (CardBack 100 with a custom back loaded).
inline constexpr int CustomBackPicture = 100;

// One physical card. The board owns all cards (the main window creates the 104 once);
// games move the same objects from pile to pile.
class TCard : public TBoardItem {
public:
    // Face up.
    bool Face() const { return face_; }
    void SetFace(bool v);
    // Rank in the low byte (1 Ace .. 13 King), suit in the second (1 Clubs, 2 Diamonds,
    // 3 Hearts, 4 Spades); 0 the blank card.
    int CardFace() const { return cardFace_; }
    void SetCardFace(int v);
    int CardBack() const { return cardBack_; }
    void SetCardBack(int v);
    bool Selected() const { return selected_; }
    void SetSelected(bool v);
    bool HighLighted() const { return highLighted_; }
    void SetHighLighted(bool v);
    TBoard* HostBoard() const { return hostBoard_; }
    void SetHostBoard(TBoard* b); // nullptr is ignored
    int CardID() const { return cardID_; }
    void SetCardID(int v) { cardID_ = v; }
    int DragCursor() const { return dragCursor_; }
    void SetDragCursor(int v) { dragCursor_ = v; }

    int Rank() const { return FaceRank(cardFace_); }
    int Suit() const { return FaceSuit(cardFace_); }

    // The CardImages entry shown now: a face (1..52), the blank face (87), a back
    // (53..65) or CustomBackPicture.
    int PictureIndex() const;

    // The card lying directly on this one; nullptr for a top card or a card outside any pile.
    TCard* CardAbove() const;
    // Sets Selected on the pile's top card and every card below it down to this one,
    // without the immediate drawing, then repaints them together.
    void SelectGroup(bool value);

    // A click on the card: runs OnClick and hands the click to the pile (Click.cpp).
    void Click();
    // A simulated drag of the card and the cards on it onto Deck (the demonstration).
    void GlideCardTo(TDeck* Deck);
    // Moves the card (with the cards on it) onto Deck as the player would: the click of
    // its own pile when Deck is that pile, a glide where the player could drag it there,
    // otherwise the two clicks of a click move, so the move has a player's effect.
    void PlayMoveTo(TDeck* Deck);
    // Slides the group (this card and the cards on it, already in their pile and
    // hidden) as a sprite from one corner to another; frames of at least 10 ms.
    void SlideDuziz(int FromX, int FromY, int ToX, int ToY, int Steps);
    // Shows the group again after a slide.
    void ShowGroup();

    // A double click on the card: marks it for the mouse handling, runs OnDblClick and
    // hands the double click to the pile.
    void DblClick();

    // The pile holding the card (kept by the pile operations).
    TDeck* HostDeck = nullptr;
    // Dragging state (the pointer module writes these).
    TDeck* DragSource = nullptr;
    int PressX = 0;
    int PressY = 0;
    // The card directly beneath in the same pile; nullptr for the bottom card.
    TCard* CardBelow = nullptr;
    int DragLeft = 0;
    int DragTop = 0;
    int HotSpotX = 0;
    int HotSpotY = 0;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    // Stores Selected without drawing (the group marking and the face setter use it).
    void StoreSelected(bool v) { selected_ = v; }

private:
    friend class TBoard;
    explicit TCard(TBoard* owner);

    void loadPicture(); // resizes to the image and requests a repaint

    bool face_ = false;
    int cardFace_ = 257;
    int cardBack_ = 1;
    bool selected_ = false;
    bool highLighted_ = false;
    TBoard* hostBoard_ = nullptr;
    int cardID_ = -1;
    int dragCursor_ = crDownArrow;
};

} // namespace orv
