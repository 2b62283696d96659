// Costs of the themed widgets: painting a three-item radio group in the classic look and
// through the desktop's style, and preparing and painting a 1 KB caption in mark-up.

#include "platform/ThemeProvider.h"
#include "widgets/themed/EnhCheckItemGrp.h"
#include "widgets/themed/HTMLRender.h"

#include <benchmark/benchmark.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <memory>

using namespace orv;

namespace {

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
    ScopedThemeProvider scope(provider);
    QWidget form;
    form.setFont(benchFont());
    auto* group = new TEnhRadioGroup(&form);
    group->SetCaption("Undo");
    group->setGeometry(10, 10, 279, 99);
    for (const char* item : {"&Unlimited", "&Last move only", "&None"})
        group->Items().Add(item);
    group->SetItemIndex(0);
    form.resize(300, 120);
    form.show();
    for (auto _ : state) {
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

void BM_RadioGroupPaintStyled(benchmark::State& state)
{
    StyleThemeProvider styled;
    paintRadioGroup(state, styled);
}
BENCHMARK(BM_RadioGroupPaintStyled)->Unit(benchmark::kMicrosecond);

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
        benchmark::DoNotOptimize(render.TextSize());
    }
}
BENCHMARK(BM_HtmlPrepareText1K)->Unit(benchmark::kMicrosecond);

void BM_HtmlPaintText1K(benchmark::State& state)
{
    TEnhHTMLRender render;
    render.Data().DefaultFont = benchFont().family();
    render.PrepareText(kilobyteCaption());
    const QSize size = render.TextSize();
    QImage target(size + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        render.PaintText(p, QPoint(0, 0), QColor(), QRect(QPoint(0, 0), size));
    }
}
BENCHMARK(BM_HtmlPaintText1K)->Unit(benchmark::kMicrosecond);

} // namespace
