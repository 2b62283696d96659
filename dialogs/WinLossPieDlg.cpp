/*
 * Shows wins and losses as a pie of up to two labelled slices. ShowWinLossPie() has
 * WinLossSlices() turn the counts into values, captions and colours, hands them to the dialog and
 * runs it modally.
 */
#include "dialogs/WinLossPieDlg.h"

#include "dialogs/DialogCommon.h"
#include "dialogs/RecordDialogs.h"

#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace orv {

// Counts of zero or less give no slice, and with neither count positive the list is empty, which
// also avoids dividing by zero. Won 3 and lost 1 make a total of 4 and the labels "Won - 75.0%"
// and "Lost - 25.0%".
QList<PieSlice> WinLossSlices(int won, int lost)
{
    QList<PieSlice> slices;
    // Added as doubles, so two large counts cannot overflow an int.
    const double total = static_cast<double>(won > 0 ? won : 0) + (lost > 0 ? lost : 0);
    if (total <= 0)
        return slices;
    if (won > 0)
        slices.append({static_cast<double>(won),
                       QStringLiteral("Won - %1%").arg(won * 100.0 / total, 3, 'f', 1), QColor(255, 0, 0)});
    if (lost > 0)
        slices.append({static_cast<double>(lost),
                       QStringLiteral("Lost - %1%").arg(lost * 100.0 / total, 3, 'f', 1), QColor(0, 255, 0)});
    return slices;
}

TstatGraph::TstatGraph(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Series1 = new QPieSeries;
    Series1->setPieSize(0.62);
    Chart1 = new QChart;
    // The chart takes ownership of the series, and the view below that of the chart, so neither is
    // deleted by hand.
    Chart1->addSeries(Series1);
    Chart1->legend()->hide();
    Chart1->setBackgroundRoundness(0);
    Chart1->setMargins(QMargins(4, 4, 4, 4));
    ChartView = new QChartView(Chart1);
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setInteractive(false);
    ChartView->setMinimumSize(380, 260);

    GroupBox1 = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(ChartView);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(GroupBox1);
    main->addLayout(buttons);
}

void TstatGraph::AddSlice(const PieSlice& slice)
{
    QPieSlice* s = Series1->append(slice.Label, slice.Value);
    s->setColor(slice.Colour);
    s->setBorderColor(slice.Colour.darker(150));
    s->setLabelVisible(true);
    s->setLabelPosition(QPieSlice::LabelOutside);
    // The label's arm is short, as a mark beside the pie rather than a caption far off.
    s->setLabelArmLengthFactor(0.08);
}

void TstatGraph::SetSlices(const QList<PieSlice>& slices)
{
    // clear() deletes the old slices, so the pie can be filled again, but pointers to earlier
    // slices must not be kept.
    Series1->clear();
    for (const PieSlice& s : slices)
        AddSlice(s);
}

void TstatGraph::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window; the dialog then stays where the user put it.
    if (!event->spontaneous())
        CentreOnScreen(this);
}

// Escape and the window's close button arrive here and report the same result as OK, as there is
// nothing to cancel.
void TstatGraph::reject()
{
    done(ModalResult::Ok);
}

void ShowWinLossPie(const TRecordDialogContext& Context, const QString& GameName, int Won, int Lost,
                    QWidget* Parent)
{
    TstatGraph graph(Parent);
    graph.setWindowTitle(GameName);
    graph.GroupBox1->setTitle(QStringLiteral("Win/Loss graph for %1").arg(GameName));
    graph.SetSlices(WinLossSlices(Won, Lost));
    Context.RunModal(graph);
}

} // namespace orv
