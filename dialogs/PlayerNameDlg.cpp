/*
 * Asks for the player name under which statistics are kept. The constructor fills the field with
 * the current name, and each change of the text goes through PlayerNameAcceptable to enable or
 * disable OK. The buttons end the dialog with a ModalResult, after which the caller takes the text
 * from PlayerName. That text is also there after Cancel, so the result has to be checked first.
 */
#include "dialogs/PlayerNameDlg.h"

#include "dialogs/DialogCommon.h"
#include "dialogs/RecordTextField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace orv {

// Only the empty name is refused; nothing is trimmed, so a single space passes this test.
bool PlayerNameAcceptable(const QString& name)
{
    return !name.isEmpty();
}

namespace {

// The picture of the player-list button: two figures.
QPixmap playersPicture()
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    auto figure = [&p](qreal x, QColor c) {
        p.setPen(QPen(c.darker(160), 1));
        p.setBrush(c);
        p.drawEllipse(QRectF(x + 3, 3, 8, 8));
        p.drawRoundedRect(QRectF(x, 12, 14, 10), 5, 5);
    };
    // Each figure is 14 pixels wide from its x, with the head 3 pixels further in. The blue one
    // spans 9 to 23 and the orange one 1 to 15, so they overlap by 6 pixels and the one drawn last
    // stands in front.
    figure(9, QColor(90, 140, 220));
    figure(1, QColor(230, 160, 60));
    return pm;
}

} // namespace

TfplayerName::TfplayerName(const QString& currentName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(ProgramTitle());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The sentence goes on past this label, through the picture to Label3, so the two texts must
    // be changed together.
    Label2 = new QLabel(QStringLiteral(
                            "ORV Derazaduv Uzozezuzod can collect statistics for several players. "
                            "Please enter the player name that will be used to identify your statistics. "
                            "\n\nYou can change this name or add new players by clicking on the icon "),
                        this);
    Label2->setWordWrap(true);
    Label2->setFixedWidth(330);
    Image1 = new QLabel(this);
    Image1->setPixmap(playersPicture());
    Label3 = new QLabel(QStringLiteral("in the \"Game|Select Direzuvev\" dialog."), this);
    Label1 = new QLabel(QStringLiteral("Enter player name:"), this);
    edPlayerName = new QLineEdit(this);
    MakeRecordTextField(edPlayerName, kPlayerNameMax);
    edPlayerName->setText(currentName.left(kPlayerNameMax));
    Label1->setBuddy(edPlayerName);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
    connect(edPlayerName, &QLineEdit::textChanged, this, &TfplayerName::edPlayerNameChange);

    auto* iconLine = new QHBoxLayout;
    iconLine->addWidget(Image1);
    iconLine->addWidget(Label3);
    iconLine->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(14, 14, 14, 12);
    main->addWidget(Label2);
    main->addLayout(iconLine);
    main->addSpacing(10);
    main->addWidget(Label1);
    main->addWidget(edPlayerName);
    main->addSpacing(8);
    main->addLayout(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized by the user.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // The name was set before textChanged was connected, so the first state of OK has to be worked
    // out here. While OK is disabled, the Enter key does not close the dialog either.
    edPlayerNameChange();
}

QString TfplayerName::PlayerName() const
{
    return edPlayerName->text();
}

void TfplayerName::edPlayerNameChange()
{
    Button1->setEnabled(PlayerNameAcceptable(edPlayerName->text()));
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. They are passed over so that the dialog does not jump back to the centre or select the
// text again while the user is typing.
void TfplayerName::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The question comes before the main window is on screen: centre it on the desktop.
    CentreOnScreen(this);
    edPlayerName->selectAll();
    edPlayerName->setFocus();
}

// Escape and the window's close button arrive here, and so give the same result as the Cancel
// button instead of QDialog's own Rejected.
void TfplayerName::reject()
{
    done(ModalResult::Cancel);
}

} // namespace orv
