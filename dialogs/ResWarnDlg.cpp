/*
 * Warns the player that the screen is too small and waits for that to change. Button2Click opens
 * the desktop's settings and starts Timer1; each tick measures the screen through screenSize_ and
 * either announces success and ends the watching, or restores the warning and arms the next tick.
 * Nothing is measured before the first click. Button1 and reject both close with Ok, so that
 * result says nothing about the screen.
 */
#include "dialogs/ResWarnDlg.h"

#include "dialogs/DialogCommon.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

QString ResolutionWarningText()
{
    return QStringLiteral(
        "This game needs a screen resolution of at least 1024 x 768.\n\n"
        "Press 'Change Screen Resolution' button. The Display Properties dialog box opens. "
        "Drag the Screen area slider to 1024 by 768 pixels, then click OK.");
}

QString ResolutionChangedText(int width, int height)
{
    return QStringLiteral(
               "Screen resolution was changed to %1 x %2. Press 'OK' button to start the game.\n\n"
               " You can always revert your screen resolution back by making the following steps:\n")
               .arg(width)
               .arg(height)
        + QStringLiteral(
            " 1. Click Start, then select Settings, then Control Panel.\n"
            " 2. Double-click the Display icon. The Display Properties dialog box opens.\n"
            " 3. Click the Settings tab.\n"
            " 4. Drag the Screen area slider to set your old screen resolution, then click OK.");
}

// Both sides must reach their minimum: 1280 x 720 fails on its height.
bool ScreenBigEnough(QSize screen)
{
    return screen.width() >= kNeededScreenWidth && screen.height() >= kNeededScreenHeight;
}

bool OpenDisplaySettings()
{
    // The display settings of the common desktops, the first one installed wins.
    static const QList<QStringList> candidates = {
        {QStringLiteral("gnome-control-center"), QStringLiteral("display")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_kscreen")},
        {QStringLiteral("kcmshell5"), QStringLiteral("kcm_kscreen")},
        {QStringLiteral("xfce4-display-settings")},
        {QStringLiteral("cinnamon-settings"), QStringLiteral("display")},
        {QStringLiteral("mate-display-properties")},
        {QStringLiteral("lxqt-config-monitor")},
        {QStringLiteral("arandr")},
        {QStringLiteral("lxrandr")},
    };
    for (const QStringList& c : candidates) {
        const QString program = QStandardPaths::findExecutable(c.front());
        if (program.isEmpty())
            continue;
        // The first entry is the program, the rest its arguments. True means only that the process
        // started; otherwise the next candidate gets its turn.
        if (QProcess::startDetached(program, c.mid(1)))
            return true;
    }
    return false;
}

namespace {
QSize primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the size is QSize(), which is -1 x -1, so ScreenBigEnough refuses it and
    // the warning stays.
    return screen ? screen->size() : QSize();
}
} // namespace

// An empty function is replaced here, so Timer1Timer can call screenSize_ without a check.
TRWarnFrm::TRWarnFrm(std::function<QSize()> screenSize, QWidget* parent)
    : QDialog(parent)
    , screenSize_(screenSize ? std::move(screenSize) : std::function<QSize()>(primaryScreenSize))
{
    setWindowTitle(ProgramTitle());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Label1 = new QLabel(ResolutionWarningText(), this);
    Label1->setWordWrap(true);
    Label1->setFixedWidth(400);
    Label1->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Change Screen Resolution"), this);
    connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(Button2, &QPushButton::clicked, this, &TRWarnFrm::Button2Click);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TRWarnFrm::Timer1Timer);

    DisplaySettingsOpener = OpenDisplaySettings;

    auto* text = new QHBoxLayout;
    text->addWidget(Image1, 0, Qt::AlignTop);
    text->addSpacing(8);
    text->addWidget(Label1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(14, 14, 14, 12);
    main->addLayout(text);
    main->addSpacing(10);
    main->addLayout(buttons);
    // The box follows its layout's size, so it grows when Label1 gets the longer text; the label's
    // fixed width turns that growth into height.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

void TRWarnFrm::Button2Click()
{
    // The player may change the screen some other way too, so watching starts even
    // when no settings program could be started.
    if (DisplaySettingsOpener)
        DisplaySettingsOpener();
    // Starting a running timer begins its second anew; after a success it takes up the watching
    // again.
    Timer1->start();
}

void TRWarnFrm::Timer1Timer()
{
    // Stopped for the look and started again only while the screen is too small, so a success is
    // the last tick.
    Timer1->stop();
    const QSize screen = screenSize_();
    if (ScreenBigEnough(screen)) {
        Label1->setText(ResolutionChangedText(screen.width(), screen.height()));
        Button1->setText(QStringLiteral("OK"));
    } else {
        // Needed when the button was pressed again after a success: the box may still show the
        // other text and OK.
        Label1->setText(ResolutionWarningText());
        Button1->setText(QStringLiteral("Close"));
        Timer1->start();
    }
}

void TRWarnFrm::done(int result)
{
    // The object can outlive its closing, and a running timer would go on measuring behind a
    // hidden box.
    Timer1->stop();
    QDialog::done(result);
}

void TRWarnFrm::reject()
{
    // Escape and the window's close button come here; QDialog's own reject would answer Rejected,
    // this answers as Button1 does.
    done(ModalResult::Ok);
}

} // namespace orv
