/*
 * Checks that the three answers of the empty-column dialog end it with their own result codes, and
 * that the column move is its default button. Buttons are found by their label text, ampersand
 * included.
 */
#include <gtest/gtest.h>

#include "dialogs/EmptyColDlg.h"
#include "session/GameSession.h"

#include <QPushButton>
#include <QTimer>

using namespace orv;

namespace {

QPushButton* buttonNamed(QDialog& d, const QString& text)
{
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

TEST(EmptyColDlg, EachButtonGivesItsModalResultAndTheColumnIsTheDefault)
{
    const struct {
        const char* text;
        int result;
    } cases[] = {{"Move &column", EmptyColAnswer::MoveColumn},
                 {"Move &single card", EmptyColAnswer::MoveSingleCard},
                 {"Cancel", EmptyColAnswer::Cancel}};
    for (const auto& c : cases) {
        TEmptyColDlg d;
        EXPECT_EQ(d.windowTitle(), "Move to empty column...");
        QPushButton* b = buttonNamed(d, QString::fromLatin1(c.text));
        ASSERT_NE(b, nullptr) << c.text;
        EXPECT_EQ(b->isDefault(), c.result == EmptyColAnswer::MoveColumn) << c.text;
        // The click is queued before exec() blocks and delivered once its event loop runs; a
        // direct click here would come before the dialog is executing.
        QTimer::singleShot(0, b, &QPushButton::click);
        EXPECT_EQ(d.exec(), c.result) << c.text;
    }
}
