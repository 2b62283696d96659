#include "dialogs/DealNumberDlg.h"
#include "dialogs/RecordTextField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QDropEvent>
#include <QPushButton>
#include <QTest>

#include <utility>
#include <vector>

using namespace orv;

namespace {

QStringList numbers(int from, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(from + i);
    return list;
}

struct Recorded {
    QString caption;
    QString text;
    int count = 0;
};

void record(TShuffle_Form& form, Recorded& rec)
{
    form.ShowMessage = [&rec](const QString& caption, const QString& text) {
        rec.caption = caption;
        rec.text = text;
        ++rec.count;
    };
}

// Shows the dialog as the active window, as the program opens it, and gives the widget
// that holds the focus: the keys a player types go there.
QWidget* ShownWithFocus(TShuffle_Form& form)
{
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form) ? QApplication::focusWidget() : nullptr;
}

// The dialog as the player meets it, "5" in its history: shown, active, its beeps
// counted.
class DealNumberShown : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Beep = [this] { ++beeps; };
        focus = ShownWithFocus(form);
        ASSERT_NE(focus, nullptr);
        edit = form.Shuffle_CB->lineEdit();
    }
    TShuffle_Form form{QStringList{"5"}};
    int beeps = 0;
    QWidget* focus = nullptr;
    QLineEdit* edit = nullptr;
};

} // namespace

TEST(DealNumber, ParsesOnlyDecimalNumbersInTheUnsigned32BitRange)
{
    struct Case {
        const char* text;
        std::optional<std::uint32_t> want;
    };
    const Case cases[] = {
        {"0", 0u},
        {"4294967295", 4294967295u},
        {"123456", 123456u},
        {" 42 ", 42u},
        {"007", 7u},
        {"4294967296", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12a", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"$FF", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"184467440737095516160", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDealNumber(QString::fromLatin1(c.text)), c.want) << "text '" << c.text << "'";
}

TEST(DealNumber, RefusedTextsShowTheRangeMessageAndKeepTheDialogOpen)
{
    for (const char* text : {"4294967296", "", "12a"}) {
        const QStringList history = numbers(100, 5);
        TShuffle_Form form(history);
        Recorded rec;
        record(form, rec);
        form.show();
        form.Shuffle_CB->setEditText(QString::fromLatin1(text)); // as pasted
        form.Button1->click();
        EXPECT_EQ(rec.count, 1) << text;
        EXPECT_EQ(rec.caption, QStringLiteral("ORV Derazaduv Uzozezuzod"));
        EXPECT_EQ(rec.text, QStringLiteral("Game number doesn't fit the range 0..4294967295"));
        EXPECT_TRUE(form.isVisible()) << text;
        EXPECT_EQ(form.result(), 0) << text;
        EXPECT_EQ(form.ShuffleHistory(), history) << text;
    }
}

TEST(DealNumber, AcceptedNumberClosesWithOkAndLeadsTheHistory)
{
    TShuffle_Form form(numbers(100, 3));
    Recorded rec;
    record(form, rec);
    EXPECT_EQ(form.Shuffle_CB->currentText(), QStringLiteral("100")); // the first entry is selected
    form.Shuffle_CB->setEditText(QStringLiteral("4294967295"));
    form.Button1->click();
    EXPECT_EQ(rec.count, 0);
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.DealNumber(), 4294967295u);
    EXPECT_EQ(form.Shuffle_CB->currentText(), QStringLiteral("4294967295"));
    EXPECT_EQ(form.ShuffleHistory(), (QStringList{"4294967295", "100", "101", "102"}));
}

TEST(DealNumber, HistoryRules)
{
    // A new number with 20 entries: still 20, the new one first, the former 10th gone.
    QStringList full = numbers(1, 20);
    QStringList want = full;
    want.removeAt(9);
    want.prepend(QStringLiteral("777"));
    PushShuffleHistory(full, QStringLiteral("777"));
    EXPECT_EQ(full, want);

    // A number already listed moves to the front, nothing is added or lost.
    QStringList list = numbers(1, 20);
    PushShuffleHistory(list, QStringLiteral("15"));
    EXPECT_EQ(list.size(), 20);
    EXPECT_EQ(list.front(), QStringLiteral("15"));
    EXPECT_EQ(list.count(QStringLiteral("15")), 1);

    // A short list grows up to 10, then keeps 10.
    QStringList shortList;
    for (int i = 1; i <= 12; ++i)
        PushShuffleHistory(shortList, QString::number(i));
    EXPECT_EQ(shortList, (QStringList{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}));
}

TEST(DealNumber, DialogKeepsTheHistoryPlainWhenANumberIsRepeated)
{
    // "007" is deal 7, already listed: it moves to the front instead of a second entry.
    TShuffle_Form form(QStringList{"5", "7", "9"});
    form.Shuffle_CB->setEditText(QStringLiteral("007"));
    form.Button1->click();
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.DealNumber(), 7u);
    EXPECT_EQ(form.ShuffleHistory(), (QStringList{"7", "5", "9"}));
    EXPECT_EQ(form.Shuffle_CB->currentText(), QStringLiteral("7"));
}

TEST(DealNumber, TypingLetsOnlyDigitsThroughAndAtMostTenOfThem)
{
    TShuffle_Form form{QStringList()};
    form.show();
    QLineEdit* edit = form.Shuffle_CB->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("1a2-b+3 .4"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
    QTest::keyClicks(edit, QStringLiteral("456789012345"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234567890"));

    for (QChar c : {QChar(u'0'), QChar(u'9'), QChar(8), QChar(13), QChar(3), QChar(22), QChar(24)})
        EXPECT_TRUE(ShuffleKeyAllowed(c)) << int(c.unicode());
    for (QChar c : {QChar(u'a'), QChar(u'-'), QChar(u' '), QChar(1), QChar(26), QChar(0x00e9)})
        EXPECT_FALSE(ShuffleKeyAllowed(c)) << int(c.unicode());
}

TEST_F(DealNumberShown, KeysTypedWhereTheFocusIsLetOnlyDigitsThroughAndBeepOtherwise)
{
    // The keys go to the widget that holds the focus: the combo box, which hands them on
    // to its line edit.
    QTest::keyClick(focus, Qt::Key_End);
    QTest::keyClicks(focus, QStringLiteral("1a2-b+3 .4"));
    EXPECT_EQ(edit->text(), QStringLiteral("51234"));
    EXPECT_EQ(beeps, 6);
    // Delete edits, whatever character the platform gives it.
    QTest::keyClick(focus, Qt::Key_Home);
    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    EXPECT_EQ(beeps, 6);
    QTest::keyClick(focus, Qt::Key_End);
    QTest::keyClick(focus, Qt::Key_5);
    EXPECT_EQ(edit->text(), QStringLiteral("12345"));

    // Letters an input method composes are refused the same way.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("7\u0416"));
    QApplication::sendEvent(focus, &composed);
    EXPECT_EQ(edit->text(), QStringLiteral("12345"));
    EXPECT_EQ(beeps, 7);
    QInputMethodEvent digits;
    digits.setCommitString(QStringLiteral("9"));
    QApplication::sendEvent(focus, &digits);
    EXPECT_EQ(edit->text(), QStringLiteral("123459"));

    // A paste or a drop is judged as typing is: letters, signs or more than ten digits
    // are refused whole, with the beep and a note under the box; digits are taken.
    Recorded rec;
    record(form, rec);
    const RecordTextGuard* guard = RecordTextGuard::Of(edit);
    ASSERT_NE(guard, nullptr);
    // Blanks around the number are dropped (text copied from elsewhere often ends with
    // one); a blank between digits is not, nor a text of blanks alone.
    struct Given {
        const char* text;
        bool dropped;
        const char* note; // empty: taken...
        const char* taken; // ...as this
    };
    const Given given[] = {
        {"zz99", false, "Only digits can be typed here.", ""},
        {"12a", false, "Only digits can be typed here.", ""},
        {"\u0661\u0662", false, "Only digits can be typed here.", ""}, // Arabic-Indic digits
        {"12345678901", false, "Only 10 digits fit here.", ""},
        {" 12345678901 ", false, "Only 10 digits fit here.", ""},
        {"1 2", false, "Only digits can be typed here.", ""},
        {" 1 2 ", false, "Only digits can be typed here.", ""},
        {"   ", false, "Only digits can be typed here.", ""},
        {"zz99", true, "Only digits can be typed here.", ""},
        {"99999999999", true, "Only 10 digits fit here.", ""},
        {"4242", false, "", "4242"},
        {" 42", false, "", "42"},
        {"12345 ", false, "", "12345"},
        {"\t7\r\n", false, "", "7"},
        {"77", true, "", "77"},
        {" 8 ", true, "", "8"},
    };
    for (const Given& g : given) {
        SCOPED_TRACE(::testing::Message() << g.text << (g.dropped ? " dropped" : " pasted"));
        edit->setText(QStringLiteral("123"));
        edit->selectAll();
        const int beepsBefore = beeps;
        const QString text = QString::fromUtf8(g.text);
        if (g.dropped) {
            QMimeData data;
            data.setText(text);
            const QPointF at = QPointF(edit->rect().center());
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
        } else {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        }
        if (*g.note) {
            EXPECT_EQ(edit->text(), QStringLiteral("123"));
            EXPECT_EQ(beeps, beepsBefore + 1);
            EXPECT_TRUE(guard->NoteShown());
            EXPECT_EQ(guard->Note(), QString::fromUtf8(g.note));
        } else {
            // A paste replaces the selection; a drop lands where it is let go, past the end
            // of the short number.
            const QString taken = QString::fromUtf8(g.taken);
            EXPECT_EQ(edit->text(), g.dropped ? QStringLiteral("123") + taken : taken);
            EXPECT_EQ(beeps, beepsBefore);
            EXPECT_FALSE(guard->NoteShown());
        }
    }
    // A typed letter says the same as a pasted one.
    QTest::keyClick(focus, Qt::Key_End);
    QTest::keyClicks(focus, QStringLiteral("x"));
    EXPECT_EQ(guard->Note(), QStringLiteral("Only digits can be typed here."));
    EXPECT_EQ(rec.count, 0);
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(rec.count, 0);
    EXPECT_EQ(form.result(), 1);
}

TEST(DealNumber, EnterAcceptsAndEscapeCancels)
{
    {
        TShuffle_Form form{QStringList{"31"}};
        form.show();
        QTest::keyClick(form.Shuffle_CB->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(form.result(), 1);
        EXPECT_EQ(form.DealNumber(), 31u);
    }
    {
        TShuffle_Form form{QStringList{"31"}};
        form.show();
        QTest::keyClick(form.Shuffle_CB->lineEdit(), Qt::Key_Escape);
        EXPECT_EQ(form.result(), 2);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.ShuffleHistory(), QStringList{"31"});
    }
}

TEST(DealNumber, TheNumberTypedOrPastedIsTheDealPlayedWhateverTheHistoryHolds)
{
    // A deal number is exact: digits that begin a listed number are not completed to it.
    // The history stays the drop-down list.
    const QStringList history{"1149390267", "42", "7"};
    struct Case {
        const char* typed;
        bool pasted;
        std::uint32_t deal;
    };
    const Case cases[] = {
        {"1", false, 1u},
        {"114", false, 114u},
        {"4", false, 4u},
        {"12345 ", true, 12345u},
        {" 11 ", true, 11u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TShuffle_Form form(history);
        Recorded rec;
        record(form, rec);
        QWidget* focus = ShownWithFocus(form);
        ASSERT_NE(focus, nullptr);
        QLineEdit* edit = form.Shuffle_CB->lineEdit();
        // The dialog opens with the last deal selected: what comes next replaces it.
        ASSERT_EQ(edit->selectedText(), QStringLiteral("1149390267"));
        if (c.pasted) {
            QApplication::clipboard()->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(focus, QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(edit->text(), QString::number(c.deal));
        EXPECT_EQ(form.Shuffle_CB->count(), history.size());
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(rec.count, 0);
        EXPECT_EQ(form.result(), 1);
        EXPECT_EQ(form.DealNumber(), c.deal);
        EXPECT_EQ(form.ShuffleHistory(), QStringList{QString::number(c.deal)} + history);
    }

    // Picking from the list still gives the listed number.
    TShuffle_Form form(history);
    form.Shuffle_CB->setCurrentIndex(1);
    form.Button1->click();
    EXPECT_EQ(form.DealNumber(), 42u);
}

TEST_F(DealNumberShown, EditingKeysDoTheirWorkWithoutABeepOrANote)
{
    const RecordTextGuard* guard = RecordTextGuard::Of(edit);
    ASSERT_NE(guard, nullptr);
    QClipboard* clipboard = QApplication::clipboard();

    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
    constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Each starts from "1234" with the caret at the end and the clipboard holding " 9 ".
    struct Case {
        const char* name;
        Keys keys;
        const char* text;
        const char* selected;
        const char* clipboard;
    };
    const Case cases[] = {
        {"select all", {{Qt::Key_A, ctrl}}, "1234", "1234", " 9 "},
        {"copy", {{Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}}, "1234", "1234", "1234"},
        {"cut", {{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}}, "", "", "1234"},
        {"paste", {{Qt::Key_V, ctrl}}, "12349", "", " 9 "},
        {"undo", {{Qt::Key_5, none}, {Qt::Key_Z, ctrl}}, "1234", "", " 9 "},
        {"undo a paste", {{Qt::Key_Home, none}, {Qt::Key_V, ctrl}, {Qt::Key_Z, ctrl}}, "1234", "", " 9 "},
        {"arrows and Backspace", {{Qt::Key_Left, none}, {Qt::Key_Backspace, none}}, "124", "", " 9 "},
        {"Home and Delete", {{Qt::Key_Home, none}, {Qt::Key_Delete, none}}, "234", "", " 9 "},
        {"End after Home", {{Qt::Key_Home, none}, {Qt::Key_End, none}, {Qt::Key_0, none}}, "12340", "", " 9 "},
        {"word keys", {{Qt::Key_Left, ctrl}, {Qt::Key_Right, ctrl}, {Qt::Key_Backspace, ctrl}}, "", "", " 9 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit->setText(QStringLiteral("1234"));
        clipboard->setText(QStringLiteral(" 9 "));
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(focus, key, modifiers);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(edit->selectedText(), QString::fromLatin1(c.selected));
        EXPECT_EQ(clipboard->text(), QString::fromLatin1(c.clipboard));
        EXPECT_EQ(beeps, 0);
        EXPECT_FALSE(guard->NoteShown());
        EXPECT_TRUE(form.isVisible());
    }

    // A command that means nothing here is still refused with the beep; it typed
    // nothing, so no note tells what may be typed.
    edit->setText(QStringLiteral("1234"));
    QTest::keyClick(focus, Qt::Key_Q, ctrl);
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(guard->NoteShown());

    // Tab moves on to the buttons.
    QTest::keyClick(focus, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    EXPECT_EQ(beeps, 1);

    // Alt with the underlined letter presses the button, from the box too (the button
    // shows itself pressed for a moment first).
    form.Shuffle_CB->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form.result() == 1; }));
    EXPECT_EQ(form.DealNumber(), 1234u);
    EXPECT_EQ(beeps, 1);
}
