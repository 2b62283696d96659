// The rules a page states are read as claims and held against what the piles answered
// when cards were offered to them: the status bar's sentences and the page's own.
#include "Claims.h"
#include "HelpTexts.h"
#include "Sweeps.h"

#include <gtest/gtest.h>

namespace orv::helpgen {
namespace {

using Type = Claim::Type;

TEST(Claims, SentencesReadAsTheRulesTheyState) {
  struct Case {
    const char* Sentence;
    bool Empty;
    std::optional<Type> Kind;
  };
  const Case cases[] = {
      {"Play an Ace on an empty Foundation.", true, Type::EmptyRanks},
      {"Play 7 on an empty Foundation", true, Type::EmptyRanks},
      {"Play a card of the base rank on an empty Foundation.", true, Type::EmptyRanks},
      {"Fill the empty Tableau pile by a King or group of cards headed by a King.", true, Type::EmptyRanks},
      {"Play any card or group of cards on the empty Tableau.", true, Type::EmptyAny},
      {"Fill the Cell (Reserve) with any single card.", true, Type::EmptyAny},
      {"Play any single card from the waste.", true, Type::EmptyAny},
      {"Empty Tableau cannot be filled.", true, Type::EmptyNothing},
      {"No building.", true, Type::EmptyNothing},
      {"Nothing you play goes on an empty foundation.", true, Type::EmptyNothing},
      {"An empty tableau pile takes any card from the waste, and none from elsewhere.", true, Type::EmptyAny},
      {"An empty foundation takes only an Ace.", true, Type::EmptyRanks},
      {"Build the Tableau down by alternate color.", false, Type::Build},
      {"Build the Foundation up by twos, regardless of suit: 2, 4, 6, 8, 10, Q, A, 3, 5, 7, 9, J, K.", false,
       Type::Build},
      {"Build the Foundation in suit in the following order: A,K,2,Q,3,J,4,10,5,9,6,8,7", false, Type::Build},
      {"Cards go on it down in suit.", false, Type::Build},
      {"No building within the Tableau.", false, Type::NoBuildingWithin},
      {"There is no building on the Tableau.", false, Type::NoBuilding},
      {"Group in sequence down in suit may be moved as a unit.", false, Type::Group},
      {"Runs down in alternate colours move as a unit.", false, Type::Group},
      {"Each Cell (Reserve) may contain only one card.", false, Type::Capacity},
      {"Play cards from the Waste to the foundations and to the tableau.", false, Type::Sources},
      {"Click on the Stock to turn over a card to the waste pile.", false, Type::Click},
      // Not rules a pile's answers can tell.
      {"Discard pairs of cards that total 13.", false, std::nullopt},
      {"Click on the empty Stock to redeal.", true, std::nullopt},
      {"Fill each gap with the card next-higher in suit to the card at the left of the gap.", true, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Claim> claim = ReadClaim(QLatin1String(c.Sentence), c.Empty);
    ASSERT_EQ(claim.has_value(), c.Kind.has_value()) << c.Sentence;
    if (claim) {
      EXPECT_EQ(claim->Kind, *c.Kind) << c.Sentence;
    }
  }
  EXPECT_EQ(ReadClaim(QStringLiteral("Play 7 on an empty Foundation"), true)->Ranks, std::set<int>{7});
  EXPECT_EQ(ReadClaim(QStringLiteral("Build the Tableau down in suit by twos."), false)->Step, 2);
}

// A page's own words on building and runs read as the same order as the status bar's.
TEST(Claims, OwnWordsReadAsTheStatusBarsOrder) {
  const std::pair<const char*, const char*> same[] = {
      {"Cards go on it down in one colour.", "Build the Tableau down by the same color."},
      {"Cards go on it up in other suits.", "Build the Tableau up by any suit but the same."},
      {"Cards go on it up or down in alternate colours.", "Build the Tableau up or down by alternate color."},
      {"Runs down in one colour move as a unit.", "Group in sequence down by the same color may be moved as a unit."},
      {"Runs up in other suits move as a unit.", "Group in sequence up by any suit but the same may be moved as a unit."},
      {"Runs down regardless of suit move as a unit.",
       "Group in sequence down regardless of suit may be moved as a unit."},
  };
  for (const auto& [own, bar] : same) {
    const std::optional<Claim> a = ReadClaim(QLatin1String(own), false), b = ReadClaim(QLatin1String(bar), false);
    ASSERT_TRUE(a && b) << own;
    EXPECT_EQ(a->Kind, b->Kind) << own;
    EXPECT_NE(a->Shape, 0) << own;
    EXPECT_EQ(a->Shape, b->Shape) << own;
  }
}

// A small board's answers: two foundations (0, 1) and a tableau pile (2) with its
// cards. Tips 0 and 1 are what the foundations said when empty, early and late; tip 2
// holds every sentence the tableau pile is judged by here.
class Judging : public ::testing::Test {
 protected:
  Judging() {
    t.Deals = 20;
    t.Kinds = {PileKind::Foundation, PileKind::Foundation, PileKind::Tableau};
    t.Tips = {QStringLiteral("Play any card on an empty Foundation"), QStringLiteral("Play 5 on an empty Foundation"),
              QStringLiteral("Build the Tableau down by alternate color  Build the Tableau down in suit  No building "
                             "within the Tableau  Build the Tableau up or down by alternate color")};
    t.RanksInPlay = 0x3FFE;
  }
  // Rank (and suit) offered from the tableau to an empty foundation under tip Tip.
  void empty(int Target, int Rank, bool Accepted, int Tip = 0, bool Movable = true) {
    Answer a;
    a.Target = static_cast<std::int16_t>(Target);
    a.Source = 2;
    a.From = PileKind::Tableau;
    a.Rank = static_cast<std::uint8_t>(Rank);
    a.Accepted = Accepted;
    a.Routes = Accepted ? Route::Rule : 0;
    a.Movable = Movable;
    a.Tip = static_cast<std::int16_t>(Tip);
    t.Answers.push_back(a);
  }
  // A card (Rank, Suit) of the tableau pile offered onto another card of it, under tip 2.
  static Answer fit(int TopRank, int TopSuit, int Rank, int Suit) {
    Answer a;
    a.Target = 2;
    a.Source = 2;
    a.From = PileKind::Tableau;
    a.TopRank = static_cast<std::uint8_t>(TopRank);
    a.TopSuit = static_cast<std::uint8_t>(TopSuit);
    a.Rank = static_cast<std::uint8_t>(Rank);
    a.Suit = static_cast<std::uint8_t>(Suit);
    a.Tip = 2;
    return a;
  }
  void onto(int TopRank, int TopSuit, int Rank, int Suit, int Run = 1, std::uint16_t Shape = 0) {
    Answer a = fit(TopRank, TopSuit, Rank, Suit);
    a.Run = static_cast<std::uint8_t>(Run);
    a.Shape = Shape;
    a.Accepted = true;
    a.Routes = Route::Rule;
    t.Answers.push_back(a);
  }
  Verdict judge(const char* Sentence, bool Empty, std::vector<int> Piles, PileKind Kind) {
    const std::optional<Claim> c = ReadClaim(QLatin1String(Sentence), Empty);
    EXPECT_TRUE(c) << Sentence;
    return c ? Judge(*c, QLatin1String(Sentence), Piles, Kind, t).Result : Verdict::Untried;
  }
  GameTrials t;
};

TEST_F(Judging, AnEmptyPileClaimHoldsOnlyForWhatThePileTook) {
  // The first foundation takes any card while its words say so; later, under other
  // words, it takes only the Five: the first words still hold.
  empty(0, 9, true);
  empty(0, 1, true);
  empty(0, 9, false, 1);
  empty(0, 5, true, 1);
  EXPECT_EQ(judge("Play any card on an empty Foundation.", true, {0}, PileKind::Foundation), Verdict::Holds);
  EXPECT_EQ(judge("Play 5 on an empty Foundation.", true, {0}, PileKind::Foundation), Verdict::Holds);
  // A card that moves elsewhere, refused under "any card": the words do not hold.
  empty(1, 4, false);
  EXPECT_EQ(judge("Play any card on an empty Foundation.", true, {0, 1}, PileKind::Foundation), Verdict::Fails);
  // The named card offered and always refused.
  t.Answers.clear();
  empty(1, 1, false);
  empty(1, 1, false, 0, true);
  EXPECT_EQ(judge("An empty foundation takes only an Ace.", true, {1}, PileKind::Foundation), Verdict::Fails);
  EXPECT_EQ(judge("Nothing you play goes on an empty foundation.", true, {1}, PileKind::Foundation), Verdict::Holds);
  // Words that name another kind of pile are not this pile's.
  EXPECT_EQ(judge("Play any card on the empty Tableau.", true, {1}, PileKind::Foundation), Verdict::Fails);
}

TEST_F(Judging, BuildingAndRunsHoldOnlyForWhatWentOn) {
  onto(9, 1, 8, 3);   // a red Eight on a black Nine
  onto(13, 4, 12, 2);
  EXPECT_EQ(judge("Build the Tableau down by alternate color.", false, {2}, PileKind::Tableau), Verdict::Holds);
  EXPECT_EQ(judge("Build the Tableau down in suit.", false, {2}, PileKind::Tableau), Verdict::Fails);
  EXPECT_EQ(judge("No building within the Tableau.", false, {2}, PileKind::Tableau), Verdict::Fails);
  // A run of alternate colours moved: runs said to move in suit do not.
  onto(10, 1, 9, 2, 3, RunShape::DownAlternate | RunShape::DownAny | RunShape::DownOtherSuit);
  EXPECT_EQ(judge("Group in sequence down in suit may be moved as a unit.", false, {2}, PileKind::Tableau), Verdict::Fails);
  EXPECT_EQ(judge("Runs down in alternate colours move as a unit.", false, {2}, PileKind::Tableau), Verdict::Holds);
  // A pack without Queens builds a King on a Jack, one rank up in the ranks it has.
  t.Answers.clear();
  t.RanksInPlay = 0x3FFE & ~(1u << 12);
  onto(11, 1, 13, 3);
  EXPECT_EQ(judge("Build the Tableau up or down by alternate color.", false, {2}, PileKind::Tableau), Verdict::Holds);
}

// A foundation built up to the King and then down again takes the second King on the
// first, in suit, as its words say; no other card of the same rank.
TEST_F(Judging, AnOrderThatTurnsTakesTheTurningRankTwice) {
  for (const char* sentence : {"Build the Foundation up in suit from Ace to King, then down in suit from King To Ace.",
                               "Build the Foundation up and then down in suit: A,2,3,4,5,6,7,8,9,10,J,Q,K,K,Q,J,10,9,8,7,6,5,4,3,2,A."}) {
    SCOPED_TRACE(sentence);
    t.Answers.clear();
    t.Tips[2] = QString::fromLatin1(sentence).chopped(1);
    onto(12, 1, 13, 1);
    onto(13, 1, 13, 1);  // the second King of the suit on the first
    onto(13, 2, 12, 2);  // and down from it
    EXPECT_EQ(judge(sentence, false, {2}, PileKind::Foundation), Verdict::Holds);
    onto(13, 1, 13, 3);  // a King of another suit
    EXPECT_EQ(judge(sentence, false, {2}, PileKind::Foundation), Verdict::Fails);
    t.Answers.pop_back();
    onto(12, 1, 12, 1);  // a Queen on a Queen turns nothing
    EXPECT_EQ(judge(sentence, false, {2}, PileKind::Foundation), Verdict::Fails);
  }
}

// A run a player's clicks moved, its shape read where it landed, tells which runs move;
// cards a click on an empty pile brought, whose shape is not known, tell nothing.
TEST_F(Judging, ARunAClickMovedTellsWhichRunsMove) {
  onto(10, 1, 9, 1, 3, RunShape::DownInSuit | RunShape::DownAny | RunShape::DownSameColour);
  t.Answers.back().Routes = Route::Click;
  EXPECT_EQ(judge("Group in sequence down in suit may be moved as a unit.", false, {2}, PileKind::Tableau), Verdict::Holds);
  t.Answers.back().Shape = 0;
  EXPECT_EQ(judge("Group in sequence down in suit may be moved as a unit.", false, {2}, PileKind::Tableau), Verdict::Untried);
}

// Words that send a pile's cards to a kind of pile that refused them, and never took a
// card a player played, do not hold; where it was never seen refusing them, they are
// only untried.
TEST_F(Judging, WordsSendingCardsWhereNothingGoesDoNotHold) {
  t.Kinds.push_back(PileKind::Waste);  // pile 3
  Answer up;
  up.Target = 0;
  up.Source = 3;
  up.From = PileKind::Waste;
  up.Rank = 1;
  up.Accepted = true;
  up.Routes = Route::Rule;
  t.Answers.push_back(up);
  const char* sentence = "Play cards from the Waste to the foundations and to the tableau.";
  EXPECT_EQ(judge(sentence, false, {3}, PileKind::Waste), Verdict::Untried);
  t.Refusals = {{}, {}, {std::uint16_t(0), std::uint16_t(0), std::uint16_t(1u << static_cast<unsigned>(PileKind::Waste))}};
  EXPECT_EQ(judge(sentence, false, {3}, PileKind::Waste), Verdict::Fails);
  onto(9, 1, 8, 3);  // the tableau takes a card from elsewhere: a move it has
  EXPECT_EQ(judge(sentence, false, {3}, PileKind::Waste), Verdict::Untried);
}

TEST_F(Judging, WordsAboutAPileThatIsNotThereDoNotHold) {
  EXPECT_EQ(judge("Play cards from the Waste to the foundations and to the reserve.", false, {2}, PileKind::Waste),
            Verdict::Fails);
  EXPECT_EQ(judge("Play cards from the Waste to the foundations.", false, {2}, PileKind::Reserve), Verdict::Fails);
  // A stock that never held a card, whatever its words say a click does.
  t.Kinds.push_back(PileKind::Stock);
  t.Held = {1, 1, 1, 0};
  EXPECT_EQ(judge("Click on the Stock to deal one card to each tableau pile.", false, {3}, PileKind::Stock),
            Verdict::Fails);
  t.Held[3] = 1;
  EXPECT_EQ(judge("Click on the Stock to deal one card to each tableau pile.", false, {3}, PileKind::Stock),
            Verdict::Untried);
}

// Every way a card reaches a pile counts for the player's rules: a click on an empty
// pile that the game fills, and the stock's clicks; the game's own moves confirm none.
TEST_F(Judging, EveryRouteACardTakesCounts) {
  // The accept routine refuses the named Five; only the game puts one there.
  empty(1, 5, false, 1, false);
  empty(1, 7, false, 1, true);
  Answer own;
  own.Target = 1;
  own.Source = 2;
  own.From = PileKind::Tableau;
  own.Rank = 5;
  own.Accepted = true;
  own.Movable = true;
  own.Tip = 1;
  own.Routes = Route::Auto;
  t.Answers.push_back(own);
  Judgement j = Judge(*ReadClaim(QStringLiteral("Play 5 on an empty Foundation."), true), QStringLiteral("Play 5 on an empty Foundation."),
                      {1}, PileKind::Foundation, t);
  EXPECT_EQ(j.Result, Verdict::Fails);
  EXPECT_EQ(j.Why, NoPlayerMove());
  EXPECT_EQ(judge("Nothing you play goes on an empty foundation.", true, {1}, PileKind::Foundation), Verdict::Holds);
  EXPECT_EQ(DescribeEmpty({1}, QStringLiteral("foundation"), t),
            QStringLiteral("Nothing you play goes on an empty foundation; the game moves the first card there itself."));
  // A click on the empty pile fills it: the player put the Five there.
  own.Routes = Route::EmptyClick;
  t.Answers.push_back(own);
  EXPECT_EQ(judge("Play 5 on an empty Foundation.", true, {1}, PileKind::Foundation), Verdict::Holds);
  EXPECT_EQ(judge("Nothing you play goes on an empty foundation.", true, {1}, PileKind::Foundation), Verdict::Fails);

  // Two reserve piles that each got four cards from a click on the stock.
  t.Kinds.insert(t.Kinds.end(), {PileKind::Stock, PileKind::Reserve, PileKind::Reserve});
  t.Held = {1, 1, 1, 1, 1, 1};
  t.StockClicks = 3;
  t.StockGains = {0, 0, 0, 0, 1u << 4, 1u << 4};
  EXPECT_EQ(judge("Click on the Stock to deal four cards to each tableau pile.", false, {3}, PileKind::Stock), Verdict::Fails);
  EXPECT_EQ(judge("Click on the Stock to deal one card to each reserve pile.", false, {3}, PileKind::Stock), Verdict::Fails);
  EXPECT_EQ(judge("Click on the Stock to deal four cards to each reserve pile.", false, {3}, PileKind::Stock), Verdict::Holds);
  const QString instead = DescribeStockClick(t);
  EXPECT_EQ(instead, QStringLiteral("A click on the stock deals four cards onto each reserve pile."));
  EXPECT_EQ(judge(instead.toLatin1().constData(), false, {3}, PileKind::Stock), Verdict::Holds);
}

// Words that nothing goes on a pile hold where the pile refused the cards offered to it
// while it showed them, and only then.
TEST_F(Judging, NothingGoesOnHoldsWhereThePileRefused) {
  t.Tips.push_back(QStringLiteral("There is no building on the Tableau"));
  EXPECT_EQ(judge("There is no building on the Tableau.", false, {2}, PileKind::Tableau), Verdict::Untried);
  t.Refusals = {{}, {}, {0, 0, 1u << static_cast<unsigned>(PileKind::Waste)}};
  EXPECT_EQ(judge("There is no building on the Tableau.", false, {2}, PileKind::Tableau), Verdict::Untried);
  t.Refusals[2].push_back(1u << static_cast<unsigned>(PileKind::Waste));
  EXPECT_EQ(judge("There is no building on the Tableau.", false, {2}, PileKind::Tableau), Verdict::Holds);
}

// Words that no trial could try are not confirmed; each kind is confirmed only by what
// it says: a cell of one card by a refusal while it held one and a card taken while
// empty; where a pile's cards go by a move to every kind of pile named; a click on the
// stock that fills piles up to a count by the counts they held after it.
TEST_F(Judging, EachKindOfStatementIsConfirmedOnlyByWhatItSays) {
  const char* const cell = "Each Cell (Reserve) may contain only one card.";
  t.Tips.push_back(QStringLiteral("Each Cell (Reserve) may contain only one card"));  // tip 3
  EXPECT_EQ(judge(cell, false, {2}, PileKind::Cell), Verdict::Untried);
  t.Refusals = {{}, {}, {0, 0, 0, 1u << static_cast<unsigned>(PileKind::Tableau)}};
  EXPECT_EQ(judge(cell, false, {2}, PileKind::Cell), Verdict::Untried);  // it never took a card
  empty(2, 7, true, 3);
  EXPECT_EQ(judge(cell, false, {2}, PileKind::Cell), Verdict::Holds);
  onto(9, 1, 8, 3);  // a second card on it, while it said so
  t.Answers.back().Tip = 3;
  t.Answers.back().Count = 1;
  EXPECT_EQ(judge(cell, false, {2}, PileKind::Cell), Verdict::Fails);

  // Cards of the tableau pile seen going to a foundation, never to another tableau pile.
  t.Answers.clear();
  empty(0, 1, true);
  const char* const both = "Play cards from the Tableau to the foundations and to the tableau.";
  EXPECT_EQ(judge(both, false, {2}, PileKind::Tableau), Verdict::Untried);
  EXPECT_EQ(judge("Play cards from the Tableau to the foundations.", false, {2}, PileKind::Tableau), Verdict::Holds);
  onto(9, 1, 8, 3);
  EXPECT_EQ(judge(both, false, {2}, PileKind::Tableau), Verdict::Holds);
  EXPECT_EQ(judge("Play cards from the Tableau pile to the foundation directly above it.", false, {2}, PileKind::Tableau),
            Verdict::Holds);
  // Laid out with the first foundation above the tableau pile and the second beside
  // it: an Ace that starts the second foundation is not played directly above.
  t.Places = {{100, 0}, {200, 0}, {100, 120}};
  EXPECT_EQ(judge("Play cards from the Tableau pile to the foundation directly above it.", false, {2}, PileKind::Tableau),
            Verdict::Holds);
  empty(1, 1, true);
  EXPECT_EQ(judge("Play cards from the Tableau pile to the foundation directly above it.", false, {2}, PileKind::Tableau),
            Verdict::Fails);
  t.Answers.pop_back();
  t.Places.clear();

  // A stock (3) whose clicks brought the tableau pile to 4 and 5 cards.
  t.Kinds.push_back(PileKind::Stock);
  t.Held = {1, 1, 1, 1};
  t.StockClicks = 2;
  t.StockGains = {0, 0, (1u << 1) | (1u << 2), 0};
  t.StockHeld = {0, 0, (1u << 4) | (1u << 5), 0};
  EXPECT_EQ(judge("Click on the Stock to fill all tableau piles up to 5 cards.", false, {3}, PileKind::Stock), Verdict::Holds);
  EXPECT_EQ(judge("Click on the Stock to fill all tableau piles up to 6 cards.", false, {3}, PileKind::Stock), Verdict::Untried);
  EXPECT_EQ(judge("Click on the Stock to fill all tableau piles up to 4 cards.", false, {3}, PileKind::Stock), Verdict::Fails);
  EXPECT_EQ(judge("Click on the Stock to turn over a card.", false, {3}, PileKind::Stock), Verdict::Holds);
  t.StockGains[2] = 1u << 2;
  EXPECT_EQ(judge("Click on the Stock to turn over a card.", false, {3}, PileKind::Stock), Verdict::Fails);
}

// Hand-written words, a family's included, are held against each game's own trials.
TEST_F(Judging, HandWrittenWordsAreTriedOnTheGame) {
  const QString hint =
      QStringLiteral("Build in suit whenever you can, even though any suit may be used: only runs of one suit can be moved together.");
  ASSERT_TRUE(ReadRunWords(hint));
  onto(10, 1, 9, 1, 3, RunShape::DownInSuit | RunShape::DownAny | RunShape::DownSameColour);
  EXPECT_EQ(JudgeHandWords(hint, t).front().Result.Result, Verdict::Holds);
  // A member that moves runs of one colour.
  onto(10, 1, 9, 4, 3, RunShape::DownAny | RunShape::DownSameColour | RunShape::DownOtherSuit);
  EXPECT_EQ(JudgeHandWords(hint, t).front().Result.Result, Verdict::Fails);
  EXPECT_EQ(JudgeHandWords(QStringLiteral("Only runs of one colour can be moved together."), t).front().Result.Result,
            Verdict::Holds);
  // Who starts a foundation: the foundations took a card from the tableau.
  empty(1, 6, true);
  EXPECT_EQ(JudgeHandWords(QStringLiteral("You cannot start a foundation yourself: every base card goes up by itself."), t)
                .front().Result.Result,
            Verdict::Fails);
  EXPECT_EQ(JudgeHandWords(QStringLiteral("Any Six may start a foundation."), t).front().Result.Result, Verdict::Holds);
}

// Hand-written words that a pile's cards go only to some piles are held against
// where a player was seen to play them, as the page's own line on the pile tells it.
// Piles 3 and 4 are one-card reserves the game's page calls cells; a cell's card goes
// to a foundation and into the other cell, a tableau card to a foundation and into a
// cell.
TEST_F(Judging, WordsThatAPilesCardsGoOnlySomewhereHoldWhereNoneWentElsewhere) {
  t.Kinds.insert(t.Kinds.end(), {PileKind::Reserve, PileKind::Reserve});
  t.Names = {{}, {}, {}, QStringLiteral("cell"), QStringLiteral("cell")};
  auto played = [&](int From, int To) {
    Answer a;
    a.Source = static_cast<std::int16_t>(From);
    a.Target = static_cast<std::int16_t>(To);
    a.From = t.Kinds[static_cast<size_t>(From)];
    a.Rank = 5;
    a.Accepted = true;
    a.Routes = Route::Rule;
    t.Answers.push_back(a);
  };
  played(3, 0);
  played(3, 4);
  played(2, 0);
  played(2, 3);
  const QString alsoCells = QStringLiteral("its cards also go to the reserve");
  const struct {
    const char* Text;
    std::vector<Verdict> Verdicts;  // one for each kind of pile the words name, in the order named
    QString Why;                    // of the first failure
  } cases[] = {
      {"The top card of a fan may go to a foundation or into an empty cell; a card in a cell may only go to a foundation.",
       {Verdict::Fails}, alsoCells},
      {"A cell card plays only to a foundation.", {Verdict::Fails}, alsoCells},
      {"A cell card goes only to a foundation or into another cell.", {Verdict::Holds}, {}},
      {"Tableau cards and cell cards go only to the foundations.", {Verdict::Fails, Verdict::Fails}, alsoCells},
      {"Only a tableau pile's top card moves, and only to a foundation.", {Verdict::Fails}, alsoCells},
      {"Tableau cards never move to another tableau pile, only to the foundations.", {Verdict::Fails}, alsoCells},
      {"So a tableau card can only go to a foundation or a cell.", {Verdict::Holds}, {}},
      {"The reserve can only be emptied onto the foundations: keep the foundations moving.", {Verdict::Fails}, alsoCells},
      // Words without "only", words for a stage of the game, and words on piles the
      // game does not have say nothing to hold.
      {"A card in a cell may go to a foundation or into another empty cell.", {}, {}},
      {"While the stock lasts, a tableau card goes only to a foundation.", {}, {}},
      {"A heap's top card goes only to a foundation, never to another heap.", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::vector<JudgedSentence> judged = JudgeHandWords(QLatin1String(c.Text), t);
    ASSERT_EQ(judged.size(), c.Verdicts.size());
    for (size_t i = 0; i < judged.size(); ++i) EXPECT_EQ(judged[i].Result.Result, c.Verdicts[i]) << i;
    if (!judged.empty() && judged.front().Result.Result == Verdict::Fails) {
      EXPECT_EQ(judged.front().Result.Why, c.Why);
    }
  }
}

// Words that any group moves, whatever its order, fail where the tableau refused a
// run out of order whose bottom card fits, or where the piles' own words that only
// runs in sequence move were confirmed; a game that moved a run out of order holds them.
TEST_F(Judging, WordsThatAnyGroupMovesFailWhereOnlyRunsInSequenceMove) {
  const QString hint = QStringLiteral(
      "A group need not be in order to move, so you can reach a buried card by moving the card above it together with everything on top.");
  const std::optional<Claim> c = ReadRunWords(hint);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->AnyRun);
  EXPECT_TRUE(ReadRunWords(QStringLiteral("Any face-up card may be moved with all the cards on it, whether or not they are in sequence.")));
  // A Nine of Hearts alone goes on the Ten of Spades; with a Five on it, it is refused.
  onto(10, 4, 9, 2);
  Answer refused;
  refused.Target = 2;
  refused.Source = 2;
  refused.From = PileKind::Tableau;
  refused.TopRank = 10;
  refused.TopSuit = 4;
  refused.Rank = 9;
  refused.Suit = 2;
  refused.Top = false;
  t.RefusedRuns.push_back(refused);
  std::vector<JudgedSentence> judged = JudgeHandWords(hint, t);
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged.front().Result.Result, Verdict::Fails);
  EXPECT_EQ(judged.front().Result.Why, QStringLiteral("a run out of order is refused where its bottom card 9 fits"));
  // The refused run's bottom card meets the top as no card taken did: no evidence.
  t.RefusedRuns.front().Suit = 4;
  EXPECT_NE(JudgeHandWords(hint, t).front().Result.Result, Verdict::Fails);
  // The piles' own words move only runs in alternate colours, and the trials confirm them.
  t.RefusedRuns.clear();
  t.Tips.push_back(QStringLiteral("Build the Tableau down by alternate color  Group in sequence down by alternate color may be moved as a unit"));
  onto(10, 4, 9, 2, 3, RunShape::DownAlternate | RunShape::DownAny | RunShape::DownOtherSuit);
  t.Answers.back().Tip = 3;
  judged = JudgeHandWords(hint, t);
  EXPECT_EQ(judged.front().Result.Result, Verdict::Fails);
  EXPECT_TRUE(judged.front().Result.Why.startsWith(QStringLiteral("only runs in sequence move here"))) << judged.front().Result.Why.toStdString();
  // A run out of order moved too: the words hold.
  onto(10, 4, 9, 2, 3, 0);  // no two of its cards in sequence all the way up
  EXPECT_NE(JudgeHandWords(hint, t).front().Result.Result, Verdict::Fails);
}

// What an Automatic text says the game plays by itself, held against the free cards
// its check ticks left where a foundation takes them: the piles the words name, the
// Autoplay setting they name, and words that limit what goes up.
TEST_F(Judging, AutomaticWordsFailWhereTheCheckTicksLeaveACardTheyNameWhereItIs) {
  t.Kinds.push_back(PileKind::Cell);  // 3
  t.AutoUpFrom = static_cast<std::uint16_t>(1u << static_cast<unsigned>(PileKind::Tableau));
  auto stayed = [&](int Source, int Rank, bool TargetEmpty, bool Autoplay, int Base = 1) {
    StayedCard c;
    c.Source = static_cast<std::int16_t>(Source);
    c.Target = 0;
    c.From = t.Kinds[static_cast<size_t>(Source)];
    c.Rank = static_cast<std::uint8_t>(Rank);
    c.Suit = 2;
    c.TargetEmpty = TargetEmpty;
    c.Autoplay = Autoplay;
    c.Base = static_cast<std::uint8_t>(Base);
    c.Ticks = 20;
    t.Stayed.push_back(c);
  };
  stayed(3, 1, true, true, 0);  // an Ace in a cell, before any foundation was started
  stayed(2, 7, false, true);    // a Seven on the tableau, with Autoplay on
  stayed(2, 8, false, false);   // an Eight on the tableau, with Autoplay off
  const struct {
    const char* Text;
    std::vector<Verdict> Verdicts;  // one for each part that says what goes up
  } cases[] = {
      {"Aces go to the foundations as soon as they are free, even with Autoplay off.", {Verdict::Fails}},
      {"Aces on top of the tableau piles go to the foundations by themselves, even with Autoplay off; an Ace in a cell "
       "stays there until you play it.",
       {Verdict::Holds}},
      {"Once the base is chosen, base cards go to the empty foundations by themselves; with Autoplay on, other cards "
       "that fit go up too.",
       {Verdict::Holds, Verdict::Fails}},
      {"With Autoplay on, every card that fits a foundation goes up by itself from the cells.", {Verdict::Untried}},
      // Words that limit what goes up, or hold at a stage or for some foundations only.
      {"With Autoplay on, other cards go up by themselves only when it is safe.", {}},
      {"Cards waiting in the cells are never played automatically.", {}},
      {"After that, with Autoplay on, every card that fits a foundation goes up by itself.", {}},
      {"With Autoplay on, every card that fits an Ace foundation goes up by itself.", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::vector<JudgedSentence> judged = JudgeAutoWords(QLatin1String(c.Text), t);
    ASSERT_EQ(judged.size(), c.Verdicts.size());
    for (size_t i = 0; i < judged.size(); ++i) EXPECT_EQ(judged[i].Result.Result, c.Verdicts[i]) << i;
  }
  EXPECT_EQ(JudgeAutoWords(QStringLiteral("Aces go to the foundations as soon as they are free, even with Autoplay off."), t)
                .front()
                .Result.Why,
            QStringLiteral("an Ace on the cells fits a foundation and stays there through 20 check ticks with Autoplay on; "
                           "the check tick never moved a card up from the cells"));
  // With Autoplay off only, the Eight says nothing against words on Autoplay on.
  t.Stayed.erase(t.Stayed.begin(), t.Stayed.begin() + 2);
  EXPECT_EQ(JudgeAutoWords(QStringLiteral("With Autoplay on, other cards that fit go up too."), t).front().Result.Result,
            Verdict::Holds);
  EXPECT_EQ(JudgeAutoWords(QStringLiteral("Other cards that fit go up too, whatever the Autoplay setting."), t).front().Result.Result,
            Verdict::Fails);
}

// What an empty pile takes may change with the stage of a game: a rule from a stage on
// reads back with its stage, holds on the positions of that stage alone, and says
// nothing of those before it (Chessboard's rows refuse every card until the base is
// chosen, and take any card from then on).
TEST_F(Judging, ARuleFromAStageOnHoldsOnlyInThatStage) {
  const QString from = QStringLiteral("Once a foundation is started, an empty tableau pile takes any card.");
  const std::optional<Claim> c = ReadClaim(from, true);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Kind, Type::EmptyAny);
  EXPECT_EQ(c->Stage, Stage::Founded);
  EXPECT_TRUE(OwnWords(from));
  EXPECT_EQ(ReadClaim(QStringLiteral("Once the stock has run out, nothing you play goes on an empty reserve pile."), true)->Stage,
            Stage::Passed);
  // Pile 2 emptied for a moment: before any foundation card it refuses the tableau's
  // cards, which go elsewhere; from the first on, it takes them.
  auto offered = [&](int Rank, bool Accepted, std::uint8_t At) {
    empty(2, Rank, Accepted, 2);
    t.Answers.back().Stage = At;
  };
  offered(7, false, 0);
  offered(9, false, 0);
  EXPECT_EQ(judge("An empty tableau pile takes any card.", true, {2}, PileKind::Tableau), Verdict::Fails);
  EXPECT_EQ(DescribeEmpty({2}, QStringLiteral("tableau pile"), t), QStringLiteral("Nothing you play goes on an empty tableau pile."));
  offered(7, true, Stage::Founded);
  offered(2, true, Stage::Founded);
  offered(12, true, Stage::Founded | Stage::Passed);
  EXPECT_EQ(judge("Nothing you play goes on an empty tableau pile.", true, {2}, PileKind::Tableau), Verdict::Fails);
  EXPECT_EQ(judge("An empty tableau pile takes any card.", true, {2}, PileKind::Tableau), Verdict::Fails);
  EXPECT_TRUE(DescribeEmpty({2}, QStringLiteral("tableau pile"), t).isEmpty());
  EXPECT_EQ(DescribeEmpty({2}, QStringLiteral("tableau pile"), t, Stage::Founded), from);
  const QString before = QStringLiteral("Until a foundation is started, nothing you play goes on an empty tableau pile.");
  EXPECT_EQ(DescribeEmpty({2}, QStringLiteral("tableau pile"), t, Stage::Founded, true), before);
  EXPECT_EQ(ReadClaim(before, true)->Until, Stage::Founded);
  EXPECT_EQ(judge(before.toLatin1().constData(), true, {2}, PileKind::Tableau), Verdict::Holds);
  EXPECT_EQ(judge(from.toLatin1().constData(), true, {2}, PileKind::Tableau), Verdict::Holds);
  // A card refused from then on breaks the rule of that stage too.
  offered(4, false, Stage::Founded);
  EXPECT_EQ(judge(from.toLatin1().constData(), true, {2}, PileKind::Tableau), Verdict::Fails);
}

// Words that hold in some stages of a game and not in others, held as a page prints
// them, a rule of every position: an empty foundation's "any card" that holds until the
// base is chosen (and shows while it does), a building order that holds only from then
// on, words on where a pile's cards go while a player cannot pick them up. The stage
// that parts the two opens the words, which then read back and hold.
TEST_F(Judging, WordsThatHoldInSomeStagesOnlyAreGivenTheirStage) {
  auto offered = [&](int Rank, bool Accepted, int Tip, std::uint8_t At) {
    empty(0, Rank, Accepted, Tip);
    t.Answers.back().Stage = At;
  };
  offered(9, true, 0, 0);
  offered(1, true, 0, 0);
  offered(4, false, 1, Stage::Founded);
  offered(5, true, 1, Stage::Founded);
  const QString any = QStringLiteral("Play any card on an empty Foundation.");
  const std::optional<Claim> anyCard = ReadClaim(any, true);
  ASSERT_TRUE(anyCard);
  // Where the status bar showed them, they hold; as a rule of every position, until a
  // foundation is started only.
  EXPECT_EQ(Judge(*anyCard, any, {0}, PileKind::Foundation, t).Result, Verdict::Holds);
  StageJudgement by = JudgeByStage(*anyCard, any, {0}, PileKind::Foundation, t);
  EXPECT_EQ(by.Holds, 1u << 0);
  EXPECT_EQ(by.Fails, 1u << Stage::Founded);
  EXPECT_EQ(by.Why, QStringLiteral("with a foundation started, it refuses 4 that moves elsewhere"));
  bool until = false;
  EXPECT_EQ(PartingStage(by, until), Stage::Founded);
  EXPECT_TRUE(until);
  const QString staged = InStageWords(Stage::Founded, true, any);
  EXPECT_EQ(staged, QStringLiteral("Until a foundation is started, play any card on an empty Foundation."));
  EXPECT_TRUE(OwnWords(staged));
  const std::optional<Claim> c = ReadClaim(staged, true);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Kind, Type::EmptyAny);
  EXPECT_EQ(c->Until, Stage::Founded);
  EXPECT_EQ(Judge(*c, staged, {0}, PileKind::Foundation, t).Result, Verdict::Holds);
  EXPECT_EQ(JudgeByStage(*c, staged, {0}, PileKind::Foundation, t).Fails, 0u);
  // Stages no one stage bit parts: held in some with the stock run out and some
  // without, failed in one between.
  const StageJudgement mixed{static_cast<std::uint16_t>(1u << 0 | 1u << (Stage::Founded | Stage::Passed)),
                             static_cast<std::uint16_t>(1u << Stage::Founded), {}};
  EXPECT_EQ(PartingStage(mixed, until), 0);

  // The tableau pile: cards down in alternate colours go on it once a foundation is
  // started; before, it refused cards that follow the order while other piles took them.
  onto(9, 1, 8, 3);
  t.Answers.back().Stage = Stage::Founded;
  auto refusedFit = [&](int TopRank, int TopSuit, int Rank, int Suit) {
    Answer a = fit(TopRank, TopSuit, Rank, Suit);
    a.Movable = true;
    t.RefusedFits.push_back(a);
  };
  refusedFit(7, 1, 6, 2);
  refusedFit(10, 4, 9, 4);  // in suit: not the order's
  refusedFit(12, 4, 11, 3);
  const QString build = QStringLiteral("Build the Tableau down by alternate color.");
  const std::optional<Claim> order = ReadClaim(build, false);
  ASSERT_TRUE(order);
  // Two refusals may have reasons of their own.
  EXPECT_EQ(JudgeByStage(*order, build, {2}, PileKind::Tableau, t).Fails, 0u);
  refusedFit(5, 1, 4, 3);
  by = JudgeByStage(*order, build, {2}, PileKind::Tableau, t);
  EXPECT_EQ(by.Holds, 1u << Stage::Founded);
  EXPECT_EQ(by.Fails, 1u << 0);
  EXPECT_EQ(by.Why, QStringLiteral("with no foundation started, it refuses 6 on 7, which follows the order"));
  EXPECT_EQ(PartingStage(by, until), Stage::Founded);
  EXPECT_FALSE(until);
  EXPECT_EQ(DescribeBuilding({2}, QStringLiteral("tableau pile"), t, Stage::Founded, true),
            QStringLiteral("Until a foundation is started, nothing you play goes on it."));
  EXPECT_EQ(DescribeBuilding({2}, QStringLiteral("tableau pile"), t, Stage::Founded),
            QStringLiteral("Once a foundation is started, cards go on it down in alternate colours."));
  EXPECT_EQ(ReadClaim(QStringLiteral("Until a foundation is started, nothing you play goes on it."), false)->Kind, Type::NoBuilding);

  // Its cards go to the foundations once a foundation is started; before, a player
  // could pick none of them up.
  t.PickedStages = {0, 0, static_cast<std::uint16_t>(1u << Stage::Founded)};
  t.UnpickedStages = {0, 0, static_cast<std::uint16_t>(1u << 0)};
  offered(6, true, 1, Stage::Founded);
  const QString sources = QStringLiteral("Play cards from the Tableau to the foundations.");
  by = JudgeByStage(*ReadClaim(sources, false), sources, {2}, PileKind::Tableau, t);
  EXPECT_EQ(by.Holds, 1u << Stage::Founded);
  EXPECT_EQ(by.Fails, 1u << 0);
  EXPECT_EQ(by.Why, QStringLiteral("with no foundation started, its cards cannot be picked up"));
  // Words that keep its cards from other piles say nothing against it.
  const QString only = QStringLiteral("Its cards go only to the foundations or the tableau.");
  EXPECT_EQ(JudgeByStage(*ReadClaim(only, false), only, {2}, PileKind::Tableau, t).Fails, 0u);
}

// Hand-written words speak of the stage of the game their paragraph opens with: a run
// said to move as a unit in a paragraph that opens "Once the base is chosen" says
// nothing of the positions before, where the tableau cannot be picked up; standing
// alone, it says it of every position, and the trials contradict it there.
// Sentences of a line in a row that open with the same stage say it once, and read back
// as they were, each with its stage (Dutchess's tableau said "Once a foundation is
// started" at the head of each).
TEST(Claims, ALinesSentencesOfOneStageSayItOnceAndReadBackWhole) {
  const struct {
    QStringList Sentences;
    const char* Printed;
  } cases[] = {
      {{"Until a foundation is started, nothing you play goes on it.", "Once a foundation is started, build the Tableau down by alternate color.",
        "Once a foundation is started, group in sequence down by alternate color may be moved as a unit."},
       "Until a foundation is started, nothing you play goes on it. Once a foundation is started: build the Tableau down "
       "by alternate color; group in sequence down by alternate color may be moved as a unit."},
      // Three of a stage, then another stage, then the first again.
      {{"Once the stock has run out, cards go on it up or down regardless of suit.",
        "Once the stock has run out, play cards from the Reserve to the foundations.",
        "Once the stock has run out, build the Foundation up by twos, regardless of suit: 2, 4, 6.",
        "Until the reserve is empty, no building within the Tableau.", "Once the stock has run out, an empty reserve pile takes any card."},
       "Once the stock has run out: cards go on it up or down regardless of suit; play cards from the Reserve to the "
       "foundations; build the Foundation up by twos, regardless of suit: 2, 4, 6. Until the reserve is empty, no "
       "building within the Tableau. Once the stock has run out, an empty reserve pile takes any card."},
      // Other stages, and sentences without one, stay as they are.
      {{"Once a foundation is started, an empty tableau pile takes any card.", "Once the stock has run out, an empty reserve pile takes any card.",
        "Build the Foundation up in suit.", "Build the Foundation up in suit."},
       "Once a foundation is started, an empty tableau pile takes any card. Once the stock has run out, an empty reserve "
       "pile takes any card. Build the Foundation up in suit. Build the Foundation up in suit."},
      // A sentence of its own semicolons would read back as two: the stage is said again.
      {{"Once a foundation is started, nothing you play goes on an empty foundation; the game moves the first card there itself.",
        "Once a foundation is started, an empty tableau pile takes any card."},
       "Once a foundation is started, nothing you play goes on an empty foundation; the game moves the first card there "
       "itself. Once a foundation is started, an empty tableau pile takes any card."},
  };
  for (const auto& c : cases) {
    const QString printed = LineText(c.Sentences);
    EXPECT_EQ(printed, QLatin1String(c.Printed));
    EXPECT_EQ(LineSentences(printed), c.Sentences) << printed.toStdString();
  }
  // Each sentence read back is the claim the trials judged, with its stage.
  const QStringList back = LineSentences(QLatin1String(cases[0].Printed));
  ASSERT_EQ(back.size(), 3);
  const std::optional<Claim> group = ReadClaim(back[2], false);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->Kind, Type::Group);
  EXPECT_EQ(group->Stage, Stage::Founded);
}

TEST_F(Judging, HandWrittenWordsSpeakOfTheStageTheirParagraphOpensWith) {
  onto(10, 1, 9, 2, 3, RunShape::DownAlternate | RunShape::DownAny | RunShape::DownOtherSuit);
  t.Answers.back().Stage = Stage::Founded;
  empty(0, 9, true);  // a position before the base is chosen
  t.PickedStages = {0, 0, static_cast<std::uint16_t>(1u << Stage::Founded)};
  t.UnpickedStages = {0, 0, static_cast<std::uint16_t>(1u << 0)};
  const QString run = QStringLiteral("A run in alternate colours moves as a unit, however long.");
  const QString paragraphs = QStringLiteral("At the start nothing but a reserve card can be picked up.\n\nOnce the base is chosen, "
                                            "the tableau builds down in alternate colours. ") + run;
  EXPECT_TRUE(StageBoundWords(paragraphs, t).empty());
  const std::vector<JudgedSentence> flat = StageBoundWords(QStringLiteral("At the start nothing but a reserve card can be "
                                                                          "picked up. ") + run, t);
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat.front().Sentence, run);
  EXPECT_EQ(flat.front().Result.Why, QStringLiteral("with no foundation started, its cards cannot be picked up"));
}

// A rule in the page's own words on what a pile takes needs trials that offered the pile
// other cards: cards seen landing by two clicks alone confirm none, where the accept
// routine, which every card is offered to, refuses every card alike (Turkish Kerchief's
// discard pile, whose one card clicked there was a Three).
TEST_F(Judging, ARuleFromCardsSeenLandingAloneIsNotConfirmed) {
  t.Tips.push_back(QStringLiteral("Play 3 on an empty Foundation"));  // tip 3
  empty(1, 3, false, 3);
  empty(1, 7, false, 3);
  empty(1, 3, true, 3);
  t.Answers.back().Routes = Route::Click;
  const QString only = DescribeEmpty({1}, QStringLiteral("discard pile"), t);
  EXPECT_EQ(only, QStringLiteral("An empty discard pile takes only a 3."));
  const std::optional<Claim> c = ReadClaim(only, true);
  ASSERT_TRUE(c);
  EXPECT_TRUE(FromLandingsOnly(*c, {1}, t));
  EXPECT_EQ(Judge(*c, only, {1}, PileKind::Discard, t).Result, Verdict::Untried);
  // The status bar's own words on the pile are the game's, which a landing confirms.
  EXPECT_EQ(judge("Play 3 on an empty Foundation.", true, {1}, PileKind::Foundation), Verdict::Holds);
  // The accept routine took a Three too, in a position where the Seven was refused.
  empty(1, 3, true, 3);
  EXPECT_FALSE(FromLandingsOnly(*c, {1}, t));
  EXPECT_EQ(Judge(*c, only, {1}, PileKind::Discard, t).Result, Verdict::Holds);
}

// A page's hand-written words on what an empty pile takes, held against the lines in
// its own words: rows and columns are the tableau's piles, a name the page gives some
// piles picks them out, and a line at odds with the words is named.
TEST(Claims, HandWordsOnAnEmptyPileMeetTheLinesOfThePage) {
  const QString words = QStringLiteral(
      "In the rows the base rank never goes on the rank below it. An empty row takes any card or run; a run in suit "
      "moves as a unit.\nAn empty foundation takes only an Ace. An empty Queen pile takes only a Queen.");
  const auto tableau = HandEmptyWords(words, PileKind::Tableau, {});
  ASSERT_EQ(tableau.size(), 1u);
  EXPECT_EQ(tableau.front().first, QStringLiteral("An empty row takes any card or run"));
  EXPECT_EQ(tableau.front().second.Kind, Type::EmptyAny);
  EXPECT_EQ(HandEmptyWords(words, PileKind::Foundation, {}).size(), 1u);
  const auto queens = HandEmptyWords(words, PileKind::Foundation, {"Queen pile", "Queen piles", nullptr});
  ASSERT_EQ(queens.size(), 1u);
  EXPECT_EQ(queens.front().second.Ranks, std::set<int>{12});
  EXPECT_TRUE(HandEmptyWords(words, PileKind::Reserve, {}).empty());

  auto odds = [](const char* A, const char* B) { return AtOdds(*ReadClaim(QLatin1String(A), true), *ReadClaim(QLatin1String(B), true)); };
  EXPECT_TRUE(odds("Nothing you play goes on an empty tableau pile.", "An empty row takes any card or run."));
  EXPECT_TRUE(odds("An empty discard pile takes only a 3.", "An empty discard pile takes any card."));
  EXPECT_TRUE(odds("An empty foundation takes only an Ace.", "An empty foundation takes only a King."));
  EXPECT_FALSE(odds("Once a foundation is started, an empty tableau pile takes any card.", "An empty row takes any card or run."));
  EXPECT_FALSE(odds("An empty tableau pile takes any card from the waste, and none from elsewhere.",
                    "An empty tableau pile takes only a King."));
  EXPECT_FALSE(odds("Nothing you play goes on an empty foundation.", "No building."));
  // Rules of stages that never meet.
  EXPECT_FALSE(odds("Until a foundation is started, nothing you play goes on an empty tableau pile.",
                    "Once a foundation is started, an empty tableau pile takes any card."));
  EXPECT_TRUE(odds("Until a foundation is started, nothing you play goes on an empty tableau pile.", "An empty row takes any card or run."));
  EXPECT_TRUE(odds("Until the stock has run out, nothing you play goes on an empty reserve pile.",
                   "Once a foundation is started, an empty reserve pile takes any card."));
  // A paragraph that opens with the stage speaks of it in every clause.
  const auto staged = HandEmptyWords(QStringLiteral("Once the base is chosen, the rows build in suit.\nAn empty row takes any card "
                                                    "or run.\n\nAn empty foundation takes only a card of the base rank."),
                                     PileKind::Tableau, {});
  ASSERT_EQ(staged.size(), 1u);
  EXPECT_EQ(staged.front().second.Stage, Stage::Founded);
  EXPECT_FALSE(AtOdds(*ReadClaim(QStringLiteral("Until a foundation is started, nothing you play goes on an empty tableau pile."), true),
                      staged.front().second));
}

// "An empty pile takes ..." in hand-written words: the pile is the one the clause just
// before it names as its subject, where it names no other; else which is meant is not
// told, and the clause is not read.
TEST(Claims, AnEmptyPileOfHandWrittenWordsIsThePileOfTheClauseBefore) {
  const struct {
    const char* Words;
    PileKind Kind;
    bool Read;
  } cases[] = {
      {"The twelve tableau piles build up or down in suit, one card at a time; an empty pile takes any card.", PileKind::Tableau, true},
      {"The tableau builds one card at a time; an empty pile takes only a King.", PileKind::Tableau, true},
      {"Empty tableau piles are not refilled by themselves: an empty pile takes any card or run.", PileKind::Tableau, true},
      {"The tableau builds down in suit, but nothing is laid on a card of the base rank. An empty pile takes any card or run.",
       PileKind::Tableau, true},
      {"In the rows the base rank never goes on the rank below it; an empty pile takes any card.", PileKind::Tableau, true},
      // A pile named further on in the clause is not its subject.
      {"Six piles of three cards, with the stock turned one card at a time. An empty pile takes any card or sequence.",
       PileKind::Stock, false},
      {"The top card of a pile may go to a foundation. An empty pile takes any card or run.", PileKind::Foundation, false},
      {"A King, also on the waste, is discarded by a click on it. An empty pile takes no card.", PileKind::Waste, false},
      // Nor one named further back than the clause just before.
      {"The tableau builds down in suit. A run moves as a unit. An empty pile takes any card.", PileKind::Tableau, false},
      // A clause that names two kinds of pile does not tell which.
      {"The waste and the tableau take single cards; an empty pile takes any card.", PileKind::Tableau, false},
      {"The waste and the tableau take single cards; an empty pile takes any card.", PileKind::Waste, false},
      // Nor does one in another paragraph.
      {"The tableau builds down in suit.\n\nAn empty pile takes any card.", PileKind::Tableau, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Words);
    const auto read = HandEmptyWords(QLatin1String(c.Words), c.Kind, {});
    EXPECT_EQ(read.size(), c.Read ? 1u : 0u);
    for (PileKind other : {PileKind::Stock, PileKind::Waste, PileKind::Foundation, PileKind::Tableau, PileKind::Reserve})
      if (other != c.Kind) {
        EXPECT_TRUE(HandEmptyWords(QLatin1String(c.Words), other, {}).empty()) << static_cast<int>(other);
      }
  }
  // The piles a page names on its own: the clause before names them as its subject.
  const PileName queens{"Queen pile", "Queen piles", nullptr};
  const QString words = QStringLiteral("Each Queen pile holds one Queen; an empty pile takes only a Queen.");
  ASSERT_EQ(HandEmptyWords(words, PileKind::Foundation, queens).size(), 1u);
  EXPECT_EQ(HandEmptyWords(words, PileKind::Foundation, queens).front().second.Ranks, std::set<int>{12});
  EXPECT_TRUE(HandEmptyWords(words, PileKind::Foundation, {}).empty());
}

// A pile under another at the same place that never held a card nor took one is no
// pile of the player's.
TEST(CoveredPiles, APileUnderAnotherThatNothingReachedIsCovered) {
  GameTrials t;
  t.Deals = 20;
  t.Kinds = {PileKind::Foundation, PileKind::Foundation, PileKind::Foundation, PileKind::Tableau};
  t.Places = {{160, 5}, {238, 5}, {160, 5}, {160, 110}};
  t.Held = {0, 0, 1, 1};
  EXPECT_EQ(CoveredPiles(t), (std::vector<char>{1, 0, 0, 0}));
  // One that took a card is played to, wherever it lies.
  Answer a;
  a.Target = 0;
  a.Accepted = true;
  a.Routes = Route::Rule;
  t.Answers.push_back(a);
  EXPECT_EQ(CoveredPiles(t), (std::vector<char>{0, 0, 0, 0}));
}

// A family's About line written for a sibling: the packs and foundations it counts.
TEST(FamilyWords, CountsOfAnotherGameAreFound) {
  const QString about = QStringLiteral("Two packs with two sets of four foundations, and the eight foundations take one pack each.");
  EXPECT_TRUE(CountsNotHeld(about, 2, 8).isEmpty());
  EXPECT_EQ(CountsNotHeld(about, 1, 8), QStringList{QStringLiteral("Two packs")});
  EXPECT_EQ(CountsNotHeld(about, 2, 4), QStringList{QStringLiteral("eight foundations")});
}

// A family's line that speaks of several games, which no one game's page may print.
TEST(FamilyWords, LinesOnSeveralGamesAreFound) {
  EXPECT_EQ(FamilyWords(QStringLiteral("Two-pack games whose foundations start from unusual ranks.")), QStringLiteral("games"));
  EXPECT_EQ(FamilyWords(QStringLiteral("Foundations fed from below, with exceptions told for each game.")), QStringLiteral("each game"));
  EXPECT_EQ(FamilyWords(QStringLiteral("An empty pile is the most useful thing in these games.")), QStringLiteral("these games"));
  EXPECT_TRUE(FamilyWords(QStringLiteral("A game of pure skill; a won game scores 208.")).isEmpty());
}

}  // namespace
}  // namespace orv::helpgen
