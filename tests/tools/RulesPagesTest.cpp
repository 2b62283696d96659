// The rules pages, checked by hand for ten games against their rules: the generated
// layout rows, building statements, redeals, buttons and Autoplay line, and the
// hand-written Object and Play words. The contents page groups every game by its type.
#include "Claims.h"
#include "GameFacts.h"
#include "HelpPages.h"
#include "HelpTexts.h"
#include "RuleTrials.h"
#include "Sweeps.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "games/GameSet.h"
#include "platform/Timer.h"
#include "session/GameInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <set>

namespace orv::helpgen {
namespace {

// What a page must say, and what it must not.
struct PageCase {
  int Game;
  std::vector<QString> Says;
  std::vector<QString> Never;
};

class RulesPages : public ::testing::Test {
 protected:
  QString page(int Game) {
    const HelpTexts none(GameNameOf, GameNumberOf);
    return GamePage(dealer.Facts(Game), none, info);
  }
  // The hand-written words of the source tree.
  static const HelpTexts& sourceTexts() {
    static const HelpTexts texts = [] {
      HelpTexts t(GameNameOf, GameNumberOf);
      for (const QFileInfo& fi : QDir(QStringLiteral(ORV_HELP_TEXTS)).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
        t.Read(fi.filePath());
      t.Finish();
      return t;
    }();
    EXPECT_TRUE(texts.Errors().isEmpty()) << texts.Errors().join(QLatin1Char('\n')).toStdString();
    return texts;
  }
  // The page as the build writes it, with the hand-written words of the source tree.
  QString fullPage(int Game) { return GamePage(dealer.Facts(Game), sourceTexts(), info); }
  // Each page says every Says text and none of its Never texts; Full: with the
  // hand-written words.
  template <size_t N>
  void expect(const PageCase (&Cases)[N], bool Full) {
    for (const PageCase& c : Cases) {
      const QString html = Full ? fullPage(c.Game) : page(c.Game);
      for (const QString& s : c.Says) EXPECT_TRUE(html.contains(s)) << c.Game << ": " << s.toStdString();
      for (const QString& s : c.Never) EXPECT_FALSE(html.contains(s)) << c.Game << ": " << s.toStdString();
    }
  }
  ScopedEngineContext ctx;
  FactsDealer dealer;
  GameInfoTable info;
};

// The text of a page's section, its markup taken out.
QString SectionText(const QString& Page, const QString& Title) {
  const qsizetype from = Page.indexOf(QStringLiteral("<h3>%1</h3>").arg(Title));
  if (from < 0) return {};
  const qsizetype to = Page.indexOf(QStringLiteral("<h3>"), from + 4);
  QString text = Page.mid(from, to < 0 ? -1 : to - from);
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  text.remove(tag);
  text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return text.simplified();
}

QString Row(const QString& Kind, int Piles, const QString& Cards) {
  return QStringLiteral("<tr><td>%1</td><td align=\"center\">%2</td><td>%3</td></tr>").arg(Kind).arg(Piles).arg(Cards);
}

// A game dealt from a seed on a window-free game set of its own, as a player meets it:
// the board a page's lines are held against.
class DealtBoard {
 public:
  DealtBoard(int Game, std::uint32_t Seed) : game(ui) {
    game.GameNumber = Game;
    game.ReplayDeal = 1;
    game.DealNumber = Seed;
    dealt = game.NewGame();
    game.Board().WarnEnabled = false;
  }
  // Two clicks, as a player moves a card over: the top card of From, then the pile To.
  void clicks(TDeck* From, TDeck* To) {
    From->Click();
    To->Click();
  }
  // The index of Pile among the piles a page lists, as the generator lists them.
  int listed(const TDeck* Pile) const {
    const std::vector<ShownPile> shown = ShownPiles(game);
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i].Deck == Pile) return static_cast<int>(i);
    return -1;
  }
  ScriptedUiPort ui;
  struct Set : GameSet {
    explicit Set(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
  } game;
  bool dealt = false;
};

// Whether a sentence of a page's line on an empty pile forbids what a player was just
// seen to do on a dealt board: put a card of Rank from a pile of kind From there, in a
// position of the stage Stage (Stage bits).
bool Forbids(const QString& Sentence, int Rank, PileKind From, std::uint8_t Stage) {
  const std::optional<Claim> c = ReadClaim(Sentence, true);
  if (!c || (Stage & c->Stage) != c->Stage) return false;
  switch (c->Kind) {
    case Claim::Type::EmptyNothing: return true;
    case Claim::Type::EmptyRanks: return !c->RankFromTip && !c->Ranks.count(Rank);
    case Claim::Type::EmptyAny: return !c->From.empty() && !c->From.count(From);
    default: return false;
  }
}

// Whether a sentence of a page's line on an empty pile lets a player put a card of Rank
// from a pile of kind From there, in a position of the stage Stage (Stage bits).
bool Permits(const QString& Sentence, int Rank, PileKind From, std::uint8_t Stage) {
  const std::optional<Claim> c = ReadClaim(Sentence, true);
  if (!c || !InStage(*c, Stage)) return false;
  switch (c->Kind) {
    case Claim::Type::EmptyAny: return c->From.empty() || c->From.count(From);
    case Claim::Type::EmptyRanks: return !c->RankFromTip && c->Ranks.count(Rank);
    default: return false;
  }
}

// The sentences a page's lines say about an empty pile of the kind (Index: the pile, by
// its place among the piles listed); Cards: about the pile with cards.
QStringList EmptyLines(const GameFacts& Facts, int Index, bool Cards = false) {
  QStringList out;
  for (const KindFacts& k : Facts.Kinds)
    for (const TipVariant& v : k.Tips)
      if (std::find(v.At.begin(), v.At.end(), Index) != v.At.end()) out << TipSentences(Cards ? v.CardsTip : v.EmptyTip);
  return out;
}

TEST_F(RulesPages, TenGamesSayWhatTheirRulesSay) {
  const QString offered = QLatin1String(AutoplayOffered), notOffered = QLatin1String(AutoplayNotOffered);
  const PageCase cases[] = {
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
       {Row("Rank piles", 13, "4 cards each, face up or down as the deal falls"),
        "<b>Rank piles</b>: Move the card to the pile that corresponds to this card's rank.", notOffered},
       {"Redeals:"}},
      {65,  // Aces Up
       {Row("Stock", 1, "48 cards, face down"), Row("Tableau", 4, "1 card each, face up"), Row("Discard pile", 1, "empty"),
        "<b>Tableau</b>: Discard all but the highest-ranking cards of the same suit.",
        "<b>Stock</b>: Click on the Stock to deal one card to each tableau pile.", notOffered},
       {}},
  };
  for (const PageCase& c : cases) EXPECT_TRUE(page(c.Game).contains(QStringLiteral("<h2>%1</h2>").arg(GameNameOf(c.Game)))) << c.Game;
  expect(cases, false);
}

// A pack without some ranks builds through the ranks it has: a Seven goes on the Ace of
// its suit in Persian Patience and Boomerang, whose packs lack the Twos to Sixes. Their
// pages state the building the status bar gives.
TEST_F(RulesPages, AShortPackBuildsThroughTheRanksItLacks) {
  const PageCase cases[] = {
      {280,  // Persian Patience
       {"<b>Foundations</b>: Build the Foundation up in suit.", "<b>Tableau</b>: Build the Tableau down by alternate color."},
       {"do not always hold"}},
      {303,  // Boomerang
       {"<b>Tableau</b>: Build the Tableau up or down in suit."},
       {"do not always hold"}},
  };
  expect(cases, false);
}

// The same ten games, with their hand-written words: the Object says when the game is
// won, and the Play, Automatic and Scoring words state the rules that decide the game,
// each checked by hand against the game's rules.
TEST_F(RulesPages, TenGamesObjectAndPlayStateTheirRules) {
  struct Case {
    int Game;
    std::vector<const char*> Object;
    std::vector<const char*> Play;
    std::vector<const char*> More;  // Automatic play and Scoring
  };
  const Case cases[] = {
      {181,  // Spider
       {"thirteen cards from a King down to an Ace in one suit", "all 104 cards lie on the eight foundations"},
       {"deals one card face up onto each of the ten piles", "refused while any pile is empty",
        "\"All empty tableau piles must be filled\"", "There is no redeal", "nothing may be put on an Ace",
        "Only a group in sequence of one suit moves as a unit",
        "thirteen cards, King at the bottom, Ace on top, with no other card"},
       {"With Autoplay on, every complete run that fills a pile goes to an empty foundation by itself", "416"}},
      {288,  // Golf
       {"Move all 52 cards", "onto the central pile"},
       {"one rank higher or lower than its top card, regardless of suit", "A King and an Ace count as neighbours",
        "turn its top card onto the waste, whatever its rank", "There is no redeal", "nothing leaves the waste"},
       {"Nothing is played automatically", "-47 after the deal"}},
      {160,  // Calculation
       {"an Ace, a Two, a Three and a Four", "by ones, twos, threes and fours up to the King"},
       {"only its top card can be played", "onto any of the four tableau piles", "whatever their top cards",
        "A heap's top card goes only to a foundation", "There is no redeal"},
       {"Nothing is played automatically", "the four base cards included"}},
      {67,  // Pyramid
       {"Discard all 52 cards", "whose ranks add up to 13", "the Kings one at a time"},
       {"free once both cards that overlap it from the row below have gone", "bottom row are free from the start",
        "A free King, also on the waste or the stock, is discarded by a single click", "Two redeals",
        "three times in all"},
       {"Nothing is played automatically"}},
      {32,  // FreeCell
       {"Move all 52 cards to the four foundations", "built up in suit from Ace to King"},
       {"at most one card more than the free places you have: the empty cells plus the empty tableau piles",
        "nothing is ever built on a cell", "into the leftmost empty cell"},
       {"Aces go to the foundations as soon as they are free, even with Autoplay off",
        "every foundation has reached at least the rank just below it"}},
      {221,  // Yukon
       {"Move all 52 cards to the four foundations", "built up in suit from Ace to King"},
       {"together with all the cards lying on it, whether or not they are in sequence",
        "one rank higher and of the other colour", "to an empty pile when it is a King", "There is no stock",
        "No King is ever laid on an Ace"},
       {"Aces go to the foundations as soon as they are free, even with Autoplay off"}},
      {27,  // Forty Thieves
       {"built up in one suit from its Ace to its King"},
       {"turns its top card onto the waste", "There is no redeal", "onto the next higher card of its suit",
        "an empty tableau pile takes any card", "Only single cards move",
        "one card more than the number of empty piles"},
       {"Every Ace that comes free", "any card that fits", "416"}},
      {186,  // Monte Carlo
       {"Discard all 52 cards, in pairs of the same rank"},
       {"side by side in a row, one above the other in a column, or corner to corner diagonally",
        "The last card of a row and the first of the next row do not touch", "The ReArrange button closes the gaps",
        "dealt from the stock", "The stock itself cannot be clicked"},
       {"Nothing is played automatically"}},
      {190,  // Travellers
       {"Bring every card home to the pile of its rank"},
       {"top card of the Kings' pile face up", "dropped only on the pile of its rank", "goes under that pile",
        "Nothing can be undone in this game, and it cannot be saved"},
       {"There are no foundations", "5 points for each, minus 52", "-47"}},
      {65,  // Aces Up
       {"Discard every card except the four Aces", "one Ace alone on each of the four piles"},
       {"another pile's top card is of the same suit and higher", "The Ace is the highest card",
        "An empty pile takes the top card of another pile", "one card face up onto each of the four piles",
        "There is no redeal"},
       {"Nothing is played automatically", "188"}},
  };
  for (const Case& c : cases) {
    const QString html = fullPage(c.Game);
    const QString object = SectionText(html, QStringLiteral("Object"));
    const QString play = SectionText(html, QStringLiteral("Play"));
    const QString more = SectionText(html, QStringLiteral("Automatic play")) + ' ' + SectionText(html, QStringLiteral("Scoring"));
    for (const char* s : c.Object) EXPECT_TRUE(object.contains(QLatin1String(s))) << c.Game << " Object: " << s;
    for (const char* s : c.Play) EXPECT_TRUE(play.contains(QLatin1String(s))) << c.Game << " Play: " << s;
    for (const char* s : c.More) EXPECT_TRUE(more.contains(QLatin1String(s))) << c.Game << ": " << s;
  }
}

// A base rank the deal chooses is not stated as a rule; counts that change from deal
// to deal are not given pile by pile.
TEST_F(RulesPages, WhatChangesFromDealToDealIsNotStatedAsARule) {
  const QString canfield = page(3);
  EXPECT_TRUE(canfield.contains(QStringLiteral("its rank changes from deal to deal")));
  // Penguin's empty tableau pile takes the rank below the base, Grandmother's up set
  // starts one rank above the down set's base: the tip says so, not one deal's rank.
  const QString penguin = page(347);
  EXPECT_TRUE(penguin.contains(QStringLiteral("Fill the empty Tableau pile by a card one rank below the base or group of "
                                              "cards headed by a card one rank below the base.")))
      << penguin.toStdString();
  EXPECT_TRUE(penguin.contains(QStringLiteral("The base rank is the rank of the card the deal puts on the foundations")));
  EXPECT_TRUE(page(336).contains(QStringLiteral("Play a card one rank above the base on an empty Foundation.")));
  const QString troika = page(7);
  EXPECT_TRUE(troika.contains(QStringLiteral("how many each pile gets changes from deal to deal")) ||
              troika.contains(QStringLiteral("the number of cards changes from deal to deal")))
      << troika.toStdString();
}

// Games whose tips or slots would name a pile wrongly: the layout names the piles as
// the player sees them, lists the piles that appear later, keeps cards that take no
// part out of the count in play, and leaves out a pack waiting off the table.
TEST_F(RulesPages, PilesAreNamedAsThePlayerSeesThem) {
  const QString later = QStringLiteral("none at the deal; the piles appear during the game");
  const PageCase cases[] = {
      {1,  // Topsy-Turvy Queens: locked cards, foundations shown as their Kings go up
       {Row("Foundations", 8, later), Row("Locked cards", 7, "1 card each, face down"), "104 cards in play."},
       {"Other pile"}},
      {363,  // Casket: the waste's empty tip speaks of the stock
       {Row("Stock", 1, "78 cards, face down"), Row("Waste", 1, "empty"), Row("Waste piles", 3, "empty"),
        Row("Lid piles", 5, "1 card each, face up"), Row("Casket piles", 8, "1 card each, face up"),
        Row("Jewels", 1, "13 cards, only the top card face up")},
       {"Other pile", "Stock (1 pile)"}},
      {372,  // Salic Law: foundations with another game's tip, and the Queens' own piles
       {Row("Foundations", 8, "empty"), Row("Queen piles", 8, "empty"),
        "Each card put on the foundations or the Queen piles adds $5"},
       {"Tableau (8 piles)"}},
      {174,  // Dutchess: reserves whose tip speaks of the waste
       {Row("Waste", 1, "empty"), Row("Reserve", 4, "3 cards each, face up")},
       {"Waste piles"}},
      {192,  // Triangle: the two waste piles the stock deals to
       {Row("Waste piles", 2, "empty")},
       {"<td>Foundations</td>"}},
      {369, {Row("Reserve", 8, later)}, {}},  // Octave: the reserve row of the last pass
      {380,  // Empire: 34 cards take no part
       {Row("Out of play", 1, "34 cards, face down"), "18 cards in play."},
       {"Other pile"}},
      {346,  // Turkish Kerchief: sixty places, eight of them empty; the discard pile has no tip
       {Row("Tableau", 60, "52 cards: 52 piles of 1, then 8 empty; face up"), Row("Discard pile", 1, "empty")},
       {}},
      {388,  // Display: the face-up stock lies in the waste's place, the second pass's pack off the table
       {Row("Stock", 1, "103 cards, face up")},
       {"<td>Stock</td><td align=\"center\">2"}},
      {141,  // Stalactites: the display cards and the two cells
       {Row("Display cards", 4, "1 card each, face up"), Row("Cells", 2, "empty")},
       {"<td>Reserve</td>"}},
  };
  expect(cases, false);
  // Starting cards counted per pile when some foundations start empty.
  EXPECT_TRUE(page(213).contains(QStringLiteral("(5 (4 piles), 6 (4 piles))"))) << "Captive Queens";
}

// Pages that stated what the game does not play: an empty pile said to take a card it
// never gets, a score read before the game's first check, a rank said to change that
// never does, piles named as another kind, a status line cut where it holds, and
// hand-written words that play contradicts. Each page now states what the game does.
TEST_F(RulesPages, PagesStateOnlyWhatTheGamePlays) {
  const PageCase cases[] = {
      {258,  // Amazons: the Sevens come only from the stock's click
       {"<b>Foundations</b>: Build the Foundation up in suit. <i>Empty:</i> Nothing you play goes on an empty "
        "foundation; a click on the stock deals the first card there.",
        "(Sevens only; how many changes from deal to deal)"},
       {"Play 7 on an empty Foundation", "its rank changes"}},
      {363,  // Casket: the Aces go up by themselves
       {"<i>Empty:</i> Nothing you play goes on an empty foundation; the game moves the first card there itself."},
       {"Play an Ace on an empty Foundation"}},
      {379,  // Rittenhouse: every foundation starts from an Ace or a King
       {"each started by one of the Aces and Kings"},
       {"their ranks change from deal to deal"}},
      {223,  // Open Spider: the first check rescores the deal
       {"score: $-104 or more right after the deal, depending on the cards dealt."},
       {"$-104 right after the deal."}},
      {343, {"depends on the cards dealt"}, {"$-52 right after the deal."}},  // Maze
      {118,  // Constitution: the display cards are never played from
       {Row("Display cards", 8, "1 card each, face up")},
       {"<td>Reserve</td>"}},
      {110, {Row("Queen piles", 8, "1 card: 1, 0, 0, 0, 0, 0, 0, 0; face up")}, {"<td>Tableau</td>"}},  // Intrigue
      {284,  // Queen of Italy: any card starts the first foundation, a base card the others
       {"<b>Foundations</b>: Build the Foundation up in suit. <i>Empty:</i> Until a foundation is started, play any card "
        "on an empty Foundation. Once a foundation is started, nothing you play goes on an empty foundation; the game "
        "moves the first card there itself."},
       {"do not hold", "<i>Empty:</i> Play any card on an empty Foundation."}},
      {17,  // Carpet: an empty tableau pile takes the waste's card only
       {"<i>Empty:</i> An empty tableau pile takes any card from the waste, and none from elsewhere."},
       {"Play any card on the empty Tableau"}},
      {168, {}, {"to the foundations and to the tableau"}},  // Robert: there is no tableau
      {293,  // Crescent: the stock only redeals
       {"<b>Stock</b>: It never holds a card."}, {"Click on the Stock to turn over a card to the waste pile"}},
      {377,  // Kingsdown Eights: the stock deals onto the reserve piles
       {"<b>Stock</b>: A click on the stock deals four cards onto each reserve pile."},
       {"four cards to each tableau pile"}},
  };
  expect(cases, true);
  // FreeCell: automatic play counts an empty foundation as holding its Ace, so the Ace
  // and Two of a suit go up while the other foundations are empty.
  EXPECT_TRUE(SectionText(fullPage(32), QStringLiteral("Automatic play"))
                  .contains(QStringLiteral("an empty foundation counts as one that already holds its first card")));
  // Forty Thieves: a covered waste card comes back when the cards on it are played.
  const QString hints = SectionText(fullPage(27), QStringLiteral("Hints"));
  EXPECT_FALSE(hints.contains(QStringLiteral("gone for good")));
  EXPECT_TRUE(hints.contains(QStringLiteral("comes back only after every card above it has been played")));
}

// The five kinds of statement a game does not play, on the pages where they were
// found: words on an empty pile no player can follow (foundations the game starts by
// itself, Banner's central foundation), the words a game replaces at its first tick,
// a stock click that deals elsewhere, piles nothing is played to or from, rows of
// piles that read alike, a family's hint on a member it does not fit, and a scoring
// line at odds with foundations that keep their cards.
TEST_F(RulesPages, NoStatementTheGameDoesNotPlay) {
  const QString itself = QStringLiteral("Nothing you play goes on an empty foundation; the game moves the first card there itself.");
  const PageCase cases[] = {
      {280, {itself}, {"Play an Ace on an empty Foundation"}},
      {355, {}, {"Play an Ace on an empty Foundation"}},
      {359, {}, {"Play an Ace on an empty Foundation"}},
      // Canfield: a base card turned onto the waste's fan is the player's to play (the
      // fan's top card is offered like the waste's), and cards go from the waste to
      // both the foundations and the tableau.
      {3,
       {"Play a card of the base rank on an empty Foundation", "Play cards from the Waste to the foundations and to the tableau."},
       {itself}},
      {41, {}, {"Play a card of the rank the deal chooses on an empty Foundation", "do not always hold"}},  // Banner
      {372, {}, {"No building within the Tableau"}},  // Salic Law
      {382, {}, {"deal one card to each reserve pile"}},  // Adela
      {118,  // Constitution: eight foundations of one rule, the display cards
       {"<b>Foundations</b>: Build the Foundation up regardless of suit.", Row("Display cards", 8, "1 card each, face up"),
        "nothing is played to or from it"},
       {"(1 pile)", "(7 piles)", "<b>Display cards</b>: No building."}},
      {22, {Row("Display piles", 8, "1 card each, face up")}, {"<td>Reserve</td>"}},  // Simple
      {173,  // Ingenuous: the reserves played from, and the display cards
       {Row("Reserve", 8, "12 cards each, only the top card face up"), Row("Display piles", 8, "1 card each, face up")},
       {}},
      {301, {"only runs of one colour can be moved together"}, {"only runs of one suit can be moved together"}},
      {108, {"Each card put on the foundations adds $5."}, {"a card taken off takes it away again"}},  // Klondike
      {6, {"a card taken off takes it away again"}, {}},  // King Albert: foundation cards come back
  };
  expect(cases, true);
}

// A rule is printed only where some trial confirmed it: a cell of one card refused a
// second and took a first, a click on the stock filled the piles to the count it names;
// a reserve none of whose cards ever moved, and runs no drag was seen to move, are left
// out.
TEST_F(RulesPages, ARuleNoTrialConfirmsIsNotPrinted) {
  const PageCase cases[] = {
      {32, {"<b>Cells</b>: Each Cell (Reserve) may contain only one card."}, {}},  // FreeCell
      {72, {"<b>Stock</b>: Click on the Stock to fill all tableau piles up to 5 cards."}, {}},  // Pairs
      {239, {}, {"Play cards from the Reserve to the tableau."}},  // Twilight Zone
      {181, {}, {"No building."}},  // Spider: no trial finishes a suit
  };
  expect(cases, false);
}

// Rules that only a game played on towards its goal shows: a built foundation's order,
// runs that move, where a waste's or a reserve's cards go, what an emptied pile takes.
// The trials play on, steered by the engine's own move finder, and confirm them (a game
// whose first trials leave a rule untried plays more steered deals); or they see the
// game play against the words, and the page leaves them out for that reason, not for
// want of a trial.
TEST_F(RulesPages, RulesOnlyALongerGameReachesAreConfirmed) {
  const struct {
    int Game;
    const char* Label;
    const char* Sentence;
    bool Holds;  // false: left out, as a trial contradicted it
    bool Empty = false;  // the words of the empty pile
  } cases[] = {
      {4, "Waste", "Play cards from the Waste to the foundations and to the tableau.", true},    // In a Frame
      {147, "Tableau", "Group in sequence down by alternate color may be moved as a unit.", true},  // Rainbow
      {211, "Foundations", "Build the Foundation down regardless of suit.", true},             // Precedence
      {241, "Tableau", "Group in sequence down in suit may be moved as a unit.", true},       // Dealer's Dozen
      {249, "Foundations", "Build the Foundation up in suit.", true},                          // Strategy
      {294, "Foundations", "Build the Foundation up in suit.", true},                          // Seven in a Row
      {326, "Reserve", "Play cards from the Reserve to the foundations and to the tableau.", true},  // Cone
      {388, "Foundations", "Build the Foundation up regardless of suit.", true},               // Display
      // Only the games' extra steered deals confirm these.
      {310, "Foundations", "Build the Foundation up regardless of suit.", true},  // Friday the Thirteenth
      {316, "King piles", "No building.", true, true},                            // Kings and Aces
      {369, "Reserve", "Play cards from the Reserve to the foundations and to the tableau.", true},  // Octave
      // Harp builds its tableau down by alternate colours, and moves such runs.
      {285, "Tableau", "Group in sequence down in suit may be moved as a unit.", false},
      // The tableau of Twelve Sleeping Maids, Osmosis and Peek takes no card from the waste.
      {16, "Waste", "Play cards from the Waste to the foundations and to the tableau.", false},
      {194, "Waste", "Play cards from the Waste to the foundations and to the tableau.", false},
      {195, "Waste", "Play cards from the Waste to the foundations and to the tableau.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    const GameFacts facts = dealer.Facts(c.Game);
    const QString sentence = QLatin1String(c.Sentence);
    int said = 0, cut = 0, contradicted = 0;
    for (const KindFacts& k : facts.Kinds) {
      if (PileLabel(k.Kind, k.Name, k.Piles) != QLatin1String(c.Label)) continue;
      for (const TipVariant& v : k.Tips) {
        said += TipSentences(c.Empty ? v.EmptyTip : v.CardsTip).contains(sentence);
        // The reasons of the empty pile's cuts follow those of its cards' cuts.
        if (const qsizetype i = (c.Empty ? v.EmptyCut : v.CardsCut).indexOf(sentence); i >= 0) {
          ++cut;
          contradicted += ContradictedBy(v.CutWhy.value(c.Empty ? v.CardsCut.size() + i : i));
        }
      }
    }
    if (c.Holds) {
      EXPECT_GT(said, 0) << c.Label << ": " << c.Sentence;
      EXPECT_EQ(cut, 0) << c.Label << ": " << c.Sentence;
      EXPECT_TRUE(page(c.Game).contains(sentence.toHtmlEscaped())) << c.Sentence;
    } else {
      EXPECT_GT(cut, 0) << c.Label << ": " << c.Sentence;
      EXPECT_EQ(contradicted, cut) << c.Label << ": " << c.Sentence;
    }
  }
}

// Where a game's words on runs do not hold, the page says which runs the trials saw move
// onto a card. Harp moves a run only into an empty pile, headed by a King: its empty-pile
// line says so, and no line may say that runs move as a unit onto other cards.
TEST_F(RulesPages, RunsSeenMovingOnlyIntoEmptyPilesAreNoRunRule) {
  const PageCase cases[] = {
      {285, {"<b>Tableau</b>: Build the Tableau down by alternate color."}, {"move as a unit"}},  // Harp
  };
  expect(cases, false);
}

// Words left out only because no trial reached their position are not replaced by what
// the trials happened to see: no trial builds a whole Spider suit, and a complete run
// does go to an empty foundation, so "nothing goes there" would be false.
TEST_F(RulesPages, WordsNoTrialReachedAreNotReplacedByTheirOpposite) {
  const PageCase cases[] = {
      {181, {}, {"Nothing you play goes on an empty foundation"}},  // Spider
      {223, {}, {"Nothing you play goes on an empty foundation"}},  // Open Spider
      {302, {}, {"Nothing you play goes on an empty foundation"}},  // Spider One Suit
  };
  expect(cases, false);
}

// What an empty pile takes is a line a page needs where play can empty the pile; a
// pile emptied for a moment, its cards lifted off for a trial, is not one. Windmill's
// arms are filled again from the waste or stock as soon as they empty; FreeCell's cells
// stand empty at the deal, and Klondike's tableau piles empty in play.
TEST_F(RulesPages, OnlyPilesPlayEmptiesCountAsEmptiedInPlay) {
  const struct {
    int Game;
    const char* Label;
    bool Emptied;
  } cases[] = {{0, "Arms", false}, {32, "Cells", true}, {108, "Tableau", true}};
  for (const auto& c : cases) {
    const GameFacts facts = dealer.Facts(c.Game);
    std::vector<int> at;
    for (const KindFacts& k : facts.Kinds)
      if (PileLabel(k.Kind, k.Name, k.Piles) == QLatin1String(c.Label))
        for (const TipVariant& v : k.Tips) at.insert(at.end(), v.At.begin(), v.At.end());
    ASSERT_FALSE(at.empty()) << c.Game << " " << c.Label;
    EXPECT_EQ(EmptiedInPlay(dealer.Trials(), at), c.Emptied) << c.Game << " " << c.Label;
  }
}

// A pile the game refills at once, or one that never empties, is empty with other
// cards around only where no player meets it: its line says nothing a player could
// follow there. Grandfather's grid piles are refilled from the waste or the stock, so an
// empty one is met only once both are spent, when no waste card is left to put there;
// Windmill's and Dutch Windmill's arms are refilled the same way, so the waste's cards
// never go to an empty arm; King's Way's tableau piles rest on Kings that never move,
// Queens and Jacks' Queen piles on Queens that never move, and nothing is ever taken off
// Prisoner's central pile: they have no empty part.
TEST_F(RulesPages, PilesRefilledAtOnceOrNeverEmptiedHaveNoEmptyStateWithOtherCardsAround) {
  {
    const GameFacts grandfather = dealer.Facts(80);
    bool grid = false;
    for (const KindFacts& k : grandfather.Kinds)
      if (k.Kind == PileKind::Tableau)
        for (const TipVariant& v : k.Tips) {
          grid = true;
          for (const QString& s : TipSentences(v.EmptyTip)) {
            bool permits = false;
            for (int rank = 1; rank <= 13; ++rank)
              for (const std::uint8_t stage : {std::uint8_t{0}, Stage::Founded, std::uint8_t(Stage::Founded | Stage::Passed)})
                permits = permits || Permits(s, rank, PileKind::Waste, stage);
            EXPECT_FALSE(permits) << s.toStdString();
          }
        }
    EXPECT_TRUE(grid);
  }
  // The rest of the class, each as play meets it: Persian Patience's redeal gathers and
  // deals its tableau anew, which refills no pile; Guard of Honour's reserve can be
  // picked up from once its base is chosen and empties; Criss-Cross's centre is refilled
  // from the stock as its outer places are from the centre, so it stands empty only once
  // the stock is spent; Selective Canfield's four tableau piles refilled from the reserve
  // take what its fifth, which never takes a card, does not tell.
  const PageCase others[] = {
      {280, {"<i>Empty:</i> Play any card on the empty Tableau."}, {}},
      {131, {"play cards from the Reserve to the foundations. <i>Empty:</i> No building."}, {}},
      {248, {}, {"takes any card from the stock"}},
      {256, {}, {"Nothing you play goes on an empty tableau pile; the game moves the first card there itself."}},
  };
  expect(others, false);
  const PageCase windmills[] = {
      {0, {}, {"Its cards also go to the tableau", "Its cards also go to the arms", "to a corner or to an empty arm"}},
      {244, {}, {"Its cards also go to the tableau", "Its cards also go to the arms", "to a corner or to an empty arm"}},
  };
  expect(windmills, true);
  const struct {
    int Game;
    PileKind Kind;
  } neverEmpty[] = {{341, PileKind::Tableau}, {352, PileKind::Tableau}, {247, PileKind::Tableau}};
  for (const auto& n : neverEmpty) {
    const GameFacts facts = dealer.Facts(n.Game);
    for (const KindFacts& k : facts.Kinds) {
      if (k.Kind != n.Kind) continue;
      for (const TipVariant& v : k.Tips)
        EXPECT_TRUE(v.EmptyTip.isEmpty()) << n.Game << " " << PileLabel(k.Kind, k.Name, k.Piles).toStdString() << ": "
                                          << v.EmptyTip.toStdString();
    }
  }
}

// The line a page gives the piles it calls Label ("Tableau", "Tableau (4 piles)"), from
// the label to the end of the line; empty where the page has none.
QString LineOf(const QString& Page, const QString& Label) {
  const QString head = QStringLiteral("<li><b>%1</b>: ").arg(Label);
  const qsizetype from = Page.indexOf(head);
  if (from < 0) return {};
  const qsizetype to = Page.indexOf(QStringLiteral("</li>"), from);
  return Page.mid(from + head.size(), to < 0 ? -1 : to - from - head.size());
}

// A pile the game refills at once stays refilled only while what refills it holds
// cards; then it empties, and takes what its rules let it take. The trials follow such a
// pile past the end of its source, and its line says what it takes then: the Confusion
// group's and Twelve Sleeping Maids II's tableau any card (a run where runs move), as
// Square's and Triple Line's always said; Congress's, Red and Black's, Deuces' and
// Falling Star's tableau and Octave's reserve nothing; Braid's side piles nothing, the
// four beside the braid refilled from the braid alone; Colorado's grid nothing from
// anywhere, once the stock is spent, its words said once.
TEST_F(RulesPages, PilesRefilledAtOnceSayWhatTheyTakeOnceTheirSourceIsSpent) {
  const struct {
    int Game;
    const char* Label;
    const char* Empty;
  } cases[] = {
      {75, "Tableau", "Play any card or group of cards on the empty Tableau."},  // Confusion
      {76, "Tableau", "Play any card or group of cards on the empty Tableau."},  // Napoleon's Square
      {77, "Tableau", "Play any card on the empty Tableau."},                    // Corona
      {78, "Tableau", "Play any card on the empty Tableau."},                    // Quadrangle
      {79, "Tableau", "Play any card or group of cards on the empty Tableau."},  // Courtyard
      {66, "Tableau", "Play any card or group of cards on the empty Tableau."},  // Twelve Sleeping Maids II
      {208, "Tableau", "Play any card or group of cards on the empty Tableau."},  // Square
      {384, "Tableau", "Play any card on the empty Tableau."},                    // Triple Line
      {158, "Tableau", "No building."},                                           // Congress
      {204, "Tableau", "No building."},                                           // Red and Black
      {209, "Tableau", "No building."},                                           // Deuces
      {283, "Tableau", "No building."},                                           // Falling Star
      {369, "Reserve", "Nothing you play goes on an empty reserve pile."},        // Octave
      {47, "Tableau (4 piles)", "No building."},                                  // Braid, beside the braid
      {47, "Tableau (8 piles)", "No building."},                                  // Braid, the outer piles
      {82, "Tableau", "Nothing you play goes on an empty tableau pile."},         // Colorado
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    const QString line = LineOf(fullPage(c.Game), QLatin1String(c.Label));
    EXPECT_FALSE(line.isEmpty()) << c.Label;
    const qsizetype empty = line.indexOf(QStringLiteral(" <i>Empty:</i> "));
    EXPECT_EQ((empty < 0 ? QString() : line.mid(empty + 15)).toStdString(), c.Empty) << line.toStdString();
    if (empty < 0) continue;
    // No sentence of a line is said twice (Colorado's "No building within the Tableau.").
    static const QRegularExpression end(QStringLiteral(R"((?<=[.!?])\s+)"));
    const QStringList sentences = QString(line).remove(QStringLiteral("<i>Empty:</i> ")).split(end, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < sentences.size(); ++i)
      EXPECT_EQ(sentences.indexOf(sentences[i]), i) << line.toStdString();
  }
  // Braid's side piles beside the braid are refilled from the braid, the outer ones from
  // the waste or the stock.
  const GameFacts braid = dealer.Facts(47);
  const GameTrials& trials = dealer.Trials();
  const auto bit = [](PileKind K) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(K)); };
  int sides = 0;
  for (const KindFacts& k : braid.Kinds)
    for (const TipVariant& v : k.Tips)
      for (int at : v.At)
        if (k.Kind == PileKind::Tableau) {
          ++sides;
          EXPECT_EQ(RefillSources(trials, at), v.Piles == 4 ? bit(PileKind::Reserve) : bit(PileKind::Waste) | bit(PileKind::Stock))
              << v.Piles << " piles, pile " << at;
        }
  EXPECT_EQ(sides, 12);
}

// A pile the game refills at once stands empty only once every pile that refills it is
// spent, and every pile that feeds those: what it takes empty is asked, and kept, only
// where none of them holds a card. Triple Line's and Q.C.'s tableau piles were seen
// refilled from the waste alone, and the stock feeds the waste; Shady Lanes' tableau is
// refilled from the reserves below it, and those from the waste or the stock.
TEST_F(RulesPages, APileRefilledAtOnceIsAskedEmptyOnlyWhereWhatFeedsItIsSpent) {
  const auto bit = [](PileKind K) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(K)); };
  const std::uint16_t wasteOrStock = bit(PileKind::Waste) | bit(PileKind::Stock);
  const struct {
    int Game;
    PileKind Kind;
    std::uint16_t Spent;
  } cases[] = {
      {384, PileKind::Tableau, wasteOrStock},                                  // Triple Line
      {350, PileKind::Tableau, wasteOrStock},                                  // Q.C.
      {238, PileKind::Tableau, static_cast<std::uint16_t>(wasteOrStock | bit(PileKind::Reserve))},  // Shady Lanes
      {238, PileKind::Reserve, wasteOrStock},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    dealer.Facts(c.Game);
    const GameTrials& trials = dealer.Trials();
    int asked = 0;
    for (size_t i = 0; i < trials.Kinds.size(); ++i) {
      if (trials.Kinds[i] != c.Kind) continue;
      EXPECT_EQ(SpentSources(trials, static_cast<int>(i)), c.Spent) << "pile " << i;
      for (const Answer& a : trials.Answers) {
        if (a.Target != static_cast<int>(i) || a.TopRank != 0 || !a.Lifted) continue;
        ++asked;
        EXPECT_FALSE(a.Around & c.Spent) << "pile " << i << " asked beside cards of kinds " << a.Around;
      }
    }
    EXPECT_GT(asked, 0) << static_cast<int>(c.Kind);
  }
}

// A card a player takes back off a foundation takes its points with it, and the
// scoring line says so where the game lets a player do it: Kings and Aces' foundation
// cards go back onto the King piles where they fit, which a game meets only once a King
// pile has been built down to a foundation's next card, late in a deal.
TEST_F(RulesPages, AFoundationCardTakenBackIsSaidToTakeItsPointsWithIt) {
  for (const int g : {316}) {
    SCOPED_TRACE(g);
    const QString scoring = SectionText(fullPage(g), QStringLiteral("Scoring"));
    EXPECT_TRUE(scoring.contains(QStringLiteral("taken back from a foundation"))) << scoring.toStdString();
    EXPECT_TRUE(scoring.contains(QStringLiteral("and a card taken off takes it away again."))) << scoring.toStdString();
  }
}

// A page's own words that a pile's cards go only somewhere are held against where the
// trials saw a player play them, as the page's line on the pile tells it: Buffalo Bill's
// and Stalactites' cells take a card from the other cells too, and Sultan's single
// tableau cards go into an empty tableau pile. The words the texts had said otherwise;
// the texts now say what the games do.
TEST_F(RulesPages, WordsThatAPilesCardsGoOnlySomewhereHoldOnTheGame) {
  const struct {
    int Game;
    const char* Said;
    const char* Why;
  } cases[] = {
      {279, "The top card of a fan may go to a foundation or into an empty cell; a card in a cell may only go to a foundation.",
       "its cards also go to the reserve"},  // Buffalo Bill: its cells, as the status bar names them
      {141, "A cell card plays only to a foundation.", "its cards also go to the cells"},  // Stalactites
      {34, "The eight single tableau cards at the sides go only to the foundations.", "its cards also go to the tableau"},  // Sultan
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    const QString html = fullPage(c.Game);
    const std::vector<JudgedSentence> said = JudgeHandWords(QLatin1String(c.Said), dealer.Trials());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said.front().Result.Result, Verdict::Fails);
    EXPECT_EQ(said.front().Result.Why, QLatin1String(c.Why));
    for (const char* field : TextFields)
      for (const JudgedSentence& j : JudgeHandWords(sourceTexts().Field(c.Game, QLatin1String(field)), dealer.Trials()))
        EXPECT_NE(j.Result.Result, Verdict::Fails) << field << ": " << j.Sentence.toStdString();
    EXPECT_FALSE(html.contains(QString::fromLatin1(c.Said).toHtmlEscaped()));
    // Buffalo Bill's page calls its cells as its words do.
    if (c.Game == 279) {
      EXPECT_TRUE(html.contains(QStringLiteral("<b>Cells</b>")));
    }
  }
}

// A game that does not use its whole pack says which cards it plays with, so that the
// counts of the layout add up.
TEST_F(RulesPages, AGameOfAStrippedPackSaysWhichCardsPlay) {
  EXPECT_TRUE(page(265).contains(QStringLiteral("The game plays with 48 cards: the pack without the Aces.")));  // Gaps
  EXPECT_TRUE(page(303).contains(  // Boomerang
      QStringLiteral("The game plays with 64 cards: the 2 packs without the Twos, Threes, Fours, Fives and Sixes.")));
  EXPECT_TRUE(page(257).contains(QStringLiteral("32 cards: the pack without the Twos, Threes, Fours, Fives and Sixes.")));
  for (int g : {32, 181, 380})  // the whole packs, Empire's cards out of play included
    EXPECT_FALSE(page(g).contains(QStringLiteral("The game plays with")) || page(g).contains(QStringLiteral("take part"))) << g;
}

// The pages of a sample read against the games: a place the words name ("the
// foundation directly above it") held against where the cards went, a pile named as
// the game names it, the packs the deal really takes its cards from, and the warning
// that the status bar's words do not hold only where a trial saw the game play
// against them.
TEST_F(RulesPages, SampledPagesStateWhatTheGamesPlay) {
  const QString unreliable = QStringLiteral("do not always hold");
  const PageCase cases[] = {
      // Little Spider: a lower-row Ace or King starts any empty foundation of its colour.
      {246, {}, {"Play cards from the Tableau pile to the foundation directly above it"}},
      // Floradora: the King pile, in the layout and in the status lines.
      {200, {"<td>King pile</td>", "<b>King pile</b>"}, {"<td>Reserve</td>", "<b>Reserve</b>"}},
      // Vertical deals one pack of 52.
      {83, {"<p>1 pack"}, {"2 packs", "take part in the game"}},
      {9, {"Build the Foundation up in suit."}, {unreliable}},  // Lady Betty
      {229, {}, {unreliable}},                                 // Giant II
      {341, {}, {unreliable}},                                 // King's Way
      // Blind Patience and Dress Parade: a card put on a face-down card is not built on
      // it, and the tableau's building holds.
      {320, {"Build the Tableau down by alternate color."}, {}},
      {321, {"Build the Tableau down by alternate color."}, {}},
      // Cicely: a reserve card also goes onto a tableau pile it fits.
      {325, {"Play cards from the Reserve to the foundations. Its cards also go to the tableau"}, {}},
  };
  expect(cases, true);
}

// Chessboard, deal 1: the Ace of Hearts goes up and chooses the base; then a row is
// emptied, and the Two of Clubs moves into it by two clicks. The page's line on an empty
// tableau pile must not deny that move (it said nothing goes there: the trials had
// emptied the rows only before the base was chosen, when they take no card).
TEST_F(RulesPages, ChessboardsEmptyRowTakesACardOnceTheBaseIsChosen) {
  DealtBoard b(129, 1);
  ASSERT_TRUE(b.dealt);
  b.game.AutoPlayOff = 1;
  TDeck* aceRow = b.game.Tableau(1);
  ASSERT_EQ(aceRow->TopCard->Rank(), 1);
  ASSERT_EQ(aceRow->TopCard->Suit(), 3);
  b.clicks(aceRow, b.game.Foundation(1));
  ASSERT_EQ(b.game.Foundation(1)->DuzizCount(), 1) << "the base is chosen";
  b.game.CheckTimer().Fire();
  // A row emptied: its cards taken off the board (what an empty row takes does not
  // depend on where its cards went).
  TDeck* emptied = b.game.Tableau(5);
  while (TCard* c = emptied->TopCard) {
    emptied->RemoveCard(c);
    c->Hide();
  }
  TDeck* two = b.game.Tableau(2);
  TCard* twoOfClubs = two->TopCard;
  ASSERT_TRUE(twoOfClubs->Rank() == 2 && twoOfClubs->Suit() == 1);
  b.clicks(two, emptied);
  ASSERT_EQ(emptied->TopCard, twoOfClubs) << "the game plays the move";

  const GameFacts facts = dealer.Facts(129);
  const QStringList lines = EmptyLines(facts, b.listed(emptied));
  EXPECT_FALSE(lines.isEmpty());
  for (const QString& s : lines) EXPECT_FALSE(Forbids(s, 2, PileKind::Tableau, Stage::Founded)) << s.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Once a foundation is started, an empty tableau pile takes any card.")))
      << lines.join(QLatin1Char('|')).toStdString();
}

// Chessboard, dealt: until a card goes to a foundation, an empty foundation takes any
// card and no row takes a card from another; once the first card has chosen the base,
// an empty foundation takes no other rank, and the rows build up or down in suit. The
// page printed the foundation's "any card" and the rows' order as the status bar says
// them, as rules of the whole game; its lines must say neither where the board does
// otherwise.
TEST_F(RulesPages, ChessboardsFoundationsAndRowsChangeTheirRulesWhenTheBaseIsChosen) {
  const GameFacts facts = dealer.Facts(129);
  // A deal with an Ace on top of a row, and two other rows whose top cards follow each
  // other in suit, neither of them an Ace or a King (the base and the rank below it
  // never go on each other).
  std::uint32_t seed = 0;
  int ace = 0, onto = 0, from = 0;
  for (std::uint32_t s = 1; s <= 40 && !seed; ++s) {
    DealtBoard b(129, s);
    ASSERT_TRUE(b.dealt);
    for (int i = 1; i <= 10 && !seed; ++i) {
      if (b.game.Tableau(i)->TopCard->Rank() != 1) continue;
      for (int j = 1; j <= 10 && !seed; ++j)
        for (int k = 1; k <= 10 && !seed; ++k) {
          const TCard* a = b.game.Tableau(j)->TopCard;
          const TCard* c = b.game.Tableau(k)->TopCard;
          if (j == i || k == i || j == k || a->Suit() != c->Suit() || std::abs(a->Rank() - c->Rank()) != 1) continue;
          if (a->Rank() == 1 || a->Rank() == 13 || c->Rank() == 1 || c->Rank() == 13) continue;
          seed = s;
          ace = i;
          onto = j;
          from = k;
        }
    }
  }
  ASSERT_NE(seed, 0u) << "no deal of the first forty has such rows";
  SCOPED_TRACE(seed);

  // Before the base: the card clicked onto another row stays; clicked onto a
  // foundation, it goes up and chooses the base.
  {
    DealtBoard b(129, seed);
    b.game.AutoPlayOff = 1;
    TDeck* row = b.game.Tableau(from);
    TCard* card = row->TopCard;
    b.clicks(row, b.game.Tableau(onto));
    ASSERT_EQ(row->TopCard, card) << "no row is built on before the base is chosen";
    for (const QString& s : EmptyLines(facts, b.listed(b.game.Tableau(onto)), true)) {
      const std::optional<Claim> c = ReadClaim(s, false);
      EXPECT_FALSE(c && c->Kind == Claim::Type::Build && InStage(*c, 0)) << s.toStdString();
    }
  }
  {
    DealtBoard b(129, seed);
    b.game.AutoPlayOff = 1;
    TDeck* row = b.game.Tableau(from);
    TCard* card = row->TopCard;
    const int rank = card->Rank();
    TDeck* foundation = b.game.Foundation(1);
    b.clicks(row, foundation);
    ASSERT_EQ(foundation->TopCard, card) << "an empty foundation takes any card before the base is chosen";
    for (const QString& s : EmptyLines(facts, b.listed(foundation))) EXPECT_FALSE(Forbids(s, rank, PileKind::Tableau, 0)) << s.toStdString();
  }
  // Once the Ace has gone up: the same card clicked onto an empty foundation stays in
  // its row, and clicked onto the other row goes on.
  auto based = [&] {
    auto b = std::make_unique<DealtBoard>(129, seed);
    b->game.AutoPlayOff = 1;
    b->clicks(b->game.Tableau(ace), b->game.Foundation(1));
    EXPECT_EQ(b->game.Foundation(1)->DuzizCount(), 1) << "the base is chosen";
    b->game.CheckTimer().Fire();
    return b;
  };
  {
    const auto b = based();
    TDeck* row = b->game.Tableau(from);
    TCard* card = row->TopCard;
    const int rank = card->Rank();
    // The other Aces that lay free have gone up by themselves.
    TDeck* empty = nullptr;
    for (int f = 4; f >= 2; --f)
      if (b->game.Foundation(f)->IsEmpty()) empty = b->game.Foundation(f);
    ASSERT_TRUE(empty);
    b->clicks(row, empty);
    ASSERT_EQ(row->TopCard, card) << "an empty foundation takes only the base rank";
    const QStringList lines = EmptyLines(facts, b->listed(empty));
    for (const QString& s : lines) EXPECT_FALSE(Permits(s, rank, PileKind::Tableau, Stage::Founded)) << s.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Until a foundation is started, play any card on an empty Foundation.")))
        << lines.join(QLatin1Char('|')).toStdString();
  }
  {
    const auto b = based();
    TCard* card = b->game.Tableau(from)->TopCard;
    b->clicks(b->game.Tableau(from), b->game.Tableau(onto));
    ASSERT_EQ(b->game.Tableau(onto)->TopCard, card) << "the rows build once the base is chosen";
    const QStringList rows = EmptyLines(facts, b->listed(b->game.Tableau(onto)), true);
    for (const QString& s : rows) {
      const std::optional<Claim> c = ReadClaim(s, false);
      EXPECT_FALSE(c && c->Kind == Claim::Type::NoBuilding && InStage(*c, Stage::Founded)) << s.toStdString();
    }
    EXPECT_TRUE(rows.contains(QStringLiteral("Once a foundation is started, build the Tableau up or down in suit.")))
        << rows.join(QLatin1Char('|')).toStdString();
  }
}

// Salic Law and Faerie Queen, dealt: the eight piles the game keeps as its tableau show
// the stock's tip, and the page listed them as the stock. A page counts a player's
// tableau as tableau, and the game's one stock as its stock.
TEST_F(RulesPages, SalicLawAndFaerieQueenCountTheirTableauAsTableau) {
  for (const int g : {372, 373}) {
    SCOPED_TRACE(g);
    DealtBoard b(g, 1);
    ASSERT_TRUE(b.dealt);
    const GameFacts facts = dealer.Facts(g);
    ASSERT_EQ(facts.PileKinds.size(), ShownPiles(b.game).size());
    for (int i = 1; i <= 8; ++i) {
      const int at = b.listed(b.game.Tableau(i));
      ASSERT_GE(at, 0) << "tableau pile " << i;
      EXPECT_EQ(facts.PileKinds[static_cast<size_t>(at)], PileKind::Tableau) << "tableau pile " << i;
    }
    const int stock = b.listed(b.game.Stock);
    ASSERT_GE(stock, 0);
    EXPECT_EQ(facts.PileKinds[static_cast<size_t>(stock)], PileKind::Stock);
    EXPECT_EQ(std::count(facts.PileKinds.begin(), facts.PileKinds.end(), PileKind::Stock), 1);
    const QString html = page(g);
    EXPECT_TRUE(html.contains(Row("Stock", 1, "103 cards, face up"))) << html.toStdString();
    EXPECT_TRUE(html.contains(Row("Tableau", 8, "1 card: 1, 0, 0, 0, 0, 0, 0, 0; face up"))) << html.toStdString();
    EXPECT_TRUE(TipNamedRows(facts).isEmpty());
    // The stock's top card, not a King, Queen or Ace, goes onto the pile opened last,
    // a tableau pile: the stock's line must not keep its cards to other piles.
    TDeck* s = b.game.Stock;
    while (s->TopCard && (s->TopCard->Rank() == 1 || s->TopCard->Rank() >= 12)) s->RemoveCard(s->TopCard);
    TCard* card = s->TopCard;
    b.clicks(s, b.game.Tableau(1));
    ASSERT_EQ(b.game.Tableau(1)->TopCard, card);
    for (const KindFacts& k : facts.Kinds)
      if (k.Kind == PileKind::Stock) {
        for (const TipVariant& v : k.Tips) {
          EXPECT_FALSE(v.CardsTip.contains(QLatin1String("only"))) << v.CardsTip.toStdString();
        }
      }
  }
}

// Every game, dealt: a page lists one pile as the stock at most, the one the game deals
// from; a pile whose tip speaks of the stock is named by what it is.
TEST(RulesPagesPiles, EveryGameListsItsOneStockAsTheStock) {
  ScopedEngineContext ctx;
  int dealt = 0, stocks = 0;
  for (int g = 0; g < GameCount; ++g) {
    DealtBoard b(g, 1);
    if (!b.dealt) continue;
    ++dealt;
    for (const ShownPile& p : ShownPiles(b.game))
      if (p.Kind == PileKind::Stock) {
        ++stocks;
        EXPECT_EQ(p.Deck, GameStock(b.game)) << "game " << g << ", pile " << p.Id;
      }
  }
  EXPECT_EQ(dealt, GameCount);
  EXPECT_GT(stocks, GameCount / 2);
}

// Turkish Kerchief, deal 1: two clicks put a free card that is not a Three on the empty
// discard pile. The page said an empty discard pile takes only a Three: the one card the
// trials had clicked there, while the pile's accept routine refuses every card alike.
TEST_F(RulesPages, TurkishKerchiefsDiscardPileNamesNoRankItTakes) {
  DealtBoard b(346, 1);
  ASSERT_TRUE(b.dealt);
  TDeck* discard = b.game.Foundation(1);
  ASSERT_TRUE(discard && discard->IsEmpty());
  // A free card: its cell in the bottom row, or the cell below it empty.
  TCard* free = nullptr;
  for (int i = 60; i >= 1 && !free; --i) {
    TDeck* cell = b.game.Tableau(i);
    if (cell->TopCard && cell->TopCard->Rank() != 3 && (i > 50 || b.game.Tableau(i + 10)->IsEmpty())) free = cell->TopCard;
  }
  ASSERT_TRUE(free);
  const int rank = free->Rank();
  b.clicks(free->HostDeck, discard);
  ASSERT_EQ(discard->TopCard, free) << "the game plays the move";

  const GameFacts facts = dealer.Facts(346);
  for (const QString& s : EmptyLines(facts, b.listed(discard)))
    EXPECT_FALSE(Forbids(s, rank, PileKind::Tableau, Stage::Founded)) << s.toStdString();
  EXPECT_TRUE(LandingLines(facts, dealer.Trials()).isEmpty());
}

// Every statement of the status bar a page leaves out or rewrites is in the report,
// with the game, the piles and the reason.
TEST_F(RulesPages, TheReportListsEveryStatementLeftOut) {
  SweepReport report(false);
  for (int g : {9, 83, 200, 229, 246, 320, 321, 325, 341}) {
    const GameFacts facts = dealer.Facts(g);
    report.Add(facts, dealer.Trials(), HelpTexts(GameNameOf, GameNumberOf), PagePacks(facts, info));
    for (const KindFacts& k : facts.Kinds)
      for (const TipVariant& v : k.Tips)
        for (const QString& cut : v.CardsCut + v.EmptyCut) {
          const QString said = QStringLiteral("game %1, %2").arg(g).arg(PileLabel(k.Kind, k.Name, k.Piles));
          const bool listed = std::any_of(report.Lines().begin(), report.Lines().end(), [&](const QString& l) {
            return l.contains(said) && l.contains(QLatin1Char('"') + cut + QLatin1Char('"'));
          });
          EXPECT_TRUE(listed) << said.toStdString() << ": " << cut.toStdString();
        }
  }
}

// Each class of fault the generator's own checks look for, on pages that had it: the
// old words or the old page are named, and the pages as the source tree writes them
// now have none.
TEST_F(RulesPages, EachClassOfFaultIsNamedWhereItWasAndIsGoneNow) {
  auto failures = [](const std::vector<JudgedSentence>& Judged) {
    return std::count_if(Judged.begin(), Judged.end(), [](const JudgedSentence& J) { return J.Result.Result == Verdict::Fails; });
  };
  // Words on what the game plays by itself, and a family's hints on which groups move
  // and where reserve cards go, held against the game's own trials.
  const struct {
    int Game;
    const char* Field;
    const char* Old;
  } words[] = {
      // An Ace dealt into a cell stays there: the check ticks never look at the cells.
      {360, "Automatic", "Aces go to the foundations as soon as they are free, even with Autoplay off."},
      {357, "Automatic", "Aces go to the foundations as soon as they are free, even with Autoplay off."},
      // The foundations keep their wait: a card that fits but is not safe stays.
      {172, "Automatic",
       "Once the base is chosen, base cards on top of the depots go to the empty foundations by themselves; with "
       "Autoplay on, other cards that fit go up too."},
      // Only runs in alternate colours move in Martha +.
      {55, "Hints",
       "A group need not be in order to move, so you can reach a buried card by moving the card above it together with "
       "everything on top."},
      // Reserve cards also go to the tableau in Blondes and Brunettes.
      {133, "Hints",
       "The reserve can only be emptied onto the foundations: keep the foundations moving towards the ranks you see at "
       "the top of the reserve."},
  };
  for (const auto& w : words) {
    SCOPED_TRACE(w.Game);
    dealer.Facts(w.Game);
    const bool automatic = QLatin1String(w.Field) == QLatin1String("Automatic");
    auto judged = [&](const QString& Text) {
      return automatic ? JudgeAutoWords(Text, dealer.Trials()) : JudgeHandWords(Text, dealer.Trials());
    };
    EXPECT_GT(failures(judged(QLatin1String(w.Old))), 0);
    const QString now = sourceTexts().Field(w.Game, QLatin1String(w.Field));
    EXPECT_NE(now, QLatin1String(w.Old));
    EXPECT_EQ(failures(judged(now)), 0) << now.toStdString();
  }

  // Club: the line on an empty tableau pile points to the rules below only where they
  // tell it; the family's words alone do not.
  {
    const GameFacts club = dealer.Facts(203);
    const QString bare = GamePage(club, HelpTexts(GameNameOf, GameNumberOf), info);
    EXPECT_TRUE(bare.contains(QLatin1String(WordsDoNotHold)));
    EXPECT_FALSE(bare.contains(QLatin1String(RulesBelowEmpty)));
    const QString full = GamePage(club, sourceTexts(), info);
    EXPECT_TRUE(full.contains(QLatin1String(RulesBelowEmpty)));
    EXPECT_TRUE(PointersWithoutRule(club, sourceTexts(), full).isEmpty());
    HelpTexts familyOnly(GameNameOf, GameNumberOf);
    familyOnly.ReadText(QStringLiteral("club.txt"), QByteArrayLiteral(
        "[family cards]\nObject: Move every card to the foundations.\n"
        "Play: A click on the stock turns cards onto the waste. Where only single cards may be moved, a sequence may "
        "still go in one move when there are enough empty tableau piles to carry it.\n\n[game 203 Club]\nfamily: cards\n"));
    familyOnly.Finish();
    ASSERT_TRUE(familyOnly.Errors().isEmpty()) << familyOnly.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PointersWithoutRule(club, familyOnly, full),
              QStringList{QStringLiteral("Tableau: ") + QLatin1String(RulesBelowEmpty)});
  }

  // Direzuvev Piquet: the four piles under the foundations, which never take a card,
  // are neither counted nor described.
  {
    const GameFacts piquet = dealer.Facts(257);
    const std::vector<char> covered = CoveredPiles(dealer.Trials());
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 4);
    EXPECT_TRUE(CoveredRows(piquet, dealer.Trials()).isEmpty());
    EXPECT_EQ(FoundationPiles(piquet), 4);
    const QString html = GamePage(piquet, sourceTexts(), info);
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Foundations</td><td align=\"center\">4</td>")));
    EXPECT_FALSE(html.contains(QLatin1String(UntriedPiles)));
  }

  // Grandmother: the empty reserve's words on the waste are judged like the rest of
  // the line, and left out.
  {
    const GameFacts grandmother = dealer.Facts(336);
    EXPECT_TRUE(ContradictedLines(grandmother, dealer.Trials()).isEmpty());
    const QString waste = QStringLiteral("Play cards from the Waste to the foundations and to the tableau.");
    bool cut = false;
    for (const KindFacts& k : grandmother.Kinds)
      for (const TipVariant& v : k.Tips) {
        EXPECT_FALSE(v.EmptyTip.contains(waste)) << PileLabel(k.Kind, k.Name, k.Piles).toStdString();
        cut = cut || (k.Kind == PileKind::Reserve && v.EmptyCut.contains(waste));
      }
    EXPECT_TRUE(cut);
  }

  // The lines of the page's own words, each held against what its kinds of fault say,
  // with the line the page had and as it is now.
  auto lineOf = [](GameFacts& F, PileKind Kind) -> TipVariant& {
    for (KindFacts& k : F.Kinds)
      if (k.Kind == Kind) return k.Tips.front();
    ADD_FAILURE() << "no row";
    return F.Kinds.front().Tips.front();
  };
  {
    // Chessboard: nothing was said to go on an empty row, where the rows of its words take
    // any card; the trials had asked the empty rows only before the base was chosen.
    GameFacts chess = dealer.Facts(129);
    GameTrials trials = dealer.Trials();
    EXPECT_TRUE(LinesAgainstWords(chess, sourceTexts()).isEmpty());
    EXPECT_TRUE(OneStageLines(chess, trials).isEmpty());
    const std::vector<int> rows = lineOf(chess, PileKind::Tableau).At;
    std::erase_if(trials.Answers, [&](const Answer& A) {
      return A.TopRank == 0 && (A.Stage & Stage::Founded) && std::find(rows.begin(), rows.end(), A.Target) != rows.end();
    });
    const QStringList named = OneStageLines(chess, trials);
    ASSERT_EQ(named.size(), 1) << "the rows asked empty before the base only";
    EXPECT_TRUE(named.front().contains(QLatin1String("never asked empty with a foundation started"))) << named.front().toStdString();
    lineOf(chess, PileKind::Tableau).EmptyTip = QStringLiteral("Nothing you play goes on an empty tableau pile.");
    EXPECT_EQ(LinesAgainstWords(chess, sourceTexts()).size(), 1);
  }
  {
    // Grandfather: a grid pile emptied in play is refilled at once from the waste, or
    // from the stock when the waste is empty, so an empty one is met only once both are
    // spent and no waste card is there to offer it. Where the refills from the waste go
    // unseen, the line is named as drawn from positions in which the waste, whose cards
    // go on a grid pile that holds one, had none to offer.
    GameFacts grandfather = dealer.Facts(80);
    GameTrials trials = dealer.Trials();
    EXPECT_TRUE(OneStageLines(grandfather, trials).isEmpty());
    const std::vector<int> grid = lineOf(grandfather, PileKind::Tableau).At;
    const auto waste = static_cast<std::uint16_t>(1u << static_cast<unsigned>(PileKind::Waste));
    EXPECT_TRUE(RefillSources(trials, grid.front()) & waste);
    for (std::uint16_t& from : trials.RefilledFrom) from &= static_cast<std::uint16_t>(~waste);
    trials.UnmetFrom.clear();
    const QStringList named = OneStageLines(grandfather, trials);
    ASSERT_EQ(named.size(), 1);
    EXPECT_TRUE(named.front().contains(QLatin1String("never offered, empty, a card of the waste"))) << named.front().toStdString();
  }
  {
    // Turkish Kerchief: a Three was the one card the trials clicked onto the discard pile.
    GameFacts kerchief = dealer.Facts(346);
    EXPECT_TRUE(LandingLines(kerchief, dealer.Trials()).isEmpty());
    lineOf(kerchief, PileKind::Discard).EmptyTip = QStringLiteral("An empty discard pile takes only a 3.");
    EXPECT_EQ(LandingLines(kerchief, dealer.Trials()).size(), 1);
  }

  {
    // Rules that hold in some stages of a game only, printed as the status bar says
    // them: Chessboard's empty foundation takes any card until the base is chosen, its
    // rows build only from then on; Dutchess's waste cannot be picked up before; Little
    // Spider's rows build on each other once the stock has run out.
    const struct {
      int Game;
      PileKind Kind;
      bool Empty;
      const char* Old;
      const char* Why;
    } lines[] = {
        {129, PileKind::Foundation, true, "Play any card on an empty Foundation.",
         "not with a foundation started, it refuses"},
        {129, PileKind::Tableau, false, "Build the Tableau up or down in suit.", "which follows the order"},
        {174, PileKind::Waste, false, "Play cards from the Waste to the foundations and to the tableau.",
         "not with no foundation started, its cards cannot be picked up"},
        {246, PileKind::Tableau, false, "No building within the Tableau.", "it takes cards from its own kind of pile"},
    };
    for (const auto& l : lines) {
      SCOPED_TRACE(l.Game);
      GameFacts facts = dealer.Facts(l.Game);
      const GameTrials trials = dealer.Trials();
      EXPECT_TRUE(StageBoundLines(facts, trials, sourceTexts()).isEmpty());
      TipVariant& v = lineOf(facts, l.Kind);
      QString& tip = l.Empty ? v.EmptyTip : v.CardsTip;
      EXPECT_FALSE(TipSentences(tip).contains(QLatin1String(l.Old))) << tip.toStdString();
      tip = QLatin1String(l.Old);
      const QStringList named = StageBoundLines(facts, trials, sourceTexts());
      ASSERT_EQ(named.size(), 1);
      EXPECT_TRUE(named.front().contains(QLatin1String(l.Why))) << named.front().toStdString();
    }
    // Hand-written words are held to the stage their paragraph opens with: Dutchess's
    // run that moves as a unit, in a paragraph opened by the base chosen, holds; alone,
    // it is named, as the tableau cannot be picked up before.
    dealer.Facts(174);
    const QString run = QStringLiteral("A run in alternate colours moves as a unit, however long.");
    EXPECT_TRUE(sourceTexts().Field(174, QStringLiteral("Play")).contains(run));
    EXPECT_TRUE(StageBoundWords(sourceTexts().Field(174, QStringLiteral("Play")), dealer.Trials()).empty());
    EXPECT_EQ(StageBoundWords(run, dealer.Trials()).size(), 1u);
  }

  // The report counts none of these classes on the pages as written now.
  SweepReport report(false);
  // Penguin's cells stand empty at the deal, when its piles are first emptied: its
  // tableau meets a cell's card, empty, only where the piles are emptied again once the
  // cells have cards to offer.
  for (int g : {55, 129, 132, 133, 172, 174, 203, 246, 257, 336, 346, 347, 357, 360, 372, 373}) {
    const GameFacts facts = dealer.Facts(g);
    report.Add(facts, dealer.Trials(), sourceTexts(), PagePacks(facts, info), GamePage(facts, sourceTexts(), info));
  }
  for (int kind : {4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) EXPECT_EQ(report.Count(kind), 0) << "sweep " << kind << "\n" << report.Lines().join(QLatin1Char('\n')).toStdString();
}

// Each kind of fault the report names, planted once: a page, the piles' trials or the
// hand-written words changed so that the one fault is there, and the report names it
// with its kind, its game and the words at fault. A clause on an empty pile that opens
// with a stage of its own inside its paragraph ("Once a foundation is started, an empty
// row takes ...") is read as the hand-written words it is.
TEST_F(RulesPages, TheReportNamesEachKindOfFaultPlantedOnce) {
  // The first line of the kind's tip variants; Empty: its empty part.
  auto tipOf = [](GameFacts& F, PileKind Kind, bool Empty) -> QString& {
    for (KindFacts& k : F.Kinds)
      if (k.Kind == Kind) return Empty ? k.Tips.front().EmptyTip : k.Tips.front().CardsTip;
    ADD_FAILURE() << "no row";
    return F.Kinds.front().Tips.front().CardsTip;
  };
  // Hand-written words for one game (and a family of it, where Family is given).
  auto texts = [](int Game, const QString& Fields, const QString& Family = QString()) {
    auto t = std::make_shared<HelpTexts>(GameNameOf, GameNumberOf);
    QString text;
    if (!Family.isEmpty()) text += QStringLiteral("[family plant]\n%1\n\n").arg(Family);
    text += QStringLiteral("[game %1 %2]\n").arg(Game).arg(GameNameOf(Game));
    if (!Family.isEmpty()) text += QStringLiteral("family: plant\n");
    text += Fields + QLatin1Char('\n');
    t->ReadText(QStringLiteral("plant.txt"), text.toUtf8());
    t->Finish();
    EXPECT_TRUE(t->Errors().isEmpty()) << t->Errors().join(QLatin1Char('\n')).toStdString();
    return t;
  };
  const QString object = QStringLiteral("Object: Move every card to the foundations.");
  struct Plant {
    int Kind, Game;
    const char* Said;  // words the kind's line names
    std::function<void(GameFacts&, GameTrials&, std::shared_ptr<const HelpTexts>&, QString&)> Make;
  };
  const std::vector<Plant> plants = {
      // King's Way's tableau piles rest on Kings that never move.
      {1, 341, "Empty Tableau cannot be filled.", {}},
      // Chessboard's rows build only once the base is chosen.
      {2, 129, "Build the Tableau up or down in suit.", {}},
      // Eight piles that only show cards.
      {3, 22, "8 piles", {}},
      {4, 1, "three packs",
       [&](GameFacts&, GameTrials&, std::shared_ptr<const HelpTexts>& T, QString&) {
         T = texts(1, QString(), QStringLiteral("About: A patience of three packs.\n") + object);
       }},
      // Queens and Jacks' Scoring words say a card taken back loses its points; no
      // trial reaches a Queen pile built down to a foundation's next card.
      {5, 352, "a card taken off takes it away again", {}},
      {5, 55, "A group need not be in order to move",
       [&](GameFacts&, GameTrials&, std::shared_ptr<const HelpTexts>& T, QString&) {
         T = texts(55, object + QStringLiteral("\nHints: A group need not be in order to move, so you can reach a buried card by "
                                               "moving the card above it together with everything on top."));
       }},
      {6, 360, "Aces go to the foundations as soon as they are free",
       [&](GameFacts&, GameTrials&, std::shared_ptr<const HelpTexts>& T, QString&) {
         T = texts(360, object + QStringLiteral("\nAutomatic: Aces go to the foundations as soon as they are free, even with "
                                                "Autoplay off."));
       }},
      // Club's family words tell no rule the empty tableau line points to.
      {7, 203, RulesBelowEmpty,
       [&](GameFacts& F, GameTrials&, std::shared_ptr<const HelpTexts>& T, QString& Page) {
         Page = GamePage(F, sourceTexts(), info);
         T = texts(203, QString(),
                   QStringLiteral("Object: Move every card to the foundations.\nPlay: A click on the stock turns cards onto the "
                                  "waste."));
       }},
      // Direzuvev Piquet's piles under the foundations, counted in their row.
      {8, 257, "a pile under another",
       [&](GameFacts& F, GameTrials& Tr, std::shared_ptr<const HelpTexts>&, QString&) {
         const std::vector<char> covered = CoveredPiles(Tr);
         for (KindFacts& k : F.Kinds)
           if (k.Kind == PileKind::Foundation)
             for (size_t i = 0; i < covered.size(); ++i)
               if (covered[i]) k.Tips.front().At.push_back(static_cast<int>(i));
       }},
      {9, 1, "These games",
       [&](GameFacts&, GameTrials&, std::shared_ptr<const HelpTexts>& T, QString&) {
         T = texts(1, QString(), QStringLiteral("About: These games deal one pack.\n") + object);
       }},
      // Chessboard's empty rows do take cards.
      {10, 129, "Nothing you play goes on an empty tableau pile.",
       [&](GameFacts& F, GameTrials&, std::shared_ptr<const HelpTexts>&, QString&) {
         tipOf(F, PileKind::Tableau, true) = QStringLiteral("Nothing you play goes on an empty tableau pile.");
       }},
      // Grandfather's refills from the waste unseen.
      {11, 80, "never offered, empty, a card of the waste",
       [&](GameFacts&, GameTrials& Tr, std::shared_ptr<const HelpTexts>&, QString&) {
         for (std::uint16_t& from : Tr.RefilledFrom) from &= static_cast<std::uint16_t>(~(1u << static_cast<unsigned>(PileKind::Waste)));
         Tr.UnmetFrom.clear();
       }},
      // The words' clause opens with a stage of its own.
      {12, 129, "Once a foundation is started, an empty row takes any card or run",
       [&](GameFacts& F, GameTrials&, std::shared_ptr<const HelpTexts>& T, QString&) {
         tipOf(F, PileKind::Tableau, true) = QStringLiteral("Nothing you play goes on an empty tableau pile.");
         T = texts(129, object + QStringLiteral("\nPlay: The rows build up or down in suit. Once a foundation is started, an "
                                                "empty row takes any card or run."));
       }},
      {13, 129, "their tip speaks of the stock",
       [&](GameFacts& F, GameTrials&, std::shared_ptr<const HelpTexts>&, QString&) {
         for (const KindFacts& k : F.Kinds)
           if (k.Kind == PileKind::Tableau) F.NamedByTip.push_back(k.Tips.front().At.front());
       }},
      // Turkish Kerchief's one Three clicked onto the discard pile.
      {14, 346, "An empty discard pile takes only a 3.",
       [&](GameFacts& F, GameTrials&, std::shared_ptr<const HelpTexts>&, QString&) {
         tipOf(F, PileKind::Discard, true) = QStringLiteral("An empty discard pile takes only a 3.");
       }},
      // Chessboard's empty foundation takes any card only until the base is chosen.
      {15, 129, "Play any card on an empty Foundation.",
       [&](GameFacts& F, GameTrials&, std::shared_ptr<const HelpTexts>&, QString&) {
         tipOf(F, PileKind::Foundation, true) = QStringLiteral("Play any card on an empty Foundation.");
       }},
      {16, 174, "Once a foundation is started, group",
       [&](GameFacts&, GameTrials&, std::shared_ptr<const HelpTexts>&, QString& Page) {
         Page += QStringLiteral(
             "<li><b>Tableau</b>: Once a foundation is started, build the Tableau down by alternate color. Once a foundation is "
             "started, group in sequence down by alternate color may be moved as a unit.</li>\n");
       }},
  };
  std::set<int> planted;
  for (const Plant& p : plants) {
    SCOPED_TRACE(p.Kind);
    GameFacts facts = dealer.Facts(p.Game);
    GameTrials trials = dealer.Trials();
    std::shared_ptr<const HelpTexts> words(std::shared_ptr<const HelpTexts>(), &sourceTexts());
    QString html;
    if (p.Make) p.Make(facts, trials, words, html);
    html.prepend(GamePage(facts, *words, info));
    SweepReport report(false);
    report.Add(facts, trials, *words, PagePacks(facts, info), html);
    EXPECT_TRUE(report.Pages(p.Kind).count(p.Game)) << report.Lines().join(QLatin1Char('\n')).toStdString();
    const QString said = QStringLiteral("sweep %1, game %2, ").arg(p.Kind).arg(p.Game);
    EXPECT_TRUE(std::any_of(report.Lines().begin(), report.Lines().end(),
                            [&](const QString& L) { return L.startsWith(said) && L.contains(QLatin1String(p.Said)); }))
        << p.Said << "\n" << report.Lines().join(QLatin1Char('\n')).toStdString();
    planted.insert(p.Kind);
    // Only a page whose Scoring words say a card comes off is at odds with a scoring
    // line that does not.
    if (!SaysCardsComeOff(words->Field(p.Game, QStringLiteral("Scoring")))) {
      for (const QString& l : report.Lines()) {
        EXPECT_FALSE(l.contains(QLatin1String("a card taken off takes it away"))) << l.toStdString();
      }
    }
  }
  EXPECT_EQ(static_cast<int>(planted.size()), SweepReport::Kinds);
}

// The stages a position is in, told apart: King's Way's Ace reserve stands empty until
// the first Ace is set aside, while its stock is still full and it has no foundation;
// Canfield's reserve holds its cards once its first foundation card is dealt. Answers of
// the first position a player sees carry the stage of that position and no other.
TEST_F(RulesPages, TheReserveEmptyIsAStageOfItsOwn) {
  const struct {
    int Game;
    std::uint8_t Stage;
  } cases[] = {{341, Stage::ReserveOut}, {3, Stage::Founded}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Game);
    DealtBoard board(c.Game, 1);
    board.game.Board().SuppressAnimation = true;
    TrialPlan plan;
    plan.Seeds = {1};
    plan.Moves = plan.LongMoves = 0;
    plan.SteeredDeals = 0;
    plan.RestTicks = 0;
    const GameTrials trials = TryGame(board.game, c.Game, plan);
    ASSERT_FALSE(trials.Answers.empty());
    for (const Answer& a : trials.Answers) {
      if (!a.Accepted || (a.Routes & Route::Player)) {
        ASSERT_EQ(a.Stage, c.Stage) << "to pile " << a.Target << " from " << a.Source;
      }
    }
  }
  // In words: an empty pile's words from the reserve's stage on read back with it.
  const std::optional<Claim> once = ReadClaim(QStringLiteral("Once the reserve is empty, an empty tableau pile takes any card."), true);
  ASSERT_TRUE(once);
  EXPECT_EQ(once->Stage, Stage::ReserveOut);
  const std::optional<Claim> until = ReadClaim(QStringLiteral("Until the reserve is empty, no building within the Tableau."), false);
  ASSERT_TRUE(until);
  EXPECT_EQ(until->Until, Stage::ReserveOut);
  // And in hand-written words, a paragraph's or a clause's own.
  const struct {
    const char* Words;
    std::uint8_t Stage, Until;
  } words[] = {
      {"While the reserve lasts, the tableau builds down.\nAn empty tableau pile takes only a King.", 0, Stage::ReserveOut},
      {"Until the reserve is empty, an empty tableau pile takes only a King.", 0, Stage::ReserveOut},
      {"The tableau builds down. Once the reserve is empty, an empty tableau pile takes any card.", Stage::ReserveOut, 0},
      {"The tableau builds down. Once the stock has run out, an empty tableau pile takes any card.", Stage::Passed, 0},
  };
  for (const auto& w : words) {
    const auto read = HandEmptyWords(QLatin1String(w.Words), PileKind::Tableau, {});
    ASSERT_EQ(read.size(), 1u) << w.Words;
    EXPECT_EQ(read.front().second.Stage, w.Stage) << w.Words;
    EXPECT_EQ(read.front().second.Until, w.Until) << w.Words;
  }
}

// The refills steered play makes are noted as those of random moves are: a game played
// only by steering (Confusion, whose emptied tableau piles the waste or the stock fill
// at once) knows where its refills come from, and one played without moves knows none.
TEST_F(RulesPages, SteeredPlayNotesTheRefillsItMakes) {
  const auto sources = [](bool Steered) {
    DealtBoard board(75, 1);
    board.game.Board().SuppressAnimation = true;
    TrialPlan plan;
    plan.Seeds = {1};
    plan.Moves = plan.LongMoves = 0;
    plan.LongEvery = 1;
    plan.SteeredDeals = Steered ? 1 : 0;
    const GameTrials trials = TryGame(board.game, 75, plan);
    std::uint16_t from = 0;
    for (size_t i = 0; i < trials.Kinds.size() && i < trials.RefilledFrom.size(); ++i)
      if (trials.Kinds[i] == PileKind::Tableau) from |= trials.RefilledFrom[i];
    return from;
  };
  const auto bit = [](PileKind K) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(K)); };
  EXPECT_EQ(sources(false), 0);
  const std::uint16_t steered = sources(true);
  EXPECT_TRUE(steered & (bit(PileKind::Waste) | bit(PileKind::Stock))) << steered;
  EXPECT_FALSE(steered & ~(bit(PileKind::Waste) | bit(PileKind::Stock))) << steered;
}

// Dutchess's tableau takes nothing until a foundation is started and builds from then
// on: its line opened each sentence from then on with "Once a foundation is started",
// one after the other. A line says a stage once for the sentences that follow it; the
// check names the line as it was printed, and no page of these games repeats a stage.
TEST_F(RulesPages, ALineSaysAStageOnceForTheSentencesThatFollowIt) {
  const QString printed = QStringLiteral(
      "<li><b>Tableau</b>: Until a foundation is started, nothing you play goes on it. Once a foundation is started, "
      "build the Tableau down by alternate color. Once a foundation is started, group in sequence down by alternate "
      "color may be moved as a unit. <i>Empty:</i> Once a foundation is started, an empty tableau pile takes any card.</li>\n");
  const QStringList named = RepeatedStages(printed);
  ASSERT_EQ(named.size(), 1) << named.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(named.front().startsWith(QStringLiteral("Tableau: Once a foundation is started, build"))) << named.front().toStdString();
  for (const int g : {129, 174, 246}) {  // Chessboard, Dutchess, Little Spider
    SCOPED_TRACE(g);
    const GameFacts facts = dealer.Facts(g);
    const QString html = GamePage(facts, sourceTexts(), info);
    EXPECT_TRUE(RepeatedStages(html).isEmpty()) << RepeatedStages(html).join(QLatin1Char('\n')).toStdString();
    // Read back, each line states every sentence the trials held, each with its stage.
    std::multimap<QString, std::pair<QStringList, QStringList>> printed;  // label: the piles' sentences, the empty pile's
    static const QRegularExpression item(QStringLiteral(R"(<li><b>(.*?)</b>:(.*?)</li>)"));
    for (auto it = item.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      QStringList parts = m.captured(2).split(QStringLiteral("<i>Empty:</i>"));
      for (QString& p : parts)
        p.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      printed.emplace(m.captured(1), std::make_pair(LineSentences(parts.value(0)), LineSentences(parts.value(1))));
    }
    for (const KindFacts& k : facts.Kinds)
      for (const TipVariant& v : k.Tips) {
        // A part left out whole gets the page's warning, or nothing; an empty pile's
        // words that are the piles' own are said once.
        const QStringList cards = TipSentences(v.CardsTip), empty = TipSentences(v.EmptyTip);
        if (cards.isEmpty() && empty.isEmpty()) continue;
        // Of a kind whose piles have lines of their own, each says how many piles it is for.
        const QString label = PileLabel(k.Kind, k.Name, k.Piles).toHtmlEscaped();
        EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const auto& P) {
          return (P.first == label || P.first.startsWith(label + QStringLiteral(" ("))) &&
                 (cards.isEmpty() || P.second.first == cards) && (empty.isEmpty() || empty == cards || P.second.second == empty);
        })) << PileLabel(k.Kind, k.Name, k.Piles).toStdString() << ": " << v.CardsTip.toStdString() << " / " << v.EmptyTip.toStdString();
      }
  }
}

// A family's line that speaks of several games stands on no game's page: a member
// without words of its own is named.
TEST(RulesPagesTexts, NoPagePrintsAFamilysLineOnSeveralGames) {
  HelpTexts texts(GameNameOf, GameNumberOf);
  for (const QFileInfo& fi : QDir(QStringLiteral(ORV_HELP_TEXTS)).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
    texts.Read(fi.filePath());
  texts.Finish();
  ASSERT_TRUE(texts.Errors().isEmpty()) << texts.Errors().join(QLatin1Char('\n')).toStdString();
  for (int g = 0; g < GameCount; ++g) EXPECT_TRUE(FamilyLinesOf(texts, g).isEmpty()) << g << ": " << FamilyLinesOf(texts, g).join(QStringLiteral(", ")).toStdString();
  HelpTexts fort(GameNameOf, GameNumberOf);
  fort.ReadText(QStringLiteral("fort.txt"), QByteArrayLiteral(
      "[family shapes]\nAbout: Three games without building on the tableau, each of its own shape.\n"
      "Object: Move all cards to the foundations.\n\n[game 334 Fort]\nfamily: shapes\n\n"
      "[game 168 Robert]\nfamily: shapes\nAbout: One pack on a single foundation.\n"));
  fort.Finish();
  ASSERT_TRUE(fort.Errors().isEmpty()) << fort.Errors().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(FamilyLinesOf(fort, 334), QStringList{QStringLiteral("About: games")});
  EXPECT_TRUE(FamilyLinesOf(fort, 168).isEmpty());
}

// Words below a line tell what its piles take only where a clause names the piles and
// what goes there.
TEST(RulesPagesTexts, TheRulesBelowAreClausesThatNameThePilesAndWhatTheyTake) {
  const struct {
    const char* Words;
    PileKind Kind;
    bool Empty, Tells;
  } cases[] = {
      {"An empty tableau pile of the upper rows takes a card from the waste.", PileKind::Tableau, true, true},
      {"Once the stock is empty, an empty reserve takes one card or one run from the tableau.", PileKind::Reserve, true, true},
      {"An emptied reserve is not refilled.", PileKind::Reserve, true, false},
      {"An emptied reserve is refilled at once from the waste.", PileKind::Reserve, true, true},
      {"A sequence may still go in one move when there are enough empty tableau piles to carry it.", PileKind::Tableau, true, false},
      {"When the stock is empty, click it to redeal. The tableau builds down in suit.", PileKind::Tableau, true, false},
      {"When the stock is empty, click it to redeal. The tableau builds down in suit.", PileKind::Tableau, false, true},
      {"An empty pile takes a King.", PileKind::Tableau, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WordsTell(QLatin1String(c.Words), c.Kind, PileName{}, c.Empty), c.Tells) << c.Words << (c.Empty ? " (empty)" : "");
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
  // The table gives 192 games no type: the group says what it holds.
  EXPECT_EQ(other.size(), 192u);
  EXPECT_TRUE(groups.back().Note.startsWith(QStringLiteral("The 192 games that belong to none of the ten types")));
  const QString html = ContentsPage(info);
  for (int g = 0; g < GameCount; ++g) EXPECT_TRUE(html.contains(QStringLiteral("href=\"%1\"").arg(GamePageFile(g)))) << g;
  for (const ContentsGroup& g : groups) EXPECT_TRUE(html.contains(QStringLiteral("<a name=\"%1\">").arg(g.Anchor)));
  EXPECT_TRUE(html.contains(QStringLiteral("<p>%1</p>").arg(groups.back().Note.toHtmlEscaped())));
}

// Words a family of games shares stand on every member's page, so they never name one
// member: a player reading one game's page meets no rule of another game.
TEST(RulesPagesTexts, SharedWordsNameNoGameOfTheirFamily) {
  HelpTexts texts(GameNameOf, GameNumberOf);
  for (const QFileInfo& fi : QDir(QStringLiteral(ORV_HELP_TEXTS)).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
    texts.Read(fi.filePath());
  texts.Finish();
  ASSERT_TRUE(texts.Errors().isEmpty()) << texts.Errors().join(QLatin1Char('\n')).toStdString();
  for (const char* field : TextFields) {
    const QString name = QLatin1String(field);
    std::map<QString, std::vector<int>> sharers;  // a family's text: the games that take it
    for (int g = 0; g < GameCount; ++g)
      if (texts.FromFamily(g, name)) sharers[texts.Field(g, name)].push_back(g);
    for (const auto& [text, games] : sharers) {
      if (games.size() < 2) continue;
      for (int g : games) {
        const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(GameNameOf(g))));
        EXPECT_FALSE(named.match(text).hasMatch())
            << name.toStdString() << " of " << texts.Where(g).toStdString() << " names " << GameNameOf(g).toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace orv::helpgen
