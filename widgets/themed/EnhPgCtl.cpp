/*
 * Implements a tabbed page control with its pages, strip layout, input, docking and one painter
 * for each tab style. The control keeps an ordered page list plus the active page and the first
 * tab of the scrolled strip. Most changes end in relayout(), which measures the tabs, has
 * ArrangeTabs place them, copies the results onto the pages and sets the contents margins.
 * Painting and hit testing both read that stored layout, so it must be refreshed before either
 * relies on new state. Page switches pass through SetActivePage, which asks for permission, swaps
 * the widgets and then reports the change.
 */
#include "widgets/themed/EnhPgCtl.h"

#include "widgets/themed/EnhSndMap.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>

#include <limits>
#include <stdexcept>

namespace orv {

// ---- pages ------------------------------------------------------------------------------

TEnhTabSheet::TEnhTabSheet(QWidget* parent) : QWidget(parent), tab_color_(clBtnFace()), color_(clBtnFace())
{
    // An explicit hide keeps Qt from showing the page together with its parent. The control
    // decides which page is shown, in ChangeActivePage.
    QWidget::setVisible(false);
}

TEnhTabSheet::~TEnhTabSheet()
{
    // The control drops its pointers to the page while the page still exists. The control's own
    // destructor clears control_ beforehand, so pages it outlives as children do not call back
    // into it.
    if (control_)
        control_->RemovePage(this);
}

// Moves the page between controls. It leaves the old one first, which clears control_, and is then
// reparented and inserted into the new one. A null control just detaches the page and leaves it
// without a parent. The first page a control gets also becomes its active page, provided the
// change is allowed.
void TEnhTabSheet::SetPageControl(TEnhPageControl* control)
{
    if (control == control_)
        return;
    if (control_)
        control_->RemovePage(this);
    setParent(control);
    hide();
    if (control) {
        control->InsertPage(this);
        if (tab_visible_)
            control->RedrawTabs(false);
        if (!control->ActivePage())
            control->SetActivePage(this);
    }
}

void TEnhTabSheet::SetCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (control_) {
        // The caption carries the mnemonic, so the shortcuts are registered again even when the
        // tab itself is not showing.
        control_->updateAccelerators();
        if (tab_showing_)
            control_->UpdateTabs(false);
    }
}

void TEnhTabSheet::SetHint(const QString& hint)
{
    hint_ = hint;
    ansi_hint_ = EncodeWideHint(hint);
}

void TEnhTabSheet::SetTabVisible(bool on)
{
    if (on == tab_visible_)
        return;
    tab_visible_ = on;
    UpdateTabShowing();
}

// tab_showing_ combines two conditions, belonging to a control and being marked visible. It is
// stored so that a change can be noticed and the strip laid out again just then.
void TEnhTabSheet::UpdateTabShowing()
{
    const bool showing = control_ && tab_visible_;
    if (showing == tab_showing_)
        return;
    tab_showing_ = showing;
    if (control_)
        control_->UpdateTabs(false);
}

void TEnhTabSheet::SetTabEnabled(bool on)
{
    if (on == tab_enabled_)
        return;
    tab_enabled_ = on;
    if (control_ && tab_showing_)
        control_->RedrawTabs(false);
}

void TEnhTabSheet::SetTabColor(const QColor& c)
{
    tab_color_ = c;
    if (control_)
        control_->RedrawTabs(false);
}

void TEnhTabSheet::SetUseTabColor(bool on)
{
    use_tab_color_ = on;
    if (control_)
        control_->RedrawTabs(false);
}

void TEnhTabSheet::SetImageIndex(int i)
{
    image_index_ = i;
    if (control_ && tab_showing_)
        control_->RedrawTabs(false);
}

void TEnhTabSheet::SetShowCloseButton(bool on)
{
    show_close_ = on;
    // A press that was under way is dropped, because the button it belonged to may have gone or
    // moved.
    CloseButtonPressed = false;
    if (control_ && control_->CloseButtonMode() != cbmNone)
        control_->UpdateTabs(false);
}

// Counts the showing tabs in front of this page, which differs from the page index as soon as a
// tab is hidden. With pages A, B and C and B hidden, C has page index 2 but tab index 1, and B
// answers -1.
int TEnhTabSheet::TabIndex() const
{
    if (!tab_showing_ || !control_)
        return -1;
    int n = 0;
    for (TEnhTabSheet* p : control_->pages_) {
        if (p == this)
            return n;
        if (p->tab_showing_)
            ++n;
    }
    return -1;
}

int TEnhTabSheet::PageIndex() const
{
    return control_ ? control_->IndexOf(this) : -1;
}

void TEnhTabSheet::SetPageIndex(int index)
{
    if (!control_)
        return;
    auto& pages = control_->pages_;
    // Both range checks come before the list is touched, so a rejected index leaves the order
    // unchanged.
    if (index > int(pages.size()) - 1)
        throw std::out_of_range(QStringLiteral("%1 is an invalid PageIndex value.  PageIndex must be between 0 and %2")
                                    .arg(index)
                                    .arg(int(pages.size()) - 1)
                                    .toStdString());
    if (index < 0)
        throw std::out_of_range(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    const int from = PageIndex();
    // The page is taken out first and inserted into the shortened list, so the index means its
    // final position. Moving A to 2 in A, B, C, D gives B, C, D and then B, C, A, D.
    pages.erase(pages.begin() + from);
    pages.insert(pages.begin() + index, this);
    if (tab_showing_)
        control_->UpdateTabs(false);
}

bool TEnhTabSheet::PageThemed() const
{
    return control_ && control_->ThemeApplied();
}

HTHEME TEnhTabSheet::PageThemeHandle() const
{
    return control_ ? control_->ThemeHandle() : 0;
}

void TEnhTabSheet::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TEnhTabSheet::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TEnhTabSheet::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, for example when a window is minimised and
    // restored. They are left out, so OnShow reports changes made by the program.
    if (!e->spontaneous())
        DoShow();
}

void TEnhTabSheet::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (!e->spontaneous())
        DoHide();
}

void TEnhTabSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (PageThemed()) {
        // The pane's own border falls outside the page, so only its face shows.
        ThemeProvider& t = ThemeProvider::current();
        const QRect c = rect();
        // The theme reports how far its frame reaches into a rectangle. Enlarging the pane by that
        // much on each side pushes the frame outside the page, where it is cut off. With an inset
        // of 2 the pane starts at -2, and without a border the distance is doubled to -4.
        const QRect k = t.GetThemeBackgroundContentRect(PageThemeHandle(), 9, 0, c);
        const int f = control_->ShowBorder() ? 1 : 2;
        QRect pane(QPoint(c.left() - f * (k.left() - c.left()), c.top() - f * (k.top() - c.top())),
                   QPoint(c.right() + f * (c.right() - k.right()), c.bottom() + f * (c.bottom() - k.bottom())));
        // Below a top strip the pane reaches up by the top inset and four more pixels, so its
        // upper part is not visible on the page either.
        if (control_->ShowTabs() && control_->TabPosition() == etpTop)
            pane.setTop(pane.top() - (k.top() - c.top()) - 4);
        // A style whose pane is only a frame leaves the face to the page's own colour.
        p.fillRect(c, palette().color(QPalette::Window));
        t.DrawThemeBackground(PageThemeHandle(), p, 9, 0, pane, &c);
        // Controls on the page ask for their parent's background: give them the pane's face.
        QImage probe(40, 40, QImage::Format_RGB32);
        probe.fill(palette().color(QPalette::Window));
        {
            QPainter pp(&probe);
            t.DrawThemeBackground(PageThemeHandle(), pp, 9, 0, probe.rect(), nullptr);
        }
        // The middle of a small test drawing is far from the frame and gives the face colour on
        // its own.
        const QColor face = probe.pixelColor(20, 20);
        // Setting a palette causes another repaint, so it is done just when the colour differs.
        // Without the test, painting would keep triggering itself.
        if (face != palette().color(QPalette::Window)) {
            QPalette pal = palette();
            pal.setColor(QPalette::Window, face);
            setPalette(pal);
        }
        return;
    }
    if (control_ && control_->ImageForm())
        control_->ImageForm()->PaintBkgndFor(this, p, rect());
    else
        p.fillRect(rect(), color_);
}

// ---- page control -----------------------------------------------------------------------

namespace {

// Tells tab styles from button styles. The difference runs through the control: tabs join the page
// border and switch on the press, while buttons have no page border and switch on the release.
bool isTabStyle(TEnhTabStyle s)
{
    return s != etsButtons && s != etsFlatButtons;
}

// Removes the accelerator marks for measuring and for rotated text. A single & is dropped and the
// next character is kept as it is, so "&File" gives "File" and "A && B" gives "A & B". A lone & at
// the end disappears.
QString withoutAccelerators(const QString& s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&')) {
            if (++i >= s.size())
                break;
        }
        out += s[i];
    }
    return out;
}

} // namespace

TEnhPageControl::TEnhPageControl(QWidget* parent)
    : TEnhXPThemedControl<QWidget>(parent), hot_color_(Qt::blue), active_color_(clBtnFace()),
      inactive_color_(clBtnFace()), tab_bk_color_(clBtnFace()), flat_border_color_(clBtnShadow()),
      color_(clBtnFace())
{
    net_shade_ = OffsetColor(color_, 20, 20, 20);
    // The painter must exist before relayout() runs at the end, because the layout asks it for its
    // margins, gaps and size allowances.
    painter_ = MakeTabPainter(etsTabs, *this);
    resize(289, 193);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hint_timer_.setInterval(1000);
    hint_timer_.setSingleShot(true);
    QObject::connect(&hint_timer_, &QTimer::timeout, this, [this] { showHint(); });
    // Ctrl+Tab steps through the pages wherever the focus is inside the control.
    for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)}) {
        auto* sc = new QShortcut(k, this);
        sc->setContext(Qt::WidgetWithChildrenShortcut);
        // The same three key sequences serve both directions, with Shift meaning backwards.
        // Shift+Tab can arrive as Backtab, which is why it is registered as well as Shift with
        // Tab.
        const bool forward = !(k[0].keyboardModifiers() & Qt::ShiftModifier);
        QObject::connect(sc, &QShortcut::activated, this, [this, forward] {
            if (show_tabs_)
                SelectNextPage(forward);
        });
    }
    relayout();
}

TEnhPageControl::~TEnhPageControl()
{
    // Pages that are child widgets are destroyed later, by the QWidget base. With the back pointer
    // cleared, their destructors do not call RemovePage on a control that is already partly gone.
    for (TEnhTabSheet* p : pages_)
        p->control_ = nullptr;
    delete scroll_timer_;
}

void TEnhPageControl::CreateThemeHandle()
{
    // The base opens the main handle first. The additional ones are opened just when that
    // succeeded, and otherwise stay as they were.
    TEnhXPThemedControl<QWidget>::CreateThemeHandle();
    ThemeProvider& t = ThemeProvider::current();
    if (t.Loaded() && ThemeHandle()) {
        button_theme_ = t.OpenThemeData(this, QStringLiteral("BUTTON"));
        spin_theme_ = t.OpenThemeData(this, QStringLiteral("SPIN"));
        window_theme_ = t.OpenThemeData(this, QStringLiteral("WINDOW"));
    }
}

void TEnhPageControl::FreeThemeHandle()
{
    // The additional handles are closed while the main one is still held, since this test depends
    // on it. The base releases the main handle last.
    if (ThemeHandle()) {
        ThemeProvider& t = ThemeProvider::current();
        for (HTHEME h : {button_theme_, spin_theme_, window_theme_})
            if (h)
                t.CloseThemeData(h);
    }
    button_theme_ = spin_theme_ = window_theme_ = 0;
    TEnhXPThemedControl<QWidget>::FreeThemeHandle();
}

void TEnhPageControl::ThemeHandleChanged()
{
    relayout();
    update();
}

int TEnhPageControl::IndexOf(const TEnhTabSheet* page) const
{
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == page)
            return int(i);
    return -1;
}

// Adds the page at the end, and a page that is already present is ignored. control_ must be set
// before UpdateTabShowing(), which reads it to decide whether the tab shows. The closing
// relayout() takes in a first tab that was chosen just before it.
void TEnhPageControl::InsertPage(TEnhTabSheet* page)
{
    if (IndexOf(page) >= 0)
        return;
    const bool had = HasShowingTabs();
    pages_.push_back(page);
    page->control_ = this;
    page->UpdateTabShowing();
    // A first tab makes the strip appear, and in a multiline strip a new tab can change the rows,
    // so both cases need a full update.
    if (had != HasShowingTabs() || multiline_)
        UpdateTabs(false);
    if (!first_tab_ && page->TabShowing())
        first_tab_ = page;
    updateAccelerators();
    relayout();
}

// Takes the page out of the list and out of each pointer that could still refer to it. The page is
// neither deleted nor reparented, so its owner stays responsible for it; UndockClient, for
// example, deletes it itself.
void TEnhPageControl::RemovePage(TEnhTabSheet* page)
{
    const int idx = IndexOf(page);
    if (idx < 0)
        return;
    const bool had = HasShowingTabs();
    // The neighbours are looked up while the page is still in the list, because the search starts
    // from its index. The search can come back to the page itself, and the later comparisons turn
    // that result into null.
    if (page == first_tab_)
        first_tab_ = FindNextPage(page, false, false, true);
    TEnhTabSheet* successor = nullptr;
    if (page == active_)
        successor = FindNextPage(page, true, false, true);
    if (page == default_page_)
        default_page_ = nullptr;
    page->control_ = nullptr;
    // Cleared directly rather than through SetTabVisible(), so the page's own visibility wish is
    // kept for the next control. HasShowingTabs() below no longer sees the page in any case.
    page->tab_showing_ = false;
    pages_.erase(pages_.begin() + idx);
    if (page == down_)
        down_ = nullptr;
    if (page == track_)
        track_ = nullptr;
    if (page == first_tab_)
        first_tab_ = nullptr;
    if (page == drag_page_)
        drag_page_ = nullptr;
    if (page == undock_page_)
        undock_page_ = nullptr;
    updateAccelerators();
    if (page == active_) {
        active_ = nullptr; // the page is leaving: no refusal can keep it
        page->hide();
        if (successor == page)
            successor = nullptr;
        // If the successor is refused here, the control is left without an active page.
        SetActivePage(successor);
    }
    if (had != HasShowingTabs() || multiline_)
        UpdateTabs(false);
    else
        RedrawTabs(false);
}

bool TEnhPageControl::HasShowingTabs() const
{
    for (TEnhTabSheet* p : pages_)
        if (p->TabShowing())
            return true;
    return false;
}

// Looks through the pages from cur in either direction, optionally passing over disabled or hidden
// tabs. A null cur has index -1, which UpdateTabs and WindowCreatedStep use to look for the first
// showing tab. Null comes back when no page qualifies.
TEnhTabSheet* TEnhPageControl::FindNextPage(TEnhTabSheet* cur, bool forward, bool checkTabEnabled,
                                            bool checkTabShowing) const
{
    const int i = FindNextIndex(PageCount(), IndexOf(cur), forward, [&](int k) {
        const TEnhTabSheet* p = pages_[size_t(k)];
        return (!checkTabShowing || p->TabShowing()) && (!checkTabEnabled || p->TabEnabled());
    });
    return i >= 0 ? pages_[size_t(i)] : nullptr;
}

bool TEnhPageControl::CanChange(TEnhTabSheet* newPage)
{
    // The page's enabled state is just the starting value. The handler receives it by reference
    // and has the last word, so it can refuse an enabled page or admit a disabled one. Having no
    // page at all is allowed by default.
    bool allow = newPage == nullptr || newPage->TabEnabled();
    if (OnChanging)
        OnChanging(this, newPage, allow);
    return allow;
}

void TEnhPageControl::Change()
{
    if (sound_map_)
        sound_map_->PlayEvent(activate_sound_);
    if (OnChange)
        OnChange(this);
}

// The usual way to switch pages. A page of another control is ignored, and a refusal from
// CanChange leaves everything as it was. Null is accepted and leaves no page active.
void TEnhPageControl::SetActivePage(TEnhTabSheet* page)
{
    if (page == active_)
        return;
    if (page && page->PageControl() != this)
        return;
    if (!CanChange(page))
        return;
    ChangeActivePage(page);
    if (page) {
        // The OnChange handler has already run and may have switched to another page. The tab is
        // scrolled into view just if the page is still the active one.
        if (page == active_)
            MakeTabVisible(page);
    }
    // In a multiline strip the active tab should not stay in a row with others after it. The first
    // showing tab of the following row becomes the layout's starting tab, and the RedrawTabs call
    // below applies it, since ScrollTabsTo merely records the tab in multiline mode.
    if (multiline_ && active_ && isTabStyle(style_) && active_->TabRow < layout_.RowCount - 1) {
        for (TEnhTabSheet* p : pages_)
            if (p->TabShowing() && p->TabRow == active_->TabRow + 1) {
                ScrollTabsTo(p);
                break;
            }
    }
    RedrawTabs(false);
}

// Performs the switch without asking for permission and reports it at the end. The new page is
// sized, shown and raised before the old one is hidden, so no empty area shows between the two.
void TEnhPageControl::ChangeActivePage(TEnhTabSheet* page)
{
    if (page == active_)
        return;
    TEnhTabSheet* old = active_;
    QWidget* focus = QApplication::focusWidget();
    // Determined before the old page is hidden, because hiding it makes Qt move the focus
    // elsewhere.
    const bool focusInOld = old && focus && old->isAncestorOf(focus);
    if (page) {
        page->setGeometry(contentsRect());
        page->show();
        page->raise();
    }
    if (old)
        old->hide();
    active_ = page;
    if (focusInOld) {
        QWidget* next = page ? page->nextInFocusChain() : nullptr;
        // Focus goes to the next widget in the focus chain if it lies on the new page and accepts
        // Tab. Otherwise the control takes the focus itself, so it does not stay on a hidden page.
        if (next && page->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus))
            next->setFocus(Qt::TabFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    Change();
}

void TEnhPageControl::SetActivePageIndex(int index)
{
    // An index outside the list selects no page rather than raising an error.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr);
}

// Gives the active page's tab index. If that tab is hidden, the nearest showing tab after it
// answers, then the nearest before it. With B active and hidden between A and C, the answer is C's
// index, 1.
int TEnhPageControl::TabIndex() const
{
    if (!active_)
        return -1;
    if (active_->TabShowing())
        return active_->TabIndex();
    const int idx = IndexOf(active_);
    for (int i = idx + 1; i < PageCount(); ++i)
        if (pages_[size_t(i)]->TabShowing())
            return pages_[size_t(i)]->TabIndex();
    for (int i = idx - 1; i >= 0; --i)
        if (pages_[size_t(i)]->TabShowing())
            return pages_[size_t(i)]->TabIndex();
    return -1;
}

// Counts visible tabs just as TEnhTabSheet::TabIndex does, so the two agree for pages of this
// control. An index of -1 clears the active page, and one past the last tab changes nothing.
void TEnhPageControl::SetTabIndex(int index)
{
    if (index == -1) {
        SetActivePage(nullptr);
        return;
    }
    int n = 0;
    for (TEnhTabSheet* p : pages_) {
        if (!p->TabVisible())
            continue;
        if (n == index) {
            if (p != active_)
                SetActivePage(p);
            return;
        }
        ++n;
    }
}

void TEnhPageControl::SelectNextPage(bool forward)
{
    // Hidden and disabled tabs are passed over. The comparison with the active page below covers a
    // search that finds nothing else.
    TEnhTabSheet* page = FindNextPage(active_, forward, true, true);
    if (page && page != active_ && CanChange(page))
        SetTabIndex(page->TabIndex());
}

// Makes the page the first tab of the strip. A single-row strip is laid out again at once, so
// callers can read the new TabInView values straight away. In multiline mode the tab is just
// remembered for the next layout.
void TEnhPageControl::ScrollTabsTo(TEnhTabSheet* page)
{
    if (page == first_tab_)
        return;
    first_tab_ = page;
    if (!multiline_) {
        relayout();
        update();
    }
}

bool TEnhPageControl::CanScrollPrior() const
{
    if (multiline_ || !first_tab_)
        return false;
    // There is something to scroll back to when a visible tab comes before the first one.
    for (TEnhTabSheet* p : pages_) {
        if (p == first_tab_)
            return false;
        if (p->TabVisible())
            return true;
    }
    return false;
}

bool TEnhPageControl::CanScrollNext() const
{
    if (multiline_ || !first_tab_)
        return false;
    // Scrolling on makes sense while a visible tab from the first one onwards lies outside the
    // view. TabInView comes from the last layout, so this answer is as fresh as that layout.
    for (int i = std::max(IndexOf(first_tab_), 0); i < PageCount(); ++i)
        if (pages_[size_t(i)]->TabVisible() && !pages_[size_t(i)]->TabInView)
            return true;
    return false;
}

// Scrolls a single-row strip until the page's tab is in view. A tab before the first one simply
// becomes the first. One further on is reached by moving the first tab forward one at a time,
// which shifts the strip no more than needed.
void TEnhPageControl::MakeTabVisible(TEnhTabSheet* page)
{
    if (!show_tabs_ || multiline_ || !page)
        return;
    if (!first_tab_) {
        ScrollTabsTo(page);
        return;
    }
    const int idx = IndexOf(page), first = IndexOf(first_tab_);
    if (idx < first) {
        ScrollTabsTo(page);
        return;
    }
    if (idx == first || !page->TabVisible() || (page->TabLaidOut && page->TabInView))
        return;
    // The TabInView values may be out of date here, because ChangeActivePage can change the tab's
    // font and size, so the layout is refreshed before the loop reads them.
    relayout();
    while (!page->TabInView && page != first_tab_) {
        TEnhTabSheet* next = FindNextPage(first_tab_, true, false, true);
        // Ends the loop when the search finds no other showing tab. Otherwise it could go on for
        // ever.
        if (!next || next == first_tab_)
            break;
        ScrollTabsTo(next);
    }
}

TEnhTabSheet* TEnhPageControl::PageAtPoint(QPoint p) const
{
    const int i = orv::PageAtPoint(layout_, IndexOf(active_), p);
    return i >= 0 ? pages_[size_t(i)] : nullptr;
}

// Lays out and repaints whether or not the tabs are shown, since margins and page area depend on
// it too. With resetFirstTab the strip also returns to its first showing tab, which undoes any
// scrolling.
void TEnhPageControl::UpdateTabs(bool resetFirstTab)
{
    if (resetFirstTab && !pages_.empty())
        first_tab_ = FindNextPage(nullptr, true, false, true);
    relayout();
    update();
}

void TEnhPageControl::RedrawTabs(bool eraseNow)
{
    // With the strip hidden there is nothing to redraw. Changes that also affect the page area go
    // through UpdateTabs instead.
    if (!show_tabs_)
        return;
    // The layout is renewed even for a pure redraw, because the active or tracked tab may use
    // another font and so need another size.
    relayout();
    if (eraseNow)
        repaint();
    else
        update();
}

// ---- properties -------------------------------------------------------------------------

void TEnhPageControl::SetStyle(TEnhTabStyle s)
{
    if (s == style_)
        return;
    // Angled tabs and several rows exclude each other, and SetMultiline makes the same check from
    // its side. The throw comes before any change, so the old style stays complete.
    if (s == etsAngledTabs && multiline_)
        throw std::runtime_error("Multiline style is not supported for angled tabs");
    style_ = s;
    // The painter is replaced before UpdateTabs, because the layout asks the new style for its
    // sizes and gaps.
    painter_ = MakeTabPainter(s, *this);
    if (s == etsNetTabs)
        net_shade_ = OffsetColor(color_, 20, 20, 20);
    UpdateTabs(false);
}

void TEnhPageControl::SetTabPosition(TEnhTabPosition p)
{
    position_ = p;
    UpdateTabs(true);
}

void TEnhPageControl::SetMultiline(bool on)
{
    if (on && style_ == etsAngledTabs)
        throw std::runtime_error("Multiline style is not supported for angled tabs");
    multiline_ = on;
    UpdateTabs(true);
}

void TEnhPageControl::SetRaggedRight(bool on)
{
    ragged_ = on;
    if (multiline_)
        UpdateTabs(true);
}

void TEnhPageControl::SetShowTabs(bool on)
{
    show_tabs_ = on;
    UpdateTabs(false);
}

void TEnhPageControl::SetShowBorder(bool on)
{
    show_border_ = on;
    UpdateTabs(true);
}

void TEnhPageControl::SetBorderWidth(int w)
{
    if (w < 0)
        throw std::logic_error(QStringLiteral("Border width must be between 0 and %1")
                                   .arg(std::numeric_limits<int>::max())
                                   .toStdString());
    border_width_ = w;
    UpdateTabs(true);
}

void TEnhPageControl::SetColor(const QColor& c)
{
    color_ = c;
    if (style_ == etsNetTabs)
        net_shade_ = OffsetColor(c, 20, 20, 20);
    RedrawTabs(false);
}

void TEnhPageControl::Loaded()
{
    RedrawTabs(false);
    net_shade_ = OffsetColor(color_, 20, 20, 20);
    // The default page is taken just if it still belongs to this control and its tab is visible.
    // The switch goes through SetActivePage, so handlers run and may refuse it.
    if (default_page_ && default_page_->PageControl() == this && default_page_->TabVisible())
        SetActivePage(default_page_);
}

bool TEnhPageControl::CloseButtonShown(const TEnhTabSheet* page) const
{
    if (!page->ShowCloseButton())
        return false;
    // The page's own flag has already been met here. The control's mode then decides whether each
    // such tab gets the button or just the active one.
    return close_mode_ == cbmAll || (close_mode_ == cbmActive && page == active_);
}

// ---- layout -----------------------------------------------------------------------------

QFont TEnhPageControl::TabFont(const TEnhTabSheet* page, bool drawing, QColor* color) const
{
    QFont f = font();
    QColor col = palette().color(QPalette::WindowText);
    // The active font outranks the hot one, so an active tab under the pointer keeps its look and
    // the normal text colour. The hot style comes next, and other tabs use their page's own font.
    // While drawing, a disabled tab is not shown as hot.
    if (use_active_font_ && page == active_) {
        f = active_font_;
    } else if (hot_track_ && page == track_ && (!drawing || page->TabEnabled())) {
        f = hot_font_;
        col = hot_color_;
    } else {
        f = page->font();
    }
    if (color)
        *color = col;
    return f;
}

// Computes a tab's outer size from caption, image, padding, close button and style. Unthemed, a
// caption of 50 x 14 on a top strip without images or close button becomes 62 x 18 with padding,
// and etsTabs adds 2 each way for 64 x 20. Captions on a vertical strip that run along it have
// width and height exchanged throughout.
QSize TEnhPageControl::MeasureTabSize(TEnhTabSheet* page) const
{
    QSize size(0, 0);
    if (OnMeasureTab)
        OnMeasureTab(const_cast<TEnhPageControl*>(this), page, size);
    // A handler that sets either dimension takes over completely. Neither padding nor the fixed
    // tab sizes are applied to its result.
    if (size.width() != 0 || size.height() != 0)
        return size;
    const bool vertical = !IsHorizontalStrip(position_) && vertical_captions_;
    const QFont f = TabFont(page, false);
    const QFontMetrics fm(f);
    if (!page->Caption().isEmpty() && Themed()) {
        int part = 1, state = 1;
        if (isTabStyle(style_)) {
            part = page == active_ ? 5 : 1;
            state = !page->isEnabled() ? 4 : page == active_ ? 3 : page == track_ ? 2 : page == down_ ? 5 : 1;
        } else {
            state = !page->isEnabled() ? 4 : page == active_ ? 3 : page == track_ ? 2 : page == down_ ? 3 : 1;
        }
        const HTHEME h = isTabStyle(style_) ? ThemeHandle() : button_theme_;
        ThemeProvider& t = ThemeProvider::current();
        QRect e = t.GetThemeTextExtent(h, f, part, state, page->Caption(), 0, QRect());
        // Some styles may report no text size. The font's own metrics then stand in, measured
        // without the accelerator marks.
        if (e.isEmpty())
            e = QRect(0, 0, fm.horizontalAdvance(withoutAccelerators(page->Caption())), fm.height());
        size = vertical ? QSize(e.height(), e.width()) : e.size();
        if (images_ && show_images_)
            vertical ? size = QSize(std::max(size.width(), images_->Width), size.height() + images_->Height + 4)
                     : size = QSize(size.width() + images_->Width + 4, std::max(size.height(), images_->Height));
        // A flat button at rest is drawn without a frame, so it gets no room for one. In the other
        // states the distance between the frame and its content is added.
        if (!(style_ == etsFlatButtons && state == 1)) {
            const QRect k = t.GetThemeBackgroundContentRect(h, part, state, e);
            const int dx = (k.left() - e.left()) + (e.right() - k.right());
            const int dy = (k.top() - e.top()) + (e.bottom() - k.bottom());
            size += vertical ? QSize(dy, dx) : QSize(dx, dy);
        }
    } else {
        if (!page->Caption().isEmpty()) {
            const QSize e(fm.horizontalAdvance(withoutAccelerators(page->Caption())), fm.height());
            size = vertical ? e.transposed() : e;
        } else {
            const int t = fm.height();
            // A tab without a caption still needs an area to click, so it gets at least 10 pixels
            // along the strip, or the configured minimum if that is larger.
            size = vertical ? QSize(t, std::max(10, min_tab_height_)) : QSize(std::max(10, min_tab_width_), t);
        }
        if (images_ && show_images_)
            size = vertical ? QSize(std::max(size.width(), images_->Width), size.height() + images_->Height + 4)
                            : QSize(size.width() + images_->Width + 4, std::max(size.height(), images_->Height));
    }
    size += vertical ? QSize(4, 12) : QSize(12, 4);
    if (CloseButtonShown(page)) {
        // The button cannot be as tall as the tab. With a metric of 19 and a tab 18 high the
        // button counts as 17, and the tab grows by 19 including the gap.
        const int cb = std::min(systemMetric(SysMetric::CxMenuSize), size.height() - 1);
        size.rwidth() += cb + 2;
    }
    painter_->GrowTabSize(size);
    // Fixed sizes come last, so they replace the measured ones together with the additions.
    if (tab_width_)
        size.setWidth(int(tab_width_));
    if (tab_height_)
        size.setHeight(int(tab_height_));
    return size;
}

TabLayoutInput TEnhPageControl::layoutInput() const
{
    TabLayoutInput in;
    // Hidden tabs also get an entry, so an index in the layout equals the index in pages_.
    // relayout(), PageAtPoint() and PaintFrame() depend on that.
    for (TEnhTabSheet* p : pages_)
        in.Tabs.push_back({p->TabVisible(), p->TabVisible() ? MeasureTabSize(p) : QSize()});
    in.Position = position_;
    in.Multiline = multiline_;
    in.RaggedRight = ragged_;
    in.ShowTabs = show_tabs_;
    in.Control = size();
    in.FirstTab = IndexOf(first_tab_);
    in.Active = IndexOf(active_);
    in.EdgeMargin = painter_->EdgeMargin();
    in.TabGap = painter_->TabGap();
    in.StripRise = painter_->StripRise();
    in.RowGap = painter_->RowGap();
    in.GapAdvance = painter_->GapAdvance();
    in.DrawsActiveInListPass = painter_->DrawsActiveInListPass();
    in.DrawsActiveLast = painter_->DrawsActiveLast();
    const TEnhTab* painter = painter_.get();
    // The function borrows the painter without owning it. relayout() uses the input at once,
    // before the painter could be replaced.
    in.GrowTabRect = [painter](bool active, TRect& r) { painter->GrowTabRect(active, r); };
    in.ScrollCx = systemMetric(SysMetric::CxVScroll);
    in.ScrollCy = systemMetric(SysMetric::CyHScroll);
    return in;
}

// Recomputes the tab positions and from them the margins and page geometry. For unthemed etsTabs
// at the top with a border and a strip 22 high, the top margin is 22 - 2 + 2 = 22 and the other
// three are 2.
void TEnhPageControl::relayout()
{
    // Setting margins or measuring tabs can lead back here through events and handlers. The flag
    // makes such nested calls return at once.
    if (relayouting_)
        return;
    relayouting_ = true;
    layout_ = ArrangeTabs(layoutInput());
    for (size_t i = 0; i < pages_.size(); ++i) {
        TEnhTabSheet* p = pages_[i];
        const TabLayoutPage& lp = layout_.Pages[i];
        p->TabRect = lp.TabRect;
        p->TabInView = lp.InView;
        p->TabRow = lp.Row;
        p->TabLaidOut = lp.LaidOut;
    }
    const QSize strip = layout_.Strip;
    strip_area_ = show_tabs_ ? StripRect(position_, size(), strip) : TRect{};
    // The strip and the page area's border are the control's margins.
    const bool tabShows = show_tabs_ && HasShowingTabs();
    const bool border3d = !Themed() && show_border_ && isTabStyle(style_);
    // The strip and the unthemed page border overlap by two pixels, so that the active tab can run
    // into the page. Those two are taken off the strip's depth here and come back with the border
    // below.
    const int e = (Themed() || !show_border_ || !isTabStyle(style_) || !tabShows) ? 0 : 2;
    int l = 0, t = 0, r = 0, b = 0;
    if (tabShows) {
        // Limited to the control's size, so a strip deeper than the control does not give a margin
        // larger than the control itself.
        const int h = std::min(strip.height(), height()), w = std::min(strip.width(), width());
        switch (position_) {
        case etpTop: t = h - e; break;
        case etpBottom: b = h - e; break;
        case etpRight: r = w - e; break;
        case etpLeft: l = w - e; break;
        }
    }
    if (border3d) {
        l += 2;
        r += 2;
        t += 2;
        b += 2;
    } else if (Themed() && show_border_ && isTabStyle(style_)) {
        // The theme's pane frame lies around the pages.
        const QRect area(0, 0, 100, 100);
        const QRect k = ThemeProvider::current().GetThemeBackgroundContentRect(ThemeHandle(), 9, 0, area);
        l += k.left() - area.left();
        r += area.right() - k.right();
        b += area.bottom() - k.bottom();
        // With tabs showing, the strip's height already covers the top edge. Without them the
        // frame's own top inset is needed.
        t += tabShows ? 0 : k.top() - area.top();
    }
    setContentsMargins(l, t, r, b);
    placePages();
    relayouting_ = false;
}

void TEnhPageControl::placePages()
{
    // Hidden pages are kept at the right size as well, so a switch does not have to lay out the
    // new page at an old size first.
    for (TEnhTabSheet* p : pages_)
        p->setGeometry(contentsRect());
}

QSize TEnhPageControl::sizeHint() const
{
    QSize s(0, 0);
    // The largest page sets the size, because they share the same area. The strip and border are
    // added through the margins, with 100 x 60 as the least.
    for (TEnhTabSheet* p : pages_)
        s = s.expandedTo(p->sizeHint());
    const QMargins m = contentsMargins();
    return QSize(std::max(s.width() + m.left() + m.right(), 100), std::max(s.height() + m.top() + m.bottom(), 60));
}

QSize TEnhPageControl::minimumSizeHint() const
{
    QSize s(0, 0);
    for (TEnhTabSheet* p : pages_)
        s = s.expandedTo(p->minimumSizeHint());
    const QMargins m = contentsMargins();
    return QSize(s.width() + m.left() + m.right(), s.height() + m.top() + m.bottom());
}

// ---- painting ---------------------------------------------------------------------------

void TEnhPageControl::PaintFrame(QPainter& p)
{
    const bool tabShows = show_tabs_ && HasShowingTabs();
    if (!Themed() && show_border_ && isTabStyle(style_)) {
        TRect r{0, 0, width(), height()};
        // The border leaves out the side facing the strip, as the painter's DrawBaseline draws
        // that edge with an opening at the active tab. The rectangle reaches two pixels into the
        // strip, matching the overlap used in relayout().
        TEnhBorderSides sides = ebsAll;
        if (tabShows) {
            const QSize s = layout_.Strip;
            switch (position_) {
            case etpTop: r.Top = s.height() - 2; sides &= ~unsigned(ebsTop); break;
            case etpBottom: r.Bottom = height() - s.height() + 2; sides &= ~unsigned(ebsBottom); break;
            case etpRight: r.Right = width() - s.width() + 2; sides &= ~unsigned(ebsRight); break;
            case etpLeft: r.Left = s.width() - 2; sides &= ~unsigned(ebsLeft); break;
            }
        }
        if (style_ == etsFlatTabs)
            DrawFlatBorder(p, r, flat_border_color_, color_, sides, fbtColorLineBorder);
        else
            DrawButtonFrameSides(p, r, !flat_, false, color_, false, sides);
    }
    if (!show_tabs_)
        return;
    const TRect R = strip_area_;
    if (Themed() || !ImageForm())
        painter_->FillStrip(p, R);
    else
        ImageForm()->PaintBkgndFor(this, p, R.q());
    // The order matters from here on. Gaps go beneath the tabs, the tabs follow the layout's paint
    // order so that overlaps come out right, and the baseline closes the strip towards the page.
    for (const TabLayoutResult::Gap& g : layout_.Gaps)
        painter_->DrawGap(p, g);
    for (const TabLayoutResult::Paint& t : layout_.PaintOrder)
        painter_->PaintTab(p, t.Rect, pages_[size_t(t.Page)]);
    painter_->DrawBaseline(p, R);
    // The scroll buttons come last because tabs may run underneath them. The area covering both
    // buttons is first filled like the strip, which hides those parts of the tabs.
    if (layout_.CanScrollPrior || layout_.CanScrollNext) {
        const TRect b{layout_.PriorButton.Left, std::min(layout_.PriorButton.Top, layout_.NextButton.Top),
                      std::max(layout_.NextButton.Right, layout_.PriorButton.Right),
                      std::max(layout_.PriorButton.Bottom, layout_.NextButton.Bottom)};
        painter_->FillStrip(p, b);
        painter_->DrawScrollButtons(p, layout_.PriorButton, layout_.CanScrollNext, layout_.CanScrollPrior,
                                    layout_.NextButton);
    }
}

void TEnhPageControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect client = contentsRect();
    bool anyVisible = false;
    for (TEnhTabSheet* pg : pages_)
        anyVisible = anyVisible || pg->isVisible();
    if (Themed() && show_border_ && isTabStyle(style_)) {
        // Below a top strip the pane begins one pixel inside the strip, so the two join without a
        // gap.
        const int top = show_tabs_ && HasShowingTabs() && position_ == etpTop ? layout_.Strip.height() - 1 : 0;
        const QRect pane(0, top, width(), height() - top);
        ThemeProvider::current().DrawThemeBackground(ThemeHandle(), p, 9, 0, pane, nullptr);
    }
    // A visible page covers the client area and paints it itself. The control fills that area just
    // when no page is showing.
    if (!anyVisible) {
        if (Themed())
            ThemeProvider::current().DrawThemeBackground(ThemeHandle(), p, 10, 0, client, &client);
        else if (ImageForm() && ImageForm()->RealControl() != this)
            ImageForm()->PaintBkgndFor(this, p, client);
        else
            p.fillRect(client, color_);
    }
    PaintFrame(p);
}

void TEnhPageControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A resize returns the strip to its first showing tab, so earlier scrolling is lost.
    UpdateTabs(true);
}

void TEnhPageControl::WindowCreatedStep()
{
    if (!first_tab_)
        first_tab_ = FindNextPage(nullptr, true, false, true);
    relayout();
}

// ---- input ------------------------------------------------------------------------------

bool TEnhPageControl::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Show:
        // Each time the control shows, its page is chosen again, so the dialogs' change
        // handlers run for the page that opens.
        QMetaObject::invokeMethod(this, [this] { reactivate(); }, Qt::QueuedConnection);
        break;
    case QEvent::FontChange:
        UpdateTabs(false);
        break;
    case QEvent::Shortcut: {
        auto* se = static_cast<QShortcutEvent*>(e);
        // Shortcuts are recognised by the ids that updateAccelerators() stored. Others go on to
        // the base class.
        if (accelerators_.contains(se->shortcutId())) {
            DialogChar(se->key());
            return true;
        }
        break;
    }
    case QEvent::ShortcutOverride: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ControlModifier)) {
            // Accepting the override makes Qt deliver Ctrl+Tab as an ordinary key press instead of
            // a shortcut, and keyPressEvent then turns it into a page change.
            k->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TEnhXPThemedControl<QWidget>::event(e);
}

void TEnhPageControl::reactivate()
{
    TEnhTabSheet* page = active_;
    if (!page)
        return;
    // SetActivePage ignores a page that is already active. Clearing the pointer first makes it go
    // through the permission check and the change handlers again.
    active_ = nullptr;
    SetActivePage(page);
    // A refusal here must not leave the control without a page while one is shown.
    if (!active_)
        active_ = page;
}

void TEnhPageControl::setTrackTab(TEnhTabSheet* page)
{
    // Disabled tabs do not react to the pointer, so for tracking they count as no tab.
    if (page && !page->TabEnabled())
        page = nullptr;
    if (page == track_)
        return;
    track_ = page;
    RedrawTabs(false);
}

// Keeps the state of the two scroll buttons. 0 is idle, 1 and 4 mean the pointer is over the prior
// or next button, 2 and 5 that the button is pressed, and 3 and 6 that it is still held with the
// pointer moved off. A timer repeats the scrolling every 250 ms in states 2 and 5 and is removed
// in the others.
void TEnhPageControl::setScrollState(int s)
{
    if (s == scroll_state_)
        return;
    const bool pressed = s == 2 || s == 5;
    if (pressed && !(scroll_state_ == 2 || scroll_state_ == 5)) {
        delete scroll_timer_;
        scroll_timer_ = new QTimer(this);
        scroll_timer_->setInterval(250);
        QObject::connect(scroll_timer_, &QTimer::timeout, this, [this] { scrollTick(); });
        scroll_timer_->start();
    } else if (!pressed) {
        delete scroll_timer_;
        scroll_timer_ = nullptr;
    }
    scroll_state_ = s;
    RedrawTabs(false);
}

void TEnhPageControl::scrollTick()
{
    // The limits are checked on each tick, so a held button stops having an effect at the end of
    // the strip while the timer goes on.
    if (scroll_state_ == 2 && CanScrollPrior())
        ScrollTabsTo(FindNextPage(first_tab_, false, false, true));
    else if (scroll_state_ == 5 && CanScrollNext())
        ScrollTabsTo(FindNextPage(first_tab_, true, false, true));
}

namespace {
bool inside(const TRect& r, QPoint p)
{
    // The left and top edges belong to the rectangle and the right and bottom do not, so a point
    // between two adjoining tabs hits just one of them.
    return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom;
}
} // namespace

void TEnhPageControl::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (e->button() != Qt::LeftButton || !inside(strip_area_, pt)) {
        QWidget::mousePressEvent(e);
        return;
    }
    if (draggable_) {
        drag_state_ = 0;
        drag_page_ = active_;
    }
    // The scroll buttons are tested before the tabs because they can lie on top of them. The first
    // step happens at the press, and the timer adds the repeats.
    if (inside(layout_.PriorButton, pt) && CanScrollPrior()) {
        setScrollState(2);
        ScrollTabsTo(FindNextPage(first_tab_, false, false, true));
    } else if (inside(layout_.NextButton, pt) && CanScrollNext()) {
        setScrollState(5);
        ScrollTabsTo(FindNextPage(first_tab_, true, false, true));
    } else if (TEnhTabSheet* page = PageAtPoint(pt)) {
        // The press just marks the close button. Closing waits for a release over the same button,
        // so moving away cancels it.
        if (CloseButtonShown(page) && inside(page->CloseButtonRect, pt)) {
            page->CloseButtonPressed = true;
            RedrawTabs(false);
        }
        if (dock_site_ && isTabStyle(style_)) {
            // Remembers the docked widget as a possible drag. The drag starts after the pointer
            // has moved the usual distance, so a plain click does not undock anything.
            dock_drag_client_ = DockClientAtPoint(pt);
            dock_press_ = pt;
            dock_dragging_ = false;
        }
        // Tabs switch on the press, and a click on the tab that is already active gives the
        // control the focus. Buttons are merely marked as down here, and mouseReleaseEvent
        // completes the switch.
        if (isTabStyle(style_)) {
            if (page != active_)
                SetActivePage(page);
            else if (focusPolicy() != Qt::NoFocus && !hasFocus())
                setFocus(Qt::MouseFocusReason);
        } else if (page->TabEnabled()) {
            down_ = page;
            RedrawTabs(false);
        }
    }
    // Taken again because the press may have activated another page. The tab that was pressed is
    // then the one being dragged.
    if (draggable_ && !multiline_)
        drag_page_ = active_;
}

void TEnhPageControl::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    const bool inStrip = inside(strip_area_, pt);
    // Scroll-button hover and press states follow the pointer.
    int s = scroll_state_;
    if (inside(layout_.PriorButton, pt)) {
        // Moving onto the prior button turns idle into hover and resumes a press that was held
        // outside. The other branch does the reverse: a pressed prior button (2) becomes 3, stays
        // 3 even over the next button, and returns to 2 when the pointer comes back.
        s = s == 0 ? 1 : s == 3 ? 2 : s == 5 ? 6 : s == 4 ? 0 : s;
    } else {
        s = s == 2 ? 3 : s == 1 ? 0 : s;
        if (inside(layout_.NextButton, pt))
            s = s == 0 ? 4 : s == 6 ? 5 : s;
        else
            s = s == 4 ? 0 : s == 5 ? 6 : s;
    }
    setScrollState(s);
    setTrackTab(inStrip ? PageAtPoint(pt) : nullptr);
    TEnhTabSheet* under = inStrip ? PageAtPoint(pt) : nullptr;
    for (TEnhTabSheet* p : pages_)
        if (p->CloseButtonPressed && (p != under || !inside(p->CloseButtonRect, pt))) {
            p->CloseButtonPressed = false;
            RedrawTabs(false);
        }
    if (draggable_ && (drag_state_ == 0 || drag_state_ == 1)) {
        // A drag begins while the pointer is still on the pressed tab, where the state goes from 0
        // to 1. If the first move already lands elsewhere, the state becomes -1 and no drag takes
        // place.
        if (under && under == drag_page_) {
            if (drag_state_ == 0)
                setCursor(Qt::DragMoveCursor);
            drag_state_ = 1;
        } else if (drag_state_ == 0) {
            drag_state_ = -1;
        }
    }
    if (dock_drag_client_ && (e->buttons() & Qt::LeftButton) && !dock_dragging_
        && (pt - dock_press_).manhattanLength() >= QApplication::startDragDistance()) {
        dock_dragging_ = true;
        setCursor(Qt::DragMoveCursor);
    }
    // The position is compared because a move event can arrive without any movement. A real move
    // hides the hint and restarts the timer, so a hint appears after the pointer has rested for a
    // second.
    if (inStrip && e->globalPosition().toPoint() != hint_point_) {
        QToolTip::hideText();
        hint_timer_.stop();
        hint_point_ = e->globalPosition().toPoint();
        if (show_tab_hints_)
            hint_timer_.start();
    } else if (!inStrip) {
        QToolTip::hideText();
        hint_timer_.stop();
    }
    QWidget::mouseMoveEvent(e);
}

void TEnhPageControl::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (e->button() == Qt::RightButton && inside(strip_area_, pt)) {
        QWidget::mouseReleaseEvent(e);
        popupTabMenu(pt);
        return;
    }
    // Whether the widget is undocked depends on the pointer being outside the whole control and
    // not just outside the strip.
    if (e->button() == Qt::LeftButton && dock_drag_client_)
        endDockDrag(e->globalPosition().toPoint(), !rect().contains(pt));
    TEnhTabSheet* under = inside(strip_area_, pt) ? PageAtPoint(pt) : nullptr;
    if (!isTabStyle(style_) && down_) {
        // A button switches the page just if the release happens on the one that was pressed.
        // Releasing elsewhere cancels the click.
        if (under == down_) {
            if (down_ != active_)
                SetActivePage(down_);
            else if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
        }
        down_ = nullptr;
        RedrawTabs(false);
    }
    setScrollState(0);
    if (under && under->CloseButtonPressed) {
        if (inside(under->CloseButtonRect, pt)) {
            bool canClose = true;
            if (OnClosePageQuery)
                OnClosePageQuery(this, under, canClose);
            // Closing takes the page out of the control but does not delete it. OnClosePageQuery
            // can prevent that by clearing the flag.
            if (canClose)
                RemovePage(under);
            else
                under->CloseButtonPressed = false;
        } else {
            under->CloseButtonPressed = false;
        }
        RedrawTabs(false);
    }
    if (draggable_ && drag_state_ == 1 && under && under != active_ && drag_page_) {
        const int s = IndexOf(drag_page_), i = IndexOf(under);
        // The target index is read before the removal and used after it, so the dragged tab ends
        // up at the target's old position. In A, B, C, dropping A on C gives B, C, A, and dropping
        // C on A gives C, A, B.
        pages_.erase(pages_.begin() + s);
        pages_.insert(pages_.begin() + i, drag_page_);
        SetActivePageIndex(i);
        UpdateTabs(true);
    }
    if (drag_state_ != -1)
        unsetCursor();
    drag_state_ = -1;
    QWidget::mouseReleaseEvent(e);
}

void TEnhPageControl::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    setTrackTab(nullptr);
    // Just the hover states are cleared. A pressed button keeps its state, because the control
    // goes on receiving the mouse until the release.
    if (scroll_state_ == 1 || scroll_state_ == 4)
        setScrollState(0);
    hint_timer_.stop();
    QToolTip::hideText();
}

void TEnhPageControl::keyPressEvent(QKeyEvent* e)
{
    if (show_tabs_ && (e->modifiers() & Qt::ControlModifier)
        && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
        SelectNextPage(!(e->modifiers() & Qt::ShiftModifier) && e->key() == Qt::Key_Tab);
        return;
    }
    if (show_tabs_ && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
        const int step = e->key() == Qt::Key_Left ? -1 : 1;
        // Steps from the active page in the arrow's direction over hidden and disabled tabs, and
        // stops at either end of the list.
        for (int i = ActivePageIndex() + step; i >= 0 && i < PageCount(); i += step) {
            TEnhTabSheet* p = pages_[size_t(i)];
            if (p->TabVisible() && p->TabEnabled()) {
                SetActivePageIndex(i);
                break;
            }
        }
        e->accept(); // no wrap-around and no passing on, found or not
        return;
    }
    QWidget::keyPressEvent(e);
}

void TEnhPageControl::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    RedrawTabs(false);
}

void TEnhPageControl::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    RedrawTabs(false);
}

// Places the hint below the pointer and then pushes it back onto the desktop. On a desktop 1000
// wide starting at 0, a hint 200 wide at x = 900 moves to 800. The right and bottom limits are
// applied last, so a hint larger than the desktop extends past the left or top edge.
QPoint TEnhPageControl::HintPosition(QPoint at, int cursorMargin, QSize hint, const QRect& desktop)
{
    QPoint p(at.x(), at.y() + cursorMargin);
    if (p.x() < desktop.left())
        p.setX(desktop.left());
    if (p.y() < desktop.top())
        p.setY(desktop.top());
    if (p.x() + hint.width() > desktop.left() + desktop.width())
        p.setX(desktop.left() + desktop.width() - hint.width());
    if (p.y() + hint.height() > desktop.top() + desktop.height())
        p.setY(desktop.top() + desktop.height() - hint.height());
    return p;
}

// Chooses between the whole hint and its short part. If the offered text equals the short 8-bit
// hint, the short wide hint is returned; if it is anything else, the whole wide text is. An empty
// hint gives an empty result.
QString WideHintToShow(const QString& wide, const QString& aboutToShow)
{
    if (wide.isEmpty())
        return {};
    const QByteArray packed = EncodeWideHint(wide);
    const QString ansiShort = GetShortHintW(QString::fromLatin1(packed.left(packed.indexOf('\0'))));
    return aboutToShow != ansiShort ? wide : GetShortHintW(wide);
}

QString TEnhPageControl::TabHintText(const TEnhTabSheet* page) const
{
    if (!page)
        return {};
    // A tab hint offers the page's whole 8-bit hint, so a hint with a long part shows whole.
    const QByteArray packed = page->AnsiHint();
    return DecodeWideHint(EncodeWideHint(WideHintToShow(page->Hint(), QString::fromLatin1(packed.left(packed.indexOf('\0'))))));
}

void TEnhPageControl::showHint()
{
    hint_timer_.stop();
    // The page is looked up again when the timer fires, because tabs may have moved since the
    // pointer came to rest.
    TEnhTabSheet* page = PageAtPoint(mapFromGlobal(hint_point_));
    const QString text = TabHintText(page);
    if (text.isEmpty())
        return;
    // The hint opens below the pointer's cursor and is kept on the desktop.
    const int margin = cursor().pixmap().isNull() ? 20 : cursor().pixmap().height() - cursor().hotSpot().y();
    QScreen* screen = QGuiApplication::screenAt(hint_point_);
    // If the point is on no screen, a very large area stands in, which in effect switches off the
    // limit on the right and at the bottom.
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    const QFontMetrics fm(QToolTip::font());
    const QSize size = fm.size(0, text) + QSize(8, 6);
    QToolTip::showText(HintPosition(hint_point_, margin, size, desktop), text, this, {}, -1);
}

void TEnhPageControl::updateAccelerators()
{
    // The old shortcuts are released before new ones are registered. Otherwise captions that no
    // longer exist would keep their keys.
    for (auto it = accelerators_.cbegin(); it != accelerators_.cend(); ++it)
        releaseShortcut(it.key());
    accelerators_.clear();
    for (TEnhTabSheet* p : pages_) {
        const QKeySequence key = QKeySequence::mnemonic(p->Caption());
        if (!key.isEmpty())
            accelerators_.insert(grabShortcut(key, Qt::WindowShortcut), p);
    }
}

// Activates the first enabled, visible page whose mnemonic matches. True means that a page was
// found, even if SetActivePage was refused.
bool TEnhPageControl::DialogChar(const QKeySequence& key)
{
    for (TEnhTabSheet* p : pages_)
        if (p->isEnabled() && p->TabVisible() && !key.isEmpty() && QKeySequence::mnemonic(p->Caption()) == key) {
            SetActivePage(p);
            return true;
        }
    return false;
}

// Finds the menu for a point of the strip and reports whom it belongs to. The scroll buttons offer
// none. A tab offers its own tab menu, then the page's popup menu, and after that the control's
// menu applies. The component stays null when there is no menu.
QMenu* TEnhPageControl::TabMenuAt(QPoint p, QObject** component) const
{
    *component = nullptr;
    if ((layout_.CanScrollPrior || layout_.CanScrollNext)
        && (inside(layout_.PriorButton, p) || inside(layout_.NextButton, p)))
        return nullptr;
    if (TEnhTabSheet* page = PageAtPoint(p))
        if (QMenu* m = page->TabMenu() ? page->TabMenu() : page->PopupMenu()) {
            *component = page;
            return m;
        }
    if (popup_menu_)
        *component = const_cast<TEnhPageControl*>(this);
    return popup_menu_;
}

QObject* TEnhPageControl::PopupComponent(const QMenu* menu)
{
    return menu ? menu->property("PopupComponent").value<QObject*>() : nullptr;
}

void TEnhPageControl::popupTabMenu(QPoint p)
{
    // The control may still hold the mouse from the press. Releasing it lets the popup menu
    // receive the mouse input.
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber == this)
        releaseMouse();
    QObject* component = nullptr;
    if (QMenu* m = TabMenuAt(p, &component)) {
        // The owner is attached to the menu as a property, because one menu may serve several
        // pages. Handlers read it back through PopupComponent().
        m->setProperty("PopupComponent", QVariant::fromValue(component));
        m->popup(mapToGlobal(p));
    }
}

void TEnhPageControl::contextMenuEvent(QContextMenuEvent* e)
{
    // The strip's menus open on the button's release; the page area offers the control's.
    if (inside(strip_area_, e->pos()) || !popup_menu_) {
        e->accept();
        return;
    }
    popup_menu_->setProperty("PopupComponent", QVariant::fromValue(static_cast<QObject*>(this)));
    popup_menu_->popup(e->globalPos());
}

// ---- docking ----------------------------------------------------------------------------

TEnhTabSheet* TEnhPageControl::DockClient(QWidget* client)
{
    if (!client || PageOfDockClient(client))
        return nullptr; // a client already in a page cannot dock again
    // Read before the reparenting, which hides the widget. For an embedded widget the hidden flag
    // counts, since isVisible() would also be false when just a parent is hidden.
    const bool visible = client->isWindow() ? client->isVisible() : !client->isHidden();
    new_dock_page_ = new TEnhTabSheet(this);
    TEnhTabSheet* page = new_dock_page_;
    if (client->isWindow())
        page->SetCaption(client->windowTitle());
    page->SetPageControl(this);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    client->setParent(page);
    fill->addWidget(client);
    // The property marks the widget as docked in this control. It is set before the event filter
    // is installed, because eventFilter recognises its widgets through PageOfDockClient(), which
    // reads it.
    client->setProperty("DockHost", QVariant::fromValue(static_cast<QObject*>(this)));
    client->installEventFilter(this);
    client->setVisible(visible);
    new_dock_page_ = nullptr;
    page->SetTabVisible(visible);
    if (visible)
        SetActivePage(page);
    return page;
}

TEnhTabSheet* TEnhPageControl::PageOfDockClient(const QWidget* client) const
{
    // Three things must agree: the mark on the widget, a page as its direct parent, and that page
    // being in this control's list. A widget that was moved elsewhere by other code therefore no
    // longer counts as docked.
    if (!client || client->property("DockHost").value<QObject*>() != this)
        return nullptr;
    auto* page = dynamic_cast<TEnhTabSheet*>(client->parentWidget());
    return page && IndexOf(page) >= 0 ? page : nullptr;
}

QWidget* TEnhPageControl::DockClientAtPoint(QPoint p) const
{
    if (!dock_site_)
        return nullptr;
    // Over the strip the tab under the point decides, and elsewhere the active page does, since
    // that is the one on view.
    TEnhTabSheet* page = inside(strip_area_, p) ? PageAtPoint(p) : active_;
    if (!page)
        return nullptr;
    for (QObject* o : page->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && PageOfDockClient(w) == page)
            return w;
    return nullptr;
}

// Turns a docked widget back into a window at the same place on the screen and deletes the page
// that was made for it. A widget that is not docked here is left alone.
void TEnhPageControl::UndockClient(QWidget* client)
{
    TEnhTabSheet* page = PageOfDockClient(client);
    if (!page)
        return;
    undock_page_ = page;
    // The filter and the mark go first. Otherwise the hiding caused by the reparenting would reach
    // eventFilter and switch off the tab of the page that is leaving.
    client->removeEventFilter(this);
    client->setProperty("DockHost", QVariant());
    // The screen position is taken while the widget is still inside the page, because a window's
    // position is given in screen coordinates.
    const QPoint at = client->mapToGlobal(QPoint(0, 0));
    const bool visible = !client->isHidden();
    client->setParent(nullptr, Qt::Window);
    client->move(at);
    client->setVisible(visible);
    TEnhTabSheet* next = FindNextPage(active_, true, false, true);
    // RemovePage clears this pointer if the page has left the control in the meantime, so the page
    // is not deleted a second time. Deleting it removes it from the list through its destructor.
    if (undock_page_) {
        TEnhTabSheet* leaving = undock_page_;
        undock_page_ = nullptr;
        delete leaving;
    }
    // The successor was found before the deletion, so it is checked against the list again before
    // it is activated.
    if (next && next != page && IndexOf(next) >= 0)
        SetActivePage(next);
}

void TEnhPageControl::endDockDrag(QPoint global, bool outside)
{
    // A guarded pointer, since the widget may be destroyed while the handlers run. The drag fields
    // are cleared before undocking, so nested events find no drag in progress.
    QPointer<QWidget> client = dock_drag_client_;
    const bool dragged = dock_dragging_;
    dock_drag_client_ = nullptr;
    dock_dragging_ = false;
    if (dragged)
        unsetCursor();
    // Dropped away from the control with no other site to take it: the client floats there.
    if (client && dragged && outside) {
        UndockClient(client);
        client->move(global);
    }
}

void TEnhPageControl::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (e->button() == Qt::LeftButton && !inside(strip_area_, pt))
        if (QWidget* client = DockClientAtPoint(pt)) {
            UndockClient(client);
            return;
        }
    QWidget::mouseDoubleClickEvent(e);
}

bool TEnhPageControl::eventFilter(QObject* watched, QEvent* e)
{
    auto* client = qobject_cast<QWidget*>(watched);
    if (TEnhTabSheet* page = client ? PageOfDockClient(client) : nullptr) {
        switch (e->type()) {
        case QEvent::WindowTitleChange: {
            const QString title = client->windowTitle();
            qsizetype end = 0;
            // A tab holds one line, so the title is cut at the first line break. "Report\nDraft"
            // gives "Report".
            while (end < title.size() && title[end] != u'\r' && title[end] != u'\n')
                ++end;
            page->SetCaption(title.left(end));
            break;
        }
        // These events report the widget's own showing and hiding within its page, and so they do
        // not fire just because another page becomes active. The tab can follow them directly.
        case QEvent::ShowToParent:
            page->SetTabVisible(true);
            break;
        case QEvent::HideToParent:
            page->SetTabVisible(false);
            break;
        default:
            break;
        }
    }
    return TEnhXPThemedControl<QWidget>::eventFilter(watched, e);
}

void TEnhPageControl::SetImageForm(TEnhImageForm* form)
{
    if (form == ImageForm())
        return;
    // The link is taken off the old form before it is registered with the new one, so changes of
    // the old form no longer repaint this control. The callback repaints the pages too, because
    // they draw the same background.
    if (TEnhImageForm* old = ImageForm())
        old->UnregisterChanges(&image_form_link_);
    if (form)
        form->RegisterChanges(&image_form_link_);
    image_form_link_.OnChange = [this](TEnhImageForm*) {
        update();
        for (TEnhTabSheet* p : pages_)
            p->update();
    };
    update();
    for (TEnhTabSheet* p : pages_)
        p->update();
}

// ---- painters ---------------------------------------------------------------------------

void LineTo(QPainter& p, QPoint a, QPoint b, const QColor& c)
{
    const int dx = (b.x() > a.x()) - (b.x() < a.x()), dy = (b.y() > a.y()) - (b.y() < a.y());
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    p.save();
    p.setPen(Qt::NoPen);
    for (int k = 0; k < steps; ++k)
        p.fillRect(QRect(a.x() + k * dx, a.y() + k * dy, 1, 1), c);
    p.restore();
}

std::unique_ptr<TEnhTab> MakeTabPainter(TEnhTabStyle style, TEnhPageControl& control)
{
    switch (style) {
    case etsTabs: return std::make_unique<TEnhStdTab>(control);
    case etsButtons: return std::make_unique<TEnhBtnTab>(control);
    case etsFlatButtons: return std::make_unique<TEnhFlatBtnTab>(control);
    case etsNetTabs: return std::make_unique<TEnhNetTab>(control);
    case etsFlatTabs: return std::make_unique<TEnhFlatTab>(control);
    case etsAngledTabs: return std::make_unique<TEnhAngledTab>(control);
    }
    return std::make_unique<TEnhStdTab>(control);
}

// Paints one tab in a fixed order: body, frame, close button and contents. OnDrawTab is asked
// before the body, the frame and the contents, and clearing its flag replaces the built-in step.
// The frame and the close button each reduce r, so the contents get the room that is left, less
// two pixels on each side.
void TEnhTab::PaintTab(QPainter& p, TRect r, TEnhTabSheet* page)
{
    auto ask = [&](TEnhTabDrawState step) {
        bool def = true;
        if (c.OnDrawTab)
            c.OnDrawTab(&c, p, page, r, step, def);
        return def;
    };
    if (ask(edsBackground))
        FillTabBody(p, r, page);
    if (ask(edsEdges))
        DrawTabFrame(p, r, page);
    if (c.CloseButtonShown(page))
        PaintCloseButton(p, r, page);
    TRect face{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    if (ask(edsContents))
        DrawTabFace(p, face, page);
    AfterPaintTab(p, r, page);
    page->TabLaidOut = true;
}

// Selects the theme part and state. The active tab has its own part, and the others differ by
// pointer and press. A disabled page overrides the state but keeps the part.
void TEnhTab::tabPartState(const TEnhTabSheet* page, int& part, int& state) const
{
    if (page == c.ActivePage()) {
        part = 5;
        state = 3;
    } else {
        part = 1;
        state = page == c.TrackTab() ? 2 : page == c.DownTab() ? 5 : 1;
    }
    if (!page->isEnabled())
        state = 4;
}

void TEnhTab::FillRectAdjust(bool after, TRect& r, TEnhTabSheet*) const
{
    const int d = after ? -1 : 1;
    r = {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

void TEnhTab::FillStrip(QPainter& p, const TRect& r)
{
    if (!c.Themed()) {
        FillRectColor(p, r, c.TabBkColor());
        return;
    }
    // Themed, the strip shows what lies behind the control.
    p.fillRect(r.q(), c.palette().color(QPalette::Window));
    ThemeProvider::current().DrawThemeParentBackground(&c, p, r.q());
}

void TEnhTab::FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page)
{
    // r is a copy here, so the inset applies to the fill alone and the frame drawn next still gets
    // the full tab.
    FillRectAdjust(false, r, page);
    if (c.ImageForm()) {
        // The shared background shows through the active tab only.
        if (page == c.ActivePage())
            c.ImageForm()->PaintBkgndFor(&c, p, r.q());
        return;
    }
    // A page's own colour takes precedence, even over the colour for the active tab.
    const QColor fill = page->UseTabColor()          ? page->TabColor()
                        : page == c.ActivePage() ? c.ActiveTabColor()
                                                     : c.InactiveTabColor();
    FillRectColor(p, r, fill);
}

void TEnhTab::DrawTabFace(QPainter& p, TRect r, TEnhTabSheet* page)
{
    const TRect frame = r;
    QColor color;
    QFont f = c.TabFont(page, true, &color);
    if (!page->TabEnabled())
        color = clBtnShadow();
    const bool vertical = !IsHorizontalStrip(c.TabPosition()) && c.VerticalSideCaptions();
    if (vertical) {
        r.Top += TextInset();
        r.Bottom -= TextInset();
    } else {
        r.Left += TextInset();
        r.Right -= TextInset();
    }
    if (const TEnhImageList* images = c.Images(); images && c.ShowImages()) {
        // The handler can change the index for this drawing alone, as the page's stored index is
        // not touched.
        int index = page->ImageIndex();
        if (c.OnGetImageIndex)
            c.OnGetImageIndex(&c, page->PageIndex(), index);
        const int iw = images->Width, ih = images->Height;
        QPoint at(r.Left, r.Top + std::max(0, (r.Height() - ih) / 2));
        if (vertical)
            at = c.TabPosition() == etpRight ? QPoint(r.Left + std::max(0, (r.Width() - iw) / 2), r.Top)
                                             : QPoint(r.Left + std::max(0, (r.Width() - iw) / 2),
                                                      std::max(r.Top, r.Bottom - ih));
        // An index outside the list draws no picture, but the space for it is still reserved
        // below. Captions with and without a picture therefore line up.
        if (index >= 0 && index < int(images->Images.size())) {
            p.save();
            p.setClipRect(r.q());
            p.drawImage(at, images->Images[size_t(index)]);
            p.restore();
        }
        // The picture goes where reading starts. That is the left on a horizontal tab, the top on
        // the right-hand strip, where text runs downwards, and the bottom on the left-hand strip,
        // where it runs upwards.
        if (!vertical)
            r.Left += iw + 4;
        else if (c.TabPosition() == etpRight)
            r.Top += ih + 4;
        else
            r.Bottom -= ih + 4;
    }
    p.save();
    p.setFont(f);
    p.setPen(color);
    const QFontMetrics fm(f);
    const QString plain = withoutAccelerators(page->Caption());
    if (vertical) {
        const int tw = fm.height();
        r.Left = std::max(r.Left, r.Left + (r.Width() - tw) / 2);
        p.setClipRect(r.q());
        // The origin moves to the corner where the text begins before the axes are turned. On the
        // right strip the text then runs down from the top, and on the left strip it runs up from
        // the bottom. The baseline lies one ascent away from that edge.
        if (c.TabPosition() == etpRight) {
            p.translate(r.Right, r.Top);
            p.rotate(90);
        } else {
            p.translate(r.Left, r.Bottom);
            p.rotate(-90);
        }
        p.drawText(0, fm.ascent(), plain);
    } else {
        const int th = fm.height();
        // Centres a single line of text. With 20 pixels of height and a font 14 high the top moves
        // down by 3, and a font that is too tall starts at the top edge.
        r.Top = std::max(r.Top, r.Top + (r.Height() - th) / 2);
        WideDrawText(p, page->Caption(), -1, r, DT_SINGLELINE);
    }
    p.restore();
    // The focus frame uses the rectangle as it was before the picture and insets were taken off,
    // so it encloses both picture and caption.
    if (c.DrawFocus() && c.hasFocus() && page == c.ActivePage())
        DrawDottedFrame(p, frame, color);
}

void TEnhTab::DrawScrollButtons(QPainter& p, const TRect& prior, bool canNext, bool canPrior, const TRect& next)
{
    const TEnhTabPosition pos = c.TabPosition();
    const bool horizontal = IsHorizontalStrip(pos);
    if (c.Themed() && c.SpinTheme()) {
        // The parts follow the reading direction of the strip. On the left-hand strip, which reads
        // upwards, the two vertical parts change places compared with the right-hand one, just as
        // the arrows do below.
        const int priorPart = horizontal ? 4 : pos == etpRight ? 1 : 2;
        const int nextPart = horizontal ? 3 : pos == etpRight ? 2 : 1;
        const int ps = !canPrior ? 4 : c.ScrollButtonState() == 2 ? 3 : 1;
        const int ns = !canNext ? 4 : c.ScrollButtonState() == 5 ? 3 : 1;
        ThemeProvider::current().DrawThemeBackground(c.SpinTheme(), p, priorPart, ps, prior.q(), nullptr);
        ThemeProvider::current().DrawThemeBackground(c.SpinTheme(), p, nextPart, ns, next.q(), nullptr);
        return;
    }
    // Arrow directions: 0 left, 1 up, 2 right, 3 down.
    const int priorDir = horizontal ? 0 : pos == etpRight ? 1 : 3;
    const int nextDir = horizontal ? 2 : pos == etpRight ? 3 : 1;
    DrawButtonFrame(p, prior, !c.Flat(), c.ScrollButtonState() == 2, c.Color(), false);
    DrawArrow(p, priorDir, prior, clBtnText(), canPrior);
    DrawButtonFrame(p, next, !c.Flat(), c.ScrollButtonState() == 5, c.Color(), false);
    DrawArrow(p, nextDir, next, clBtnText(), canNext);
}

// Draws the close button in the corner of the tab and takes its room off r, so the caption stops
// before it. The rectangle is stored on the page, and the mouse handlers test against it, so
// clicks follow the position last painted.
void TEnhTab::PaintCloseButton(QPainter& p, TRect& r, TEnhTabSheet* page)
{
    int w = systemMetric(SysMetric::CxMenuSize), h = systemMetric(SysMetric::CyMenuSize);
    const int tabH = r.Height() - 4;
    // A low tab shrinks the button evenly. With metrics of 19 x 19 and a tab 18 high, 14 pixels
    // are available, so both sides lose 5 and the button is 14 x 14.
    if (tabH < h) {
        w = std::max(0, w - (h - tabH));
        h = std::max(0, tabH);
    }
    TRect b;
    switch (c.TabPosition()) {
    case etpTop: b = {r.Right - 2 - w, r.Top + 2, r.Right - 2, r.Top + 2 + h}; r.Right = b.Left; break;
    case etpBottom: b = {r.Right - 2 - h, r.Bottom - 2 - h, r.Right - 2, r.Bottom - 2}; r.Right = b.Left; break;
    case etpRight: b = {r.Right - h + 2, r.Bottom - h + 2, r.Right - 2, r.Bottom - 2}; r.Bottom = b.Top; break;
    case etpLeft: b = {r.Left + 2, r.Top + 2, r.Left + w - 2, r.Top + h - 2}; r.Top = b.Bottom; break;
    }
    page->CloseButtonRect = b;
    // The pressed look is limited to the active page. A press on a tab normally activates it at
    // once, so the button still responds.
    const bool pressed = page->CloseButtonPressed && page == c.ActivePage();
    if (c.Themed() && c.WindowTheme()) {
        ThemeProvider::current().DrawThemeBackground(c.WindowTheme(), p, 18, pressed ? 3 : 1, b.q(), nullptr);
        return;
    }
    DrawButtonFrame(p, b, !c.Flat(), pressed, c.Color(), false);
    // The cross is drawn twice, one pixel apart, which makes its strokes two pixels thick.
    for (int dx = 0; dx < 2; ++dx) {
        LineTo(p, {b.Left + 4 + dx, b.Top + 4}, {b.Right - 5 + dx, b.Bottom - 5}, clBtnText());
        LineTo(p, {b.Left + 4 + dx, b.Bottom - 6}, {b.Right - 5 + dx, b.Top + 3}, clBtnText());
    }
}

// etsTabs

void TEnhStdTab::GrowTabRect(bool active, TRect& r) const
{
    // The active tab grows over its neighbours and away from the strip, which makes it stand out.
    // Inactive tabs keep the rectangle from the layout.
    if (!active)
        return;
    switch (c.TabPosition()) {
    case etpTop: r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom}; break;
    case etpBottom: r = {r.Left - 2, r.Top - 1, r.Right + 2, r.Bottom + 2}; break;
    case etpRight: r = {r.Left, r.Top - 2, r.Right + 2, r.Bottom + 2}; break;
    case etpLeft: r = {r.Left - 2, r.Top - 2, r.Right, r.Bottom + 2}; break;
    }
}

void TEnhStdTab::GrowTabSize(QSize& s) const
{
    if (!c.Themed()) {
        s += QSize(2, 2);
        return;
    }
    // The theme is asked for its frame around a rectangle of the content's size, and the
    // differences on both sides are added. On a vertical strip the two amounts change places,
    // since the tab lies on its side.
    const QRect b(0, 0, s.width(), s.height());
    const QRect k = ThemeProvider::current().GetThemeBackgroundContentRect(c.ThemeHandle(), 5, 3, b);
    const int dx = k.left() + (b.right() - k.right()), dy = k.top() + (b.bottom() - k.bottom());
    s += IsHorizontalStrip(c.TabPosition()) ? QSize(dx, dy) : QSize(dy, dx);
}

void TEnhStdTab::FillRectAdjust(bool after, TRect& r, TEnhTabSheet* page) const
{
    if (page == c.ActivePage() && !after) {
        // The active tab's fill is carried further towards the page, so no line separates the two.
        // At the top, a tab of 0,0 to 50,20 would normally be filled from 1,1 to 49,19, and here
        // the fill reaches 50,20.
        TEnhTab::FillRectAdjust(false, r, page);
        switch (c.TabPosition()) {
        case etpTop: r.Right += 1; r.Bottom += 1; break;
        case etpBottom: r.Top -= 1; break;
        case etpRight: r.Left -= 2; break;
        case etpLeft: r.Right += 1; break;
        }
        return;
    }
    TEnhTab::FillRectAdjust(after, r, page);
}

void TEnhStdTab::DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page)
{
    if (themedTop()) {
        int part = 1, state = 1;
        tabPartState(page, part, state);
        // The theme draws the tab one pixel longer, so that it meets the page. The pixel is taken
        // back afterwards, and the contents do not move.
        r.Bottom += 1;
        ThemeProvider& t = ThemeProvider::current();
        t.DrawThemeBackground(c.ThemeHandle(), p, part, state, r.q(), nullptr);
        r = TRect::of(t.GetThemeBackgroundContentRect(c.ThemeHandle(), part, state, r.q()));
        r.Bottom -= 1;
        return;
    }
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    const QColor hi = clBtnHighlight(), dark = c.Flat() ? clBtnShadow() : cl3DDkShadow(), sh = clBtnShadow();
    // Light lines face up and left, and dark ones face down and right. The short diagonals cut the
    // outer corners, and the flat look leaves out the inner shadow line. The side that touches the
    // page stays open.
    switch (c.TabPosition()) {
    case etpTop:
        LineTo(p, {L, B - 1}, {L, T + 2}, hi);
        LineTo(p, {L, T + 2}, {L + 2, T}, hi);
        LineTo(p, {L + 2, T}, {R - 2, T}, hi);
        LineTo(p, {R - 2, T + 1}, {R - 1, T + 2}, dark);
        LineTo(p, {R - 1, T + 2}, {R - 1, B}, dark);
        if (!c.Flat())
            LineTo(p, {R - 2, T + 2}, {R - 2, B - 1}, sh);
        break;
    case etpBottom:
        LineTo(p, {L, T + 1}, {L, B - 3}, hi);
        LineTo(p, {L, B - 3}, {L + 2, B - 1}, hi);
        LineTo(p, {L + 2, B - 1}, {R - 3, B - 1}, dark);
        LineTo(p, {R - 3, B - 1}, {R, B - 4}, dark);
        LineTo(p, {R - 1, B - 3}, {R - 1, T}, dark);
        if (!c.Flat()) {
            LineTo(p, {L + 2, B - 2}, {R - 3, B - 2}, sh);
            LineTo(p, {R - 2, B - 3}, {R - 2, T}, sh);
        }
        break;
    case etpRight:
        LineTo(p, {L + 1, T}, {R - 3, T}, hi);
        LineTo(p, {R - 3, T}, {R - 1, T + 2}, hi);
        LineTo(p, {R - 1, T + 2}, {R - 1, B - 3}, dark);
        LineTo(p, {R - 1, B - 3}, {R - 3, B - 1}, dark);
        LineTo(p, {R - 3, B - 1}, {L, B - 1}, dark);
        if (!c.Flat()) {
            LineTo(p, {R - 2, T + 2}, {R - 2, B - 3}, sh);
            LineTo(p, {R - 3, B - 2}, {L, B - 2}, sh);
        }
        break;
    case etpLeft:
        LineTo(p, {R - 1, T}, {L + 2, T}, hi);
        LineTo(p, {L + 2, T}, {L, T + 2}, hi);
        LineTo(p, {L, T + 2}, {L, B - 2}, hi);
        LineTo(p, {L + 1, B - 2}, {L + 2, B - 1}, dark);
        LineTo(p, {L + 2, B - 1}, {R - 1, B - 1}, dark);
        if (!c.Flat())
            LineTo(p, {L + 2, B - 2}, {R - 1, B - 2}, sh);
        // On a left strip the active tab's bottom lines stop one pixel before the page border.
        // These single pixels close the gap.
        if (page == c.ActivePage() && c.ShowBorder()) {
            if (!c.Flat())
                FillRectColor(p, {R - 1, B - 2, R, B - 1}, sh);
            FillRectColor(p, {R - 1, B - 1, R, B}, dark);
        }
        break;
    }
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

void TEnhStdTab::DrawBaseline(QPainter& p, const TRect& R)
{
    TEnhTabSheet* a = c.ActivePage();
    // An active tab that is hidden or has not been laid out leaves no opening, and the line then
    // runs through.
    const bool activeOut = a && a->TabLaidOut && a->TabShowing();
    if (themedTop()) {
        const TRect band{R.Left, R.Bottom - 1, R.Right, R.Bottom + 2};
        p.save();
        QRegion clip(band.q());
        // The active tab and one pixel on each side are cut out of the clip, so the pane's edge is
        // drawn just beside it.
        if (activeOut)
            clip -= QRegion(QRect(a->TabRect.Left - 1, band.Top, a->TabRect.Width() + 2, band.Height()));
        p.setClipRegion(clip);
        ThemeProvider::current().DrawThemeBackground(c.ThemeHandle(), p, 9, 0, band.q(), nullptr);
        p.restore();
        return;
    }
    const QColor hi = clBtnHighlight(), dark = c.Flat() ? clBtnShadow() : cl3DDkShadow();
    switch (c.TabPosition()) {
    case etpTop: {
        const int y = R.Bottom - 1;
        // The line is drawn in two pieces around the active tab. For a tab from 10 to 60 on a
        // strip 200 wide, columns 0 to 8 and 61 to 199 are filled. A piece is left out if there is
        // no room for it.
        if (activeOut) {
            if (a->TabRect.Left > 0)
                LineTo(p, {R.Left, y}, {a->TabRect.Left - 1, y}, hi);
            if (a->TabRect.Right + 2 < R.Right)
                LineTo(p, {a->TabRect.Right + 1, y}, {R.Right, y}, hi);
        } else {
            LineTo(p, {R.Left, y}, {R.Right, y}, hi);
        }
        break;
    }
    case etpBottom:
    case etpRight:
    case etpLeft: {
        // The page area's edge on the strip's side, open where the active tab joins it.
        TRect edge = R;
        unsigned side = BF_BOTTOM;
        if (c.TabPosition() == etpBottom) {
            edge = {R.Left, R.Top - 2, R.Right, R.Top};
            side = BF_BOTTOM;
        } else if (c.TabPosition() == etpRight) {
            edge = {R.Left - 2, R.Top, R.Left, R.Bottom};
            side = BF_RIGHT;
        } else {
            edge = {R.Right - 1, R.Top, R.Right, R.Bottom};
        }
        p.save();
        // Clipping out the active tab leaves the opening, so the edge can be drawn in one go on
        // these three sides.
        QRegion clip(edge.q());
        if (activeOut)
            clip -= QRegion(a->TabRect.q());
        p.setClipRegion(clip);
        if (c.TabPosition() == etpLeft)
            FillRectColor(p, edge, hi);
        else
            DrawEdge(p, edge.q(), c.Flat() ? BDR_RAISEDINNER : EDGE_RAISED, side);
        p.restore();
        (void)dark;
        break;
    }
    }
}

// etsButtons

int TEnhBtnTab::buttonState(const TEnhTabSheet* page) const
{
    if (!page->isEnabled())
        return 4;
    if (page == c.ActivePage() || page == c.DownTab())
        return 3;
    return page == c.TrackTab() ? 2 : 1;
}

void TEnhBtnTab::GrowTabSize(QSize& s) const
{
    if (!c.Themed() || !c.ButtonTheme()) {
        s += QSize(4, 4);
        return;
    }
    const QRect b(0, 0, s.width(), s.height());
    const QRect k = ThemeProvider::current().GetThemeBackgroundContentRect(c.ButtonTheme(), 1, 2, b);
    s += QSize(k.left() + (b.right() - k.right()), k.top() + (b.bottom() - k.bottom()));
}

void TEnhBtnTab::FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page)
{
    // With a theme the button's face is drawn together with its frame in DrawTabFrame, so there is
    // no separate fill.
    if (!c.Themed())
        TEnhTab::FillTabBody(p, r, page);
}

void TEnhBtnTab::DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page)
{
    if (c.Themed() && c.ButtonTheme()) {
        ThemeProvider& t = ThemeProvider::current();
        t.DrawThemeBackground(c.ButtonTheme(), p, 1, buttonState(page), r.q(), nullptr);
        r = TRect::of(t.GetThemeBackgroundContentRect(c.ButtonTheme(), 1, buttonState(page), r.q()));
        return;
    }
    // A pressed button looks pressed just while the pointer is on it, which shows that releasing
    // elsewhere cancels the click. The active one stays down.
    const bool down = page == c.ActivePage() || (page == c.DownTab() && page == c.TrackTab());
    DrawButtonFrame(p, r, !c.Flat(), down, c.ActiveTabColor(), c.Flat());
    r = {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
}

// etsFlatButtons

int TEnhFlatBtnTab::GapAdvance() const
{
    // The divider is two pixels wide with equal space on both sides, so the advance is made up of
    // the two halves. A gap of 8 gives 6, and a gap of 7 gives 4 because the half is rounded down.
    return c.Themed() ? 0 : 2 * ((TabGap() - 2) / 2);
}

void TEnhFlatBtnTab::DrawGap(QPainter& p, const TabLayoutResult::Gap& g)
{
    if (c.Themed())
        return;
    // Puts the divider after half of the remaining space. In a gap of 8 it covers the fourth and
    // fifth pixels.
    const int x = g.Along + (TabGap() - 2) / 2;
    const bool horizontal = IsHorizontalStrip(c.TabPosition());
    const QColor first = c.TabPosition() == etpLeft ? clBtnHighlight() : clBtnShadow();
    const QColor second = c.TabPosition() == etpLeft ? clBtnShadow() : clBtnHighlight();
    if (horizontal) {
        FillRectColor(p, {x, g.Across, x + 1, g.Across + g.Depth}, first);
        FillRectColor(p, {x + 1, g.Across, x + 2, g.Across + g.Depth}, second);
    } else {
        FillRectColor(p, {g.Across, x, g.Across + g.Depth, x + 1}, first);
        FillRectColor(p, {g.Across, x + 1, g.Across + g.Depth, x + 2}, second);
    }
}

void TEnhFlatBtnTab::FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page)
{
    if (c.Themed())
        return;
    // A flat button at rest gets no fill, so the strip shows through. It is filled once it is
    // active, pressed or under the pointer.
    if (page == c.ActivePage() || page == c.DownTab() || page == c.TrackTab())
        TEnhTab::FillTabBody(p, r, page);
}

void TEnhFlatBtnTab::DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page)
{
    if (c.Themed() && c.ButtonTheme()) {
        // A button at rest is left without a frame and its rectangle is not reduced, in line with
        // MeasureTabSize, which adds no frame for that state.
        if (buttonState(page) != 1)
            TEnhBtnTab::DrawTabFrame(p, r, page);
        return;
    }
    // The sunken frame marks the active button, or the pressed one with the pointer still on it.
    // The raised frame marks the one that is merely under the pointer.
    if (page == c.ActivePage() || (page == c.DownTab() && page == c.TrackTab()))
        DrawButtonFrame(p, r, false, true, c.ActiveTabColor(), true);
    else if (page == c.TrackTab())
        DrawButtonFrame(p, r, false, false, c.InactiveTabColor(), true);
    r = {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
}

// etsNetTabs

int TEnhNetTab::GapAdvance() const
{
    return (c.Themed() && c.TabPosition() == etpTop) ? TabGap() : 2 * (TabGap() / 2);
}

void TEnhNetTab::DrawGap(QPainter& p, const TabLayoutResult::Gap& g)
{
    if (themedTop())
        return;
    const int x = g.Along + TabGap() / 2;
    // The divider is kept clear of the strip's edges. With a gap of 5 it lies 2 pixels into the
    // gap and is shortened by 3 at each end.
    const int inset = (TabGap() + 1) / 2;
    if (IsHorizontalStrip(c.TabPosition()))
        FillRectColor(p, {x, g.Across + inset, x + 1, g.Across + g.Depth - inset}, clBtnFace());
    else
        FillRectColor(p, {g.Across + inset, x, g.Across + g.Depth - inset, x + 1}, clBtnFace());
}

void TEnhNetTab::GrowTabRect(bool active, TRect& r) const
{
    if (!active)
        return;
    // The active tab covers one more pixel on each side along the strip, and its depth stays the
    // same.
    if (IsHorizontalStrip(c.TabPosition()))
        r = {r.Left - 1, r.Top, r.Right + 1, r.Bottom};
    else
        r = {r.Left, r.Top - 1, r.Right, r.Bottom + 1};
}

void TEnhNetTab::GrowTabSize(QSize& s) const
{
    if (!c.Themed()) {
        s += QSize(4, 4);
        return;
    }
    const QRect b(0, 0, s.width(), s.height());
    const QRect k = ThemeProvider::current().GetThemeBackgroundContentRect(c.ThemeHandle(), 5, 3, b);
    s += QSize(k.left() + (b.right() - k.right()), k.top() + (b.bottom() - k.bottom()));
}

void TEnhNetTab::FillStrip(QPainter& p, const TRect& r)
{
    if (themedTop())
        TEnhTab::FillStrip(p, r);
    else
        FillRectColor(p, r, c.NetShadeColor());
}

void TEnhNetTab::FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page)
{
    // Inactive tabs are left unfilled, so they appear in the strip's own shade and just the active
    // one stands out.
    if (page == c.ActivePage())
        TEnhTab::FillTabBody(p, r, page);
}

void TEnhNetTab::DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page)
{
    if (themedTop()) {
        int part = 1, state = 1;
        tabPartState(page, part, state);
        // An ordinary inactive tab is drawn with the part that paintEvent also uses for an empty
        // page area, and so it does not get the look of a separate tab.
        if (part == 1 && state == 1) {
            part = 10;
            state = 0;
        }
        ThemeProvider& t = ThemeProvider::current();
        t.DrawThemeBackground(c.ThemeHandle(), p, part, state, r.q(), nullptr);
        r = TRect::of(t.GetThemeBackgroundContentRect(c.ThemeHandle(), part, state, r.q()));
        return;
    }
    if (page == c.ActivePage()) {
        const QColor hi = OffsetColor(clBtnHighlight(), 20, 20, 20);
        const QColor dark = c.Flat() ? clBtnShadow() : cl3DDkShadow();
        // Just the active tab has lines, on three sides. The side towards the page stays open.
        LineTo(p, {r.Left, r.Bottom - 1}, {r.Left, r.Top}, hi);
        LineTo(p, {r.Left, r.Top}, {r.Right - 1, r.Top}, hi);
        LineTo(p, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}, dark);
    }
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

void TEnhNetTab::DrawBaseline(QPainter& p, const TRect& r)
{
    // A temporary painter of the standard style for the same control draws the line. It works from
    // the control's state, so nothing has to be carried over.
    TEnhStdTab(c).DrawBaseline(p, r);
}

// etsFlatTabs

void TEnhFlatTab::GrowTabRect(bool active, TRect& r) const
{
    if (!active)
        return;
    if (IsHorizontalStrip(c.TabPosition()))
        r = {r.Left - 1, r.Top, r.Right + 1, r.Bottom};
    else
        r = {r.Left, r.Top - 1, r.Right, r.Bottom + 1};
}

void TEnhFlatTab::GrowTabSize(QSize& s) const
{
    if (!c.Themed()) {
        s += QSize(2, 2);
        return;
    }
    const QRect b(0, 0, s.width(), s.height());
    const QRect k = ThemeProvider::current().GetThemeBackgroundContentRect(c.ThemeHandle(), 5, 3, b);
    s += QSize(k.left() + (b.right() - k.right()), k.top() + (b.bottom() - k.bottom()));
}

void TEnhFlatTab::DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet* page)
{
    if (themedTop()) {
        TEnhNetTab(c).DrawTabFrame(p, r, page);
        return;
    }
    if (page == c.ActivePage()) {
        const QColor line = c.FlatTabBorderColor();
        // The outline covers three sides in one colour and leaves out the side facing the page.
        // Its ends reach one pixel further on that side where needed, so that they meet the line
        // from DrawBaseline.
        switch (c.TabPosition()) {
        case etpTop:
            LineTo(p, {r.Left, r.Bottom}, {r.Left, r.Top}, line);
            LineTo(p, {r.Left, r.Top}, {r.Right - 1, r.Top}, line);
            LineTo(p, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom}, line);
            break;
        case etpBottom:
            LineTo(p, {r.Left, r.Top - 1}, {r.Left, r.Bottom - 1}, line);
            LineTo(p, {r.Left, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1}, line);
            LineTo(p, {r.Right - 1, r.Bottom - 1}, {r.Right - 1, r.Top - 1}, line);
            break;
        case etpRight:
            LineTo(p, {r.Left - 1, r.Top}, {r.Right - 1, r.Top}, line);
            LineTo(p, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, line);
            LineTo(p, {r.Right - 1, r.Bottom - 1}, {r.Left - 1, r.Bottom - 1}, line);
            break;
        case etpLeft:
            LineTo(p, {r.Right, r.Top}, {r.Left, r.Top}, line);
            LineTo(p, {r.Left, r.Top}, {r.Left, r.Bottom - 1}, line);
            LineTo(p, {r.Left, r.Bottom - 1}, {r.Right, r.Bottom - 1}, line);
            break;
        }
    }
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

void TEnhFlatTab::DrawBaseline(QPainter& p, const TRect& R)
{
    if (c.Themed()) {
        TEnhStdTab(c).DrawBaseline(p, R);
        return;
    }
    TEnhTabSheet* a = c.ActivePage();
    const bool activeOut = a && a->TabLaidOut && a->TabShowing();
    TRect line;
    switch (c.TabPosition()) {
    case etpTop: line = {R.Left, R.Bottom - 1, R.Right, R.Bottom}; break;
    case etpBottom: line = {R.Left, R.Top, R.Right, R.Top + 1}; break;
    case etpRight: line = {R.Left, R.Top, R.Left + 1, R.Bottom}; break;
    case etpLeft: line = {R.Right - 1, R.Top, R.Right, R.Bottom}; break;
    }
    p.save();
    QRegion clip(line.q());
    if (activeOut) {
        const TRect t = a->TabRect;
        // Just the inside of the active tab is cut out, so its outline still joins the line. A tab
        // from 10 to 60 opens columns 11 to 58, and columns 10 and 59 remain. Tabs narrower than
        // two pixels give an empty opening.
        clip -= QRegion(QRect(t.Left + 1, t.Top + 1, std::max(0, t.Width() - 2), std::max(0, t.Height() - 2)));
    }
    p.setClipRegion(clip);
    FillRectColor(p, line, c.FlatTabBorderColor());
    p.restore();
}

// etsAngledTabs

void TEnhAngledTab::GrowTabRect(bool, TRect& r) const
{
    // The active flag is ignored, so each tab grows by two pixels on both sides and neighbours
    // overlap. The layout's paint order decides which one lies on top.
    switch (c.TabPosition()) {
    case etpTop: r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom}; break;
    case etpBottom: r = {r.Left - 2, r.Top, r.Right + 2, r.Bottom + 2}; break;
    case etpRight: r = {r.Left, r.Top - 2, r.Right + 2, r.Bottom + 2}; break;
    case etpLeft: r = {r.Left - 2, r.Top - 2, r.Right, r.Bottom + 2}; break;
    }
}

void TEnhAngledTab::GrowTabSize(QSize& s) const
{
    // The additional length along the strip makes room for the sloping ends, so the caption is not
    // cut into by them.
    if (IsHorizontalStrip(c.TabPosition()))
        s += QSize(11, 2);
    else
        s += QSize(2, 11);
}

void TEnhAngledTab::FillTabBody(QPainter& p, TRect r, TEnhTabSheet* page)
{
    // The trapezoid clip stays until the tab is finished.
    p.save();
    QPolygon shape;
    // At the top the tab is a trapezoid whose sides move in by 9 pixels towards the upper edge. On
    // the other three sides it is a plain rectangle.
    if (c.TabPosition() == etpTop)
        shape << QPoint(r.Left, r.Bottom) << QPoint(r.Left + 9, r.Top) << QPoint(r.Right - 9, r.Top)
              << QPoint(r.Right, r.Bottom);
    else
        shape << QPoint(r.Left, r.Top) << QPoint(r.Right, r.Top) << QPoint(r.Right, r.Bottom)
              << QPoint(r.Left, r.Bottom);
    p.setClipRegion(QRegion(shape));
    TEnhTab::FillTabBody(p, r, page);
}

void TEnhAngledTab::DrawTabFrame(QPainter& p, TRect& r, TEnhTabSheet*)
{
    if (c.TabPosition() == etpTop) {
        const QColor dark = c.Flat() ? clBtnShadow() : cl3DDkShadow();
        // The outline follows the clip shape set in FillTabBody, with the same 9 pixels for the
        // slopes. The flat look leaves out the inner shadow line. Other strip positions get no
        // outline.
        LineTo(p, {r.Left, r.Bottom - 1}, {r.Left + 9, r.Top}, clBtnHighlight());
        LineTo(p, {r.Left + 9, r.Top}, {r.Right - 9, r.Top}, clBtnHighlight());
        LineTo(p, {r.Right - 9, r.Top}, {r.Right, r.Bottom}, dark);
        if (!c.Flat())
            LineTo(p, {r.Right - 10, r.Top + 1}, {r.Right - 1, r.Bottom}, clBtnShadow());
    }
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

void TEnhAngledTab::AfterPaintTab(QPainter& p, const TRect&, TEnhTabSheet*)
{
    // Ends the clip that FillTabBody began with its save(). PaintTab calls this after the
    // contents, so the frame and the caption are cut to the tab's shape as well.
    p.restore();
}

void TEnhAngledTab::DrawBaseline(QPainter& p, const TRect& r)
{
    TEnhStdTab(c).DrawBaseline(p, r);
}

} // namespace orv
