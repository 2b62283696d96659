#pragma once

// The first-run question for the player's name; on OK the name becomes the first
// player's.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

inline constexpr int kPlayerNameMax = 20;

// OK is offered exactly when the name is not empty.
bool PlayerNameAcceptable(const QString& name);

class TfplayerName : public QDialog {
    Q_OBJECT
public:
    // currentName: what the edit shows at first.
    explicit TfplayerName(const QString& currentName = QString(), QWidget* parent = nullptr);

    QString PlayerName() const;
    void edPlayerNameChange();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edPlayerName = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};

} // namespace orv
