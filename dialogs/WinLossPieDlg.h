#pragma once

// The win/loss pie of one game, opened from the statistics. The caller sets the
// captions and the slices.

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

class QChart;
class QChartView;
class QGroupBox;
class QPieSeries;
class QPushButton;

namespace orv {

struct TRecordDialogContext;

struct PieSlice {
    double Value = 0;
    QString Label;
    QColor Colour;
};

// The slices of a game's won and lost count: "Won - 66.7%" in red and "Lost - 33.3%" in
// lime, each only when its count is above zero; the percentages are of won + lost.
QList<PieSlice> WinLossSlices(int won, int lost);

class TstatGraph : public QDialog {
    Q_OBJECT
public:
    explicit TstatGraph(QWidget* parent = nullptr);

    void AddSlice(const PieSlice& slice);
    void SetSlices(const QList<PieSlice>& slices);

    QPushButton* Button1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QChartView* ChartView = nullptr;
    QChart* Chart1 = nullptr;
    QPieSeries* Series1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};

// The pie of one game's wins and losses, captioned with its name, run modally.
void ShowWinLossPie(const TRecordDialogContext& Context, const QString& GameName, int Won, int Lost,
                    QWidget* Parent);

} // namespace orv
