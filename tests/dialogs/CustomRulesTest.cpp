// Making a custom game from the rules dialog, and the sheet that shows a custom game's
// rules beside its base game's.
#include "dialogs/CustomHelpDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "dialogs/GameDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/records/PlayerStats.h"

using namespace orv;

namespace {

// Each dialog test fills a RulesFixture, opens the form on a context pointing into it, sets the
// widgets directly and confirms with done(1) or BtnOKClick(). Results are read from the form's
// NewGame and from the fixture's Custom list, which the form adds to. The sheet test skips the
// form: it stores hand-made records in a list and reads the labels after FormShow(). The numbers
// below identify base games and also index GameRulesTable.
constexpr int Canfield = 3, Bisley = 10, OnePack = 11, Klondike = 108;

// Owns what the context points at, so it has to outlive the form; each test declares it first,
// which makes it the last destroyed.
struct RulesFixture {
  GameInfoTable Info;
  TGameGroups Groups = DefaultGameGroups();
  TCustomGamesList Custom;
  TGameWindowOptions Windows = DefaultGameWindowOptions();
  QStringList Players{QStringLiteral("Ann"), QStringLiteral("Bob")};
  QStringList Errors;

  // Gives the form pointers into this fixture, so a game added by one form is seen by the next one
  // opened on the same fixture. The error callback captures this, so the fixture must stay where
  // it is while a context is in use.
  TCustomRulesContext context(int Game) {
    TCustomRulesContext c;
    c.GameNumber = Game;
    c.Custom = &Custom;
    c.Info = &Info;
    c.Groups = &Groups;
    c.WindowOptions = &Windows;
    c.Players = Players;
    c.Today = 45000;
    // Messages are collected rather than displayed, which lets a test compare both their wording
    // and their number.
    c.ShowError = [this](const QString& Text) { Errors << Text; };
    return c;
  }
};

}  // namespace

TEST(CustomRules, ARefusedNameKeepsTheDialogOpenAndAddsNothing) {
  RulesFixture f;
  TCustomRulesForm form(f.context(Klondike));
  EXPECT_EQ(form.edSolName->text(), QStringLiteral("Klondike"));
  // Needed for the visibility check below: a form that was never shown would report false whatever
  // done() did.
  form.show();
  form.done(1);  // OK with the game's own name
  EXPECT_TRUE(form.isVisible());
  // Comparing the whole list also proves that the refusal was reported exactly once.
  EXPECT_EQ(f.Errors, QStringList{QStringLiteral("Direzuvev with this name already exists")});
  EXPECT_EQ(f.Custom.GameCount(), 0);
  form.edSolName->setText(QString());
  EXPECT_FALSE(form.BtnOK->isEnabled());
  form.edSolName->setText(QStringLiteral("K"));
  EXPECT_TRUE(form.BtnOK->isEnabled());
}

// The limit is 29 characters. An accented Latin letter passes but Chinese characters do not, so
// the test is neither plain ASCII nor any Unicode. Invalid, unlike Intermediate, makes a line edit
// reject the keystroke itself.
TEST(CustomRules, TheNameTakesOnlyWhatTheRecordsCanStore) {
  RulesFixture f;
  TCustomRulesForm form(f.context(Klondike));
  const QValidator* v = form.edSolName->validator();
  ASSERT_NE(v, nullptr);
  int pos = 0;
  QString fits(29, QLatin1Char('x')), tooLong(30, QLatin1Char('x')), accented = QStringLiteral("Caf\u00e9"),
      foreign = QStringLiteral("\u4e2d\u6587");
  EXPECT_EQ(v->validate(fits, pos), QValidator::Acceptable);
  EXPECT_EQ(v->validate(tooLong, pos), QValidator::Invalid);
  EXPECT_EQ(v->validate(accented, pos), QValidator::Acceptable);
  EXPECT_EQ(v->validate(foreign, pos), QValidator::Invalid);
}

// The three blocks share one fixture, so their games pile up in the same list and each needs its
// own name. Every form is destroyed before the next one opens.
TEST(CustomRules, CombosFollowTheBaseRowAndOkStoresTheChoices) {
  RulesFixture f;
  {
    // Klondike: every rule may change; its values are selected.
    TCustomRulesForm form(f.context(Klondike));
    EXPECT_EQ(form.cbDeal->currentText(), QStringLiteral("2"));
    EXPECT_EQ(form.cbMD->currentText(), QStringLiteral("Deal 3 cards to the waste"));
    EXPECT_EQ(form.cbTabDirection->currentText(), QStringLiteral("Down"));
    EXPECT_EQ(form.cbTabMethod->currentText(), QStringLiteral("In alternate color"));
    EXPECT_EQ(form.cbTabEmpty->currentText(), QStringLiteral("King or card 1 rank below the base card"));
    form.edSolName->setText(QStringLiteral("Easy Klondike"));
    form.cbDeal->setCurrentIndex(9);   // Unlimited
    form.cbMD->setCurrentIndex(0);     // one card
    form.cbTabMethod->setCurrentIndex(3);
    form.cbTabGrp->setCurrentIndex(1);  // any group
    ASSERT_TRUE(form.BtnOKClick());
    EXPECT_EQ(form.NewGame.BaseGame, Klondike);
    // The stored value is a code, not the combo index: entry 9 becomes -2, while entry 1 in the
    // next test becomes 1.
    EXPECT_EQ(form.NewGame.Redeals, -2);
    EXPECT_EQ(form.NewGame.DealCount, 1);
    // Direction and method share one number. Down was left as it was and method 3 chosen, giving
    // 35; the next test reads 35 back as Down and "Regardless of suit".
    EXPECT_EQ(form.NewGame.TableauBuild, 35);
    EXPECT_EQ(form.NewGame.GroupMove, 9);
    // The foundation boxes were not touched, so the base row's value must come through unchanged.
    EXPECT_EQ(form.NewGame.FoundationBuild, GameRulesTable[Klondike].FoundationBuild);
  }
  {
    // Bisley's foundations keep their direction: the box is empty and disabled, and a
    // method is stored with the fixed-direction code.
    TCustomRulesForm form(f.context(Bisley));
    EXPECT_FALSE(form.cbFDirection->isEnabled());
    EXPECT_EQ(form.cbFDirection->currentIndex(), -1);
    EXPECT_TRUE(form.cbFMethod->isEnabled());
    form.edSolName->setText(QStringLiteral("Red Bisley"));
    form.cbFMethod->setCurrentIndex(2);
    ASSERT_TRUE(form.BtnOKClick());
    // Only the method was chosen. The sheet test shows the same 130 as "In alternate color", with
    // its direction row undefined.
    EXPECT_EQ(form.NewGame.FoundationBuild, 130);
  }
  {
    // A variation that lets nothing change still gives a copy with its own rules.
    TCustomRulesForm form(f.context(OnePack));
    for (QComboBox* c : {form.cbDeal, form.cbMD, form.cbTabDirection, form.cbTabMethod, form.cbTabGrp,
                         form.cbTabEmpty, form.cbFDirection, form.cbFMethod}) {
      EXPECT_FALSE(c->isEnabled());
      EXPECT_EQ(c->currentIndex(), -1);
    }
    form.edSolName->setText(QStringLiteral("One Pack copy"));
    ASSERT_TRUE(form.BtnOKClick());
    // Compares the rules as resolved for play, not the raw fields of NewGame, since no box had a
    // selection to store.
    const auto rules = RulesForCustomGame(form.NewGame);
    // Must stop the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(rules.has_value());
    const TGameRulesRec& base = GameRulesTable[OnePack];
    EXPECT_EQ(rules->Redeals, base.Redeals);
    EXPECT_EQ(rules->DealCount, base.DealCount);
    EXPECT_EQ(rules->TableauBuild, base.TableauBuild);
    EXPECT_EQ(rules->EmptyTableau, base.EmptyTableau);
    EXPECT_EQ(rules->GroupMove, base.GroupMove);
    EXPECT_EQ(rules->FoundationBuild, base.FoundationBuild);
  }
  EXPECT_EQ(f.Custom.GameCount(), 3);
}

// A copy of a copy refers to the original base game, not to the custom game it was opened from,
// but its starting values come from that custom game.
TEST(CustomRules, ACustomGameOfACustomGameKeepsItsBaseAndStartsFromItsValues) {
  RulesFixture f;
  CustomGameRecord first;
  first.Name = QStringLiteral("Slow Canfield");
  first.BaseGame = Canfield;
  first.Redeals = 3;
  first.DealCount = 1;
  first.TableauBuild = 35;
  f.Custom.AddGame(first);
  // The record above is the first in an empty list, so it has the first custom number.
  TCustomRulesForm form(f.context(FirstCustomGameNumber));
  EXPECT_EQ(form.BaseGame(), Canfield);
  EXPECT_EQ(form.edSolName->text(), QStringLiteral("Slow Canfield"));
  EXPECT_EQ(form.cbDeal->currentText(), QStringLiteral("3"));
  EXPECT_EQ(form.cbMD->currentIndex(), 0);
  EXPECT_EQ(form.cbTabDirection->currentText(), QStringLiteral("Down"));
  EXPECT_EQ(form.cbTabMethod->currentText(), QStringLiteral("Regardless of suit"));
  form.edSolName->setText(QStringLiteral("Slower Canfield"));
  form.cbDeal->setCurrentIndex(1);
  ASSERT_TRUE(form.BtnOKClick());
  EXPECT_EQ(form.NewGame.BaseGame, Canfield);
  EXPECT_EQ(form.NewGame.Redeals, 1);
  // Untouched in this form, so 35 is carried over from the first custom game.
  EXPECT_EQ(form.NewGame.TableauBuild, 35);
}

TEST(CustomRules, TheNewGameIsListedWithCategoriesButNotAsFavourite) {
  RulesFixture f;
  MarkDefaultFavourites(f.Info);
  ASSERT_TRUE(f.Info.AddCategory(Klondike, 'G'));
  // Copied into a string as the baseline before the form runs, with 'G' included.
  const std::string baseCodes(f.Info.Row(Klondike)->Categories.view());
  TPlayerList players;
  players.Players.push_back(NewPlayerStats(QStringLiteral("Ann"), 45000));
  players.Players.push_back(NewPlayerStats(QStringLiteral("Bob"), 45000));
  // The game list works on the same Info, Groups and Custom objects as the form, so both see the
  // added game.
  TGameDlgContext dc;
  dc.Info = &f.Info;
  dc.Groups = &f.Groups;
  dc.Custom = &f.Custom;
  dc.Players = &players;
  TGameDlg games(dc);
  TCustomRulesContext c = f.context(Klondike);
  c.GameDlg = &games;
  TCustomRulesForm form(c);
  form.edSolName->setText(QStringLiteral("My Klondike"));
  ASSERT_TRUE(form.BtnOKClick());
  const std::string codes(form.NewGame.Categories.view());
  std::string expected = baseCodes;
  // The copy should carry the base's codes in the same order, less one 'G'. The asserted
  // AddCategory above matters here: if find() failed, erase() would throw.
  expected.erase(expected.find('G'), 1);
  EXPECT_EQ(codes, expected);
  EXPECT_NE(codes.find('8'), std::string::npos);  // still a Klondike-type game
  // The test asks for no refresh after OK, so the new number must already appear.
  const std::vector<int> listed = games.ListedGames();
  EXPECT_NE(std::find(listed.begin(), listed.end(), FirstCustomGameNumber), listed.end());
  for (const QString& player : f.Players) {
    CustomStatsRecord* s = f.Custom.FindOrAddStats(QStringLiteral("My Klondike"), player, 45000);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Stats.Won, 0);
    EXPECT_EQ(s->Stats.Lost, 0);
  }
  // Two players give two records, so the lookups in the loop left nobody with a second one.
  EXPECT_EQ(f.Custom.StatsCount(), 2);
}

namespace {

// One custom record, the sheet row to inspect and what its two columns should show. Only three
// rules vary per case; the others are copied from the base game.
struct SheetCase {
  const char* What;
  int Base;
  int Redeals, DealCount, Foundation;
  int Row;                 // the sheet's row to look at
  const char* Custom;
  const char* BaseText;
  bool Bold;
};

}  // namespace

TEST(CustomRulesSheet, ShowsEachRuleBesideTheBaseGamesChangedOnesInBold) {
  // Bold marks a difference in the displayed rule: 3 redeals against Unlimited is bold, -2 against
  // Unlimited is not. The last two cases use the same Bisley record: 130 leaves row 6 undefined on
  // both sides, yet makes row 7 differ.
  const SheetCase cases[] = {
      {"redeals changed", Canfield, 3, 3, 130, 0, "3", "Unlimited", true},
      {"redeals kept", Canfield, -2, 3, 0, 0, "Unlimited", "Unlimited", false},
      {"no stock to deal from", 6, 0, 0, 0, 1, "Undefined or can not be customized",
       "Undefined or can not be customized", false},
      {"fixed foundation direction", Bisley, 0, 0, 130, 6, "Undefined or can not be customized",
       "Undefined or can not be customized", false},
      {"fixed foundation method", Bisley, 0, 0, 130, 7, "In alternate color", "In same suit", true},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.What);
    TCustomGamesList list;
    CustomGameRecord r;
    r.Name = QStringLiteral("Mine");
    r.BaseGame = c.Base;
    r.Redeals = c.Redeals;
    r.DealCount = c.DealCount;
    r.TableauBuild = GameRulesTable[static_cast<size_t>(c.Base)].TableauBuild;
    r.GroupMove = GameRulesTable[static_cast<size_t>(c.Base)].GroupMove;
    r.EmptyTableau = GameRulesTable[static_cast<size_t>(c.Base)].EmptyTableau;
    r.FoundationBuild = c.Foundation;
    list.AddGame(r);
    TCustomHelp sheet(list, false);
    // Set before FormShow(), which fills the labels for this game.
    sheet.GameNumber = FirstCustomGameNumber;
    sheet.FormShow();
    EXPECT_EQ(sheet.Label2->text(), GameName(c.Base));
    EXPECT_EQ(sheet.CustomValue[c.Row]->text(), QString::fromUtf8(c.Custom));
    EXPECT_EQ(sheet.BaseValue[c.Row]->text(), QString::fromUtf8(c.BaseText));
    EXPECT_EQ(sheet.CustomValue[c.Row]->font().bold(), c.Bold);
    std::vector<int> asked;
    // Stands in for the help viewer and records the requested context; returning true reports that
    // help was shown.
    sheet.ShowHelp = [&](int Context) {
      asked.push_back(Context);
      return true;
    };
    sheet.BitBtn1Click();
    // The button asks for the base game's help, 100 plus its number: 103 for Canfield, 110 for
    // Bisley. The braces make a one-element list; parentheses would make a vector of that many
    // zeros.
    EXPECT_EQ(asked, std::vector<int>{100 + c.Base});
  }
}
