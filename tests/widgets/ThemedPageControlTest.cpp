// The page control: activation and its events, the tab strip's layout, the painters.

#include "widgets/themed/EnhPgCtl.h"
#include "widgets/themed/EnhTrackBar.h"

#include "ThemedFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

using namespace orv;
using orv::test::ThemedTest;
using orv::test::sendMouse;

namespace {

struct PageFixture {
    TEnhPageControl pc;
    std::vector<TEnhTabSheet*> pages;
    QStringList log;

    explicit PageFixture(std::initializer_list<const char*> captions)
    {
        pc.setFont(orv::test::themedTestFont());
        pc.resize(300, 200);
        for (const char* c : captions) {
            auto* p = new TEnhTabSheet;
            p->SetCaption(QString::fromLatin1(c));
            p->SetPageControl(&pc);
            const QString name = QString::fromLatin1(c);
            p->OnShow = [this, name](QObject*) { log << "show " + name; };
            p->OnHide = [this, name](QObject*) { log << "hide " + name; };
            pages.push_back(p);
        }
        pc.OnChanging = [this](QObject*, TEnhTabSheet* np, bool& allow) {
            log << "changing " + (np ? np->Caption() : QStringLiteral("nil"));
            if (refuse.contains(np))
                allow = false;
            if (allowDisabled)
                allow = true;
        };
        pc.OnChange = [this](QObject*) { log << "change " + (pc.ActivePage() ? pc.ActivePage()->Caption() : "nil"); };
    }
    ~PageFixture()
    {
        pc.OnChanging = nullptr;
        pc.OnChange = nullptr;
        for (TEnhTabSheet* p : pages) {
            p->OnShow = p->OnHide = nullptr;
            // A page taken off the control belongs to whoever made it, as in the program.
            if (!p->parent())
                delete p;
        }
    }
    QString active() const { return pc.ActivePage() ? pc.ActivePage()->Caption() : QStringLiteral("nil"); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&pc, &e);
    }
    QList<TEnhTabSheet*> refuse;
    bool allowDisabled = false;
};

} // namespace

class PageControlTest : public ThemedTest {};

// One table of the activation rules: each row acts on a shown control with pages
// A, B (tab hidden), C, D and checks the page and the events in their order.
TEST_F(PageControlTest, ActivationEventsInOrder)
{
    struct Row {
        const char* what;
        std::function<void(PageFixture&)> setup, act;
        const char* active;
        QStringList log;
    };
    const std::vector<Row> rows = {
        {"TabIndex counts showing tabs", nullptr, [](PageFixture& f) { f.pc.SetTabIndex(2); }, "D",
         {"changing D", "show D", "hide A", "change D"}},
        {"Ctrl+Tab on the last page wraps", [](PageFixture& f) { f.pc.SetActivePage(f.pages[3]); },
         [](PageFixture& f) { f.pc.SelectNextPage(true); }, "A",
         {"changing A", "changing A", "show A", "hide D", "change A"}},
        {"Ctrl+Shift+Tab goes back", nullptr, [](PageFixture& f) { f.key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); },
         "D", {"changing D", "changing D", "show D", "hide A", "change D"}},
        {"Left on the first page is consumed", nullptr, [](PageFixture& f) { f.key(Qt::Key_Left); }, "A", {}},
        {"Right skips the hidden tab", nullptr, [](PageFixture& f) { f.key(Qt::Key_Right); }, "C",
         {"changing C", "show C", "hide A", "change C"}},
        {"a disabled tab is refused", [](PageFixture& f) { f.pages[2]->SetTabEnabled(false); },
         [](PageFixture& f) { f.pc.SetActivePage(f.pages[2]); }, "A", {"changing C"}},
        {"unless OnChanging allows it",
         [](PageFixture& f) {
             f.pages[2]->SetTabEnabled(false);
             f.allowDisabled = true;
         },
         [](PageFixture& f) { f.pc.SetActivePage(f.pages[2]); }, "C", {"changing C", "show C", "hide A", "change C"}},
        {"removing the active page activates the next showing one, wrapping",
         [](PageFixture& f) { f.pc.SetActivePage(f.pages[3]); }, [](PageFixture& f) { f.pages[3]->SetPageControl(nullptr); },
         "A", {"hide D", "changing A", "show A", "change A"}},
        {"a refused change keeps the page", [](PageFixture& f) { f.refuse << f.pages[3]; },
         [](PageFixture& f) { f.pc.SetTabIndex(2); }, "A", {"changing D"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PageFixture f{"A", "B", "C", "D"};
        f.pages[1]->SetTabVisible(false);
        f.pc.show();
        QCoreApplication::processEvents();
        if (row.setup)
            row.setup(f);
        f.log.clear();
        row.act(f);
        EXPECT_EQ(f.active(), QString::fromLatin1(row.active));
        EXPECT_EQ(f.log, row.log);
    }
}

TEST_F(PageControlTest, ShowingFiresTheChangeAgainAndARefusalKeepsThePage)
{
    PageFixture f{"A", "B"};
    f.pc.SetActivePage(f.pages[1]);
    f.log.clear();
    f.pc.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.log, (QStringList{"show B", "changing B", "change B"}));
    EXPECT_EQ(f.active(), "B");

    // Refused on showing: the page that was up stays, without further events.
    f.pc.hide();
    f.refuse << f.pages[1];
    f.log.clear();
    f.pc.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.active(), "B");
    EXPECT_TRUE(f.pages[1]->isVisible());
    EXPECT_EQ(f.log, (QStringList{"show B", "changing B"}));
}

TEST_F(PageControlTest, TabIndexReadsTheNextShowingTabAndTheErrors)
{
    PageFixture f{"A", "B", "C", "D"};
    f.pc.SetActivePage(f.pages[1]);
    f.pages[1]->SetTabVisible(false);
    EXPECT_EQ(f.pc.TabIndex(), 1); // C's position among the showing tabs
    EXPECT_EQ(f.pages[2]->TabIndex(), 1);
    EXPECT_EQ(f.pages[1]->TabIndex(), -1);

    try {
        f.pages[0]->SetPageIndex(4);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "4 is an invalid PageIndex value.  PageIndex must be between 0 and 3");
    }
    EXPECT_EQ(f.pages[0]->PageIndex(), 0);
    try {
        f.pc.SetBorderWidth(-1);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Border width must be between 0 and 2147483647");
    }
    EXPECT_EQ(f.pc.BorderWidth(), 0);
    f.pc.SetMultiline(true);
    EXPECT_THROW(f.pc.SetStyle(etsAngledTabs), std::runtime_error);
    EXPECT_EQ(f.pc.Style(), etsTabs);
    f.pc.SetMultiline(false);
    f.pc.SetStyle(etsAngledTabs);
    try {
        f.pc.SetMultiline(true);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Multiline style is not supported for angled tabs");
    }
    EXPECT_FALSE(f.pc.Multiline());

    // Removing the only page leaves none active.
    PageFixture one{"X"};
    one.pages[0]->SetPageControl(nullptr);
    EXPECT_EQ(one.pc.ActivePage(), nullptr);
    delete one.pages[0];
    one.pages.clear();
}

// ---- layout -----------------------------------------------------------------------------

namespace {

TabLayoutInput fixedTabs(int count, int width, int controlWidth)
{
    TabLayoutInput in;
    for (int i = 0; i < count; ++i)
        in.Tabs.push_back({true, QSize(width, 18)});
    in.Control = QSize(controlWidth, 100);
    in.FirstTab = 0;
    in.Active = 0;
    in.GrowTabRect = [](bool active, TRect& r) {
        if (active)
            r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom};
    };
    return in;
}

} // namespace

TEST_F(PageControlTest, SingleRowScrollsWithButtonsAtTheEnd)
{
    TabLayoutInput in = fixedTabs(6, 60, 200);
    TabLayoutResult r = ArrangeTabs(in);
    EXPECT_EQ(r.Strip, QSize(200, 20));
    EXPECT_EQ(r.PriorButton, (TRect{200 - 32, 4, 200 - 16, 20}));
    EXPECT_EQ(r.NextButton, (TRect{200 - 16, 4, 200, 20}));
    EXPECT_FALSE(r.CanScrollPrior); // the first tab leads
    EXPECT_TRUE(r.CanScrollNext);
    EXPECT_EQ(r.Pages[1].TabRect, (TRect{62, 2, 122, 20}));
    EXPECT_TRUE(r.Pages[1].InView);
    EXPECT_TRUE(r.Pages[2].InView);  // ends under the buttons, but nothing scrolled yet
    EXPECT_FALSE(r.Pages[3].InView);
    EXPECT_EQ(r.PaintOrder.back().Page, 0); // the active tab last, grown
    EXPECT_EQ(r.Pages[0].TabRect, (TRect{0, 0, 64, 20}));

    // After a step forward a tab that ends under the buttons is not in view.
    in.FirstTab = 1;
    r = ArrangeTabs(in);
    EXPECT_TRUE(r.Pages[2].InView);
    EXPECT_EQ(r.Pages[3].TabRect, (TRect{122, 2, 182, 20}));
    EXPECT_FALSE(r.Pages[3].InView);
    EXPECT_TRUE(r.CanScrollNext);

    in.FirstTab = 4;
    r = ArrangeTabs(in);
    EXPECT_TRUE(r.CanScrollPrior);
    EXPECT_FALSE(r.Pages[0].LaidOut);
    EXPECT_TRUE(r.Pages[5].InView);
    EXPECT_FALSE(r.CanScrollNext);
    EXPECT_EQ(PageAtPoint(r, 0, {70, 10}), 5);
}

TEST_F(PageControlTest, RowsReflowAndStretch)
{
    // Five tabs fit the first row, two the second: the fifth moves down, 4 + 3.
    TabLayoutInput in = fixedTabs(7, 50, 260);
    in.Multiline = true;
    in.Active = -1;
    TabLayoutResult r = ArrangeTabs(in);
    EXPECT_EQ(r.RowCount, 2);
    std::vector<int> rows;
    for (const TabLayoutPage& p : r.Pages)
        rows.push_back(p.Row);
    EXPECT_EQ(rows, (std::vector<int>{0, 0, 0, 0, 1, 1, 1}));
    // Each row spans 260 - 2 x 2: four tabs of 64, three of 85 with the remainder last.
    EXPECT_EQ(r.Pages[0].TabRect, (TRect{2, 2, 66, 20}));
    EXPECT_EQ(r.Pages[3].TabRect.Right, 258);
    EXPECT_EQ(r.Pages[4].TabRect.Width(), 85);
    EXPECT_EQ(r.Pages[6].TabRect.Width(), 86);
    EXPECT_EQ(r.Pages[6].TabRect.Right, 258);
    EXPECT_EQ(r.Pages[4].TabRect.Top, 20); // the second row toward the page area
    EXPECT_EQ(r.Strip, QSize(260, 2 + 18 + 18));

    // A tab wider than the control is narrowed to it less the margins.
    in = fixedTabs(2, 400, 260);
    in.Multiline = true;
    in.RaggedRight = true;
    r = ArrangeTabs(in);
    EXPECT_EQ(r.Pages[0].TabRect.Width(), 256);
}

TEST_F(PageControlTest, MeasuringAndResizing)
{
    PageFixture f{"", "Two"};
    // An empty caption: max(10, MinTabWidth) + 12, then the standard painter's 2.
    EXPECT_EQ(f.pc.MeasureTabSize(f.pages[0]).width(), 52 + 2);
    f.pc.SetStyle(etsButtons);
    EXPECT_EQ(f.pc.MeasureTabSize(f.pages[0]).width(), 52 + 4);
    f.pc.SetStyle(etsTabs);
    f.pc.SetTabWidth(70);
    EXPECT_EQ(f.pc.MeasureTabSize(f.pages[1]).width(), 70);
    f.pc.OnMeasureTab = [](QObject*, TEnhTabSheet*, QSize& s) { s = QSize(50, 20); };
    EXPECT_EQ(f.pc.MeasureTabSize(f.pages[1]), QSize(50, 20));
    f.pc.OnMeasureTab = nullptr;

    // A resize scrolls the strip back to its first tab.
    PageFixture g{"One", "Two", "Three", "Four", "Five", "Six", "Seven"};
    g.pc.resize(150, 100);
    g.pc.show();
    QCoreApplication::processEvents();
    g.pc.SetActivePage(g.pages[6]);
    EXPECT_NE(g.pc.FirstTab(), g.pages[0]);
    EXPECT_TRUE(g.pages[6]->TabInView);
    g.pc.resize(160, 100);
    EXPECT_EQ(g.pc.FirstTab(), g.pages[0]);
}

// ---- painters ---------------------------------------------------------------------------

TEST_F(PageControlTest, ClassicTabsPixels)
{
    PageFixture f{"A", "B"};
    f.pc.SetActivePage(f.pages[1]);
    f.pages[0]->SetTabEnabled(false);
    QImage img(f.pc.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    {
        QPainter p(&img);
        f.pc.PaintFrame(p);
    }
    const TRect a = f.pages[1]->TabRect; // grown: 2 taller, 4 wider
    const TRect o = f.pages[0]->TabRect;
    EXPECT_EQ(a.Top, 0);
    EXPECT_EQ(o.Top, 2);
    EXPECT_EQ(a.Width(), f.pc.MeasureTabSize(f.pages[1]).width() + 4);
    const int baseline = f.pc.StripArea().Bottom - 1;
    // The active tab's highlight edge, its face over the baseline, and a gap there.
    EXPECT_EQ(img.pixelColor(a.Left, a.Top + 5), clBtnHighlight());
    EXPECT_EQ(img.pixelColor(a.Right - 1, a.Top + 5), cl3DDkShadow());
    EXPECT_EQ(img.pixelColor(a.Left + 4, baseline), clBtnFace());
    EXPECT_EQ(img.pixelColor(2, baseline), clBtnHighlight());
    // The page area's border: left, right, bottom; none at the top (the baseline closes it).
    EXPECT_EQ(img.pixelColor(0, 100), clBtnHighlight());
    EXPECT_EQ(img.pixelColor(f.pc.width() - 1, 100), cl3DDkShadow());
    EXPECT_EQ(img.pixelColor(100, f.pc.height() - 1), cl3DDkShadow());
    // The disabled caption is drawn in the shadow colour.
    bool shadowText = false;
    for (int y = o.Top + 3; y < o.Bottom - 2; ++y)
        for (int x = o.Left + 3; x < o.Right - 3; ++x)
            shadowText = shadowText || img.pixelColor(x, y) == clBtnShadow();
    EXPECT_TRUE(shadowText);
}

TEST_F(PageControlTest, OwnerDrawingAndHotDisabledTab)
{
    PageFixture f{"A", "B"};
    QStringList steps;
    f.pc.OnDrawTab = [&](QObject*, QPainter&, TEnhTabSheet* page, const TRect&, TEnhTabDrawState step, bool& def) {
        steps << QStringLiteral("%1 %2").arg(page->Caption()).arg(int(step));
        if (step == edsEdges)
            def = false;
    };
    QImage img(f.pc.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    {
        QPainter p(&img);
        f.pc.PaintFrame(p);
    }
    EXPECT_EQ(steps, (QStringList{"B 0", "B 1", "B 2", "A 0", "A 1", "A 2"}));
    const TRect o = f.pages[1]->TabRect;
    // No frame: the left edge shows the strip, the fill is still there.
    EXPECT_NE(img.pixelColor(o.Left, o.Top + 5), clBtnHighlight());
    EXPECT_EQ(img.pixelColor(o.Left + 1, o.Top + 1), clBtnFace());
}

TEST_F(PageControlTest, ThemedPartsAndStates)
{
    RecordingThemeProvider rec;
    ScopedThemeProvider scope(rec);
    PageFixture f{"A", "B", "C"};
    f.pages[2]->setEnabled(false);
    f.pc.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.pc.Themed());
    // Hover over B.
    const TRect b = f.pages[1]->TabRect;
    sendMouse(f.pc, QEvent::MouseMove, QPoint(b.Left + 5, b.Top + 5));
    EXPECT_EQ(f.pc.TrackTab(), f.pages[1]);
    rec.calls.clear();
    QImage img(f.pc.size(), QImage::Format_RGB32);
    {
        QPainter p(&img);
        f.pc.PaintFrame(p);
    }
    const QString h = QString::number(f.pc.ThemeHandle());
    const QStringList bg = rec.callsStartingWith("background " + h);
    EXPECT_TRUE(bg.contains("background " + h + " 1 2")); // hot
    EXPECT_TRUE(bg.contains("background " + h + " 5 3")); // active
    EXPECT_TRUE(bg.contains("background " + h + " 1 4")); // disabled
    EXPECT_TRUE(bg.contains("background " + h + " 9 0")); // the baseline band
}

// ---- extras -----------------------------------------------------------------------------

TEST_F(PageControlTest, CloseButtonsDraggingAndHints)
{
    PageFixture f{"One", "Two"};
    for (TEnhTabSheet* p : f.pages)
        p->SetShowCloseButton(true);
    const int before0 = f.pc.MeasureTabSize(f.pages[0]).width();
    const int before1 = f.pc.MeasureTabSize(f.pages[1]).width();
    f.pc.SetCloseButtonMode(cbmActive);
    const QSize after0 = f.pc.MeasureTabSize(f.pages[0]);
    EXPECT_EQ(after0.width(), before0 + std::min(18, after0.height() - 3) + 2);
    EXPECT_EQ(f.pc.MeasureTabSize(f.pages[1]).width(), before1); // only the active one widens
    f.pc.show();
    QCoreApplication::processEvents();
    QImage img(f.pc.size(), QImage::Format_RGB32);
    {
        QPainter p(&img);
        f.pc.PaintFrame(p);
    }
    const TRect cb = f.pages[0]->CloseButtonRect;
    ASSERT_FALSE(cb.IsEmpty());
    sendMouse(f.pc, QEvent::MouseButtonPress, QPoint(cb.Left + 2, cb.Top + 2));
    EXPECT_TRUE(f.pages[0]->CloseButtonPressed);
    sendMouse(f.pc, QEvent::MouseMove, QPoint(cb.Left - 20, cb.Top + 2));
    sendMouse(f.pc, QEvent::MouseButtonRelease, QPoint(cb.Left + 2, cb.Top + 2));
    EXPECT_EQ(f.pages[0]->PageControl(), &f.pc); // press, leave, release: the page stays

    // Tab 0 dropped on tab 3 of five.
    PageFixture d{"P0", "P1", "P2", "P3", "P4"};
    d.pc.resize(400, 100);
    d.pc.SetDraggablePages(true);
    d.pc.show();
    QCoreApplication::processEvents();
    const TRect t0 = d.pages[0]->TabRect;
    sendMouse(d.pc, QEvent::MouseButtonPress, QPoint(t0.Left + 5, t0.Top + 5));
    sendMouse(d.pc, QEvent::MouseMove, QPoint(t0.Left + 8, t0.Top + 5));
    const TRect t3 = d.pages[3]->TabRect;
    sendMouse(d.pc, QEvent::MouseButtonRelease, QPoint(t3.Left + 5, t3.Top + 5));
    QStringList order;
    for (int i = 0; i < d.pc.PageCount(); ++i)
        order << d.pc.Pages(i)->Caption();
    EXPECT_EQ(order, (QStringList{"P1", "P2", "P3", "P0", "P4"}));
    EXPECT_EQ(d.active(), "P0");

    // A hint near the desktop's bottom opens above its bottom edge.
    const QRect desk(0, 0, 800, 600);
    EXPECT_EQ(TEnhPageControl::HintPosition({100, 590}, 20, QSize(120, 30), desk), QPoint(100, 570));
    EXPECT_EQ(TEnhPageControl::HintPosition({790, 100}, 20, QSize(120, 30), desk), QPoint(680, 120));
    EXPECT_EQ(f.pc.HintInterval(), 1000);
}

// Right clicks on the strip: the tab's own menu, else the page's, else the control's,
// each told which component it opened for; nothing over a scroll button.
TEST_F(PageControlTest, TabMenusOfferTheTabsMenuThenThePagesThenTheControls)
{
    PageFixture f{"One", "Two", "Three"};
    QMenu tabMenu, pageMenu, controlMenu;
    f.pages[0]->SetTabMenu(&tabMenu);
    f.pages[0]->SetPopupMenu(&pageMenu);
    f.pages[1]->SetPopupMenu(&pageMenu);
    f.pc.SetPopupMenu(&controlMenu);
    f.pc.show();
    QCoreApplication::processEvents();
    const auto at = [&](int i) { return f.pages[size_t(i)]->TabRect.q().center(); };
    QObject* component = nullptr;
    EXPECT_EQ(f.pc.TabMenuAt(at(0), &component), &tabMenu);
    EXPECT_EQ(component, f.pages[0]);
    EXPECT_EQ(f.pc.TabMenuAt(at(1), &component), &pageMenu);
    EXPECT_EQ(component, f.pages[1]);
    EXPECT_EQ(f.pc.TabMenuAt(at(2), &component), &controlMenu);
    EXPECT_EQ(component, &f.pc);

    // A real right button release over tab two opens the page's menu for that page.
    const QPoint p = at(1);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), f.pc.mapToGlobal(QPointF(p)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), f.pc.mapToGlobal(QPointF(p)), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&f.pc, &press);
    QApplication::sendEvent(&f.pc, &release);
    EXPECT_TRUE(pageMenu.isVisible());
    EXPECT_EQ(TEnhPageControl::PopupComponent(&pageMenu), f.pages[1]);
    pageMenu.close();

    // Over a scroll button no menu opens.
    PageFixture s{"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"};
    s.pc.resize(150, 100);
    s.pc.SetPopupMenu(&controlMenu);
    s.pc.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.pc.CanScrollNext());
    EXPECT_EQ(s.pc.TabMenuAt(s.pc.NextButtonRect().q().center(), &component), nullptr);
    EXPECT_EQ(component, nullptr);
}

// Alt and a caption's marked letter: an enabled page whose tab may show becomes active.
TEST_F(PageControlTest, PageAcceleratorsActivateEnabledShowingPages)
{
    PageFixture f{"&General", "S&ounds", "&Hidden", "&Locked", "Fish && Chips"};
    f.pages[2]->SetTabVisible(false);
    f.pages[3]->setEnabled(false);
    f.pc.show();
    QCoreApplication::processEvents();
    struct Case {
        QKeySequence key;
        bool taken;
        const char* active;
    };
    const Case cases[] = {
        {QKeySequence(Qt::ALT | Qt::Key_O), true, "S&ounds"},
        {QKeySequence(Qt::ALT | Qt::Key_G), true, "&General"},
        {QKeySequence(Qt::ALT | Qt::Key_H), false, "&General"}, // its tab is hidden
        {QKeySequence(Qt::ALT | Qt::Key_L), false, "&General"}, // the page is disabled
        {QKeySequence(Qt::ALT | Qt::Key_C), false, "&General"}, // "&&" marks no letter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.pc.DialogChar(c.key), c.taken) << c.key.toString().toStdString();
        EXPECT_EQ(f.active(), QString::fromLatin1(c.active)) << c.key.toString().toStdString();
    }
    // The key reaches the control as a shortcut of its window.
    f.pc.activateWindow();
    if (QTest::qWaitForWindowActive(&f.pc, 1000)) {
        QTest::keyClick(&f.pc, Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(f.active(), "S&ounds");
    }
    // A caption changed later carries its new letter.
    f.pages[4]->SetCaption(QStringLiteral("&Fish"));
    EXPECT_TRUE(f.pc.DialogChar(QKeySequence(Qt::ALT | Qt::Key_F)));
    EXPECT_EQ(f.active(), "&Fish");
}

// Wide hints: the packed 8-bit form, and which part a hint shows.
TEST_F(PageControlTest, WideTabHintsPackAndShowTheirPieces)
{
    PageFixture f{"One"};
    const QString wide = QString::fromUtf8("K\xc3\xb6nig|Der K\xc3\xb6nig \xe2\x99\xa5");
    f.pages[0]->SetHint(wide);
    EXPECT_EQ(f.pages[0]->AnsiHint().size(), wide.size() + 2 * wide.size() + 5);
    EXPECT_EQ(DecodeWideHint(f.pages[0]->AnsiHint()), wide);
    struct Case {
        QString wide, aboutToShow, shown;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("x"), QString()},
        {QStringLiteral("Short|Long"), QStringLiteral("Short"), QStringLiteral("Short")},
        {QStringLiteral("Short|Long"), QStringLiteral("Short|Long"), QStringLiteral("Short|Long")},
        {QStringLiteral("Plain"), QStringLiteral("Plain"), QStringLiteral("Plain")},
        {QStringLiteral("Plain"), QStringLiteral("Changed by a handler"), QStringLiteral("Plain")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideHintToShow(c.wide, c.aboutToShow), c.shown) << c.wide.toStdString();
    // A tab offers its whole hint: the long part shows too, in its wide characters.
    EXPECT_EQ(f.pc.TabHintText(f.pages[0]), wide);
    f.pages[0]->SetHint(QString());
    EXPECT_TRUE(f.pc.TabHintText(f.pages[0]).isEmpty());
}

// Docking: a window docked into the control gets a page captioned by its title; its title
// and visibility follow; a double click or a tab dragged out lets it float again.
TEST_F(PageControlTest, DockedClientsGetPagesAndFloatAgain)
{
    PageFixture f{"Home"};
    f.pc.SetDockSite(true);
    f.pc.resize(300, 200);
    f.pc.show();
    QCoreApplication::processEvents();
    auto* client = new QWidget;
    client->setWindowTitle(QStringLiteral("Log"));
    client->show();
    TEnhTabSheet* page = f.pc.DockClient(client);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(f.pc.PageCount(), 2);
    EXPECT_EQ(page->Caption(), "Log");
    EXPECT_EQ(f.pc.ActivePage(), page);
    EXPECT_EQ(client->parentWidget(), page);
    EXPECT_FALSE(client->isWindow());
    EXPECT_EQ(f.pc.PageOfDockClient(client), page);
    EXPECT_EQ(f.pc.DockClient(client), nullptr) << "a docked client cannot dock again";
    EXPECT_EQ(f.pc.NewDockPage(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(client->geometry(), page->rect()) << "the client fills its page";

    client->setWindowTitle(QStringLiteral("Scores\rmore"));
    EXPECT_EQ(page->Caption(), "Scores");
    client->hide();
    EXPECT_FALSE(page->TabVisible());
    client->show();
    EXPECT_TRUE(page->TabVisible());

    // A double click in the page area floats the client and its page goes.
    const QPoint inside = f.pc.contentsRect().center();
    EXPECT_EQ(f.pc.DockClientAtPoint(inside), client);
    QTest::mouseDClick(&f.pc, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(f.pc.PageCount(), 1);
    EXPECT_TRUE(client->isWindow());
    EXPECT_EQ(f.pc.PageOfDockClient(client), nullptr);
    EXPECT_EQ(f.active(), "Home");

    // Docked again, then its tab dragged out of the control: it floats where it was dropped.
    page = f.pc.DockClient(client);
    ASSERT_NE(page, nullptr);
    QCoreApplication::processEvents();
    const QPoint tab = page->TabRect.q().center();
    sendMouse(f.pc, QEvent::MouseButtonPress, tab);
    sendMouse(f.pc, QEvent::MouseMove, tab + QPoint(30, 0));
    const QPoint away = tab + QPoint(500, 400);
    sendMouse(f.pc, QEvent::MouseButtonRelease, away);
    EXPECT_TRUE(client->isWindow());
    EXPECT_EQ(f.pc.PageCount(), 1);
    EXPECT_EQ(client->pos(), f.pc.mapToGlobal(away));
    // A drag that ends inside the control leaves the client docked.
    page = f.pc.DockClient(client);
    QCoreApplication::processEvents();
    const QPoint tab2 = page->TabRect.q().center();
    sendMouse(f.pc, QEvent::MouseButtonPress, tab2);
    sendMouse(f.pc, QEvent::MouseMove, tab2 + QPoint(30, 0));
    sendMouse(f.pc, QEvent::MouseButtonRelease, tab2 + QPoint(30, 0));
    EXPECT_EQ(f.pc.PageOfDockClient(client), page);
    delete client;
    EXPECT_EQ(f.pc.PageCount(), 2) << "the page stays when its client goes";
}

// A shared background shows in the strip, through the active tab and on unthemed pages,
// and under an unthemed track bar.
TEST_F(PageControlTest, ImageFormBackgroundOnStripPagesAndTrackBar)
{
    QWidget owner;
    owner.resize(400, 300);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));
    TEnhImageForm form(&owner);
    form.SetBackground(red);
    form.SetBackgroundType(bgtTileBitmap);

    auto* pc = new TEnhPageControl(&owner);
    pc->setFont(orv::test::themedTestFont());
    pc->setGeometry(10, 10, 300, 200);
    auto* a = new TEnhTabSheet;
    a->SetCaption(QStringLiteral("A"));
    a->SetPageControl(pc);
    auto* b = new TEnhTabSheet;
    b->SetCaption(QStringLiteral("B"));
    b->SetPageControl(pc);
    pc->SetImageForm(&form);
    owner.show();
    QCoreApplication::processEvents();
    const QImage strip = pc->grab().toImage();
    const TRect sa = pc->StripArea();
    // Past the last tab the strip shows the picture.
    EXPECT_EQ(strip.pixelColor(sa.Right - 3, sa.Top + 3), QColor(200, 0, 0));
    EXPECT_EQ(strip.pixelColor(a->TabRect.Left + 4, a->TabRect.Top + 5), QColor(200, 0, 0)) << "active tab's face";
    const QImage page = a->grab().toImage();
    EXPECT_EQ(page.pixelColor(page.width() / 2, page.height() / 2), QColor(200, 0, 0));

    auto* bar = new TEnhTrackBar(&owner);
    bar->setGeometry(10, 220, 150, 40);
    bar->SetImageForm(&form);
    bar->show();
    QCoreApplication::processEvents();
    const QImage track = bar->grab().toImage();
    EXPECT_EQ(track.pixelColor(track.width() - 4, 2), QColor(200, 0, 0));
    // Removed, the bar paints its own colour again.
    bar->SetImageForm(nullptr);
    EXPECT_NE(bar->grab().toImage().pixelColor(track.width() - 4, 2), QColor(200, 0, 0));
}
