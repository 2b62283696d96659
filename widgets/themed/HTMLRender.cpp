/*
 * Turns a small HTML dialect into a flat list of runs, pictures, rules and breaks, then measures,
 * paints and hit-tests that list. PrepareText has to come first: it runs parse, which fills
 * data_.Items and wraps long lines, and then measureLines, which stores each line's size in the
 * break item that opens it. PaintTextEx and HitTest later walk the same items with the same
 * itemWidth, so what is drawn and what is hit rest on one layout. The defaults in data_ (font,
 * height, colours) are read during parsing, so changing them calls for another PrepareText.
 * Pictures come through the ImageNeeded callback, once while parsing and again at each paint.
 */
#include "widgets/themed/HTMLRender.h"

#include "platform/ClassicDraw.h"
#include "widgets/themed/EnhDraw.h"
#include "widgets/themed/EnhList.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <map>

namespace orv {

namespace {

const char* const kEngineError = "HTML engine error - the text is not valid HTML";

// The class library's colour identifiers, looked up in lower case with their "cl" prefix.
const std::map<QString, QColor>& colourNames()
{
    // Built on the first lookup and kept for the life of the process, so the system colours in it
    // are those in force at that moment.
    static const std::map<QString, QColor> names = {
        {"clblack", QColor(0, 0, 0)},        {"clmaroon", QColor(128, 0, 0)},     {"clgreen", QColor(0, 128, 0)},
        {"clolive", QColor(128, 128, 0)},    {"clnavy", QColor(0, 0, 128)},       {"clpurple", QColor(128, 0, 128)},
        {"clteal", QColor(0, 128, 128)},     {"clgray", QColor(128, 128, 128)},   {"clsilver", QColor(192, 192, 192)},
        {"clred", QColor(255, 0, 0)},        {"cllime", QColor(0, 255, 0)},       {"clyellow", QColor(255, 255, 0)},
        {"clblue", QColor(0, 0, 255)},       {"clfuchsia", QColor(255, 0, 255)},  {"claqua", QColor(0, 255, 255)},
        {"clwhite", QColor(255, 255, 255)},  {"clltgray", QColor(192, 192, 192)}, {"cldkgray", QColor(128, 128, 128)},
        {"clmoneygreen", QColor(192, 220, 192)}, {"clskyblue", QColor(166, 202, 240)},
        {"clcream", QColor(255, 251, 240)},  {"clmedgray", QColor(160, 160, 164)},
        {"clbtnface", clBtnFace()},          {"clbtnshadow", clBtnShadow()},      {"clbtnhighlight", clBtnHighlight()},
        {"clbtntext", clBtnText()},          {"clwindow", sysColor(SysColor::Window)},
        {"clwindowtext", sysColor(SysColor::WindowText)}, {"clhighlight", sysColor(SysColor::Highlight)},
        {"clhighlighttext", sysColor(SysColor::HighlightText)}, {"clgraytext", clGrayText()},
        {"clinfobk", sysColor(SysColor::InfoBk)}, {"clinfotext", sysColor(SysColor::InfoText)},
    };
    return names;
}

// A colour attribute: "#RRGGBB" or an identifier; anything unreadable keeps the colour.
QColor readColour(const QString& value, const QColor& current)
{
    // "#FF8000" gives 255, 128, 0. The size test demands exactly six digits, so the short form
    // "#F00" is refused and the current colour stays.
    if (value.startsWith(u'#')) {
        bool ok = false;
        const uint v = value.mid(1).toUInt(&ok, 16);
        if (!ok || value.size() != 7)
            return current;
        return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
    }
    QString name = value.toLower();
    // Lets a caption write either "red" or "clRed": both end up as the key "clred".
    if (!name.startsWith(QLatin1String("cl")))
        name = QStringLiteral("cl") + name;
    const auto& names = colourNames();
    const auto it = names.find(name);
    return it == names.end() ? current : it->second;
}

// A number attribute; a value that is not a number makes the caption invalid.
int readInt(const QString& value)
{
    bool ok = false;
    const int v = value.trimmed().toInt(&ok);
    // The exception leaves parse and PrepareText then empties the whole layout, so a single
    // width="12px" rejects the entire caption. An empty value fails in the same way.
    if (!ok)
        throw EHTMLError(kEngineError);
    return v;
}

// What a font tag may change and its closing tag has to bring back; style bits, links and indents
// are not saved here.
struct FontSettings {
    QString name;
    QColor color;
    QColor bgColor;
    int height;
};

// Attributes of a tag: lower-case names, values without their quotes.
std::map<QString, QString> readAttributes(const QString& s)
{
    // Cuts the text at blanks outside quotes: face="MS Serif" size=8 gives two entries, the blank
    // inside the quotes staying in the first. When a name occurs twice, the later value wins.
    std::map<QString, QString> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        while (i < n && s[i].isSpace())
            ++i;
        QString entry;
        QChar quote;
        while (i < n) {
            const QChar c = s[i];
            // Leaves the blank unread; the skip at the top of the outer loop consumes it, which is
            // what keeps that loop moving.
            if (quote.isNull() && c.isSpace())
                break;
            if (c == u'"' || c == u'\'') {
                if (quote.isNull())
                    quote = c;
                else if (quote == c)
                    quote = QChar();
            }
            entry += c;
            ++i;
        }
        const qsizetype eq = entry.indexOf(u'=');
        // Drops entries without "=" or without a name. A blank before or after the "=" splits the
        // entry, so the attribute is lost. Only the first "=" separates, so an address in href may
        // contain more of them.
        if (eq <= 0)
            continue;
        QString value = entry.mid(eq + 1);
        if (!value.isEmpty() && (value[0] == u'"' || value[0] == u'\'')) {
            const QChar q = value[0];
            value.remove(0, 1);
            // The closing quote may be absent when the text ended early; then only the opening one
            // is removed.
            if (value.endsWith(q))
                value.chop(1);
        }
        out[entry.left(eq).toLower()] = value;
    }
    return out;
}

} // namespace

int TEnhHTMLRender::LogPixelsY()
{
    // Asked for once and then kept; 96 stands in when there is no screen.
    static const int dpi = [] {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? qRound(s->logicalDotsPerInchY()) : 96;
    }();
    return dpi;
}

void TEnhHTMLRender::RequestImage(const QString& src, QImage& image)
{
    // Cleared before the call, so with no handler, or one that does nothing, the caller gets a
    // null image. Parsing then takes its size as 0 by 0 and painting skips it.
    image = QImage();
    if (ImageNeeded)
        ImageNeeded(src, image);
}

// Gives the font used for both measuring and painting, so a change here moves wrapping, line
// heights and hit areas together. Heights may be negative, as in the classic font convention, and
// only their size counts. Subscripts and superscripts are 2 pixels smaller, and 1 is the floor
// because Qt refuses a pixel size of 0. A link takes LinkStyle in place of the run's own style, so
// bold around a link does not reach it.
QFont TEnhHTMLRender::runFont(const TEnhHTMLItem& item) const
{
    QFont f(item.FontName);
    int h = qAbs(item.FontHeight);
    if (item.Flags & (TEnhHTMLItem::IsSub | TEnhHTMLItem::IsSup))
        h = qMax(1, h - 2);
    f.setPixelSize(qMax(1, h));
    const TFontStyles st = (item.Flags & TEnhHTMLItem::IsLink) ? data_.LinkStyle : item.FontStyle;
    f.setBold(st & fsBold);
    f.setItalic(st & fsItalic);
    f.setUnderline(st & fsUnderline);
    f.setStrikeOut(st & fsStrikeOut);
    return f;
}

// Any failure while parsing, including an exception out of the image callback, leaves an empty
// layout with an empty size and is reported as the one EHTMLError. The lines are measured only
// after a complete parse, because measureLines relies on the leading paragraph that parse puts in
// at its end.
void TEnhHTMLRender::PrepareText(const QString& text, int maxWidth, bool autoWrap)
{
    try {
        parse(text, maxWidth, autoWrap);
    } catch (...) {
        data_.Items.clear();
        data_.TextSize = QSize();
        throw EHTMLError(kEngineError);
    }
    measureLines();
}

// Reads the text once from left to right. Letters gather in "current", the run being built; a tag
// that changes its look first flushes it, so each stored run has one font, colour and link. With
// autoWrap the line is tested after every letter and wrap breaks are put in on the way. Unknown
// tags are dropped while the text between them stays.
void TEnhHTMLRender::parse(const QString& text, int maxWidth, bool autoWrap)
{
    auto& items = data_.Items;
    items.clear();
    auto current = std::make_unique<TEnhHTMLItem>();
    current->FontStyle = data_.DefaultStyle;
    current->FontName = data_.DefaultFont;
    current->FontColor = data_.DefaultColor;
    current->FontBgColor = data_.DefaultBgColor;
    current->FontHeight = data_.DefaultHeight;
    TEnhStack fontStack;
    // Entries are not removed when a font tag closes, so the pointers on the stack stay good until
    // parse returns.
    std::vector<std::unique_ptr<FontSettings>> stacked; // owns what the stack points at
    int listLevel = 0;

    // Copies the look but neither text, kind nor cached width, so the new run starts as an empty
    // one that has yet to be measured.
    auto newRunFrom = [](const TEnhHTMLItem& from) {
        auto run = std::make_unique<TEnhHTMLItem>();
        run->FontStyle = from.FontStyle;
        run->FontHeight = from.FontHeight;
        run->FontBgColor = from.FontBgColor;
        run->FontColor = from.FontColor;
        run->HRef = from.HRef;
        run->FontName = from.FontName;
        run->ColorCount = from.ColorCount;
        run->Indent = from.Indent;
        run->Flags = from.Flags;
        return run;
    };
    // Closes the current run and goes on with the same attributes. An empty run is thrown away, so
    // tags in a row, such as "<b><i>", leave nothing between them in the list.
    auto flush = [&] {
        auto next = newRunFrom(*current);
        if (!current->Text.isEmpty())
            items.push_back(std::move(current));
        current = std::move(next);
    };
    // Finds the break that opens the line in progress. It is null until a first break exists,
    // since the leading paragraph is added only at the end; callers then use alignment and indent
    // 0.
    auto lastBreak = [&]() -> TEnhHTMLBreakItem* {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if ((*it)->IsBreak())
                return static_cast<TEnhHTMLBreakItem*>(it->get());
        return nullptr;
    };
    // The returned pointer survives later growth of the list, because the list holds pointers to
    // items and not the items themselves. The surrounding font and colour are copied because a
    // list item's bullet is sized and coloured from them.
    auto addBreak = [&](TEnhHTMLItem::Kind kind, int align, int indent) {
        auto br = std::make_unique<TEnhHTMLBreakItem>();
        br->ItemKind = kind;
        br->Align = align;
        br->Indent = indent;
        br->ListLevel = listLevel;
        br->FontName = current->FontName;
        br->FontHeight = current->FontHeight;
        br->FontColor = current->FontColor;
        TEnhHTMLBreakItem* raw = br.get();
        items.push_back(std::move(br));
        return raw;
    };
    // Keeps blank lines out of lists: with two closing ul tags in a row the second takes away the
    // break the first one added, leaving one. Paragraphs and wrap breaks are not touched.
    auto dropTrailingLineBreak = [&] {
        if (!items.empty() && items.back()->ItemKind == TEnhHTMLItem::LineBreak)
            items.pop_back();
    };
    auto append = [&](QChar c) {
        current->Text += c;
        // Every change of the text has to reset this, or itemWidth keeps returning the width of
        // the shorter text.
        current->CachedWidth = -1;
        if (!autoWrap)
            return;
        // Word wrap: the line so far plus this run must fit.
        int lineWidth = 0;
        // Adds up the stored items backwards to the break that opened this line, whose indent uses
        // up width too.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if ((*it)->IsBreak()) {
                lineWidth += (*it)->Indent;
                break;
            }
            lineWidth += itemWidth(**it);
        }
        if (lineWidth + itemWidth(*current) <= maxWidth)
            return;
        // Only the run in progress is searched for a blank. If "hello world" overflows at the "d",
        // "hello" stays, "world" moves to the next line and the blank between them disappears.
        const qsizetype blank = current->Text.lastIndexOf(u' ');
        QString rest;
        if (blank >= 0) {
            rest = current->Text.mid(blank + 1);
            current->Text.truncate(blank);
        } else if (lineWidth == 0 && current->Text.size() > 1) {
            // One word wider than a whole empty line is cut in front of its last letter. The size
            // test makes sure at least one letter stays behind.
            rest = current->Text.right(1);
            current->Text.chop(1);
        } else {
            // No blank to cut at and something already on the line: the whole run moves down, so a
            // bold word after plain text is not torn apart.
            rest = current->Text;
            current->Text.clear();
        }
        current->CachedWidth = -1;
        const TEnhHTMLBreakItem* lb = lastBreak();
        auto next = newRunFrom(*current);
        next->Text = rest;
        auto done = std::move(current);
        current = std::move(next);
        if (!done->Text.isEmpty())
            items.push_back(std::move(done));
        // The wrapped line goes on with the alignment, indent and list level of the line it came
        // from, so a centred paragraph stays centred on all its lines.
        const int align = lb ? lb->Align : 0, indent = lb ? lb->Indent : 0, level = lb ? lb->ListLevel : 0;
        auto* wrap = addBreak(TEnhHTMLItem::WrapBreak, align, indent);
        wrap->ListLevel = level;
    };
    // Collapses blanks in a row into one. Only the current run is looked at, so a blank on each
    // side of a tag gives two. A no-break space is another character and is not collapsed.
    auto appendSpace = [&] {
        if (current->Text.isEmpty() || !current->Text.endsWith(u' '))
            append(u' ');
    };

    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'<') {
            // The tag's name runs to the first blank, ">" or the end.
            qsizetype j = i + 1;
            if (text.mid(j, 3) == QLatin1String("!--")) {
                const qsizetype end = text.indexOf(QLatin1String("-->"), j + 3);
                // A comment that is never closed swallows the rest of the text.
                i = end < 0 ? n : end + 3;
                continue;
            }
            while (j < n && text[j] != u'>' && !text[j].isSpace())
                ++j;
            // A slash joined to the name belongs to it: "<br/>" is looked up as "br/" and ignored,
            // while "<br />" works.
            const QString name = text.mid(i + 1, j - i - 1).toLower();
            std::map<QString, QString> attrs;
            if (j < n && text[j].isSpace()) {
                qsizetype k = j;
                QChar quote;
                while (k < n) {
                    const QChar q = text[k];
                    // A ">" inside quotes does not end the tag, so attribute values may contain
                    // it.
                    if (quote.isNull() && q == u'>')
                        break;
                    if (q == u'"' || q == u'\'') {
                        if (quote.isNull())
                            quote = q;
                        else if (quote == q)
                            quote = QChar();
                    }
                    ++k;
                }
                attrs = readAttributes(text.mid(j, k - j));
                j = k;
            }
            i = j < n ? j + 1 : n;
            auto attr = [&](const char* key) {
                const auto it = attrs.find(QLatin1String(key));
                return it == attrs.end() ? QString() : it->second;
            };
            // Tells an absent attribute from one with an empty value, which attr alone reports
            // alike.
            auto has = [&](const char* key) { return attrs.count(QLatin1String(key)) > 0; };
            auto style = [&](TFontStyle s, bool on) {
                flush();
                current->FontStyle = on ? (current->FontStyle | s) : (current->FontStyle & ~unsigned(s));
            };
            auto flag = [&](TEnhHTMLItem::Flag f, bool on) {
                flush();
                current->Flags = on ? (current->Flags | f) : (current->Flags & ~unsigned(f));
            };
            if (name == QLatin1String("b")) style(fsBold, true);
            else if (name == QLatin1String("/b")) style(fsBold, false);
            else if (name == QLatin1String("i")) style(fsItalic, true);
            else if (name == QLatin1String("/i")) style(fsItalic, false);
            else if (name == QLatin1String("u")) style(fsUnderline, true);
            else if (name == QLatin1String("/u")) style(fsUnderline, false);
            else if (name == QLatin1String("strikeout")) style(fsStrikeOut, true);
            else if (name == QLatin1String("/strikeout")) style(fsStrikeOut, false);
            else if (name == QLatin1String("sub")) flag(TEnhHTMLItem::IsSub, true);
            else if (name == QLatin1String("/sub")) flag(TEnhHTMLItem::IsSub, false);
            else if (name == QLatin1String("sup")) flag(TEnhHTMLItem::IsSup, true);
            else if (name == QLatin1String("/sup")) flag(TEnhHTMLItem::IsSup, false);
            else if (name == QLatin1String("a")) {
                flush();
                current->Flags |= TEnhHTMLItem::IsLink;
                current->HRef = attr("href");
            } else if (name == QLatin1String("/a")) {
                flush();
                current->Flags &= ~unsigned(TEnhHTMLItem::IsLink);
                current->HRef.clear();
            } else if (name == QLatin1String("font")) {
                flush();
                stacked.push_back(std::make_unique<FontSettings>(
                    FontSettings{current->FontName, current->FontColor, current->FontBgColor, current->FontHeight}));
                fontStack.Push(stacked.back().get());
                if (has("face")) current->FontName = attr("face");
                if (has("name")) current->FontName = attr("name");
                if (has("size")) {
                    const QString sz = attr("size").trimmed();
                    bool ok = false;
                    if (sz.startsWith(u'+') || sz.startsWith(u'-')) {
                        const int step = sz.mid(1).toInt(&ok);
                        const int sign = sz.startsWith(u'-') ? -1 : 1;
                        // A signed size is in points relative to the default, not to the enclosing
                        // font. At 96 dots per inch "+3" is 3 * 96 / 72 = 4 pixels, so a default
                        // height of -11 becomes -15, which is larger because only the size of the
                        // number counts.
                        current->FontHeight = ok ? data_.DefaultHeight - MulDiv(sign * step, LogPixelsY(), 72)
                                                 : data_.DefaultHeight;
                    } else {
                        const int v = sz.toInt(&ok);
                        // An unsigned size is taken as the pixel height itself, without conversion
                        // from points.
                        current->FontHeight = ok ? v : data_.DefaultHeight;
                    }
                }
                if (has("color")) {
                    current->FontColor = readColour(attr("color"), current->FontColor);
                    // A count above zero marks the run as coloured by the caption, which keeps
                    // PaintTextEx from putting its override colours on it.
                    ++current->ColorCount;
                }
                if (has("bgcolor")) {
                    current->FontBgColor = readColour(attr("bgcolor"), current->FontBgColor);
                    ++current->ColorCount;
                }
            } else if (name == QLatin1String("/font")) {
                flush();
                // A closing tag without an opening one changes nothing.
                if (fontStack.Count() > 0) {
                    auto* saved = static_cast<FontSettings*>(fontStack.Pop());
                    if (saved->color != current->FontColor || saved->bgColor != current->FontBgColor)
                        current->ColorCount = qMax(0, current->ColorCount - 1);
                    current->FontName = saved->name;
                    current->FontColor = saved->color;
                    current->FontBgColor = saved->bgColor;
                    current->FontHeight = saved->height;
                }
            } else if (name == QLatin1String("br")) {
                flush();
                const TEnhHTMLBreakItem* lb = lastBreak();
                // The new line keeps the alignment of the one before, so a break inside a centred
                // paragraph does not fall back to the left.
                addBreak(TEnhHTMLItem::LineBreak, lb ? lb->Align : 0, current->Indent);
            } else if (name == QLatin1String("p")) {
                flush();
                const QString a = attr("align").toLower();
                // Alignment codes are 0 left, 1 centre and 2 right, as lineStartX reads them. A
                // paragraph does not inherit alignment: without the attribute it is left-aligned.
                const int align = a == QLatin1String("center") ? 1 : a == QLatin1String("right") ? 2 : 0;
                const int indent = has("indent") ? readInt(attr("indent")) : current->Indent;
                addBreak(TEnhHTMLItem::Paragraph, align, indent);
                // Carried on to the following runs, so later br and p tags keep this indent until
                // another one is set.
                current->Indent = indent;
            } else if (name == QLatin1String("hr")) {
                flush();
                const TEnhHTMLBreakItem* lb = lastBreak();
                // The rule gets a line to itself between two breaks. It adds no height of its own,
                // so that line is as high as the default font.
                addBreak(TEnhHTMLItem::LineBreak, lb ? lb->Align : 0, current->Indent);
                auto rule = newRunFrom(*current);
                rule->ItemKind = TEnhHTMLItem::Rule;
                // Width 0 means "as wide as the area" and is resolved only at painting, since the
                // area is not known here.
                rule->Width = has("width") ? readInt(attr("width")) : 0;
                rule->Text.clear();
                items.push_back(std::move(rule));
                addBreak(TEnhHTMLItem::LineBreak, lb ? lb->Align : 0, current->Indent);
            } else if (name == QLatin1String("img")) {
                const QString src = attr("src");
                if (!src.isEmpty()) {
                    flush();
                    auto pic = newRunFrom(*current);
                    pic->ItemKind = TEnhHTMLItem::Picture;
                    // The text of a picture holds its source name, with which PaintTextEx asks for
                    // the image again. The pixels are not kept.
                    pic->Text = src;
                    QImage image;
                    RequestImage(src, image);
                    // Attributes win over the image's own size. A picture does not wrap by itself;
                    // its width counts once the next letter is appended.
                    pic->Width = has("width") ? readInt(attr("width")) : image.width();
                    pic->Height = has("height") ? readInt(attr("height")) : image.height();
                    items.push_back(std::move(pic));
                }
            } else if (name == QLatin1String("ul")) {
                flush();
                ++listLevel;
                current->ItemKind = TEnhHTMLItem::ListIndent;
                // One list level is as wide as the widest character of the current font. The
                // closing tag takes off the same amount, provided the font is the same there.
                current->Indent += QFontMetrics(runFont(*current)).maxWidth();
                // The marker holds whatever is typed before the first item; it is never painted.
                current->Text = QStringLiteral(" ");
                flush();
                current->ItemKind = TEnhHTMLItem::TextRun;
                current->Text.clear();
            } else if (name == QLatin1String("/ul")) {
                flush();
                listLevel = qMax(0, listLevel - 1);
                current->Indent = qMax(0, current->Indent - QFontMetrics(runFont(*current)).maxWidth());
                dropTrailingLineBreak();
                addBreak(TEnhHTMLItem::LineBreak, 0, current->Indent);
            } else if (name == QLatin1String("li")) {
                flush();
                dropTrailingLineBreak();
                // Every item opens a line of its own at the list's indent; the bullet is painted
                // to the left of that position.
                auto* li = addBreak(TEnhHTMLItem::ListItem, 0, current->Indent);
                li->ListNumber = -1;
            }
            continue;
        }
        if (c == u'\r') {
            // Line ends in the source add no blank: "one", CR LF, "two" comes out as "onetwo".
            // Visible breaks come from tags.
            i += (i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
            continue;
        }
        if (c == u'&') {
            const qsizetype semi = text.indexOf(u';', i + 1);
            // Leaves the loop, not the method: the text collected so far is still stored below,
            // and everything from the "&" on is dropped.
            if (semi < 0)
                break; // the text ends inside an entity
            const QString entity = text.mid(i + 1, semi - i - 1);
            // Everything up to the next ";" counts as the entity, however far away it is, and an
            // unknown name vanishes. "a & b; c" therefore becomes "a c", and a literal ampersand
            // has to be written "&amp;".
            i = semi + 1;
            if (entity.startsWith(u'#')) {
                bool ok = false;
                const uint code = entity.mid(1).toUInt(&ok, 10);
                // An unreadable or out-of-range number becomes a blank, and so does 32, so that it
                // is collapsed like a typed one.
                if (!ok || code == 32 || code > 0x10FFFF) {
                    appendSpace();
                } else if (code > 0xFFFF) {
                    // Beyond the basic plane: a surrogate pair, not a cut 16-bit value.
                    const char32_t cp = code;
                    const QString pair = QString::fromUcs4(&cp, 1);
                    for (QChar u : pair)
                        append(u);
                } else {
                    append(QChar(char16_t(code)));
                }
                continue;
            }
            const QString e = entity.toLower();
            // nbsp stays U+00A0 in the stored text, so the wrap code does not see it as a place to
            // cut. It becomes an ordinary blank only for measuring and drawing.
            static const std::map<QString, char16_t> named = {
                {"nbsp", 0x00A0}, {"amp", u'&'}, {"quot", u'"'}, {"gt", u'>'}, {"lt", u'<'}, {"euro", 0x20AC},
                {"sect", 0x00A7}, {"reg", 0x00AE}, {"copy", 0x00A9}, {"para", 0x00B6}, {"trade", 0x2122},
            };
            const auto it = named.find(e);
            if (it != named.end())
                append(QChar(it->second));
            continue;
        }
        if (c == u' ') {
            appendSpace();
            ++i;
            continue;
        }
        append(c);
        ++i;
    }
    if (!current->Text.isEmpty())
        items.push_back(std::move(current));
    // Guarantees that the list opens with a break, on which the casts in measureLines and HitTest
    // depend. Even an empty caption therefore has one line of the default height.
    if (items.empty() || items.front()->ItemKind != TEnhHTMLItem::Paragraph) {
        auto p = std::make_unique<TEnhHTMLBreakItem>();
        p->ItemKind = TEnhHTMLItem::Paragraph;
        p->FontName = data_.DefaultFont;
        p->FontHeight = data_.DefaultHeight;
        items.insert(items.begin(), std::move(p));
    }
}

// Every width in the layout comes from here. Only text runs are cached, as the wrap test asks for
// the same stored runs again with each new letter. Advances of 7, 7 and 6 give 7 + 7 + 6 + 1 = 21.
int TEnhHTMLRender::itemWidth(TEnhHTMLItem& item)
{
    switch (item.ItemKind) {
    case TEnhHTMLItem::TextRun: {
        if (item.CachedWidth < 0) {
            // The single-line extent the text layout routine measures, plus one.
            const QFontMetrics fm(runFont(item));
            int w = 0;
            for (QChar c : item.Text)
                w += fm.horizontalAdvance(c == QChar(0x00A0) ? QChar(u' ') : c);
            item.CachedWidth = w + 1;
        }
        return item.CachedWidth;
    }
    case TEnhHTMLItem::Picture:
    case TEnhHTMLItem::Rule: return item.Width;
    case TEnhHTMLItem::ListIndent: return QFontMetrics(runFont(item)).maxWidth();
    case TEnhHTMLItem::ListItem: return QFontMetrics(runFont(item)).averageCharWidth();
    default: return 0;
    }
}

// Also sets descent, the part below the baseline, which is 0 for everything but text. A paragraph
// that is not the first is half a line higher: a default height of 12 gives 18. As text sits at
// the bottom of its line, that extra shows as a gap above it.
int TEnhHTMLRender::itemHeight(const TEnhHTMLItem& item, int& descent, bool first)
{
    descent = 0;
    switch (item.ItemKind) {
    case TEnhHTMLItem::TextRun: {
        const QFontMetrics fm(runFont(item));
        descent = fm.descent();
        return qAbs(fm.height());
    }
    case TEnhHTMLItem::Picture: return item.Height;
    case TEnhHTMLItem::WrapBreak:
    case TEnhHTMLItem::LineBreak:
    case TEnhHTMLItem::ListItem: return qAbs(data_.DefaultHeight);
    case TEnhHTMLItem::Paragraph:
        return first ? qAbs(data_.DefaultHeight) : MulDiv(qAbs(data_.DefaultHeight), 3, 2);
    default: return 0;
    }
}

// A line is a break and all items up to the next one; its totals go into that break. The do loop
// always takes the break itself first, so empty lines get a height and the scan always advances.
void TEnhHTMLRender::measureLines()
{
    auto& items = data_.Items;
    int widest = 0, total = 0;
    size_t i = 0;
    while (i < items.size()) {
        auto* br = static_cast<TEnhHTMLBreakItem*>(items[i].get());
        int width = br->Indent, height = 0, descent = 0;
        size_t j = i;
        do {
            TEnhHTMLItem& item = *items[j];
            width += itemWidth(item);
            int d;
            int h = itemHeight(item, d, j == 0);
            if (item.ItemKind == TEnhHTMLItem::TextRun && (item.Flags & TEnhHTMLItem::IsSub)) {
                // Makes room below the line: a subscript font 16 pixels high counts as 20, with
                // its descent grown by 4.
                d += h / 4;
                h += h / 4;
            } else if (item.ItemKind == TEnhHTMLItem::TextRun && (item.Flags & TEnhHTMLItem::IsSup)) {
                // Makes room above: a superscript 18 high with descent 4 counts as 18 + 12 = 30
                // with descent -5. The negative value drops out, because the line's descent starts
                // at 0.
                d -= h / 2;
                h += 2 * h / 3;
            }
            if (!item.IsBreak() || item.ItemKind == TEnhHTMLItem::ListItem || true)
                item.Height = item.IsBreak() ? item.Height : h;
            height = qMax(height, h);
            descent = qMax(descent, d);
            ++j;
        } while (j < items.size() && !items[j]->IsBreak());
        br->Width = width;
        br->Height = height;
        br->Descent = descent;
        widest = qMax(widest, width);
        total += height;
        i = j;
    }
    data_.TextSize = QSize(widest, total);
}

// In a width of 201 a line of 100 starts at 50 when centred and at 100 when right-aligned. The
// larger of the two widths is used, so a line too wide for the area starts at its left edge and
// not far outside it.
int TEnhHTMLRender::lineStartX(const TEnhHTMLBreakItem& br, int width) const
{
    const int lw = br.Width;
    switch (br.Align) {
    case 1: return (qMax(width, lw) - lw - 1) / 2;
    case 2: return qMax(width, lw) - lw - 1;
    default: return br.Indent;
    }
}

// The plain form: with the overrides off, the invalid colours passed here are not used for any
// run.
void TEnhHTMLRender::PaintText(QPainter& p, QPoint origin, const QColor& contrastColor, const QRect& rect)
{
    PaintTextEx(p, origin, contrastColor, QColor(), QColor(), QColor(), QColor(), false, rect);
}

// Paints in one pass, moving x by the same widths as the layout and y by the stored line heights.
// The origin is the scroll offset and is subtracted from every position. The two unnamed colours
// have no effect.
void TEnhHTMLRender::PaintTextEx(QPainter& p, QPoint origin, const QColor& contrastColor, const QColor&,
                                 const QColor&, const QColor& overrideBg, const QColor& overrideText,
                                 bool useOverrides, const QRect& rect)
{
    data_.LastRect = rect;
    const int bw = rect.width() + 1, bh = rect.height() + 1;
    p.save();
    p.setClipRect(QRect(rect.topLeft(), QSize(bw, bh)), Qt::IntersectClip);
    p.translate(rect.topLeft());
    int x = 0, y = 0;
    const TEnhHTMLBreakItem* line = nullptr;
    for (auto& ptr : data_.Items) {
        TEnhHTMLItem& item = *ptr;
        if (item.IsBreak()) {
            // The height added is that of the line just finished; the new line's own height
            // follows at the next break.
            if (line)
                y += line->Height;
            // Lines are in order from top to bottom, so once one starts below the visible area
            // nothing after it can show.
            if (y > bh + origin.y())
                break;
            line = static_cast<const TEnhHTMLBreakItem*>(&item);
            x = lineStartX(*line, bw);
            if (item.ItemKind == TEnhHTMLItem::ListItem) {
                const QFontMetrics fm(runFont(item));
                const int d = fm.averageCharWidth();
                const int top = line->Descent + (line->Height - line->Descent - d) / 2 + y - origin.y();
                p.setPen(Qt::NoPen);
                p.setBrush(item.FontColor.isValid() ? item.FontColor : data_.DefaultColor);
                p.drawEllipse(QRect(x - origin.x() - d - 1, top, d, d));
            }
            x += itemWidth(item);
            continue;
        }
        if (!line)
            continue;
        switch (item.ItemKind) {
        case TEnhHTMLItem::Picture: {
            QImage image;
            RequestImage(item.Text, image);
            if (!image.isNull()) {
                // The bottom left pixel gives the transparent colour, the usual convention for
                // classic bitmaps. The null test has to come first, as a null image has no such
                // pixel.
                const QColor key = image.pixelColor(0, image.height() - 1);
                DrawTransparentBitmap(p, image, x - origin.x(), y - origin.y(), QRect(0, 0, item.Width, item.Height), key);
            }
            // Moves on even when no image was delivered, so the text behind it stays where it was
            // measured.
            x += item.Width;
            break;
        }
        case TEnhHTMLItem::Rule: {
            const int w = item.Width ? item.Width : qMax(line->Width, bw);
            TRect band{x - origin.x(), y - origin.y() + line->Height / 2, x - origin.x() + w,
                       y - origin.y() + line->Height / 2 + 2};
            TRect inner;
            DrawEdgeLines(p, band, clBtnShadow(), inner, ebsAll, clBtnFace());
            x += item.Width;
            break;
        }
        case TEnhHTMLItem::TextRun: {
            // Override colours replace only what the caption did not colour itself. A link keeps
            // LinkColor in either case, though an override background can still apply to it.
            const bool explicitColour = item.ColorCount > 0;
            const int w = itemWidth(item);
            QColor bg = item.FontBgColor;
            if (useOverrides && !explicitColour)
                bg = overrideBg;
            QColor fg = (item.Flags & TEnhHTMLItem::IsLink) ? data_.LinkColor : item.FontColor;
            if (useOverrides && !explicitColour && !(item.Flags & TEnhHTMLItem::IsLink))
                fg = overrideText;
            // Applied last, so it shifts link and override colours as well: darker when the
            // contrast colour is light, lighter when it is dark.
            if (contrastColor.isValid())
                fg = RGBToHLS(contrastColor).L > 128 ? DarkenColor(fg, 50) : LightenColor(fg, 50);
            const QFont f = runFont(item);
            const QFontMetrics fm(f);
            // All runs of a line share this baseline, whatever their fonts. With y 0, height 18
            // and descent 3 it lies at 15.
            int baseline = y - origin.y() + line->Height - line->Descent;
            if (item.Flags & TEnhHTMLItem::IsSup)
                baseline -= item.Height / 2;
            else if (item.Flags & TEnhHTMLItem::IsSub)
                baseline += item.Height / 4;
            if (bg.isValid())
                p.fillRect(QRect(x - origin.x(), baseline - fm.ascent(), w, fm.height()), bg);
            p.setFont(f);
            p.setPen(fg);
            QString shown = item.Text;
            shown.replace(QChar(0x00A0), u' ');
            p.drawText(x - origin.x(), baseline, shown);
            x += w;
            break;
        }
        default:
            x += itemWidth(item);
            break;
        }
    }
    p.restore();
}

// Looks for the first line whose bottom lies below the point, then walks its items from left to
// right. The point is relative to the area's top left corner, as only the width of rect is used.
// The result is null beside the text or below it. A returned item belongs to data_.Items and is
// gone after the next PrepareText.
const TEnhHTMLItem* TEnhHTMLRender::HitTest(QPoint pt, QPoint origin, const QRect& rect)
{
    auto& items = data_.Items;
    int bottom = 0;
    size_t i = 0;
    while (i < items.size()) {
        auto* br = static_cast<TEnhHTMLBreakItem*>(items[i].get());
        bottom += br->Height;
        size_t end = i + 1;
        while (end < items.size() && !items[end]->IsBreak())
            ++end;
        if (bottom > pt.y() + origin.y()) {
            int x = lineStartX(*br, rect.width());
            const int px = pt.x() + origin.x(), py = pt.y() + origin.y();
            for (size_t j = i; j < end; ++j) {
                TEnhHTMLItem& item = *items[j];
                const int w = itemWidth(item);
                int h = item.Height;
                int shift = 0;
                if (item.ItemKind == TEnhHTMLItem::TextRun && (item.Flags & (TEnhHTMLItem::IsSub | TEnhHTMLItem::IsSup))) {
                    // The stored height of these runs includes the room made in measureLines, so
                    // the plain font height is used instead, moved up by half for a superscript.
                    h = QFontMetrics(runFont(item)).height();
                    if (item.Flags & TEnhHTMLItem::IsSup)
                        shift = h / 2;
                }
                // Breaks are never returned, but their width still counts, so the text after a
                // bullet is found in its place.
                if (!item.IsBreak() && x <= px && px <= x + w && py >= bottom - h - shift && py <= bottom - shift)
                    return &item;
                x += w;
            }
            return nullptr;
        }
        i = end;
    }
    return nullptr;
}

bool TEnhHTMLRender::IsCursorOverLink(QPoint pt, QPoint origin, QString& href, const QRect& rect)
{
    // Emptied first, so no old address is left when nothing is hit. The result can be true with an
    // empty href, for an anchor without that attribute. Pictures inside a link count too, as they
    // carry its flag.
    href.clear();
    const TEnhHTMLItem* item = HitTest(pt, origin, rect);
    if (item && (item->Flags & TEnhHTMLItem::IsLink)) {
        href = item->HRef;
        return true;
    }
    return false;
}

} // namespace orv
