// Every built-in game's rules page, walked through a real main window: F1 reaches it,
// it names the game, it carries the Object and Play words of the hand-written texts,
// and it agrees with the game dealt on the board (a shuffle the page generator did not
// use): every kind of pile has its row with the dealt number of piles and cards, every
// pile's building statement is the one its tip makes, the Autoplay line is what the
// menu decides, and the page says all a player needs: what each kind of pile takes,
// what an empty one takes, how many cards move, the redeals and how the game is won.
#include "MainWindowHome.h"
#include "OrvHelp.h"
#include "OrvResources.h"

#include "Claims.h"
#include "GameFacts.h"
#include "HelpPages.h"
#include "HelpTexts.h"
#include "RuleTrials.h"
#include "Sweeps.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/Timer.h"
#include "platform/HelpViewer.h"
#include "session/GameInfo.h"
#include "session/PlayCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace orv::test {
namespace {

using helpgen::PileKind;

class WalkMain : public TMain_F {
 public:
  explicit WalkMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog&) override { return 2; }
};

QString PageText(int Context) {
  QFile f(QStringLiteral(":/orv/help/%1.html").arg(Context));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString SectionOf(const QString& Page, const QString& Title) {
  const qsizetype from = Page.indexOf(QStringLiteral("<h3>%1</h3>").arg(Title));
  if (from < 0) return {};
  const qsizetype to = Page.indexOf(QStringLiteral("<h3>"), from + 4);
  return Page.mid(from, to < 0 ? -1 : to - from);
}

// The sentences a line of the Play list states, each whole with its stage, read back as
// the generator prints them (a stage said once for the sentences that follow it): the
// piles' part and the empty pile's.
QStringList ItemSentences(const QString& Item) {
  QStringList out;
  for (QString part : Item.mid(Item.indexOf(QStringLiteral("</b>:")) + 5).split(QStringLiteral("<i>Empty:</i>"))) {
    part.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    part.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out << helpgen::LineSentences(part);
  }
  return out;
}

// The per-pile counts a layout cell states, or nothing where it states none; Total
// gets the cards it states in all (-1: none stated).
std::optional<std::vector<int>> StatedCounts(const QString& Cell, int Piles, int& Total) {
  static const QRegularExpression each(QStringLiteral(R"(^(\d+) cards? each)"));
  static const QRegularExpression list(QStringLiteral(R"(^(\d+) cards?: ((?:\d+, )*\d+))"));
  static const QRegularExpression inAll(QStringLiteral(R"(^(\d+) cards? in all;)"));
  static const QRegularExpression runs(QStringLiteral(R"(^(\d+) cards?: (\d+ piles? of .*?)(?:;|$| \())"));
  static const QRegularExpression one(QStringLiteral(R"(^(\d+) cards?(,| \(|$))"));
  Total = -1;
  if (Cell == QLatin1String("empty")) {
    Total = 0;
    return std::vector<int>(static_cast<size_t>(Piles), 0);
  }
  if (auto m = inAll.match(Cell); m.hasMatch()) {
    Total = m.captured(1).toInt();
    return std::nullopt;
  }
  if (auto m = each.match(Cell); m.hasMatch()) {
    Total = m.captured(1).toInt() * Piles;
    return std::vector<int>(static_cast<size_t>(Piles), m.captured(1).toInt());
  }
  if (auto m = runs.match(Cell); m.hasMatch()) {
    // A long row as runs: "17 piles of 3, then 1 of 1", "52 piles of 1, then 8 empty".
    Total = m.captured(1).toInt();
    static const QRegularExpression run(QStringLiteral(R"(^(\d+) (?:piles? )?(?:of (\d+)|(empty))$)"));
    std::vector<int> counts;
    for (const QString& part : m.captured(2).split(QStringLiteral(", then "))) {
      const auto r = run.match(part);
      if (!r.hasMatch()) return std::nullopt;
      counts.insert(counts.end(), static_cast<size_t>(r.captured(1).toInt()), r.captured(3).isEmpty() ? r.captured(2).toInt() : 0);
    }
    return counts;
  }
  if (auto m = list.match(Cell); m.hasMatch()) {
    Total = m.captured(1).toInt();
    std::vector<int> counts;
    for (const QString& n : m.captured(2).split(QStringLiteral(", "))) counts.push_back(n.toInt());
    return counts;
  }
  if (auto m = one.match(Cell); m.hasMatch() && Piles == 1) {
    Total = m.captured(1).toInt();
    return std::vector<int>{Total};
  }
  return std::nullopt;
}

// The games walked by one case: a range of game numbers, so that each case stays well
// within a minute of processor time on a slow machine, and a failure names its range.
struct GameRange {
  int First, Last;  // inclusive
};
constexpr int kGamesPerCase = 20;

std::vector<GameRange> WalkRanges() {
  std::vector<GameRange> r;
  for (int g = 0; g < GameCount; g += kGamesPerCase) r.push_back({g, std::min(g + kGamesPerCase, GameCount) - 1});
  return r;
}

class RulesPagesWalk : public ::testing::TestWithParam<GameRange>, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() {
    orvInitResources();
    orvInitHelp();
  }
  void TearDown() override { HelpViewer::Instance().Reset(); }
  ScopedEngineContext ctx;
};

// Every game's page, walked by ranges of games: each range checks all that is said
// below for each of its games.
TEST_P(RulesPagesWalk, EveryGamesPageIsReachedByF1AndAgreesWithTheDealtGame) {
  const GameRange range = GetParam();
  // Dealt on the window's own session, without painting every card of 390 deals: no
  // card size chosen per layout, no slides, the board's view detached meanwhile.
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}, {QStringLiteral("AutoCardSizing"), QStringLiteral("0")}});
  WalkMain w(environment());
  w.Board().SuppressAnimation = true;
  BoardPresenter* view = w.Board().Presenter();
  w.Board().SetPresenter(nullptr);
  struct Reattach {
    TBoard& b;
    BoardPresenter* v;
    ~Reattach() { b.SetPresenter(v); }
  } reattach{w.Board(), view};
  std::vector<int> asked;
  w.Menus->ShowHelpPage = [&](int Context) {
    asked.push_back(Context);
    return HelpViewer::HasPage(Context);
  };
  static const QRegularExpression row(
      QStringLiteral(R"(<tr><td>([^<]*)</td><td align="center">(\d+)</td><td>([^<]*)</td></tr>)"));
  helpgen::HelpTexts texts(helpgen::GameNameOf, helpgen::GameNumberOf);
  for (const QFileInfo& fi : QDir(QStringLiteral(ORV_HELP_TEXTS)).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
    texts.Read(fi.filePath());
  texts.Finish();
  ASSERT_TRUE(texts.Errors().isEmpty()) << texts.Errors().join(QLatin1Char('\n')).toStdString();
  int untriedGames = 0, tried = 0;
  helpgen::FactsDealer dealer;
  for (int g = range.First; g <= range.Last; ++g) {
    SCOPED_TRACE(g);
    // The generator's own reading of the game, on a window-free session: its pile
    // rows, the sentences it states for each, and the trials they were held against.
    const helpgen::GameFacts facts = dealer.Facts(g);
    const helpgen::GameTrials& trials = dealer.Trials();
    std::set<QString> cutSentences;
    for (const helpgen::KindFacts& k : facts.Kinds)
      for (const helpgen::TipVariant& v : k.Tips)
        for (const QString& c : v.CardsCut + v.EmptyCut) cutSentences.insert(helpgen::PileLabel(k.Kind, k.Name, k.Piles) + '|' + c);
    w.GameNumber = g;
    w.ReplayDeal = 1;
    w.DealNumber = 7;  // a shuffle the generator did not deal
    ASSERT_TRUE(w.Menus->Commands().NewGame());
    asked.clear();
    ASSERT_TRUE(w.Menus->GameHelp1->shortcut().matches(QKeySequence(Qt::Key_F1)) == QKeySequence::ExactMatch);
    w.Menus->GameHelp1->trigger();
    ASSERT_EQ(asked, std::vector<int>{HelpContext::GameRules(g)});
    const QString page = PageText(asked.front());
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains(QStringLiteral("<h2>%1</h2>").arg(w.GameNameOf(g).toHtmlEscaped())));
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"1.html\">Contents</a>")));
    EXPECT_FALSE(page.contains(QStringLiteral("Not part of this game")));

    // The words a new player needs most, from the texts: the Object under its heading,
    // the Play text in the Play section.
    for (const char* field : {"Object", "Play"}) {
      const QString text = texts.Field(g, QLatin1String(field));
      EXPECT_FALSE(text.trimmed().isEmpty()) << field << " text missing";
      if (!text.trimmed().isEmpty()) {
        EXPECT_TRUE(SectionOf(page, QLatin1String(field)).contains(texts.Html(text, helpgen::GamePageFile))) << field;
      }
    }

    // The Autoplay line is the menu's own decision.
    w.Menus->GameClick();
    const bool offered = w.Menus->Autoplay1->isEnabled();
    EXPECT_EQ(page.contains(QLatin1String(helpgen::AutoplayOffered)), offered);
    EXPECT_EQ(page.contains(QLatin1String(helpgen::AutoplayNotOffered)), !offered);

    // The layout rows and the play lines against the board: one row per kind and name
    // of pile, labelled as the generator labels it.
    std::map<std::tuple<PileKind, QString, bool>, std::vector<helpgen::ShownPile>> kinds;
    std::vector<helpgen::ShownPile> shown = helpgen::ShownPiles(w);
    // The kinds as the generator named the piles from what the trials saw them do; the
    // piles under others that nothing reached are none of the player's.
    if (shown.size() == facts.PileKinds.size()) {
      for (size_t i = 0; i < shown.size(); ++i) shown[i].Kind = facts.PileKinds[i];
      for (size_t i = shown.size(); i-- > 0;)
        if (i < facts.Covered.size() && facts.Covered[i]) shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(i));
    }
    int base = helpgen::DealtBaseRank(shown);
    // The counts as dealt; the words as the player first reads them, after the game's
    // first check tick.
    std::map<const TDeck*, int> dealtCounts;
    for (const helpgen::ShownPile& p : shown) dealtCounts[p.Deck] = p.Deck->DuzizCount();
    w.CheckTimer().Fire();
    if (!base) base = helpgen::DealtBaseRank(shown);
    for (const helpgen::ShownPile& p : shown)
      kinds[{p.Kind, QString::fromUtf8(p.Name.One ? p.Name.One : ""), p.Later}].push_back(p);
    std::map<QString, std::pair<int, QString>> rows;  // label -> piles, cards cell
    int rowCount = 0;
    for (auto it = row.globalMatch(SectionOf(page, QStringLiteral("Layout"))); it.hasNext(); ++rowCount) {
      const auto m = it.next();
      rows[m.captured(1)] = {m.captured(2).toInt(), m.captured(3)};
    }
    EXPECT_EQ(rowCount, static_cast<int>(rows.size())) << "two rows of one label";
    EXPECT_EQ(rows.size(), kinds.size());
    const QString play = SectionOf(page, QStringLiteral("Play"));
    int cards = 0, all = 0;  // in play; on the board, set-aside cards included
    for (const auto& [key, piles] : kinds) {
      const QString label = helpgen::PileLabel(piles.front(), static_cast<int>(piles.size()));
      SCOPED_TRACE(label.toStdString());
      ASSERT_TRUE(rows.count(label));
      EXPECT_EQ(rows[label].first, static_cast<int>(piles.size()));
      std::vector<int> dealt;
      for (const helpgen::ShownPile& p : piles) dealt.push_back(dealtCounts[p.Deck]);
      int dealtTotal = 0;
      for (int c : dealt) dealtTotal += c;
      if (std::get<0>(key) != PileKind::OutOfPlay) cards += dealtTotal;
      all += dealtTotal;
      int stated = -1;
      const auto counts = StatedCounts(rows[label].second, static_cast<int>(piles.size()), stated);
      if (counts) { EXPECT_EQ(*counts, dealt) << rows[label].second.toStdString(); }
      if (stated >= 0) { EXPECT_EQ(stated, dealtTotal) << rows[label].second.toStdString(); }
      // The sentences of a tip that no item of the kind states. The page may leave out
      // one the trials found the game does not play (held against them again below).
      auto missing = [&](const QString& Tip) {
        const QStringList sentences = helpgen::TipSentences(Tip);
        QStringList fewest = sentences;
        for (qsizetype at = play.indexOf(QStringLiteral("<li><b>") + label); at >= 0;
             at = play.indexOf(QStringLiteral("<li><b>") + label, at + 1)) {
          const QStringList said = ItemSentences(play.mid(at, play.indexOf(QStringLiteral("</li>"), at) - at));
          QStringList left;
          for (const QString& s : sentences)
            if (!said.contains(s) && !cutSentences.count(label + '|' + s))
              left << s;
          if (left.size() < fewest.size()) fewest = left;
        }
        return fewest;
      };
      // No pile is listed without a word on what it is for.
      if (std::get<0>(key) != PileKind::OutOfPlay) {
        EXPECT_TRUE(play.contains(QStringLiteral("<li><b>") + label.toHtmlEscaped())) << "no play line";
      }
      for (const helpgen::ShownPile& p : piles) {
        // The pile's building statement, in an item of its kind.
        EXPECT_TRUE(missing(p.Deck->CardsTipText()).isEmpty()) << p.Deck->CardsTipText().toStdString();
        // The empty pile's statement names no rank that another deal changes: it is
        // this deal's own tip, or, where the deal chooses the rank, that tip with the
        // rank told by its distance to this deal's base rank.
        const QString empty = p.Deck->EmptyTipText();
        if (empty.isEmpty() || empty == p.Deck->CardsTipText()) continue;
        QStringList left = missing(empty);
        if (const int rank = helpgen::EmptyTipRank(*p.Deck); rank && !left.isEmpty()) {
          for (const QString& words : {helpgen::DealtRankWords(base ? (rank - base + 13) % 13 : -1), helpgen::DealtRankWords(-1)}) {
            const QStringList other = missing(FillTipFormat(p.Deck->EmptyDeckTipString, words, words));
            if (other.size() < left.size()) left = other;
          }
        }
        EXPECT_TRUE(left.isEmpty()) << "empty: " << empty.toStdString();
      }
    }
    EXPECT_TRUE(page.contains(QStringLiteral("<p>%1 in play.</p>").arg(cards == 1 ? QStringLiteral("1 card")
                                                                                  : QStringLiteral("%1 cards").arg(cards))));
    // The page names the packs the dealt game's cards come from, and the counts add up
    // to them, or the page says which part of them it plays with.
    const int packs = helpgen::DealtPacks(w);
    EXPECT_TRUE(page.contains(packs == 1 ? QStringLiteral("<p>1 pack") : QStringLiteral("<p>%1 packs").arg(packs))) << packs;
    if (all != 52 * packs) {
      EXPECT_TRUE(page.contains(QStringLiteral("<p>The game plays with %1 cards: ").arg(all)) ||
                  page.contains(QStringLiteral("<p>Only %1 of the %2 cards of ").arg(all).arg(52 * packs)))
          << all << " of " << packs << " packs";
    }

    // The page is complete: for each kind of pile a player plays with, it says what the
    // piles take, by a rule of their line or in the hand-written words that name them;
    // what an empty one takes, where play empties one; how many cards move at once; what
    // the stock and the redeals do; and how the game is won.
    {
      auto complete = [&](bool Says, const QString& What) { EXPECT_TRUE(Says) << What.toStdString(); };
      const QString words = (texts.Field(g, QStringLiteral("Play")) + QLatin1Char(' ') +
                             texts.Field(g, QStringLiteral("Automatic")) + QLatin1Char(' ') + texts.Field(g, QStringLiteral("Object")))
                                .toLower();
      for (const helpgen::KindFacts& k : facts.Kinds) {
        if (k.Kind == PileKind::Display || k.Kind == PileKind::OutOfPlay) continue;
        const QString label = helpgen::PileLabel(k.Kind, k.Name, k.Piles);
        QString word = helpgen::PileLabel(k.Kind, k.Name, 1).toLower();
        if (word.endsWith(QLatin1String(" pile"))) word.chop(5);
        // A line of their own that says what is done with them ("Discard pairs of cards
        // that total 13"), or the hand-written words that name them.
        bool takes = words.contains(word) || !helpgen::PileUse(k.Kind, k.Name).isEmpty(),
             empty = words.contains(word) && words.contains(QLatin1String("empty"));
        for (const helpgen::TipVariant& v : k.Tips) {
          takes = takes || (!v.CardsTip.isEmpty() && v.CardsTip != QLatin1String(helpgen::UntriedPiles));
          empty = empty || !v.EmptyTip.isEmpty();
        }
        complete(takes, QStringLiteral("game %1, %2: what they take").arg(g).arg(label));
        // A waste or stock is filled by the stock's clicks and the redeals, which the
        // page states on their own.
        bool emptied = false;  // play was seen to empty a pile of the kind
        if (k.Kind == PileKind::Waste || k.Kind == PileKind::Stock) emptied = false;
        else
          for (const helpgen::TipVariant& v : k.Tips) emptied = emptied || helpgen::EmptiedInPlay(trials, v.At);
        complete(!emptied || empty, QStringLiteral("game %1, %2: what an empty one takes").arg(g).arg(label));
      }
      static const QRegularExpression moving(
          QStringLiteral(R"(\b(runs?|groups?|sequences?|single cards?|one card at a time|one at a time|as a unit|top cards?|moves?|pairs?)\b)"),
          QRegularExpression::CaseInsensitiveOption);
      complete(moving.match(SectionOf(page, QStringLiteral("Play"))).hasMatch(), QStringLiteral("game %1: how many cards move at once").arg(g));
      if (facts.HasStock) { EXPECT_TRUE(play.contains(QStringLiteral("Redeals: "))) << "game " << g << ": the redeals"; }
      EXPECT_FALSE(SectionOf(page, QStringLiteral("Object")).isEmpty()) << "game " << g << ": how the game is won";
    }

    // What the page states about what the piles take, tried through the piles' own
    // accept routine on the twenty deals the generator tried (RuleTrials.h): every
    // sentence of every pile row is on the page, and each that states a rule is one
    // some trial confirmed, the page's own words in place of a tip sentence included;
    // every tip sentence the page left out is one no trial confirmed.
    ASSERT_GE(trials.Deals, 20);
    if (!trials.SameLayout) ++untriedGames;
    QStringList printed;  // every sentence of every line, read back
    static const QRegularExpression item(QStringLiteral(R"((<li><b>.*?)</li>)"));
    for (auto it = item.globalMatch(play); it.hasNext();) printed << ItemSentences(it.next().captured(1));
    for (const helpgen::KindFacts& k : facts.Kinds) {
      for (const helpgen::TipVariant& v : k.Tips) {
        const QString label = helpgen::PileLabel(k.Kind, k.Name, k.Piles);
        for (const bool empty : {false, true}) {
          for (const QString& sentence : helpgen::TipSentences(empty ? v.EmptyTip : v.CardsTip)) {
            EXPECT_TRUE(printed.contains(sentence)) << label.toStdString() << ": " << sentence.toStdString();
            const std::optional<helpgen::Claim> claim = helpgen::ReadClaim(sentence, empty);
            if (!claim || !trials.SameLayout) continue;
            ++tried;
            // Confirmed by some trial: a rule no trial tried is not printed either.
            const helpgen::Judgement j = helpgen::Judge(*claim, sentence, v.At, k.Kind, trials);
            EXPECT_EQ(j.Result, helpgen::Verdict::Holds)
                << label.toStdString() << ": " << sentence.toStdString() << " (" << j.Why.toStdString() << ")";
          }
          // A pile that only shows cards has its words on building left out whole.
          for (const QString& sentence : k.Kind == PileKind::Display ? QStringList() : empty ? v.EmptyCut : v.CardsCut) {
            // An empty pile's words on where cards go are read as such, as the generator reads them.
            std::optional<helpgen::Claim> claim = helpgen::ReadClaim(sentence, empty);
            if (!claim && empty)
              if (const std::optional<helpgen::Claim> c = helpgen::ReadClaim(sentence, false); c && c->Kind == helpgen::Claim::Type::Sources)
                claim = c;
            // Words that hold in some stages of the game only are left out as the status
            // bar says them, and printed with their stage.
            EXPECT_TRUE(claim && (helpgen::Judge(*claim, sentence, v.At, k.Kind, trials).Result != helpgen::Verdict::Holds ||
                                  helpgen::JudgeByStage(*claim, sentence, v.At, k.Kind, trials).Fails))
                << label.toStdString() << " left out, but the game plays it: " << sentence.toStdString();
          }
        }
      }
    }

    // The hand-written words on what an empty pile takes ("An empty foundation takes
    // only an Ace.") and on which runs move hold on the same trials, for every pile of
    // the kind named: a family's words on each member.
    for (const char* field : helpgen::TextFields)
      for (const helpgen::JudgedSentence& j : helpgen::JudgeHandWords(texts.Field(g, QLatin1String(field)), trials)) {
        ++tried;
        EXPECT_NE(j.Result.Result, helpgen::Verdict::Fails)
            << field << " text: " << j.Sentence.toStdString() << " (" << j.Result.Why.toStdString() << ")";
      }

    // What the game plays by itself, as the Automatic words say: no card they name stays
    // where a foundation takes it through the check ticks.
    for (const helpgen::JudgedSentence& j : helpgen::JudgeAutoWords(texts.Field(g, QStringLiteral("Automatic")), trials)) {
      ++tried;
      EXPECT_NE(j.Result.Result, helpgen::Verdict::Fails) << "Automatic text: " << j.Sentence.toStdString() << " (" << j.Result.Why.toStdString() << ")";
    }
    // A line points to the rules below only where they tell it; no pile under another
    // that a player never sees is counted; no family's line on several games stands as
    // this game's; and every part of every line, the empty pile's included, holds.
    EXPECT_TRUE(helpgen::PointersWithoutRule(facts, texts, page).isEmpty()) << helpgen::PointersWithoutRule(facts, texts, page).join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(helpgen::CoveredRows(facts, trials).isEmpty()) << helpgen::CoveredRows(facts, trials).join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(helpgen::FamilyLinesOf(texts, g).isEmpty()) << helpgen::FamilyLinesOf(texts, g).join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(helpgen::ContradictedLines(facts, trials).isEmpty()) << helpgen::ContradictedLines(facts, trials).join(QStringLiteral("; ")).toStdString();
    // No line on an empty pile rests on some stages of the game only, no line of the
    // page's own words goes against its hand-written words on the same piles, no pile is
    // listed as the stock that is not the game's one stock, and no rule on what a pile
    // takes stands on cards seen landing there alone.
    EXPECT_TRUE(helpgen::OneStageLines(facts, trials).isEmpty()) << helpgen::OneStageLines(facts, trials).join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(helpgen::LinesAgainstWords(facts, texts).isEmpty()) << helpgen::LinesAgainstWords(facts, texts).join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(helpgen::TipNamedRows(facts).isEmpty()) << helpgen::TipNamedRows(facts).join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(helpgen::LandingLines(facts, trials).isEmpty()) << helpgen::LandingLines(facts, trials).join(QStringLiteral("; ")).toStdString();
    // No line says a stage again at the head of the next sentence.
    EXPECT_TRUE(helpgen::RepeatedStages(page).isEmpty()) << helpgen::RepeatedStages(page).join(QStringLiteral("; ")).toStdString();
    // No rule, of a line or of the hand-written words, holds in some stages of the game
    // only where the page does not say so.
    EXPECT_TRUE(helpgen::StageBoundLines(facts, trials, texts).isEmpty())
        << helpgen::StageBoundLines(facts, trials, texts).join(QStringLiteral("; ")).toStdString();

    // A family's About and Object count this game's packs and foundations.
    for (const char* field : {"About", "Object"})
      if (texts.FromFamily(g, QLatin1String(field))) {
        EXPECT_TRUE(helpgen::CountsNotHeld(texts.Field(g, QLatin1String(field)), packs, helpgen::FoundationPiles(facts)).isEmpty())
            << field << " of the family: " << texts.Field(g, QLatin1String(field)).toStdString();
      }

    // The score the page gives for the moment after the deal holds on a hundred deals,
    // each read after the game's first check tick.
    static const QRegularExpression fixedScore(QStringLiteral(R"(score: \$(-?\d+) right after the deal\.)"));
    static const QRegularExpression leastScore(QStringLiteral(R"(score: \$(-?\d+) or more right after the deal)"));
    const QString scoring = SectionOf(page, QStringLiteral("Scoring"));
    if (!scoring.isEmpty()) {
      helpgen::TrialPlan scores;
      scores.Offer = false;
      for (std::uint32_t seed = 2001; seed <= 2100; ++seed) scores.Seeds.push_back(seed);
      const std::vector<int> seen = helpgen::TryGame(w, g, scores).StartScores;
      ASSERT_EQ(seen.size(), 100u);
      const auto [low, high] = std::minmax_element(seen.begin(), seen.end());
      if (const auto m = fixedScore.match(scoring); m.hasMatch()) {
        EXPECT_EQ(*low, m.captured(1).toInt());
        EXPECT_EQ(*high, m.captured(1).toInt());
      } else if (const auto n = leastScore.match(scoring); n.hasMatch()) {
        EXPECT_GE(*low, n.captured(1).toInt());
      } else {
        EXPECT_TRUE(scoring.contains(QStringLiteral("depends on the cards dealt"))) << "no starting score stated";
        EXPECT_LT(*low, *high) << "the score right after the deal is always " << *low;
      }
    }
  }
  // Only the games whose deals show piles of another shape from deal to deal cannot
  // have their statements held to the piles by place (all of them together are
  // counted by FewGamesDealPilesOfAnotherShape); the rest have their statements tried,
  // several per game.
  const int games = range.Last - range.First + 1;
  EXPECT_LE(untriedGames, 10);
  EXPECT_GT(tried, 2 * (games - untriedGames));
  std::printf("games %d to %d: statements tried: %d; games whose piles change shape: %d\n", range.First, range.Last,
              tried, untriedGames);
}

INSTANTIATE_TEST_SUITE_P(Games, RulesPagesWalk, ::testing::ValuesIn(WalkRanges()),
                         [](const ::testing::TestParamInfo<GameRange>& Info) {
                           return "Games" + std::to_string(Info.param.First) + "To" + std::to_string(Info.param.Last);
                         });

// The games whose twenty deals show piles of another shape from deal to deal, whose
// statements the walk cannot hold to the piles by place: few, over all 390 games.
TEST(RulesPagesShapes, FewGamesDealPilesOfAnotherShape) {
  ScopedEngineContext ctx;
  std::vector<int> changing;
  helpgen::FactsDealer dealer(helpgen::FactsDealer::kDeals, 0);
  for (int g = 0; g < GameCount; ++g)
    if (!dealer.SameLayout(g)) changing.push_back(g);
  QStringList games;
  for (int g : changing) games << QString::number(g);
  EXPECT_LE(changing.size(), 10u) << games.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace orv::test
