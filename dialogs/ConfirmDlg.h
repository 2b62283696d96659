#pragma once

// Yes/No questions with "Don't show this message again". The caller turns the setting
// that makes it ask into the opposite of the check box, whatever the answer, so the
// box hands back both.
//   TDemoWarn      - the demonstration-mode warnings (No is the default).
//   TenhMessageBox - every other confirmation the player can switch off (Yes is the default).

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orv {

// The icons a caller may ask for (the numbers the program uses for them).
inline constexpr int IDI_HAND = 32513;
inline constexpr int IDI_QUESTION = 32514;
inline constexpr int IDI_EXCLAMATION = 32515;
inline constexpr int IDI_ASTERISK = 32516;

struct ConfirmReply {
    int Result = 2;              // 1 Yes, 2 No or closed
    bool DontShowAgain = false;  // the check box when the box closed
};

class TDemoWarn : public QDialog {
    Q_OBJECT
public:
    explicit TDemoWarn(QWidget* parent = nullptr);

    // Shows the icon with that identifier; an unknown one leaves the icon as it is.
    void SetSystemIcon(int iconId);
    int SystemIcon() const { return icon_; }
    // The question; the box grows when the text needs more room than the layout gives.
    void SetMessage(const QString& text);
    bool DontShowAgain() const;

    // Runs the box and reads the answer and the check box.
    ConfirmReply Ask();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr; // "&Yes"
    QPushButton* Button2 = nullptr; // "&No"

protected:
    struct Geometry {
        QSize messageArea;  // the label's area right of the icon
        bool yesIsDefault;
    };
    TDemoWarn(QWidget* parent, const Geometry& geometry);
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Build(const Geometry& geometry);
    int icon_ = 0;
    bool yesFirst_ = false;
};

class TenhMessageBox : public TDemoWarn {
    Q_OBJECT
public:
    explicit TenhMessageBox(QWidget* parent = nullptr);
};

// The usual confirmation: a TenhMessageBox with the question icon. Any answer other
// than No counts as Yes.
ConfirmReply AskConfirmation(QWidget* parent, const QString& caption, const QString& question);

} // namespace orv
