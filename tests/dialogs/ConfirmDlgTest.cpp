/*
 * Drives the confirmation and comment dialogs through clicks and key presses, then checks the
 * answers they give. Ask() does not return until the box is answered, so each modal test first
 * queues its clicks or keys with whenModal and only then asks. The comment form and the
 * long-question box are opened with show() instead, so those tests act on them directly and read
 * the state straight afterwards.
 */
#include "dialogs/CommentDlg.h"
#include "dialogs/ConfirmDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace orv;

namespace {

// Runs act on the modal box once its loop is running.
void whenModal(std::function<void(TDemoWarn&)> act)
{
    // A zero-delay timer fires only when an event loop runs, so this must be queued before the
    // blocking call. The lambda holds its own copy of act, which therefore outlives this function.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<TDemoWarn*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

} // namespace

TEST(ConfirmationBox, ReturnsTheAnswerAndTheDontShowAgainState)
{
    struct Case {
        bool check;
        bool pressYes;
        // 1 stands for Yes (Button1) and 2 for No (Button2).
        int result;
    };
    // The check box counts whatever the answer: No with the box checked still switches
    // the question off.
    const Case cases[] = {{true, false, 2}, {true, true, 1}, {false, false, 2}, {false, true, 1}};
    for (const Case& c : cases) {
        TenhMessageBox box;
        box.SetMessage(QStringLiteral("Do you want to start new game?"));
        whenModal([c](TDemoWarn& b) {
            // The check box comes first because the button press ends the question.
            if (c.check)
                b.CheckBox1->click();
            (c.pressYes ? b.Button1 : b.Button2)->click();
        });
        const ConfirmReply reply = box.Ask();
        EXPECT_EQ(reply.Result, c.result) << c.check << c.pressYes;
        EXPECT_EQ(reply.DontShowAgain, c.check) << c.check << c.pressYes;
    }
}

TEST(ConfirmationBox, DefaultsDifferBetweenTheTwoBoxes)
{
    // The confirmation box answers Yes to Enter, the demo warning No; Escape is No in both.
    TenhMessageBox confirm;
    whenModal([](TDemoWarn& b) {
        EXPECT_EQ(b.focusWidget(), b.Button1);
        QTest::keyClick(&b, Qt::Key_Return);
    });
    EXPECT_EQ(confirm.Ask().Result, 1);

    TDemoWarn demo;
    // Title, icon and check box text are read before Ask(), so they must already be set on a newly
    // built box.
    EXPECT_EQ(demo.windowTitle(), QStringLiteral("ORV Derazaduv Uzozezuzod"));
    EXPECT_EQ(demo.SystemIcon(), IDI_ASTERISK);
    EXPECT_EQ(demo.CheckBox1->text(), QStringLiteral("Don't show this message again"));
    whenModal([](TDemoWarn& b) {
        EXPECT_EQ(b.focusWidget(), b.Button2);
        QTest::keyClick(&b, Qt::Key_Return);
    });
    EXPECT_EQ(demo.Ask().Result, 2);

    TenhMessageBox escaped;
    whenModal([](TDemoWarn& b) {
        // Escape gives 2 like No, yet the checked state must still reach the reply.
        b.CheckBox1->click();
        QTest::keyClick(&b, Qt::Key_Escape);
    });
    const ConfirmReply r = escaped.Ask();
    EXPECT_EQ(r.Result, 2);
    EXPECT_TRUE(r.DontShowAgain);
}

TEST(ConfirmationBox, AskConfirmationFillsTheBox)
{
    // AskConfirmation hands back only the reply, so the texts and icon are checked here, while its
    // box is open.
    whenModal([](TDemoWarn& b) {
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Confirm New Game"));
        EXPECT_EQ(b.Label1->text(), QStringLiteral("Do you want to start new game?"));
        EXPECT_EQ(b.SystemIcon(), IDI_QUESTION);
        b.CheckBox1->click();
        b.Button1->click();
    });
    const ConfirmReply r = AskConfirmation(nullptr, QStringLiteral("Confirm New Game"),
                                           QStringLiteral("Do you want to start new game?"));
    EXPECT_EQ(r.Result, 1);
    EXPECT_TRUE(r.DontShowAgain);
}

TEST(ConfirmationBox, LongQuestionIsNotCut)
{
    TDemoWarn box;
    box.SetMessage(QStringLiteral("You are going to enter DEMO MODE. Current game will be discarded and counted as "
                                  "lost. Are you sure you want to proceed? ")
                       .repeated(3));
    // Shown first so that the layout has given the label its real size; heightForWidth then tells
    // how tall the wrapped text must be at that width.
    box.show();
    const QLabel* l = box.Label1;
    EXPECT_GE(l->height(), l->heightForWidth(l->width()));
    EXPECT_LE(l->geometry().bottom(), box.CheckBox1->geometry().top());
}

TEST(CommentDialog, TakesAtMostFortyCharacters)
{
    TfmComment form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Comment this game"));
    form.show();
    // Fifty typed characters must leave forty: the last ten are dropped.
    QTest::keyClicks(form.Edit1, QString(50, QLatin1Char('c')));
    EXPECT_EQ(form.Comment(), QString(40, QLatin1Char('c')));
    form.Button1->click();
    EXPECT_EQ(form.result(), 1);

    TfmComment cancelled;
    cancelled.show();
    QTest::keyClick(cancelled.Edit1, Qt::Key_Escape);
    // Escape yields 2, not Qt's usual QDialog::Rejected, which is 0.
    EXPECT_EQ(cancelled.result(), 2);
}
