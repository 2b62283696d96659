#pragma once

#include "cardtable/EngineTypes.h"
#include "cardtable/TBoardItem.h"

#include <QString>

namespace orv {

class TCard;

// One pile: stock, waste, foundation, tableau column, cell or reserve. It holds its
// cards as a chain from TopCard down through TCard::CardBelow, lays them out (stacked
// with a thickness step, or spread), carries the rules and handlers through which the
// game decides what may be taken and put, and scores foundation cards. It never
// decides a move itself.
class TDeck : public TBoardItem {
public:
    // --- published properties ---
    int DeckTag = 0;               // game-defined
    bool Draggable = true;
    TCardRule Rule = nullptr;      // a single card onto the top card
    TCardRule GroupRule = nullptr; // used by the group-move handlers
    bool Wait = true;              // foundations: automatic play moves safe cards only
    int FillEmpty = -1;            // -2 single card, -1 any card, 0 nothing, 1..13 that rank
    int DisabledTag = 0;
    bool AlwaysClickable = false;
    bool AcceptCardGroup = true;
    int MaxHeight = 0, MaxWidth = 0, MaxVShift = 0, MaxGShift = 0; // stored only
    int MaxCardCount = -1;         // -1 unlimited
    bool Consecutive = false;
    bool AutoScore = true;
    QString TipString;             // %s are the rule texts
    QString EmptyDeckTipString;    // %s are rank names
    bool CanShowCard = false;

    int CardVal() const { return cardVal_; }
    void SetCardVal(int v);
    int GShift() const { return gShift_; }
    void SetGShift(int v);
    int VShift() const { return vShift_; }
    void SetVShift(int v);
    int VBShift() const { return vbShift_; }
    void SetVBShift(int v);
    int GBShift() const { return gbShift_; }
    void SetGBShift(int v);
    int DuzizCount() const { return count_; }
    int ShowEmpty() const { return showEmpty_; }
    void SetShowEmpty(int v);
    bool FlatPile() const { return flatPile_; }
    void SetFlatPile(bool v);
    TBoard* HostBoard() const { return hostBoard_; }
    void SetHostBoard(TBoard* b); // numbers the pile; nullptr is ignored
    int DeckID() const { return deckID_; }
    TDeck* DeckToAlign() const { return deckToAlign_; }
    void SetDeckToAlign(TDeck* d); // nullptr is ignored
    int VLeft() const { return vLeft_; }
    void SetVLeft(int v);
    int VTop() const { return vTop_; }
    void SetVTop(int v);

    TDeckEEvent OnBeforeUndo; // never fired by the engine
    TDeckSelectEvent OnSelect;
    TDeckEEvent OnDoubleSelect;
    TDeckEEvent OnEmptySelect;
    TDeckEvent OnAddWithRule;
    TDeckNEvent OnAfterMove;
    TDragSelectEvent OnDragSelect;
    TDragRuleEvent OnDragRule;
    TDeckEEvent OnAfterDragCancelled;
    TDragRuleEvent OnBeforeMove;
    TNotifyEvent OnClick;

    // --- public fields ---
    int DragImageWidth = 0;
    int DragImageHeight = 0;
    int PixelVShift() const { return pixelVShift_; }
    int PixelGShift() const { return pixelGShift_; }
    int PixelVBShift() const { return pixelVBShift_; }
    int PixelGBShift() const { return pixelGBShift_; }
    int HiddenBeforePause = 0;
    TCard* TopCard = nullptr;
    TDeck* AlignedDeck = nullptr;
    bool AvoidInClickMove = false;
    bool IsFreeCell = false;
    // What play takes the pile for: what its look says, unless its game gives it a
    // role of its own (see IsFoundation).
    enum class TRole { AsItLooks, Tableau };
    TRole Role = TRole::AsItLooks;

    // --- cards ---
    // Puts Card on top, placed by the layout rules, without animation or record. A card
    // still lying in a pile leaves that pile first, so no card is ever in two piles.
    void AddCard(TCard* Card);
    // Takes Card out wherever it lies; returns the card that lay on it (nullptr for the
    // top card or a card of another pile).
    TCard* RemoveCard(TCard* Card);
    // The N-th card from the top (1 or less: the top card); nullptr past the bottom.
    TCard* CardAt(int N) const;
    TCard* BottomCard() const;
    bool IsEmpty() const { return TopCard == nullptr; }
    // Stacked: both steps below 3; spread otherwise.
    bool IsStacked() const { return vShift_ < 3 && gShift_ < 3; }
    bool IsSpread() const { return !IsStacked(); }

    QString RuleText() const;
    QString GroupRuleText() const;

    // Places the pile on its DeckToAlign's top card (or on the pile when it is empty).
    void AlignToDeck();
    // Re-applies the four shift setters in their layout order.
    void RestackAll();

    // --- programmatic moves ---
    // Moves Card and every card lying on it onto this pile, animated, recorded, with
    // sounds and OnAfterMove. False only when this pile is full.
    bool MoveCard(TCard* Card);
    // Moves Card alone from Source onto this pile with the slide; returns the card that
    // lay directly on Card in Source.
    TCard* SlideOneCard(TDeck* Source, TCard* Card);
    // Takes the N-th card from Source's top onto this pile, without animation or record;
    // Source may be this pile. Fires OnAfterMove whenever one is assigned.
    void DealFrom(TDeck* Source, int N, bool FaceUp);
    // Moves all of Source's cards onto this pile, top card first, turning each when
    // Flip; records a pile transfer.
    void MovePile(TDeck* Source, bool Flip);

    // --- pointer ---
    // A click on the pile (or one of its cards): the click-to-move protocol.
    void Click();
    // A double click on the pile (or one of its cards).
    void DblClick();
    // The pointer moved over the pile: count, tip and click-to-move cursor.
    void MouseMove();
    // The cursor the pile shows while a pile is selected for click-to-move: the drop
    // arrow when this pile would take the selected card.
    int ClickTargetCursor();
    // A mouse button was released over the pile: clears the press marks and ends a peek
    // on a right-button release.
    void MouseUp(bool rightButton);
    // The card count and the tip; the count then follows the pile (TBoard::DeckInfoPile).
    void ShowDeckInfo();
    // The count as the menu bar shows it ("   Duziz in deck:   7").
    QString DeckCountText() const;
    // The text written into the tip for the pointer over this pile.
    QString DeckTipText() const;
    // Its two halves, whatever the pile holds now: the pile with cards (not full) and
    // the empty pile. The help pages quote them as the status bar shows them.
    QString CardsTipText() const;
    QString EmptyTipText() const;

    // True while the pile holds MaxCardCount cards (a capacity of 0 or more).
    bool IsFullForClick() const { return MaxCardCount >= 0 && count_ >= MaxCardCount; }
    // True while the pile holds MaxCardCount cards (a capacity above 0).
    bool IsFullForMove() const { return MaxCardCount > 0 && count_ >= MaxCardCount; }

    // Marks the pile as being destroyed (its count reads 0 in the tip).
    bool Destroying() const { return destroying_; }

private:
    // After a card came or went: the candidate list is stale, and the menu bar's count
    // follows when it shows this pile or one lying on it.
    void countChanged();
    // Whether the pile's own select rule lets its top card be taken (a dry run).
    bool topCardMayBeTaken();

    friend class TBoard;
    friend class TLiftedPile;
    explicit TDeck(TBoard* owner);

    void placeNewCard(TCard* card, TCard* below, int n);
    void computeVPixels();
    void computeGPixels();
    void restackVertical(bool faceDownSteps);
    void restackHorizontal(bool faceDownSteps);
    void showSpreadCards();

    int cardVal_ = -1;
    int gShift_ = 0, vShift_ = 0, vbShift_ = 0, gbShift_ = 0;
    int pixelVShift_ = 0, pixelGShift_ = 0, pixelVBShift_ = 0, pixelGBShift_ = 0;
    int count_ = 0;
    int showEmpty_ = 0;
    bool flatPile_ = true;
    TBoard* hostBoard_ = nullptr;
    int deckID_ = 0;
    TDeck* deckToAlign_ = nullptr;
    int vLeft_ = 0, vTop_ = 0;
    bool destroying_ = false;
};

// The pile seen for a moment as if Card and the cards lying on it were lifted off: its
// top card is the card below Card and its count drops to match, so an acceptance
// handler asked whether Card may go back there reads a pile whose cards and count
// agree, as after a real pick-up. Nothing moves, is drawn or recorded; the pile is whole
// again when the view ends. A card that is not in the pile leaves it as it is.
class TLiftedPile {
public:
    TLiftedPile(TDeck* Pile, TCard* Card);
    ~TLiftedPile();
    TLiftedPile(const TLiftedPile&) = delete;
    TLiftedPile& operator=(const TLiftedPile&) = delete;

private:
    TDeck* pile_ = nullptr;
    TCard* top_ = nullptr;
    int count_ = 0;
};

// A pile that wears the foundation look: its base-rank letter while empty, the finished
// mark on a full pile, the foundation's score and tips. The rules read the look too,
// whatever the pile's role: the hint's move to a foundation first, CardHasMove, the
// double click home, and building on a base-rank card, which only such a pile allows
// (a King of Curds and Whey takes its Queen and another King).
inline bool WearsFoundationLook(const TDeck& Pile) { return Pile.ShowEmpty() == 1; }

// A foundation to play through: a pile steered play never takes a card back from and
// the demonstration counts as ground gained. A pile that wears the foundation look is
// one, unless its game plays it as a tableau pile that only borrows the look (an empty
// pile showing the rank that fills it, the cards scoring as they come and go), whose
// cards steered play and the demonstration must move.
inline bool IsFoundation(const TDeck& Pile)
{
    return Pile.Role == TDeck::TRole::AsItLooks && WearsFoundationLook(Pile);
}

// The number of slide steps of a programmatic move for a speed setting (1..7).
int MoveSpeedSteps(int speed);
// The number of slide steps of a drop or cancel slide for a speed setting (1..7).
int SlideSteps(int speed);

} // namespace orv
