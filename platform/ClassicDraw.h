#pragma once

// The classic 3-D look that the toolbars and the themed widgets draw when no theme is
// in use: a fixed palette of system colours, a few system metrics, and the edge, frame
// control and focus rectangle primitives. Rectangles follow the old convention of an
// exclusive right and bottom edge: a QRect(x, y, w, h) covers x .. x+w-1.

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

namespace orv {

enum class SysColor {
    BtnFace,
    BtnHighlight,
    BtnShadow,
    DkShadow3D,
    Light3D,
    BtnText,
    GrayText,
    Window,
    WindowText,
    WindowFrame,
    Highlight,
    HighlightText,
    ActiveCaption,
    InactiveCaption,
    GradientActiveCaption,
    GradientInactiveCaption,
    CaptionText,
    InactiveCaptionText,
    InfoBk,
    InfoText,
};

// The fixed classic palette.
QColor sysColor(SysColor c);

inline QColor clBtnFace() { return sysColor(SysColor::BtnFace); }
inline QColor clBtnHighlight() { return sysColor(SysColor::BtnHighlight); }
inline QColor clBtnShadow() { return sysColor(SysColor::BtnShadow); }
inline QColor cl3DDkShadow() { return sysColor(SysColor::DkShadow3D); }
inline QColor cl3DLight() { return sysColor(SysColor::Light3D); }
inline QColor clBtnText() { return sysColor(SysColor::BtnText); }
inline QColor clGrayText() { return sysColor(SysColor::GrayText); }
inline QColor clWindowFrame() { return sysColor(SysColor::WindowFrame); }
inline QColor clActiveCaption() { return sysColor(SysColor::ActiveCaption); }
inline QColor clInactiveCaption() { return sysColor(SysColor::InactiveCaption); }
inline QColor clCaptionText() { return sysColor(SysColor::CaptionText); }
inline QColor clInactiveCaptionText() { return sysColor(SysColor::InactiveCaptionText); }

enum class SysMetric {
    CxEdge,        // 2
    CyEdge,        // 2
    CxBorder,      // 1
    CyBorder,      // 1
    CxFrame,       // 4: sizing frame of a resizable window
    CyFrame,       // 4
    CySmCaption,   // 15: small (tool window) caption
    CyCaption,     // 19
    CxSmIcon,      // 16
    CySmIcon,      // 16
    CxMenuCheck,   // 13
    CyMenuCheck,   // 13
    CxDrag,        // 4: how far the mouse moves before a press becomes a drag
    CyDrag,        // 4
    CxVScroll,     // 16: width of a vertical scroll bar
    CyHScroll,     // 16: height of a horizontal scroll bar
    CyMenu,        // 19: one menu bar line
    CxMenuSize,    // 18: menu bar buttons
    CyMenuSize,    // 18
};
int systemMetric(SysMetric m);

// Keyboard auto-repeat: the delay before the first repeat and the time between repeats,
// in milliseconds (the classic defaults: delay setting 1, speed setting 31).
enum class KeyRepeat { Delay, Speed };
int keyRepeatMs(KeyRepeat which);
// Lines one wheel notch scrolls (the desktop's setting).
int wheelScrollLines();

// (a * b) / c in 64 bits, rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// Edge parts.
enum : unsigned {
    BDR_RAISEDOUTER = 0x0001,
    BDR_SUNKENOUTER = 0x0002,
    BDR_RAISEDINNER = 0x0004,
    BDR_SUNKENINNER = 0x0008,
    BDR_OUTER = 0x0003,
    BDR_INNER = 0x000C,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
    EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};

// Edge flags.
enum : unsigned {
    BF_LEFT = 0x0001,
    BF_TOP = 0x0002,
    BF_RIGHT = 0x0004,
    BF_BOTTOM = 0x0008,
    BF_TOPLEFT = BF_TOP | BF_LEFT,
    BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT,
    BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
    BF_MIDDLE = 0x0800,
    BF_SOFT = 0x1000,
    BF_ADJUST = 0x2000,
    BF_FLAT = 0x4000,
    BF_MONO = 0x8000,
};

// Draws up to two one-pixel rings (outer, inner) of the given edge on the chosen sides
// and returns the rectangle inside them. BF_MIDDLE fills the inside with the button face.
// BF_FLAT draws both rings in the shadow / face colours, BF_MONO in the frame colour.
QRect DrawEdge(QPainter& p, const QRect& rect, unsigned edge, unsigned flags);

// Frame controls: a caption close button (a raised square with a cross, sunken and the
// cross shifted by one pixel while pushed) and a push button face.
void DrawCaptionCloseButton(QPainter& p, const QRect& rect, bool pushed, bool enabled = true);
void DrawPushButtonFrame(QPainter& p, const QRect& rect, bool pushed);

// Frame controls of check boxes, radio buttons and the size grip.
enum : unsigned { DFC_BUTTON = 4, DFC_SCROLL = 3 };
enum : unsigned {
    DFCS_BUTTONCHECK = 0x0000,
    DFCS_BUTTONRADIO = 0x0004,
    DFCS_BUTTON3STATE = 0x0008,
    DFCS_SCROLLSIZEGRIP = 0x0008,
    DFCS_INACTIVE = 0x0100,
    DFCS_PUSHED = 0x0200,
    DFCS_CHECKED = 0x0400,
    DFCS_FLAT = 0x4000,
};
// Check boxes and radio buttons are drawn 13 x 13 at the rectangle's top-left (the radio
// circle covers columns 1..12); the size grip fills the rectangle with its diagonal ridges.
void DrawFrameControl(QPainter& p, const QRect& rect, unsigned type, unsigned state);
constexpr int kClassicCheckSize = 13;

// The dotted focus rectangle (every other pixel, inverted against the background).
void DrawFocusRect(QPainter& p, const QRect& rect);

// The 8 x 8 halftone pattern (alternating pixels) used for drag outlines and disabled looks.
QBrush halftoneBrush(const QColor& fg = Qt::black, const QColor& bg = Qt::white);

// The small caption font of tool windows ("MS Sans Serif", 11 pixels, normal weight,
// mapped to the default sans serif family here).
QFont smallCaptionFont();

} // namespace orv
