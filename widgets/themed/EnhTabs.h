#pragma once

// Where the tabs of a page control go. The arrangement is a pure function of the tabs'
// measured sizes, the control's size and the painter's spacing, so the strip can be laid
// out (to learn which tabs are in view, or how deep the strip is) without painting it.
// Rectangles are in the control's own coordinates, right and bottom exclusive.

#include "widgets/themed/EnhDraw.h"

#include <QSize>

#include <functional>
#include <vector>

namespace orv {

enum TEnhTabStyle { etsTabs, etsButtons, etsFlatButtons, etsNetTabs, etsFlatTabs, etsAngledTabs };
enum TEnhTabPosition { etpTop, etpBottom, etpRight, etpLeft };

inline bool IsHorizontalStrip(TEnhTabPosition p) { return p == etpTop || p == etpBottom; }

// What the arrangement needs of one page: whether its tab takes part and its measured size.
struct TabLayoutItem {
    bool Visible = true; // TabVisible (and the page belongs to the control)
    QSize Size;          // measured width and height, growth and fixed sizes applied
};

struct TabLayoutInput {
    std::vector<TabLayoutItem> Tabs; // in page order
    TEnhTabPosition Position = etpTop;
    bool Multiline = false;
    bool RaggedRight = false;
    bool ShowTabs = true;
    QSize Control;                   // the control's window size
    int FirstTab = -1;               // the strip's first page, -1 for none
    int Active = -1;                 // the active page, -1 for none
    // The painter's spacing.
    int EdgeMargin = 2, TabGap = 0, StripRise = 2, RowGap = 0;
    // How far the painter's gap step moves the position between two tabs.
    int GapAdvance = 0;
    bool DrawsActiveInListPass = false; // the active tab is drawn with the others
    bool DrawsActiveLast = true;        // the active tab is drawn again last, on top
    // The painter's growth of a placed tab (Active: the pass for the active tab).
    std::function<void(bool active, TRect& r)> GrowTabRect;
    // The scroll buttons' size (the scroll bar metrics).
    int ScrollCx = 16, ScrollCy = 16;
};

struct TabLayoutPage {
    TRect TabRect{};
    bool InView = false;
    int Row = -1;
    bool LaidOut = false; // drawn in this pass; only such tabs are hit
};

struct TabLayoutResult {
    QSize Strip;          // (control width, depth) or (depth, control height)
    std::vector<TabLayoutPage> Pages;
    int RowCount = 0;
    TRect PriorButton{}, NextButton{}; // empty when the strip does not scroll
    bool CanScrollPrior = false, CanScrollNext = false;
    // Tabs in the order they are painted, each with the rectangle it is painted in.
    struct Paint {
        int Page;
        TRect Rect;
    };
    std::vector<Paint> PaintOrder;
    // Positions of the gap steps between neighbouring tabs (the painter may draw a
    // separator there): the position along the strip before the step, and the row's
    // cross position.
    struct Gap {
        int Along, Across, Depth;
    };
    std::vector<Gap> Gaps;
};

// The strip rectangle of a control of that size with a strip of that size.
TRect StripRect(TEnhTabPosition pos, QSize control, QSize strip);

// Lays the tabs out. In a single row only the tabs from FirstTab on are placed.
TabLayoutResult ArrangeTabs(const TabLayoutInput& in);

// The first page in page order from start (exclusive), stepping forward or back with
// wrap-around, that passes accept; start itself is looked at last. -1 when none does.
int FindNextIndex(int count, int start, bool forward, const std::function<bool(int)>& accept);

// The page under p: the active tab first, then the others in page order.
int PageAtPoint(const TabLayoutResult& r, int active, QPoint p);

} // namespace orv
