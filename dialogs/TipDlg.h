#pragma once

// The tip of the day. The tips file holds one tip per line; the dialog shows line
// TipIndex and moves the index on, back to 1 after the last line. The caller keeps
// TipIndex and the "Show tips at startup" box between runs.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

#include "dialogs/ThemedMembers.h"

namespace orv {

// "orvtips.dat" in the program's folder.
QString DefaultTipsFile();

struct TipRead {
    enum Status {
        Read,     // Tip holds line TipIndex (or the last line when the file is shorter)
        NoTip,    // the file has no line to show (it is empty)
        Missing,  // the file cannot be opened
        Damaged,  // the file or the line is not text a tip can be
    };
    Status status = NoTip;
    QString Tip;
    int NextIndex = 1;  // what TipIndex becomes
    QString Error;      // why nothing was read (Missing, Damaged)
};

// Reads the tip at tipIndex (1-based; an index below 1 counts as 1) from the tips file.
// The index moves on by one, or back to 1 when the file ended with this line; a file
// that cannot be opened leaves it where it was. A file larger than 1 MiB, or a line
// holding control characters, is refused as damaged and shows nothing. Lines may end
// in CR LF or LF and are read as UTF-8 when they are valid UTF-8, else as Windows-1252.
TipRead ReadTip(const QString& path, int tipIndex);

class TfmTipOfTheDay : public QDialog {
    Q_OBJECT
public:
    explicit TfmTipOfTheDay(QWidget* parent = nullptr);

    // Set by the caller before showing; TipIndex is read back afterwards.
    QString TipsFile;
    int TipIndex = 1;

    // Shows the next tip (also what opening the dialog does).
    void NextBtnClick();
    // The outcome of the last reading.
    const TipRead& LastRead() const { return last_; }

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* TipText = nullptr;
    TEnhCheckBox* cbNextTime = nullptr;
    TEnhPopupButton* NextBtn = nullptr;
    TEnhPopupButton* OkBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    TipRead last_;
};

} // namespace orv
