/*
 * Tests the reading of single tips from a text file and the dialog that shows them. ReadTip takes
 * a path and a 1-based index and answers with a status, the text and the index to use next. The
 * dialog keeps that next index in TipIndex, so a caller sets TipsFile and TipIndex before show(),
 * which does the first read. Apart from the test of the shipped file, the tests work on files in a
 * temporary folder of their own.
 */
#include "dialogs/TipDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace orv;

namespace {

// The file is closed when f goes out of scope, so the bytes are on disk before the caller uses the
// path. The check is EXPECT because ASSERT can't be used in a function that returns a value.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

} // namespace

TEST(TipsFile, LineAtTheIndexIsShownAndTheIndexWrapsAfterTheLast)
{
    QTemporaryDir dir;
    // CRLF and plain LF are mixed, and the expected texts carry neither, so a leftover carriage
    // return would fail the comparison.
    const QString path = writeFile(dir, "orvtips.dat", "one\r\ntwo\r\nthree\nfour\r\nfive\r\n");
    struct Case {
        int index;
        const char* tip;
        int next;
    };
    const Case cases[] = {
        {1, "one", 2},
        {3, "three", 4},
        {4, "four", 5},
        {5, "five", 1},   // the last line: back to the first
        {9, "five", 1},   // past the end: the last line, back to the first
        {0, "one", 2},    // a stored index below 1 starts at the first tip
        {-7, "one", 2},
    };
    for (const Case& c : cases) {
        const TipRead r = ReadTip(path, c.index);
        EXPECT_EQ(r.status, TipRead::Read) << c.index;
        EXPECT_EQ(r.Tip, QString::fromLatin1(c.tip)) << c.index;
        EXPECT_EQ(r.NextIndex, c.next) << c.index;
    }
    // A last line without a line break ends the file as well.
    const QString noBreak = writeFile(dir, "nobreak.dat", "one\ntwo");
    EXPECT_EQ(ReadTip(noBreak, 2).Tip, QStringLiteral("two"));
    EXPECT_EQ(ReadTip(noBreak, 2).NextIndex, 1);
}

TEST(TipsFile, TextIsUtf8WhenValidElseWindows1252)
{
    QTemporaryDir dir;
    // The encoding is chosen line by line. In the second line E9 is followed by a space, which is
    // not valid UTF-8, so the line is read as Windows-1252, where 80 is the euro sign.
    const QString path = writeFile(dir, "t.dat", "Caf\xc3\xa9 au lait\nCaf\xe9 \x80 noir\n");
    EXPECT_EQ(ReadTip(path, 1).Tip, QString::fromUtf8("Caf\xc3\xa9 au lait"));
    EXPECT_EQ(ReadTip(path, 2).Tip, QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac noir"));
}

TEST(TipsFile, MissingEmptyAndDamagedFilesFailClearly)
{
    QTemporaryDir dir;
    const TipRead missing = ReadTip(dir.filePath("none.dat"), 4);
    EXPECT_EQ(missing.status, TipRead::Missing);
    EXPECT_EQ(missing.NextIndex, 4); // nothing read, nothing moves
    EXPECT_TRUE(missing.Error.contains("none.dat"));

    const TipRead empty = ReadTip(writeFile(dir, "empty.dat", ""), 3);
    EXPECT_EQ(empty.status, TipRead::NoTip);
    EXPECT_TRUE(empty.Tip.isEmpty());
    // Index 3 goes back to 1 here, unlike with a missing file, where the index stays.
    EXPECT_EQ(empty.NextIndex, 1);

    // A binary line: refused, but the index moves on so the good tips stay reachable.
    const QString mixed = writeFile(dir, "mixed.dat", QByteArray("good one\n") + QByteArray("\x00\x01\x02\xff\xfe junk\n", 11) + QByteArray("good two\n"));
    const TipRead bad = ReadTip(mixed, 2);
    EXPECT_EQ(bad.status, TipRead::Damaged);
    EXPECT_TRUE(bad.Tip.isEmpty());
    EXPECT_TRUE(bad.Error.contains("line 2"));
    EXPECT_EQ(bad.NextIndex, 3);
    EXPECT_EQ(ReadTip(mixed, 3).Tip, QStringLiteral("good two"));

    // Something far too big to be a tips file is not read at all.
    const QString huge = writeFile(dir, "huge.dat", QByteArray(2 << 20, 'x'));
    // 2 << 20 is 2,097,152 bytes, without a line break.
    const TipRead big = ReadTip(huge, 1);
    EXPECT_EQ(big.status, TipRead::Damaged);
    EXPECT_EQ(big.NextIndex, 1);
    EXPECT_FALSE(big.Error.isEmpty());
}

TEST(TipOfTheDay, ShowsTheTipOnOpeningAndNextTipCycles)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "orvtips.dat", "t1\nt2\nt3\nt4\nt5\n");
    TfmTipOfTheDay form;
    form.TipsFile = path;
    // Five tips and index 5: opening shows t5 and wraps TipIndex to 1, so the button then shows t1
    // and leaves 2.
    form.TipIndex = 5;
    form.cbNextTime->setChecked(true);
    form.show();
    EXPECT_EQ(form.TipText->text(), QStringLiteral("t5"));
    EXPECT_EQ(form.TipIndex, 1);
    form.NextBtn->click();
    EXPECT_EQ(form.TipText->text(), QStringLiteral("t1"));
    EXPECT_EQ(form.TipIndex, 2);
    form.cbNextTime->click();
    form.OkBtn->click();
    // 1 is QDialog::Accepted.
    EXPECT_EQ(form.result(), 1);
    EXPECT_FALSE(form.cbNextTime->isChecked());
}

TEST(TipOfTheDay, UnreadableFileSaysSoAndKeepsTheIndex)
{
    QTemporaryDir dir;
    TfmTipOfTheDay form;
    // The path is only named, never written, so the read ends as Missing and the 7 must survive.
    form.TipsFile = dir.filePath("orvtips.dat");
    form.TipIndex = 7;
    form.show();
    EXPECT_EQ(form.LastRead().status, TipRead::Missing);
    EXPECT_EQ(form.TipIndex, 7);
    EXPECT_TRUE(form.TipText->text().contains("cannot be opened"));
}

TEST(TipOfTheDay, ShippedTipsFileHasOnlyGoodTips)
{
    const QString path = DefaultTipsFile();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    int index = 1;
    int seen = 0;
    // Follows NextIndex from tip to tip until it wraps to 1. The limit of 1000 ends the loop if no
    // wrap comes, and the check of index after it then fails.
    do {
        const TipRead r = ReadTip(path, index);
        ASSERT_EQ(r.status, TipRead::Read) << "tip " << index;
        EXPECT_GE(r.Tip.size(), 20) << "tip " << index;
        index = r.NextIndex;
        ++seen;
    } while (index != 1 && seen < 1000);
    EXPECT_EQ(index, 1);
    EXPECT_GE(seen, 20);
}

TEST(TipOfTheDay, LongTipIsNotCut)
{
    QTemporaryDir dir;
    // 27 characters repeated 40 times make 1,080, with a space at the end that the label must keep
    // too.
    const QByteArray longTip = QByteArray("A tip that goes on and on. ").repeated(40);
    TfmTipOfTheDay form;
    form.TipsFile = writeFile(dir, "orvtips.dat", longTip + "\n");
    form.show();
    // Lets pending layout events run, as the height checked below is only settled after them.
    QApplication::processEvents();
    const QLabel* t = form.TipText;
    EXPECT_EQ(t->text(), QString::fromLatin1(longTip));
    EXPECT_GE(t->height(), t->heightForWidth(t->width()));
}
