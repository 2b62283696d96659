/*
 * Lays out the question as a row of three buttons, each of which closes the dialog with its own
 * EmptyColAnswer value, so that value is what exec() returns.
 */
#include "dialogs/EmptyColDlg.h"

#include "session/GameSession.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace orv {

TEmptyColDlg::TEmptyColDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(EmptyColAnswer::Caption));
    auto* row = new QHBoxLayout(this);
    auto button = [this, row](const char* text, int result) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        // The result is captured by value, since the helper's parameter is gone by the time of a
        // click.
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        row->addWidget(b);
        return b;
    };
    QPushButton* column = button(EmptyColAnswer::MoveColumnText, EmptyColAnswer::MoveColumn);
    button(EmptyColAnswer::MoveSingleCardText, EmptyColAnswer::MoveSingleCard);
    button(EmptyColAnswer::CancelText, EmptyColAnswer::Cancel);
    // Default and focus go to the same button, so Enter and Space both move the column.
    column->setDefault(true);
    column->setFocus();
}

} // namespace orv
