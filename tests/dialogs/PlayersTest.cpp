// The players dialog, its shortcuts, and clearing statistics.
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/UserForm.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "platform/ShellLinks.h"
#include "session/GameTables.h"
#include "session/records/CustomProc.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"

using namespace orv;

namespace {

// A whole number a double holds exactly, so Cleared() can compare a record's TodayStamp with it by
// ==.
constexpr double kToday = 45000;
const QString kProgram = QStringLiteral("/opt/orv/orv");

// Three players, one custom game and a log of three records, all in temporary folders. The players
// are stored unsorted as Bob, Ann, carl, so in this list Ann is index 1, while the dialog shows
// her first. Contexts built from the fixture point into it, so it must outlive the forms that use
// them.
struct PlayersFixture {
  PlayersFixture() {
    // The override comes first, so shortcuts a test makes or looks for stay inside the temporary
    // desktop instead of the real one.
    setSpecialFolderOverride(SpecialFolder::Desktop, desktop.path());
    log = LogFiles::InFolder(data.path());
    for (const char* n : {"Bob", "Ann", "carl"}) players.Players.push_back(NewPlayerStats(QString::fromLatin1(n), kToday));
    CustomGameRecord g;
    g.Name = QStringLiteral("Mine");
    g.BaseGame = 3;
    custom.AddGame(g);
    // Gives "Mine" one statistics record per player, the 3 that later StatsCount checks start
    // from.
    custom.AddStatsForAllPlayers(QStringLiteral("Mine"), players.Names(), kToday);
    // Ann appears twice with Bob between, so renaming or removing her records has to reach more
    // than the first match and leave Bob's alone.
    for (const char* n : {"Ann", "Bob", "Ann"}) {
      LogRecord r;
      r.PlayerName = QString::fromLatin1(n);
      r.GameNumber = 108;
      AppendLogRecord(log, r);
    }
  }
  // The destructor body runs before the members are destroyed, so the override is gone before the
  // folder it names is deleted.
  ~PlayersFixture() { setSpecialFolderOverride(SpecialFolder::Desktop, {}); }

  TUserFormContext context() {
    TUserFormContext c;
    c.Players = &players;
    c.Custom = &custom;
    c.Log = log;
    c.ProgramPath = kProgram;
    c.Today = kToday;
    return c;
  }
  // Player names in log order. A log that cannot be read gives an empty list, the same as an empty
  // log. value_or returns the vector by value, so it lives for the whole loop although the
  // optional it came from does not.
  QStringList logPlayers() {
    QStringList out;
    for (const LogRecord& r : ReadLogRecords(log).value_or(std::vector<LogRecord>{})) out << r.PlayerName;
    return out;
  }

  QTemporaryDir desktop, data;
  LogFiles log;
  TPlayerList players;
  TCustomGamesList custom;
};

// A dialog whose forms are answered from a queue of names and whose boxes are recorded.
struct ScriptedUsers {
  // The handlers capture this, so the object must stay where it was built and be alive whenever
  // the form runs one of them. Each name form takes one entry from answers, and takeFirst needs a
  // non-empty list, so a test queues one answer for every name form it opens.
  explicit ScriptedUsers(TUser_Form& F) : form(F) {
    F.Exec = [this](QDialog& d) {
      if (auto* edit = qobject_cast<TEditPlayer_Form*>(&d)) {
        edit->Edit1->setText(answers.takeFirst());
        // The dialog's own result is returned, not a fixed 1, because done() may settle on
        // something else: a blank name ends as Cancel even though 1 was passed.
        edit->done(1);
        return edit->result();
      }
      if (auto* sc = qobject_cast<TNamedShortcutDlg*>(&d)) {
        // Records the name the dialog proposes before accepting it unchanged.
        shortcutNames << sc->Edit1->text();
        return 1;
      }
      return 2;
    };
    F.Inform = [this](const QString& t) { informed << t; };
    F.AskDelete = [this](const QString& t) {
      asked << t;
      return true;
    };
  }
  // findItems returns a list, and value(0) yields null when no item matches, which leaves the list
  // with no current item instead of reading past the end.
  void select(const QString& Name) { form.ListBox1->setCurrentItem(form.ListBox1->findItems(Name, Qt::MatchExactly).value(0)); }
  TUser_Form& form;
  QStringList answers, informed, asked, shortcutNames;
};

}  // namespace

TEST(Players, NamesAreTrimmedUniqueIgnoringCaseAndSorted) {
  PlayersFixture f;
  TUser_Form form(f.context(), 0);
  ScriptedUsers s(form);
  EXPECT_EQ(form.Names(), (QStringList{"Ann", "Bob", "carl"}));
  // One answer per click: "bob" collides with Bob, "  Dee  " is stored without its spaces, and the
  // last is blank.
  s.answers = {QStringLiteral("bob"), QStringLiteral("  Dee  "), QStringLiteral("   ")};
  form.Add_BtnClick();
  EXPECT_EQ(s.informed, QStringList{QStringLiteral("Player with this name already exists")});
  form.Add_BtnClick();
  form.Add_BtnClick();  // blank counts as Cancel
  // Dee after carl shows the order ignores case; by character code the capital D would come before
  // the small c.
  EXPECT_EQ(form.Names(), (QStringList{"Ann", "Bob", "carl", "Dee"}));
  EXPECT_EQ(f.custom.FindOrAddStats(QStringLiteral("Mine"), QStringLiteral("Dee"), kToday)->Stats.Won, 0);
  // Three records from the fixture plus one for Dee; the refused and the blank name add none.
  EXPECT_EQ(f.custom.StatsCount(), 4);
  // The name form keeps names the records can store.
  TEditPlayer_Form edit(QStringLiteral("Add a player"), QStringLiteral("Enter player name"));
  int pos = 0;
  // validate() takes its text and position by non-const reference, so both need named variables.
  // Invalid, unlike Intermediate, makes a line edit refuse the typing itself.
  QString tooLong(21, QLatin1Char('x')), foreign = QStringLiteral("\u4e2d");
  EXPECT_EQ(edit.Edit1->validator()->validate(tooLong, pos), QValidator::Invalid);
  EXPECT_EQ(edit.Edit1->validator()->validate(foreign, pos), QValidator::Invalid);
}

TEST(Players, RenameCarriesTheNameIntoLogCustomStatisticsAndBlock) {
  PlayersFixture f;
  // The link exists before the form does and has a title of its own, so the form has to recognise
  // it as Ann's without relying on the proposed shortcut name.
  ASSERT_TRUE(CreateSpecialFolderLinkWithArgs(kProgram, QStringLiteral("Ann's game"), TUser_Form::ShortcutArguments("Ann"),
                                              SpecialFolder::Desktop));
  TUser_Form form(f.context(), 1);
  ScriptedUsers s(form);
  EXPECT_FALSE(form.FindPlayerShortcut(QStringLiteral("Ann")).isEmpty());
  s.select(QStringLiteral("Ann"));
  // Three edits of the same selected player; the two that change nothing must leave Ann selected
  // for the third.
  s.answers = {QStringLiteral("Ann"), QStringLiteral("ANN"), QStringLiteral("Anna")};
  form.Edit_BtnClick();  // the same name: nothing
  EXPECT_TRUE(s.informed.isEmpty());
  form.Edit_BtnClick();  // its own name in other case is refused
  EXPECT_EQ(s.informed, QStringList{QStringLiteral("Player with this name already exists")});
  form.Edit_BtnClick();
  EXPECT_EQ(form.Names(), (QStringList{"Anna", "Bob", "carl"}));
  EXPECT_EQ(f.logPlayers(), (QStringList{"Anna", "Bob", "Anna"}));
  // Still 3: the record is renamed in place, not added beside the old one. The loop below walks
  // the existing records, so looking for Anna cannot create her.
  EXPECT_EQ(f.custom.StatsCount(), 3);
  bool found = false;
  for (int i = 0; i < f.custom.StatsCount(); ++i) found |= f.custom.StatsAt(i)->PlayerName == QStringLiteral("Anna");
  EXPECT_TRUE(found);
  // The shortcut is removed, not rewritten for the new name: neither name finds one and the
  // desktop folder ends up empty.
  EXPECT_TRUE(form.FindPlayerShortcut(QStringLiteral("Ann")).isEmpty());
  EXPECT_TRUE(form.FindPlayerShortcut(QStringLiteral("Anna")).isEmpty());
  EXPECT_TRUE(QDir(f.desktop.path()).entryList(QDir::Files).isEmpty());
  form.FormClose();
  // The fixture stored Bob first, so Anna at index 0 shows that the sorted order has reached the
  // caller's list, and Active_Player counts in that order.
  EXPECT_EQ(f.players.Players[0].Name, QStringLiteral("Anna"));
  EXPECT_EQ(f.players.Active_Player, 0);
}

TEST(Players, DeleteRemovesEverythingOfThePlayerButNeverTheLast) {
  PlayersFixture f;
  // A link made by hand for Bob with other quoting stays.
  {
    // The inner block closes the file before the form is built, so its text is on disk by then. It
    // passes -uBob, whereas a shortcut made by the form would pass -u"Bob", and that difference
    // keeps it from being deleted with Bob.
    QFile hand(QDir(f.desktop.path()).filePath(QStringLiteral("bob.desktop")));
    ASSERT_TRUE(hand.open(QIODevice::WriteOnly));
    hand.write("[Desktop Entry]\nType=Application\nName=bob\nExec=\"/opt/orv/orv\" -uBob\n");
  }
  TUser_Form form(f.context(), 1);
  ScriptedUsers s(form);
  s.select(QStringLiteral("Bob"));
  form.Delete_BtnClick();
  EXPECT_EQ(s.asked, QStringList{QStringLiteral("Are you sure you want to delete player 'Bob' ?")});
  EXPECT_EQ(form.Names(), (QStringList{"Ann", "carl"}));
  EXPECT_EQ(f.logPlayers(), (QStringList{"Ann", "Ann"}));
  EXPECT_EQ(f.custom.StatsCount(), 2);
  EXPECT_TRUE(QFile::exists(QDir(f.desktop.path()).filePath(QStringLiteral("bob.desktop"))));
  // Nothing is selected after a deletion, yet closing must leave a valid active player, so -1 here
  // becomes index 0 below.
  EXPECT_EQ(form.SelectedIndex(), -1);
  form.FormClose();
  EXPECT_EQ(f.players.Active_Player, 0);
  EXPECT_EQ(f.players.PlayerCount(), 2);

  // A list of its own with a single player, because the fixture still has two; the custom games
  // and the log are shared with it.
  TPlayerList one;
  one.Players.push_back(NewPlayerStats(QStringLiteral("Solo"), kToday));
  TUserFormContext c = f.context();
  c.Players = &one;
  TUser_Form last(c, 0);
  ScriptedUsers s2(last);
  s2.select(QStringLiteral("Solo"));
  last.Delete_BtnClick();
  EXPECT_EQ(s2.informed, QStringList{QStringLiteral("You cannot delete the last player")});
  EXPECT_EQ(one.PlayerCount(), 1);
}

TEST(Players, AShortcutStartsTheProgramWithThePlayer) {
  PlayersFixture f;
  TUser_Form form(f.context(), 2);
  ScriptedUsers s(form);
  s.select(QStringLiteral("carl"));
  form.Button1Click();
  EXPECT_EQ(s.shortcutNames, QStringList{QStringLiteral("carl's ORV Derazaduv Uzozezuzod")});
  // The link is looked up through the form and read back from disk, so the checks below see what
  // was stored and not what was asked for.
  const QString file = form.FindPlayerShortcut(QStringLiteral("carl"));
  ASSERT_FALSE(file.isEmpty());
  TShellLink link;
  ASSERT_TRUE(ReadShellLink(file, link));
  // The quotes keep a player name containing spaces together as one argument.
  EXPECT_EQ(link.Arguments, QStringLiteral("-u\"carl\""));
  EXPECT_EQ(link.Description, QStringLiteral("carl's ORV Derazaduv Uzozezuzod"));
  // The name becomes a file name: such names keep "Create" off.
  TNamedShortcutDlg dlg;
  // Empty, holding a path separator, and starting with a dot. Each iteration sets the text anew,
  // so the button must follow every change.
  for (const QString& bad : {QString(), QStringLiteral("a/b"), QStringLiteral(".x")}) {
    dlg.Edit1->setText(bad);
    EXPECT_FALSE(dlg.OKBtn->isEnabled()) << bad.toStdString();
  }
  dlg.Edit1->setText(QStringLiteral("fine"));
  EXPECT_TRUE(dlg.OKBtn->isEnabled());
  EXPECT_EQ(dlg.Label3->text(), QStringLiteral("fine"));
}

namespace {

// Adds non-zero figures to the base fixture, whose constructor has already run and made the
// players and custom records. Built-in games get 2 wins and custom ones 4, so a cleared record
// differs from an untouched one.
struct ClearFixture : PlayersFixture {
  ClearFixture() {
    for (PlayerStats& p : players.Players)
      for (int g : {3, 108, 300}) {
        GameStatRecord& r = p.Records[static_cast<size_t>(g)];
        r.Won = r.Lost = r.TodayWon = r.SessionLost = 2;
        r.Score = r.TodayScore = 50;
        r.BestTime = r.SessionBestTime = 0.01;
      }
    for (int i = 0; i < custom.StatsCount(); ++i) custom.StatsAt(i)->Stats.Won = 4;
  }
  // Game is the number the dialog preselects: 108 selects that built-in game, 1000 the first
  // custom one, "Mine".
  TClearStatsContext clearContext(int Game) {
    TClearStatsContext c;
    c.Players = &players;
    c.Custom = &custom;
    c.Log = log;
    c.GameNumber = Game;
    c.Today = kToday;
    return c;
  }
};

// Covers the eight figures ClearFixture fills. The day stamp is not zeroed but must equal the day
// given in the context.
bool Cleared(const GameStatRecord& r) {
  return r.Won == 0 && r.Lost == 0 && r.Score == 0 && r.BestTime == 0 && r.TodayWon == 0 && r.TodayScore == 0 &&
         r.SessionLost == 0 && r.SessionBestTime == 0 && r.TodayStamp == kToday;
}

}  // namespace

TEST(ClearStatistics, ForAllGamesClearsOnlyTheChosenPlayer) {
  ClearFixture f;
  f.players.Active_Player = 1;  // Ann
  TCStatF dlg(f.clearContext(108));
  QStringList asked;
  dlg.AskClear = [&](const QString& t) {
    asked << t;
    return true;
  };
  ASSERT_NE(dlg.GamesLB->currentItem(), nullptr);
  EXPECT_EQ(dlg.GamesLB->currentItem()->data(Qt::UserRole).toInt(), 108);
  EXPECT_EQ(dlg.Player_CB->currentText(), QStringLiteral("Ann"));
  dlg.ClearMethod_RG->SetItemIndex(1);
  ASSERT_TRUE(dlg.Ok_BtnClick());
  EXPECT_EQ(asked, QStringList{QStringLiteral("Are you sure you want to clear all statistics for player 'Ann'?")});
  for (int g : {3, 108, 300}) {
    EXPECT_TRUE(Cleared(f.players.Players[1].Records[static_cast<size_t>(g)])) << g;
    EXPECT_EQ(f.players.Players[0].Records[static_cast<size_t>(g)].Won, 2) << g;
  }
  EXPECT_EQ(f.custom.FindOrAddStats(QStringLiteral("Mine"), QStringLiteral("Ann"), kToday)->Stats.Won, 0);
  EXPECT_EQ(f.custom.FindOrAddStats(QStringLiteral("Mine"), QStringLiteral("Bob"), kToday)->Stats.Won, 4);
  EXPECT_EQ(f.logPlayers().size(), 3);  // the log stays without "Clear log records"
}

// The question is answered through yes, captured by reference, so the same handler refuses the
// first done(1) and accepts the second.
TEST(ClearStatistics, SelectedGamesWithTheLogAndNoKeepsTheDialogOpen) {
  ClearFixture f;
  f.players.Active_Player = 1;
  TCStatF dlg(f.clearContext(108));
  QStringList asked;
  bool yes = false;
  dlg.AskClear = [&](const QString& t) {
    asked << t;
    return yes;
  };
  dlg.cbClearLog->setChecked(true);
  // Shown first, since isVisible() would be false from the start and could not tell a dialog kept
  // open from one that closed.
  dlg.show();
  dlg.done(1);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(asked, QStringList{QStringLiteral("Are you sure you want to clear statistics for selected game(s) for player 'Ann'?")});
  EXPECT_EQ(f.players.Players[1].Records[108].Won, 2);
  yes = true;
  dlg.done(1);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(Cleared(f.players.Players[1].Records[108]));
  EXPECT_EQ(f.players.Players[1].Records[3].Won, 2);
  // Both of Ann's records of game 108 are gone and Bob's record of the same game stays, so removal
  // goes by player as well as game.
  EXPECT_EQ(f.logPlayers(), QStringList{QStringLiteral("Bob")});
}

TEST(ClearStatistics, ACustomGameWithoutARecordGetsAClearedOne) {
  ClearFixture f;
  // Added after the fixture gave "Mine" its records, so Dee, at index 3, has none and the count
  // must grow by one.
  f.players.Players.push_back(NewPlayerStats(QStringLiteral("Dee"), kToday));
  f.players.Active_Player = 3;
  TCStatF dlg(f.clearContext(1000));
  dlg.AskClear = [](const QString&) { return true; };
  EXPECT_EQ(dlg.GamesLB->currentItem()->text(), QStringLiteral("Mine"));
  const int before = f.custom.StatsCount();
  ASSERT_TRUE(dlg.Ok_BtnClick());
  EXPECT_EQ(f.custom.StatsCount(), before + 1);
  EXPECT_EQ(f.custom.FindOrAddStats(QStringLiteral("Mine"), QStringLiteral("Dee"), kToday)->Stats.Won, 0);
}

// The list holds every game there is, once and under its name: the built-in games, then
// the custom games, and nothing past the end of either. "for all games" clears exactly
// those, making a record only for a custom game the player has none of yet.
TEST(ClearStatistics, TheListHoldsExactlyTheGamesThereAre) {
  ClearFixture f;
  CustomGameRecord yours;
  yours.Name = QStringLiteral("Yours");
  yours.BaseGame = 108;
  f.custom.AddGame(yours);  // nobody has statistics of it yet
  f.players.Active_Player = 1;  // Ann
  TCStatF dlg(f.clearContext(108));
  QStringList listed, expected;
  for (int i = 0; i < dlg.GamesLB->count(); ++i) {
    const QListWidgetItem* item = dlg.GamesLB->item(i);
    listed << QStringLiteral("%1 %2").arg(item->data(Qt::UserRole).toInt()).arg(item->text());
  }
  for (int n = 0; n < GameCount; ++n) expected << QStringLiteral("%1 %2").arg(n).arg(GameName(n));
  expected << QStringLiteral("%1 Mine").arg(FirstCustomGameNumber) << QStringLiteral("%1 Yours").arg(FirstCustomGameNumber + 1);
  // removeOne takes away a single occurrence, so each pass cancels entries one for one. A game
  // listed twice leaves its second copy in extra, and one left out stays in missing.
  QStringList extra = listed, missing = expected;
  for (const QString& e : expected) extra.removeOne(e);
  for (const QString& e : listed) missing.removeOne(e);
  EXPECT_TRUE(extra.isEmpty()) << "listed, and no game: '" << extra.join(QStringLiteral("', '")).toStdString() << "'";
  EXPECT_TRUE(missing.isEmpty()) << "not listed: '" << missing.join(QStringLiteral("', '")).toStdString() << "'";

  const int records = f.custom.StatsCount();
  dlg.AskClear = [](const QString&) { return true; };
  dlg.ClearMethod_RG->SetItemIndex(1);
  ASSERT_TRUE(dlg.Ok_BtnClick());
  // Ann already has a record of Mine, which is cleared in place, so 3 records become 4 and not 5.
  EXPECT_EQ(f.custom.StatsCount(), records + 1) << "a record of Yours for Ann, and no other";
  QStringList named;
  for (int i = 0; i < f.custom.StatsCount(); ++i)
    named << f.custom.StatsAt(i)->GameName + QLatin1Char('/') + f.custom.StatsAt(i)->PlayerName;
  EXPECT_TRUE(named.contains(QStringLiteral("Yours/Ann"))) << named.join(u',').toStdString();
  // The names are joined as game/player, so a leading slash means a record with an empty game
  // name.
  for (const QString& n : named) EXPECT_FALSE(n.startsWith(QLatin1Char('/'))) << "a record of no game: " << n.toStdString();
  EXPECT_TRUE(Cleared(f.players.Players[1].Records[300]));
}

// Deleting a player and clearing statistics with the log both remove log records; a
// log that cannot be rewritten (here something that is no file where its scratch copy
// goes) keeps them, and the player is told so once, naming the log.
TEST(ClearStatistics, ALogWhoseRecordsCannotBeRemovedIsToldOfOnce) {
  ClearFixture f;
  // A folder with another inside it: it can neither be opened for writing as a file nor removed by
  // a plain delete.
  ASSERT_TRUE(QDir().mkpath(f.log.LogTempFileName + QStringLiteral("/in-the-way")));
  const QString kept = QStringLiteral("The log records of player '%1' could not be removed: %2 could not be written.");

  TUser_Form form(f.context(), 1);
  ScriptedUsers s(form);
  s.select(QStringLiteral("Bob"));
  form.Delete_BtnClick();
  // The two-argument arg() fills both places in one pass, so a percent sign in the path is not
  // taken for a place marker.
  EXPECT_EQ(s.informed, QStringList{kept.arg(QStringLiteral("Bob"), QDir::toNativeSeparators(f.log.LogFileName))});
  // The player is deleted even though the log records stay behind.
  EXPECT_EQ(form.Names(), (QStringList{"Ann", "carl"}));

  f.players.Active_Player = 0;  // Ann, now that Bob is gone
  TCStatF dlg(f.clearContext(108));
  QStringList informed;
  dlg.AskClear = [](const QString&) { return true; };
  dlg.Inform = [&](const QString& t) { informed << t; };
  dlg.cbClearLog->setChecked(true);
  // Game 108, which has Ann's records, comes selected; two more games with it.
  ASSERT_TRUE(dlg.GamesLB->currentItem()->isSelected());
  // setSelected adds to the selection, so three games are cleared at once and a message per game
  // would show up as three entries.
  dlg.GamesLB->item(0)->setSelected(true);
  dlg.GamesLB->item(1)->setSelected(true);
  ASSERT_TRUE(dlg.Ok_BtnClick());
  EXPECT_EQ(informed, QStringList{kept.arg(QStringLiteral("Ann"), QDir::toNativeSeparators(f.log.LogFileName))});
  // All three records survive both attempts, including the one of the deleted Bob.
  EXPECT_EQ(f.logPlayers().size(), 3);
}
