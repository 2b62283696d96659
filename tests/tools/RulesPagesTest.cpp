// The generated part of the rules pages, checked by hand for ten games against their
// rules: the layout rows, the building statements the status bar makes, the redeals
// and buttons, and the Autoplay line. The contents page groups every game by its type.
#include "GameFacts.h"
#include "HelpPages.h"
#include "HelpTexts.h"

#include "cardtable/EngineContext.h"
#include "session/GameInfo.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>

namespace orv::helpgen {
namespace {

class RulesPages : public ::testing::Test {
 protected:
  QString page(int Game) {
    const HelpTexts none(GameNameOf, GameNumberOf);
    return GamePage(dealer.Facts(Game), none, info);
  }
  ScopedEngineContext ctx;
  FactsDealer dealer;
  GameInfoTable info;
};

QString Row(const QString& Kind, int Piles, const QString& Cards) {
  return QStringLiteral("<tr><td>%1</td><td align=\"center\">%2</td><td>%3</td></tr>").arg(Kind).arg(Piles).arg(Cards);
}

TEST_F(RulesPages, TenGamesSayWhatTheirRulesSay) {
  struct Case {
    int Game;
    std::vector<QString> Says;
    std::vector<QString> Never;
  };
  const QString offered = QLatin1String(AutoplayOffered), notOffered = QLatin1String(AutoplayNotOffered);
  const Case cases[] = {
      {181,  // Spider
       {Row("Stock", 1, "50 cards, face down"), Row("Foundations", 8, "empty"),
        Row("Tableau", 10, "54 cards: 6, 6, 6, 6, 5, 5, 5, 5, 5, 5; only the top card face up"),
        "<b>Stock</b>: Click on the Stock to deal one card to each tableau pile. <i>Empty:</i> No redeal.",
        "<b>Tableau</b>: Build the Tableau down regardless of suit. Groups in sequence down in suit may be moved as a "
        "unit. <i>Empty:</i> Play any card or group of cards on the empty Tableau.",
        "Redeals: No redeal.", offered, "104 cards in play."},
       {"Build the Tableau up", "In same suit", "Not part of this game"}},
      {288,  // Golf
       {Row("Stock", 1, "16 cards, face down"), Row("Waste", 1, "1 card, face up"),
        Row("Tableau", 7, "5 cards each, face up"), "<b>Waste</b>: Build the Waste up or down regardless of suit.",
        "<b>Tableau</b>: There is no building on the Tableau.", "Redeals: No redeal.", notOffered,
        "Each card put on the waste adds $5"},
       {}},
      {160,  // Calculation
       {Row("Stock", 1, "48 cards, face up"), Row("Foundations", 4, "1 card each, face up (an Ace, 2, 3, 4)"),
        Row("Tableau", 4, "empty"),
        "<b>Foundations (1 pile)</b>: Build the Foundation up by twos, regardless of suit: 2, 4, 6, 8, 10, Q, A, 3, 5, 7, "
        "9, J, K.",
        "<b>Tableau</b>: Play cards from the stock to the Tableau, regardless of rank and suit. No building within the "
        "Tableau.",
        notOffered},
       {}},
      {67,  // Pyramid
       {Row("Stock", 1, "23 cards, face up"), Row("Waste", 1, "1 card, face up"), Row("Tableau", 28, "1 card each, face up"),
        Row("Discard pile", 1, "empty"), "<b>Tableau</b>: Discard pairs of cards that total 13. Discard Kings singly.",
        "Redeals: 2 redeals.", notOffered},
       {}},
      {32,  // FreeCell
       {Row("Foundations", 4, "empty"), Row("Tableau", 8, "52 cards: 7, 7, 7, 7, 6, 6, 6, 6; face up"),
        Row("Cells", 4, "empty"),
        "<b>Cells</b>: Each Cell (Reserve) may contain only one card. <i>Empty:</i> Fill the Cell (Reserve) with any "
        "single card.",
        "<b>Tableau</b>: Build the Tableau down by alternate color. <i>Empty:</i> Play any card on the empty Tableau.",
        "<b>Foundations</b>: Build the Foundation up in suit. <i>Empty:</i> Play an Ace on an empty Foundation.", offered},
       {"Redeals:"}},
      {221,  // Yukon
       {Row("Tableau", 7, "52 cards: 1, 6, 7, 8, 9, 10, 11; the top 5 cards face up"),
        "<b>Tableau</b>: Build the Tableau down by alternate color. Group of cards regardless of rank and suit may be "
        "moved as a unit. <i>Empty:</i> Fill the empty Tableau pile by a King or group of cards headed by a King.",
        offered},
       {"Stock"}},
      {27,  // Forty Thieves
       {Row("Stock", 1, "64 cards, face down"), Row("Waste", 1, "empty"), Row("Foundations", 8, "empty"),
        Row("Tableau", 10, "4 cards each, face up"),
        "<b>Stock</b>: Click on the Stock to turn over a card to the waste pile. <i>Empty:</i> No redeal.",
        "<b>Tableau</b>: Build the Tableau down in suit. <i>Empty:</i> Play any card on the empty Tableau.",
        "Redeals: No redeal.", offered},
       {}},
      {186,  // Monte Carlo
       {Row("Stock", 1, "27 cards, face down"), Row("Tableau", 25, "1 card each, face up"), Row("Discard pile", 1, "empty"),
        "<b>Tableau</b>: Discard pairs of cards of the same rank adjacent in a row, a diagonal, or a column. "
        "<i>Empty:</i> No building.",
        "Buttons on the board: <b>ReArrange</b>.", notOffered},
       {}},
      {190,  // Travellers
       {Row("Tableau", 13, "4 cards each, 1 face up, 51 face down"),
        "<b>Tableau</b>: Move the card to the pile that corresponds to this card's rank.", notOffered},
       {"Redeals:"}},
      {65,  // Aces Up
       {Row("Stock", 1, "48 cards, face down"), Row("Tableau", 4, "1 card each, face up"), Row("Discard pile", 1, "empty"),
        "<b>Tableau</b>: Discard all but the highest-ranking cards of the same suit.",
        "<b>Stock</b>: Click on the Stock to deal one card to each tableau pile.", notOffered},
       {}},
  };
  for (const Case& c : cases) {
    const QString html = page(c.Game);
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>%1</h2>").arg(GameNameOf(c.Game)))) << c.Game;
    for (const QString& s : c.Says) EXPECT_TRUE(html.contains(s)) << c.Game << ": " << s.toStdString();
    for (const QString& s : c.Never) EXPECT_FALSE(html.contains(s)) << c.Game << ": " << s.toStdString();
  }
}

// A base rank the deal chooses is not stated as a rule; counts that change from deal
// to deal are not given pile by pile.
TEST_F(RulesPages, WhatChangesFromDealToDealIsNotStatedAsARule) {
  const QString canfield = page(3);
  EXPECT_TRUE(canfield.contains(QStringLiteral("Play a card of the base rank on an empty Foundation."))) << canfield.toStdString();
  EXPECT_TRUE(canfield.contains(QStringLiteral("its rank changes from deal to deal")));
  const QString troika = page(7);
  EXPECT_TRUE(troika.contains(QStringLiteral("how many each pile gets changes from deal to deal")) ||
              troika.contains(QStringLiteral("the number of cards changes from deal to deal")))
      << troika.toStdString();
}

TEST_F(RulesPages, TheContentsGroupEveryGameByTypeAlphabetically) {
  const std::vector<ContentsGroup> groups = ContentsGroups(info);
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups.front().Title, QStringLiteral("Adding and Pairing Games"));
  EXPECT_EQ(groups.back().Title, QStringLiteral("Other Games"));
  std::set<int> listed;
  for (const ContentsGroup& g : groups) {
    for (size_t i = 1; i < g.Games.size(); ++i)
      EXPECT_LE(QString::compare(GameNameOf(g.Games[i - 1]), GameNameOf(g.Games[i]), Qt::CaseInsensitive), 0) << g.Title.toStdString();
    listed.insert(g.Games.begin(), g.Games.end());
  }
  EXPECT_EQ(static_cast<int>(listed.size()), GameCount);
  auto groupOf = [&](const QString& Title) {
    for (const ContentsGroup& g : groups)
      if (g.Title == Title) return g.Games;
    return std::vector<int>{};
  };
  const std::vector<int> spider = groupOf(QStringLiteral("Spider Type"));
  EXPECT_NE(std::find(spider.begin(), spider.end(), 181), spider.end());
  const std::vector<int> other = groupOf(QStringLiteral("Other Games"));
  EXPECT_NE(std::find(other.begin(), other.end(), 0), other.end());  // Windmill has no type
  EXPECT_EQ(std::find(other.begin(), other.end(), 181), other.end());
  const QString html = ContentsPage(info);
  for (int g = 0; g < GameCount; ++g) EXPECT_TRUE(html.contains(QStringLiteral("href=\"%1\"").arg(GamePageFile(g)))) << g;
  for (const ContentsGroup& g : groups) EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"%1\">").arg(g.Anchor)));
}

}  // namespace
}  // namespace orv::helpgen
