#include "ThemedFixture.h"

#include "widgets/themed/EnhHook.h"
#include "widgets/themed/EnhImgFrm.h"

#include <QMouseEvent>
#include <QPainter>

using namespace orv;

namespace {

// A picture whose every pixel differs, so a copied piece shows where it came from.
QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(20 * x, 30 * y, 100));
    return img;
}

QImage paintPiece(TEnhImageForm& form, QWidget* widget)
{
    QImage img(widget->size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    form.PaintBkgndFor(widget, p, img.rect());
    return img;
}

} // namespace

TEST(EnhImageForm, TilesContinueAcrossNeighbouringButtons)
{
    QWidget owner;
    owner.resize(120, 60);
    TEnhImageForm form(&owner);
    const QImage tile = pattern(7, 5);
    form.SetBackground(tile);
    form.SetBackgroundType(bgtTileBitmap);
    EXPECT_EQ(form.RealControl(), &owner);
    auto* left = new QWidget(&owner);
    left->setGeometry(10, 3, 23, 11);
    auto* right = new QWidget(&owner);
    right->setGeometry(33, 3, 23, 11);
    for (QWidget* w : {left, right}) {
        const QImage piece = paintPiece(form, w);
        for (int y = 0; y < w->height(); ++y)
            for (int x = 0; x < w->width(); ++x)
                ASSERT_EQ(piece.pixel(x, y), tile.pixel((w->x() + x) % 7, (w->y() + y) % 5)) << x << "," << y;
    }
    // Tiles go on past the control's edge; a centred picture leaves the colour there.
    auto* over = new QWidget(&owner);
    over->setGeometry(110, 50, 20, 20);
    QImage piece = paintPiece(form, over);
    EXPECT_EQ(piece.pixel(15, 15), tile.pixel(125 % 7, 65 % 5));
    form.SetBackgroundType(bgtCenterBitmap);
    piece = paintPiece(form, over);
    EXPECT_EQ(piece.pixelColor(15, 15), owner.palette().color(owner.backgroundRole()));
}

TEST(EnhImageForm, PictureModesAndTheirFallbacks)
{
    QWidget owner;
    owner.resize(40, 30);
    TEnhImageForm form(&owner);
    const QColor face = owner.palette().color(owner.backgroundRole());
    auto own = [&] {
        QImage img(owner.size(), QImage::Format_RGB32);
        img.fill(Qt::magenta);
        QPainter p(&img);
        form.PaintBkgndFor(p, TRect{0, 0, 40, 30}, true, QPoint(0, 0));
        return img;
    };
    // No picture: the tile mode is a plain fill.
    form.SetBackgroundType(bgtTileBitmap);
    EXPECT_EQ(own().pixelColor(39, 29), face);

    // Top-left: the rest takes the picture's bottom-right pixel.
    const QImage pic = pattern(10, 10);
    form.SetBackground(pic);
    form.SetBackgroundType(bgtTopLeftBitmap);
    QImage img = own();
    EXPECT_EQ(img.pixel(3, 4), pic.pixel(3, 4));
    EXPECT_EQ(img.pixel(30, 25), pic.pixel(9, 9));
    EXPECT_EQ(img.pixel(10, 0), pic.pixel(9, 9));

    // Centred over the control's colour.
    form.SetBackgroundType(bgtCenterBitmap);
    img = own();
    EXPECT_EQ(img.pixel(15, 10), pic.pixel(0, 0));
    EXPECT_EQ(img.pixelColor(0, 0), face);

    // Stretched: a copy of the control's size, kept while the mode lasts.
    form.SetBackgroundType(bgtStretchBitmap);
    EXPECT_EQ(form.StretchedCopy().size(), QSize(40, 30));
    img = own();
    EXPECT_EQ(img.pixel(39, 29), pic.pixel(9, 9));
    form.SetBackgroundType(bgtColorFill);
    EXPECT_TRUE(form.StretchedCopy().isNull());

    // Gradients run over the whole control, also for a piece of it.
    form.SetGradientStartColor(QColor(0, 0, 0));
    form.SetGradientEndColor(QColor(255, 0, 0));
    form.SetBackgroundType(bgtHorzGradient);
    auto* child = new QWidget(&owner);
    child->setGeometry(35, 0, 5, 5);
    EXPECT_EQ(paintPiece(form, child).pixel(4, 0), own().pixel(39, 0));
    EXPECT_GT(qRed(own().pixel(39, 0)), 200);
}

TEST(EnhImageForm, TheControlPaintsTheBackgroundUnlessItAnswersItsOwn)
{
    struct OwnPainter : QWidget, TEnhBackgroundQueries {
        bool own = false;
        bool PaintsOwnBackground() const override { return own; }
    } owner;
    owner.resize(30, 20);
    TEnhImageForm form(&owner);
    const QImage tile = pattern(4, 4);
    form.SetBackground(tile);
    form.SetBackgroundType(bgtTileBitmap);
    QImage shot = owner.grab().toImage();
    EXPECT_EQ(shot.pixel(5, 6), tile.pixel(1, 2));
    owner.own = true;
    shot = owner.grab().toImage();
    EXPECT_NE(shot.pixel(5, 6), tile.pixel(1, 2));

    // The change links hear of every background change; a freed link leaves the list.
    int changes = 0;
    {
        TImgFormChangeLink link;
        link.OnChange = [&](TEnhImageForm* sender) {
            EXPECT_EQ(sender, &form);
            ++changes;
        };
        form.RegisterChanges(&link);
        form.SetBackgroundType(bgtCenterBitmap);
        form.SetBackground(pattern(3, 3));
        EXPECT_EQ(changes, 2);
    }
    EXPECT_EQ(form.LinkCount(), 0);
}

TEST(EnhImageForm, RegionsFromPicturesAreBuiltInBatches)
{
    QImage clear(20, 10, QImage::Format_RGB32);
    clear.fill(QColor(0, 128, 0));
    int batches = 0;
    auto region = RegionFromBitmap(clear, QColor(0, 128, 0), 0, &batches);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(region->isEmpty());
    EXPECT_EQ(batches, 1);
    EXPECT_FALSE(RegionFromBitmap(QImage(), Qt::black, 0).has_value());

    // 50 rows of 50 separate one-pixel runs: 2,500 rectangles.
    QImage dots(100, 50, QImage::Format_RGB32);
    dots.fill(Qt::white);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; x += 2)
            dots.setPixel(x, y, qRgb(0, 0, 0));
    region = RegionFromBitmap(dots, Qt::white, 0, &batches);
    EXPECT_EQ(batches, 2);
    EXPECT_EQ(region->rectCount(), 2500);
    // The tolerance widens the transparent colour upwards only.
    region = RegionFromBitmap(dots, QColor(0, 0, 0), 255, &batches);
    EXPECT_TRUE(region->isEmpty());

    QWidget owner;
    owner.resize(100, 50);
    TEnhImageForm form(&owner);
    QImage shape = dots;
    shape.setPixel(0, 49, qRgb(0, 0, 0)); // the bottom-left pixel is the transparent colour
    form.SetFormImage(shape);
    form.SetChangeFormRegion(true);
    ASSERT_TRUE(form.FormRegion().has_value());
    EXPECT_EQ(form.TransparentColor(), QColor(0, 0, 0));
    EXPECT_EQ(owner.mask(), *form.FormRegion());
    EXPECT_TRUE(owner.mask().contains(QPoint(1, 0)));
    form.SetChangeFormRegion(false);
    EXPECT_TRUE(owner.mask().isEmpty());
}

// ---- window hook ---------------------------------------------------------------------------

namespace {

struct Watched : QWidget {
    QStringList* log = nullptr;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            *log << "control";
        return QWidget::event(e);
    }
};

void logHook(TEnhHook& h, QStringList& log, const QString& name, bool handleBefore)
{
    h.OnBeforeProcess = [&log, name, handleBefore](TEnhHook*, QEvent* e, bool& handled) {
        if (e->type() != QEvent::User)
            return;
        log << name + " before";
        handled = handleBefore;
    };
    h.OnAfterProcess = [&log, name](TEnhHook*, QEvent* e, bool&) {
        if (e->type() == QEvent::User)
            log << name + " after";
    };
}

} // namespace

TEST(EnhHook, NewestHookFirstAndAHandledEventSkipsTheRestButNotTheAfterWalk)
{
    QStringList log;
    Watched control;
    control.log = &log;
    TEnhHook first, second;
    logHook(first, log, "first", false);
    logHook(second, log, "second", false);
    first.SetControl(&control);
    second.SetControl(&control);
    first.SetActive(true);
    second.SetActive(true);
    QEvent user(QEvent::User);
    QCoreApplication::sendEvent(&control, &user);
    EXPECT_EQ(log, (QStringList{"second before", "first before", "control", "second after", "first after"}));

    log.clear();
    logHook(second, log, "second", true);
    QCoreApplication::sendEvent(&control, &user);
    EXPECT_EQ(log, (QStringList{"second before", "second after", "first after"}));

    // Without hooks the filter is gone and the control alone sees its events.
    TCtlHook* ctl = FindControlHook(&control);
    ASSERT_NE(ctl, nullptr);
    second.SetActive(false);
    EXPECT_TRUE(ctl->Installed());
    first.SetActive(false);
    EXPECT_FALSE(ctl->Installed());
    log.clear();
    QCoreApplication::sendEvent(&control, &user);
    EXPECT_EQ(log, QStringList{"control"});
    // The emptied hook object is reused for the control's next hook.
    first.SetActive(true);
    EXPECT_EQ(FindControlHook(&control), ctl);
    EXPECT_TRUE(ctl->Installed());
}

TEST(EnhHook, DestroyingTheControlClearsEveryHook)
{
    TEnhHook a, b;
    auto* control = new QWidget;
    a.SetControl(control);
    b.SetControl(control);
    a.SetActive(true);
    b.SetActive(true);
    const int before = ControlHookCount();
    ASSERT_NE(FindControlHook(control), nullptr);
    delete control;
    EXPECT_EQ(a.Control(), nullptr);
    EXPECT_EQ(b.Control(), nullptr);
    EXPECT_FALSE(a.Active());
    EXPECT_EQ(ControlHookCount(), before - 1);
    // A hook with no control only records Active.
    a.SetActive(true);
    EXPECT_TRUE(a.Active());
}

TEST(EnhImageForm, AControlDestroyedWithItsImageFormLeavesNoHookBehind)
{
    // The image form goes with the control's children, while the control's destructor
    // still sends it events: the hook must be off the control by then.
    auto* owner = new QWidget;
    owner->resize(50, 50);
    auto* form = new TEnhImageForm(owner);
    form->SetBackgroundType(bgtTileBitmap);
    auto* child = new QWidget(owner);
    child->resize(10, 10);
    owner->show();
    const int before = ControlHookCount();
    ASSERT_NE(FindControlHook(owner), nullptr);
    delete owner;
    EXPECT_EQ(ControlHookCount(), before - 1);
}

TEST(EnhImageForm, MoveFormDragsTheWindowByItsEmptyClientArea)
{
    QWidget window;
    window.resize(120, 80);
    window.move(100, 100);
    auto* child = new QWidget(&window);
    child->setGeometry(60, 0, 60, 80);
    TEnhImageForm form(&window);
    form.SetMoveForm(true);
    window.show();
    auto send = [&](QWidget* w, QEvent::Type t, QPoint at, Qt::MouseButton b) {
        QMouseEvent e(t, QPointF(at), w->mapToGlobal(QPointF(at)), b,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : b, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    const QPoint start = window.pos();
    // Over a child nothing moves; a right press is the control's own.
    send(&window, QEvent::MouseButtonPress, {70, 10}, Qt::LeftButton);
    send(&window, QEvent::MouseMove, {90, 30}, Qt::LeftButton);
    send(&window, QEvent::MouseButtonRelease, {90, 30}, Qt::LeftButton);
    EXPECT_EQ(window.pos(), start);
    send(&window, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    send(&window, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton);
    EXPECT_EQ(window.pos(), start);
    // Empty client area: the window follows the mouse (the offscreen window system
    // cannot move windows itself, so the form's own drag runs).
    send(&window, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    const QPoint grabbed = window.mapToGlobal(QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(grabbed + QPoint(25, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    EXPECT_EQ(window.pos(), start + QPoint(25, 15));
    send(&window, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton);
}

// The caption control's filter sees all of its events: those that are no mouse events
// pass it untouched (it used to take each for one before it looked at the kind), and a
// drag by the caption moves the window.
TEST(EnhImageForm, TheCaptionControlPassesOtherEventsAndDragsTheWindow)
{
    QWidget window;
    window.resize(120, 80);
    window.move(100, 100);
    auto* caption = new QWidget(&window);
    caption->setGeometry(0, 0, 120, 20);
    TEnhImageForm form(&window);
    form.SetMoveForm(true);
    form.SetCaptionControl(caption);
    window.show();
    const QPoint start = window.pos();
    QResizeEvent resize(caption->size(), caption->size());
    QPaintEvent paint(caption->rect());
    QEvent enter(QEvent::Enter);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    for (QEvent* e : std::initializer_list<QEvent*>{&resize, &paint, &enter, &key})
        QCoreApplication::sendEvent(caption, e);
    EXPECT_EQ(window.pos(), start);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), caption->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(caption, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), caption->mapToGlobal(QPointF(5, 5)) + QPointF(12, 7),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(caption, &move);
    EXPECT_EQ(window.pos(), start + QPoint(12, 7));
}

TEST(EnhHook, AControlFreedByItsOwnEventEndsTheWalk)
{
    QStringList log;
    TEnhHook hook;
    logHook(hook, log, "hook", false);
    auto* control = new QWidget;
    hook.SetControl(control);
    hook.SetActive(true);
    control->deleteLater();
    QCoreApplication::sendPostedEvents(control, QEvent::DeferredDelete);
    EXPECT_EQ(hook.Control(), nullptr);
    EXPECT_EQ(FindControlHook(control), nullptr);
}
