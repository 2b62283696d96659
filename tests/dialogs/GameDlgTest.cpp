/*
 * Drives the game selection dialog through its own widgets and handlers and checks both what it
 * shows and what it writes back. A fixture owns the game table, groups, custom games, players and
 * window options, and hands the dialog pointers to them, so a change made in the dialog can be
 * read from the fixture afterwards. Most tests build the fixture, prepare its records, open the
 * dialog on a game with SetGameNumber and show, then pick a category or a row and compare the
 * list, the selection or the result. Replaceable callbacks stand in for message boxes, help and
 * modal sheets.
 */
#include "dialogs/GameDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "dialogs/CustomHelpDlg.h"
#include "session/records/CustomProc.h"
#include "dialogs/GamePreview.h"
#include "session/records/PlayerStats.h"

using namespace orv;

namespace {

// Codes of the two changeable groups. The category box keeps a code as item data, and a game
// belongs to such a group by carrying the code in its Categories string.
constexpr char kFav = 'G';
constexpr char kRecent = 'H';

// Records which pictures the dialog asked for and answers with a plain image.
class RecordingPreviews final : public GamePreviewSource {
 public:
  QImage Preview(int Picture) const override {
    // Noted before the refusal, so a test can tell that a missing picture was still asked for.
    Asked.push_back(Picture);
    if (Refuse) return {};
    QImage img(40, 30, QImage::Format_RGB32);
    // The red channel carries the picture number modulo 256, so one pixel tells which picture is
    // on show: picture 300 would give red 44.
    img.fill(QColor(Picture % 256, 0, 0));
    return img;
  }
  // Mutable because Preview is const in the interface but has to keep its record.
  mutable std::vector<int> Asked;
  bool Refuse = false;
};

// Owns everything the dialog context points to, so it has to be declared before the dialog and
// outlive it. Ann is player 0 and Bob player 1.
struct Fixture {
  GameInfoTable Info;
  TGameGroups Groups = DefaultGameGroups();
  TCustomGamesList Custom;
  TPlayerList Players;
  TGameWindowOptions Windows = DefaultGameWindowOptions();
  RecordingPreviews Previews;

  Fixture() {
    Players.Players.push_back(NewPlayerStats(QStringLiteral("Ann"), 45000));
    Players.Players.push_back(NewPlayerStats(QStringLiteral("Bob"), 45000));
  }

  // Returns the number the dialog knows the game by: the first custom number plus the index in the
  // list, so the first game added is 1000 and the next 1001. Tests subtract FirstCustomGameNumber
  // to get back to the index.
  int addCustom(const QString& Name, int Base, const char* Codes = "") {
    CustomGameRecord rec;
    rec.Name = Name;
    rec.BaseGame = Base;
    rec.Categories = TShortString8(Codes);
    return FirstCustomGameNumber + Custom.AddGame(rec);
  }

  // Hands out pointers, not copies: two dialogs made from one fixture share the same records, and
  // tests read the dialog's changes straight from the fixture.
  TGameDlgContext context() {
    TGameDlgContext c;
    c.Info = &Info;
    c.Groups = &Groups;
    c.Custom = &Custom;
    c.Players = &Players;
    c.WindowOptions = &Windows;
    c.Previews = &Previews;
    c.Today = 45000;
    return c;
  }
};

int categoryIndex(const TGameDlg& dlg, char code) {
  // The code passes through unsigned char so that a value above 127 compares as a positive number
  // even where char is signed.
  for (int i = 0; i < dlg.GameType_CB->count(); ++i)
    if (dlg.GameType_CB->itemData(i).toInt() == int(static_cast<unsigned char>(code))) return i;
  return -1;
}

// Switches category the way a user does, through the combo box. The assertion is why this returns
// void, and a failure leaves only this helper, so the calling test carries on in its previous
// category.
void showCategory(TGameDlg& dlg, char code) {
  const int i = categoryIndex(dlg, code);
  ASSERT_GE(i, 0) << code;
  dlg.GameType_CB->setCurrentIndex(i);
}

// Drops order and duplicates, for checks where only membership matters.
std::set<int> asSet(const std::vector<int>& v) { return {v.begin(), v.end()}; }

QStringList namesInOrder(const TGameDlg& dlg) {
  QStringList names;
  for (int i = 0; i < dlg.ListView1->topLevelItemCount(); ++i) names << dlg.ListView1->topLevelItem(i)->text(0);
  return names;
}

}  // namespace

TEST(GameDlg, CategoriesListTheirBuiltInAndCustomGames) {
  Fixture f;
  // This game carries a code of its own and so joins the Klondike category; the other two have
  // none and are found through the modified games, which take in custom games whatever their
  // codes.
  const int klondikeCustom = f.addCustom(QStringLiteral("My Klondike"), 1, "8");
  const int plainCustom = f.addCustom(QStringLiteral("Plain"), 5, "");
  const int recentCustom = f.addCustom(QStringLiteral("Lately"), 27, "");
  MarkDefaultFavourites(f.Info);
  AddToRecentGames(f.Groups, 27, f.Info, &f.Custom);
  AddToRecentGames(f.Groups, recentCustom, f.Info, &f.Custom);
  // A custom game carrying the recent code without being in the list stays out.
  f.Custom.GetGamePtr(plainCustom - FirstCustomGameNumber)->Categories.append(kRecent);

  TGameDlg dlg(f.context());
  ASSERT_EQ(dlg.GameType_CB->count(), FixedCategoryCount + 2);
  EXPECT_EQ(dlg.GameType_CB->itemText(FixedCategoryCount), QStringLiteral("Favorite Games"));
  EXPECT_EQ(dlg.GameType_CB->itemText(FixedCategoryCount + 1), QStringLiteral("Recently Played Games"));

  // The dialog opens on all games, so the expected set is every built-in number from 0 up plus the
  // three custom ones.
  std::set<int> all;
  for (int g = 0; g < GameCount; ++g) all.insert(g);
  all.insert({klondikeCustom, plainCustom, recentCustom});
  EXPECT_EQ(asSet(dlg.ListedGames()), all);

  struct Case {
    char code;
    std::set<int> customs;
  };
  const Case cases[] = {
      {CategoryCode::KlondikeType, {klondikeCustom}},
      {CategoryCode::ModifiedGames, {klondikeCustom, plainCustom, recentCustom}},
      {kFav, {}},
      {kRecent, {recentCustom}},
  };
  for (const Case& c : cases) {
    showCategory(dlg, c.code);
    std::set<int> want;
    // Built-in members come from the game table and custom ones from the case, so the expectation
    // does not lean on the dialog's own filtering.
    for (int g : f.Info.GamesInCategory(c.code)) want.insert(g);
    want.insert(c.customs.begin(), c.customs.end());
    EXPECT_EQ(asSet(dlg.ListedGames()), want) << "category " << c.code;
  }
  showCategory(dlg, kFav);
  EXPECT_EQ(asSet(dlg.ListedGames()), (std::set<int>{1, 2, 4, 5, 16, 18, 32, 108}));
  // The group index counts the fixed categories first, which makes the favourites, as first
  // changeable group, equal to FixedCategoryCount.
  EXPECT_EQ(dlg.Group(), FixedCategoryCount);
}

TEST(GameDlg, StoredGroupPastTheEntriesOpensOnAllGames) {
  // One index below zero and two beyond the last entry; all of them fall back to entry 0 instead
  // of leaving the box without a choice.
  for (int group : {-3, 18, 99}) {
    Fixture f;
    auto ctx = f.context();
    ctx.Group = group;
    TGameDlg dlg(ctx);
    EXPECT_EQ(dlg.GameType_CB->currentIndex(), 0) << group;
    EXPECT_EQ(dlg.ListView1->topLevelItemCount(), GameCount) << group;
  }
}

TEST(GameDlg, EmptyCategoryShowsNothingAndOkCannotClose) {
  Fixture f;
  // A third group after the two default ones gets the next letter, 'I'. No game carries that code,
  // so its list is empty.
  f.Groups.GroupList.push_back({QStringLiteral("Nobody's"), 3});
  TGameDlg dlg(f.context());
  dlg.SetGameNumber(1);
  dlg.show();
  showCategory(dlg, 'I');
  EXPECT_EQ(dlg.ListView1->topLevelItemCount(), 0);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(dlg.ListView1->columnWidth(c), 0);
  EXPECT_TRUE(dlg.Panel1->isHidden());
  EXPECT_TRUE(dlg.Ap_RG->isHidden());
  EXPECT_FALSE(dlg.Button1->isEnabled());
  EXPECT_EQ(dlg.SelectedGameNumber(), -1);
  // Result 1 is what OK gives. With nothing selected there is no game to play, so the dialog stays
  // open, while Cancel still closes it with 2.
  dlg.done(1);
  EXPECT_TRUE(dlg.isVisible());
  dlg.Button2->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), 2);
}

// The program makes the dialog at start-up and fills its list when it is first shown:
// the shown dialog lists what one filled at creation lists, custom games added in
// between included once, with the current game and the active player chosen.
TEST(GameDlg, AListFilledOnFirstShowIsTheListFilledAtCreation) {
  Fixture f;
  f.addCustom(QStringLiteral("Alpha"), 1, "8");
  f.Players.Active_Player = 1;
  TGameDlg atCreation(f.context());
  // Same records as the first dialog; only the moment of filling differs, so any difference
  // between the lists comes from that.
  TGameDlgContext deferred = f.context();
  deferred.FillListOnFirstShow = true;
  TGameDlg onShow(deferred);
  EXPECT_EQ(onShow.ListView1->topLevelItemCount(), 0);
  EXPECT_EQ(onShow.Player_CB->count(), 2) << "the players are there at once";
  EXPECT_EQ(onShow.Player_CB->currentIndex(), 1);

  const int later = f.addCustom(QStringLiteral("Beta"), 27, "");
  // Both dialogs are told of the new game, one with a full list and one still empty. The second
  // also meets the game when it fills on show, and the total of GameCount + 2 below proves it is
  // not listed twice.
  for (TGameDlg* dlg : {&atCreation, &onShow}) dlg->AddCustomGameItem(later - FirstCustomGameNumber);
  // The list that was already filled has to be sorted again to put the added row in its place; the
  // other one is expected to come out in order from its first fill.
  atCreation.ResortList();
  for (TGameDlg* dlg : {&atCreation, &onShow}) {
    dlg->SetGameNumber(108);
    dlg->show();
  }
  EXPECT_EQ(onShow.ListView1->topLevelItemCount(), GameCount + 2);
  EXPECT_EQ(namesInOrder(onShow), namesInOrder(atCreation));
  EXPECT_EQ(onShow.ChosenGame(), 108);
  EXPECT_TRUE(onShow.Button1->isEnabled());
  EXPECT_EQ(onShow.Player_CB->currentIndex(), 1);
  for (int g : {0, 108, later}) EXPECT_EQ(onShow.StatusImageOfItem(g), atCreation.StatusImageOfItem(g)) << g;
  // Shown again, the list is not filled anew.
  onShow.hide();
  // The item's address tells a kept list from a rebuilt one, which equal names alone could not.
  QTreeWidgetItem* first = onShow.ListView1->topLevelItem(0);
  onShow.show();
  EXPECT_EQ(onShow.ListView1->topLevelItem(0), first);
}

TEST(GameDlg, ShowingSelectsTheCurrentGameAndDoubleClickPlaysIt) {
  Fixture f;
  TGameDlg dlg(f.context());
  dlg.SetGameNumber(27);
  dlg.show();
  EXPECT_EQ(dlg.ChosenGame(), 27);
  EXPECT_TRUE(dlg.Button1->isEnabled());
  EXPECT_FALSE(dlg.Panel1->isHidden());
  // Emits the signal directly, so no row has to be on screen; the dialog must answer as if OK were
  // pressed, with result 1.
  emit dlg.ListView1->itemDoubleClicked(dlg.ListView1->currentItem(), 0);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), 1);

  // Shown again on another game, in a category without it: nothing selected.
  showCategory(dlg, CategoryCode::SpiderType);
  dlg.SetGameNumber(0);
  // Guards the premise: if game 0 were a Spider game, it would be listed and selected, and the
  // checks below would mean nothing.
  ASSERT_FALSE(f.Info.InCategory(0, CategoryCode::SpiderType));
  dlg.show();
  EXPECT_EQ(dlg.ChosenGame(), -1);
  EXPECT_FALSE(dlg.Button1->isEnabled());
  EXPECT_TRUE(dlg.Panel1->isHidden());
  QTest::keyClick(dlg.ListView1, Qt::Key_Escape);
  EXPECT_EQ(dlg.result(), 2);
}

TEST(GameDlg, SortingByColumns) {
  Fixture f;
  f.addCustom(QStringLiteral("Zed's Variant"), 27, "");
  TGameDlg dlg(f.context());
  const QStringList ascending = namesInOrder(dlg);
  ASSERT_EQ(ascending.size(), GameCount + 1);
  // Compares neighbours with the dialog's own ordering function rather than plain string order,
  // since the two may differ. Only the name is filled in, as it is the sort key here.
  for (int i = 1; i < ascending.size(); ++i)
    EXPECT_LE(GameListCompare({ascending[i - 1], {}, {}}, {ascending[i], {}, {}}, 1), 0) << i;

  // The sort state is the column index plus one, with a minus sign for descending order. The list
  // starts at 1, so a first click on column 0 gives -1 and the next one gives 1 again; the offset
  // lets column 0 have a sign.
  dlg.ListView1ColumnClick(0);
  EXPECT_EQ(dlg.SortColumn(), -1);
  QStringList descending = namesInOrder(dlg);
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(descending, ascending);
  dlg.ListView1ColumnClick(0);
  EXPECT_EQ(dlg.SortColumn(), 1);
  EXPECT_EQ(namesInOrder(dlg), ascending);

  // Decks after Game: ascending by decks, names still in order within each.
  dlg.ListView1ColumnClick(2);
  EXPECT_EQ(dlg.SortColumn(), 3);
  QString lastDecks, lastName;
  for (int i = 0; i < dlg.ListView1->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = dlg.ListView1->topLevelItem(i);
    ASSERT_GE(it->text(2), lastDecks) << i;
    // Within one deck count the names must still ascend. When the count changes, the name
    // comparison starts afresh.
    if (it->text(2) == lastDecks) {
      EXPECT_LE(GameListCompare({lastName, {}, {}}, {it->text(0), {}, {}}, 1), 0);
    }
    lastDecks = it->text(2);
    lastName = it->text(0);
  }

  // Difficulty sorts by its text; the custom game's "Modified" comes last.
  dlg.ListView1ColumnClick(1);
  // Collects a difficulty only where it differs from the row before, so Easy, Easy, Modified gives
  // Easy, Modified. A value split over two runs would appear twice and fail the comparison.
  QStringList order;
  for (int i = 0; i < dlg.ListView1->topLevelItemCount(); ++i) {
    const QString d = dlg.ListView1->topLevelItem(i)->text(1);
    if (order.isEmpty() || order.back() != d) order << d;
  }
  EXPECT_EQ(order, (QStringList{"Average", "Difficult", "Easy", "Modified"}));
  dlg.ListView1ColumnClick(1);
  EXPECT_EQ(dlg.ListView1->topLevelItem(0)->text(1), QStringLiteral("Modified"));
}

TEST(GameDlg, SortingKeepsTheSelection) {
  Fixture f;
  TGameDlg dlg(f.context());
  dlg.SetGameNumber(152);
  dlg.show();
  // Two clicks sort by decks ascending and then descending, so the rows are reordered and the
  // selection has to follow the game, not the row position.
  dlg.ListView1ColumnClick(2);
  dlg.ListView1ColumnClick(2);
  EXPECT_EQ(dlg.ChosenGame(), 152);
}

TEST(GameDlg, FavouritesAddAndRemove) {
  Fixture f;
  const int custom = f.addCustom(QStringLiteral("Mine"), 27, "");
  TGameDlg dlg(f.context());
  dlg.show();

  ASSERT_TRUE(dlg.SelectGameItem(27));
  dlg.AddtoFavoritesClick();
  // A built-in game keeps the code in the game table, while a custom game keeps it in its own
  // record; adding and removing must reach the right one of the two.
  EXPECT_TRUE(f.Info.InCategory(27, kFav));
  ASSERT_TRUE(dlg.SelectGameItem(custom));
  dlg.AddtoFavoritesClick();
  EXPECT_TRUE(f.Custom.GetGamePtr(0)->Categories.contains(kFav));

  // A full category string cannot take the favourites' code.
  while (f.Info.Row(63)->Categories.size() < TShortString8::Capacity) f.Info.AddCategory(63, char('a' + f.Info.Row(63)->Categories.size()));
  // Copied before the click, so the comparison shows that the full string was left whole, with no
  // code dropped to make room.
  const TShortString8 full = f.Info.Row(63)->Categories;
  ASSERT_TRUE(dlg.SelectGameItem(63));
  dlg.AddtoFavoritesClick();
  EXPECT_EQ(f.Info.Row(63)->Categories, full);

  showCategory(dlg, kFav);
  EXPECT_EQ(asSet(dlg.ListedGames()), (std::set<int>{27, custom}));
  // Sets the menu entries for the current category and selection without opening the menu. Among
  // the favourites, removing is offered in place of adding, and clearing the recent list is not
  // offered.
  dlg.UpdatePopupMenu();
  EXPECT_TRUE(dlg.DeletefromFavorites->isVisible());
  EXPECT_FALSE(dlg.AddtoFavorites->isVisible());
  EXPECT_FALSE(dlg.ClearRPGList->isVisible());

  ASSERT_TRUE(dlg.SelectGameItem(custom));
  dlg.DeletefromFavoritesClick();
  EXPECT_FALSE(f.Custom.GetGamePtr(0)->Categories.contains(kFav));
  // Removing a favourite while that category is on show takes its row away at once. When the last
  // one goes there is nothing left to play, and OK is disabled.
  EXPECT_EQ(dlg.ListedGames(), std::vector<int>{27});
  ASSERT_TRUE(dlg.SelectGameItem(27));
  dlg.DeletefromFavoritesClick();
  EXPECT_TRUE(dlg.ListedGames().empty());
  EXPECT_FALSE(dlg.Button1->isEnabled());
}

TEST(GameDlg, RecentlyPlayedKeepsFifteenMostRecentFirst) {
  Fixture f;
  TGameDlg dlg(f.context());
  // Sixteen games, 10 to 25, go into a list that holds fifteen: 25 ends up first, 11 last, and 10
  // drops out and loses its category code as well.
  for (int g = 10; g < 26; ++g) dlg.AddtoRecentlyPlayedClick(g);
  std::vector<int> want;
  for (int g = 25; g > 10; --g) want.push_back(g);
  EXPECT_EQ(f.Groups.RecentGames, want);
  EXPECT_FALSE(f.Info.InCategory(10, kRecent));
  EXPECT_TRUE(f.Info.InCategory(11, kRecent));

  // Game 14 is already in the list, so it moves to the front instead of being entered twice and
  // the size stays 15. The set of games is therefore still the one in want.
  dlg.AddtoRecentlyPlayedClick(14);
  EXPECT_EQ(f.Groups.RecentGames.front(), 14);
  EXPECT_EQ(f.Groups.RecentGames.size(), 15u);

  showCategory(dlg, kRecent);
  EXPECT_EQ(asSet(dlg.ListedGames()), asSet(want));
  dlg.hide();
  // A game played while the dialog was closed shows at the next showing.
  dlg.AddtoRecentlyPlayedClick(300);
  dlg.SetGameNumber(300);
  dlg.show();
  EXPECT_TRUE(asSet(dlg.ListedGames()).count(300));
  EXPECT_EQ(dlg.ChosenGame(), 300);

  dlg.UpdatePopupMenu();
  EXPECT_TRUE(dlg.ClearRPGList->isVisible());
  EXPECT_TRUE(dlg.AddtoFavorites->isVisible());
  // Clearing has to empty the ordered list and also take the code off the games, because the
  // category is kept in both places.
  dlg.ClearRPGListClick();
  EXPECT_TRUE(f.Groups.RecentGames.empty());
  EXPECT_TRUE(f.Info.GamesInCategory(kRecent).empty());
  EXPECT_TRUE(dlg.ListedGames().empty());
}

TEST(GameDlg, SimilarGames) {
  Fixture f;
  const int custom = f.addCustom(QStringLiteral("Queens Again"), 1, "");
  TGameDlg dlg(f.context());
  // Both helpers read the dialog anew at each call, so they follow every later BuildSimilarGames.
  auto names = [&] {
    QStringList n;
    for (const auto& [name, game] : dlg.SimilarGames()) n << name;
    return n;
  };
  auto games = [&] {
    std::set<int> s;
    for (const auto& e : dlg.SimilarGames()) s.insert(e.second);
    return s;
  };

  dlg.BuildSimilarGames(2);
  // Game 2 itself is left out. The custom game is in because its base, 1, is similar to 2.
  EXPECT_EQ(games(), (std::set<int>{1, 152, custom}));
  for (int i = 1; i < names().size(); ++i)
    EXPECT_LE(QString::compare(names()[i - 1], names()[i], Qt::CaseInsensitive), 0);

  // A custom game looks through its base: the base is listed, the game itself never.
  dlg.BuildSimilarGames(custom);
  // The custom game stands on base 1, so it finds the base itself together with the games similar
  // to it, 2 and 152.
  EXPECT_EQ(games(), (std::set<int>{1, 2, 152}));

  // 288 shares two groups with 11 and is listed once.
  dlg.BuildSimilarGames(11);
  const auto list = dlg.SimilarGames();
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& e) { return e.second == 288; }), 1);

  // A game without codes leaves the list as it was.
  dlg.BuildSimilarGames(4);
  EXPECT_EQ(dlg.SimilarGames(), list);

  dlg.miSimilarGamesClick();
  int visible = 0;
  // The menu has a fixed set of actions that are shown or hidden, so a longer list of similar
  // games is cut off at SimilarItemCount.
  for (QAction* a : dlg.SimilarItems) visible += a->isVisible();
  EXPECT_EQ(visible, int(std::min<std::size_t>(list.size(), TGameDlg::SimilarItemCount)));
  EXPECT_FALSE(dlg.SimilarItems[visible]->isVisible());
}

TEST(GameDlg, ChoosingASimilarGameOutsideTheCategorySwitchesToAllGames) {
  Fixture f;
  MarkDefaultFavourites(f.Info);
  TGameDlg dlg(f.context());
  dlg.SetGameNumber(2);
  dlg.show();
  // Game 2 is a default favourite but 152 is not, so following the similar game has to leave this
  // category for all games or there would be no row to select.
  showCategory(dlg, kFav);
  ASSERT_TRUE(dlg.SelectGameItem(2));
  dlg.UpdatePopupMenu();
  ASSERT_TRUE(dlg.miSimilarGames->menuAction()->isVisible());
  dlg.miSimilarGamesClick();
  // The action is found by the game number in its data, which does not depend on the names or
  // their order in the menu.
  QAction* to152 = nullptr;
  for (QAction* a : dlg.SimilarItems)
    if (a->isVisible() && a->data().toInt() == 152) to152 = a;
  ASSERT_NE(to152, nullptr);
  to152->trigger();
  EXPECT_EQ(dlg.GameType_CB->currentIndex(), 0);
  EXPECT_EQ(dlg.ChosenGame(), 152);
  EXPECT_EQ(dlg.GameNumber(), 2);  // the dialog only selects; OK plays

  // Within the category the selection just moves.
  showCategory(dlg, kFav);
  // Game 1 is a favourite too, so the category stays and only the selected row changes.
  dlg.SimilarGameItemClick(1);
  EXPECT_EQ(dlg.Group(), FixedCategoryCount);
  EXPECT_EQ(dlg.ChosenGame(), 1);

  ASSERT_TRUE(dlg.SelectGameItem(4));  // no similar games
  dlg.UpdatePopupMenu();
  EXPECT_FALSE(dlg.miSimilarGames->menuAction()->isVisible());
  EXPECT_FALSE(dlg.miDeleteGame->isVisible());
}

TEST(GameDlg, AutoPlayGroupFollowsTheGame) {
  Fixture f;
  const int onBase4 = f.addCustom(QStringLiteral("Framed"), 4, "");
  const int onBase1 = f.addCustom(QStringLiteral("No Auto"), 1, "");
  // The custom game starts with the opposite setting to its base, so the index read below shows
  // whose record is used.
  f.Custom.GetGamePtr(onBase4 - FirstCustomGameNumber)->Window.AutoPlayOff = 1;
  ASSERT_TRUE(GameHasAutoPlay(4));
  ASSERT_FALSE(GameHasAutoPlay(1));
  TGameDlg dlg(f.context());
  dlg.SetGameNumber(4);
  dlg.show();
  EXPECT_FALSE(dlg.Ap_RG->isHidden());
  EXPECT_EQ(dlg.AutoPlayIndex(), 0);
  // The index of the chosen button is stored as AutoPlayOff: button 1 turns automatic play off,
  // button 0 turns it on again.
  dlg.Ap_RG->Button(1)->click();
  EXPECT_EQ(f.Windows[4].AutoPlayOff, 1);

  ASSERT_TRUE(dlg.SelectGameItem(onBase4));
  EXPECT_EQ(dlg.AutoPlayIndex(), 1);
  dlg.Ap_RG->Button(0)->click();
  EXPECT_EQ(f.Custom.GetGamePtr(onBase4 - FirstCustomGameNumber)->Window.AutoPlayOff, 0);
  // Whether the group is offered depends on the base game, but the value belongs to the custom
  // game: switching it back to 0 must leave the base's 1 alone.
  EXPECT_EQ(f.Windows[4].AutoPlayOff, 1);

  ASSERT_TRUE(dlg.SelectGameItem(onBase1));
  EXPECT_TRUE(dlg.Ap_RG->isHidden());
  EXPECT_EQ(dlg.AutoPlayIndex(), -1);
  ASSERT_TRUE(dlg.SelectGameItem(1));
  EXPECT_TRUE(dlg.Ap_RG->isHidden());
}

TEST(GameDlg, PreviewShowsTheSharedPictureAndKeepsTheLastOneWhenMissing) {
  Fixture f;
  const int custom = f.addCustom(QStringLiteral("Based On 58"), 58, "");
  TGameDlg dlg(f.context());
  dlg.SetGameNumber(2);
  dlg.show();
  ASSERT_FALSE(f.Previews.Asked.empty());
  // Some games share one picture: game 2 asks for the picture of game 1, and below a custom game
  // on base 58 asks for that of 27.
  EXPECT_EQ(f.Previews.Asked.back(), PreviewPictureBase + 1);
  const QImage shown = dlg.Game_Image->pixmap().toImage();
  // The picture is 40 by 30 but the pixmap fills the whole label, so the corner shows the panel
  // colour and the middle the picture.
  EXPECT_EQ(shown.size(), dlg.Game_Image->size());
  // Centred on the green panel colour.
  EXPECT_EQ(QColor(shown.pixel(0, 0)), PreviewBackgroundColor());
  EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)).red(), (PreviewPictureBase + 1) % 256);

  ASSERT_TRUE(dlg.SelectGameItem(custom));
  EXPECT_EQ(f.Previews.Asked.back(), PreviewPictureBase + 27);

  f.Previews.Refuse = true;
  ASSERT_TRUE(dlg.SelectGameItem(300));
  // The request for 300 was made and refused, so the red value must still be that of picture 27
  // from the selection before.
  EXPECT_EQ(f.Previews.Asked.back(), PreviewPictureBase + 300);
  EXPECT_EQ(QColor(dlg.Game_Image->pixmap().toImage().pixel(110, 82)).red(), (PreviewPictureBase + 27) % 256);
}

TEST(GameDlg, StatusIconsFollowTheChosenPlayer) {
  Fixture f;
  const int custom = f.addCustom(QStringLiteral("Counted"), 27, "");
  // The two players have different histories for game 27, so the icon has to change with the
  // player: Ann has won it, Bob has only lost it.
  f.Players.Players[0].Records[27].Won = 2;
  f.Players.Players[1].Records[27].Lost = 1;
  CustomStatsRecord stats;
  // Results of custom games are matched by game name and player name, not by number; this record
  // counts for Bob alone, and Ann still sees the game as not played.
  stats.GameName = QStringLiteral("Counted");
  stats.PlayerName = QStringLiteral("Bob");
  stats.Stats.Won = 1;
  f.Custom.AddStats(stats);

  TGameDlg dlg(f.context());
  dlg.show();
  const std::vector<int> listed = dlg.ListedGames();
  EXPECT_EQ(dlg.StatusImageOfItem(27), StatusWon);
  EXPECT_EQ(dlg.StatusImageOfItem(custom), StatusNotPlayed);
  EXPECT_EQ(dlg.StatusImageOfItem(28), StatusNotPlayed);

  dlg.Player_CB->setCurrentIndex(1);
  // Choosing a player is written through to the shared player list at once. The icons are renewed,
  // but the rows keep their order.
  EXPECT_EQ(f.Players.Active_Player, 1);
  EXPECT_EQ(dlg.StatusImageOfItem(27), StatusLost);
  EXPECT_EQ(dlg.StatusImageOfItem(custom), StatusWon);
  EXPECT_EQ(dlg.ListedGames(), listed);

  auto ctx = f.context();
  // Without images the status is -1, and the rows carry no icon at all.
  ctx.Include_Images = false;
  TGameDlg plain(ctx);
  EXPECT_EQ(plain.StatusImageOfItem(27), -1);
  EXPECT_TRUE(plain.ListView1->topLevelItem(0)->icon(0).isNull());
}

namespace {

// Adds three custom games, 1000 to 1002, with log records, statistics and recent entries, so a
// deletion can be followed through every place that mentions a game.
struct DeleteFixture : Fixture {
  QTemporaryDir Dir;
  // Built from Dir.path(), so it must stay declared after Dir: members are initialised in order of
  // declaration.
  LogFiles Log = LogFiles::InFolder(Dir.path());
  int A = 0, B = 0, C = 0;

  DeleteFixture() {
    A = addCustom(QStringLiteral("Alpha"), 27, "");
    B = addCustom(QStringLiteral("Beta"), 4, "");
    C = addCustom(QStringLiteral("Gamma"), 5, "");
    for (int game : {A, B, C, 27}) {
      LogRecord r;
      r.GameNumber = game;
      // The deal number repeats the game's original number and so works as a tag: after
      // renumbering it still tells which game a record came from.
      r.DealNumber = static_cast<std::uint32_t>(game);
      r.PlayerName = QStringLiteral("Ann");
      AppendLogRecord(Log, r);
    }
    CustomStatsRecord s;
    s.GameName = QStringLiteral("Beta");
    s.PlayerName = QStringLiteral("Ann");
    Custom.AddStats(s);
    AddToRecentGames(Groups, C, Info, &Custom);
    AddToRecentGames(Groups, B, Info, &Custom);
  }

  // Hides the base version and adds the log files. It is not virtual, so it applies only when
  // called on a DeleteFixture.
  TGameDlgContext context() {
    auto c = Fixture::context();
    c.Log = Log;
    return c;
  }

  std::vector<std::pair<int, std::uint32_t>> logGames() {
    std::vector<std::pair<int, std::uint32_t>> games;
    // A log that cannot be read counts as having no records.
    for (const LogRecord& r : ReadLogRecords(Log).value_or(std::vector<LogRecord>{}))
      games.emplace_back(r.GameNumber, r.DealNumber);
    return games;
  }
};

}  // namespace

TEST(GameDlg, DeletingACustomGameRenumbersTheLaterOnes) {
  DeleteFixture f;
  TGameDlg dlg(f.context());
  QString askedText;
  dlg.AskDeleteConfirmation = [&](const QString& caption, const QString& text) {
    EXPECT_EQ(caption, QStringLiteral("ORV Derazaduv Uzozezuzod"));
    askedText = text;
    // The first value, 1, agrees to the deletion; the second is the tick that stops further
    // questions, which ConfirmOnDeleteGame reports below as false.
    return ConfirmReply{1, true};
  };
  std::vector<TGameDeletion> told;
  dlg.OnGameDeleted = [&](const TGameDeletion& d) { told.push_back(d); };
  // Gamma, number 1002, is the game being played while Beta, 1001, is deleted, so the current game
  // number has to move down with it.
  dlg.SetGameNumber(f.C);
  dlg.show();
  showCategory(dlg, CategoryCode::ModifiedGames);
  ASSERT_TRUE(dlg.SelectGameItem(f.A));
  dlg.UpdatePopupMenu();
  EXPECT_TRUE(dlg.miDeleteGame->isVisible());
  EXPECT_TRUE(dlg.N2->isVisible());
  ASSERT_TRUE(dlg.SelectGameItem(f.B));
  dlg.miDeleteGame->trigger();

  EXPECT_EQ(askedText, QStringLiteral("You are going to permanently remove solitaire game 'Beta' along with statistics "
                                      "and log records. Are you sure you want to proceed?"));
  EXPECT_FALSE(dlg.ConfirmOnDeleteGame());
  EXPECT_EQ(f.Custom.GameCount(), 2);
  EXPECT_EQ(f.Custom.IndexOfGame(QStringLiteral("Beta")), -1);
  for (int i = 0; i < f.Custom.StatsCount(); ++i) EXPECT_NE(f.Custom.StatsAt(i)->GameName, QStringLiteral("Beta"));
  // Alpha keeps 1000 and Gamma moves from 1002 to 1001, closing the gap Beta leaves; custom
  // numbers follow list positions, so the rows must be renumbered as well.
  EXPECT_EQ(asSet(dlg.ListedGames()), (std::set<int>{1000, 1001}));
  EXPECT_EQ(dlg.ListView1->findItems(QStringLiteral("Gamma"), Qt::MatchExactly).front()->data(0, Qt::UserRole).toInt(), 1001);
  // The log loses Beta's record and Gamma's follows its new number; its deal stays.
  EXPECT_EQ(f.logGames(), (std::vector<std::pair<int, std::uint32_t>>{{1000, 1000}, {1001, 1002}, {27, 27}}));
  // The list held Gamma and Beta as 1001 and 1002, Beta first. Beta's entry goes before its number
  // passes to Gamma, so the 1001 left here means Gamma.
  EXPECT_EQ(f.Groups.RecentGames, std::vector<int>{1001});
  EXPECT_TRUE(f.Custom.GetGamePtr(1)->Categories.contains(kRecent));
  ASSERT_EQ(told.size(), 1u);
  // The two equal numbers mean different games: DeletedGame is the number Beta had, and GameNumber
  // is Gamma's new one.
  EXPECT_EQ(told[0].DeletedGame, 1001);
  EXPECT_FALSE(told[0].PlayingDeleted);
  EXPECT_EQ(told[0].GameNumber, 1001);
  EXPECT_EQ(dlg.GameNumber(), 1001);

  // No longer asked; deleting the game being played hands back its base game.
  dlg.AskDeleteConfirmation = [](const QString&, const QString&) -> ConfirmReply {
    ADD_FAILURE() << "asked after 'Don't show this message again'";
    return {1, false};
  };
  // 1001 is now Gamma, the game being played. Deleting it leaves no custom game to go on with, so
  // its base, 5, becomes the current game.
  ASSERT_TRUE(dlg.SelectGameItem(1001));
  dlg.miDeleteGameClick();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_TRUE(told[1].PlayingDeleted);
  EXPECT_EQ(told[1].BaseGame, 5);
  EXPECT_EQ(told[1].GameNumber, 5);
  EXPECT_EQ(dlg.ListedGames(), std::vector<int>{1000});
}

// Del on the list deletes the selected custom game, whether or not its right-click menu
// was ever opened, and does nothing on a built-in game.
TEST(GameDlg, DelDeletesTheSelectedCustomGameWithoutTheMenuEverOpened) {
  DeleteFixture f;
  TGameDlg dlg(f.context());
  int asked = 0;
  dlg.AskDeleteConfirmation = [&](const QString&, const QString&) {
    ++asked;
    return ConfirmReply{1, false};
  };
  dlg.SetGameNumber(27);
  dlg.show();
  dlg.activateWindow();
  // Keys go to the focus widget, and there is one only while the window is active, so the dialog
  // is activated before the list takes the focus.
  QApplication::setActiveWindow(&dlg);
  dlg.ListView1->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(dlg.SelectGameItem(27));
  // Sent to whatever holds the focus, as a real key press would be, and without UpdatePopupMenu
  // having run first.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(f.Custom.GameCount(), 3);
  ASSERT_TRUE(dlg.SelectGameItem(f.B));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f.Custom.GameCount(), 2);
  EXPECT_EQ(f.Custom.IndexOfGame(QStringLiteral("Beta")), -1);
}

TEST(GameDlg, DeletionRefusedOrImpossibleChangesNothing) {
  DeleteFixture f;
  const auto logBefore = f.logGames();
  TGameDlg dlg(f.context());
  int asked = 0;
  dlg.AskDeleteConfirmation = [&](const QString&, const QString&) {
    ++asked;
    // Any reply but agreement would do; 2 refuses, and as the tick is not set the question will be
    // asked again.
    return ConfirmReply{2, false};
  };
  QString message;
  dlg.ShowMessage = [&](const QString&, const QString& text) { message = text; };
  dlg.show();

  ASSERT_TRUE(dlg.SelectGameItem(f.A));
  dlg.miDeleteGameClick();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(dlg.ConfirmOnDeleteGame());
  EXPECT_EQ(f.Custom.GameCount(), 3);

  // Del on a built-in game never reaches the log.
  ASSERT_TRUE(dlg.SelectGameItem(27));
  QTest::keyClick(dlg.ListView1, Qt::Key_Delete);
  // The handler is also called directly, so the built-in game is refused there too and not merely
  // by the key.
  dlg.miDeleteGameClick();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f.logGames(), logBefore);

  // A log that cannot be rewritten keeps the game, so numbers never disagree.
  dlg.AskDeleteConfirmation = [](const QString&, const QString&) { return ConfirmReply{1, false}; };
  auto ctx = f.context();
  // The temporary log name is made to point at a directory, created on the next line, so it cannot
  // be opened as a file and the rewrite fails.
  ctx.Log->LogTempFileName = f.Dir.path() + QStringLiteral("/blocked");
  ASSERT_TRUE(QDir(f.Dir.path()).mkdir(QStringLiteral("blocked")));
  TGameDlg blocked(ctx);
  blocked.AskDeleteConfirmation = dlg.AskDeleteConfirmation;
  blocked.ShowMessage = dlg.ShowMessage;
  blocked.show();
  ASSERT_TRUE(blocked.SelectGameItem(f.A));
  blocked.miDeleteGameClick();
  EXPECT_FALSE(message.isEmpty());
  // The log is dealt with before the game is removed: had the game gone first, the old log would
  // name numbers that now belong to other games.
  EXPECT_EQ(f.Custom.GameCount(), 3);
  EXPECT_EQ(f.logGames(), logBefore);
  EXPECT_EQ(blocked.ChosenGame(), f.A);
}

TEST(GameDlg, StatisticsCommandPassesReplayAndPlayResultsOn) {
  Fixture f;
  TGameDlg dlg(f.context());
  // A button without a command behind it is disabled; setting the statistics command below is what
  // brings this one to life.
  EXPECT_FALSE(dlg.BitBtn1->isEnabled());
  EXPECT_FALSE(dlg.HelpBtn->isEnabled());
  EXPECT_TRUE(dlg.SpeedButton1->isEnabled());  // the players dialog
  int answer = 2;
  int player = -1;
  dlg.SetStatisticsCommand([&](int p) {
    player = p;
    return answer;
  });
  // Answer 2 merely closes the statistics and returns to this dialog. Answers 4 and 6 ask for a
  // game to start, so they close this dialog too and become its result.
  for (int result : {2, 4, 6}) {
    answer = result;
    dlg.SetGameNumber(3);
    dlg.show();
    dlg.Player_CB->setCurrentIndex(1);
    dlg.BitBtn1->click();
    EXPECT_EQ(player, 1);
    EXPECT_EQ(dlg.isVisible(), result == 2) << result;
    if (result != 2) {
      EXPECT_EQ(dlg.result(), result);
    }
    // After answer 2 the dialog is still open; hiding it lets the next round begin with a fresh
    // show.
    dlg.hide();
  }
}

// The rules asked for are those of the game highlighted in the list (by typing its name
// or by a click), not those of the game on the board that the dialog opened on.
TEST(GameDlg, RulesShowTheHighlightedGame) {
  Fixture f;
  const int custom = f.addCustom(QStringLiteral("My Spider"), 181, "8");
  enum class Pick { Typed, Clicked };
  enum class Ask { Button, F1 };
  struct Case {
    const char* Name;
    Pick How;
    Ask By;
    int Game;
  };
  // The cases cross both ways of picking a game with both ways of asking, and include one custom
  // game, whose rules open in a sheet instead of the help.
  const Case cases[] = {{"Klondike", Pick::Typed, Ask::Button, 108},
                        {"Klondike", Pick::Typed, Ask::F1, 108},
                        {"Forty Thieves", Pick::Clicked, Ask::F1, 27},
                        {"My Spider", Pick::Clicked, Ask::Button, custom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGameDlg dlg(f.context());
    QList<int> contexts;
    QList<int> sheets;
    dlg.ShowHelp = [&](int Context) {
      contexts << Context;
      return true;
    };
    // Replaces the modal run, which would block the test, and notes the game the sheet was made
    // for. The cast relies on this path passing nothing but a TCustomHelp.
    dlg.ExecSheet = [&](QDialog& Sheet) { sheets << static_cast<TCustomHelp&>(Sheet).GameNumber; };
    dlg.SetGameNumber(181);  // Spider is on the board
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // The dialog must start on Spider, 181; otherwise a later match could come from the opening
    // selection and not from the pick.
    ASSERT_EQ(dlg.ChosenGame(), 181);
    if (c.How == Pick::Typed) {
      // Typed in lower case without pauses, so the list takes the letters as one search for the
      // name, whatever its case.
      QTest::keyClicks(dlg.ListView1, QString::fromLatin1(c.Name).toLower());
    } else {
      const QList<QTreeWidgetItem*> found = dlg.ListView1->findItems(QString::fromLatin1(c.Name), Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      // The row has to be in view first, because the click goes to its rectangle in viewport
      // coordinates.
      dlg.ListView1->scrollToItem(found[0]);
      QTest::mouseClick(dlg.ListView1->viewport(), Qt::LeftButton, {},
                        dlg.ListView1->visualItemRect(found[0]).center());
    }
    ASSERT_EQ(dlg.ChosenGame(), c.Game) << "the game is highlighted";
    if (c.By == Ask::Button)
      QTest::mouseClick(dlg.HelpBtn, Qt::LeftButton);
    else
      QTest::keyClick(dlg.ListView1, Qt::Key_F1);
    if (IsCustomGameNumber(c.Game)) {
      EXPECT_TRUE(contexts.isEmpty());
      EXPECT_EQ(sheets, QList<int>{c.Game});
    } else {
      // Help for a built-in game is asked for by 100 plus its number: 208 for Klondike, 127 for
      // Forty Thieves. Spider would give 281, so a mix-up with the board's game shows.
      EXPECT_EQ(contexts, QList<int>{100 + c.Game});
      EXPECT_TRUE(sheets.isEmpty());
    }
  }
}
