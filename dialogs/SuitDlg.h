#pragma once

// "Select the King": when several Kings could move to an empty pile, the player picks
// the suit. One toggle button per candidate suit shows that suit's card; Move is
// offered once one is pressed.

#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>
#include <set>

class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

namespace orv {

// The glyph of a suit button: the card on a blue surround one pixel wide (a picture of
// the card size plus 2, filled blue, ORed with the card-shape mask and ANDed with the
// card's picture at (1, 1)). face and mask are pictures of the card table; a missing
// face gives the blue surround with a white card.
QImage SuitButtonGlyph(const QImage& face, const QImage& mask, int cardWidth, int cardHeight);

class TSuitForm : public QDialog {
    Q_OBJECT
public:
    explicit TSuitForm(QWidget* parent = nullptr);

    // The rank drawn on the buttons (13 for Kings); set before SetSuits.
    std::uint8_t CardRank = 13;
    // The suit of the button pressed (1 Clubs, 2 Diamonds, 3 Hearts, 4 Spades), 0 for none.
    std::uint8_t SelectedSuit = 0;

    // Shows the buttons of the suits in suits (1..4), closed up from the left, each with
    // its card of rank CardRank taken from the card table of the current engine.
    void SetSuits(const std::set<int>& suits);

    QLabel* Label1 = nullptr;
    std::array<QToolButton*, 4> SpeedButtons{}; // SpeedButton1..SpeedButton4, tags 1..4
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void SuitClick(int tag);
    QButtonGroup* group_ = nullptr;
    QPoint firstButtonPos_;
    int buttonWidth_ = 0;
};

} // namespace orv
