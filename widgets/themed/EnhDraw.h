#pragma once

// Stateless drawing and colour routines the themed widgets paint with: colour arithmetic,
// one-pixel frames, the two-ring button frame, flat borders, gradients, arrows, masked
// and blended pictures, the dotted frame, the wide-text layout routine, text looks and
// the border hit test. Rectangles have exclusive right and bottom edges (TRect), as
// the widgets' arithmetic is written for them.

#include "platform/ClassicDraw.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace orv {

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    QRect q() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect of(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    bool operator==(const TRect&) const = default;
};

// ---- colours ----------------------------------------------------------------------------
// HLS packs hue, luminance and saturation (0..252 each; hue 168 is undefined) like RGB.
struct THLS {
    int H = 0, L = 0, S = 0;
    bool operator==(const THLS&) const = default;
};
QColor MakeRGB(int r, int g, int b);
QColor LightenColor(const QColor& c, int percent);
QColor DarkenColor(const QColor& c, int percent);
QColor OffsetColor(const QColor& c, int dr, int dg, int db);
THLS RGBToHLS(const QColor& c);
QColor HLSToRGB(const THLS& hls);

// ---- frames -----------------------------------------------------------------------------
enum TEnhBorderSide : unsigned { ebsLeft = 1, ebsRight = 2, ebsTop = 4, ebsBottom = 8 };
using TEnhBorderSides = unsigned;
inline constexpr TEnhBorderSides ebsAll = ebsLeft | ebsRight | ebsTop | ebsBottom;

enum TEnhFlatBorderType {
    fbtFlat, fbtSunken, fbtSunkenInner, fbtSunkenOuter, fbtRaised, fbtRaisedInner, fbtRaisedOuter,
    fbtBump, fbtBigBump, fbtEtched, fbtFramed, fbtLine, fbtLineBorder, fbtNone, fbtColorLineBorder,
};

enum TEnhTextDrawType { tdtNormal, tdtShadowed, tdtRaised };

// Text alignment; the check controls know only the first two.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
using TLeftRight = TAlignment;

// Fills (x, y, x + cx, y + cy); a negative extent reaches back from the start.
void FillSolidRect(QPainter& p, int x, int y, int cx, int cy, const QColor& c);
void FillRectColor(QPainter& p, const TRect& r, const QColor& c);
void Draw3dRect(QPainter& p, int x, int y, int cx, int cy, const QColor& topLeft, const QColor& bottomRight);
void Draw3dRectSides(QPainter& p, int x, int y, int cx, int cy, const QColor& topLeft,
                     const QColor& bottomRight, TEnhBorderSides sides);
void DrawEdgeLines(QPainter& p, const TRect& r, const QColor& topLeft, TRect& inner, TEnhBorderSides sides,
                   const QColor& bottomRight);
void DrawButtonFrame(QPainter& p, const TRect& r, bool is3D, bool down, const QColor& color, bool outerOnly);
void DrawButtonFrameSides(QPainter& p, const TRect& r, bool is3D, bool down, const QColor& color,
                          bool outerOnly, TEnhBorderSides sides);
void DrawButtonFrameColors(QPainter& p, const TRect& r, bool is3D, bool down, bool outerOnly,
                           const QColor& highlight, const QColor& darkShadow, const QColor& face,
                           const QColor& shadow);
void DrawFlatBorder(QPainter& p, const TRect& r, const QColor& lineColor, const QColor& bkColor,
                    TEnhBorderSides sides, TEnhFlatBorderType type);
void DrawFlatRings(QPainter& p, const TRect& r, const QColor& color, TEnhBorderSides sides, bool withDarkRing);
void DrawFlatRingsAll(QPainter& p, const TRect& r, const QColor& color, bool withDarkRing);
void DottedLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c);
void DrawDottedFrame(QPainter& p, const TRect& r, const QColor& c);

// ---- fills and pictures -----------------------------------------------------------------
void GradientFill(QPainter& p, const TRect& r, const QColor& start, const QColor& end, int steps, bool vertical);
void GradientFillClipped(QPainter& p, const TRect& paintRect, const TRect& gradientRect, QPoint origin,
                         const QColor& start, const QColor& end, int steps, bool vertical);
// Direction 0 left, 1 up, 2 right, 3 down.
void DrawArrow(QPainter& p, int direction, const TRect& r, const QColor& color, bool enabled);
void DrawTransparentBitmap(QPainter& p, const QImage& bitmap, int x, int y, const QRect& sourceRect,
                           const QColor& transparent);
// Blends source over target: a from alpha, or from each source pixel's alpha.
void AlphaBlendRect(QImage& target, const QRect& destRect, const QImage& source, const QRect& sourceRect,
                    int alpha, bool constantAlpha);
void BlendRectWithColor(QImage& target, const QRect& rect, const QColor& color, int alpha);

// ---- text -------------------------------------------------------------------------------
enum : unsigned {
    DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80, DT_NOCLIP = 0x100,
    DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000, DT_WORD_ELLIPSIS = 0x40000,
    DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000,
};

struct TDrawTextParams {
    int iTabLength = 8;
    int iLeftMargin = 0;
    int iRightMargin = 0;
    int uiLengthDrawn = 0;
};

// Lays out and draws text in the painter's font and pen colour; the answer is the height
// used. With DT_CALCRECT nothing is drawn and rect receives the size. With
// DT_MODIFYSTRING and an ellipsis, text receives the shortened line.
int WideDrawTextEx(QPainter& p, QString& text, int length, TRect& rect, unsigned format,
                   TDrawTextParams* params);
int WideDrawText(QPainter& p, const QString& text, int length, TRect& rect, unsigned format);
void DrawTypedText(QPainter& p, TRect rect, const QString& text, unsigned format, TEnhTextDrawType type);
QString GetShortHintW(const QString& hint);

// ---- other ------------------------------------------------------------------------------
enum : int {
    HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13,
    HTTOPRIGHT = 14, HTBOTTOM = 15, HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17,
};
int HitTestBorder(const TRect& r, QPoint pt, int cornerSize, int borderWidth);

enum : int { SPI_GETKEYBOARDSPEED = 10, SPI_GETKEYBOARDDELAY = 22, SPI_GETWHEELSCROLLLINES = 104 };
int GetKeyRepeatTiming(int action);
unsigned ShiftStateToKeyData(unsigned shift);

} // namespace orv
