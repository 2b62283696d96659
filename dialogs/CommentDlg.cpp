/*
 * Asks for a one-line comment and supplies the small picture that stands beside it. CommentPicture
 * takes the bitmap from the program's resources and makes its background transparent, or draws a
 * substitute when there is none. The dialog itself stores nothing: the caller runs it, checks the
 * result and then reads Comment().
 */
#include "dialogs/CommentDlg.h"

#include "dialogs/DialogCommon.h"
#include "dialogs/RecordTextField.h"
#include "platform/Resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace orv {

namespace {

// A pencil over a line: the picture beside "Comment" when the resources have none.
QPixmap drawnCommentPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    // The pencil is drawn lying flat with its tip at (-8, 0), then turned by -45 degrees around
    // (8, 7). The tip lands near (2.3, 12.7), at the lower left just above the line.
    p.translate(8, 7);
    p.rotate(-45);
    p.setBrush(QColor(240, 190, 40));
    p.setPen(QPen(QColor(120, 80, 0), 0.8));
    p.drawRect(QRectF(-5, -1.8, 9, 3.6));
    p.setBrush(QColor(230, 120, 120));
    p.drawRect(QRectF(4, -1.8, 2, 3.6));
    QPolygonF tip;
    tip << QPointF(-5, -1.8) << QPointF(-8, 0) << QPointF(-5, 1.8);
    p.setBrush(QColor(240, 220, 180));
    p.drawPolygon(tip);
    return pm;
}

} // namespace

QPixmap CommentPicture()
{
    QImage bmp = ResourceModule::program().bitmap(QStringLiteral("1500"));
    if (bmp.isNull())
        return drawnCommentPicture();
    // Automatic transparency: the colour of the bottom-left pixel is see-through.
    bmp = bmp.convertToFormat(QImage::Format_ARGB32);
    // Kept in a variable because the loop overwrites this very pixel. The comparison covers the
    // whole image, so matching pixels inside the drawing turn transparent too, not only those
    // joined to the corner.
    const QRgb key = bmp.pixel(0, bmp.height() - 1);
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            if (bmp.pixel(x, y) == key)
                bmp.setPixel(x, y, 0);
    return QPixmap::fromImage(bmp);
}

TfmComment::TfmComment(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Comment this game"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Image1 = new QLabel(this);
    Image1->setFixedSize(16, 16);
    Image1->setPixmap(CommentPicture());
    Label1 = new QLabel(QStringLiteral("Comment"), this);
    Edit1 = new QLineEdit(this);
    MakeRecordTextField(Edit1, kCommentMax);
    // Room for kCommentMax letters "n"; a comment of wider letters scrolls.
    Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance(QString(kCommentMax, QLatin1Char('n'))));
    Label1->setBuddy(Edit1);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });

    auto* head = new QHBoxLayout;
    head->addWidget(Image1);
    head->addWidget(Label1);
    head->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(Edit1);
    main->addSpacing(6);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
}

// The text can still be read after the dialog has closed, and after Cancel as well, so the result
// has to be checked first.
QString TfmComment::Comment() const
{
    return Edit1->text();
}

void TfmComment::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; the focus then stays where the player left it.
    if (!event->spontaneous())
        Edit1->setFocus();
}

void TfmComment::reject()
{
    done(ModalResult::Cancel);
}

} // namespace orv
