/*
 * Turns a label into a clickable link. A left press and release inside it emit clicked and then
 * call OpenURL, which hands the address to Opener and gives the label its visited colour; the
 * built-in menu reaches OpenURL as well. Colours and styles live in the widget's own palette and
 * font, so hovering saves them on entry and puts them back on leaving. The default Opener goes
 * through OpenWebPage, which shows a message box if no browser opened.
 */
#include "dialogs/UrlLabel.h"

#include "dialogs/DialogCommon.h"
#include "platform/Resources.h"
#include "platform/WebBrowser.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>

namespace orv {

namespace {

// The box stays for the player and goes when closed.
void ShowNoBrowser(QWidget* Parent, const QUrl& Url)
{
    auto* box = new QMessageBox(QMessageBox::Information, ProgramTitle(), NoBrowserText(Url), QMessageBox::Ok, Parent);
    // Nothing keeps a pointer to the box, so closing it has to free it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The answer may come seconds after the command: the program goes on meanwhile.
    box->show();
}

} // namespace

void OpenWebPage(QWidget* Parent, const QUrl& Url)
{
    // The callback can run after the widget is gone; the guarded pointer is null by then and no
    // box appears. A null Parent likewise means no box.
    const QPointer<QWidget> parent(Parent);
    OpenInBrowser(Url, Parent, [parent, Url] {
        if (parent)
            ShowNoBrowser(parent->window(), Url);
    });
}

TOrvURLLabel::TOrvURLLabel(QWidget* parent)
    : QLabel(parent)
{
    Init();
}

TOrvURLLabel::TOrvURLLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    Init();
}

void TOrvURLLabel::Init()
{
    SetFontStyles(FontStyles() | fsUnderline);
    SetFontColor(QColor(0, 0, 255));
    // Read back after the link colour is set, so a visited link looks the same until
    // SetVisitedColor is called.
    visitedColor_ = FontColor();
    const ResourceModule& res = ResourceModule::program();
    setCursor(res.hasCursor(QStringLiteral("URLCURSOR")) ? res.cursor(QStringLiteral("URLCURSOR"))
                                                         : QCursor(Qt::PointingHandCursor));
    setTextInteractionFlags(Qt::NoTextInteraction);
    Opener = [this](const QUrl& url) {
        OpenWebPage(this, url);
        return true;
    };
}

// Changes only the flag. The colour is applied by OpenURL, by SetVisitedColor or when the pointer
// leaves.
void TOrvURLLabel::SetVisited(bool on)
{
    if (visited_ == on)
        return;
    visited_ = on;
    update();
}

void TOrvURLLabel::SetVisitedColor(const QColor& c)
{
    visitedColor_ = c;
    if (visited_)
        SetFontColor(c);
    update();
}

QColor TOrvURLLabel::FontColor() const
{
    return palette().color(QPalette::WindowText);
}

void TOrvURLLabel::SetFontColor(const QColor& c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

int TOrvURLLabel::FontStyles() const
{
    const QFont f = font();
    return (f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0)
        | (f.strikeOut() ? fsStrikeOut : 0);
}

// Replaces the whole set: a flag left out is switched off. fsBold | fsUnderline is 5, and 0, the
// initial hover style, removes the underline.
void TOrvURLLabel::SetFontStyles(int styles)
{
    QFont f = font();
    f.setBold((styles & fsBold) != 0);
    f.setItalic((styles & fsItalic) != 0);
    f.setUnderline((styles & fsUnderline) != 0);
    f.setStrikeOut((styles & fsStrikeOut) != 0);
    setFont(f);
}

// A menu set by the caller is not owned here and must outlive its use. The built-in one is a child
// of the label and goes with it.
QMenu* TOrvURLLabel::ContextMenu()
{
    if (popup_)
        return popup_;
    if (!builtIn_) {
        builtIn_ = new QMenu(this);
        QAction* open = builtIn_->addAction(QStringLiteral("&Jump to URL"), this, &TOrvURLLabel::OpenURL);
        open->setObjectName(QStringLiteral("OpenMenuItem"));
        QAction* copy = builtIn_->addAction(QStringLiteral("&Copy URL"), this, &TOrvURLLabel::CopyURL);
        copy->setObjectName(QStringLiteral("CopyMenuItem"));
    }
    return builtIn_;
}

QString TOrvURLLabel::EffectiveHint() const
{
    if (toolTip().isEmpty() && showUrlInHint_)
        return url_;
    return toolTip();
}

void TOrvURLLabel::OpenURL()
{
    if (!isEnabled() || url_.isEmpty())
        return;
    if (Opener)
        Opener(QUrl(url_));
    // Marked visited whatever Opener answers, since word that no browser opened may arrive later.
    SetVisited(true);
    SetFontColor(visitedColor_);
}

void TOrvURLLabel::CopyURL() const
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(url_);
}

void TOrvURLLabel::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is held clears the flag, which cancels the click.
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
    // Taking the press keeps the release here, so the click is ours.
    if (pressed_)
        event->accept();
}

void TOrvURLLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the label before letting go cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (!click)
        return;
    event->accept();
    // url_ is read only after this signal, so a slot may still set the address to open. A slot
    // must not delete the label outright, as its members are used below.
    emit clicked();
    if (!url_.isEmpty())
        OpenURL();
}

void TOrvURLLabel::contextMenuEvent(QContextMenuEvent* event)
{
    ContextMenu()->popup(event->globalPos());
    event->accept();
}

void TOrvURLLabel::enterEvent(QEnterEvent* event)
{
    // Save first, then change: the reverse order would store the hover look as the normal one. A
    // colour or style set during the hover is replaced on leaving.
    savedStyle_ = FontStyles();
    savedColor_ = FontColor();
    hovering_ = true;
    SetFontStyles(hoverStyle_);
    SetFontColor(hoverColour_);
    QLabel::enterEvent(event);
}

void TOrvURLLabel::leaveEvent(QEvent* event)
{
    // Without a preceding enter there is no saved look to restore.
    if (hovering_) {
        hovering_ = false;
        SetFontStyles(savedStyle_);
        // A link opened while the pointer was over it shows its visited colour.
        SetFontColor(visited_ ? visitedColor_ : savedColor_);
    }
    QLabel::leaveEvent(event);
}

bool TOrvURLLabel::event(QEvent* event)
{
    // Handled here because QLabel would show only toolTip(), never the URL standing in for it. An
    // empty hint takes down a tip still on screen.
    if (event->type() == QEvent::ToolTip) {
        const QString hint = EffectiveHint();
        auto* help = static_cast<QHelpEvent*>(event);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this);
        return true;
    }
    return QLabel::event(event);
}

} // namespace orv
