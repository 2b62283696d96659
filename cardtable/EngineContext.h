#pragma once

#include <QByteArray>
#include <QImage>

#include "cardtable/ShadowTables.h"

#include <array>
#include <cstdint>

namespace orv {

class TCard;

// The card engine's unit-level state in one object, so that tests can build isolated
// boards: card size, movement and animation switches, shadow settings, busy flags.
// Start values are those the engine starts with; the main window sets most of them
// from the stored settings and the engine reads them at every use.
struct EngineContext {
    // Card size (set by the card-set loader).
    static constexpr int BaseCardWidth = 71;
    static constexpr int BaseCardHeight = 96;
    static constexpr int SmallCardWidth = 55;
    static constexpr int SmallCardHeight = 74;
    static constexpr int LargeCardWidth = 89;
    static constexpr int LargeCardHeight = 120;
    int CardWidth = BaseCardWidth;
    int CardHeight = BaseCardHeight;
    double CardWidthRatio = 1.0;
    double CardHeightRatio = 1.0;

    // Custom card back (CardBack 100) and how it is framed.
    QImage CustomBack;          // null until a custom back is loaded
    int CustomBackStyle = 0;

    int DisplayColorBits = 0;   // measured once; 24/32 here
    int MenuBarTextTop = 0;
    QImage BackgroundPicture;   // tile of a texture or picture background
    QImage WinPicture;          // tile shown while the won-game box is open

    int DropSlideSpeed = 0;
    int MoveSpeed = 0;

    bool DragArmed = false;
    bool DoubleClickSeen = false;
    bool ClickActed = false;

    int GradientDirection = 0;
    bool GradientOn = false;
    bool ExternalBack13 = false;
    bool HoverHighlight = false;
    bool DragToMove = false;
    bool ClickToMove = true;

    int ShadowOffsetX = 4;
    int ShadowOffsetY = 4;
    bool ShadowsOn = false;
    int ActiveShadowStyle = 0;
    int ShadowMargin = 0;
    int DragThreshold = 5;

    bool DuzizBusy = false;
    // The card whose drag is running (nil between drags); clicks wait for it to end.
    TCard* DragCard = nullptr;
    // The drag image size of the pile a card last left; the receiving pile takes it
    // over, so the size travels with the cards.
    int RemovedDragImageWidth = 0;
    int RemovedDragImageHeight = 0;
    bool RightClickMoves = false;
    bool SimulatedDrag = false;
    bool MenuXPStyle = false;

    // Card pictures, entries 1..87; entries 0 and 66 are never used. After a card set
    // is loaded every used entry has the card size (CardImages.h, CardSetLoader.h).
    std::array<QImage, 88> CardImages;
    // Darkening tables of the drag shadow (empty until shadow style 0 or 1 builds them).
    ShadowTableData ShadowTable;
    ShadowTableData VStackShadowTable;
    ShadowTableData HStackShadowTable;
    bool ShadowTablesPending = false;  // the style changed: made on first use
    // Work bitmaps of the card drawing, sized by ResizeWorkBitmaps.
    QImage CardPaintBitmap;
    QImage CardCaptureBitmap;
    QImage UnderCardBitmap;
    QImage SlideCardBitmap;
    QImage ShadowBuffer1;       // card size plus twice ShadowMargin
    QImage ShadowBuffer2;
    // The card-table sounds: whole WAVE files, empty when the resource is missing.
    QByteArray CardMoveSound;   // "PLYSEL"
    QByteArray TurnSound;       // "TURN"
    QByteArray WinSound;        // "PLYWIN"
    QByteArray ShuffleSound;    // "SHUFFLE"
    QByteArray CardDragSound;   // "CARDDRAG"

    // The context the program runs on; tests may install their own.
    static EngineContext& current();
    static void install(EngineContext* ctx); // nullptr restores the program's own
};

// Installs a fresh context for the lifetime of a scope (tests).
class ScopedEngineContext {
public:
    ScopedEngineContext() { EngineContext::install(&ctx_); }
    ~ScopedEngineContext() { EngineContext::install(nullptr); }
    ScopedEngineContext(const ScopedEngineContext&) = delete;
    ScopedEngineContext& operator=(const ScopedEngineContext&) = delete;
    EngineContext& operator*() { return ctx_; }
    EngineContext* operator->() { return &ctx_; }
private:
    EngineContext ctx_;
};

} // namespace orv
