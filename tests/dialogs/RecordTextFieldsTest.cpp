// Every field whose text goes into the 8-bit records takes only what its record can
// hold: a letter the records lack, a paste that holds one, or more than fits is refused
// whole where it is typed, a note under the field says why, and what the field shows
// is what the record gives back.
#include "dialogs/RecordTextField.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "dialogs/CommentDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "dialogs/LogDlg.h"
#include "dialogs/PlayerNameDlg.h"
#include "dialogs/UserForm.h"
#include "dialogs/WebPubDlg.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/records/PlayerStats.h"
#include "tests/dialogs/RecordDialogsFixture.h"

namespace orv::test {
namespace {

// Keys as a keyboard of any language sends them: the key's text is the letter.
void type(QLineEdit* Edit, const QString& Text) {
  for (const QChar c : Text)
    QTest::sendKeyEvent(QTest::Click, Edit, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void paste(QLineEdit* Edit, const QString& Text) {
  QApplication::clipboard()->setText(Text);
  Edit->paste();
}

class RecordTextFieldsTest : public RecordDialogsTest {
 protected:
  void SetUp() override {
    RecordDialogsTest::SetUp();
    AddPlayers({QStringLiteral("Ann")});
    Log(QStringLiteral("Ann"), 7, 10);
  }

  // What a record gives back for a text written into it.
  static QString throughLogName(const QString& Text) {
    LogRecord r;
    r.PlayerName = Text;
    return DecodeLogRecord(EncodeLogRecord(r).constData()).PlayerName;
  }
  static QString throughLogComment(const QString& Text) {
    LogRecord r;
    r.Comment = Text;
    return DecodeLogRecord(EncodeLogRecord(r).constData()).Comment;
  }
  static QString throughCustomGame(const QString& Text) {
    CustomGameRecord g;
    g.Name = Text;
    return DecodeCustomGameRecord(EncodeCustomGameRecord(g).constData()).Name;
  }
  static QString throughPlayerBlock(const QString& Text) {
    PlayerStats p;
    p.PublishPlace = Text;
    return DecodePlayerStats(EncodePlayerStats(p).constData()).PublishPlace;
  }

  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  TCustomGamesList custom;
  TGameWindowOptions windows = DefaultGameWindowOptions();
};

struct Field {
  const char* Name;
  int Limit;  // bytes of the record string
  std::function<std::unique_ptr<QDialog>()> Make;
  std::function<QLineEdit*(QDialog&)> Edit;
  // What the record holds after the field's text was stored.
  std::function<QString(QDialog&, const QString&)> Stored;
};

template <class D>
std::function<QLineEdit*(QDialog&)> member(QLineEdit* D::*Edit) {
  return [Edit](QDialog& Dlg) { return static_cast<D&>(Dlg).*Edit; };
}

TEST_F(RecordTextFieldsTest, EveryRecordFieldRefusesWhatItsRecordCannotHoldAndSaysWhy) {
  const auto codec = [](QString (*Through)(const QString&)) {
    return [Through](QDialog&, const QString& Text) { return Through(Text); };
  };
  const auto publish = [] { return std::make_unique<TWebPubForm>(); };
  const Field fields[] = {
      {"first-run player name", LogPlayerNameMax, [] { return std::make_unique<TfplayerName>(); },
       member(&TfplayerName::edPlayerName), codec(throughLogName)},
      {"players dialog's name", LogPlayerNameMax,
       [] { return std::make_unique<TEditPlayer_Form>(QStringLiteral("Add a player"), QStringLiteral("Enter player name")); },
       member(&TEditPlayer_Form::Edit1), codec(throughLogName)},
      {"custom game name", 29,
       [this] {
         TCustomRulesContext c;
         c.GameNumber = 108;
         c.Custom = &custom;
         c.Info = &info;
         c.Groups = &groups;
         c.WindowOptions = &windows;
         c.ShowError = [](const QString&) {};
         return std::make_unique<TCustomRulesForm>(c);
       },
       member(&TCustomRulesForm::edSolName), codec(throughCustomGame)},
      {"log viewer's comment", LogCommentMax, [this] { return std::make_unique<TDLog>(Context()); },
       member(&TDLog::edComment),
       [this](QDialog& Dlg, const QString&) {
         static_cast<TDLog&>(Dlg).edCommentExit();
         return (*ReadLogRecords(recs->Paths.Log))[0].Comment;
       }},
      {"won game's comment", LogCommentMax, [] { return std::make_unique<TfmComment>(); }, member(&TfmComment::Edit1),
       codec(throughLogComment)},
      {"publishing name", kPublishStringMax, publish, member(&TWebPubForm::Edit1), codec(throughPlayerBlock)},
      {"publishing place", kPublishStringMax, publish, member(&TWebPubForm::Edit2), codec(throughPlayerBlock)},
      {"publishing e-mail", kPublishStringMax, publish, member(&TWebPubForm::Edit3), codec(throughPlayerBlock)},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.Name);
    const std::unique_ptr<QDialog> dlg = f.Make();
    dlg->show();
    QLineEdit* edit = f.Edit(*dlg);
    ASSERT_TRUE(edit->isEnabled());
    const RecordTextGuard* guard = RecordTextGuard::Of(edit);
    ASSERT_NE(guard, nullptr) << "not a record field";
    EXPECT_EQ(guard->MaxBytes(), f.Limit);
    edit->setFocus();
    edit->clear();

    // Typed letters the records lack are refused, one by one, each with the reason.
    type(edit, QStringLiteral("ok "));
    const QString kept = edit->text();
    EXPECT_EQ(kept.toLower(), QStringLiteral("ok "));
    EXPECT_FALSE(guard->NoteShown());
    type(edit, QStringLiteral("\u041f\u0440\u0438"));
    EXPECT_EQ(edit->text(), kept);
    EXPECT_TRUE(guard->NoteShown());
    EXPECT_EQ(guard->Note(), QStringLiteral("\"\u0438\" cannot be saved. Use Latin letters (accented ones too), digits and "
                                            "common signs."));
    // Letters the records hold are taken, and the note goes.
    type(edit, QStringLiteral("\u00e9t\u00e9 \u20ac"));
    EXPECT_EQ(edit->text(), kept + QStringLiteral("\u00e9t\u00e9 \u20ac"));
    EXPECT_FALSE(guard->NoteShown());

    // A paste is taken whole or not at all.
    const QString before = edit->text();
    paste(edit, QStringLiteral(" ok \u041f\u0440\u0438\u0432\u0435\u0442 \U0001F600"));
    EXPECT_EQ(edit->text(), before);
    EXPECT_TRUE(guard->NoteShown());
    EXPECT_TRUE(guard->Note().startsWith(QStringLiteral("\"\u041f\u0440\u0438\u0432\u0435\u0442\U0001F600\" cannot")))
        << guard->Note().toStdString();

    // The length is counted in the record's bytes: what does not fit is refused, not cut.
    edit->setText(QString(f.Limit - 2, QLatin1Char('x')));
    paste(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QString(f.Limit - 2, QLatin1Char('x')));
    EXPECT_EQ(guard->Note(), QStringLiteral("Only %1 characters fit here.").arg(f.Limit));
    type(edit, QStringLiteral("\u00fcb"));
    type(edit, QStringLiteral("c"));
    const QString full = QString(f.Limit - 2, QLatin1Char('x')) + QStringLiteral("\u00fcb");
    EXPECT_EQ(edit->text(), full);
    EXPECT_TRUE(guard->NoteShown());

    // What the field shows is what the record keeps.
    EXPECT_EQ(f.Stored(*dlg, edit->text()), full);
    edit->setText(kept + QStringLiteral("\u00e9t\u00e9 \u20ac"));
    EXPECT_EQ(f.Stored(*dlg, edit->text()), edit->text());

    // The note leaves with the dialog.
    type(edit, QStringLiteral("\u0416"));
    EXPECT_TRUE(guard->NoteShown());
    dlg->hide();
    EXPECT_FALSE(guard->NoteShown());
  }
}

}  // namespace
}  // namespace orv::test
