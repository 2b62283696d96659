/*
 * Reads single lines from a text file of tips and shows them in a dialog with a drawn light bulb.
 * Each showing of the dialog and each press of Next Tip goes through NextBtnClick, which calls
 * ReadTip with the current index, stores the index it returns and puts the tip or the error into
 * the label. ReadTip keeps no state between calls: it opens the file afresh and counts lines from
 * the start. TipsFile and TipIndex must therefore be set before the dialog is shown.
 */
#include "dialogs/TipDlg.h"
#include "platform/AtomicFile.h"
#include "dialogs/ThemedMembers.h"

#include "dialogs/DialogCommon.h"
#include "platform/Ansi.h"
#include "platform/Folders.h"
#include "platform/Resources.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace orv {

namespace {

// In bytes; a file of exactly 1048576 still passes. The limit also bounds how much one readLine
// can load.
constexpr qint64 kMaxTipsFileSize = 1 << 20;

QString decodeLine(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the line count as an error instead of being
    // held back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs when the result is converted to QString, so the type must be spelled out
    // here: with auto, hasError would be asked before any byte was looked at.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromAnsi(bytes);
}

// A tab is the one control character let through. An empty line passes too and is shown as an
// empty tip.
bool isTipText(const QString& line)
{
    for (const QChar c : line)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            return false;
    return true;
}

// A light bulb: the picture beside the tips.
QPixmap bulbPicture()
{
    QPixmap pm(48, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glass(QPointF(20, 18), 22);
    glass.setColorAt(0, QColor(255, 255, 230));
    glass.setColorAt(0.6, QColor(255, 235, 120));
    glass.setColorAt(1, QColor(230, 180, 40));
    QPainterPath bulb;
    // The outline starts and ends at the neck, 16 to 32 across at y = 44; closing the path draws
    // the line between the two ends.
    bulb.moveTo(16, 44);
    bulb.cubicTo(16, 34, 5, 30, 5, 19);
    bulb.cubicTo(5, 9, 14, 3, 24, 3);
    bulb.cubicTo(34, 3, 43, 9, 43, 19);
    bulb.cubicTo(43, 30, 32, 34, 32, 44);
    bulb.closeSubpath();
    p.setPen(QPen(QColor(120, 90, 10), 1.5));
    p.setBrush(glass);
    p.drawPath(bulb);
    p.setPen(QPen(QColor(160, 110, 20), 1.2));
    p.drawLine(QPointF(20, 44), QPointF(21, 26));
    p.drawLine(QPointF(28, 44), QPointF(27, 26));
    p.drawLine(QPointF(21, 26), QPointF(27, 26));
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(170, 170, 175));
    // Three screw bands, 5 high, at y = 45, 50 and 55. The contact below is drawn last so that it
    // overlaps the lowest band, and it ends at 63, inside the 64 of the picture.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(15, 45 + i * 5, 18, 5), 2, 2);
    p.setBrush(QColor(80, 80, 80));
    p.drawEllipse(QRectF(20, 59, 8, 4));
    return pm;
}

} // namespace

QString DefaultTipsFile()
{
    return programFolder() + QStringLiteral("/orvtips.dat");
}

TipRead ReadTip(const QString& path, int tipIndex)
{
    TipRead r;
    const int index = tipIndex < 1 ? 1 : tipIndex;
    // The early returns below, for a file that cannot be opened or is too large, hand back the
    // caller's index as it came, even when it is below 1.
    r.NextIndex = tipIndex;
    QFile file(path);
    if (!openRegularFile(file, QIODevice::ReadOnly)) {
        r.status = TipRead::Missing;
        r.Error = QStringLiteral("The tips file %1 cannot be opened.").arg(shownPath(path));
        return r;
    }
    if (file.size() > kMaxTipsFileSize) {
        r.status = TipRead::Damaged;
        r.Error = QStringLiteral("The tips file %1 is damaged: it is too large.").arg(shownPath(path));
        return r;
    }
    QByteArray line;
    int read = 0;
    // Stops at the wanted line or at the end of the file, whichever comes first. With three lines,
    // index 7 leaves the third in line and read at 3.
    while (!file.atEnd() && read < index) {
        line = file.readLine();
        ++read;
    }
    // Set before the line is checked, so a damaged line is passed over by the next call. With
    // three lines, index 2 gives 3, and index 3 or more gives 1.
    r.NextIndex = file.atEnd() ? 1 : index + 1;
    // index is at least 1, so nothing read means an empty file. Without this test it would count
    // as an empty tip.
    if (read == 0) {
        r.status = TipRead::NoTip;
        return r;
    }
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const QString tip = decodeLine(line);
    if (!isTipText(tip)) {
        r.status = TipRead::Damaged;
        r.Error = QStringLiteral("The tips file %1 is damaged at line %2.").arg(shownPath(path)).arg(read);
        return r;
    }
    r.status = TipRead::Read;
    r.Tip = tip;
    return r;
}

TfmTipOfTheDay::TfmTipOfTheDay(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* stripe = new QFrame(this);
    // A plain child frame does not paint its own background, so the palette colours here and on
    // the page would not show without this.
    stripe->setAutoFillBackground(true);
    QPalette sp = stripe->palette();
    sp.setColor(QPalette::Window, palette().color(QPalette::Dark));
    stripe->setPalette(sp);
    stripe->setFixedWidth(64);
    Image1 = new QLabel(stripe);
    Image1->setPixmap(bulbPicture());
    auto* stripeLayout = new QVBoxLayout(stripe);
    stripeLayout->setContentsMargins(8, 12, 8, 8);
    stripeLayout->addWidget(Image1, 0, Qt::AlignHCenter | Qt::AlignTop);
    stripeLayout->addStretch();

    auto* page = new QFrame(this);
    page->setAutoFillBackground(true);
    QPalette pp = page->palette();
    pp.setColor(QPalette::Window, Qt::white);
    pp.setColor(QPalette::WindowText, Qt::black);
    page->setPalette(pp);
    Label1 = new QLabel(QStringLiteral("  Did you know..."), page);
    QFont head = Label1->font();
    head.setBold(true);
    head.setPointSizeF(head.pointSizeF() * 1.5);
    Label1->setFont(head);
    auto* rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    TipText = new QLabel(page);
    TipText->setWordWrap(true);
    TipText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    TipText->setMinimumHeight(110);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(10, 12, 14, 12);
    pageLayout->addWidget(Label1);
    pageLayout->addWidget(rule);
    pageLayout->addSpacing(4);
    pageLayout->addWidget(TipText, 1);

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Sunken);
    // A long tip makes the page taller rather than being cut off.
    panel->setFixedWidth(400);
    panel->setMinimumHeight(190);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(stripe);
    panelLayout->addWidget(page, 1);

    cbNextTime = ThemedCheckBox(QStringLiteral("Show tips at startup"), this);
    NextBtn = ThemedButton(QStringLiteral("&Next Tip"), this);
    OkBtn = ThemedButton(QStringLiteral("&Close"), this);
    OkBtn->SetDefault(true);
    connect(NextBtn, &QPushButton::clicked, this, &TfmTipOfTheDay::NextBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbNextTime);
    buttons->addStretch();
    buttons->addWidget(NextBtn);
    buttons->addWidget(OkBtn);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons);
    // Keeps the window at its layout's size hint: it grows for a long tip and cannot be resized by
    // hand. The panel's minimum height keeps short tips from shrinking it.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

// The index moves on as soon as the tip is read, so the caller gets back the number of the tip to
// show next time. An empty file gives neither tip nor error, and the label keeps its text.
void TfmTipOfTheDay::NextBtnClick()
{
    last_ = ReadTip(TipsFile, TipIndex);
    TipIndex = last_.NextIndex;
    if (last_.status == TipRead::Read)
        TipText->setText(last_.Tip);
    else if (!last_.Error.isEmpty())
        TipText->setText(last_.Error);
}

void TfmTipOfTheDay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show made by the program reads a tip; restoring a minimized window does not use one
    // up.
    if (!event->spontaneous())
        NextBtnClick();
}

// Gives Esc and the close box a result of their own, apart from the Ok of the Close button.
void TfmTipOfTheDay::reject()
{
    done(ModalResult::Cancel);
}

} // namespace orv
