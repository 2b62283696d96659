/*
 * Checks the themed check box and radio button: state changes, clicks, sounds, automatic size,
 * hints, actions and painting. Each test places controls on a plain QWidget form, drives them
 * through setters, Click or Qt events, and reads the result from their state, from counting
 * callbacks or from the image Compose returns. Tests that depend on focus first make the form the
 * active window. The recurring rule is that setting a state from code is not a click, while user
 * input is.
 */
#include "ThemedFixture.h"

#include "widgets/themed/EnhCheckCtl.h"

#include <QFontMetrics>
#include <QShortcutEvent>
#include <QTest>

using namespace orv;
using orv::test::themedTestFont;

namespace {

// Collects the names played, so a test can tell one sound from two or from silence.
class CheckSoundMap final : public TEnhSoundMap {
public:
    void PlayEvent(const QByteArray& name) override { played << name; }
    QList<QByteArray> played;
};

class CheckControlsTest : public orv::test::ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        form = std::make_unique<QWidget>();
        form->setFont(themedTestFont());
        form->resize(300, 200);
    }
    // Focus changes take effect only in an active window, so tests that move the focus call this
    // instead of a plain show.
    void showActive()
    {
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
    }
    // Creates a control under the given parent, or under the form when none is given. The parent
    // owns it, so the pointer must not be deleted or used after the parent has gone.
    template <class T>
    T* make(const QString& caption, QWidget* parent = nullptr)
    {
        auto* w = new T(parent ? parent : form.get());
        w->SetCaption(caption);
        return w;
    }
    std::unique_ptr<QWidget> form;
};

} // namespace

TEST_F(CheckControlsTest, CheckBoxStatesAndClickCycle)
{
    auto* box = make<TEnhCheckBox>("&Sound");
    int clicks = 0;
    box->OnClick = [&](QObject*) { ++clicks; };
    showActive();

    // Without AllowGrayed the grayed state is never reached.
    box->SetState(cbGrayed);
    EXPECT_EQ(box->State(), cbUnchecked);
    box->Click();
    EXPECT_EQ(box->State(), cbChecked);
    box->Click();
    EXPECT_EQ(box->State(), cbUnchecked);

    box->SetAllowGrayed(true);
    std::vector<TCheckBoxState> seen;
    for (int i = 0; i < 3; ++i) {
        // With graying allowed the cycle is unchecked, grayed, checked, unchecked; each click
        // moves one step on.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        seen.push_back(box->State());
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    // Two calls of Click and three mouse clicks make five; the SetState call in between adds none.
    EXPECT_EQ(clicks, 5);

    box->SetState(cbGrayed);
    EXPECT_FALSE(box->Checked());
    box->SetAllowGrayed(false); // a grayed box becomes unchecked
    EXPECT_EQ(box->State(), cbUnchecked);
    box->SetChecked(true);
    EXPECT_EQ(box->State(), cbChecked);

    // Space clicks, with the check sound first.
    CheckSoundMap sounds;
    box->SetSoundMap(&sounds);
    box->SetCheckSound("Check");
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(box, &down);
    QCoreApplication::sendEvent(box, &up);
    // The box was checked and graying is off again, so one click takes it straight to unchecked.
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_EQ(sounds.played, QList<QByteArray>{"Check"});
}

TEST_F(CheckControlsTest, PressLeaveReleaseNeitherSoundsNorClicks)
{
    auto* box = make<TEnhCheckBox>("Leave");
    CheckSoundMap sounds;
    box->SetSoundMap(&sounds);
    box->SetCheckSound("Check");
    int clicks = 0;
    box->OnClick = [&](QObject*) { ++clicks; };
    form->show();

    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(box->Pressed());
    // The pointer leaves while the button is held, so the release happens outside and must cancel
    // the click together with its sound.
    QTest::mouseMove(box, QPoint(box->width() + 20, 3));
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() + 20, 3));
    EXPECT_FALSE(box->Pressed());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(box->State(), cbUnchecked);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds.played, QList<QByteArray>{"Check"});

    // A quick second press is a second click, not a double click.
    auto send = [&](QEvent::Type type) {
        // Built by hand because the second press has to arrive as MouseButtonDblClick, which Qt
        // sends in place of a normal press when two come quickly.
        QMouseEvent e(type, QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &e);
    };
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease})
        send(t);
    // One click from before plus two from this sequence make three. An odd number of clicks from
    // unchecked ends at checked.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(box->State(), cbChecked);
}

TEST_F(CheckControlsTest, RadioButtonsAreExclusiveAmongTheirOwnSiblings)
{
    auto* a = make<TEnhRadioButton>("A");
    auto* b = make<TEnhRadioButton>("B");
    // A local child of the form: it is destroyed at the end of the test, before the fixture's
    // form, and its destructor takes it off the form's list of children.
    QWidget other(form.get());
    auto* elsewhere = make<TEnhRadioButton>("C", &other);
    // Checked from the start, so that a group reaching beyond its own parent would show by
    // clearing it.
    elsewhere->SetChecked(true);
    int clicksA = 0, clicksB = 0;
    a->OnClick = [&](QObject*) { ++clicksA; };
    b->OnClick = [&](QObject*) { ++clicksB; };
    showActive();

    EXPECT_FALSE(a->TabStop()); // unchecked: not reached by Tab
    a->SetChecked(true);
    EXPECT_TRUE(a->TabStop());
    EXPECT_EQ(clicksA, 0); // setting is not clicking
    b->Click();
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(a->TabStop());
    EXPECT_TRUE(elsewhere->Checked()); // another parent's radio button is left alone

    // Clicking a checked radio button keeps it checked and still reports the click.
    b->Click();
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(clicksB, 2);

    // Focus entering an unchecked radio button checks and clicks it.
    a->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
    // The earlier SetChecked reported nothing, so this single click comes from the focus arriving.
    EXPECT_EQ(clicksA, 1);
}

TEST_F(CheckControlsTest, AutoSizeIsBoxAndCaption)
{
    auto* box = make<TEnhCheckBox>("Show hints");
    form->show();
    // The image exists only to give the painter a device for measuring; DT_CALCRECT computes the
    // rectangle and draws nothing.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    p.setFont(themedTestFont());
    TRect r{0, 0, 0, 0};
    WideDrawText(p, "Show hints", -1, r, DT_CALCRECT);
    // The width is the box of 13, a gap of 7, the text and 2 more. The height is the larger of 13
    // + 4 = 17 and the text height + 2.
    const QSize expected(13 + 7 + r.Width() + 2, qMax(13 + 4, r.Height() + 2));
    EXPECT_EQ(box->sizeHint(), expected);
    EXPECT_EQ(box->size(), expected);
    EXPECT_EQ(box->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    // Bounds set by a form are overridden; a new caption sizes again; text looks add 2.
    box->resize(200, 40);
    // Sizing again for the new caption also undoes the height of 40 that was just set.
    box->SetCaption("Show hints longer");
    EXPECT_GT(box->width(), expected.width());
    EXPECT_EQ(box->height(), expected.height());
    box->SetTextDrawType(tdtShadowed);
    EXPECT_EQ(box->height(), expected.height() + 2);

    // A glyph strip's cell is a sixth of its width.
    box->SetTextDrawType(tdtNormal);
    // The strip is 125 wide and 125 / 6 is 20 in whole numbers, so the 5 extra columns must not
    // disturb the cell width.
    QImage strip(6 * 20 + 5, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    box->SetGlyph(strip);
    box->SetUseCustomGlyphs(true);
    EXPECT_EQ(box->BoxCellSize(), QSize(20, 16));
    // The box part now comes from the 16-pixel cell: 16 + 4 = 20 instead of 17.
    EXPECT_EQ(box->height(), qMax(16 + 4, r.Height() + 2));
}

TEST_F(CheckControlsTest, AcceleratorAndHint)
{
    auto* box = make<TEnhCheckBox>("&Sound");
    form->show();
    int clicks = 0;
    box->OnClick = [&](QObject*) { ++clicks; };
    QShortcutEvent alt(QKeySequence(Qt::ALT | Qt::Key_S), 0);
    QCoreApplication::sendEvent(box, &alt);
    EXPECT_EQ(clicks, 1);
    box->setEnabled(false); // cannot take the focus: the accelerator does nothing
    QShortcutEvent again(QKeySequence(Qt::ALT | Qt::Key_S), 0);
    QCoreApplication::sendEvent(box, &again);
    EXPECT_EQ(clicks, 1);

    box->SetHint(QString("h") + QChar(0x00E9));
    const QByteArray enc = box->AnsiHint();
    // Three bytes of 8-bit text with its zero, six bytes of the same text as 16-bit characters
    // with their zero, and the closing pair FE FF make 11.
    EXPECT_EQ(enc.size(), 11);
    // The length is given explicitly because the data contains zero bytes, at which a plain string
    // would end.
    EXPECT_EQ(enc, QByteArray("h\xE9\0h\0\xE9\0\0\0\xFE\xFF", 11));
    EXPECT_EQ(DecodeWideHint(enc), box->Hint());
    box->SetHint("Short|The long explanation");
    // Only the part before the bar becomes the tool tip; the rest is the long form of the hint.
    EXPECT_EQ(box->toolTip(), "Short");
    box->SetHint("");
    EXPECT_TRUE(box->toolTip().isEmpty());

    const int before = box->CaptionNotifications();
    box->SetCaption("&Sound");
    // Assigning the caption it already has must not send another notification.
    EXPECT_EQ(box->CaptionNotifications(), before);
}

TEST_F(CheckControlsTest, CaptionLayoutAndFlatLook)
{
    auto* box = make<TEnhCheckBox>("Line one\r\nLine two");
    form->show();
    const QFontMetrics fm(themedTestFont());
    box->Compose();
    // A caption with a line break keeps the box on the first line.
    EXPECT_EQ(box->BoxRect().top(), box->TextBandHeight(false) / 2 - 13 / 2);
    EXPECT_EQ(box->CaptionRect().left(), 13 + 5);
    box->SetCaption("One line");
    // Resized after SetCaption, since a new caption would size the control again. At height 30 the
    // box starts at 15 - 6 = 9.
    box->resize(box->width(), 30);
    box->Compose();
    EXPECT_EQ(box->BoxRect().top(), 30 / 2 - 13 / 2);
    box->SetAlignment(taLeftJustify); // caption on the left, box at the right edge
    box->Compose();
    // QRect::right() is the last column inside the rectangle, so width - 1 means the box touches
    // the edge.
    EXPECT_EQ(box->BoxRect().right(), box->width() - 1);

    // The flat look paints the box's rings in the window colour until the box is hot.
    box->SetAlignment(taRightJustify);
    box->SetFlat(true);
    const QImage flat = box->Compose();
    // One pixel in from the box's corner lies on its inner ring, the part whose colour tells the
    // flat look from the hot one.
    const QPoint inner = box->BoxRect().topLeft() + QPoint(1, 1);
    EXPECT_EQ(flat.pixelColor(inner), sysColor(SysColor::Window));
    box->setEnabled(true);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(box, &enter);
    ASSERT_TRUE(box->Hot());
    const QImage hot = box->Compose();
    EXPECT_EQ(hot.pixelColor(inner), cl3DDkShadow());
}

TEST_F(CheckControlsTest, ActionCarriesCaptionHintAndCheckedState)
{
    auto* box = make<TEnhCheckBox>("Own caption");
    form->show();
    QAction action("&Go");
    // The action's tool tip uses the same short and long form as a hint, divided by a bar.
    action.setToolTip("Go now|Starts at once");
    action.setCheckable(true);
    action.setChecked(true);
    int clicks = 0;
    box->OnClick = [&](QObject*) { ++clicks; };
    box->SetAction(&action);
    EXPECT_EQ(box->Caption(), "&Go");
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(box->toolTip(), "Go now");
    EXPECT_EQ(clicks, 0); // the action's state is not a click
    // The link stays live: later changes to the action reach the box without another SetAction.
    action.setChecked(false);
    EXPECT_FALSE(box->Checked());
    action.setEnabled(false);
    EXPECT_FALSE(box->isEnabled());

    // With CheckDefaults a box already checked stays checked.
    auto* other = make<TEnhCheckBox>("Other");
    other->SetChecked(true);
    // The action is unchecked by now, so a box that stays checked shows that its own state was
    // kept.
    other->SetAction(&action, true);
    EXPECT_TRUE(other->Checked());
    EXPECT_EQ(other->Caption(), "&Go");
}

TEST_F(CheckControlsTest, ImageFormPaintsTheBackgroundUnlessItIsTheControlsOwn)
{
    // Stands in for a picture form: it counts the requests to paint and fills with a green that
    // can be recognised. Control() names the widget whose background it draws by itself.
    struct FakeImageForm final : TEnhImageForm {
        QWidget* control = nullptr;
        int painted = 0;
        QWidget* Control() const override { return control; }
        void PaintBkgndFor(QWidget*, QPainter& p, const QRect& r) override
        {
            ++painted;
            p.fillRect(r, QColor(0, 90, 0));
        }
    } imageForm;
    auto* box = make<TEnhCheckBox>("On a picture");
    form->show();
    box->SetImageForm(&imageForm);
    const QImage img = box->Compose();
    EXPECT_EQ(imageForm.painted, 1);
    // The top right pixel is clear of the box and the text, so it shows the background alone.
    EXPECT_EQ(img.pixelColor(box->width() - 1, 0), QColor(0, 90, 0));
    imageForm.control = box; // the image form draws this control's background itself
    const QImage own = box->Compose();
    // The count has not moved, so the form was not asked again. The background is left transparent
    // instead of being filled with the face colour.
    EXPECT_EQ(imageForm.painted, 1);
    EXPECT_EQ(own.pixelColor(box->width() - 1, 0).alpha(), 0);
    box->SetImageForm(nullptr);
    EXPECT_EQ(box->Compose().pixelColor(box->width() - 1, 0), clBtnFace());
}
