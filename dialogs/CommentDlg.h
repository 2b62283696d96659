#pragma once

// "Comment this game": a one-line comment on the game just finished, which the caller
// writes into the last log record.

#include <QDialog>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

inline constexpr int kCommentMax = 40;

// The yellow note with a pencil (bitmap 1500) with its see-through background: the
// comment box's picture and the log's mark of a commented game.
QPixmap CommentPicture();

class TfmComment : public QDialog {
    Q_OBJECT
public:
    explicit TfmComment(QWidget* parent = nullptr);

    QString Comment() const;

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};

} // namespace orv
