/*
 * Offers up to four suits as card buttons and notes which one the player picks. The constructor
 * lays out the exclusive toggle buttons from the current engine's card size, SetSuits then paints
 * them, hides those not offered and closes the gaps, and SuitClick records the choice and enables
 * Move. The caller sets CardRank, calls SetSuits, shows the dialog and reads SelectedSuit when the
 * result is ModalResult::Ok.
 */
#include "dialogs/SuitDlg.h"

#include "cardtable/EngineContext.h"
#include "dialogs/DialogCommon.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace orv {

namespace {
constexpr int kCardMaskEntry = 69; // white inside the card shape
constexpr int kButtonMargin = 5;   // the button is the card size plus this, both ways
} // namespace

QImage SuitButtonGlyph(const QImage& face, const QImage& mask, int cardWidth, int cardHeight)
{
    QImage glyph(cardWidth + 2, cardHeight + 2, QImage::Format_RGB32);
    glyph.fill(QColor(0, 0, 255));
    QPainter p(&glyph);
    if (!mask.isNull()) {
        // OR with white gives white and OR with black keeps the blue, so this step stamps the
        // card's shape in white for the AND below.
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(1, 1, mask.convertToFormat(QImage::Format_RGB32));
    } else {
        p.fillRect(1, 1, cardWidth, cardHeight, Qt::white);
    }
    if (!face.isNull()) {
        // AND with white gives the face unchanged, so the face shows in full only where white was
        // laid first; over blue just its blue channel survives.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(1, 1, face.convertToFormat(QImage::Format_RGB32));
    }
    return glyph;
}

TSuitForm::TSuitForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select the King"));
    setWindowFlags((windowFlags() | Qt::Tool) & ~Qt::WindowContextHelpButtonHint);

    const EngineContext& ctx = EngineContext::current();
    const QSize buttonSize(ctx.CardWidth + kButtonMargin, ctx.CardHeight + kButtonMargin);

    Label1 = new QLabel(QStringLiteral("Select the King that should be moved onto empty pile"), this);
    Label1->move(12, 10);
    Label1->adjustSize();

    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    firstButtonPos_ = QPoint(12, Label1->geometry().bottom() + 10);
    buttonWidth_ = buttonSize.width();
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(i + 1));
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setFixedSize(buttonSize);
        b->setIconSize(QSize(ctx.CardWidth + 2, ctx.CardHeight + 2));
        b->move(firstButtonPos_.x() + i * buttonWidth_, firstButtonPos_.y());
        // Ids start at 1 because idClicked passes them to SuitClick as the suit, and 0 means none.
        group_->addButton(b, i + 1);
        SpeedButtons[static_cast<std::size_t>(i)] = b;
    }
    connect(group_, &QButtonGroup::idClicked, this, &TSuitForm::SuitClick);

    Button1 = new QPushButton(QStringLiteral("&Move"), this);
    Button1->setDefault(true);
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });

    // As wide as the four buttons with the left margin on both sides (and the label);
    // the two command buttons under the suits, at the right.
    const QRect last = SpeedButtons[3]->geometry();
    // right() is the last pixel inside, hence the + 1. With a card 71 wide, a button is 76, the
    // last one spans 240 to 315, and the buttons ask for 316 + 12 = 328.
    const int width = std::max(last.right() + 1 + firstButtonPos_.x(), Label1->geometry().right() + 1 + 12);
    const QSize cmd = Button1->sizeHint().expandedTo(Button2->sizeHint()).expandedTo(QSize(75, 0));
    const int cmdTop = last.bottom() + 1 + 12;
    Button1->setGeometry(width - 12 - 2 * cmd.width() - 6, cmdTop, cmd.width(), cmd.height());
    Button2->setGeometry(width - 12 - cmd.width(), cmdTop, cmd.width(), cmd.height());
    setFixedSize(width, cmdTop + cmd.height() + 12);
}

void TSuitForm::SetSuits(const std::set<int>& suits)
{
    const EngineContext& ctx = EngineContext::current();
    const QImage& mask = ctx.CardImages[kCardMaskEntry];
    int shift = 0;
    for (int n = 1; n <= 4; ++n) {
        QToolButton* b = SpeedButtons[static_cast<std::size_t>(n - 1)];
        // Thirteen pictures per suit, counted from 1: rank 13 of suit 3 is 2 * 13 + 13 = 39.
        const int face = (n - 1) * 13 + CardRank;
        const QImage picture = (CardRank >= 1 && CardRank <= 13) ? ctx.CardImages[static_cast<std::size_t>(face)] : QImage();
        b->setIcon(QIcon(QPixmap::fromImage(SuitButtonGlyph(picture, mask, ctx.CardWidth, ctx.CardHeight))));
        const bool shown = suits.count(n) != 0;
        b->setVisible(shown);
        // shift counts the suits hidden so far. For suits 2 and 4, suit 2 lands in place 2 - 1 - 1
        // = 0 and suit 4 in place 4 - 1 - 2 = 1.
        b->move(firstButtonPos_.x() + (n - 1 - shift) * buttonWidth_, firstButtonPos_.y());
        if (!shown)
            ++shift;
    }
}

void TSuitForm::SuitClick(int tag)
{
    SelectedSuit = static_cast<std::uint8_t>(tag);
    Button1->setEnabled(true);
}

void TSuitForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, as when a minimized window is restored; those
    // leave the dialog where the player put it.
    if (!event->spontaneous())
        CentreOnScreen(this);
}

// Esc and the window's close box arrive here, so they end with the same result as Cancel.
void TSuitForm::reject()
{
    done(ModalResult::Cancel);
}

} // namespace orv
