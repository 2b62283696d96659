// Shows every themed widget in each of its states, for a person to look at.
//   orv_widgetgallery [--classic] [--style NAME] [--shot FILE] [--tabs]
// --classic draws without a theme (the exact classic look), --style picks the Qt style
// the themed look is drawn with, --shot saves a picture of the window and quits.

#include "platform/ThemeProvider.h"
#include "widgets/themed/EnhPgCtl.h"
#include "widgets/themed/EnhTrackBar.h"
#include "widgets/themed/EnhCheckItemGrp.h"
#include "widgets/themed/EnhGroupBox.h"
#include "widgets/themed/EnhImgFrm.h"
#include "widgets/themed/EnhLabel.h"
#include "widgets/themed/EnhPanel.h"
#include "widgets/themed/EnhPopBtn.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

using namespace orv;

namespace {

// Loads the font file and takes the family name from it. When the file can't be loaded the family
// list is empty, and the font is asked for by name instead. The size is in pixels, so the text
// does not grow or shrink with the screen's resolution.
QFont galleryFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    const QStringList fams = QFontDatabase::applicationFontFamilies(id);
    QFont f(fams.isEmpty() ? QStringLiteral("DejaVu Sans") : fams.first());
    f.setPixelSize(11);
    return f;
}

// Makes one titled column in row 0 of the grid and returns its box for add() to fill. The top
// alignment keeps a short column at its own height beside a longer one instead of spreading its
// widgets out.
QWidget* column(QGridLayout* grid, int col, const QString& title)
{
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(title));
    v->addWidget(label);
    grid->addWidget(box, 0, col, Qt::AlignTop);
    return box;
}

// The cast is unchecked, so col must be a box made by column(), which has a QVBoxLayout. The
// layout makes the box the parent of w and so its owner.
void add(QWidget* col, QWidget* w)
{
    static_cast<QVBoxLayout*>(col->layout())->addWidget(w);
}

// Makes a check box with no parent; add() gives it one. The grayed state is allowed only for a box
// that starts out grayed, and is allowed before that state is set.
TEnhCheckBox* check(const QString& caption, TCheckBoxState state, bool enabled = true)
{
    auto* b = new TEnhCheckBox;
    b->SetAllowGrayed(state == cbGrayed);
    b->SetState(state);
    b->SetCaption(caption);
    b->setEnabled(enabled);
    return b;
}

// Unlike check(), this one takes its parent up front, so a button belongs to its holder from the
// start and not just once it is put into the layout.
TEnhRadioButton* radio(QWidget* parent, const QString& caption, bool checked, bool enabled = true)
{
    auto* r = new TEnhRadioButton(parent);
    r->SetCaption(caption);
    r->SetChecked(checked);
    r->setEnabled(enabled);
    return r;
}

// A 16 x 16 glyph: a black play mark with a red inside on the olive transparent colour;
// with two cells the second is its own disabled picture in white and grey.
QImage glyphStrip(int cells)
{
    // The strip's width is a multiple of its height, one square cell for each picture, which is
    // how TEnhButtonGlyph::DetectNumGlyphs counts them: 32 x 16 gives two. The bottom left pixel
    // stays olive, and that is the pixel the transparent colour is read from.
    QImage img(16 * cells, 16, QImage::Format_RGB32);
    img.fill(QColor(0x80, 0x80, 0x00));
    for (int c = 0; c < cells; ++c)
        for (int y = 2; y < 14; ++y) {
            // Length of the row, growing to the middle and shrinking again: row 2 gives 1, rows 7
            // and 8 both give 6, row 13 gives 1. With the offset of 3 below, the widest rows cover
            // columns 3 to 9 of the cell.
            const int len = y < 8 ? y - 1 : 14 - y;
            for (int x = 0; x <= len; ++x) {
                const bool edge = x == len || x == 0 || y == 2 || y == 13;
                QColor colour = edge ? Qt::black : QColor(200, 30, 30);
                // Only the second cell is recoloured; a third or fourth would be black and red
                // like the first.
                if (c == 1)
                    colour = edge ? QColor(0x80, 0x80, 0x80) : Qt::white;
                img.setPixelColor(16 * c + 3 + x, y, colour);
            }
        }
    return img;
}

// Holds a button in one paint state for the picture.
struct HeldButton : TEnhPopupButton {
    // Sets the state directly, so a pressed or exclusive look can be shown with no mouse or
    // keyboard input.
    void Hold(TEnhButtonPaintState s) { paint_state_ = s; }
};

} // namespace

// The page control's strips (six styles, four sides, a scrolling row, close buttons) and
// track bars, in a window of their own (--tabs).
int runTabs(QApplication& app, const QString& shot, bool classicLook)
{
    // The window lives on the stack until app.exec() returns. The widgets below are made with new
    // and handed to its grid, which makes the window their parent, so they are deleted with it.
    QWidget window;
    window.setWindowTitle(classicLook ? "Tabs - classic" : "Tabs - " + QApplication::style()->name());
    window.setFont(galleryFont());
    auto* grid = new QGridLayout(&window);
    // Builds a page control of fixed size with one sheet for each caption. A sheet joins the
    // control through SetPageControl, so the order of the captions is the order of the page
    // indexes used below.
    auto pageControl = [](const QStringList& captions) {
        auto* pc = new TEnhPageControl;
        pc->setFixedSize(230, 90);
        for (const QString& c : captions) {
            auto* page = new TEnhTabSheet;
            page->SetCaption(c);
            page->SetPageControl(pc);
            auto* l = new QVBoxLayout(page);
            // A QLabel without a buddy shows an ampersand as it stands, so the mnemonic mark is
            // taken out. The copy is needed because remove() changes the string it is called on.
            l->addWidget(new QLabel("Page " + QString(c).remove('&')));
        }
        return pc;
    };
    // The loop index is cast to TEnhTabStyle, so these names must stay in the order of that
    // enumeration or the labels will name the wrong style.
    const char* styleNames[] = {"etsTabs", "etsButtons", "etsFlatButtons", "etsNetTabs", "etsFlatTabs", "etsAngledTabs"};
    for (int s = 0; s < 6; ++s) {
        auto* pc = pageControl({"&General", "Colours", "Disabled", "Hot"});
        pc->SetStyle(TEnhTabStyle(s));
        // Page 2 is the one captioned "Disabled"; page 1, "Colours", is made the active one.
        pc->Pages(2)->SetTabEnabled(false);
        pc->SetActivePageIndex(1);
        // Three styles to a row, with the label in the grid row above its control. Style 4 gives 4
        // / 3 = 1 and 4 % 3 = 1: label in row 2, control in row 3, column 1.
        grid->addWidget(new QLabel(styleNames[s]), (s / 3) * 2, s % 3);
        grid->addWidget(pc, (s / 3) * 2 + 1, s % 3);
    }
    // Indexed by the value cast to TEnhTabPosition, so the same rule of order holds as for the
    // style names.
    const char* sideNames[] = {"top", "bottom", "right", "left"};
    for (int side = 0; side < 4; ++side) {
        auto* pc = pageControl({"One", "Two", "Three"});
        pc->SetTabPosition(TEnhTabPosition(side));
        pc->SetActivePageIndex(1);
        // Two sides to a row, below the styles: side 3 has its label in row 6 and its control in
        // row 7, column 1. Column 2 of rows 4 to 7 is left for the scrolling and closing examples.
        grid->addWidget(new QLabel(QString("Strip at the ") + sideNames[side]), 4 + (side / 2) * 2, side % 2);
        grid->addWidget(pc, 5 + (side / 2) * 2, side % 2);
    }
    // Six captions in a control 230 pixels wide, with multiline not switched on, as opposed to the
    // "Rows" example further down.
    auto* scrolling = pageControl({"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"});
    scrolling->SetActivePageIndex(2);
    grid->addWidget(new QLabel("One row, scrolling"), 4, 2);
    grid->addWidget(scrolling, 5, 2);
    auto* closing = pageControl({"Open", "Saved", "Notes"});
    // The close button is switched on page by page, and the mode is then set on the control as a
    // whole.
    for (int i = 0; i < closing->PageCount(); ++i)
        closing->Pages(i)->SetShowCloseButton(true);
    closing->SetCloseButtonMode(cbmAll);
    grid->addWidget(new QLabel("Close buttons"), 6, 2);
    grid->addWidget(closing, 7, 2);
    auto* rows = pageControl({"Preferences", "Graphics", "Background", "Card Backs", "Card Sets", "Toolbar", "Favorites"});
    rows->SetMultiline(true);
    grid->addWidget(new QLabel("Rows"), 8, 0);
    grid->addWidget(rows, 9, 0);
    auto* bars = new QWidget;
    auto* bl = new QVBoxLayout(bars);
    // Each bar shows another mix: the first has its selection of 1 to 3 switched on, the second is
    // the one that is not flat, and the third has ticks on both sides and a box thumb. The
    // positions come out as 2, 4 and 6, inside the range of 1 to 7.
    for (int k = 0; k < 3; ++k) {
        auto* tb = new TEnhTrackBar;
        tb->SetMin(1);
        tb->SetMax(7);
        tb->SetPage(1);
        tb->SetPosition(2 + 2 * k);
        tb->SetTickPosition(k == 2 ? tpBoth : tpBelow);
        tb->SetThumbType(k == 2 ? tstBox : tstPointerBottom);
        tb->SetTickWidth(4);
        tb->SetFrequency(1);
        tb->SetTrackWidth(7);
        tb->SetFlat(k != 1);
        tb->SetShowSelection(k == 0);
        tb->SetSelStart(1);
        tb->SetSelEnd(3);
        tb->setFixedSize(150, 30);
        bl->addWidget(tb);
    }
    grid->addWidget(new QLabel("Track bars"), 8, 1);
    grid->addWidget(bars, 9, 1);
    window.show();
    if (!shot.isEmpty()) {
        // The picture waits 300 ms so that the event loop can lay out and paint the window first.
        // Capturing by reference is sound because exec() below does not return until the
        // application quits, so window, shot and app are still there when the timer fires.
        QTimer::singleShot(300, [&] {
            window.grab().save(shot);
            app.quit();
        });
    }
    return app.exec();
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Installed by address, so it must outlive the widgets that draw through it. It is declared
    // before the window, and locals are destroyed in reverse order, so the window goes first.
    NullThemeProvider classic;
    if (args.contains("--classic"))
        ThemeProvider::install(&classic);
    // Index 0 is the program name and -1 means the option is absent, so a usable index is above 0.
    // The second test needs a word after the option; a trailing --style changes nothing.
    const int styleAt = int(args.indexOf("--style"));
    if (styleAt > 0 && styleAt + 1 < args.size())
        QApplication::setStyle(QStyleFactory::create(args[styleAt + 1]));
    QString shot;
    // Checked in the same way. Without a file name shot stays empty, and the window then stays
    // open until it is closed by hand.
    const int shotAt = int(args.indexOf("--shot"));
    if (shotAt > 0 && shotAt + 1 < args.size())
        shot = args[shotAt + 1];
    // Branches off after the theme and the style have been chosen, so both apply to the tab
    // window, and before any of the widgets below are made.
    if (args.contains("--tabs"))
        return runTabs(app, shot, args.contains("--classic"));

    QWidget window;
    window.setWindowTitle(args.contains("--classic") ? "Widgets - classic" : "Widgets - " + QApplication::style()->name());
    window.setFont(galleryFont());
    auto* grid = new QGridLayout(&window);

    // Check boxes.
    QWidget* checks = column(grid, 0, "Check boxes");
    add(checks, check("&Unchecked", cbUnchecked));
    add(checks, check("&Checked", cbChecked));
    add(checks, check("&Grayed", cbGrayed));
    add(checks, check("Disabled", cbUnchecked, false));
    add(checks, check("Disabled, checked", cbChecked, false));
    add(checks, check("Disabled, grayed", cbGrayed, false));
    // The variants from here on start from check() and change one property or a few, so that each
    // differs from the plain boxes above only in what its caption names.
    auto* flat = check("Flat", cbChecked);
    flat->SetFlat(true);
    add(checks, flat);
    auto* money = check("Money flat", cbChecked);
    money->SetMoneyFlat(true);
    money->SetMoneyFlatInactiveColor(QColor(0, 128, 0));
    add(checks, money);
    auto* shadowed = check("Shadowed text", cbUnchecked);
    shadowed->SetTextDrawType(tdtShadowed);
    add(checks, shadowed);
    auto* raised = check("Raised text", cbUnchecked);
    raised->SetTextDrawType(tdtRaised);
    add(checks, raised);
    auto* left = check("Caption on the left", cbChecked);
    left->SetAlignment(taLeftJustify);
    add(checks, left);
    add(checks, check("Two lines:\r\nthe box stays on the first", cbChecked));
    // The caption is left empty at first and given after HTML is switched on, so the mark-up is
    // never set while the box treats captions as plain text.
    auto* html = check("", cbUnchecked);
    html->SetIsHTML(true);
    html->SetCaption("<b>Bold</b>, <i>italic</i>, <font color=#C00000>red</font> and a <a href=\"x\">link</a>");
    add(checks, html);
    // Mark-up that is wrong on purpose, with a word where the width of the rule should be a
    // number.
    auto* bad = check("", cbUnchecked);
    bad->SetIsHTML(true);
    bad->SetCaption("<hr width=oops>Invalid mark-up shown plain");
    add(checks, bad);
    // Kept in a variable because it is given the focus at the end, once the window is up.
    auto* focused = check("Focused", cbChecked);
    add(checks, focused);

    // Radio buttons.
    QWidget* radios = column(grid, 1, "Radio buttons");
    // The radio buttons are split over two holders, each starting with one checked button, so a
    // checked button can be seen both enabled and disabled.
    auto* holder = new QWidget;
    auto* hv = new QVBoxLayout(holder);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->addWidget(radio(holder, "&First (checked)", true));
    hv->addWidget(radio(holder, "&Second", false));
    hv->addWidget(radio(holder, "Disabled", false, false));
    add(radios, holder);
    auto* holder2 = new QWidget;
    auto* hv2 = new QVBoxLayout(holder2);
    hv2->setContentsMargins(0, 0, 0, 0);
    hv2->addWidget(radio(holder2, "Disabled, checked", true, false));
    auto* flatRadio = radio(holder2, "Flat", false);
    flatRadio->SetFlat(true);
    hv2->addWidget(flatRadio);
    auto* moneyRadio = radio(holder2, "Money flat", false);
    moneyRadio->SetMoneyFlat(true);
    moneyRadio->SetMoneyFlatInactiveColor(QColor(0, 0, 160));
    hv2->addWidget(moneyRadio);
    add(radios, holder2);

    // Radio groups.
    auto* undo = new TEnhRadioGroup;
    undo->SetCaption("Undo");
    undo->setFixedSize(220, 90);
    for (const char* s : {"&Unlimited", "&Last move only", "&None"})
        undo->Items().Add(s);
    // The index is set after the items have been added, so it refers to an item that exists.
    undo->SetItemIndex(0);
    add(radios, undo);
    auto* boxed = new TEnhRadioGroup;
    boxed->SetCaption("With caption box");
    boxed->SetShowCheckBox(true);
    // The caption's box is cleared while an item is still selected, which shows how the group
    // draws a selection when its box is off.
    boxed->SetCheckBoxChecked(false);
    boxed->setFixedSize(220, 70);
    boxed->Items().Add("One");
    boxed->Items().Add("Two");
    boxed->SetItemIndex(1);
    add(radios, boxed);
    auto* columns = new TEnhRadioGroup;
    columns->SetCaption("Two columns");
    columns->setFixedSize(220, 80);
    for (const char* s : {"A", "B", "C", "D", "E"})
        columns->Items().Add(s);
    // Five items over two columns, so the columns can't be equally long. Item 3, "D", is selected,
    // and item 4, "E", is disabled on its own while the group stays enabled.
    columns->SetColumns(2);
    columns->SetItemIndex(3);
    columns->EnableItem(4, false);
    add(radios, columns);
    auto* disabledGroup = new TEnhRadioGroup;
    disabledGroup->SetCaption("Disabled group");
    disabledGroup->setFixedSize(220, 55);
    disabledGroup->Items().Add("Off");
    disabledGroup->Items().Add("On");
    disabledGroup->SetItemIndex(0);
    disabledGroup->setEnabled(false);
    add(radios, disabledGroup);

    // Group boxes and panels.
    QWidget* groups = column(grid, 2, "Group boxes and panels");
    auto* plain = new TEnhGroupBox;
    plain->SetCaption("Plain group box");
    plain->setFixedSize(220, 50);
    add(groups, plain);
    auto* withBox = new TEnhGroupBox;
    withBox->SetCaption("With its check box");
    withBox->SetShowCheckBox(true);
    withBox->SetAutoDisableChildren(true);
    withBox->setFixedSize(220, 60);
    // The child gets the group box as its parent and is placed by hand, since the group box has no
    // layout to do it.
    auto* inner = new TEnhCheckBox(withBox);
    inner->SetCaption("Child follows the box");
    inner->move(10, 25);
    add(groups, withBox);
    auto* unchecked = new TEnhGroupBox;
    unchecked->SetCaption("Box cleared: child off");
    unchecked->SetShowCheckBox(true);
    unchecked->SetAutoDisableChildren(true);
    unchecked->setFixedSize(220, 60);
    auto* inner2 = new TEnhCheckBox(unchecked);
    inner2->SetCaption("Disabled child");
    inner2->move(10, 25);
    // Cleared after the child has been made, so that the change has a child to act on.
    unchecked->SetCheckBoxChecked(false);
    add(groups, unchecked);
    auto* disabledBox = new TEnhGroupBox;
    disabledBox->SetCaption("Disabled group box");
    disabledBox->setEnabled(false);
    disabledBox->setFixedSize(220, 40);
    add(groups, disabledBox);
    auto* noTop = new TEnhGroupBox;
    noTop->SetCaption("No top edge, caption colour");
    // The sides are flags joined together; leaving out the flag for the top is what removes that
    // edge.
    noTop->SetBorderSides(ebsLeft | ebsRight | ebsBottom);
    noTop->SetCaptionColor(QColor(255, 255, 210));
    noTop->setFixedSize(220, 40);
    add(groups, noTop);

    // Makes a panel, lets setup change it and then adds it to the column. Setup runs after the
    // caption and the size are set, so it can override either.
    auto panel = [&](const QString& caption, auto setup) {
        auto* p = new TEnhPanel;
        p->SetCaption(caption);
        p->setFixedSize(220, 36);
        setup(p);
        add(groups, p);
    };
    // An empty setup leaves the bevels at their defaults, so this panel shows what a new one looks
    // like.
    panel("Raised panel", [](TEnhPanel*) {});
    panel("Lowered, inner raised", [](TEnhPanel* p) {
        p->SetBevelOuter(bvLowered);
        p->SetBevelInner(bvRaised);
    });
    panel("Vertical gradient", [](TEnhPanel* p) {
        p->SetGradientStartColor(QColor(40, 90, 170));
        p->SetGradientEndColor(QColor(230, 240, 255));
        p->SetBackgroundType(bgtVertGradient);
        p->SetFontColor(Qt::white);
    });
    panel("Tiled picture", [](TEnhPanel* p) {
        QImage tile(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                tile.setPixelColor(x, y, ((x / 4 + y / 4) % 2) ? QColor(220, 220, 200) : QColor(200, 210, 230));
        p->SetBackground(tile);
        p->SetBackgroundType(bgtTileBitmap);
    });
    panel("Grab handle, size grip", [](TEnhPanel* p) {
        // GrabHandle returns a reference, so these assignments change the panel's own handle.
        // UpdateGrabHandles is called at the end, when the fields have their final values.
        TEnhPanelGrabHandle& g = p->GrabHandle(0);
        g.Enabled = g.Visible = true;
        g.Size = 8;
        g.Kind = ghkMove;
        g.BevelKind = bvRaised;
        p->SetResizable(true);
        p->SetSizeGrip(true);
        p->UpdateGrabHandles();
    });

    // Push buttons in their paint states, looks, and labels.
    QWidget* buttons = column(grid, 3, "Buttons and labels");
    // The defaults are set first, so setup can replace the glyph, caption or size. The paint state
    // is held last, so that nothing done in setup can replace it.
    auto held = [&](const QString& caption, TEnhButtonPaintState state, auto setup) {
        auto* b = new HeldButton;
        b->SetCaption(caption);
        b->SetOldStyled(true);
        b->SetGlyph(glyphStrip(1));
        b->setFixedSize(150, 25);
        setup(b);
        b->Hold(state);
        add(buttons, b);
        return b;
    };
    held("&Up", epsUp, [](HeldButton*) {});
    // The state passed is still epsUp; the disabled look comes from the widget being disabled.
    held("&Disabled", epsUp, [](HeldButton* b) { b->setEnabled(false); });
    held("Disabled, own image", epsUp, [](HeldButton* b) {
        // Replaces the one-cell glyph with a strip of two, whose second cell is the disabled
        // picture, to compare with the generated one on the button above.
        b->SetGlyph(glyphStrip(2));
        b->setEnabled(false);
    });
    held("Do&wn", epsDown, [](HeldButton*) {});
    held("&Exclusive", epsExclusive, [](HeldButton*) {});
    // One menu serves both arrow buttons. The window is its parent and deletes it, not the
    // buttons.
    auto* menu = new QMenu(&window);
    menu->addAction("One");
    held("Arrow down", epsArrowDown, [&](HeldButton* b) {
        b->SetUseArrow(true);
        b->SetPullDownMenu(menu);
    });
    held("Arrow part", epsUp, [&](HeldButton* b) {
        b->SetUseArrow(true);
        b->SetPullDownMenu(menu);
    });
    // Kept so that --focus-button can give it the focus later.
    auto* focusFramed = held("&Focus frame", epsUp, [](HeldButton* b) { b->SetDrawFocusFrame(true); });
    held("Default, framed", epsUp, [](HeldButton* b) {
        b->SetDefault(true);
        b->SetDrawDefaultFrame(true);
    });
    held("Flat (no frame)", epsUp, [](HeldButton* b) { b->SetFlat(true); });
    held("Glyph on top", epsUp, [](HeldButton* b) {
        b->SetLayout(blGlyphTop);
        // Overrides the height of 25 set by held(), since a glyph 16 pixels high and a line of
        // text have to fit above each other.
        b->setFixedSize(150, 40);
    });
    held("", epsUp, [](HeldButton* b) {
        b->SetIsHTML(true);
        b->SetCaption("<b>Mark-up</b> and a <a href=\"x\">link</a>");
        // A null image takes away the glyph that held() gave the button, leaving the mark-up
        // alone.
        b->SetGlyph(QImage());
    });
    held("Margin 8", epsUp, [](HeldButton* b) {
        b->SetMargin(8);
        // A spacing of -1 asks for it to be worked out from the room that is left, here with a
        // fixed margin.
        b->SetSpacing(-1);
    });
    auto* pages = new QWidget;
    auto* ph = new QHBoxLayout(pages);
    ph->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* g = new TEnhGraphicButton;
        g->SetGlyph(glyphStrip(1));
        // Buttons 1 and 3 are flat, and button 3 is also disabled, so the row shows both looks
        // enabled and one disabled. The stretch after the loop keeps them together on the left.
        g->SetFlat(i % 2 == 1);
        g->setFixedSize(22, 20);
        g->setEnabled(i != 3);
        ph->addWidget(g);
    }
    ph->addStretch();
    add(buttons, pages);

    // Two buttons cut out of one tiled surface.
    auto* surface = new QWidget;
    surface->setFixedSize(220, 40);
    auto* form = new TEnhImageForm(surface);
    QImage tile(10, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            tile.setPixelColor(x, y, QColor(180 + 6 * x, 200, 170 + 6 * y));
    form->SetBackground(tile);
    form->SetBackgroundType(bgtTileBitmap);
    for (int i = 0; i < 2; ++i) {
        auto* b = new TEnhPopupButton(surface);
        b->SetUseXPThemes(false);
        b->SetOldStyled(true);
        // Both buttons share the one image form of their parent surface. They sit at x = 8 and x =
        // 110, each 100 wide, with a gap of 2 pixels where the surface shows through.
        b->SetImageForm(form);
        b->SetCaption(i ? "Image form" : "Shared tile");
        b->setGeometry(8 + 102 * i, 8, 100, 25);
    }
    add(buttons, surface);

    // The label has no parent yet and can't inherit the window's font, so the font is set here
    // before measuring. AdjustBounds comes after setup because an effect may change the room
    // needed, and the result is then fixed so the layout can't stretch it.
    auto labelWith = [&](const QString& caption, auto setup) {
        auto* l = new TEnhLabel;
        l->setFont(galleryFont());
        l->SetCaption(caption);
        setup(l);
        l->AdjustBounds();
        l->setFixedSize(l->size());
        add(buttons, l);
    };
    labelWith("Plain label", [](TEnhLabel*) {});
    labelWith("Shadow effect", [](TEnhLabel* l) { l->SetEffect(lesShadow); });
    labelWith("Extruded", [](TEnhLabel* l) {
        l->SetEffect(lesExtrude);
        l->SetDepth(6);
        l->SetNearColor(QColor(60, 60, 160));
        l->SetFarColor(QColor(200, 200, 240));
    });
    labelWith("Embossed", [](TEnhLabel* l) { l->SetStyle(ltsEmbossed); });
    labelWith("Recessed", [](TEnhLabel* l) { l->SetStyle(ltsRecessed); });
    labelWith("Outlined", [](TEnhLabel* l) {
        l->SetStyle(ltsOutlined);
        l->SetOutlineColor(QColor(255, 220, 0));
    });
    labelWith("Disabled label", [](TEnhLabel* l) { l->setEnabled(false); });

    // Focus is given after showing and activating the window, because a Qt widget has the focus
    // only while its window is active.
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    focused->setFocus();
    // Moves the focus off the check box; one widget has it at a time, so a picture shows one or
    // the other.
    if (args.contains("--focus-button"))
        focusFramed->setFocus();
    if (!shot.isEmpty()) {
        QTimer::singleShot(300, [&] {
            window.grab().save(shot);
            app.quit();
        });
    }
    return app.exec();
}
