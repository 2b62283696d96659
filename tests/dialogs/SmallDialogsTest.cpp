/*
 * Drives the link label, the suit chooser, the player name form, the win/loss pie and the about
 * box as live widgets, using simulated clicks, keys and events, and reads the results back from
 * their public members. Most link tests that click replace the label's Opener with a recorder, so
 * a click adds to a list instead of starting a program; one keeps the default opener and takes the
 * programs away through the environment. The pie test follows two counts through the slices into
 * the chart series.
 */
#include "cardtable/EngineContext.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PlayerNameDlg.h"
#include "dialogs/SuitDlg.h"
#include "dialogs/UrlLabel.h"
#include "dialogs/WinLossPieDlg.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPieSeries>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace orv;

namespace {

struct OpenLog {
    QList<QUrl> urls;
};

// The lambda holds log by reference, so log must stay alive for as long as the label can still be
// clicked. Returning true reports the URL as opened.
void recordOpens(TOrvURLLabel& label, OpenLog& log)
{
    label.Opener = [&log](const QUrl& url) {
        log.urls << url;
        return true;
    };
}

} // namespace

TEST(UrlLabel, ClickRunsOnClickThenOpensTheUrl)
{
    TOrvURLLabel label(QStringLiteral("home"));
    OpenLog log;
    recordOpens(label, log);
    QStringList order;
    QObject::connect(&label, &TOrvURLLabel::clicked, [&] { order << "click"; });
    label.show();

    // Without a URL the click runs and nothing is opened.
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(order, QStringList{"click"});
    EXPECT_TRUE(log.urls.isEmpty());
    EXPECT_FALSE(label.Visited());

    EXPECT_TRUE(label.FontStyles() & TOrvURLLabel::fsUnderline);
    EXPECT_EQ(label.FontColor(), QColor(0, 0, 255));
    label.SetURL(QStringLiteral("https://example.org/?source=orvapp"));
    label.SetVisitedColor(QColor(128, 0, 128));
    QTest::mouseClick(&label, Qt::LeftButton);
    // ASSERT ends the test if nothing was opened, because front() on an empty list is undefined. A
    // size of 1 also confirms that the earlier click without a URL left no entry.
    ASSERT_EQ(log.urls.size(), 1);
    EXPECT_EQ(log.urls.front(), QUrl(QStringLiteral("https://example.org/?source=orvapp")));
    EXPECT_TRUE(label.Visited());
    EXPECT_EQ(label.FontColor(), QColor(128, 0, 128));
}

// A link clicked on a machine without a browser or mail program says so, with the
// address to copy.
TEST(UrlLabel, WithoutAnOpenerTheClickSaysSoWithTheAddress)
{
    // An empty folder as the whole PATH makes a search for a program find nothing. The two browser
    // variables are removed as well, since either could name a browser by its full path.
    QTemporaryDir noPrograms;
    orv::test::ScopedEnvironment env;
    env.set("PATH", QFile::encodeName(noPrograms.path()));
    env.unset("BROWSER");
    env.unset("DEFAULT_BROWSER");
    // The web message repeats the whole URL, while the mail message drops the "mailto:" prefix and
    // gives the bare address.
    const std::pair<const char*, const char*> links[] = {
        {"https://example.org/?source=orvapp", "No web browser could be opened for https://example.org/?source=orvapp"},
        {"mailto:support@example.org", "No mail program could be opened for support@example.org"}};
    for (const auto& [url, said] : links) {
        SCOPED_TRACE(url);
        // The owner is created anew on each pass and deletes the label, its child, at the end of
        // the pass.
        QWidget owner;
        auto* label = new TOrvURLLabel(QStringLiteral("link"), &owner);
        label->SetURL(QString::fromLatin1(url));
        owner.show();
        QTest::mouseClick(label, Qt::LeftButton);
        // This search runs after mouseClick has returned, so the message box must be shown without
        // blocking; a box with its own modal loop would hold the test inside the click.
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                box = b;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromLatin1(said));
        EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Closing hides the box, so the isVisible() check in the next pass cannot pick up this one
        // with the old text.
        box->close();
    }
}

// Tries three routes to the URL: the mouse, the menu item and a direct OpenURL call. Qt itself
// keeps mouse events from a disabled widget, but the direct call does not pass through that
// filter.
TEST(UrlLabel, DisabledLabelOpensNothing)
{
    TOrvURLLabel label(QStringLiteral("mail"));
    OpenLog log;
    recordOpens(label, log);
    label.SetURL(QStringLiteral("mailto:someone@example.org"));
    label.setEnabled(false);
    label.show();
    QTest::mouseClick(&label, Qt::LeftButton);
    QAction* open = label.ContextMenu()->findChild<QAction*>(QStringLiteral("OpenMenuItem"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    label.OpenURL();
    EXPECT_TRUE(log.urls.isEmpty());
    EXPECT_FALSE(label.Visited());
}

TEST(UrlLabel, MenuAndHint)
{
    TOrvURLLabel own(QStringLiteral("a"));
    QMenu mine;
    own.SetPopupMenu(&mine);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&own, &ev);
    mine.close();
    EXPECT_EQ(own.ContextMenu(), &mine);
    EXPECT_FALSE(own.HasBuiltInMenu());

    TOrvURLLabel label(QStringLiteral("b"));
    OpenLog log;
    recordOpens(label, log);
    label.SetURL(QStringLiteral("https://example.org/"));
    QMenu* menu = label.ContextMenu();
    EXPECT_TRUE(label.HasBuiltInMenu());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Jump to URL"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&Copy URL"));
    items[0]->trigger();
    EXPECT_EQ(log.urls.size(), 1);

    // The hint falls back to the URL when no tooltip is set, is empty once that fallback is
    // switched off, and prefers the tooltip's own text even with the fallback on.
    EXPECT_EQ(label.EffectiveHint(), QStringLiteral("https://example.org/"));
    label.SetShowURLInHint(false);
    EXPECT_TRUE(label.EffectiveHint().isEmpty());
    label.SetShowURLInHint(true);
    label.setToolTip(QStringLiteral("Our home page"));
    EXPECT_EQ(label.EffectiveHint(), QStringLiteral("Our home page"));
}

TEST(UrlLabel, HoverLookIsUndoneOnLeave)
{
    TOrvURLLabel label(QStringLiteral("x"));
    label.SetHyperLinkColour(QColor(200, 0, 0));
    label.SetHyperLinkStyle(TOrvURLLabel::fsBold);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.FontColor(), QColor(200, 0, 0));
    // Equality rather than a bit test: the hover style replaces the normal one, so the underline
    // is gone while the pointer is inside.
    EXPECT_EQ(label.FontStyles(), TOrvURLLabel::fsBold);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.FontColor(), QColor(0, 0, 255));
    EXPECT_EQ(label.FontStyles(), TOrvURLLabel::fsUnderline);
}

TEST(SuitForm, OnlyCandidateSuitsShowSideBySideAndMoveWaitsForAChoice)
{
    // Declared before the form so that it is destroyed after it; the expected button width below
    // comes from its CardWidth.
    ScopedEngineContext ctx;
    TSuitForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select the King"));
    EXPECT_EQ(form.SelectedSuit, 0);
    form.CardRank = 13;
    // Suits count from 1 and buttons from 0, so suits 2 and 4 are SpeedButtons[1] and
    // SpeedButtons[3].
    form.SetSuits({2, 4});
    form.show();
    QToolButton* diamonds = form.SpeedButtons[1];
    QToolButton* spades = form.SpeedButtons[3];
    EXPECT_FALSE(form.SpeedButtons[0]->isVisible());
    EXPECT_TRUE(diamonds->isVisible());
    EXPECT_FALSE(form.SpeedButtons[2]->isVisible());
    EXPECT_TRUE(spades->isVisible());
    EXPECT_EQ(diamonds->width(), ctx->CardWidth + 5);
    // The first visible button takes the place of the hidden first one, so the candidates close up
    // to the left without gaps.
    EXPECT_EQ(diamonds->x(), form.SpeedButtons[0]->x());
    EXPECT_EQ(spades->x(), diamonds->x() + diamonds->width());
    EXPECT_FALSE(form.Button1->isEnabled());

    spades->click();
    EXPECT_EQ(form.SelectedSuit, 4);
    EXPECT_TRUE(form.Button1->isEnabled());
    diamonds->click();
    EXPECT_EQ(form.SelectedSuit, 2);
    EXPECT_FALSE(spades->isChecked());
    form.Button1->click();
    EXPECT_EQ(form.result(), 1);
}

TEST(SuitForm, GlyphStandsTheCardOnABlueSurround)
{
    // A 6 x 8 card: the mask is white inside with the corner pixels cut, the face red
    // inside and white outside the shape.
    QImage mask(6, 8, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QImage face(6, 8, QImage::Format_RGB32);
    face.fill(QColor(200, 0, 0));
    for (QPoint c : {QPoint(0, 0), QPoint(5, 0), QPoint(0, 7), QPoint(5, 7)}) {
        mask.setPixel(c, qRgb(0, 0, 0));
        // White corners in the face tell the two outcomes apart: if the mask were ignored, the
        // glyph would show white there instead of the blue surround.
        face.setPixel(c, qRgb(255, 255, 255));
    }
    // The glyph has a border of one pixel on every side, so 6 x 8 becomes 8 x 10 and face pixel
    // (x, y) lands at (x + 1, y + 1). Pixel (3, 4) below is therefore face pixel (2, 3).
    const QImage g = SuitButtonGlyph(face, mask, 6, 8);
    ASSERT_EQ(g.size(), QSize(8, 10));
    EXPECT_EQ(g.pixel(0, 0), qRgb(0, 0, 255));     // the surround
    EXPECT_EQ(g.pixel(7, 9), qRgb(0, 0, 255));
    EXPECT_EQ(g.pixel(1, 1), qRgb(0, 0, 255));     // a cut corner shows the surround
    EXPECT_EQ(g.pixel(3, 4), qRgb(200, 0, 0));    // the card itself
}

TEST(PlayerName, OkOnlyWithANameOfAtMostTwentyCharacters)
{
    TfplayerName form(QStringLiteral("Default"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ORV Derazaduv Uzozezuzod"));
    EXPECT_TRUE(form.Button1->isEnabled());
    form.show();
    form.edPlayerName->clear();
    EXPECT_FALSE(form.Button1->isEnabled());
    // Of the 26 letters typed, the field keeps the first 20, "A" to "t", and ignores the rest.
    QTest::keyClicks(form.edPlayerName, QStringLiteral("Abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(form.PlayerName(), QStringLiteral("Abcdefghijklmnopqrst"));
    EXPECT_TRUE(form.Button1->isEnabled());
    form.Button1->click();
    EXPECT_EQ(form.result(), 1);

    TfplayerName empty;
    EXPECT_FALSE(empty.Button1->isEnabled());
}

TEST(WinLossPie, SlicesAndTheirLabels)
{
    const QList<PieSlice> s = WinLossSlices(2, 1);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].Label, QStringLiteral("Won - 66.7%"));
    EXPECT_EQ(s[0].Colour, QColor(255, 0, 0));
    EXPECT_EQ(s[1].Label, QStringLiteral("Lost - 33.3%"));
    EXPECT_EQ(s[1].Colour, QColor(0, 255, 0));

    // A count of zero gives no slice at all, and two zeros give an empty list, so no percentage is
    // worked out from a total of 0.
    const QList<PieSlice> lost = WinLossSlices(0, 3);
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost[0].Label, QStringLiteral("Lost - 100.0%"));
    EXPECT_TRUE(WinLossSlices(0, 0).isEmpty());

    TstatGraph graph;
    graph.SetSlices(s);
    EXPECT_EQ(graph.Series1->count(), 2);
    // The series holds the raw counts, 2 + 1 = 3; the percentages appear in the labels alone.
    EXPECT_DOUBLE_EQ(graph.Series1->sum(), 3.0);
    // A second call replaces the old slices: appending would leave three instead of one.
    graph.SetSlices(lost);
    EXPECT_EQ(graph.Series1->count(), 1);
}

TEST(AboutBox, VersionBuildAndLinks)
{
    QTemporaryDir dir;
    AboutInfo info;
    info.ProgramFolder = dir.path();
    {
        TAboutBox box(info);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
        EXPECT_FALSE(box.Version->text().endsWith(QStringLiteral(" +")));
        EXPECT_TRUE(box.Version->text().startsWith(QStringLiteral("Version ")));
        EXPECT_TRUE(box.Label2->text().startsWith(QStringLiteral("Build ")));
        EXPECT_EQ(box.Label3->URL(), info.HomePage + QStringLiteral("?source=orvapp"));
        EXPECT_EQ(box.Label5->URL(), QStringLiteral("mailto:") + info.SupportEmail);
        EXPECT_EQ(box.Label4->text(), QStringLiteral("E-mail:"));
        EXPECT_TRUE(box.Label6->text().isEmpty());
    }
    // The file stays empty, as its presence in ProgramFolder is enough for the " +" mark. The
    // second box is built after the file exists.
    QFile addOn(dir.filePath(QStringLiteral("orvplus.RCC")));
    ASSERT_TRUE(addOn.open(QIODevice::WriteOnly));
    addOn.close();
    TAboutBox box(info);
    EXPECT_TRUE(box.Version->text().endsWith(QStringLiteral(" +")));
}
