/*
 * Asks a Yes/No question and reports the answer together with the "don't show again" box. Both
 * classes are built by TDemoWarn::Build and differ only in the Geometry they pass: the message
 * area and which button is the default. A caller sets the text and icon, then calls Ask(), which
 * runs the box and collects both values. AskConfirmation does all of this in one call.
 */
#include "dialogs/ConfirmDlg.h"

#include "dialogs/DialogCommon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {
// The returned picture means something only when known comes back true; for other identifiers it
// is just a filler value.
QStyle::StandardPixmap pixmapFor(int iconId, bool& known)
{
    known = true;
    switch (iconId) {
    case IDI_HAND: return QStyle::SP_MessageBoxCritical;
    case IDI_QUESTION: return QStyle::SP_MessageBoxQuestion;
    case IDI_EXCLAMATION: return QStyle::SP_MessageBoxWarning;
    case IDI_ASTERISK: return QStyle::SP_MessageBoxInformation;
    default: known = false; return QStyle::SP_MessageBoxInformation;
    }
}
} // namespace

TDemoWarn::TDemoWarn(QWidget* parent)
    : TDemoWarn(parent, Geometry{QSize(244, 91), false})
{
}

TDemoWarn::TDemoWarn(QWidget* parent, const Geometry& geometry)
    : QDialog(parent)
{
    Build(geometry);
}

void TDemoWarn::Build(const Geometry& geometry)
{
    setWindowTitle(ProgramTitle());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Set before the widgets are made, since the alignment, the spacing and the default button
    // below depend on it.
    yesFirst_ = geometry.yesIsDefault;

    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedSize(32, 32);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    // The width is fixed and the height only a minimum, so a long text wraps and pushes the box
    // downwards. The SetFixedSize constraint further down makes the window follow.
    Label1->setFixedWidth(geometry.messageArea.width());
    Label1->setMinimumHeight(geometry.messageArea.height());
    Label1->setAlignment(Qt::AlignLeft | (yesFirst_ ? Qt::AlignVCenter : Qt::AlignTop));
    CheckBox1 = new QCheckBox(QStringLiteral("Don't show this message again"), this);
    Button1 = new QPushButton(QStringLiteral("&Yes"), this);
    Button2 = new QPushButton(QStringLiteral("&No"), this);
    // Yes is reported as ModalResult::Ok and No as ModalResult::Cancel, so callers test for those
    // two.
    connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
    (yesFirst_ ? Button1 : Button2)->setDefault(true);
    for (QPushButton* b : {Button1, Button2})
        b->setMinimumWidth(75);

    auto* text = new QHBoxLayout;
    text->addWidget(Image1, 0, yesFirst_ ? Qt::AlignVCenter : Qt::AlignTop);
    text->addSpacing(12);
    text->addWidget(Label1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 14, 16, 12);
    main->addLayout(text);
    main->addSpacing(yesFirst_ ? 2 : 8);
    main->addWidget(CheckBox1);
    main->addSpacing(4);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);

    // The starting icon, which a caller may replace. It has to come after Image1 exists, because
    // the picture is put there straight away.
    SetSystemIcon(IDI_ASTERISK);
}

void TDemoWarn::SetSystemIcon(int iconId)
{
    bool known = false;
    const QStyle::StandardPixmap sp = pixmapFor(iconId, known);
    // Returning before icon_ changes keeps SystemIcon() in step with the picture shown.
    if (!known)
        return;
    icon_ = iconId;
    Image1->setPixmap(style()->standardIcon(sp, nullptr, this).pixmap(32, 32));
}

void TDemoWarn::SetMessage(const QString& text)
{
    Label1->setText(text);
}

bool TDemoWarn::DontShowAgain() const
{
    return CheckBox1->isChecked();
}

// Blocks until the box is closed. The check box is read afterwards whatever the answer, so a tick
// counts with No as well.
ConfirmReply TDemoWarn::Ask()
{
    ConfirmReply reply;
    reply.Result = exec();
    reply.DontShowAgain = DontShowAgain();
    return reply;
}

void TDemoWarn::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The focus goes to the default button, but only when the program shows the box, not when the
    // window system restores it.
    if (!event->spontaneous())
        (yesFirst_ ? Button1 : Button2)->setFocus();
}

// Escape and the window's close button count as No.
void TDemoWarn::reject()
{
    done(ModalResult::Cancel);
}

TenhMessageBox::TenhMessageBox(QWidget* parent)
    : TDemoWarn(parent, Geometry{QSize(240, 59), true})
{
}

ConfirmReply AskConfirmation(QWidget* parent, const QString& caption, const QString& question)
{
    TenhMessageBox box(parent);
    box.setWindowTitle(caption);
    box.SetMessage(question);
    box.SetSystemIcon(IDI_QUESTION);
    ConfirmReply reply = box.Ask();
    // Leaves just two possible results, so the caller can compare with either Ok or Cancel.
    if (reply.Result != ModalResult::Cancel)
        reply.Result = ModalResult::Ok;
    return reply;
}

} // namespace orv
