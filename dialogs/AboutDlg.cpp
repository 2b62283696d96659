/*
 * Builds the About dialog: a picture with the version, build and contact texts laid over it, and
 * an OK button below. The picture comes from the program's resources or, when that has none, is
 * painted here. Its size drives everything else, since the label holding it is fixed to that size,
 * the texts are placed by hand from its lower edge and the dialog is fixed around it. The small
 * text and address functions do not depend on the dialog, which calls them while it is being
 * constructed.
 */
#include "dialogs/AboutDlg.h"

#include "dialogs/DialogCommon.h"
#include "dialogs/UrlLabel.h"
#include "platform/Resources.h"
#include "platform/Version.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace orv {

bool AddOnLibraryPresent(const QString& folder)
{
    // Only the presence of a match counts; the library is not opened here.
    return !findFilesNoCase(folder, QStringLiteral("ORVPlus.rcc")).isEmpty();
}

QString AboutVersionText(bool addOn)
{
    // The macro has to expand to a plain string literal, because it is joined to "Version " at
    // compile time.
    QString text = QStringLiteral("Version " ORV_VERSION_SHORT);
    if (addOn)
        text += QStringLiteral(" +");
    return text;
}

QString AboutBuildText()
{
    return QStringLiteral("Build ") + QStringLiteral(ORV_VERSION_STRING);
}

QString HomePageUrl(const QString& homePage)
{
    // The query is simply appended, so homePage is expected to carry no query or fragment of its
    // own.
    return homePage + QStringLiteral("?source=orvapp");
}

QString MailUrl(const QString& address)
{
    return QStringLiteral("mailto:") + address;
}

namespace {

// Paints one card centred on the point at and turned clockwise by angle degrees. The origin is
// moved there before rotating, so the card turns about its own centre and all coordinates below
// are relative to it; save and restore keep the shift, font and pen from reaching the next card.
void drawCard(QPainter& p, QPointF at, qreal angle, const QString& rank, const QString& suit, QColor ink)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    const QRectF card(-36, -50, 72, 100);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 6, 6);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(card.left() + 5, card.top() + 3, 20, 18), Qt::AlignCenter, rank);
    p.drawText(QRectF(card.left() + 5, card.top() + 19, 20, 18), Qt::AlignCenter, suit);
    f.setPixelSize(40);
    p.setFont(f);
    // Moving only the left and top edges shifts the centre of the area by half as much, to (4, 9),
    // which keeps the large suit sign clear of the rank and suit in the corner.
    p.drawText(card.adjusted(8, 18, 0, 0), Qt::AlignCenter, suit);
    p.restore();
}

QImage drawnAboutPicture()
{
    QImage img(420, 250, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient felt(QPointF(280, 90), 330);
    felt.setColorAt(0, QColor(30, 125, 70));
    felt.setColorAt(1, QColor(8, 55, 30));
    // A new QImage has undefined pixels, so this fill must cover the whole picture before anything
    // else is drawn. Beyond the gradient's radius the darker end colour continues.
    p.fillRect(img.rect(), felt);

    // Later cards overlap earlier ones, so the order here decides which lies in front: the ace
    // ends up on top.
    drawCard(p, QPointF(300, 150), -18, QStringLiteral("K"), QString(QChar(0x2660)), Qt::black);
    drawCard(p, QPointF(335, 140), -2, QStringLiteral("Q"), QString(QChar(0x2665)), QColor(200, 20, 30));
    drawCard(p, QPointF(368, 145), 14, QStringLiteral("A"), QString(QChar(0x2663)), Qt::black);

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(26);
    title.setBold(true);
    p.setFont(title);
    // The title is drawn twice: first in translucent black, 2 pixels right and down, then in pale
    // gold over it, which leaves the dark copy showing as a shadow.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QRectF(17, 15, 400, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ORV Derazaduv"));
    p.drawText(QRectF(17, 47, 400, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Uzozezuzod"));
    p.setPen(QColor(255, 236, 150));
    p.drawText(QRectF(15, 13, 400, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ORV Derazaduv"));
    p.drawText(QRectF(15, 45, 400, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Uzozezuzod"));
    p.setPen(QPen(QColor(255, 236, 150, 160), 1));
    p.drawLine(QPointF(16, 86), QPointF(210, 86));
    return img;
}

QLabel* whiteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    return label;
}

} // namespace

QImage AboutPicture()
{
    const QImage splash = ResourceModule::program().bitmap(QStringLiteral("SPLASH"));
    return splash.isNull() ? drawnAboutPicture() : splash;
}

TAboutBox::TAboutBox(const AboutInfo& info, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Raised);
    Bevel1 = new QFrame(Panel1);
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setLineWidth(1);

    ProgramIcon = new QLabel(Bevel1);
    const QImage picture = AboutPicture();
    ProgramIcon->setPixmap(QPixmap::fromImage(picture));
    // The texts below are positioned from the picture's height, so the label must neither stretch
    // nor shrink.
    ProgramIcon->setFixedSize(picture.size());

    auto* bevelLayout = new QVBoxLayout(Bevel1);
    bevelLayout->setContentsMargins(2, 2, 2, 2);
    bevelLayout->addWidget(ProgramIcon);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->addWidget(Bevel1);

    // A folder given in info takes precedence; an empty one means the program's own folder.
    const QString folder = info.ProgramFolder.isEmpty() ? programFolder() : info.ProgramFolder;
    // The text labels are children of the picture label and belong to no layout, so they are drawn
    // over the picture and keep the positions given below.
    Version = whiteLabel(AboutVersionText(AddOnLibraryPresent(folder)), ProgramIcon);
    QFont bold = Version->font();
    bold.setBold(true);
    Version->setFont(bold);
    Label2 = whiteLabel(AboutBuildText(), ProgramIcon);

    Label3 = new TOrvURLLabel(info.HomePage, ProgramIcon);
    Label3->SetURL(HomePageUrl(info.HomePage));
    Label4 = whiteLabel(QStringLiteral("E-mail:"), ProgramIcon);
    Label5 = new TOrvURLLabel(info.SupportEmail, ProgramIcon);
    Label5->SetURL(MailUrl(info.SupportEmail));
    for (TOrvURLLabel* link : {Label3, Label5}) {
        link->SetFontColor(Qt::white);
        link->SetVisitedColor(Qt::white);
        link->SetHyperLinkColour(QColor(255, 236, 150));
        link->SetHyperLinkStyle(TOrvURLLabel::fsUnderline);
    }
    Label6 = whiteLabel(QString(), ProgramIcon);

    // The texts sit in the lower left of the picture, clear of the cards.
    const int left = 16;
    int y = picture.height() - 112;
    // Measured after Version was made bold, so the line step fits that font. With a font height of
    // 16 the step is 19, and on a picture 250 high the lines start at 138, 157, 180, 199 and 218.
    const int line = Version->fontMetrics().height() + 3;
    Version->move(left, y);
    Label2->move(left, y += line);
    Label3->move(left, y += line + 4);
    Label4->move(left, y += line);
    // Shares the line of Label4, starting 4 pixels after that label's text, so y is not advanced
    // here.
    Label5->move(left + Label4->sizeHint().width() + 4, y);
    Label6->move(left, y += line);
    // The casts give the list a single element type, which the loop needs to deduce it. Without a
    // layout nothing else would size these labels to their texts.
    for (QLabel* l : {Version, Label2, static_cast<QLabel*>(Label3), Label4, static_cast<QLabel*>(Label5), Label6})
        l->adjustSize();

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    auto* main = new QVBoxLayout(this);
    main->addWidget(Panel1);
    main->addLayout(buttons);
    // Holds the dialog at the size its contents ask for, so the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace orv
