/*
 * Exercises the button glyph painter on its own, then the popup button inside a QDialog, and last
 * the graphic button on a parent that paints stripes. The glyph tests feed generated strips to
 * SetGlyph and read back state images, shared image lists and computed layouts. The popup tests
 * send mouse and key events straight to a widget, then check its paint state, its callbacks, the
 * names played on a recording sound map and pixels of the image that Compose returns. Image lists
 * sit in a global cache, so a glyph painter still alive from elsewhere would upset the sharing
 * test.
 */
#include "ThemedFixture.h"

#include "platform/Clock.h"
#include "widgets/themed/EnhPopBtn.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QTimer>

using namespace orv;
using orv::test::paintedImage;
using orv::test::themedTestFont;

namespace {

// A strip of n cells of w x h: cell k filled with colour k, a black dot at (2, 2), and
// the bottom-left pixel of each cell in olive (the transparent colour).
QImage strip(int n, int w, int h, const std::vector<QRgb>& fills)
{
    // RGB32 stores no alpha, so any transparent pixel the tests find later must come from the
    // olive key colour.
    QImage img(n * w, h, QImage::Format_RGB32);
    for (int k = 0; k < n; ++k) {
        // Colours repeat when there are fewer of them than cells: four cells with one colour are
        // all the same. The list must hold at least one colour, since its size is the divisor.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(k * w + x, y, fills[size_t(k) % fills.size()]);
        // The dot and the key pixel are set after the fill, which would otherwise cover them. A
        // cell must be at least 3 x 3 for the dot to land inside it.
        img.setPixel(k * w + 2, 2, qRgb(0, 0, 0));
        img.setPixel(k * w, h - 1, qRgb(0x80, 0x80, 0));
    }
    return img;
}

// Keeps the names in the order they were played, so a test can compare a whole sequence and notice
// a sound that is extra, absent or out of turn.
class RecordingSoundMap final : public TEnhSoundMap {
public:
    void PlayEvent(const QByteArray& name) override { played << name; }
    QList<QByteArray> played;
};

} // namespace

TEST(EnhButtonGlyph, CountsImagesInTheStrip)
{
    struct Case {
        int width, height, before, expected;
    };
    // The count is width / height when that divides evenly: 64 / 16 gives 4 and 32 / 16 gives 2.
    // 80 / 16 would be 5, which is over 4, so it falls back to 1. 50 is no multiple of 16, so the
    // count set before, 3, stays.
    const Case cases[] = {{64, 16, 1, 4}, {80, 16, 2, 1}, {50, 16, 3, 3}, {16, 16, 3, 1}, {32, 16, 1, 2}};
    for (const Case& c : cases) {
        TEnhButtonGlyph g;
        // The count is set before the strip so that a case shows whether SetGlyph replaced it or
        // left it alone.
        g.SetNumGlyphs(c.before);
        QImage img(c.width, c.height, QImage::Format_RGB32);
        img.fill(Qt::white);
        g.SetGlyph(img);
        EXPECT_EQ(g.NumGlyphs(), c.expected) << c.width << "x" << c.height;
    }
    // An explicit count wins over detection; above 4 is 4.
    TEnhButtonGlyph g;
    g.SetGlyph(strip(4, 16, 16, {qRgb(255, 0, 0)}));
    g.SetNumGlyphs(2);
    EXPECT_EQ(g.NumGlyphs(), 2);
    g.SetNumGlyphs(5);
    EXPECT_EQ(g.NumGlyphs(), 4);
}

TEST(EnhButtonGlyph, StateImagesFromTheStrip)
{
    TEnhButtonGlyph g;
    const QRgb red = qRgb(200, 0, 0), white = qRgb(255, 255, 255), grey = qRgb(0x80, 0x80, 0x80);
    // The strip is 16 x 8, so two images are detected: a red one and a white one for the disabled
    // state. The grey pixel lands at (3, 3) of the second image.
    QImage img = strip(2, 8, 8, {red, white});
    img.setPixel(8 + 3, 3, grey);
    g.SetGlyph(img);
    ASSERT_EQ(g.NumGlyphs(), 2);
    // Below three images the down state shows image 0.
    const int up = g.StateImageIndex(epsUp);
    EXPECT_EQ(g.StateImageIndex(epsDown), up);
    // The list pixel (4, 4) lies clear of the dot and the key, and (0, 7) is the bottom-left key
    // pixel of an 8 x 8 cell.
    const QImage upImg = g.GlyphList()->Image(up);
    EXPECT_EQ(upImg.pixel(4, 4), red);
    EXPECT_EQ(qAlpha(upImg.pixel(0, 7)), 0); // the transparent colour is left out
    // The strip's disabled image: white and grey in the face colours, the transparent
    // colour turned face, which is then the image's own key.
    const QImage dis = g.GlyphList()->Image(g.StateImageIndex(epsDisabled));
    EXPECT_EQ(dis.pixel(4, 4), clBtnHighlight().rgb());
    EXPECT_EQ(dis.pixel(3, 3), clBtnShadow().rgb());
    EXPECT_EQ(dis.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(dis.pixel(0, 7)), 0);

    // One image: the disabled look is the black pixels embossed on the dark shadow.
    TEnhButtonGlyph one;
    one.SetGlyph(strip(1, 8, 8, {red}));
    // The slot is requested in a statement of its own. In a single expression GlyphList() would be
    // evaluated before the index argument, while this painter has not yet been asked for any
    // image.
    const QImage gen = [&] {
        const int slot = one.StateImageIndex(epsDisabled);
        return one.GlyphList()->Image(slot);
    }();
    // The black dot at (2, 2) takes the shadow colour and its highlight falls one pixel right and
    // down, at (3, 3). The red at (5, 5) is not black, so it ends up as background and
    // transparent.
    EXPECT_EQ(gen.pixel(2, 2), clBtnShadow().rgb());
    EXPECT_EQ(gen.pixel(3, 3), clBtnHighlight().rgb());
    EXPECT_EQ(qAlpha(gen.pixel(5, 5)), 0); // dark shadow is the key of this image
}

TEST(EnhButtonGlyph, ListsAreSharedBySizeAndFreedWithTheirLastUser)
{
    // The cache is shared by the whole process, so this also requires that earlier tests left no
    // glyph painter with images behind.
    ASSERT_EQ(GlyphCache(), nullptr);
    {
        // Held by pointer so that these two can be destroyed inside the block while c is still
        // using its own list.
        auto a = std::make_unique<TEnhButtonGlyph>();
        auto b = std::make_unique<TEnhButtonGlyph>();
        TEnhButtonGlyph c;
        a->SetGlyph(strip(1, 16, 16, {qRgb(1, 2, 3)}));
        // 32 x 16 is detected as two 16 x 16 images, so b needs the same cell size as a and shares
        // its list. The 12 x 12 strip of c needs another.
        b->SetGlyph(strip(2, 16, 16, {qRgb(4, 5, 6)}));
        c.SetGlyph(strip(1, 12, 12, {qRgb(7, 8, 9)}));
        a->StateImageIndex(epsUp);
        b->StateImageIndex(epsUp);
        b->StateImageIndex(epsDisabled);
        c.StateImageIndex(epsUp);
        ASSERT_NE(GlyphCache(), nullptr);
        EXPECT_EQ(a->GlyphList(), b->GlyphList());
        EXPECT_NE(a->GlyphList(), c.GlyphList());
        EXPECT_EQ(GlyphCache()->ListCount(), 2);
        // Three slots are taken in the shared list: the up image of a, and the up and disabled
        // images of b.
        EXPECT_EQ(a->GlyphList()->UsedCount(), 3);
        // A released slot is reused before the list grows.
        const int capacity = b->GlyphList()->Capacity();
        // A new strip gives up the two slots b held. The next request needs only one, so it fits
        // without raising the capacity.
        b->SetGlyph(strip(1, 16, 16, {qRgb(9, 9, 9)}));
        b->StateImageIndex(epsUp);
        EXPECT_EQ(a->GlyphList()->Capacity(), capacity);
        a.reset();
        b.reset();
        // With a and b gone the 16 x 16 list has no user left and is dropped; only the 12 x 12
        // list of c remains. When c leaves the block, the cache itself goes too.
        EXPECT_EQ(GlyphCache()->ListCount(), 1);
    }
    EXPECT_EQ(GlyphCache(), nullptr);
}

TEST(EnhButtonGlyph, LayoutSharesMarginAndSpacingAndShrinksTallPictures)
{
    QImage canvas(200, 100, QImage::Format_RGB32);
    QPainter p(&canvas);
    p.setFont(themedTestFont());
    // A caption 26 pixels wide at the test font.
    QString caption;
    // The positions checked below need a known text width, so strings of wide and narrow letters
    // are measured until one is exactly 26 pixels wide. Both loops stop at the first match.
    for (int n = 1; n < 20 && caption.isEmpty(); ++n)
        for (int m = 0; m < 20 && caption.isEmpty(); ++m) {
            const QString t = QString(n, u'x') + QString(m, u'i');
            TRect r{0, 0, 200, 50};
            WideDrawText(p, t, -1, r, DT_CALCRECT | DT_SINGLELINE);
            if (r.Width() == 26)
                caption = t;
        }
    // Without a match the numbers below would mean nothing, so the test ends here.
    ASSERT_FALSE(caption.isEmpty());
    TEnhButtonGlyph g;
    g.SetGlyph(strip(1, 16, 16, {qRgb(1, 1, 1)}));
    TEnhContentParams c;
    c.Client = TRect{0, 0, 75, 25};
    c.Caption = caption;
    // With margin and spacing both -1 the free width is split evenly into left margin, gap and
    // right margin.
    c.Margin = -1;
    c.Spacing = -1;
    TEnhContentLayout l = g.ComputeLayout(p, c);
    // 75 - 16 - 26 leaves 33 pixels, so each of the three gaps is 11. The picture starts at 11 and
    // the caption at 11 + 16 + 11 = 38.
    EXPECT_EQ(l.GlyphPos.x(), 11);
    EXPECT_EQ(l.CaptionRect.Left, 38);
    // Across the button, picture and caption each stand in the middle of its height.
    EXPECT_EQ(l.GlyphPos.y(), (25 - 16) / 2);
    EXPECT_EQ(l.CaptionRect.Top, (25 - l.CaptionRect.Height()) / 2);

    // No glyph: the spacing counts nothing and margin -1 centres the caption.
    c.ShowGlyph = false;
    c.Spacing = 4;
    l = g.ComputeLayout(p, c);
    // Only the caption counts here: (75 - 26) / 2 = 24, with the spacing of 4 ignored because
    // there is nothing to separate.
    EXPECT_EQ(l.CaptionRect.Left, (75 - 26) / 2);

    // Taller than the button: client height - 2, the width in proportion.
    c.ShowGlyph = true;
    c.Client = TRect{0, 0, 75, 12};
    l = g.ComputeLayout(p, c);
    EXPECT_TRUE(g.Stretched());
    // A client height of 12 gives a picture 10 high, and 16 * 10 / 12 rounds to a width of 13.
    EXPECT_EQ(l.GlyphSize, QSize(MulDiv(16, 10, 12), 10));

    // Content 2 pixels high or less: no picture at all (no division by zero).
    for (int h : {2, 1, 0}) {
        // Taking 2 from these heights leaves 0, -1 and -2, none of which can hold a picture.
        c.Client = TRect{0, 0, 75, h};
        l = g.ComputeLayout(p, c);
        EXPECT_EQ(l.GlyphSize, QSize(0, 0)) << h;
        EXPECT_FALSE(g.Stretched());
        g.PaintContent(p, c); // draws no picture, and does not fail
    }
}

// ---- the popup button ----------------------------------------------------------------------

namespace {

// Gives each test a fresh dialog and a recording sound map. Tests that need a second dialog
// replace the pointer, which destroys the first one together with its buttons.
class PopupButtonTest : public orv::test::ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        dialog = std::make_unique<QDialog>();
        dialog->setFont(themedTestFont());
        dialog->resize(300, 200);
    }
    // Creates a button owned by the dialog, so the returned pointer is valid only while that
    // dialog lives. Each sound gets its own name, which lets the recorded list tell the events
    // apart. The classic look is switched on; a test that wants another look must change it
    // afterwards.
    TEnhPopupButton* button(const QString& caption, QPoint at = {10, 10})
    {
        auto* b = new TEnhPopupButton(dialog.get());
        b->SetCaption(caption);
        b->move(at);
        b->SetOldStyled(true);
        b->SetSoundMap(&sounds);
        b->DownSound = "down";
        b->UpSound = "up";
        b->ClickSound = "click";
        b->ArrowClickSound = "arrow";
        return b;
    }
    // Builds the event by hand with a matching global position. On release the set of buttons
    // still held is empty, as it would be with a real mouse.
    static void mouse(QWidget* w, QEvent::Type t, QPoint at)
    {
        QMouseEvent e(t, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once and to this widget even if the point lies outside it. That is
        // how the tests imitate a held button being dragged off, and why the state can be read
        // right after the call.
        QCoreApplication::sendEvent(w, &e);
    }
    // Sends a press and normally a release. Pass release = false for keys that must act on the
    // press alone, such as Escape and Alt+Down.
    static void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, bool release = true)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(w, &press);
        if (release) {
            QKeyEvent up(QEvent::KeyRelease, k, mods);
            QCoreApplication::sendEvent(w, &up);
        }
    }
    std::unique_ptr<QDialog> dialog;
    RecordingSoundMap sounds;
};

} // namespace

TEST_F(PopupButtonTest, MouseSequencesClickOnlyWhenReleasedInside)
{
    auto* b = button("&Play");
    dialog->show();
    int clicks = 0;
    b->OnClick = [&](QObject*) { ++clicks; };
    // Pairs an event with the paint state expected directly after it, so a wrong state in the
    // middle of a sequence is caught as well as one at its end.
    struct Step {
        QEvent::Type type;
        QPoint at;
        TEnhButtonPaintState state;
    };
    // (90, 5) lies outside the button. Dragging there plays "up" at once, and the release outside
    // plays it a second time without a click. Coming back in plays "down" again, and the release
    // then counts as a click.
    const struct {
        const char* what;
        std::vector<Step> steps;
        int clicks;
        QList<QByteArray> sounds;
    } cases[] = {
        {"press and release", {{QEvent::MouseButtonPress, {5, 5}, epsDown}, {QEvent::MouseButtonRelease, {5, 5}, epsUp}},
         1, {"down", "up", "click"}},
        {"leave before release",
         {{QEvent::MouseButtonPress, {5, 5}, epsDown},
          {QEvent::MouseMove, {90, 5}, epsUp},
          {QEvent::MouseButtonRelease, {90, 5}, epsUp}},
         0, {"down", "up", "up"}},
        {"back in before release",
         {{QEvent::MouseButtonPress, {5, 5}, epsDown},
          {QEvent::MouseMove, {90, 5}, epsUp},
          {QEvent::MouseMove, {6, 6}, epsDown},
          {QEvent::MouseButtonRelease, {6, 6}, epsUp}},
         1, {"down", "up", "down", "up", "click"}},
    };
    for (const auto& c : cases) {
        // One button and one counter serve all the cases, so both records are cleared before each.
        clicks = 0;
        sounds.played.clear();
        for (const Step& s : c.steps) {
            mouse(b, s.type, s.at);
            EXPECT_EQ(b->PaintState(), s.state) << c.what;
        }
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(sounds.played, c.sounds) << c.what;
        EXPECT_FALSE(b->Tracking());
    }
    EXPECT_TRUE(dialog->isVisible()); // ModalResult 0 closes nothing
}

TEST_F(PopupButtonTest, ModalResultClosesTheDialogByClickEnterAndSpace)
{
    for (const char* how : {"click", "enter on default", "space", "push"}) {
        // Each way of closing needs a new dialog: the previous one is already hidden with result 1
        // and would pass the checks without any action.
        dialog = std::make_unique<QDialog>();
        auto* edit = new QLineEdit(dialog.get());
        auto* b = button("&Close", {10, 40});
        b->SetModalResult(1);
        b->SetDefault(true);
        dialog->show();
        const std::string what = how;
        if (what == "click") {
            mouse(b, QEvent::MouseButtonPress, {5, 5});
            mouse(b, QEvent::MouseButtonRelease, {5, 5});
        } else if (what == "enter on default") {
            edit->setFocus();
            key(edit, Qt::Key_Return); // the line edit passes Enter on to the dialog
        } else if (what == "space") {
            key(b, Qt::Key_Space);
        } else {
            // PushClick waits through the clock, so a fake one is installed for this block and its
            // sleeps are counted.
            FakeClock clock;
            ScopedClock scoped(clock);
            b->PushClick();
            EXPECT_GE(clock.sleepCount(), 25);
        }
        // The outcome must appear in three places: the dialog's result, its visibility and the
        // ModalResult property set on it.
        EXPECT_EQ(dialog->result(), 1) << how;
        EXPECT_FALSE(dialog->isVisible()) << how;
        EXPECT_EQ(dialog->property("ModalResult").toInt(), 1) << how;
    }
}

TEST_F(PopupButtonTest, EscapeGoesToTheDialogsCancelButtonOrItsRejection)
{
    auto* ok = button("OK");
    auto* cancel = button("Cancel", {100, 10});
    cancel->SetCancel(true);
    cancel->SetModalResult(2);
    int cancels = 0;
    cancel->OnClick = [&](QObject*) { ++cancels; };
    dialog->show();
    ok->setFocus();
    // The key goes to the OK button, not to the Cancel button, so the click can only arrive by
    // being passed on through the dialog.
    key(ok, Qt::Key_Escape, Qt::NoModifier, false);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(dialog->result(), 2);

    // This destroys the first dialog and both of its buttons; ok and cancel must not be used from
    // here on.
    dialog = std::make_unique<QDialog>();
    auto* lone = button("OK");
    dialog->show();
    // Rejected is 0, which is also the result of a new dialog. Starting from 7 makes sure the
    // value was really written by the rejection.
    dialog->setResult(7);
    key(lone, Qt::Key_Escape, Qt::NoModifier, false);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(PopupButtonTest, GroupMembersReleaseEachOtherAndStayDownWithoutAllowAllUp)
{
    auto* a = button("A");
    auto* b = button("B", {100, 10});
    // Gets no group index, so it serves to show how a button outside a group behaves.
    auto* loner = button("C", {10, 60});
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    dialog->show();
    auto clickOn = [&](TEnhPopupButton* w) {
        mouse(w, QEvent::MouseButtonPress, {5, 5});
        mouse(w, QEvent::MouseButtonRelease, {5, 5});
    };
    clickOn(a);
    EXPECT_TRUE(a->Down());
    EXPECT_EQ(a->PaintState(), epsExclusive);
    clickOn(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(a->PaintState(), epsUp);
    clickOn(b); // a down member stays down
    EXPECT_TRUE(b->Down());
    a->SetAllowAllUp(true); // the notice hands the setting to the group
    EXPECT_TRUE(b->AllowAllUp());
    // The same click that left b down a moment ago now releases it, because the group accepts
    // having no member down.
    clickOn(b);
    EXPECT_FALSE(b->Down());
    // Outside a group Down cannot be set; a switch toggles.
    loner->SetDown(true);
    EXPECT_FALSE(loner->Down());
    loner->SetIsSwitch(true);
    clickOn(loner);
    EXPECT_TRUE(loner->Down());
    clickOn(loner);
    EXPECT_FALSE(loner->Down());
}

TEST_F(PopupButtonTest, ArrowMenuOpensBelowAndByAltDown)
{
    auto* b = button("Menu", {40, 50});
    // The zero timer started in aboutToShow closes the menu as soon as events are processed, so a
    // menu that runs its own loop cannot hold up the test.
    QMenu menu;
    menu.addAction("One");
    menu.addAction("Two");
    // The menu closes as soon as it is up.
    QObject::connect(&menu, &QMenu::aboutToShow, [&] { QTimer::singleShot(0, &menu, &QMenu::close); });
    b->SetUseArrow(true);
    b->SetPullDownMenu(&menu);
    int arrowClicks = 0, clicks = 0;
    b->OnArrowClick = [&](QObject*) { ++arrowClicks; };
    b->OnClick = [&](QObject*) { ++clicks; };
    dialog->show();
    // A press in the arrow zone (Width - 15 .. Width) opens the menu at (X - 1, Y + Height).
    mouse(b, QEvent::MouseButtonPress, {b->width() - 15, 5});
    EXPECT_EQ(arrowClicks, 1);
    EXPECT_EQ(b->LastMenuPoint(), b->mapToGlobal(QPoint(0, 0)) + QPoint(-1, b->height()));
    // The button still counts the menu as shown although it has been closed; the flag is cleared
    // only by an event waiting in the queue.
    EXPECT_TRUE(b->MenuShown());
    QCoreApplication::processEvents(); // the queued end of the menu loop
    EXPECT_FALSE(b->MenuShown());
    EXPECT_EQ(b->PaintState(), epsUp);
    // This release belongs to the press that opened the menu, so it must not be taken for a click
    // on the main part.
    mouse(b, QEvent::MouseButtonRelease, {b->width() - 15, 5});
    EXPECT_EQ(clicks, 0);

    // A press left of the zone is the main part: a click and no menu.
    mouse(b, QEvent::MouseButtonPress, {b->width() - 16, 5});
    // Width - 16 is the last column of the main part, one pixel left of the zone pressed above, so
    // the two presses pin down the border exactly.
    mouse(b, QEvent::MouseButtonRelease, {b->width() - 16, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(arrowClicks, 1);

    b->setFocus();
    key(b, Qt::Key_Down, Qt::AltModifier, false);
    EXPECT_EQ(arrowClicks, 2);
    // Lets the queued end of this menu run before the next one opens.
    QCoreApplication::processEvents();

    // Above the button: the menu's height in menu lines and an edge higher.
    b->SetPopupPlace(ppTop);
    b->PerformClick(true);
    // Two entries of 19 pixels and an edge of 2 put the menu 40 pixels above the button's top.
    EXPECT_EQ(b->LastMenuPoint().y(), b->mapToGlobal(QPoint(0, 0)).y() - 2 * 19 - 2);
    QCoreApplication::processEvents();
}

TEST_F(PopupButtonTest, ClassicFramesOfOldStyledAndFlatButtons)
{
    auto* b = button("");
    b->SetDrawFocusFrame(true);
    dialog->show();
    dialog->activateWindow();
    // A widget has the focus only in the active window, and the dotted rectangle checked below
    // needs it.
    QApplication::setActiveWindow(dialog.get());
    b->setFocus();
    ASSERT_TRUE(b->hasFocus());
    QImage img = b->Compose();
    const int W = b->width(), H = b->height();
    EXPECT_EQ(img.pixelColor(0, 0), cl3DDkShadow());
    EXPECT_EQ(img.pixelColor(W - 1, H - 1), cl3DDkShadow());
    EXPECT_EQ(img.pixelColor(1, 1), clBtnHighlight());   // the 3-D frame inside it
    EXPECT_EQ(img.pixelColor(W - 2, H - 2), cl3DDkShadow());
    // The dotted rectangle: 2 pixels inside the content (client less 1 + 2).
    EXPECT_EQ(img.pixelColor(4, 4), clBtnFace());
    // The frames take 1 + 2 = 3 pixels and the rectangle is 2 further in, so (4, 4) is still plain
    // face and (5, 5) is its first corner.
    EXPECT_NE(img.pixelColor(5, 5), clBtnFace());
    EXPECT_NE(img.pixelColor(5, 5), img.pixelColor(6, 5));
    // Both neighbours of the corner look alike and differ from it, so the dots alternate in step
    // along the top and the left edge.
    EXPECT_EQ(img.pixelColor(5, 6), img.pixelColor(6, 5));

    // Flat: nothing around the face until hot, pressed or focused.
    auto* flat = button("", {10, 60});
    flat->SetFlat(true);
    // The fixture turned the classic look on; choosing flat turns it off again.
    EXPECT_FALSE(flat->OldStyled());
    img = flat->Compose();
    EXPECT_EQ(img.pixelColor(0, 0), clBtnFace());
    mouse(flat, QEvent::MouseButtonPress, {5, 5}); // takes the focus and shows pressed
    img = flat->Compose();
    EXPECT_EQ(img.pixelColor(0, 0), clBtnShadow());
    mouse(flat, QEvent::MouseButtonRelease, {5, 5});
    // The focus alone would keep a frame visible, so it is taken away to leave only the hot state.
    flat->clearFocus();
    dialog->setFocus();
    img = flat->Compose();
    EXPECT_EQ(img.pixelColor(0, 0), clBtnHighlight()); // still hot under the mouse
}

TEST_F(PopupButtonTest, ThemedDefaultAndFocusedButtonsUseTheDefaultedState)
{
    // Installed before the buttons are made, so that theme handles and drawing calls come from the
    // recording provider.
    RecordingThemeProvider theme;
    ScopedThemeProvider scoped(theme);
    auto* b = button("Go");
    b->SetDefault(true);
    b->SetDrawDefaultFrame(true);
    auto* other = button("Other", {100, 10});
    dialog->show();
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog.get());
    other->setFocus();
    ASSERT_NE(b->ThemeHandle(), 0u);
    // The focus is on the other button, so state 5 here comes from being the default with its
    // frame drawn. Once that frame is switched off the state drops to 1, until b takes the focus
    // itself.
    EXPECT_EQ(b->ButtonThemeState(), 5);
    // Forgets the calls made while showing, leaving only those of the next Compose. The background
    // must be drawn both with state 0 and with state 5.
    theme.calls.clear();
    b->Compose();
    const QString h = QString::number(b->ThemeHandle());
    EXPECT_TRUE(theme.calls.contains("background " + h + " 1 0"));
    EXPECT_TRUE(theme.calls.contains("background " + h + " 1 5"));
    b->SetDrawDefaultFrame(false);
    EXPECT_EQ(b->ButtonThemeState(), 1);
    b->setFocus();
    EXPECT_EQ(b->ButtonThemeState(), 5);
    mouse(b, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(b->ButtonThemeState(), 3);
    mouse(b, QEvent::MouseButtonRelease, {5, 5});
    b->setEnabled(false);
    EXPECT_EQ(b->ButtonThemeState(), 4);

    // The push button that holds the focus goes, and the focus with it: the mark comes
    // back to the default button.
    other->setFocus();
    EXPECT_FALSE(b->ActingDefault());
    // Deleting a child also removes it from its parent, so the dialog will not delete it again.
    delete other;
    EXPECT_TRUE(b->ActingDefault());
}

TEST_F(PopupButtonTest, DisabledButtonsAndShadowColours)
{
    auto* b = button("&Off");
    // The second cell serves as the disabled picture. It is white with no grey, so it adds no
    // shadow-coloured pixels to the search below.
    b->SetGlyph(strip(2, 8, 8, {qRgb(200, 0, 0), qRgb(255, 255, 255)}));
    // The group has to be set first, because SetDown has no effect on a button outside a group.
    b->SetGroupIndex(3);
    b->SetDown(true);
    b->setEnabled(false);
    dialog->show();
    const QImage img = b->Compose();
    EXPECT_EQ(b->PaintState(), epsDisabled);
    // An embossed caption: highlight one pixel right and down of the shadow colour.
    bool shadowText = false;
    // The search starts at x = 20 and stops 3 pixels short of the right edge, which keeps the
    // frame's side edges out of it.
    for (int y = 0; y < img.height() && !shadowText; ++y)
        for (int x = 20; x < img.width() - 3 && !shadowText; ++x)
            shadowText = img.pixelColor(x, y) == clBtnShadow();
    EXPECT_TRUE(shadowText);
    b->setEnabled(true);
    b->Compose();
    EXPECT_EQ(b->PaintState(), epsExclusive); // held down again

    b->SetButtonColor(QColor(0, 0, 200));
    const THLS c = RGBToHLS(QColor(0, 0, 200));
    // Only the luminance is derived: a third more for the highlight, half for the dark shadow,
    // capped at 239. A luminance of 90 would give 120 and 45.
    EXPECT_EQ(RGBToHLS(b->ShadowBtnHighlight()).L, qMin(239, c.L + c.L / 3));
    EXPECT_EQ(RGBToHLS(b->ShadowBtnDkShadow()).L, qMin(239, c.L - c.L / 2));
}

// ---- the graphic button --------------------------------------------------------------------

TEST(EnhGraphicButton, ShownLatePaintsOverItsParentsChartAndKeepsItsAcceleratorsOff)
{
    NullThemeProvider classic;
    ScopedThemeProvider scoped(classic);
    // Paints only the even columns green, so a button that lets its parent show through must
    // display the same stripes in the same columns.
    struct Chart : QWidget {
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            for (int x = 0; x < width(); x += 2)
                p.fillRect(x, 0, 1, height(), QColor(0, 120, 0));
        }
    } chart;
    chart.resize(200, 100);
    auto* page = new TEnhGraphicButton(&chart);
    page->setGeometry(40, 30, 22, 20);
    page->SetTransparent(true);
    page->SetFlat(true);
    // Hidden before the parent is shown and shown afterwards, because the late appearance is the
    // case being tested.
    page->hide();
    chart.show();
    EXPECT_EQ(page->focusPolicy(), Qt::NoFocus);
    page->show();
    const QImage shot = chart.grab().toImage();
    // The button covers x from 40 to 61, so both points lie on it. Column 50 is even and must be
    // green; column 51 is odd and must not be.
    EXPECT_EQ(shot.pixelColor(50, 40), QColor(0, 120, 0));
    EXPECT_NE(shot.pixelColor(51, 40), QColor(0, 120, 0));

    int clicks = 0;
    page->OnClick = [&](QObject*) { ++clicks; };
    page->SetCaption("&Next");
    // Qt takes a single & in a button's text as an accelerator, while a doubled one is just a
    // literal character.
    EXPECT_EQ(page->text(), "&&Next"); // no accelerator registered
    QShortcutEvent alt(QKeySequence(Qt::ALT | Qt::Key_N), 0);
    QCoreApplication::sendEvent(page, &alt);
    EXPECT_EQ(clicks, 0);
    // Switching shortcuts on rewrites the text already set, so the caption need not be assigned
    // again.
    page->SetShortcutsEnabled(true);
    EXPECT_EQ(page->text(), "&Next");
    QShortcutEvent again(QKeySequence(Qt::ALT | Qt::Key_N), 0);
    QCoreApplication::sendEvent(page, &again);
    EXPECT_EQ(clicks, 1);

    // A menu above the button stays on the screen.
    QMenu menu;
    for (int i = 0; i < 10; ++i)
        menu.addAction(QString::number(i));
    QObject::connect(&menu, &QMenu::aboutToShow, [&] { QTimer::singleShot(0, &menu, &QMenu::close); });
    page->SetPullDownMenu(&menu);
    page->SetPopupPlace(ppTop);
    // At the top of the screen a menu of ten entries placed above the button would start at a
    // negative y, so a result of 0 or more shows that the position was corrected.
    chart.move(0, 0);
    page->PerformClick(false);
    EXPECT_GE(page->LastMenuPoint().y(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->MenuShown());
}

TEST_F(PopupButtonTest, ContentMovesWhileHeldAndLinksInMarkUpCaptionsClick)
{
    auto* held = button("Held");
    held->SetGlyph(strip(1, 16, 16, {qRgb(0, 0, 200)}));
    auto* pressed = button("Pressed", {100, 10});
    pressed->SetGlyph(strip(1, 16, 16, {qRgb(0, 0, 200)}));
    dialog->show();
    // CaptionRect reports the layout of a paint, so a Compose is needed before each reading.
    held->Compose();
    const QRect up = held->CaptionRect();
    held->SetGroupIndex(1);
    held->SetDown(true);
    ASSERT_EQ(held->PaintState(), epsExclusive);
    held->Compose();
    EXPECT_EQ(held->CaptionRect(), up.translated(1, 1));
    // A bitmap glyph pressed by the mouse stays in place.
    pressed->Compose();
    const QRect before = pressed->CaptionRect();
    mouse(pressed, QEvent::MouseButtonPress, {5, 5});
    pressed->Compose();
    EXPECT_EQ(pressed->CaptionRect(), before);
    mouse(pressed, QEvent::MouseButtonRelease, {5, 5});

    auto* html = button("", {10, 60});
    html->resize(150, 25);
    html->SetIsHTML(true);
    html->SetCaption("Go <a href=\"next\">onwards</a>");
    QString clicked;
    int clicks = 0;
    html->OnLinkClick = [&](QObject*, const QString& href) { clicked = href; };
    html->OnClick = [&](QObject*) { ++clicks; };
    html->Compose();
    const QRect caption = html->CaptionRect();
    ASSERT_FALSE(caption.isEmpty());
    // The link is the last word of the caption, so a point 3 pixels in from the right end falls on
    // it.
    const QPoint onLink(caption.right() - 3, caption.center().y());
    mouse(html, QEvent::MouseButtonPress, onLink);
    mouse(html, QEvent::MouseButtonRelease, onLink);
    EXPECT_EQ(clicked, "next");
    // A click on the link reports only the link; the button's own click must stay silent. The
    // second click, at (3, 3), misses the link and counts as an ordinary one.
    EXPECT_EQ(clicks, 0);
    mouse(html, QEvent::MouseButtonPress, {3, 3});
    mouse(html, QEvent::MouseButtonRelease, {3, 3});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupButtonTest, ImageListPicturesPerState)
{
    auto solid = [](QRgb c) {
        QImage img(12, 12, QImage::Format_ARGB32);
        img.fill(c);
        img.setPixel(3, 3, qRgb(0, 0, 0));
        return img;
    };
    // Each list has its own colour at each index, so finding a colour proves both which list was
    // used and which index.
    TEnhImageList images{12, 12, {solid(qRgb(0, 0, 255)), solid(qRgb(0, 200, 0))}};
    TEnhImageList hot{12, 12, {solid(qRgb(255, 0, 0)), solid(qRgb(250, 0, 0))}};
    TEnhImageList disabled{12, 12, {solid(qRgb(90, 90, 90)), solid(qRgb(91, 91, 91))}};
    auto* b = button("");
    b->SetImages(&images);
    EXPECT_TRUE(b->UseImageList());
    b->SetImageIndex(1);
    dialog->show();
    // Composes anew on each call, so it reflects the latest settings, and looks for one pixel of
    // exactly the given colour anywhere in the image.
    auto shows = [&](QRgb c) {
        const QImage img = b->Compose();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == c)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(qRgb(0, 200, 0)));
    // Without a list of its own, a disabled picture is embossed from the normal one.
    b->setEnabled(false);
    EXPECT_FALSE(shows(qRgb(0, 200, 0)));
    EXPECT_TRUE(shows(clBtnShadow().rgb()));
    b->SetDisabledImages(&disabled);
    EXPECT_TRUE(shows(qRgb(91, 91, 91)));
    b->setEnabled(true);
    b->SetHotImages(&hot);
    // A hot list alone changes nothing: the normal picture stays until the mouse enters.
    EXPECT_TRUE(shows(qRgb(0, 200, 0)));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(b, &enter);
    ASSERT_TRUE(b->HotMain());
    EXPECT_TRUE(shows(qRgb(250, 0, 0)));
    EXPECT_EQ(b->Painter().Images(), &images); // the painter's list goes back after the paint
    b->SetImages(nullptr);
    EXPECT_FALSE(b->UseImageList());
}
