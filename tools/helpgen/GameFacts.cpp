#include "GameFacts.h"

#include "Claims.h"
#include "RuleTrials.h"

#include "cardtable/EngineTypes.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace orv::helpgen {

namespace {

// Words a pile that only shows cards may carry: none that say cards are played from
// it, go to it or fill it.
bool OnlyShowsWords(const QString& Tip) {
  for (const QString& sentence : TipSentences(Tip)) {
    if (sentence.contains(QLatin1String("fill"), Qt::CaseInsensitive)) return false;
    const std::optional<Claim> c = ReadClaim(sentence, false);
    if (!c || (c->Kind != Claim::Type::NoBuilding && c->Kind != Claim::Type::NoBuildingWithin)) return false;
  }
  return true;
}

}  // namespace

QString DisplayPileWhy() { return QStringLiteral("nothing is played to or from it"); }
bool ContradictedBy(const QString& Why) {
  return !Why.isEmpty() && Why != NoTrialConfirms() && !ForWantOfAPlayer(Why) && Why != DisplayPileWhy();
}

namespace {

// The piles' name inside a sentence of the page: "foundation", "tableau pile", or the
// game's own name for them.
QString SentenceLabel(PileKind Kind, const PileName& Name) {
  if (Name.One) {
    QString n = QString::fromUtf8(Name.One);
    static const QRegularExpression rank(QStringLiteral("^(Ace|King|Queen|Jack)"));
    if (!rank.match(n).hasMatch()) n[0] = n[0].toLower();
    return n;
  }
  switch (Kind) {
    case PileKind::Stock: return QStringLiteral("stock");
    case PileKind::Waste: return QStringLiteral("waste pile");
    case PileKind::Foundation: return QStringLiteral("foundation");
    case PileKind::Tableau: return QStringLiteral("tableau pile");
    case PileKind::Reserve: return QStringLiteral("reserve pile");
    case PileKind::Cell: return QStringLiteral("cell");
    case PileKind::Discard: return QStringLiteral("discard pile");
    default: return QStringLiteral("pile");
  }
}

// Whether play left some pile of At empty in a position of a stage with the Stage bit
// (Before: without it): a line says what an empty pile takes there only where a player
// meets one (Chessboard's rows hold their cards until the base is chosen).
bool EmptyInStages(const std::vector<int>& At, std::uint8_t Stage, bool Before, const GameTrials& Trials) {
  for (int i : At)
    if (i >= 0 && static_cast<size_t>(i) < Trials.EmptyStages.size())
      for (int s = 0; s < Stage::Count; ++s)
        if ((Trials.EmptyStages[static_cast<size_t>(i)] & (1u << s)) && ((s & Stage) != 0) != Before) return true;
  return false;
}

// What the piles do, in the page's own words, where a sentence of their tip failed;
// nothing where the trials tell nothing that holds.
// Row: all piles of the row, which the words must hold for too (a page names the row).
QString Instead(const Claim& Failed, bool Empty, const std::vector<int>& At, const std::vector<int>& Row, PileKind Kind,
                const QString& Label, const GameTrials& Trials) {
  QString s;
  if (Empty) s = DescribeEmpty(At, Label, Trials);
  else if (Failed.Kind == Claim::Type::Group) s = DescribeRuns(At, Trials);
  else if (Failed.Kind == Claim::Type::Sources) s = DescribeSources(At, Trials);
  else if (Failed.Kind == Claim::Type::Click) return DescribeStockClick(Trials);
  else s = DescribeBuilding(At, Label, Trials);
  auto holds = [&](const QString& Sentence) {
    if (Sentence.isEmpty()) return false;
    const std::optional<Claim> c = ReadClaim(Sentence, Empty);
    return c && Judge(*c, Sentence, At, Kind, Trials).Result == Verdict::Holds &&
           (Row == At || Judge(*c, Sentence, Row, Kind, Trials).Result != Verdict::Fails);
  };
  if (holds(s)) return s;
  // What an empty pile takes may change with the stage of the game (Chessboard's rows
  // take no card before the base is chosen and any card from then on): what it takes
  // from a stage on, where that holds and what it took before does not hold from then
  // on, after what it takes until then where that holds. A stage the play reached less
  // often is no reason by itself: fewer positions show fewer of the cards a pile
  // refuses.
  if (Empty)
    for (const std::uint8_t stage : {Stage::Founded, Stage::Passed, Stage::ReserveOut}) {
      const QString from = DescribeEmpty(At, Label, Trials, stage);
      if (!holds(from)) continue;
      const QString before = DescribeEmpty(At, Label, Trials, stage, true);
      std::optional<Claim> c = before.isEmpty() ? std::nullopt : ReadClaim(before, true);
      if (!c) continue;
      c->Until = 0;
      c->Stage = stage;
      if (Judge(*c, before, At, Kind, Trials).Result == Verdict::Fails)
        return holds(before) && EmptyInStages(At, stage, true, Trials) ? before + QStringLiteral("  ") + from : from;
    }
  return {};
}

// What the piles do in the stages of the game where a sentence of their words, which
// holds until the stage bit Stage (Until) or from it on, does not: in the page's own
// words opened by the stage's, where the trials confirm them there; nothing otherwise.
QString OtherStage(const Claim& Held, bool Empty, std::uint8_t Stage, bool Until, const std::vector<int>& At,
                   const std::vector<int>& Row, PileKind Kind, const QString& Label, const GameTrials& Trials) {
  QString s;
  if (Empty && EmptyInStages(At, Stage, !Until, Trials)) s = DescribeEmpty(At, Label, Trials, Stage, !Until);
  else if (!Empty && (Held.Kind == Claim::Type::Build || Held.Kind == Claim::Type::NoBuilding ||
                      Held.Kind == Claim::Type::NoBuildingWithin))
    s = DescribeBuilding(At, Label, Trials, Stage, !Until);
  if (s.isEmpty()) return {};
  const std::optional<Claim> c = ReadClaim(s, Empty);
  if (!c || Judge(*c, s, At, Kind, Trials).Result != Verdict::Holds ||
      (Row != At && Judge(*c, s, Row, Kind, Trials).Result == Verdict::Fails))
    return {};
  return s;
}

// The tip as the page states it: the sentences that hold, and for those that fail,
// what the piles do instead. A sentence that states a rule no trial confirmed is left
// out too, with nothing in its place: the trials tell nothing of what the piles do
// there. Cut gets the sentences left out, Why what the piles did that they do not say.
QString HoldingTip(PileKind Kind, const QString& Tip, bool Empty, const std::vector<int>& At,
                   const std::vector<int>& Row, const QString& Label, const GameTrials& Trials, QStringList& Cut,
                   QStringList& Why, bool& Untried) {
  QStringList kept;
  bool added = false;  // a sentence the tip does not have was added
  // Every sentence of either part is judged: an empty pile's words that say where the
  // pile's cards go (another pile's words, often) are held like the pile's own.
  auto read = [&](const QString& Sentence) {
    std::optional<Claim> c = ReadClaim(Sentence, Empty);
    if (!c && Empty)
      if (std::optional<Claim> sources = ReadClaim(Sentence, false); sources && sources->Kind == Claim::Type::Sources) c = sources;
    return c;
  };
  for (const QString& s : TipSentences(Tip)) {
    bool holds = true;
    QString why;
    std::optional<Claim> claim = read(s);
    if (claim) {
      const Judgement j = Judge(*claim, s, At, Kind, Trials);
      holds = j.Result == Verdict::Holds;
      if (!holds) why = j.Result == Verdict::Untried ? NoTrialConfirms() : j.Why;
    }
    // Words the trials confirm in some stages of the game and contradict in others hold
    // as a rule only with their stage: until the stage that parts the two, or from it
    // on, with what the piles do in the other stages before or after them. Where no one
    // stage parts them they are left out, as contradicted.
    if (holds && claim) {
      const StageJudgement by = JudgeByStage(*claim, s, At, Kind, Trials);
      if (by.Holds && by.Fails) {
        bool until = false;
        const std::uint8_t stage = PartingStage(by, until);
        QString staged = stage ? InStageWords(stage, until, s) : QString();
        const std::optional<Claim> c = staged.isEmpty() ? std::nullopt : read(staged);
        if (!c || Judge(*c, staged, At, Kind, Trials).Result != Verdict::Holds ||
            (Row != At && Judge(*c, staged, Row, Kind, Trials).Result == Verdict::Fails))
          staged.clear();
        if (staged.isEmpty()) {
          holds = false;
          why = QStringLiteral("it holds in some stages of the game only: %1").arg(by.Why);
        } else {
          Cut << s;
          Why << QStringLiteral("it holds only %1: %2").arg((until ? UntilWords(stage) : StageWords(stage)).toLower(), by.Why);
          const QString other = OtherStage(*claim, Empty, stage, until, At, Row, Kind, Label, Trials);
          if (!until && !other.isEmpty() && !kept.contains(other)) kept << other;
          kept << staged;
          if (until && !other.isEmpty() && !kept.contains(other)) kept << other;
          continue;
        }
      }
    }
    if (holds) {
      kept << s;
      // Words on where a pile's cards go that name some of the piles they go to: the
      // others a player was seen to play them to are said too.
      if (claim && !Empty)
        if (const QString more = DescribeOtherSources(*claim, At, Kind, Trials); !more.isEmpty() && !kept.contains(more)) {
          kept << more;
          added = true;
        }
      continue;
    }
    Cut << s;
    Why << why;
    Untried = Untried || why == NoTrialConfirms() || ForWantOfAPlayer(why);
    QString instead = claim && why != NoTrialConfirms() ? Instead(*claim, Empty, At, Row, Kind, Label, Trials) : QString();
    if (why == NeverHoldsACard()) instead = QStringLiteral("It never holds a card.");
    // Words that failed only for want of a player's move are not replaced by their
    // opposite, which the trials cannot show either ("Nothing you play goes on an empty
    // foundation" where no complete run happened to be built), unless the game was seen
    // to fill the pile itself, or the pile is one the game refills at once and was asked
    // as it stands once what refills it is spent, the only positions it stands empty in:
    // no card the words name is there then (Colorado's grid, which takes cards from the
    // stock only), and what it takes there is known.
    if (ForWantOfAPlayer(why) && !SaysTheGameFillsIt(instead) && !(Empty && AskedOnceSpent(Trials, At))) instead.clear();
    if (!instead.isEmpty() && !kept.contains(instead)) kept << instead;
  }
  return Cut.isEmpty() && !added ? Tip : kept.join(QStringLiteral("  "));
}

// The empty pile's words without those that say nothing of what an empty pile takes and
// that the piles' own words say already. For piles the game refills at once, asked as
// they stand once their source is spent, the empty part speaks of that position: the
// repeated words are said once, and where nothing else is left the empty part says what
// the trials saw the piles take there (Twenty's and Colorado's grids, whose words for an
// empty pile repeat "No building within the Tableau.").
QString SaidOnce(const QString& EmptyTip, const QString& CardsTip) {
  const QStringList said = TipSentences(CardsTip);
  QStringList kept;
  for (const QString& s : TipSentences(EmptyTip)) {
    const std::optional<Claim> c = ReadClaim(s, true);
    const bool onEmpty =
        c && (c->Kind == Claim::Type::EmptyRanks || c->Kind == Claim::Type::EmptyAny || c->Kind == Claim::Type::EmptyNothing);
    if (onEmpty || !said.contains(s)) kept << s;
  }
  return kept.size() == TipSentences(EmptyTip).size() ? EmptyTip : kept.join(QStringLiteral("  "));
}

}  // namespace


namespace {

// One pile as one deal left it.
struct PileRead {
  PileKind Kind = PileKind::Other;
  PileName Name;
  bool Later = false;
  int Count = 0;
  int Up = 0;
  int TopUp = 0;  // face-up cards on top before the first face-down one
  QString CardsTip, EmptyTip, EmptyFormat;
  int EmptyRank = 0;       // the rank the empty tip names, 0 none
  std::vector<int> Ranks;  // bottom to top
  bool FoundationLook = false, AutoScore = true;
};

struct BoardRead {
  std::vector<PileRead> Piles;
  int Base = 0;  // the deal's base rank, 0 none
  int RotationNumber = -1, RotationCounter = -1;
  int Score = 0;
  QStringList Buttons, LaterButtons;
};

BoardRead ReadBoard(const GameSession& S, const std::vector<ShownPile>& Shown) {
  BoardRead r;
  const TBoard& b = S.Board();
  r.Base = DealtBaseRank(Shown);
  for (const ShownPile& p : Shown) {
    PileRead pr;
    pr.Kind = p.Kind;
    pr.Name = p.Name;
    pr.Later = p.Later;
    pr.Count = p.Deck->DuzizCount();
    bool topUp = true;  // no face-down card above this one
    for (const TCard* c = p.Deck->TopCard; c; c = c->CardBelow) {
      pr.Up += c->Face();
      topUp = topUp && c->Face();
      pr.TopUp += topUp;
      pr.Ranks.push_back(c->Rank());
    }
    std::reverse(pr.Ranks.begin(), pr.Ranks.end());  // bottom to top
    pr.CardsTip = p.Deck->CardsTipText();
    pr.EmptyTip = p.Deck->EmptyTipText();
    pr.EmptyFormat = p.Deck->EmptyDeckTipString;
    pr.EmptyRank = EmptyTipRank(*p.Deck);
    pr.FoundationLook = WearsFoundationLook(*p.Deck);
    pr.AutoScore = p.Deck->AutoScore;
    r.Piles.push_back(std::move(pr));
  }
  r.RotationNumber = b.Rotation_Number;
  r.RotationCounter = b.Rotation_Counter();
  r.Score = b.Score();
  for (const TBoardItem* item : b.Components()) {
    if (item->ItemKind() != TBoardItem::Kind::Button) continue;
    QString caption = static_cast<const TBoardButton*>(item)->Caption;
    caption.remove(QLatin1Char('&'));
    (item->Visible() ? r.Buttons : r.LaterButtons) << caption;
  }
  return r;
}

QString FacesOf(const std::vector<const PileRead*>& Piles) {
  int cards = 0, up = 0, topUp = 0;
  bool tallPile = false;
  for (const PileRead* p : Piles) {
    cards += p->Count;
    up += p->Up;
    topUp = std::max(topUp, p->TopUp);
  }
  if (cards == 0) return {};
  if (up == cards) return QStringLiteral("face up");
  if (up == 0) return QStringLiteral("face down");
  // Every pile shows the same number of cards on top (all of a shorter pile).
  bool topShape = true;
  for (const PileRead* p : Piles) {
    if (p->Up != p->TopUp || p->Up != std::min(topUp, p->Count)) topShape = false;
    if (p->Count > topUp) tallPile = true;
  }
  if (topShape && tallPile)
    return topUp == 1 ? QStringLiteral("only the top card face up") : QStringLiteral("the top %1 cards face up").arg(topUp);
  return QStringLiteral("%1 face up, %2 face down").arg(up).arg(cards - up);
}

// The cards on the foundations in words: "an Ace on each", "an Ace (4 piles), a King
// (4 piles)", or one by one ("an Ace, 2, 3, 4").
QString StarterWords(const std::vector<std::vector<int>>& PerPile) {
  std::vector<int> ranks;
  bool onePerPile = true;  // one card on every pile that holds any
  bool someEmpty = false;
  for (const std::vector<int>& p : PerPile) {
    if (p.size() > 1) onePerPile = false;
    someEmpty = someEmpty || p.empty();
    ranks.insert(ranks.end(), p.begin(), p.end());
  }
  if (ranks.empty()) return {};
  if (onePerPile && std::all_of(ranks.begin(), ranks.end(), [&](int r) { return r == ranks.front(); })) {
    if (ranks.size() == 1) return RankName(ranks.front());
    if (!someEmpty) return RankName(ranks.front()) + QStringLiteral(" on each");
  }
  QStringList words;
  if (!onePerPile) {
    for (int r : ranks) words << RankName(r);
    return words.join(QStringLiteral(", "));
  }
  for (size_t i = 0; i < ranks.size();) {
    size_t j = i;
    while (j + 1 < ranks.size() && ranks[j + 1] == ranks[i]) ++j;
    words << (j > i ? QStringLiteral("%1 (%2 piles)").arg(RankName(ranks[i])).arg(j - i + 1) : RankName(ranks[i]));
    i = j + 1;
  }
  return words.join(QStringLiteral(", "));
}

// The foundations' cards at the deal where they differ from deal to deal: the ranks
// they are of, where those stay few over the deals tried; else that the ranks change.
QString StartersOver(const std::vector<BoardRead>& Reads, const std::vector<size_t>& At) {
  static const char* const plural[] = {"",      "Aces",   "Twos",  "Threes", "Fours", "Fives", "Sixes",
                                       "Sevens", "Eights", "Nines", "Tens",   "Jacks", "Queens", "Kings"};
  std::set<int> ranks, bottoms;
  std::set<int> totals;
  bool onePerPile = true;
  for (const BoardRead& r : Reads) {
    int total = 0;
    for (size_t i : At) {
      if (i >= r.Piles.size()) continue;
      const std::vector<int>& p = r.Piles[i].Ranks;
      ranks.insert(p.begin(), p.end());
      if (!p.empty()) bottoms.insert(p.front());
      onePerPile = onePerPile && p.size() <= 1;
      total += r.Piles[i].Count;
    }
    totals.insert(total);
  }
  auto words = [&](const std::set<int>& Ranks) {
    QStringList w;
    for (int r : Ranks) w << QLatin1String(plural[r]);
    return w.join(QStringLiteral(" and "));
  };
  const bool few = !bottoms.empty() && bottoms.size() <= 2 && *bottoms.begin() >= 1 && *bottoms.rbegin() <= 13;
  if (few && onePerPile)
    return QStringLiteral("%1 only; %2 changes from deal to deal")
        .arg(words(bottoms), totals.size() > 1 ? QStringLiteral("how many") : QStringLiteral("which pile gets which"));
  // Piles that the deal goes on building: the cards they start from stay the same.
  if (few) return QStringLiteral("each started by one of the %1; the cards on them change from deal to deal").arg(words(bottoms));
  int most = 0;
  for (int t : totals) most = std::max(most, t);
  return most == 1 ? QStringLiteral("a card dealt from the pack; its rank changes from deal to deal")
                   : QStringLiteral("cards dealt from the pack; their ranks change from deal to deal");
}

QString RedealWords(int Number, int Counter) {
  if (Number == -2 || Counter == -2) return QStringLiteral("Unlimited redeals");
  const int left = Counter > 0 ? Number - Counter : 0;
  if (left <= 0) return QStringLiteral("No redeal");
  if (left == 1) return QStringLiteral("One redeal");
  return QStringLiteral("%1 redeals").arg(left);
}

// Adds the sentences V left out to those Into left out, each once, with its reason.
void MergeCuts(TipVariant& Into, const TipVariant& V) {
  QStringList cards = Into.CardsCut, empty = Into.EmptyCut, why;
  QStringList whyCards = Into.CutWhy.mid(0, Into.CardsCut.size()), whyEmpty = Into.CutWhy.mid(Into.CardsCut.size());
  for (qsizetype i = 0; i < V.CardsCut.size(); ++i)
    if (!cards.contains(V.CardsCut[i])) {
      cards << V.CardsCut[i];
      whyCards << V.CutWhy.value(i);
    }
  for (qsizetype i = 0; i < V.EmptyCut.size(); ++i)
    if (!empty.contains(V.EmptyCut[i])) {
      empty << V.EmptyCut[i];
      whyEmpty << V.CutWhy.value(V.CardsCut.size() + i);
    }
  Into.CardsCut = cards;
  Into.EmptyCut = empty;
  Into.CutWhy = whyCards + whyEmpty;
}

constexpr PileKind kKindOrder[] = {PileKind::Stock,   PileKind::Waste, PileKind::Foundation, PileKind::Tableau,
                                   PileKind::Reserve, PileKind::Cell,  PileKind::Discard,    PileKind::Other,
                                   PileKind::Display, PileKind::OutOfPlay};

// Piles a page lists in one row: the same kind under the same name, all at the deal or
// all later.
bool SameRow(const PileRead& A, const PileRead& B) {
  return A.Kind == B.Kind && A.Later == B.Later && (A.Name.One == B.Name.One || (A.Name.One && B.Name.One && !std::strcmp(A.Name.One, B.Name.One)));
}

// Whether some sentence of the piles' words, as the deal Piles shows them, states a
// rule that no trial confirmed nor contradicted. Piles of a row that show the same
// words are judged together, as their line on the page is; piles that only show cards
// (Still) have no line.
bool SomeRuleUntried(const std::vector<PileRead>& Piles, const std::vector<char>& Still, const GameTrials& T) {
  std::vector<std::vector<int>> lines;
  for (size_t i = 0; i < Piles.size(); ++i) {
    if (i < Still.size() && Still[i]) continue;
    auto line = std::find_if(lines.begin(), lines.end(), [&](const std::vector<int>& L) {
      const PileRead& h = Piles[static_cast<size_t>(L.front())];
      return SameRow(h, Piles[i]) && h.CardsTip == Piles[i].CardsTip && h.EmptyTip == Piles[i].EmptyTip;
    });
    if (line == lines.end()) lines.push_back({static_cast<int>(i)});
    else line->push_back(static_cast<int>(i));
  }
  for (const std::vector<int>& at : lines) {
    const PileRead& p = Piles[static_cast<size_t>(at.front())];
    for (const bool empty : {false, true})
      for (const QString& s : TipSentences(empty ? p.EmptyTip : p.CardsTip))
        if (const std::optional<Claim> c = ReadClaim(s, empty); c && Judge(*c, s, at, p.Kind, T).Result == Verdict::Untried)
          return true;
  }
  return false;
}

// Whether a player was seen to play a card off a pile with the foundation look to a
// pile without it: a card taken off costs its points.
bool FoundationCardsLeft(const std::vector<PileRead>& Piles, const GameTrials& T) {
  for (const Answer& a : T.Answers)
    if (a.Accepted && (a.Routes & Route::Player) && a.Source >= 0 && a.Target >= 0 &&
        static_cast<size_t>(std::max(a.Source, a.Target)) < Piles.size() && Piles[static_cast<size_t>(a.Source)].FoundationLook &&
        !Piles[static_cast<size_t>(a.Target)].FoundationLook)
      return true;
  return false;
}

// Whether a scoring game lets a player pick up the top card of a pile with the
// foundation look, and no trial saw the card go to another pile: the few places it fits
// (Kings and Aces' King piles built down to the foundation's next card) come late in a
// game, and the scoring words on a card taken off are untried until play reaches one.
bool TakeBackUntried(const std::vector<PileRead>& Piles, const GameTrials& T) {
  if (T.StartScores.empty() || T.StartScores.front() == -1000) return false;
  bool picked = false;
  for (size_t i = 0; i < Piles.size() && i < T.PickedStages.size(); ++i)
    picked = picked || (Piles[i].FoundationLook && T.PickedStages[i]);
  return picked && !FoundationCardsLeft(Piles, T);
}

}  // namespace

int DealtPacks(const GameSession& S) {
  std::map<std::pair<int, int>, int> copies;
  int most = 0;
  for (const TDeck* d : S.Board().Decks())
    for (const TCard* c = d->TopCard; c; c = c->CardBelow)
      if (c->Rank() >= 1 && c->Rank() <= 13) most = std::max(most, ++copies[{c->Rank(), c->Suit()}]);
  return most;
}

class FactsDealer::Session : public GameSet {
 public:
  explicit Session(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
};

FactsDealer::FactsDealer(int Deals, int Moves, std::uint32_t FirstSeed)
    : moves_(Moves), trials_(std::make_unique<GameTrials>()) {
  for (int i = 0; i < Deals; ++i) seeds_.push_back(FirstSeed + static_cast<std::uint32_t>(i));
}

// Each game on a session of its own, so that what a game leaves behind (its own
// members, the settings its play changed) never reaches the next game's page, and a
// page is the same whichever games were dealt before it.
void FactsDealer::FreshSession() {
  commands_.reset();
  commandsUi_.reset();
  game_.reset();
  ui_.reset();
  ui_ = std::make_unique<ScriptedUiPort>();
  game_ = std::make_unique<Session>(*ui_);
  commandsUi_ = std::make_unique<ScriptedCommandsUi>();
  commands_ = std::make_unique<PlayCommands>(*game_, *commandsUi_);
  game_->Board().SuppressAnimation = true;
}

// The members go in reverse order: the commands before the session they act on.
FactsDealer::~FactsDealer() = default;

bool FactsDealer::SameLayout(int Game) {
  FreshSession();
  std::vector<PileKind> first;
  for (std::uint32_t seed : seeds_) {
    game_->GameNumber = Game;
    game_->ReplayDeal = 1;
    game_->DealNumber = seed;
    if (!game_->NewGame()) return false;
    std::vector<PileKind> kinds;
    for (const ShownPile& p : ShownPiles(*game_)) kinds.push_back(p.Kind);
    if (first.empty()) first = std::move(kinds);
    else if (kinds != first) return false;
  }
  return true;
}

GameFacts FactsDealer::Facts(int Game) {
  FreshSession();
  GameFacts f;
  f.Game = Game;
  std::vector<BoardRead> reads;
  TrialPlan plan;
  plan.Seeds = seeds_;
  plan.Moves = moves_;
  plan.AtDeal = [&](const std::vector<ShownPile>& Shown) {
    if (reads.empty()) {
      // The menu's own test, on the game as it lies on the board.
      f.Autoplay = commands_->AutoplayVisible();
      f.FoundationPoints = game_->Board().FoundationPoints;
      f.Packs = DealtPacks(*game_);
      for (size_t i = 0; i < Shown.size(); ++i)
        if (Shown[i].Kind == PileKind::Stock && Shown[i].Deck != GameStock(*game_)) f.NamedByTip.push_back(static_cast<int>(i));
    }
    reads.push_back(ReadBoard(*game_, Shown));
  };
  // The piles' words as the player first reads them: a game may change them at its
  // first check tick (Salic Law's tableau).
  plan.AfterFirstTick = [&](const std::vector<ShownPile>& Shown) {
    if (reads.empty() || reads.back().Piles.size() != Shown.size()) return;
    if (!reads.back().Base) reads.back().Base = DealtBaseRank(Shown);
    for (size_t i = 0; i < Shown.size(); ++i) {
      PileRead& p = reads.back().Piles[i];
      p.CardsTip = Shown[i].Deck->CardsTipText();
      p.EmptyTip = Shown[i].Deck->EmptyTipText();
      p.EmptyFormat = Shown[i].Deck->EmptyDeckTipString;
      p.EmptyRank = EmptyTipRank(*Shown[i].Deck);
    }
  };
  *trials_ = TryGame(*game_, Game, plan);
  if (reads.size() != seeds_.size()) return f;
  // A pile is named by what the game does with it: one that nothing went to or came
  // from in any trial only shows its cards.
  // Its words must not say that cards are played from or to it, and every pile that
  // shares them must be as still: a reserve the trials never happened to play from is
  // still a reserve.
  const std::vector<PileRead>& asDealt = reads.front().Piles;
  auto stillPiles = [&] {
    std::vector<char> still = StillPiles(*trials_);
    for (size_t i = 0; i < still.size() && i < asDealt.size(); ++i) {
      const PileRead& p = asDealt[i];
      if ((p.Kind != PileKind::Reserve && p.Kind != PileKind::Other) || p.Later || !OnlyShowsWords(p.CardsTip + QStringLiteral("  ") + p.EmptyTip)) still[i] = 0;
      for (size_t j = 0; j < asDealt.size() && still[i]; ++j)
        if (j < still.size() && !still[j] && asDealt[j].Kind == p.Kind && asDealt[j].CardsTip == p.CardsTip && asDealt[j].EmptyTip == p.EmptyTip) still[i] = 0;
    }
    return still;
  };
  std::vector<char> still = stillPiles();
  // A rule the trials neither confirmed nor contradicted is left off the page. Most
  // games' rules are all tried by then; the few whose piles show what they do only late
  // in a game (a finished suit, a pile emptied after long play) play more deals, each
  // steered and for longer, until nothing is left untried.
  for (int more = 0; more < kMoreDeals && trials_->SameLayout &&
                     (SomeRuleUntried(asDealt, still, *trials_) || TakeBackUntried(asDealt, *trials_));
       ++more) {
    TrialPlan plan;
    plan.Seeds = {seeds_.front() + static_cast<std::uint32_t>(kScoreDeals + more)};
    // Every other one is steered from the deal on, before random moves spend the stock,
    // and goes on longer through positions that get nowhere (a suit built up in a run).
    plan.Moves = more % 2 ? 0 : moves_;
    if (more % 2) plan.LongMoves = 0;
    plan.LongEvery = 1;
    plan.SteeredDeals = 1;
    plan.SteeredMoves = kMoreMoves;
    if (more % 2) plan.SteeredIdle = kMoreIdle;
    TryMore(*game_, Game, plan, *trials_);
    still = stillPiles();
  }
  for (size_t i = 0; i < still.size() && i < asDealt.size(); ++i) {
    if (!still[i]) continue;
    for (BoardRead& r : reads) r.Piles[i].Kind = PileKind::Display;
    trials_->Kinds[i] = PileKind::Display;
  }
  // Piles under others that nothing ever reached are no piles of the player's: the
  // page leaves them out, and so do the words' trials.
  f.Covered = CoveredPiles(*trials_);
  f.Covered.resize(asDealt.size());
  for (size_t i = 0; i < f.Covered.size() && i < trials_->Kinds.size(); ++i)
    if (f.Covered[i]) trials_->Kinds[i] = PileKind::OutOfPlay;
  const BoardRead& first = reads.front();
  for (const PileRead& p : first.Piles) f.PileKinds.push_back(p.Kind);
  f.Dealt = true;
  bool samePiles = true;
  for (const BoardRead& r : reads) {
    if (r.Piles.size() != first.Piles.size()) samePiles = false;
    else
      for (size_t i = 0; i < r.Piles.size(); ++i)
        if (!SameRow(r.Piles[i], first.Piles[i])) samePiles = false;
  }

  // The rows in the kinds' order, rows of one kind in the order of their first piles.
  std::vector<size_t> rowHeads;
  for (PileKind kind : kKindOrder)
    for (size_t i = 0; i < first.Piles.size(); ++i)
      if (first.Piles[i].Kind == kind && !f.Covered[i] &&
          std::none_of(rowHeads.begin(), rowHeads.end(), [&](size_t h) { return SameRow(first.Piles[h], first.Piles[i]); }))
        rowHeads.push_back(i);
  for (size_t head : rowHeads) {
    const PileKind kind = first.Piles[head].Kind;
    std::vector<size_t> at;
    for (size_t i = 0; i < first.Piles.size(); ++i)
      if (SameRow(first.Piles[i], first.Piles[head]) && !f.Covered[i]) at.push_back(i);
    KindFacts k;
    k.Kind = kind;
    k.Name = first.Piles[head].Name;
    k.Later = first.Piles[head].Later;
    k.Piles = static_cast<int>(at.size());
    std::vector<const PileRead*> piles;
    for (size_t i : at) piles.push_back(&first.Piles[i]);
    for (const PileRead* p : piles) {
      k.Counts.push_back(p->Count);
      k.Total += p->Count;
      k.FoundationLook = k.FoundationLook || p->FoundationLook;
      if (p->FoundationLook && !p->AutoScore) k.AutoScore = false;
    }
    k.Faces = FacesOf(piles);
    std::vector<std::vector<int>> starters;
    if (kind == PileKind::Foundation)
      for (const PileRead* p : piles) starters.push_back(p->Ranks);
    bool startersFixed = true;
    std::vector<bool> emptyFixed(at.size(), true);
    // Where the deal chooses an empty pile's rank: its distance to the base rank when
    // that is the same in every deal, else -1.
    std::vector<int> offset(at.size(), -2);
    for (const BoardRead& r : reads) {
      if (!samePiles) {
        k.CountsFixed = k.TotalFixed = false;
        break;
      }
      int total = 0;
      std::vector<const PileRead*> other;
      std::vector<std::vector<int>> otherStarters;
      for (size_t j = 0; j < at.size(); ++j) {
        const PileRead& p = r.Piles[at[j]];
        other.push_back(&p);
        total += p.Count;
        if (p.Count != k.Counts[j]) k.CountsFixed = false;
        if (p.EmptyTip != piles[j]->EmptyTip) emptyFixed[j] = false;
        const int d = p.EmptyRank && r.Base ? (p.EmptyRank - r.Base + 13) % 13 : -1;
        offset[j] = offset[j] == -2 || offset[j] == d ? d : -1;
        if (kind == PileKind::Foundation) otherStarters.push_back(p.Ranks);
      }
      if (total != k.Total) k.TotalFixed = false;
      // Piles a deal leaves empty show no faces to tell.
      if (const QString faces = FacesOf(other); !faces.isEmpty()) {
        if (k.Faces.isEmpty()) k.Faces = faces;
        else if (faces != k.Faces) k.Faces = QStringLiteral("face up or down as the deal falls");
      }
      if (otherStarters != starters) startersFixed = false;
    }
    if (k.Total > 0 && kind == PileKind::Foundation) k.Starters = startersFixed ? StarterWords(starters) : StartersOver(reads, at);
    std::vector<TipVariant> raw;
    for (size_t j = 0; j < piles.size(); ++j) {
      // A rank the deal chooses is no rule: the tip names it by the base rank.
      const QString words = DealtRankWords(offset[j]);
      const QString empty = emptyFixed[j] ? piles[j]->EmptyTip : FillTipFormat(piles[j]->EmptyFormat, words, words);
      if (!emptyFixed[j]) {
        if (offset[j] == -1) f.RankFromDeal = true;
        else f.BaseFromDeal = true;
      }
      auto same = std::find_if(raw.begin(), raw.end(), [&](const TipVariant& t) {
        return t.CardsTip == piles[j]->CardsTip && t.EmptyTip == empty;
      });
      if (same == raw.end()) same = raw.insert(raw.end(), TipVariant{piles[j]->CardsTip, empty, 0, {}, {}, {}, {}});
      ++same->Piles;
      same->At.push_back(static_cast<int>(at[j]));
    }
    const QString label = SentenceLabel(kind, k.Name);
    std::vector<int> row;
    for (size_t i : at) row.push_back(static_cast<int>(i));
    for (TipVariant& v : raw) {
      if (kind == PileKind::Display) {
        // The status bar's words on building or filling say nothing of a pile nothing
        // is played to or from: the page says what it shows.
        for (const QString& t : {v.CardsTip, v.EmptyTip})
          for (const QString& sentence : TipSentences(t)) {
            if (v.CardsCut.contains(sentence)) continue;
            v.CardsCut << sentence;
            v.CutWhy << DisplayPileWhy();
          }
        v.CardsTip.clear();
        v.EmptyTip.clear();
      }
      // Only what the piles did is stated: each sentence is tried, and one that fails
      // gives way to what the piles took.
      else if (trials_->SameLayout) {
        bool cardsUntried = false, emptyUntried = false;
        v.CardsTip = HoldingTip(kind, v.CardsTip, false, v.At, row, label, *trials_, v.CardsCut, v.CutWhy, cardsUntried);
        v.EmptyTip = HoldingTip(kind, v.EmptyTip, true, v.At, row, label, *trials_, v.EmptyCut, v.CutWhy, emptyUntried);
        if (AskedOnceSpent(*trials_, v.At)) v.EmptyTip = SaidOnce(v.EmptyTip, v.CardsTip);
        // Piles the status bar says nothing of, or nothing that held: what the trials
        // saw them take, where that holds, so that a page says what each kind of pile
        // takes and what an empty one takes. Words left out for want of a trial are not
        // replaced: what the trials saw there is only what they happened to reach (no
        // complete Spider run, so "nothing goes on an empty foundation").
        if (v.CardsTip.isEmpty() && !cardsUntried) {
          Claim build;
          build.Kind = Claim::Type::Build;
          v.CardsTip = Instead(build, false, v.At, row, kind, label, *trials_);
        }
        if (v.EmptyTip.isEmpty() && !emptyUntried && kind != PileKind::Waste && kind != PileKind::Stock)
          v.EmptyTip = Instead(Claim{}, true, v.At, row, kind, label, *trials_);
      }
      auto same = std::find_if(k.Tips.begin(), k.Tips.end(), [&](const TipVariant& t) {
        return t.CardsTip == v.CardsTip && t.EmptyTip == v.EmptyTip;
      });
      // Piles whose lines read alike are one row, whatever each had cut.
      if (same != k.Tips.end()) {
        same->Piles += v.Piles;
        same->At.insert(same->At.end(), v.At.begin(), v.At.end());
        MergeCuts(*same, v);
        ++f.RowsJoined;
      } else {
        k.Tips.push_back(v);
      }
    }
    (kind == PileKind::OutOfPlay ? f.OutOfPlay : f.Cards) += k.Total;
    f.HasStock = f.HasStock || kind == PileKind::Stock;
    f.Kinds.push_back(std::move(k));
  }

  // The notes on ranks the deal chooses stand only beside a line that still names one.
  auto stated = [&](QLatin1String Words) {
    for (const KindFacts& k : f.Kinds)
      for (const TipVariant& v : k.Tips)
        if (v.CardsTip.contains(Words) || v.EmptyTip.contains(Words)) return true;
    return false;
  };
  f.BaseFromDeal = f.BaseFromDeal && stated(QLatin1String("the base"));
  f.RankFromDeal = f.RankFromDeal && stated(QLatin1String("the deal chooses"));
  for (const PileRead& p : first.Piles)
    for (int r : p.Ranks)
      if (r >= 1 && r <= 13) ++f.RankCounts[static_cast<size_t>(r)];
  f.Redeals = RedealWords(first.RotationNumber, first.RotationCounter);
  f.Buttons = first.Buttons;
  f.LaterButtons = first.LaterButtons;
  f.ShowRedeals = f.HasStock || !f.Buttons.isEmpty() || !f.LaterButtons.isEmpty() || first.RotationNumber != -1;
  // The score as the player first sees it: after the deal's first check tick, which
  // may score what the deal brings up.
  std::vector<int> scores = trials_->StartScores, dealt = trials_->DealtScores;
  f.KeepsScore = !scores.empty() && scores.front() != -1000;
  if (f.KeepsScore && std::all_of(scores.begin(), scores.end(), [&](int s) { return s == dealt.front(); })) {
    // A figure that looks fixed is read on more deals before the page gives it: a
    // first check that scores the deal's cards may do so only now and then.
    TrialPlan more;
    more.Offer = false;
    for (int i = static_cast<int>(seeds_.size()); i < kScoreDeals; ++i) more.Seeds.push_back(seeds_.front() + static_cast<std::uint32_t>(i));
    const GameTrials extra = TryGame(*game_, Game, more);
    scores.insert(scores.end(), extra.StartScores.begin(), extra.StartScores.end());
    dealt.insert(dealt.end(), extra.DealtScores.begin(), extra.DealtScores.end());
  }
  if (f.KeepsScore) {
    f.StartScore = *std::min_element(scores.begin(), scores.end());
    f.StartScoreHigh = *std::max_element(scores.begin(), scores.end());
    if (std::all_of(dealt.begin(), dealt.end(), [&](int s) { return s == dealt.front(); }) &&
        dealt.front() <= f.StartScore)
      f.DealtScore = dealt.front();
    // A first check that scored something in one deal may score in any: the figure is
    // fixed only where it never did.
    f.StartScoreFixed = f.StartScore == f.StartScoreHigh && f.DealtScore && *f.DealtScore == f.StartScore;
  }
  f.StandardScore = std::any_of(f.Kinds.begin(), f.Kinds.end(), [](const KindFacts& k) { return k.FoundationLook; }) &&
                    std::all_of(f.Kinds.begin(), f.Kinds.end(), [](const KindFacts& k) { return k.AutoScore; });
  // The scoring line says a card taken off costs its points only where a player can
  // take one off: a page that says foundation cards never come back must not say it.
  f.FoundationCardsLeave = FoundationCardsLeft(first.Piles, *trials_);
  return f;
}

}  // namespace orv::helpgen
