#pragma once

// "Select Shuffle": the player types or picks the number of a deal to play it again.
// The list of the combo box is the main window's history of deal numbers, most recent
// first; the dialog takes it in and gives it back (ShuffleHistory()).

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace orv {

// The deal number a text stands for: decimal digits only (blanks around them are
// ignored), 0..4294967295. Anything else, the empty text included, gives nullopt.
std::optional<std::uint32_t> ParseDealNumber(const QString& text);

// "Game number doesn't fit the range 0..4294967295"
QString DealNumberRangeMessage();

// The characters the combo box lets through while typing: digits, Backspace, Enter and
// the clipboard keys Ctrl+C, Ctrl+V and Ctrl+X. Everything else is swallowed, except
// the editing commands held with Ctrl (select all, undo...), which do their work. A paste
// or a drop is judged the same way: taken whole when it is at most ten digits in all
// (blanks around them dropped), refused whole otherwise.
bool ShuffleKeyAllowed(QChar c);

// Puts a deal number at the front of the history. A number already there moves to the
// front; a new one is inserted, and when the list then holds more than 10 entries the
// entry at index 10 (the former 10th) goes, so a history of 20 stays at 20.
void PushShuffleHistory(QStringList& history, const QString& number);

class TShuffle_Form : public QDialog {
    Q_OBJECT
public:
    explicit TShuffle_Form(const QStringList& shuffleHistory, QWidget* parent = nullptr);

    // The combo box's list: what the main window keeps as its history afterwards.
    QStringList ShuffleHistory() const;
    // The number in the combo box; meaningful after the result 1.
    std::uint32_t DealNumber() const;

    // Validates the text; on success updates the list and closes with 1, otherwise
    // tells the player and stays open.
    void Button1Click();

    // How the range message reaches the player (a message box unless a test replaces it).
    std::function<void(const QString& caption, const QString& text)> ShowMessage;
    // The sound of a swallowed key (the system beep unless a test replaces it).
    std::function<void()> Beep;

    QLabel* Label1 = nullptr;
    QComboBox* Shuffle_CB = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void SetList(const QStringList& list);
    // A swallowed key: the beep, and the note under the box that says why.
    void refuseTyped(const QString& typed);
    std::uint32_t deal_ = 0;
};

} // namespace orv
