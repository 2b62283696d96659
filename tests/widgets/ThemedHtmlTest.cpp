/*
 * Feeds captions to an HTML text renderer and checks the items it builds, the sizes it measures
 * and the links it finds, then repeats the key points through real check box and group box
 * controls. Most tests follow one path: PrepareText parses a caption, and the items, TextSize or
 * IsCursorOverLink are read afterwards. A test may prepare several captions on the same renderer,
 * so each result must depend on the latest caption alone. Expected heights come from the metrics
 * of the shared test font, which the fixture makes the renderer's default.
 */
#include "ThemedFixture.h"

#include "widgets/themed/EnhCheckCtl.h"
#include "widgets/themed/EnhGroupBox.h"
#include "widgets/themed/HTMLRender.h"

#include <QFontMetrics>
#include <QTest>

using namespace orv;
using orv::test::themedTestFont;

namespace {

class HtmlTest : public orv::test::ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        // Without this the renderer would measure in another font, and the heights compared with
        // QFontMetrics(themedTestFont()) would not have to agree.
        render.Data().DefaultFont = themedTestFont().family();
    }

    // The items that are not line or paragraph breaks.
    std::vector<const TEnhHTMLItem*> runs() const
    {
        // The pointers are borrowed from Items, which keeps ownership, so use them before the next
        // PrepareText.
        std::vector<const TEnhHTMLItem*> out;
        for (const auto& item : render.Data().Items)
            if (!item->IsBreak())
                out.push_back(item.get());
        return out;
    }
    // The paragraph that opens a caption counts too, so text on a single line gives 1, not 0.
    int breaks() const
    {
        int n = 0;
        for (const auto& item : render.Data().Items)
            n += item->IsBreak();
        return n;
    }

    TEnhHTMLRender render;
};

} // namespace

TEST_F(HtmlTest, CaptionCases)
{
    struct Case {
        const char* name;
        QString text;
        std::function<void()> check;
    };
    // The checks capture the fixture by reference and read the renderer when they are called, so
    // each must run after PrepareText has been given its own text.
    const std::vector<Case> cases = {
        {"spaces collapse", "a  b", [&] {
             ASSERT_EQ(runs().size(), 1u);
             EXPECT_EQ(runs()[0]->Text, "a b");
         }},
        {"nbsp keeps its neighbours", "a &nbsp; b", [&] {
             ASSERT_EQ(runs().size(), 1u);
             // Only ordinary blanks collapse: the one on either side of the non-breaking space
             // survives, giving three blank characters in a row.
             EXPECT_EQ(runs()[0]->Text, QString("a ") + QChar(0x00A0) + " b");
         }},
        {"br breaks, CR LF joins", "one<br>two", [&] {
             // The opening paragraph and the br make two breaks, yet only two lines of height,
             // because the opening paragraph adds no line of its own here.
             EXPECT_EQ(breaks(), 2);
             EXPECT_EQ(render.TextSize().height(), 2 * QFontMetrics(themedTestFont()).height());
         }},
        {"CR LF is not a break", "one\r\ntwo", [&] {
             EXPECT_EQ(breaks(), 1);
             ASSERT_EQ(runs().size(), 1u);
             // The line end is dropped without leaving a blank, so the two words run together.
             EXPECT_EQ(runs()[0]->Text, "onetwo");
         }},
        {"bold run then plain", "<b>bold</b> plain", [&] {
             ASSERT_EQ(runs().size(), 2u);
             EXPECT_TRUE(runs()[0]->FontStyle & fsBold);
             EXPECT_FALSE(runs()[1]->FontStyle & fsBold);
             EXPECT_EQ(runs()[1]->Text, " plain");
         }},
        {"relative font size at 96 dpi", "<font size=+2>x</font>y", [&] {
             ASSERT_EQ(runs().size(), 2u);
             // Heights are negative pixel sizes. Two points at 96 dpi are 2 * 96 / 72 = 2.67
             // pixels, which takes 11 to 14; the closing tag brings back 11.
             EXPECT_EQ(runs()[0]->FontHeight, -14);
             EXPECT_EQ(runs()[1]->FontHeight, -11);
         }},
        {"colours by number and by name", "<font color=#FF0000>r</font><font color=red>n</font><font color=nosuch>k</font>", [&] {
             ASSERT_EQ(runs().size(), 3u);
             EXPECT_EQ(runs()[0]->FontColor, QColor(255, 0, 0));
             EXPECT_EQ(runs()[1]->FontColor, QColor(255, 0, 0));
             // An unknown colour name is no error: the run falls back to the default colour and
             // still counts one colour.
             EXPECT_EQ(runs()[2]->FontColor, render.Data().DefaultColor);
             EXPECT_EQ(runs()[0]->ColorCount, 1);
             EXPECT_EQ(runs()[2]->ColorCount, 1);
         }},
        {"bulleted list", "<ul><li>one<li>two</ul>after", [&] {
             int bullets = 0;
             for (const auto& item : render.Data().Items)
                 bullets += item->ItemKind == TEnhHTMLItem::ListItem;
             EXPECT_EQ(bullets, 2);
             const auto* last = render.Data().Items.back().get();
             EXPECT_EQ(last->Text, "after");
             EXPECT_EQ(last->Indent, 0);
             // Counting from the end finds "two" just before "after", whether or not the bullets
             // are among the runs.
             EXPECT_GT(runs()[runs().size() - 2]->Indent, 0); // "two" is indented
             // The opening paragraph holds only the list's marker: one default line.
             EXPECT_EQ(render.TextSize().height(), 11 + 3 * QFontMetrics(themedTestFont()).height());
         }},
        {"the comment paints nothing", "<!-- not shown -->word", [&] {
             ASSERT_EQ(runs().size(), 1u);
             EXPECT_EQ(runs()[0]->Text, "word");
         }},
    };
    // A failed ASSERT inside a check leaves only that lambda, so the remaining cases still run;
    // the trace tells which case failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        render.PrepareText(c.text);
        c.check();
    }
}

TEST_F(HtmlTest, FirstParagraphIsOneLineHigh)
{
    // Lines taller than the text make the paragraph heights visible.
    render.Data().DefaultHeight = -20;
    render.Data().DefaultFont = themedTestFont().family();
    render.PrepareText("<font size=11>a</font>");
    const auto& items = render.Data().Items;
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front()->ItemKind, TEnhHTMLItem::Paragraph);
    EXPECT_EQ(render.TextSize().height(), 20);
    render.PrepareText("<font size=11>a<p>b</font>");
    // The second paragraph adds 1.5 * 20 = 30 to the first line's 20, so the total is 50.
    EXPECT_EQ(render.TextSize().height(), 20 + 30); // a later paragraph is one and a half
}

TEST_F(HtmlTest, LinksAreHitOnlyWhereTheyAre)
{
    render.PrepareText("<a href=\"go there\">link</a> after");
    const QRect rect(0, 0, 200, 20);
    // The old value shows that a hit overwrites the string and a miss clears it.
    QString href = "stale";
    const int h = render.TextSize().height();
    EXPECT_TRUE(render.IsCursorOverLink({5, h - 3}, {0, 0}, href, rect));
    EXPECT_EQ(href, "go there");
    EXPECT_FALSE(render.IsCursorOverLink({render.TextSize().width() + 5, h - 3}, {0, 0}, href, rect));
    EXPECT_TRUE(href.isEmpty());
    const int linkWidth = runs()[0]->CachedWidth;
    // This point is still inside the text but past the link's own width, unlike the earlier miss,
    // which lay beyond the whole text.
    EXPECT_FALSE(render.IsCursorOverLink({linkWidth + 6, h - 3}, {0, 0}, href, rect)); // over " after"
}

TEST_F(HtmlTest, CharacterBeyondSixteenBitsIsASurrogatePair)
{
    // 128512 is 0x1F600, above 0xFFFF, so it takes two QString units. The numeric and named
    // entities after it must join the same run.
    render.PrepareText("x&#128512;&#65;&#32;&amp;&lt;&euro;");
    ASSERT_EQ(runs().size(), 1u);
    const char32_t smile = 0x1F600;
    EXPECT_EQ(runs()[0]->Text, "x" + QString::fromUcs4(&smile, 1) + "A &<" + QChar(0x20AC));
}

TEST_F(HtmlTest, InvalidCaptionRaisesAndLeavesTheRendererUsable)
{
    // Each caption has a word where an attribute needs a number.
    for (const char* bad : {"<img src=pic width=wide>", "<hr width=x>", "<p indent=far>text"}) {
        try {
            render.PrepareText(bad);
            ADD_FAILURE() << bad;
        } catch (const EHTMLError& e) {
            EXPECT_STREQ(e.what(), "HTML engine error - the text is not valid HTML");
        }
        // Nothing parsed before the error may stay behind, or a later paint could show half a
        // caption.
        EXPECT_TRUE(render.Data().Items.empty());
    }
    render.PrepareText("fine");
    EXPECT_EQ(runs().size(), 1u);
}

TEST_F(HtmlTest, ControlShowsAnInvalidCaptionAsPlainText)
{
    QWidget form;
    auto* box = new TEnhCheckBox(&form);
    box->setFont(themedTestFont());
    box->SetIsHTML(true);
    box->SetCaption("<hr width=x>Plain");
    form.show();
    QImage img;
    EXPECT_NO_THROW(img = box->Compose());
    EXPECT_FALSE(img.isNull());
    // Measured as the plain text it shows.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    p.setFont(themedTestFont());
    TRect r{0, 0, 0, 0};
    // DT_CALCRECT only measures: it grows r to the text and draws nothing. The painter needs the
    // box's font for the widths to match.
    WideDrawText(p, "<hr width=x>Plain", -1, r, DT_CALCRECT);
    // The tag's characters count as text here, with 22 fixed pixels added to their width.
    EXPECT_EQ(box->sizeHint().width(), 13 + 7 + r.Width() + 2);

    // The group box too: painting and measuring go on with the plain text.
    auto* group = new TEnhGroupBox(&form);
    group->setFont(themedTestFont());
    group->SetIsHTML(true);
    group->SetCaption("<img src=a height=tall>Group");
    group->resize(150, 60);
    EXPECT_NO_THROW(group->Compose());
    EXPECT_EQ(group->CaptionHeight(), QFontMetrics(themedTestFont()).height());

    // A valid caption is measured by the renderer and its link reported on a click.
    box->SetCaption("<a href=\"more\">More</a>");
    QString clicked;
    box->OnLinkClick = [&](QObject*, const QString& href) { clicked = href; };
    box->Compose();
    const QRect link = box->LinkArea();
    ASSERT_FALSE(link.isEmpty());
    // The click goes near the bottom of the link area: with a height of 20 it lands 7 pixels below
    // the centre.
    QTest::mouseClick(box, Qt::LeftButton, {}, link.center() + QPoint(0, link.height() / 2 - 3));
    EXPECT_EQ(clicked, "more");
    EXPECT_EQ(box->State(), cbUnchecked); // the link click is not the box's click
}

TEST_F(HtmlTest, AutoWrapBreaksAtTheLastBlank)
{
    const QFontMetrics fm(themedTestFont());
    const int word = fm.horizontalAdvance("aaaa") + 1;
    // The limit has room for "aaaa b" but not for "aaaa bbbb", so the overflow comes inside a word
    // and the break has to go back to the blank before it.
    render.PrepareText("aaaa bbbb cccc", word + fm.horizontalAdvance(" b"), true);
    int wraps = 0;
    for (const auto& item : render.Data().Items)
        wraps += item->ItemKind == TEnhHTMLItem::WrapBreak;
    EXPECT_EQ(wraps, 2);
    ASSERT_EQ(runs().size(), 3u);
    // The blank where the line breaks is dropped, not kept at the end of the run.
    EXPECT_EQ(runs()[0]->Text, "aaaa");
    EXPECT_EQ(runs()[1]->Text, "bbbb");
    EXPECT_EQ(render.TextSize().height(), 3 * fm.height());
    // Without wrapping, one line.
    render.PrepareText("aaaa bbbb cccc", 10, false);
    // The width of 10 is ignored when wrapping is off; the one break is the opening paragraph.
    EXPECT_EQ(breaks(), 1);
}

TEST_F(HtmlTest, HandCursorOverLinksOnly)
{
    QWidget form;
    auto* box = new TEnhCheckBox(&form);
    box->setFont(themedTestFont());
    box->SetIsHTML(true);
    box->SetCaption("<a href=\"x\">Link</a> text");
    form.show();
    box->Compose();
    const QRect link = box->LinkArea();
    const QPoint overLink(link.left() + 3, link.bottom() - 3);
    QMouseEvent move(QEvent::MouseMove, QPointF(overLink), box->mapToGlobal(QPointF(overLink)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once and does not take the event over, so a stack object will do and
    // the cursor can be read on the next line.
    QCoreApplication::sendEvent(box, &move);
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
    const QPoint beside(link.right() + 30, link.bottom() - 3);
    QMouseEvent away(QEvent::MouseMove, QPointF(beside), box->mapToGlobal(QPointF(beside)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(box, &away);
    // Leaving the link must restore the arrow, not just stop setting the hand.
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
}
