#pragma once

#include "cardtable/EngineTypes.h"
#include "cardtable/TBoardItem.h"
#include "cardtable/Undo.h"

#include <QDateTime>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

class BoardPresenter;
class TTimer;
class TCard;
class TDeck;
class TBoardButton;

// The scroll box that hosts the board, as the model sees it: its client size, scroll
// positions and ranges. The board view keeps these in step with the real widget.
struct TBoardScrollBox {
    bool Present = true; // the board's parent is a scroll box
    int ClientWidth = 0;
    int ClientHeight = 0;
    int HorzPosition = 0;
    int VertPosition = 0;
    int HorzRange = 0;
    int VertRange = 0;
};

// One entry of the candidate-move list: the destination (or the pile whose click
// acts) and the card that moves.
struct TCandidate {
    TDeck* Pile = nullptr;
    TCard* Card = nullptr;
};

// The playing surface: owns cards, piles and board buttons, maps virtual layouts to
// pixels, keeps the game-wide state piles and cards share (score, tip, redeal
// counters, selection, candidate list, undo history) and owns CheckTimer.
class TBoard {
public:
    explicit TBoard(BoardPresenter* presenter = nullptr);
    ~TBoard();
    TBoard(const TBoard&) = delete;
    TBoard& operator=(const TBoard&) = delete;

    // --- ownership; two orders: creation (searches, numbering) and stacking ---
    TCard* CreateCard();
    // A pile owned by the board, not yet bound (SetHostBoard numbers it).
    TDeck* CreateDeck();
    // A pile owned by the board and bound to it (the usual way).
    TDeck* AddDeck();
    TBoardButton* CreateButton();
    // Frees a pile; cards still in it are detached (they belong to the board).
    void FreeDeck(TDeck* deck);
    void FreeButton(TBoardButton* button);
    // Frees every pile and button (the cards stay).
    void FreeDecksAndButtons();
    const std::vector<TBoardItem*>& Components() const { return creation_; }
    const std::vector<TBoardItem*>& ZOrder() const { return zorder_; }
    std::vector<TDeck*> Decks() const;
    std::vector<TCard*> Cards() const;
    void BringToFront(TBoardItem* item);
    // The topmost visible, enabled pile or card at the point (client coordinates).
    TBoardItem* ItemAt(QPoint p) const;
    // The pile or card under the point unless it is `deck` itself.
    TBoardItem* ControlAtPoint(TDeck* deck, int X, int Y) const;

    BoardPresenter* Presenter() const { return presenter_; }
    void SetPresenter(BoardPresenter* p) { presenter_ = p; }
    TTimer* CheckTimer() const { return checkTimer_.get(); }

    // The board itself as a control in the scroll box.
    int Left = 0, Top = 0, Width = 3000, Height = 3000;
    TBoardScrollBox ScrollBox;

    // --- published properties ---
    bool WarnEnabled = true;
    int ShadowStyle() const { return shadowStyle_; }
    void SetShadowStyle(int v);
    int Pattern_Type = 0;
    bool MyPlaySound = false;
    bool MyPlayCardMove = false;
    bool MyPlayDeckOver = false;
    bool MyPlayCardDrag = false;
    TDeck* HighLightedDeck() const { return highLightedDeck_; }
    void SetHighLightedDeck(TDeck* d);
    int IDCounter = 0;
    int VDelta = 0, GDelta = 0;
    int Score() const { return score_; }
    void SetScore(int v);
    int GameStarted() const { return gameStarted_; }
    void SetGameStarted(int v);
    int Rotation_Counter() const { return rotationCounter_; }
    void SetRotation_Counter(int v);
    int Rotation_Number = 0;
    bool TipsInStatus = false;
    const QString& StatusTip() const { return statusTip_; }
    void SetStatusTip(const QString& v);
    // The pointer is over no pile (or the game is paused): the count is erased, and a
    // pile's tip leaves the status bar.
    void EraseDeckInfo();

    TBoardEvent OnScoreChange;
    TBoardEvent OnDeckTipChange;
    TBoardEvent OnMadeMove;
    TBoardEvent OnGameStarted;
    TBoardEvent OnAfterUndo;
    TBoardEvent OnAfterRedo;
    TDeckNEvent OnDuringRedo;
    TDeckNEvent OnDuringUndo;
    TBoardEvent OnRotationChange;

    // --- public fields ---
    TCard* PeekCard = nullptr;
    TCard* ClickedCard = nullptr;
    bool MoveGroupOpen = false;
    int FittingMethod = 0; // 0 stretch, 1 centre
    bool MoveInProgress = false;
    bool SuppressAnimation = false;
    bool RestoringGame = false;
    bool Recording = true;
    bool AnimateMoves = true;
    bool ShowEmptyOutlines = false;
    bool AdjustScrollBars = true;
    bool ShowFinished = false;
    bool SpreadVertically = false, SpreadHorizontally = false;
    bool CenterVertically = false, CenterHorizontally = false;
    bool ClickInProgress = false;
    int MoveCount = 0;
    int UndoIndex = -1;
    int SnapshotIndex = -1;
    bool LastActionMove = false;
    bool LastActionUndo = false;
    TUndoList UndoList;
    TUndoList SnapshotList;
    static constexpr int CandidateSlots = 500;
    // Entries 0 .. CandidateCount - 1; CandidateIndex counts from 1 (0: none handed
    // out yet). The list grows as a search needs: a position has no fixed cap of moves.
    std::vector<TCandidate> Candidates;
    int CandidateCount = 0;
    int CandidateIndex = 0;
    // Which search built the list (the two order it differently).
    enum class CandidateSearchKind { None, Next, First };
    CandidateSearchKind CandidateSearch = CandidateSearchKind::None;
    TDeck* SelectedDeck = nullptr;
    // The pile whose selection the last click took back: the double click that click
    // began still counts it as selected.
    TDeck* ClickDeselected = nullptr;
    int FoundationPoints = 5;
    QDateTime StartTime, EndTime;
    bool SpreadDuziz = false;
    double ScaleY = 1.0, ScaleX = 1.0;
    int OffsetY = 0, OffsetX = 0;
    bool RelayoutEnabled = true;

    // --- layout ---
    bool FitLayout();
    void Relayout();
    // The pixel extent of the layout: the farthest card edge plus a margin beyond it.
    int LayoutWidth() const;
    int LayoutHeight() const;
    // The same extent as Relayout would lay the board out at scale 1 without offsets,
    // told from the board as Relayout laid it out at its own scale and offsets: each pile
    // where the unscaled layout puts it (a pile aligned to another's top card on that
    // card), its cards with it as they lie on it. Nothing moves.
    struct Extent {
        int Width = 0;
        int Height = 0;
    };
    Extent UnfitLayoutExtent() const;
    // LayoutWidth and LayoutHeight at once.
    Extent LayoutExtent() const;
    static constexpr int LayoutRightMargin = 15;
    static constexpr int LayoutBottomMargin = 36;
    int VirtualWidth() const;
    int VirtualHeight() const;
    void UpdateScrollRange();
    // Pixel position of a virtual coordinate with this board's scale and offset.
    int PixelX(int vx) const;
    int PixelY(int vy) const;

    // --- shared handlers; Slot factories carry identities game code can test ---
    void RefuseCard(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked);
    void RefuseSelect(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                      bool& ActionOnClick);
    void RefuseDragSelect(TCard* Source, bool& Action);
    TDeckEvent RefuseCardHandler();
    TDeckSelectEvent RefuseSelectHandler();
    TDragSelectEvent RefuseDragSelectHandler();
    static bool IsRefuseCard(const TDeckEvent& e) { return e.Is(HandlerId<&TBoard::RefuseCard>()); }
    static bool IsRefuseSelect(const TDeckSelectEvent& e) { return e.Is(HandlerId<&TBoard::RefuseSelect>()); }
    static bool IsRefuseDragSelect(const TDragSelectEvent& e) { return e.Is(HandlerId<&TBoard::RefuseDragSelect>()); }

    // Ends a peek and clears the press marks.
    void MouseUp();

    // --- move finder (MoveFinder.cpp) ---
    // The next destination of the Ctrl-click cycle and the hint: keeps its list while
    // the card asked about stays the same. Card nil searches every pile.
    bool NextCandidateMove(TCard*& Card, TDeck*& Deck, bool Advance);
    // The destination of the right-click move: asks the drag questions, always rebuilds.
    bool FirstCandidateMove(TCard*& Card, TDeck*& Deck, bool Advance);
    // The pile or card under the four probe points of a sprite whose corner is Point;
    // never SourceDeck itself.
    TBoardItem* DropTargetAt(TDeck* SourceDeck, QPoint Point) const;

    // --- undo history ---
    void RecordMove(int SourceID, int DestID, bool Flip, int CardID, int Left, int Top, bool Animate);
    void RecordRotation();
    void RecordPileTransfer(int SourceID, int DestID, bool Flip);
    void BeginMoveGroup();
    void EndMoveGroup();
    void DropRedoTail();
    bool Undo();
    bool Redo();
    void ClearUndo();

    // Fires a board event (Sender nullptr) when it is assigned.
    static void Fire(const TBoardEvent& e)
    {
        if (e)
            e(nullptr);
    }

private:
    friend class TDeck;
    template <class T>
    T* adopt(std::unique_ptr<T> item);
    void forget(TBoardItem* item);
    void appendRecord(const TUndoRecord& r);
    void unselectForHistory();
    enum class Step { Ok, NoPile, Failed };
    Step undoRecord(const TUndoRecord& r);
    Step redoRecord(const TUndoRecord& r);

    BoardPresenter* presenter_ = nullptr;
    std::unique_ptr<TTimer> checkTimer_;
    std::vector<std::unique_ptr<TBoardItem>> owned_;
    std::vector<TBoardItem*> creation_;
    // The piles of creation_, in its order: asked for far more often than items change.
    std::vector<TDeck*> decks_;
    std::vector<TBoardItem*> zorder_;

    int shadowStyle_ = 0;
    TDeck* highLightedDeck_ = nullptr;
    // The pile whose card count the menu bar shows: the pile last under the pointer.
    // The count follows every card that pile (or the pile lying on it) gains or loses
    // until the pointer leaves it.
    TDeck* deckInfoPile_ = nullptr;
    QString deckInfoShown_; // the count text last written
    int score_ = -1000;
    int gameStarted_ = 0;
    int rotationCounter_ = 0;
    QString statusTip_;

    // What the game's first fits measured, kept until the board holds no piles: the
    // largest virtual extents, and the pixel extents centring measured at each card size
    // and scale. Later fits use them, so the board is laid out again as it was dealt.
    int keptVirtualWidth_ = 0;
    int keptVirtualHeight_ = 0;
    struct KeptExtent {
        int CardWidth, CardHeight;
        double ScaleX, ScaleY;
        int Width, Height;
    };
    std::vector<KeptExtent> keptExtents_;
    const KeptExtent* keptExtent() const;
    // The layout's extent with each pile shifted by ShiftOf from where it lies, its cards
    // with it.
    Extent extentShifted(const std::function<QPoint(const TDeck*)>& ShiftOf) const;
    void keepExtent();
};

} // namespace orv
