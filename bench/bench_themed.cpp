// Costs of the themed widgets: painting a three-item radio group and a push button with
// glyph and caption in the classic look and through the desktop's style, preparing and
// painting a 1 KB caption in mark-up, and saving and loading a 1,000-value INI tree.

#include "platform/ThemeProvider.h"
#include "widgets/themed/EnhCheckItemGrp.h"
#include "widgets/themed/EnhIni.h"
#include "widgets/themed/EnhPopBtn.h"
#include "widgets/themed/HTMLRender.h"

#include <benchmark/benchmark.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

using namespace orv;

namespace {

// The font file is registered once for the whole process, by the static's initialiser. If it can't
// be loaded, the family list is empty and the family is asked for by name instead. The size is in
// pixels, so that the text does not grow with the screen's resolution.
QFont benchFont()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList fams = QFontDatabase::applicationFontFamilies(id);
        return fams.isEmpty() ? QStringLiteral("DejaVu Sans") : fams.first();
    }();
    QFont f(family);
    f.setPixelSize(11);
    return f;
}

// The group, its buttons and the form around them, composed the way a paint does.
void paintRadioGroup(benchmark::State& state, ThemeProvider& provider)
{
    // Declared before the form, so the provider is in force when the widgets are made and is
    // released only after they are gone.
    ScopedThemeProvider scope(provider);
    QWidget form;
    form.setFont(benchFont());
    // The form owns the group and deletes it.
    auto* group = new TEnhRadioGroup(&form);
    group->SetCaption("Undo");
    group->setGeometry(10, 10, 279, 99);
    for (const char* item : {"&Unlimited", "&Last move only", "&None"})
        group->Items().Add(item);
    group->SetItemIndex(0);
    form.resize(300, 120);
    // Shown before the loop, so that the work Qt does at a first show does not fall into the timed
    // rounds.
    form.show();
    for (auto _ : state) {
        // The group and its buttons each compose an image of their own, so one round makes one
        // image for the group and one more for each button.
        QImage g = group->Compose();
        benchmark::DoNotOptimize(g);
        for (int i = 0; i < group->ButtonCount(); ++i) {
            QImage b = group->Button(i)->Compose();
            benchmark::DoNotOptimize(b);
        }
    }
}

void BM_RadioGroupPaintClassic(benchmark::State& state)
{
    NullThemeProvider classic;
    paintRadioGroup(state, classic);
}
BENCHMARK(BM_RadioGroupPaintClassic)->Unit(benchmark::kMicrosecond);

// The same painting as the classic benchmark with only the provider changed, so the difference
// between the two times is the cost of the style.
void BM_RadioGroupPaintStyled(benchmark::State& state)
{
    StyleThemeProvider styled;
    paintRadioGroup(state, styled);
}
BENCHMARK(BM_RadioGroupPaintStyled)->Unit(benchmark::kMicrosecond);

// Adds numbered pieces until there are at least 1024 characters, then cuts to exactly that. Pieces
// 0 to 9 have 101 characters each, 1010 together, so only 14 characters of piece 10 remain and the
// text ends in the unfinished tag "<b". The renderer thus meets broken mark-up too.
QString kilobyteCaption()
{
    QString text;
    int i = 0;
    while (text.size() < 1024) {
        text += QStringLiteral("Plain words <b>bold %1</b> and <font color=#C00000 size=+1>red</font> "
                               "with <a href=\"x%1\">a link</a><br>")
                    .arg(i++);
    }
    return text.left(1024);
}

void BM_HtmlPrepareText1K(benchmark::State& state)
{
    TEnhHTMLRender render;
    render.Data().DefaultFont = benchFont().family();
    const QString text = kilobyteCaption();
    for (auto _ : state) {
        render.PrepareText(text);
        // The size is read in each round, so whatever work it takes is timed along with the
        // preparation.
        benchmark::DoNotOptimize(render.TextSize());
    }
}
BENCHMARK(BM_HtmlPrepareText1K)->Unit(benchmark::kMicrosecond);

// The text is prepared once before the loop, so that only the painting is timed.
void BM_HtmlPaintText1K(benchmark::State& state)
{
    TEnhHTMLRender render;
    render.Data().DefaultFont = benchFont().family();
    render.PrepareText(kilobyteCaption());
    const QSize size = render.TextSize();
    // The size is known only after PrepareText. With the extra pixel each way, even an empty size
    // gives an image that a painter can open.
    QImage target(size + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Made anew in each round and closed at its end, since an image takes only one painter at
        // a time. Opening it is part of the time.
        QPainter p(&target);
        render.PaintText(p, QPoint(0, 0), QColor(), QRect(QPoint(0, 0), size));
    }
}
BENCHMARK(BM_HtmlPaintText1K)->Unit(benchmark::kMicrosecond);

// ---- push buttons and the INI storage --------------------------------------------------------

// A 16 x 16 glyph with a black mark on the olive transparent colour.
QImage benchGlyph()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(0x80, 0x80, 0x00));
    // A triangle pointing right: row 3 is 1 pixel wide, rows 7 and 8 are 5 wide, row 12 is 1
    // again. Only the two tips are black, the rest is red.
    for (int y = 3; y < 13; ++y)
        for (int x = 4; x < 4 + (y < 8 ? y - 2 : 13 - y); ++x)
            img.setPixelColor(x, y, y == 3 || y == 12 ? Qt::black : QColor(200, 30, 30));
    return img;
}

// Works like paintRadioGroup, with a single button: the provider is set first, the form owns the
// button, and each round composes one image.
void paintPopupButton(benchmark::State& state, ThemeProvider& provider)
{
    ScopedThemeProvider scope(provider);
    QWidget form;
    form.setFont(benchFont());
    auto* button = new TEnhPopupButton(&form);
    button->SetCaption("&Statistics");
    // Set for both providers alike, so that the two benchmarks differ in nothing else.
    button->SetOldStyled(true);
    button->SetGlyph(benchGlyph());
    button->setGeometry(10, 10, 90, 25);
    form.resize(120, 50);
    form.show();
    for (auto _ : state) {
        QImage face = button->Compose();
        benchmark::DoNotOptimize(face);
    }
}

void BM_PopupButtonPaintClassic(benchmark::State& state)
{
    NullThemeProvider classic;
    paintPopupButton(state, classic);
}
BENCHMARK(BM_PopupButtonPaintClassic)->Unit(benchmark::kMicrosecond);

void BM_PopupButtonPaintStyled(benchmark::State& state)
{
    StyleThemeProvider styled;
    paintPopupButton(state, styled);
}
BENCHMARK(BM_PopupButtonPaintStyled)->Unit(benchmark::kMicrosecond);

// 1,000 values of every kind in 50 keys of two levels.
void fillIni(TEnhIniFile& ini)
{
    for (int i = 0; i < 1000; ++i) {
        // 25 and 2 have no common factor, so all 50 pairs occur, with 20 values in each; i = 27
        // goes to \Section2\Sub1.
        const QByteArray key = "\\Section" + QByteArray::number(i % 25) + "\\Sub" + QByteArray::number(i % 2);
        const QByteArray name = "Value" + QByteArray::number(i);
        // The kinds take turns, 250 values of each. Even i are strings and booleans and go to
        // Sub0; odd i are integers and binary data and go to Sub1.
        switch (i % 4) {
        case 0:
            ini.WriteString(key, name, "some text " + QByteArray::number(i));
            break;
        case 1:
            // The type is set first because the entry fetched next is used without a null check,
            // so it has to exist by then.
            ini.SetValueType(key, name, ivtInteger);
            ini.GetValueEntry(key, name)->Integer = i * 37;
            break;
        case 2:
            ini.SetValueType(key, name, ivtBoolean);
            ini.GetValueEntry(key, name)->Bool = i % 3 == 0;
            break;
        default:
            ini.SetValueType(key, name, ivtBinary);
            // Twelve equal bytes holding the low eight bits of i: 259 gives bytes of 3.
            ini.GetValueEntry(key, name)->Binary = QByteArray(12, char(i));
            break;
        }
    }
}

// Times either saving or loading, not both in one round. The path and mode are set and the tree
// saved once before the loop, so that a load finds its file. Loads go into the same object that
// was filled here, not into an empty one.
void iniRoundTrip(benchmark::State& state, bool binary, bool load)
{
    QTemporaryDir dir;
    TEnhIniFile ini;
    ini.SetBinaryMode(binary);
    ini.SetPath(dir.filePath(binary ? "tree.bin" : "tree.ini"));
    fillIni(ini);
    ini.Save();
    for (auto _ : state) {
        if (load)
            ini.Load();
        else
            ini.Save();
    }
}

// The first flag picks the binary format over text, the second loading over saving.
void BM_IniSaveText1000(benchmark::State& state) { iniRoundTrip(state, false, false); }
void BM_IniLoadText1000(benchmark::State& state) { iniRoundTrip(state, false, true); }
void BM_IniSaveBinary1000(benchmark::State& state) { iniRoundTrip(state, true, false); }
void BM_IniLoadBinary1000(benchmark::State& state) { iniRoundTrip(state, true, true); }
BENCHMARK(BM_IniSaveText1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IniLoadText1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IniSaveBinary1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IniLoadBinary1000)->Unit(benchmark::kMicrosecond);

} // namespace
