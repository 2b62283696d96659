/*
 * Draws and measures numbered parts of named theme classes with the elements, metrics and palette
 * of the current QStyle. A caller gets the provider in force, opens a handle for a widget and
 * class, passes that handle to the draw and measure calls, and closes it again. The style-backed
 * provider looks the handle up in its map, tries the parts that need hand-built style options
 * first, and then falls back on two tables that turn class, part and state into an element and its
 * flags. One global pointer chooses the provider, and replacing it sends all widgets a theme
 * change. The recording provider paints nothing and logs its calls as text.
 */
#include "platform/ThemeProvider.h"

#include "platform/ClassicDraw.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QSlider>
#include <QTabBar>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace orv {

namespace {

// Null means the default provider. The pointer does not own its target, so an installed provider
// has to live until another one, or nullptr, is installed.
ThemeProvider* g_installedTheme = nullptr;

ThemeProvider& defaultProvider()
{
    // Built on the first call that finds no provider installed. The constructor looks at qApp at
    // that moment, so a first use before the application exists leaves ActiveAtStart false for the
    // rest of the run.
    static StyleThemeProvider provider;
    return provider;
}

// Which QStyle element draws a part of a theme class. Part number 0 is the class's plain
// background or border. A class that is not listed has no theme data.
enum class ElementKind { Primitive, Control };

// One row of the drawing table. The element is a plain int because it holds a value of either
// QStyle enum; the two enums reuse the same numbers, so kind has to say which one to cast back to.
struct PartElement {
    const char* cls;
    int part;
    ElementKind kind;
    int element;
};

// The rows also decide which classes open at all, since classKnown reads their names. COMBOBOX
// shows why that matters: its part 1 is drawn by drawTabSpinOrTrackPart before this table is
// asked, yet without its row OpenThemeData would answer 0 for the class.
const PartElement kPartElements[] = {
    {"BUTTON", 0, ElementKind::Primitive, QStyle::PE_Frame},
    {"BUTTON", BP_PUSHBUTTON, ElementKind::Control, QStyle::CE_PushButtonBevel},
    {"BUTTON", BP_RADIOBUTTON, ElementKind::Primitive, QStyle::PE_IndicatorRadioButton},
    {"BUTTON", BP_CHECKBOX, ElementKind::Primitive, QStyle::PE_IndicatorCheckBox},
    {"BUTTON", BP_GROUPBOX, ElementKind::Primitive, QStyle::PE_FrameGroupBox},
    {"STATUS", 0, ElementKind::Primitive, QStyle::PE_PanelStatusBar},
    {"STATUS", SP_GRIPPER, ElementKind::Control, QStyle::CE_SizeGrip},
    {"TAB", 0, ElementKind::Primitive, QStyle::PE_FrameTabWidget},
    {"TAB", 9, ElementKind::Primitive, QStyle::PE_FrameTabWidget},
    {"TRACKBAR", 0, ElementKind::Primitive, QStyle::PE_Widget},
    {"SPIN", 0, ElementKind::Primitive, QStyle::PE_Widget},
    {"WINDOW", 0, ElementKind::Primitive, QStyle::PE_Widget},
    // The drop-down button of a combo box: the arrow part of a split push button.
    {"COMBOBOX", 1, ElementKind::Control, QStyle::CE_PushButtonBevel},
};

// The states of each part as style flags. States not listed draw as the part's first.
struct PartState {
    const char* cls;
    int part;
    int state;
    int flags; // QStyle::State bits
};

constexpr int kOff = QStyle::State_Off, kOn = QStyle::State_On, kMixed = QStyle::State_NoChange;
constexpr int kEnabled = QStyle::State_Enabled, kHot = QStyle::State_MouseOver, kDown = QStyle::State_Sunken;
// The default mark is a private bit of these tables. stateFlags strips it before the flags become
// a QStyle::State, so no style gets to see it.
constexpr int kRaised = QStyle::State_Raised, kDefault = 0x40000000; // marks a default push button

// Keep the normal state as the first row of each part, because stateFlags falls back on the first
// row it meets for an unknown state number.
const PartState kPartStates[] = {
    // Push button: normal, hot, pressed, disabled, default.
    {"BUTTON", BP_PUSHBUTTON, 1, kEnabled | kRaised},
    {"BUTTON", BP_PUSHBUTTON, 2, kEnabled | kRaised | kHot},
    {"BUTTON", BP_PUSHBUTTON, 3, kEnabled | kDown},
    {"BUTTON", BP_PUSHBUTTON, 4, kRaised},
    {"BUTTON", BP_PUSHBUTTON, 5, kEnabled | kRaised | kDefault},
    // Radio button: unchecked and checked, each normal, hot, pressed, disabled.
    {"BUTTON", BP_RADIOBUTTON, 1, kEnabled | kOff},
    {"BUTTON", BP_RADIOBUTTON, 2, kEnabled | kOff | kHot},
    {"BUTTON", BP_RADIOBUTTON, 3, kEnabled | kOff | kHot | kDown},
    {"BUTTON", BP_RADIOBUTTON, 4, kOff},
    {"BUTTON", BP_RADIOBUTTON, 5, kEnabled | kOn},
    {"BUTTON", BP_RADIOBUTTON, 6, kEnabled | kOn | kHot},
    {"BUTTON", BP_RADIOBUTTON, 7, kEnabled | kOn | kHot | kDown},
    {"BUTTON", BP_RADIOBUTTON, 8, kOn},
    // Check box: unchecked, checked, mixed; each normal, hot, pressed, disabled.
    {"BUTTON", BP_CHECKBOX, 1, kEnabled | kOff},
    {"BUTTON", BP_CHECKBOX, 2, kEnabled | kOff | kHot},
    {"BUTTON", BP_CHECKBOX, 3, kEnabled | kOff | kHot | kDown},
    {"BUTTON", BP_CHECKBOX, 4, kOff},
    {"BUTTON", BP_CHECKBOX, 5, kEnabled | kOn},
    {"BUTTON", BP_CHECKBOX, 6, kEnabled | kOn | kHot},
    {"BUTTON", BP_CHECKBOX, 7, kEnabled | kOn | kHot | kDown},
    {"BUTTON", BP_CHECKBOX, 8, kOn},
    {"BUTTON", BP_CHECKBOX, 9, kEnabled | kMixed},
    {"BUTTON", BP_CHECKBOX, 10, kEnabled | kMixed | kHot},
    {"BUTTON", BP_CHECKBOX, 11, kEnabled | kMixed | kHot | kDown},
    {"BUTTON", BP_CHECKBOX, 12, kMixed},
    // Group box frame: normal, disabled.
    {"BUTTON", BP_GROUPBOX, 1, kEnabled},
    {"BUTTON", BP_GROUPBOX, 2, 0},
    {"STATUS", SP_GRIPPER, 0, kEnabled},
};

// Matches the class without regard to case and the part exactly. A null result means the table has
// nothing to draw for that part, even if the class itself is known.
const PartElement* findElement(const QString& cls, int part)
{
    for (const PartElement& e : kPartElements)
        if (cls.compare(QLatin1String(e.cls), Qt::CaseInsensitive) == 0 && e.part == part)
            return &e;
    return nullptr;
}

bool classKnown(const QString& cls)
{
    for (const PartElement& e : kPartElements)
        if (cls.compare(QLatin1String(e.cls), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Remembers the part's first row while it searches for the exact state. Push button state 3 gives
// enabled and sunken; state 9 has no row and gives state 1's enabled and raised; a part with no
// rows at all, such as STATUS part 0, gives plain enabled.
QStyle::State stateFlags(const QString& cls, int part, int state)
{
    const PartState* first = nullptr;
    for (const PartState& s : kPartStates) {
        if (cls.compare(QLatin1String(s.cls), Qt::CaseInsensitive) != 0 || s.part != part)
            continue;
        if (!first)
            first = &s;
        if (s.state == state)
            return QStyle::State(s.flags & ~kDefault);
    }
    return first ? QStyle::State(first->flags & ~kDefault) : QStyle::State(QStyle::State_Enabled);
}

// A handle may be opened without a widget; the application's style then stands in, as its palette
// does in paletteOf.
QStyle* styleOf(QWidget* w)
{
    return w ? w->style() : QApplication::style();
}

QPalette paletteOf(QWidget* w)
{
    return w ? w->palette() : QApplication::palette();
}

Qt::Alignment alignmentOf(unsigned dt)
{
    // Starts at top left, and each bit replaces the setting of its own axis only. Later tests win:
    // 0x3 sets both horizontal bits and ends up right-aligned, while 0x5 centres on both axes.
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
    if (dt & 0x1) a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter;
    if (dt & 0x2) a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    if (dt & 0x4) a = (a & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter;
    if (dt & 0x8) a = (a & ~Qt::AlignVertical_Mask) | Qt::AlignBottom;
    return a;
}

// Turns the caller's text bits into the int that QStyle and QFontMetrics take. 0x25, for example,
// is 0x1, 0x4 and 0x20, and becomes centred on both axes, single line, with mnemonics shown.
// Drawing and measuring both go through here, so a change affects the two alike.
int textFlagsOf(unsigned dt)
{
    int f = int(alignmentOf(dt));
    // Wrapping counts only when the single-line bit is clear, so 0x30 gives a single line without
    // word wrap.
    if (!(dt & 0x20)) // not single line
        f |= (dt & 0x10) ? Qt::TextWordWrap : 0;
    else
        f |= Qt::TextSingleLine;
    f |= (dt & 0x100000) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    // With neither mnemonic flag set, Qt draws an ampersand as an ordinary character. This has to
    // come after the line that sets one of them.
    if (dt & 0x800)
        f &= ~(Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    if (dt & 0x40)
        f |= Qt::TextExpandTabs;
    return f;
}

// Tab items, the tab body, spin arrows and the track bar's parts are drawn through the
// style's tab-bar, arrow and slider elements.
bool drawTabSpinOrTrackPart(const QString& cls, QWidget* w, QPainter& p, int part, int state, const QRect& rect,
                            const QRect* clip)
{
    // The class names below are compared with exact case. That works because OpenThemeData stores
    // them in upper case.
    QStyle* style = w ? w->style() : QApplication::style();
    const QPalette pal = w ? w->palette() : QApplication::palette();
    // State 4 means disabled for TAB but focused for TRACKBAR, and the other branches work out
    // their own flags, so only TAB is singled out here.
    QStyle::State st = state == 4 && cls == QLatin1String("TAB") ? QStyle::State_None : QStyle::State_Enabled;
    p.save();
    // Intersecting keeps a clip the caller has already set on the painter; replacing it could let
    // the part paint outside that area.
    if (clip)
        p.setClipRect(*clip, Qt::IntersectClip);
    bool done = true;
    if (cls == QLatin1String("TAB") && (part == 1 || part == 5)) {
        QStyleOptionTab opt;
        opt.rect = rect;
        opt.palette = pal;
        opt.shape = QTabBar::RoundedNorth;
        opt.position = QStyleOptionTab::Middle;
        opt.state = st;
        if (state == 2)
            opt.state |= QStyle::State_MouseOver;
        if (state == 3)
            opt.state |= QStyle::State_Selected;
        if (state == 5)
            opt.state |= QStyle::State_HasFocus;
        style->drawControl(QStyle::CE_TabBarTabShape, &opt, &p, w);
    } else if (cls == QLatin1String("WINDOW") && part == 18) {
        QStyleOption opt;
        opt.rect = rect;
        opt.palette = pal;
        // Only state 3 changes the look, to sunken and hovered. Any other state, 1 or 2 for
        // instance, is drawn raised.
        opt.state = QStyle::State_Enabled | QStyle::State_AutoRaise |
                    (state == 3 ? QStyle::State_Sunken | QStyle::State_MouseOver : QStyle::State_Raised);
        style->drawPrimitive(QStyle::PE_IndicatorTabClose, &opt, &p, w);
    } else if (cls == QLatin1String("COMBOBOX") && part == 1) {
        // Normal, hot, pressed, disabled: a button face with a down arrow, as the style
        // draws the faces of the push buttons beside it.
        QStyleOptionButton opt;
        // initFrom also fills in the widget's own rectangle and state, so the part's values have
        // to be assigned after it.
        if (w)
            opt.initFrom(w);
        else
            opt.palette = pal;
        opt.rect = rect;
        opt.state = (state == 4 ? QStyle::State_None : QStyle::State_Enabled)
                    | (state == 3 ? QStyle::State_Sunken : QStyle::State_Raised);
        if (state == 2)
            opt.state |= QStyle::State_MouseOver;
        style->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, w);
        const int side = qMin(rect.width(), rect.height()) / 2;
        // The copy takes over the state and palette of the face, so a disabled or pressed button
        // gets a matching arrow. Its square is half the shorter side: a 17 by 21 button gets an 8
        // by 8 arrow in its centre.
        QStyleOption arrow = opt;
        arrow.rect = QRect(0, 0, side, side);
        arrow.rect.moveCenter(rect.center());
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, w);
    } else if (cls == QLatin1String("TAB") && part == 10) {
        p.fillRect(rect, pal.color(QPalette::Window));
    } else if (cls == QLatin1String("SPIN") && part >= 1 && part <= 4) {
        QStyleOptionButton opt;
        opt.rect = rect;
        opt.palette = pal;
        opt.state = (state == 4 ? QStyle::State_None : QStyle::State_Enabled) |
                    (state == 3 ? QStyle::State_Sunken : QStyle::State_Raised);
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, w);
        // Indexed by part minus one: 1 is up, 2 down, 3 right, 4 left. The range test of this
        // branch keeps the index inside the array, so a new part needs both changed.
        const QStyle::PrimitiveElement arrow[] = {QStyle::PE_IndicatorArrowUp, QStyle::PE_IndicatorArrowDown,
                                                  QStyle::PE_IndicatorArrowRight, QStyle::PE_IndicatorArrowLeft};
        style->drawPrimitive(arrow[part - 1], &opt, &p, w);
    } else if (cls == QLatin1String("TRACKBAR") && part >= 1) {
        QStyleOptionSlider opt;
        opt.rect = rect;
        opt.palette = pal;
        opt.state = state == 5 ? QStyle::State_None : QStyle::State_Enabled;
        if (state == 2)
            opt.state |= QStyle::State_MouseOver;
        if (state == 3)
            opt.state |= QStyle::State_Sunken;
        if (state == 4)
            opt.state |= QStyle::State_HasFocus;
        // Orientation follows from the part number: these five are upright and the rest lie flat.
        // It must be known before the metrics are read and the handle size is turned.
        const bool vertical = part == 2 || part == 6 || part == 7 || part == 8 || part == 10;
        opt.orientation = vertical ? Qt::Vertical : Qt::Horizontal;
        // An empty range leaves the handle no way to travel, so its place comes from opt.rect and
        // not from a slider value.
        opt.minimum = 0;
        opt.maximum = 0;
        if (part == 9 || part == 10) {
            p.fillRect(rect, pal.color(QPalette::WindowText));
        } else if (part == 1 || part == 2) {
            opt.subControls = QStyle::SC_SliderGroove;
            style->drawComplexControl(QStyle::CC_Slider, &opt, &p, w);
        } else {
            // The handle alone, centred in the thumb's rectangle.
            const QSize hs(style->pixelMetric(QStyle::PM_SliderLength, &opt, w),
                           style->pixelMetric(QStyle::PM_SliderThickness, &opt, w));
            // The metrics give length along the track and thickness across it, so an upright
            // slider needs them swapped.
            const QSize full = vertical ? hs.transposed() : hs;
            // Takes the larger of style size and thumb size on each axis, so the style has room
            // for its whole handle. A 27 by 15 handle in an 11 by 21 thumb gets 27 by 21, sharing
            // the thumb's centre, and may reach past the thumb's sides.
            opt.rect = QRect(QPoint(0, 0), full.expandedTo(rect.size()));
            opt.rect.moveCenter(rect.center());
            opt.subControls = QStyle::SC_SliderHandle;
            opt.tickPosition = part == 4 || part == 8 ? QSlider::TicksBelow : QSlider::TicksAbove;
            style->drawComplexControl(QStyle::CC_Slider, &opt, &p, w);
        }
    } else {
        // Nothing was painted; the false answer sends DrawThemeBackground on to the tables.
        done = false;
    }
    p.restore();
    return done;
}

} // namespace

// Asks anew on each call, so a handle should be used with the provider that opened it. The
// by-class functions below keep one reference from open to close for this reason.
ThemeProvider& ThemeProvider::current()
{
    return g_installedTheme ? *g_installedTheme : defaultProvider();
}

void ThemeProvider::install(ThemeProvider* p)
{
    // Installing the provider that is already in force sends no events.
    if (g_installedTheme == p)
        return;
    // Set before the events go out. sendEvent runs the handlers at once, and a widget that reopens
    // its handle there must already find the new provider.
    g_installedTheme = p;
    // Without an application there are no widgets to tell, but the provider is in force all the
    // same.
    if (!qApp)
        return;
    // Every widget reopens its theme handle, as on a desktop theme change.
    const auto widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        QEvent e(QEvent::ThemeChange);
        QApplication::sendEvent(w, &e);
    }
}

std::int32_t GetThemePartSizeByClass(const QString& className, QWidget* widget, int part, int state,
                                     int sizeKind, QSize& size)
{
    ThemeProvider& t = ThemeProvider::current();
    const HTHEME h = t.OpenThemeData(widget, className);
    if (!h)
        return E_NOTIMPL_RESULT;
    // Closes the handle on the way out of the function, after the return value has been worked
    // out.
    struct Closer {
        ThemeProvider& t;
        HTHEME h;
        ~Closer() { t.CloseThemeData(h); }
    } closer{t, h};
    // The failure code covers two cases: the class has no theme data, or the provider has no size
    // for this part. In the second case size keeps the caller's value with the style-backed
    // provider.
    return t.GetThemePartSize(h, part, state, sizeKind, size) ? S_OK_RESULT : E_NOTIMPL_RESULT;
}

std::int32_t DrawThemeBackgroundByClass(const QString& className, QWidget* widget, QPainter& p, int part,
                                        int state, const QRect& rect, const QRect* clip)
{
    ThemeProvider& t = ThemeProvider::current();
    const HTHEME h = t.OpenThemeData(widget, className);
    if (!h)
        return E_NOTIMPL_RESULT;
    struct Closer {
        ThemeProvider& t;
        HTHEME h;
        ~Closer() { t.CloseThemeData(h); }
    } closer{t, h};
    t.DrawThemeBackground(h, p, part, state, rect, clip);
    // Success means that the class could be opened. DrawThemeBackground returns nothing, so a part
    // the provider does not know also ends here with nothing drawn.
    return S_OK_RESULT;
}

// ---- the style-backed provider ----------------------------------------------------------

StyleThemeProvider::StyleThemeProvider()
{
    // WINDOW is in the element table, so the probe succeeds whenever an application exists. It
    // uses up handle 1, and the next handle opened is then 2.
    if (qApp) {
        const HTHEME h = OpenThemeData(nullptr, QStringLiteral("WINDOW"));
        active_at_start_ = h != 0;
        CloseThemeData(h);
    }
}

// Null for 0, for a closed handle and for one that was never issued. The pointer stays good while
// other handles open and close, since std::map does not move its nodes, but ends with its own
// CloseThemeData.
const StyleThemeProvider::Entry* StyleThemeProvider::entry(HTHEME theme) const
{
    auto it = open_.find(theme);
    return it == open_.end() ? nullptr : &it->second;
}

HTHEME StyleThemeProvider::OpenThemeData(QWidget* widget, const QString& classList)
{
    // A list "A;B" opens the first class that has data.
    for (const QString& cls : classList.split(u';', Qt::SkipEmptyParts)) {
        const QString c = cls.trimmed();
        if (!classKnown(c))
            continue;
        // Numbers only count up and are not handed out again after a close, so an old handle does
        // not come to mean a different class.
        const HTHEME h = next_++;
        // Upper case makes later exact comparisons work: " button" is trimmed, found without
        // regard to case and stored as BUTTON.
        open_[h] = Entry{widget, c.toUpper()};
        return h;
    }
    return 0;
}

void StyleThemeProvider::CloseThemeData(HTHEME theme)
{
    // Erasing an unknown handle, 0 included, does nothing, so callers may close without checking.
    open_.erase(theme);
}

void StyleThemeProvider::DrawThemeBackground(HTHEME theme, QPainter& p, int part, int state, const QRect& rect,
                                             const QRect* clip)
{
    const Entry* e = entry(theme);
    if (!e)
        return;
    // The special parts go first because they need tab, slider or arrow options that the generic
    // path below does not build. A check box, BUTTON part 3 in state 5, is refused here, found in
    // the table as PE_IndicatorCheckBox and drawn enabled and on.
    if (drawTabSpinOrTrackPart(e->cls, e->widget, p, part, state, rect, clip))
        return;
    const PartElement* el = findElement(e->cls, part);
    if (!el)
        return;
    QWidget* w = e->widget;
    QStyle* style = styleOf(w);
    p.save();
    if (clip)
        p.setClipRect(*clip, Qt::IntersectClip);
    const QStyle::State st = stateFlags(e->cls, part, state);
    // The group box frame needs its own branch because styles read the line width from a
    // QStyleOptionFrame, which the button option used for the other primitives does not carry.
    if (el->element == QStyle::PE_FrameGroupBox) {
        QStyleOptionFrame opt;
        if (w)
            opt.initFrom(w);
        else
            opt.palette = paletteOf(w);
        opt.rect = rect;
        opt.state = st;
        opt.lineWidth = 1;
        opt.features = QStyleOptionFrame::None;
        style->drawPrimitive(QStyle::PE_FrameGroupBox, &opt, &p, w);
    } else if (el->kind == ElementKind::Primitive) {
        QStyleOptionButton opt;
        if (w)
            opt.initFrom(w);
        else
            opt.palette = paletteOf(w);
        opt.rect = rect;
        opt.state = st;
        style->drawPrimitive(QStyle::PrimitiveElement(el->element), &opt, &p, w);
    } else if (el->element == QStyle::CE_SizeGrip) {
        // Styles draw the grip as if it were a widget of its own, from the origin.
        QStyleOptionSizeGrip opt;
        if (w)
            opt.initFrom(w);
        opt.rect = QRect(QPoint(0, 0), rect.size());
        opt.corner = Qt::BottomRightCorner;
        // Moves the origin to the grip's corner to match the rectangle at 0,0. The clip was set
        // before this, while the painter still used the caller's coordinates in which it is given.
        p.translate(rect.topLeft());
        style->drawControl(QStyle::CE_SizeGrip, &opt, &p, w);
    } else {
        QStyleOptionButton opt;
        if (w)
            opt.initFrom(w);
        opt.rect = rect;
        opt.state = st;
        // State 5 is the default push button. Its mark was stripped from the flags by stateFlags,
        // so it reaches the style as a button feature instead.
        if (state == 5)
            opt.features |= QStyleOptionButton::DefaultButton;
        style->drawControl(QStyle::ControlElement(el->element), &opt, &p, w);
    }
    p.restore();
}

void StyleThemeProvider::DrawThemeParentBackground(QWidget* widget, QPainter& p, const QRect& rect)
{
    // The parent's background brush, lined up with the parent's own origin.
    QWidget* parent = widget ? widget->parentWidget() : nullptr;
    // A widget without a parent falls back on its own palette and the Window role, and no widget
    // at all on the application's palette.
    const QPalette pal = parent ? parent->palette() : paletteOf(widget);
    const QPalette::ColorRole role = parent ? parent->backgroundRole() : QPalette::Window;
    QBrush brush = pal.brush(role);
    if (widget && parent)
        p.setBrushOrigin(-widget->pos());
    p.fillRect(rect, brush);
}

void StyleThemeProvider::DrawThemeText(HTHEME theme, QPainter& p, int /*part*/, int /*state*/, const QString& text,
                                       unsigned dtFlags, unsigned flags2, const QRect& rect)
{
    const Entry* e = entry(theme);
    if (!e)
        return;
    QWidget* w = e->widget;
    // Part and state play no role here. Greyed text comes only from DTT_GRAYED, which is passed on
    // as the style's enabled argument turned round, so a caller drawing a disabled part has to set
    // that flag.
    styleOf(w)->drawItemText(&p, rect, textFlagsOf(dtFlags), paletteOf(w), !(flags2 & DTT_GRAYED), text,
                             QPalette::ButtonText);
}

QRect StyleThemeProvider::DrawThemeEdge(HTHEME theme, QPainter& p, int, int, const QRect& rect, unsigned edge,
                                        unsigned flags)
{
    const Entry* e = entry(theme);
    if (!e)
        return rect;
    const QPalette pal = paletteOf(e->widget);
    // Each ring in the style's light and mid shades, raised or sunken as asked.
    QRect r = rect;
    // Draws one ring on the chosen sides and then shrinks r by those sides only, so a second ring
    // lies directly inside the first. Right and bottom are filled last and therefore own the
    // corners they share with top and left.
    auto ring = [&](bool raised) {
        const QColor tl = raised ? pal.color(QPalette::Light) : pal.color(QPalette::Mid);
        const QColor br = raised ? pal.color(QPalette::Mid) : pal.color(QPalette::Light);
        if (flags & BF_LEFT) p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
        if (flags & BF_TOP) p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
        if (flags & BF_RIGHT) p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
        if (flags & BF_BOTTOM) p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
        r.adjust((flags & BF_LEFT) ? 1 : 0, (flags & BF_TOP) ? 1 : 0, (flags & BF_RIGHT) ? -1 : 0,
                 (flags & BF_BOTTOM) ? -1 : 0);
    };
    // The outer ring must come first, because the inner one starts from the shrunken r. With both
    // rings on all four sides, a 20 by 10 rectangle leaves 16 by 6, returned only if BF_ADJUST is
    // set.
    if (edge & BDR_OUTER)
        ring(edge & BDR_RAISEDOUTER);
    if (edge & BDR_INNER)
        ring(edge & BDR_RAISEDINNER);
    return (flags & BF_ADJUST) ? r : rect;
}

QRect StyleThemeProvider::GetThemeBackgroundContentRect(HTHEME theme, int part, int, const QRect& bounds)
{
    const Entry* e = entry(theme);
    if (!e)
        return bounds;
    // Only plain backgrounds and the group box number lose a frame. With a frame width of 2,
    // bounds of 100 by 40 leave 96 by 36; other parts get their bounds back whole.
    if (part == 0 || part == BP_GROUPBOX) {
        const int fw = styleOf(e->widget)->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e->widget);
        return bounds.adjusted(fw, fw, -fw, -fw);
    }
    return bounds;
}

// Knows four parts, whatever the state and size kind. For the rest, and for an unknown handle, it
// answers false and does not touch size.
bool StyleThemeProvider::GetThemePartSize(HTHEME theme, int part, int, int, QSize& size)
{
    const Entry* e = entry(theme);
    if (!e)
        return false;
    QStyle* s = styleOf(e->widget);
    if (e->cls == QLatin1String("BUTTON") && part == BP_CHECKBOX) {
        size = QSize(s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, e->widget),
                     s->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, e->widget));
        return true;
    }
    if (e->cls == QLatin1String("BUTTON") && part == BP_RADIOBUTTON) {
        size = QSize(s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, e->widget),
                     s->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, e->widget));
        return true;
    }
    if (e->cls == QLatin1String("COMBOBOX") && part == 1) {
        // The drop-down button borrows the scroll bar's width for both sides, so it is square and
        // follows the style.
        const int ext = s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, e->widget);
        size = QSize(ext, ext);
        return true;
    }
    if (e->cls == QLatin1String("STATUS") && part == SP_GRIPPER) {
        const int ext = s->pixelMetric(QStyle::PM_SizeGripSize, nullptr, e->widget);
        size = QSize(ext, ext);
        return true;
    }
    return false;
}

QRect StyleThemeProvider::GetThemeTextExtent(HTHEME theme, const QFont& font, int, int, const QString& text,
                                             unsigned dtFlags, const QRect& bound)
{
    if (!entry(theme))
        return {};
    // Laid out in bound with the same flags as drawing, so wrapping depends on bound's width.
    // Alignment would shift the result: text 40 wide centred in 100 starts at 30. Only its size is
    // kept, and the answer starts at bound's top left.
    const QRect r = QFontMetrics(font).boundingRect(bound, textFlagsOf(dtFlags), text);
    return QRect(bound.topLeft(), r.size());
}

QColor StyleThemeProvider::GetThemeColor(HTHEME theme, int, int state, int property)
{
    const Entry* e = entry(theme);
    // Only the text colour is known. Other properties, and unknown handles, give an invalid QColor
    // that a caller can test with isValid.
    if (!e || property != TMT_TEXTCOLOR)
        return {};
    const QPalette pal = paletteOf(e->widget);
    return pal.color(state == 2 ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
}

QColor StyleThemeProvider::GetThemeSysColor(HTHEME theme, int colorIndex)
{
    const Entry* e = entry(theme);
    // Unlike most calls here, this one accepts a handle that is not open and then answers from the
    // application's palette. GetThemeSysSize does the same with the style.
    const QPalette pal = paletteOf(e ? e->widget : nullptr);
    switch (colorIndex) {
    case COLOR_BTNTEXT: return pal.color(QPalette::ButtonText);
    case COLOR_WINDOWTEXT: return pal.color(QPalette::WindowText);
    case COLOR_BTNFACE: return pal.color(QPalette::Button);
    default: return pal.color(QPalette::WindowText);
    }
}

int StyleThemeProvider::GetThemeSysSize(HTHEME theme, int sizeIndex)
{
    const Entry* e = entry(theme);
    QStyle* s = styleOf(e ? e->widget : nullptr);
    switch (sizeIndex) {
    case SM_CXVSCROLL_INDEX:
    case SM_CYHSCROLL_INDEX: return s->pixelMetric(QStyle::PM_ScrollBarExtent);
    default: return 0;
    }
}

HTHEME StyleThemeProvider::GetWindowTheme(QWidget* widget)
{
    // The map is sorted by handle and numbers only grow, so a widget with several open handles
    // gets its oldest one.
    for (const auto& [h, e] : open_)
        if (e.widget == widget)
            return h;
    return 0;
}

// ---- the recording provider --------------------------------------------------------------

HTHEME RecordingThemeProvider::OpenThemeData(QWidget*, const QString& classList)
{
    // The whole list is compared as one string, without splitting at semicolons: to refuse "A;B",
    // a test has to enter exactly that text, in any case.
    if (classesWithoutData.contains(classList, Qt::CaseInsensitive)) {
        calls << QStringLiteral("open %1 0").arg(classList);
        return 0;
    }
    const HTHEME h = next_++;
    open[h] = classList;
    calls << QStringLiteral("open %1 %2").arg(classList).arg(h);
    return h;
}

void RecordingThemeProvider::CloseThemeData(HTHEME theme)
{
    open.erase(theme);
    // Written even if the handle was not open, so a double close shows up as two lines.
    calls << QStringLiteral("close %1").arg(theme);
}

void RecordingThemeProvider::DrawThemeBackground(HTHEME theme, QPainter&, int part, int state, const QRect&,
                                                 const QRect*)
{
    calls << QStringLiteral("background %1 %2 %3").arg(theme).arg(part).arg(state);
}

void RecordingThemeProvider::DrawThemeParentBackground(QWidget*, QPainter&, const QRect&)
{
    calls << QStringLiteral("parentbackground");
}

void RecordingThemeProvider::DrawThemeText(HTHEME theme, QPainter&, int part, int state, const QString& text,
                                           unsigned, unsigned flags2, const QRect&)
{
    // The text goes last, so spaces in it cannot shift the number fields. Handle 1, part 1, state
    // 4, greyed, with the text OK reads "text 1 1 4 1 OK".
    calls << QStringLiteral("text %1 %2 %3 %4 %5").arg(theme).arg(part).arg(state).arg(flags2).arg(text);
}

QRect RecordingThemeProvider::DrawThemeEdge(HTHEME theme, QPainter&, int part, int state, const QRect& rect,
                                            unsigned edge, unsigned flags)
{
    calls << QStringLiteral("edge %1 %2 %3 %4 %5").arg(theme).arg(part).arg(state).arg(edge).arg(flags);
    // Always one pixel on each side, whatever the edge and side flags ask for, which keeps
    // expected rectangles easy to work out.
    return (flags & BF_ADJUST) ? rect.adjusted(1, 1, -1, -1) : rect;
}

QRect RecordingThemeProvider::GetThemeBackgroundContentRect(HTHEME, int, int, const QRect& bounds)
{
    // Adds no line to calls; nor do the text extent, colour, system size and window theme queries
    // below.
    return bounds.adjusted(1, 1, -1, -1);
}

bool RecordingThemeProvider::GetThemePartSize(HTHEME theme, int part, int state, int, QSize& size)
{
    calls << QStringLiteral("partsize %1 %2 %3").arg(theme).arg(part).arg(state);
    size = QSize(13, 13);
    return true;
}

QRect RecordingThemeProvider::GetThemeTextExtent(HTHEME, const QFont& font, int, int, const QString& text,
                                                 unsigned, const QRect& bound)
{
    const QFontMetrics fm(font);
    // Measured as a single line: the flags and the size of bound are ignored, and only its top
    // left is used.
    return QRect(bound.topLeft(), QSize(fm.horizontalAdvance(text), fm.height()));
}

QColor RecordingThemeProvider::GetThemeColor(HTHEME, int, int, int)
{
    return QColor(Qt::black);
}

QColor RecordingThemeProvider::GetThemeSysColor(HTHEME, int)
{
    return QColor(Qt::black);
}

int RecordingThemeProvider::GetThemeSysSize(HTHEME, int)
{
    return 16;
}

HTHEME RecordingThemeProvider::GetWindowTheme(QWidget*)
{
    // Answers 0 even while handles are open; a test can look in the open map instead.
    return 0;
}

QStringList RecordingThemeProvider::callsStartingWith(const QString& prefix) const
{
    QStringList out;
    for (const QString& c : calls)
        if (c.startsWith(prefix))
            out << c;
    return out;
}

} // namespace orv
