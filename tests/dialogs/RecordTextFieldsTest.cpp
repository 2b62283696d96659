// Every field whose text goes into the records or the settings takes only what they can
// hold: a letter the 8-bit records lack, a sign in a number, a paste that holds one, or
// more than fits is refused whole where it is typed, a note under the field says why,
// and what the field shows is what the record gives back.
#include "dialogs/RecordTextField.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "dialogs/CommentDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "dialogs/DealNumberDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/LogDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/PlayerNameDlg.h"
#include "dialogs/ScoreHistoryDlg.h"
#include "dialogs/UserForm.h"
#include "dialogs/WebPubDlg.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/records/PlayerStats.h"
#include "tests/dialogs/OptionsContextFixture.h"
#include "tests/dialogs/RecordDialogsFixture.h"
#include "widgets/themed/EnhPgCtl.h"

namespace orv::test {
namespace {

// Keys as a keyboard of any language sends them: the key's text is the letter.
void type(QLineEdit* Edit, const QString& Text) {
  for (const QChar c : Text)
    QTest::sendKeyEvent(QTest::Click, Edit, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Pasted by the keys.
void paste(QLineEdit* Edit, const QString& Text) {
  QApplication::clipboard()->setText(Text);
  QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
}

// Pasted from the field's context menu.
void pasteFromMenu(QLineEdit* Edit, const QString& Text) {
  QApplication::clipboard()->setText(Text);
  const QPoint at = Edit->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, Edit->mapToGlobal(at));
  QApplication::sendEvent(Edit, &event);
  QMenu* menu = nullptr;
  for (QMenu* m : Edit->findChildren<QMenu*>())
    if (m->isVisible()) menu = m;
  ASSERT_NE(menu, nullptr) << "no context menu";
  QAction* pasteAction = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QStringLiteral("&Paste"))) pasteAction = a;
  ASSERT_NE(pasteAction, nullptr) << "no Paste in the context menu";
  pasteAction->trigger();
  menu->close();
}

// Text dragged from another program and let go over the middle of the field.
void drop(QLineEdit* Edit, const QString& Text) {
  QMimeData data;
  data.setText(Text);
  const QPoint at = Edit->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Edit, &enter);
  QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Edit, &dropped);
}

class RecordTextFieldsTest : public RecordDialogsTest {
 protected:
  void SetUp() override {
    RecordDialogsTest::SetUp();
    AddPlayers({QStringLiteral("Ann")});
    Log(QStringLiteral("Ann"), 7, 10);
  }

  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  TCustomGamesList custom;
  TGameWindowOptions windows = DefaultGameWindowOptions();
  OptionsTables options;
};

struct Field {
  const char* Name;
  bool Number;  // a number of the settings, else a string of the records
  int Limit;    // bytes of the record string, digits of the number (0: any count)
  std::function<std::unique_ptr<QDialog>()> Make;
  std::function<QLineEdit*(QDialog&)> Edit;
  // What the record or the settings hold after the field's text was stored.
  std::function<QString(QDialog&, const QString&)> Stored;
};

// What is typed into a field of each kind, and what it says.
struct FieldProbe {
  QString Start;       // typed first, taken
  QString Refused;     // typed, each key refused
  QString RefusedNote; // the note after the last of them
  QString Taken;       // typed after, taken
  QString Pasted;      // refused whole
  QString PastedNote;  // how its note starts
  QChar Fill;          // a text as long as fits is made of it...
  QString Tail;        // ...and ends with this, typed
  QString Padded;      // pasted, taken without the blanks around it (numbers only)
};
const FieldProbe kText{QStringLiteral("ok "),
                  QStringLiteral("\u041f\u0440\u0438"),
                  QStringLiteral("\"\u0438\" cannot be saved. Use letters of Western European languages, digits "
                                 "and common signs."),
                  QStringLiteral("\u00e9t\u00e9 \u20ac"),
                  QStringLiteral(" ok \u041f\u0440\u0438\u0432\u0435\u0442 \U0001F600"),
                  QStringLiteral("\"\u041f\u0440\u0438\u0432\u0435\u0442\U0001F600\" cannot be saved."),
                  QLatin1Char('x'),
                  QStringLiteral("\u00fcb"),
                  QString()};
const FieldProbe kNumber{QStringLiteral("1"),
                    QStringLiteral("x-\u00e9 "),
                    QStringLiteral("Only digits can be typed here."),
                    QStringLiteral("2"),
                    QStringLiteral("3 4"),
                    QStringLiteral("Only digits can be typed here."),
                    QLatin1Char('1'),
                    QStringLiteral("23"),
                    QStringLiteral(" 5\n")};

// What a record gives back for a text written into its Field.
template <class Record>
std::function<QString(QDialog&, const QString&)> through(QString Record::*Field, QByteArray (*Encode)(const Record&),
                                                         Record (*Decode)(const char*)) {
  return [=](QDialog&, const QString& Text) {
    Record r;
    r.*Field = Text;
    return Decode(Encode(r).constData()).*Field;
  };
}

template <class D>
std::function<QLineEdit*(QDialog&)> member(QLineEdit* D::*Edit) {
  return [Edit](QDialog& Dlg) { return static_cast<D&>(Dlg).*Edit; };
}

TEST_F(RecordTextFieldsTest, EveryRecordFieldRefusesWhatItsRecordCannotHoldAndSaysWhy) {
  const auto logName = through(&LogRecord::PlayerName, EncodeLogRecord, DecodeLogRecord);
  const auto logComment = through(&LogRecord::Comment, EncodeLogRecord, DecodeLogRecord);
  const auto playerBlock = through(&PlayerStats::PublishPlace, EncodePlayerStats, DecodePlayerStats);
  const auto publish = [] { return std::make_unique<TWebPubForm>(); };
  recs->S.HistoryFiltering = 5;  // "Last N games": the count can be typed
  const Field fields[] = {
      {"first-run player name", false, 20, [] { return std::make_unique<TfplayerName>(); },
       member(&TfplayerName::edPlayerName), logName},
      {"players dialog's name", false, 20,
       [] {
         return std::make_unique<TEditPlayer_Form>(QStringLiteral("Add a player"), QStringLiteral("Enter player name"));
       },
       member(&TEditPlayer_Form::Edit1), logName},
      {"custom game name", false, 29,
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
       member(&TCustomRulesForm::edSolName),
       through(&CustomGameRecord::Name, EncodeCustomGameRecord, DecodeCustomGameRecord)},
      {"log viewer's comment", false, 40, [this] { return std::make_unique<TDLog>(Context()); },
       member(&TDLog::edComment),
       [this](QDialog& Dlg, const QString&) {
         static_cast<TDLog&>(Dlg).edCommentExit();
         return (*ReadLogRecords(recs->Paths.Log))[0].Comment;
       }},
      {"won game's comment", false, 40, [] { return std::make_unique<TfmComment>(); },
       member(&TfmComment::Edit1), logComment},
      {"publishing name", false, 255, publish, member(&TWebPubForm::Edit1), playerBlock},
      {"publishing place", false, 255, publish, member(&TWebPubForm::Edit2), playerBlock},
      {"publishing e-mail", false, 255, publish, member(&TWebPubForm::Edit3), playerBlock},
      {"games kept in the log", true, 5,
       [this] {
         auto d = std::make_unique<TOptions>(options.context());
         d->PageControl1->SetActivePageIndex(TOptions::MiscPage);
         return d;
       },
       member(&TOptions::edMaxLog),
       [](QDialog& Dlg, const QString&) {
         Dlg.done(ModalResult::Ok);
         return QString::number(static_cast<TOptions&>(Dlg).Values().MaxLog);
       }},
      {"Select Shuffle's game number", true, 10, [] { return std::make_unique<TShuffle_Form>(QStringList()); },
       [](QDialog& Dlg) { return static_cast<TShuffle_Form&>(Dlg).Shuffle_CB->lineEdit(); },
       [](QDialog& Dlg, const QString&) {
         auto& shuffle = static_cast<TShuffle_Form&>(Dlg);
         shuffle.Button1Click();
         return QString::number(shuffle.DealNumber());
       }},
      {"games the score chart shows", true, 0, [this] { return std::make_unique<TdgGraph>(Context()); },
       member(&TdgGraph::edResCount),
       [this](QDialog& Dlg, const QString&) {
         Dlg.done(ModalResult::Ok);
         return QString::number(recs->S.LastGamesAmount);
       }},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.Name);
    const FieldProbe& p = f.Number ? kNumber : kText;
    const std::unique_ptr<QDialog> dlg = f.Make();
    dlg->show();
    QLineEdit* edit = f.Edit(*dlg);
    ASSERT_TRUE(edit->isEnabled());
    const RecordTextGuard* guard = RecordTextGuard::Of(edit);
    ASSERT_NE(guard, nullptr) << "not a guarded field";
    EXPECT_EQ(guard->Limit(), f.Limit);
    edit->setFocus();
    edit->clear();

    // Typed keys the record cannot hold are refused, one by one, each with the reason.
    type(edit, p.Start);
    const QString kept = edit->text();
    EXPECT_EQ(kept.toLower(), p.Start);  // the publishing edits start words in capitals
    EXPECT_FALSE(guard->NoteShown());
    type(edit, p.Refused);
    EXPECT_EQ(edit->text(), kept);
    EXPECT_TRUE(guard->NoteShown());
    EXPECT_EQ(guard->Note(), p.RefusedNote);
    // Keys the record holds are taken, and the note goes.
    type(edit, p.Taken);
    EXPECT_EQ(edit->text(), kept + p.Taken);
    EXPECT_FALSE(guard->NoteShown());

    // A shortcut is not typing: it does its work without a word.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_FALSE(guard->NoteShown());
    QTest::keyClick(edit, Qt::Key_End);

    // A paste is taken whole or not at all.
    const QString before = edit->text();
    paste(edit, p.Pasted);
    EXPECT_EQ(edit->text(), before);
    EXPECT_TRUE(guard->NoteShown());
    EXPECT_TRUE(guard->Note().startsWith(p.PastedNote)) << guard->Note().toStdString();

    // So is a drop.
    drop(edit, p.Pasted);
    EXPECT_EQ(edit->text(), before);
    EXPECT_TRUE(guard->Note().startsWith(p.PastedNote)) << guard->Note().toStdString();

    // However a paste comes, what the field cannot hold is refused whole; blanks around
    // a number are dropped, and Ctrl+Z takes back the paste alone.
    struct Route {
      const char* Name;
      void (*Put)(QLineEdit*, const QString&);
      bool Dropped;  // lands where it is let go, else at the caret
    };
    for (const Route& r : {Route{"keys", paste, false}, Route{"menu", pasteFromMenu, false}, Route{"drop", drop, true}}) {
      SCOPED_TRACE(r.Name);
      edit->end(false);
      r.Put(edit, p.Pasted);
      EXPECT_EQ(edit->text(), before);
      EXPECT_TRUE(guard->Note().startsWith(p.PastedNote)) << guard->Note().toStdString();
      if (p.Padded.isEmpty()) continue;
      const int at = r.Dropped ? edit->cursorPositionAt(edit->rect().center()) : edit->cursorPosition();
      r.Put(edit, p.Padded);
      EXPECT_EQ(edit->text(), before.left(at) + p.Padded.trimmed() + before.mid(at));
      EXPECT_FALSE(guard->NoteShown());
      QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(edit->text(), before);
    }

    // The length is counted as the record counts it: what does not fit is refused, not cut.
    QString full = before;
    if (f.Limit > 0) {
      const QString start(f.Limit - p.Tail.size(), p.Fill);
      edit->setText(start);
      paste(edit, p.Tail + p.Tail);
      EXPECT_EQ(edit->text(), start);
      EXPECT_EQ(guard->Note(),
                (f.Number ? QStringLiteral("Only %1 digits fit here.") : QStringLiteral("Only %1 characters fit here."))
                    .arg(f.Limit));
      type(edit, p.Tail);
      full = start + p.Tail;
      EXPECT_EQ(edit->text(), full);
      type(edit, p.Tail.right(1));
      EXPECT_EQ(edit->text(), full);
      EXPECT_TRUE(guard->NoteShown());
    }

    // The note leaves with the dialog; what the field shows is what the record keeps.
    dlg->hide();
    EXPECT_FALSE(guard->NoteShown());
    EXPECT_EQ(f.Stored(*dlg, edit->text()), full);
  }
}

}  // namespace
}  // namespace orv::test
