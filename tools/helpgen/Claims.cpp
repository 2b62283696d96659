#include "Claims.h"

#include "HelpTexts.h"

#include "cardtable/EngineTypes.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <map>

namespace orv::helpgen {

namespace {

using Type = Claim::Type;

QRegularExpression Re(const char* Pattern) {
  return QRegularExpression(QString::fromLatin1(Pattern), QRegularExpression::CaseInsensitiveOption);
}

// A rank as a text names it: "an Ace", "a King", "7", "a 7", "Queens"; 0 for none.
int RankOf(QString Word) {
  Word = Word.trimmed();
  for (const char* article : {"an ", "a "})
    if (Word.startsWith(QLatin1String(article))) Word = Word.mid(static_cast<qsizetype>(std::strlen(article)));
  static const std::map<QString, int> names = {
      {QStringLiteral("ace"), 1},    {QStringLiteral("a"), 1},      {QStringLiteral("jack"), 11},
      {QStringLiteral("j"), 11},     {QStringLiteral("queen"), 12}, {QStringLiteral("q"), 12},
      {QStringLiteral("king"), 13},  {QStringLiteral("k"), 13},     {QStringLiteral("aces"), 1},
      {QStringLiteral("jacks"), 11}, {QStringLiteral("queens"), 12}, {QStringLiteral("kings"), 13}};
  const QString w = Word.toLower();
  if (auto it = names.find(w); it != names.end()) return it->second;
  bool ok = false;
  const int n = w.toInt(&ok);
  return ok && n >= 1 && n <= 13 ? n : 0;
}

// The rank words of an empty pile's text: a named rank, or one the deal chooses.
bool ReadRank(const QString& Words, Claim& C) {
  if (Words.contains(QLatin1String("the base")) || Words.contains(QLatin1String("the deal chooses"))) {
    C.RankFromTip = true;
    return true;
  }
  const int r = RankOf(Words);
  if (!r) return false;
  C.Ranks.insert(r);
  return true;
}

std::optional<PileKind> KindOfWord(QString Word) {
  Word = Word.toLower();
  if (Word.startsWith(QLatin1String("waste"))) return PileKind::Waste;
  if (Word.startsWith(QLatin1String("stock"))) return PileKind::Stock;
  if (Word.startsWith(QLatin1String("foundation"))) return PileKind::Foundation;
  if (Word.startsWith(QLatin1String("tableau"))) return PileKind::Tableau;
  if (Word.startsWith(QLatin1String("reserve"))) return PileKind::Reserve;
  if (Word.startsWith(QLatin1String("cell"))) return PileKind::Cell;
  return std::nullopt;
}

// A word that names a kind of pile, in any case; KindOfWord reads it.
const QRegularExpression& KindWordRe() {
  static const QRegularExpression word(QStringLiteral(R"(\b(wastes?|stock|foundations?|tableau|reserves?|cells?)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
  return word;
}

// "the waste or the stock", "the tableau, foundations or reserves": the kinds named.
std::set<PileKind> KindsIn(const QString& Text) {
  std::set<PileKind> out;
  for (auto it = KindWordRe().globalMatch(Text); it.hasNext();)
    if (auto k = KindOfWord(it.next().captured(1))) out.insert(*k);
  return out;
}

// The relation as the status bar says it ("by the same color", "by any suit but the
// same") or as a page does ("in one colour", "in other suits").
std::uint16_t ShapeOf(const QString& Direction, const QString& Relation) {
  using namespace RunShape;
  const QString r = Relation.toLower();
  auto pick = [&](bool Up) -> std::uint16_t {
    if (r.contains(QLatin1String("any suit but")) || r.contains(QLatin1String("other suits")))
      return Up ? UpOtherSuit : DownOtherSuit;
    if (r.contains(QLatin1String("alternate"))) return Up ? UpAlternate : DownAlternate;
    if (r.contains(QLatin1String("same colo")) || r.contains(QLatin1String("one colour")))
      return Up ? UpSameColour : DownSameColour;
    if (r.contains(QLatin1String("regardless")) || r.isEmpty()) return Up ? UpAny : DownAny;
    if (r.contains(QLatin1String("suit"))) return Up ? UpInSuit : DownInSuit;
    return 0;
  };
  const QString d = Direction.toLower();
  std::uint16_t s = 0;
  if (d.contains(QLatin1String("up"))) s |= pick(true);
  if (d.contains(QLatin1String("down"))) s |= pick(false);
  return s;
}

int StepOf(const QString& Words) {
  static const std::map<QString, int> steps = {
      {QStringLiteral("one"), 1},   {QStringLiteral("ones"), 1},   {QStringLiteral("two"), 2},
      {QStringLiteral("twos"), 2},  {QStringLiteral("threes"), 3}, {QStringLiteral("three"), 3},
      {QStringLiteral("fours"), 4}, {QStringLiteral("fives"), 5},  {QStringLiteral("sixes"), 6},
      {QStringLiteral("sevens"), 7}, {QStringLiteral("eights"), 8}};
  auto it = steps.find(Words.toLower());
  return it == steps.end() ? 1 : it->second;
}

// "a", "four", "3": a count of cards; 0 for none.
int CountWord(const QString& Word) {
  return Word.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0 ? 1 : NumberWord(Word);
}

// A list of ranks after a colon ("2, 4, 6, 8"), each rank once; empty otherwise.
std::vector<int> OrderAfterColon(const QString& S) {
  const qsizetype colon = S.indexOf(QLatin1Char(':'));
  if (colon < 0) return {};
  std::vector<int> order;
  for (const QString& part : S.mid(colon + 1).split(QLatin1Char(','))) {
    const int r = RankOf(part.trimmed());
    if (!r || std::find(order.begin(), order.end(), r) != order.end()) return {};
    order.push_back(r);
  }
  return order.size() >= 3 ? order : std::vector<int>{};
}

bool Red(int Suit) { return Suit == 2 || Suit == 3; }

// The rank Steps ranks above (Steps < 0: below) R among the ranks the game plays
// with, turning the corner at the ends: a pack without Queens builds a King on a Jack.
int RankFrom(int R, int Steps, std::uint16_t Ranks) {
  if (!(Ranks & 0x3FFE)) Ranks = 0x3FFE;
  const int dir = Steps < 0 ? -1 : 1;
  for (int n = std::abs(Steps); n > 0; --n) {
    do R = (R - 1 + dir + 13) % 13 + 1;
    while (!(Ranks & (1u << R)));
  }
  return R;
}

// Whether Card on Top follows a building claim.
bool Follows(const Claim& C, const Answer& A, std::uint16_t Ranks) {
  const int top = A.TopRank, card = A.Rank;
  if (C.SuitOnly) return A.TopSuit == A.Suit;
  if (!C.Order.empty()) {
    auto at = std::find(C.Order.begin(), C.Order.end(), top);
    // A top card outside the list, or its last, is some other stage of the pile.
    if (at == C.Order.end() || at + 1 == C.Order.end()) return true;
    if (*(at + 1) != card) return false;
    if (C.Shape == 0) return true;
  }
  if (C.SameRank && top == card) return true;
  using namespace RunShape;
  const bool sameSuit = A.TopSuit == A.Suit, sameColour = Red(A.TopSuit) == Red(A.Suit);
  auto relation = [&](std::uint16_t InSuit, std::uint16_t Alternate, std::uint16_t Same, std::uint16_t Other,
                      std::uint16_t Any) {
    return ((C.Shape & InSuit) && sameSuit) || ((C.Shape & Alternate) && !sameColour) ||
           ((C.Shape & Same) && sameColour) || ((C.Shape & Other) && !sameSuit) || (C.Shape & Any);
  };
  if (!C.Order.empty() || (C.TurnRank && top == C.TurnRank && card == C.TurnRank))
    return relation(UpInSuit | DownInSuit, UpAlternate | DownAlternate, UpSameColour | DownSameColour,
                    UpOtherSuit | DownOtherSuit, UpAny | DownAny);
  // Steps of one go by the ranks in play; longer steps (by twos, threes) by all ranks.
  const std::uint16_t ranks = C.Step == 1 ? Ranks : 0x3FFE;
  if (RankFrom(top, C.Step, ranks) == card && relation(UpInSuit, UpAlternate, UpSameColour, UpOtherSuit, UpAny)) return true;
  if (RankFrom(top, -C.Step, ranks) == card && relation(DownInSuit, DownAlternate, DownSameColour, DownOtherSuit, DownAny))
    return true;
  return false;
}

// Offers to an empty pile that, without one of the rank its words name, show that the
// player never brings such a card there.
constexpr int kEnoughOffers = 60;
// Cards that follow a building order, each refused on some pile and top card while
// another pile took them, with none that follows it taken: the order does not hold
// there. One or two may be refused for reasons of their own (a foundation that ends at
// some rank, a pile full).
constexpr int kFitsRefused = 3;

// The kinds in the words of a sentence: "the stock, the waste or the tableau".
QString KindWords(const std::set<PileKind>& K) {
  QStringList words;
  for (PileKind k : K) {
    switch (k) {
      case PileKind::Stock: words << QStringLiteral("the stock"); break;
      case PileKind::Waste: words << QStringLiteral("the waste"); break;
      case PileKind::Foundation: words << QStringLiteral("the foundations"); break;
      case PileKind::Tableau: words << QStringLiteral("the tableau"); break;
      case PileKind::Reserve: words << QStringLiteral("the reserve"); break;
      case PileKind::Cell: words << QStringLiteral("the cells"); break;
      default: break;
    }
  }
  if (words.size() <= 1) return words.join(QString());
  const QString last = words.takeLast();
  return words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// The pile of kind K nearest above pile I by place: the one above it whose left edge
// is nearest its own; -1 where none is above it.
int PileAbove(const GameTrials& T, int I, PileKind K) {
  if (I < 0 || static_cast<size_t>(I) >= T.Places.size()) return -1;
  const auto [x, y] = T.Places[static_cast<size_t>(I)];
  int best = -1, bestDx = 0;
  for (size_t j = 0; j < T.Places.size() && j < T.Kinds.size(); ++j) {
    if (T.Kinds[j] != K || T.Places[j].second >= y) continue;
    const int dx = std::abs(T.Places[j].first - x);
    if (best < 0 || dx < bestDx) {
      best = static_cast<int>(j);
      bestDx = dx;
    }
  }
  return best;
}

bool InPiles(const std::vector<int>& Piles, int I) { return std::find(Piles.begin(), Piles.end(), I) != Piles.end(); }

// The match of the last pattern tried on a sentence.
struct Matcher {
  explicit Matcher(const QString& Sentence) : S(Sentence) {}
  const QString& S;
  QRegularExpressionMatch M;
  bool operator()(const QRegularExpression& R) {
    M = R.match(S);
    return M.hasMatch();
  }
};

// A paragraph of hand-written words, and the stage of the game its opening words set for
// all its sentences, as Stage bits of Claim::Stage and Claim::Until: "Once the base is
// chosen, ..." (from the first foundation card on), "While the stock lasts, ..." (until
// the stock has run out).
struct Paragraph {
  QString Text;
  std::uint8_t Stage = 0, Until = 0;
};

// The stage of the game the words of Text open with (Stage bits of Claim::Stage and
// Claim::Until): "Once the base is chosen" (from the first foundation card on), "While
// the stock lasts" (until the stock has run out), "Once the reserve is empty", ...
Paragraph OpeningOf(const QString& Text) {
  static const QRegularExpression founded =
      Re(R"(^(?:Once|After) (?:the base is (?:chosen|set)|a foundation is started|the first foundation card is played)\b)");
  static const QRegularExpression beforeFounded =
      Re(R"(^(?:Until|Before) (?:the base is (?:chosen|set)|a foundation is started|the first foundation card is played)\b)");
  static const QRegularExpression passed =
      Re(R"(^(?:Once|When) the stock (?:is empty|is used up|has run out)\b)");
  static const QRegularExpression beforePassed = Re(R"(^(?:While the stock lasts|Until the stock has run out)\b)");
  static const QRegularExpression reserveOut = Re(R"(^(?:Once|When) the reserve is empty\b)");
  static const QRegularExpression beforeReserveOut = Re(R"(^(?:While the reserve lasts|Until the reserve is empty)\b)");
  Paragraph p{Text};
  if (founded.match(Text).hasMatch()) p.Stage = Stage::Founded;
  else if (beforeFounded.match(Text).hasMatch()) p.Until = Stage::Founded;
  else if (passed.match(Text).hasMatch()) p.Stage = Stage::Passed;
  else if (beforePassed.match(Text).hasMatch()) p.Until = Stage::Passed;
  else if (reserveOut.match(Text).hasMatch()) p.Stage = Stage::ReserveOut;
  else if (beforeReserveOut.match(Text).hasMatch()) p.Until = Stage::ReserveOut;
  return p;
}

std::vector<Paragraph> Paragraphs(const QString& Text) {
  static const QRegularExpression gap(QStringLiteral(R"(\n\s*\n)"));
  std::vector<Paragraph> out;
  for (const QString& text : Text.split(gap, Qt::SkipEmptyParts)) out.push_back(OpeningOf(text.trimmed()));
  return out;
}

// The claim of words on an empty pile, as the status bar says it and as a page says it
// in its own words (the sentence without its full stop).
std::optional<Claim> ReadEmptyClaim(const QString& s) {
  Claim c;
  Matcher match{s};
  const QRegularExpressionMatch& m = match.M;
  static const QRegularExpression playOnEmpty = Re(R"(^Play (.+?) (?:on|to) (?:an|the) empty (\w+)( pile)?$)");
  static const QRegularExpression fillHeaded = Re(R"(^Fill the empty (\w+) pile by (.+?) or group of cards headed by .+$)");
  static const QRegularExpression moveRun = Re(
      R"(^Move a sequence of cards built (down) (in suit|by the same color|regardless of suit) from Kings to Ace to an empty \w+$)");
  static const QRegularExpression anySingle = Re(R"(^(?:Fill the (?:\w+ \(\w+\)|empty \w+) (?:with|by) any single card|Fill empty \w+ by any single card)$)");
  static const QRegularExpression anyTo = Re(R"(^Play any card to the \w+$)");
  static const QRegularExpression anyFrom = Re(R"(^Play any (single )?cards? from the (\w+)( only)?$)");
  static const QRegularExpression fillFrom = Re(R"(^Fill empty (?:\w+ )?pile with a card from (.+)$|^Fill empty \w+ from the (\w+)$)");
  static const QRegularExpression nothingEmpty =
      Re(R"(^(?:Empty \w+ cannot be filled|No building|There is no building on (?:the \w+|this pile)|Nothing you play goes on an empty [^;]+(?:; (?:the game moves|a click on the stock deals) the first card there(?: itself)?)?)$)");
  static const QRegularExpression ownAny = Re(R"(^An empty .+? takes any card( or run)?$)");
  static const QRegularExpression ownAnyFrom = Re(R"(^An empty .+? takes any card from (.+), and none from elsewhere$)");
  static const QRegularExpression ownOnly = Re(R"(^An empty .+? takes only ([^,;:]+?)( or a run headed by one)?$)");
  if (match(fillHeaded)) {
    if (!ReadRank(m.captured(2), c)) return std::nullopt;
    c.Kind = Type::EmptyRanks;
    c.Names = KindOfWord(m.captured(1));
    return c;
  }
  if (match(moveRun)) {
    c.Kind = Type::EmptyRanks;
    c.Ranks = {13};
    return c;
  }
  if (match(anySingle)) {
    c.Kind = Type::EmptyAny;
    c.SingleOnly = true;
    return c;
  }
  if (match(anyTo)) {
    c.Kind = Type::EmptyAny;
    return c;
  }
  if (match(anyFrom)) {
    c.Kind = Type::EmptyAny;
    c.SingleOnly = !m.captured(1).isEmpty();
    if (auto k = KindOfWord(m.captured(2))) c.From = {*k};
    return c;
  }
  if (match(fillFrom)) {
    c.Kind = Type::EmptyAny;
    c.From = KindsIn(m.captured(1) + QLatin1Char(' ') + m.captured(2));
    return c;
  }
  if (match(nothingEmpty)) {
    c.Kind = Type::EmptyNothing;
    return c;
  }
  if (match(ownAnyFrom)) {
    c.Kind = Type::EmptyAny;
    c.From = KindsIn(m.captured(1));
    return c;
  }
  if (match(ownAny)) {
    c.Kind = Type::EmptyAny;
    return c;
  }
  if (match(ownOnly)) {
    c.Kind = Type::EmptyRanks;
    for (const QString& w : m.captured(1).split(QStringLiteral(" or ")))
      if (!ReadRank(w, c)) return std::nullopt;
    return c;
  }
  if (match(playOnEmpty)) {
    const QString what = m.captured(1);
    c.Names = KindOfWord(m.captured(2));
    if (what == QLatin1String("any card") || what == QLatin1String("any card or group of cards")) {
      c.Kind = Type::EmptyAny;
      return c;
    }
    if (what == QLatin1String("any single card")) {
      c.Kind = Type::EmptyAny;
      c.SingleOnly = true;
      return c;
    }
    if (!ReadRank(what, c)) return std::nullopt;
    c.Kind = Type::EmptyRanks;
    return c;
  }
  return std::nullopt;
}

// What a click on the stock does: the piles it deals to, and how many cards.
std::optional<Claim> ReadClickClaim(const QString& s) {
  Claim c;
  Matcher match{s};
  const QRegularExpressionMatch& m = match.M;
  static const QRegularExpression click = Re(R"(^Click on the Stock to (?:deal|turn|fill)(.+)$)");
  static const QRegularExpression ownClick = Re(R"(^A click on the stock deals (?:(\w+) cards? onto each|cards onto)(.+)$)");
  if (match(click) || match(ownClick)) {
    c.Kind = Type::Click;
    const QString rest = m.captured(m.lastCapturedIndex());
    // The piles the cards go to: the words after the last "to" ("... to each reserve pile").
    const qsizetype to = rest.lastIndexOf(QLatin1String(" to "));
    if (s.startsWith(QLatin1String("A click"))) c.To = KindsIn(rest);
    else if (to >= 0) c.To = KindsIn(rest.mid(to));
    static const QRegularExpression each = Re(R"(^(?: over)? (\w+) cards? to each (?!empty))");
    if (const auto e = each.match(rest); e.hasMatch()) c.Each = CountWord(e.captured(1));
    // "fill all tableau piles up to 5 cards": the piles named before the count.
    static const QRegularExpression upTo = Re(R"(^ all (.+) up to (\d+) cards$)");
    if (const auto u = upTo.match(rest); u.hasMatch()) {
      c.To = KindsIn(u.captured(1));
      c.UpTo = u.captured(2).toInt();
    }
    // "turn over a card": one card, wherever it goes.
    if (rest == QLatin1String(" over a card")) {
      c.AnyPile = true;
      c.Each = 1;
    }
    if (!m.captured(1).isEmpty() && s.startsWith(QLatin1String("A click"))) c.Each = CountWord(m.captured(1));
    return c;
  }
  return std::nullopt;
}

}  // namespace

QString StageWords(std::uint8_t S) {
  switch (S) {
    case Stage::Founded: return QStringLiteral("Once a foundation is started");
    case Stage::Passed: return QStringLiteral("Once the stock has run out");
    case Stage::ReserveOut: return QStringLiteral("Once the reserve is empty");
    default: return {};
  }
}

QString UntilWords(std::uint8_t S) {
  switch (S) {
    case Stage::Founded: return QStringLiteral("Until a foundation is started");
    case Stage::Passed: return QStringLiteral("Until the stock has run out");
    case Stage::ReserveOut: return QStringLiteral("Until the reserve is empty");
    default: return {};
  }
}

QString InStageWords(std::uint8_t S, bool Until, const QString& Sentence) {
  const QString opening = Until ? UntilWords(S) : StageWords(S);
  if (opening.isEmpty() || Sentence.isEmpty()) return Sentence;
  // The status bar's words keep the capitals of the piles' names ("the Tableau").
  return opening + QStringLiteral(", ") + Sentence.left(1).toLower() + Sentence.mid(1);
}

namespace {

// The words of the stage a sentence opens with, followed by Mark (", " or ": ");
// nothing where it opens with none.
QString OpeningStage(const QString& Sentence, QLatin1String Mark) {
  for (const std::uint8_t stage : {Stage::Founded, Stage::Passed, Stage::ReserveOut})
    for (const QString& words : {StageWords(stage), UntilWords(stage)})
      if (Sentence.size() > words.size() + Mark.size() && Sentence.startsWith(words) &&
          QStringView(Sentence).mid(words.size()).startsWith(Mark))
        return words;
  return {};
}

}  // namespace

QString LineText(const QStringList& Sentences) {
  const QLatin1String comma(", ");
  QStringList out;
  for (qsizetype i = 0; i < Sentences.size();) {
    const QString words = OpeningStage(Sentences[i], comma);
    qsizetype j = i + 1;
    if (!words.isEmpty())
      while (j < Sentences.size() && OpeningStage(Sentences[j], comma) == words) ++j;
    const QStringList run = Sentences.mid(i, j - i);
    i = j;
    if (run.size() > 1) {
      QStringList clauses;
      for (const QString& s : run) clauses << s.mid(words.size() + comma.size()).chopped(1);
      // A clause of its own semicolons, or one that ends otherwise than with a full
      // stop, would read back as other sentences: such a run keeps its sentences apart.
      const QString once = words + QStringLiteral(": ") + clauses.join(QStringLiteral("; ")) + QLatin1Char('.');
      if (LineSentences(once) == run) {
        out << once;
        continue;
      }
    }
    out << run;
  }
  return out.join(QLatin1Char(' '));
}

QStringList LineSentences(const QString& Text) {
  static const QRegularExpression end(QStringLiteral(R"((?<=[.!?])\s+(?=[A-Z]))"));
  QStringList out;
  for (const QString& s : Text.trimmed().split(end, Qt::SkipEmptyParts)) {
    const QString words = OpeningStage(s, QLatin1String(": "));
    if (words.isEmpty() || !s.endsWith(QLatin1Char('.'))) {
      out << s;
      continue;
    }
    for (const QString& clause : s.mid(words.size() + 2).chopped(1).split(QStringLiteral("; ")))
      out << words + QStringLiteral(", ") + clause + QLatin1Char('.');
  }
  return out;
}

QString StageName(int S) {
  QStringList w;
  w << (S & Stage::Founded ? QStringLiteral("a foundation started") : QStringLiteral("no foundation started"));
  if (S & Stage::Passed) w << QStringLiteral("the stock run out");
  if (S & Stage::ReserveOut) w << QStringLiteral("the reserve empty");
  return w.join(QStringLiteral(", "));
}

std::optional<Claim> ReadClaim(const QString& Text, bool Empty) {
  QString s = Text.simplified();
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  // A rule from a stage of the game on, or until it: the rest of the sentence, read as
  // a sentence.
  for (const std::uint8_t stage : {Stage::Founded, Stage::Passed, Stage::ReserveOut})
    for (const bool until : {false, true}) {
      const QString from = (until ? UntilWords(stage) : StageWords(stage)) + QStringLiteral(", ");
      if (!s.startsWith(from) || s.size() == from.size()) continue;
      QString rest = s.mid(from.size());
      rest[0] = rest[0].toUpper();
      std::optional<Claim> c = ReadClaim(rest, Empty);
      if (c) (until ? c->Until : c->Stage) = stage;
      return c;
    }
  if (Empty) return ReadEmptyClaim(s);
  Claim c;
  Matcher match{s};
  const QRegularExpressionMatch& m = match.M;

  // Piles with cards.
  static const QRegularExpression capacity =
      Re(R"(^Each \w+(?: \(\w+\))? (?:may contain only one card|can contain up to (\d+) cards|cannot contain more than (\d+) cards(?: at a time)?)$)");
  if (match(capacity)) {
    c.Kind = Type::Capacity;
    c.Most = m.captured(1).isEmpty() ? (m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()) : m.captured(1).toInt();
    return c;
  }
  static const QRegularExpression noWithin = Re(R"(^No building within the \w+$)");
  if (match(noWithin)) {
    c.Kind = Type::NoBuildingWithin;
    return c;
  }
  static const QRegularExpression noBuilding =
      Re(R"(^(?:No building|There is no building on (?:the \w+|this pile)|Nothing you play goes on (?:it|them))$)");
  if (match(noBuilding)) {
    c.Kind = Type::NoBuilding;
    return c;
  }
  static const QRegularExpression group = Re(
      R"(^Groups? (?:in sequence (up|down) (in suit|by alternate color|regardless of suit|by the same color|by any suit but the same)|of cards (regardless of rank and suit)) may be moved as a unit$)");
  static const QRegularExpression ownRuns =
      Re(R"(^Runs (up|down|up or down) (in suit|in alternate colours|regardless of suit|in one colour|in other suits) move as a unit$)");
  if (match(group) || match(ownRuns)) {
    c.Kind = Type::Group;
    if (!m.captured(3).isEmpty()) c.AnyRun = true;
    else c.Shape = ShapeOf(m.captured(1), m.captured(2));
    return c;
  }
  static const QRegularExpression byRank = Re(R"(^Build the \w+ by same rank$)");
  if (match(byRank)) {
    c.Kind = Type::Build;
    c.SameRank = true;
    return c;
  }
  static const QRegularExpression orSame = Re(R"(^Build (down|up) (in suit) or in the same rank$)");
  if (match(orSame)) {
    c.Kind = Type::Build;
    c.Shape = ShapeOf(m.captured(1), m.captured(2));
    c.SameRank = true;
    return c;
  }
  static const QRegularExpression inOrder = Re(R"(^Build the \w+ in suit in the following (?:order|sequence): .+$)");
  if (match(inOrder)) {
    c.Kind = Type::Build;
    c.Order = OrderAfterColon(s);
    c.Shape = RunShape::UpInSuit | RunShape::DownInSuit;
    if (c.Order.empty()) return std::nullopt;  // a rank comes twice: which is next depends on the stage
    return c;
  }
  static const QRegularExpression anyOrder = Re(R"(^Build the \w+ in suit regardless of order$)");
  if (match(anyOrder)) {
    c.Kind = Type::Build;
    c.SuitOnly = true;
    return c;
  }
  // "Build the Tableau down by alternate color", "Build the Foundation up by twos,
  // regardless of suit: ...", "Build the foundations up in suit by intervals of three".
  static const QRegularExpression build = Re(
      R"(^Build (?:the |The )?\w+(?: piles?)? (up or down|up and then down|up|down) (?:(in suit|by alternate color|regardless of suit|by the same color|by any suit but the same|by (two|twos|ones|threes|fours|fives|sixes|sevens|eights))(?:,? (in suit|regardless of suit))?(?: by (twos|intervals of three))?)(.*)$)");
  if (match(build)) {
    c.Kind = Type::Build;
    QString relation = m.captured(2);
    if (!m.captured(3).isEmpty()) {
      c.Step = StepOf(m.captured(3));
      relation = m.captured(4);
    }
    if (!m.captured(5).isEmpty()) c.Step = m.captured(5) == QLatin1String("twos") ? 2 : 3;
    c.Shape = ShapeOf(m.captured(1), relation);
    // A list of the ranks in order settles the step where the words do not.
    const std::vector<int> order = OrderAfterColon(s);
    if (!order.empty() && order.size() >= 2) c.Step = (order[1] - order[0] + 13) % 13;
    // Up and then down ("up and then down in suit: A, ..., K, K, ..., A", "up in suit
    // from Ace to King, then down in suit from King to Ace"): the second card of the
    // rank where it turns goes on the first.
    static const QRegularExpression thenDown = Re(R"(, then (up|down) (in suit|by alternate color|regardless of suit) from (\w+))");
    const QRegularExpressionMatch turn = thenDown.match(m.captured(6));
    if (turn.hasMatch()) {
      c.Shape |= ShapeOf(turn.captured(1), turn.captured(2));
      c.TurnRank = RankOf(turn.captured(3));
    } else if (m.captured(1).compare(QLatin1String("up and then down"), Qt::CaseInsensitive) == 0) {
      c.TurnRank = 13;
      static const QRegularExpression twice = Re(R"([:,]\s*(\w+)(?=\s*,\s*(\w+)))");
      for (auto it = twice.globalMatch(s); it.hasNext();)
        if (const auto p = it.next(); RankOf(p.captured(1)) && RankOf(p.captured(1)) == RankOf(p.captured(2)))
          c.TurnRank = RankOf(p.captured(1));
    }
    return c;
  }
  static const QRegularExpression ownBuild =
      Re(R"(^Cards go on it (up|down|up or down) (in suit|in alternate colours|regardless of suit|in one colour|in other suits)$)");
  if (match(ownBuild)) {
    c.Kind = Type::Build;
    c.Shape = ShapeOf(m.captured(1), m.captured(2));
    return c;
  }
  if (std::optional<Claim> k = ReadClickClaim(s)) return k;
  static const QRegularExpression sources =
      Re(R"(^Play (?:top )?cards? from the (Waste|Reserve|Stock|Tableau)(?: pile)? (?:only )?to (.+)$)");
  static const QRegularExpression ownSources = Re(R"(^Its cards go only to (.+)$)");
  if (match(sources)) {
    c.Kind = Type::Sources;
    if (auto k = KindOfWord(m.captured(1))) c.From = {*k};
    c.To = KindsIn(m.captured(2));
    // "The foundation directly above it": the pile of that kind nearest above the pile,
    // held against where its cards went by place. Other words that name piles by their
    // place ("the uncovered", "the central") hold against the pile the cards come from.
    if (m.captured(2).contains(QLatin1String("directly above"))) c.Above = true;
    else if (m.captured(2).contains(QLatin1String("uncovered")) || m.captured(2).contains(QLatin1String("directly")) ||
             m.captured(2).contains(QLatin1String("central")))
      c.To.clear();
    return c;
  }
  static const QRegularExpression alsoSources = Re(R"(^Its cards also go to (.+)$)");
  if (match(alsoSources)) {
    c.Kind = Type::Sources;
    c.To = KindsIn(m.captured(1));
    return c;
  }
  if (match(ownSources)) {
    c.Kind = Type::Sources;
    c.Only = true;
    c.To = KindsIn(m.captured(1));
    return c;
  }
  return std::nullopt;
}

std::optional<PileKind> EmptyPileNamed(const QString& Sentence) {
  static const QRegularExpression empty = Re(R"(^(?:An empty|Nothing you play goes on an empty) (\w+))");
  const QRegularExpressionMatch m = empty.match(Sentence.trimmed());
  return m.hasMatch() ? KindOfWord(m.captured(1)) : std::nullopt;
}

int NumberWord(const QString& Word) {
  static const char* const words[] = {"one", "two", "three", "four", "five", "six", "seven",
                                      "eight", "nine", "ten", "eleven", "twelve", "thirteen"};
  for (int n = 1; n <= 13; ++n)
    if (Word.compare(QLatin1String(words[n - 1]), Qt::CaseInsensitive) == 0) return n;
  bool ok = false;
  const int n = Word.toInt(&ok);
  return ok ? n : 0;
}

QString NeverHoldsACard() { return QStringLiteral("it never holds a card"); }
QString NoPlayerMove() { return QStringLiteral("no card a player has goes there"); }
QString NeverSeenEmpty() { return QStringLiteral("the trials never saw it empty"); }
QString NeverEmptiesWhy() { return QStringLiteral("it never empties"); }
namespace {
constexpr QLatin1String kRefilled("it is refilled at once from ");
}  // namespace
QString RefilledAtOnceWhy(const std::set<PileKind>& From) { return kRefilled + KindWords(From); }
bool ForWantOfAPlayer(const QString& Why) {
  return Why == NoPlayerMove() || Why == NeverSeenEmpty() || Why == NeverEmptiesWhy() || Why.startsWith(kRefilled);
}
QString NoTrialConfirms() { return QStringLiteral("no trial confirms it"); }

namespace {

// Whether the piles of kind K refused cards of piles of kind From and never took a card
// a player played, from anywhere, in any position tried: words that send cards there
// name a move the game does not have. (Cards between piles of one kind are told by the
// building words.)
bool TakesNothingFrom(const GameTrials& T, PileKind K, PileKind From) {
  bool refused = false;
  for (size_t i = 0; i < T.Kinds.size(); ++i) {
    if (T.Kinds[i] != K || i >= T.Refusals.size()) continue;
    for (std::uint16_t from : T.Refusals[i]) refused = refused || (from & (1u << static_cast<unsigned>(From)));
  }
  if (!refused) return false;
  for (const Answer& a : T.Answers)
    if (a.Accepted && (a.Routes & Route::Player) && a.Target >= 0 && static_cast<size_t>(a.Target) < T.Kinds.size() &&
        T.Kinds[static_cast<size_t>(a.Target)] == K)
      return false;
  return true;
}

// The kinds of pile other than those of To that a player was seen to play the cards of
// Piles to, while the piles showed the words they had at the deal (a game may change
// its rules, and its words with them, later in the game: Little Spider's empty stock).
// What the page's line on the piles adds ("Its cards also go to the cells."), and what
// words saying that their cards go only to To are held against.
std::set<PileKind> PlayedElsewhere(const std::set<PileKind>& To, const std::vector<int>& Piles, const GameTrials& T) {
  std::set<PileKind> more;
  for (const Answer& a : T.Answers)
    if (InPiles(Piles, a.Source) && a.Accepted && a.SourceAsDealt && (a.Routes & Route::Player)) {
      const PileKind to = T.Kinds[static_cast<size_t>(a.Target)];
      if (!To.count(to) && to != PileKind::Display && to != PileKind::Other && to != PileKind::OutOfPlay) more.insert(to);
    }
  return more;
}

}  // namespace

Judgement Judge(const Claim& C, const QString& Sentence, const std::vector<int>& Piles, PileKind Kind,
                const GameTrials& T) {
  QString said = Sentence.simplified();
  if (said.endsWith(QLatin1Char('.'))) said.chop(1);
  // A sentence of the pile's own text counts where the pile showed it; the page's own
  // words hold at every stage.
  const bool own = OwnWords(said) || C.Always;
  // A rule in the page's own words on what a pile takes stands only on trials that
  // offered the pile other cards too: cards seen landing there by two clicks tell what
  // went, not what would not have.
  if (OwnWords(said) && FromLandingsOnly(C, Piles, T)) return {Verdict::Untried, {}};
  std::vector<char> saying(T.Tips.size());  // the texts that hold the sentence
  for (size_t i = 0; i < T.Tips.size(); ++i) saying[i] = T.Tips[i].contains(said);
  auto shown = [&](const Answer& A) {
    if (A.Tip < 0) return false;
    if (saying[static_cast<size_t>(A.Tip)]) return true;
    if (C.RankFromTip) return A.TipAsDealt;
    return own;
  };
  int support = 0, refused = 0, tried = 0, namedOffers = 0;
  QString why;
  auto fail = [&](const QString& W) {
    if (why.isEmpty()) why = W;
  };
  // An empty pile's words that name another kind of pile are another pile's words.
  if (C.Names && *C.Names != Kind && Kind != PileKind::Other) return {Verdict::Fails, QStringLiteral("it names another pile")};
  const bool emptyClaim = C.Kind == Type::EmptyRanks || C.Kind == Type::EmptyAny || C.Kind == Type::EmptyNothing;
  // What a click on the stock or its cards do says nothing of a stock that never holds
  // a card. (Other piles empty at the deal may fill only late in a game.)
  if (Kind == PileKind::Stock && (C.Kind == Type::Click || (C.Kind == Type::Sources && (C.From.empty() || C.From.count(Kind))))) {
    bool held = false;
    for (int i : Piles) held = held || (static_cast<size_t>(i) < T.Held.size() && T.Held[static_cast<size_t>(i)]);
    if (!held && T.Deals > 0) return {Verdict::Fails, NeverHoldsACard()};
  }
  if (C.Kind == Type::Click) {
    // Held against what the clicks of the trials put on the piles.
    if ((C.To.empty() && !C.AnyPile) || T.StockClicks == 0) return {Verdict::Untried, {}};
    std::set<PileKind> got;
    std::uint32_t named = 0;  // the counts a click put on a pile of a kind the words name
    std::uint32_t after = 0;  // the counts those piles held after it
    for (size_t i = 0; i < T.StockGains.size(); ++i) {
      if (!T.StockGains[i]) continue;
      got.insert(T.Kinds[i]);
      if (C.AnyPile || C.To.count(T.Kinds[i])) {
        named |= T.StockGains[i];
        if (i < T.StockHeld.size()) after |= T.StockHeld[i];
      }
    }
    if (C.UpTo > 0 && named) {
      // Some pile was filled to the count, and none beyond it.
      if (after >> std::min(C.UpTo + 1, 31)) return {Verdict::Fails, QStringLiteral("a click fills piles beyond %1 cards").arg(C.UpTo)};
      if (!(after & (1u << std::min(C.UpTo, 31)))) return {Verdict::Untried, {}};
    }
    if (!named)
      return {Verdict::Fails, got.empty() ? QStringLiteral("a click puts no card on a pile")
                                          : QStringLiteral("a click deals to %1").arg(KindWords(got))};
    if (C.Each > 0 && !(named & (1u << std::min(C.Each, 31))))
      return {Verdict::Fails, QStringLiteral("a click never puts %1 cards on each").arg(C.Each)};
    return {Verdict::Holds, {}};
  }
  if (C.Kind == Type::Sources && !C.From.empty() && !C.From.count(Kind)) {
    // Words about another kind of pile: they hold where that kind's cards come to
    // these piles ("Play cards from the stock to the Tableau").
    if (!C.To.count(Kind)) return {Verdict::Fails, QStringLiteral("it speaks of another pile")};
    for (const Answer& a : T.Answers)
      if (InPiles(Piles, a.Target) && C.From.count(a.From) && a.Accepted) return {Verdict::Holds, {}};
    return {Verdict::Untried, {}};
  }
  if (C.Kind == Type::Group || C.Kind == Type::Sources) {
    // Cards a player cannot pick up go nowhere: the piles held face-up cards in
    // positions the words speak of, and a player could pick up none of them there.
    std::uint16_t picked = 0, unpicked = 0, scope = 0;
    for (int s = 0; s < Stage::Count; ++s)
      if (InStage(C, static_cast<std::uint8_t>(s))) scope |= static_cast<std::uint16_t>(1u << s);
    for (int p : Piles) {
      if (p < 0) continue;
      const auto i = static_cast<size_t>(p);
      if (i < T.PickedStages.size()) picked |= T.PickedStages[i];
      if (i < T.UnpickedStages.size()) unpicked |= T.UnpickedStages[i];
    }
    // Words that only keep the cards from other piles say nothing against it.
    if (!C.Only && !(picked & scope) && (unpicked & scope)) return {Verdict::Fails, QStringLiteral("its cards cannot be picked up")};
    std::set<PileKind> reached, offered;
    for (const Answer& a : T.Answers) {
      if (!InPiles(Piles, a.Source) || !InStage(C, a.Stage)) continue;
      const PileKind to = T.Kinds[static_cast<size_t>(a.Target)];
      if (C.Kind == Type::Sources) {
        offered.insert(to);
        if (a.Accepted) reached.insert(to);
        if (a.Accepted && C.Above && C.To.count(to) && (a.SourceAsDealt || C.Always))
          if (const int above = PileAbove(T, a.Source, to); above >= 0 && a.Target != above)
            fail(QStringLiteral("%1 goes to one that is not directly above its pile").arg(RankName(a.Rank)));
        continue;
      }
      // The shape of what the game moved by itself, or a click on an empty pile filled,
      // is not known; a run a player's click moved is read off where it landed.
      if (!a.Accepted || a.Run < 2 || (!(a.Routes & (Route::Rule | Route::Drag)) && !((a.Routes & Route::Click) && a.Shape))) continue;
      ++tried;
      if (C.AnyRun || (a.Shape & C.Shape)) ++support;
      else fail(QStringLiteral("a run of another order moves"));
    }
    // Words that any group moves, whatever its order: a pile that refused a run out of
    // order whose bottom card meets the pile's top card as cards that the pile took
    // did (the same ranks apart, the same suit or colour) refused it for its order.
    if (C.Kind == Type::Group && C.AnyRun) {
      auto meeting = [](const Answer& A) {
        const bool sameSuit = A.Suit == A.TopSuit, sameColour = Red(A.Suit) == Red(A.TopSuit);
        return std::make_pair(A.TopRank - A.Rank, sameSuit ? 2 : sameColour ? 1 : 0);
      };
      std::set<std::pair<int, int>> fits;
      for (const Answer& a : T.Answers)
        if (InPiles(Piles, a.Target) && a.Accepted && a.TopRank && !a.TopDown && (a.Routes & (Route::Rule | Route::Drag)))
          fits.insert(meeting(a));
      for (const Answer& r : T.RefusedRuns)
        if (InPiles(Piles, r.Target) && InStage(C, r.Stage) && fits.count(meeting(r))) {
          fail(QStringLiteral("a run out of order is refused where its bottom card %1 fits").arg(RankName(r.Rank)));
          break;
        }
      // The piles' own words that only runs of one order move, where the trials
      // confirmed them and no run out of order was seen to move.
      bool unordered = false;
      for (const Answer& a : T.Answers)
        unordered = unordered || (InPiles(Piles, a.Target) && a.Accepted && a.Run > 1 && (a.Routes & (Route::Rule | Route::Drag)) &&
                                  !(a.Shape & (RunShape::DownAny | RunShape::UpAny)));
      std::set<std::int16_t> tips;
      for (const Answer& a : T.Answers)
        if (InPiles(Piles, a.Target) && a.Tip >= 0) tips.insert(a.Tip);
      for (std::int16_t tip : tips) {
        if (!why.isEmpty() || unordered) break;
        for (const QString& s : TipSentences(T.Tips[static_cast<size_t>(tip)])) {
          const std::optional<Claim> own = ReadClaim(s, false);
          if (!own || own->Kind != Type::Group || own->AnyRun) continue;
          if (Judge(*own, s, Piles, Kind, T).Result == Verdict::Holds) {
            fail(QStringLiteral("only runs in sequence move here, as the piles' own words say (\"%1\")").arg(s));
            break;
          }
        }
      }
    }
    if (C.Kind == Type::Sources) {
      if (!why.isEmpty()) return {Verdict::Fails, why};
      if (C.Only)
        if (const std::set<PileKind> more = PlayedElsewhere(C.To, Piles, T); !more.empty())
          return {Verdict::Fails, QStringLiteral("its cards also go to %1").arg(KindWords(more))};
      for (PileKind k : C.To) {
        if (!offered.count(k) && std::find(T.Kinds.begin(), T.Kinds.end(), k) == T.Kinds.end())
          return {Verdict::Fails, QStringLiteral("the game has no such pile")};
        if (reached.count(k)) ++support;
        else if (k != Kind && TakesNothingFrom(T, k, Kind))
          return {Verdict::Fails, QStringLiteral("%1 refused its cards and took none a player played").arg(KindWords({k}))};
      }
      // Confirmed where cards were seen going to each kind of pile the words name; words
      // that name the piles by their place ("the foundation directly above it") where
      // the pile's cards were seen to go at all.
      const bool all = C.To.empty() ? !reached.empty() : support == static_cast<int>(C.To.size());
      return {all ? Verdict::Holds : Verdict::Untried, {}};
    }
  } else {
    for (const Answer& a : T.Answers) {
      if (!InPiles(Piles, a.Target) || (a.TopRank == 0) != emptyClaim || !shown(a)) continue;
      // A rule from a stage of the game on, or until it, says nothing of the positions
      // of the other stages.
      if (!InStage(C, a.Stage)) continue;
      // What the game plays by itself, or a click on the stock deals, is no rule of
      // the player's moves.
      if (a.Accepted && !(a.Routes & Route::Player)) continue;
      ++tried;
      switch (C.Kind) {
        case Type::EmptyRanks: {
          std::set<int> ranks = C.Ranks;
          if (C.RankFromTip) {
            if (!a.TipRank) continue;
            ranks = {a.TipRank};
          }
          const bool named = ranks.count(a.Rank) > 0;
          if (named) ++namedOffers;
          if (a.Accepted && !named) fail(QStringLiteral("it takes %1 too").arg(RankName(a.Rank)));
          else if (a.Accepted) ++support;
          else if (named && a.Movable) ++refused;
          break;
        }
        case Type::EmptyAny: {
          const bool fromNamed = C.From.empty() || C.From.count(a.From);
          if (a.Accepted && !fromNamed) fail(QStringLiteral("it takes cards from elsewhere too"));
          else if (a.Accepted && C.SingleOnly && a.Run > 1) fail(QStringLiteral("it takes runs too"));
          else if (a.Accepted) ++support;
          else if (fromNamed && a.Movable && a.Top) fail(QStringLiteral("it refuses %1 that moves elsewhere").arg(RankName(a.Rank)));
          break;
        }
        case Type::EmptyNothing:
          if (a.Accepted) fail(QStringLiteral("it takes %1").arg(RankName(a.Rank)));
          else if (a.Movable) ++support;
          break;
        case Type::Build:
          // A card put on a face-down card is not built on it.
          if (a.TopDown) break;
          if (a.Accepted && !Follows(C, a, T.RanksInPlay))
            fail(QStringLiteral("%1 goes on %2").arg(RankName(a.Rank), RankName(a.TopRank)));
          else if (a.Accepted) ++support;
          break;
        case Type::NoBuilding:
          if (a.Accepted) fail(QStringLiteral("it takes %1").arg(RankName(a.Rank)));
          else if (a.Movable) ++support;
          break;
        case Type::NoBuildingWithin:
          if (a.Accepted && a.From == Kind) fail(QStringLiteral("it takes cards from its own kind of pile"));
          else if (!a.Accepted && a.Movable && a.From == Kind) ++support;
          break;
        case Type::Capacity:
          if (a.Accepted && a.Count >= C.Most) fail(QStringLiteral("it takes a card beyond %1").arg(C.Most));
          else if (a.Accepted || (a.Count >= C.Most && a.Movable)) ++support;
          break;
        default: break;
      }
    }
  }
  // An order that no card went on the piles by: where they refused cards that follow
  // it, of kinds of pile whose cards that follow it they took in other positions, the
  // order does not hold there (Chessboard's rows before the base is chosen). Orders
  // by a list of ranks follow any card outside the list, and are not held so.
  if (C.Kind == Type::Build && !support && why.isEmpty() && C.Order.empty()) {
    std::set<PileKind> fed;
    for (const Answer& a : T.Answers)
      if (InPiles(Piles, a.Target) && a.Accepted && (a.Routes & Route::Player) && a.TopRank && !a.TopDown &&
          Follows(C, a, T.RanksInPlay))
        fed.insert(a.From);
    const Answer* first = nullptr;
    int refusedFits = 0;
    for (const Answer& r : T.RefusedFits)
      if (InPiles(Piles, r.Target) && InStage(C, r.Stage) && shown(r) && fed.count(r.From) && Follows(C, r, T.RanksInPlay)) {
        if (!first) first = &r;
        ++refusedFits;
      }
    if (refusedFits >= kFitsRefused)
      fail(QStringLiteral("it refuses %1 on %2, which follows the order").arg(RankName(first->Rank), RankName(first->TopRank)));
  }
  if (!why.isEmpty()) return {Verdict::Fails, why};
  // Visits the refusals of the piles while they showed the words: for each pile and
  // text, the kinds of pile whose cards it refused.
  auto refusedWhileSaid = [&](auto Visit) {
    for (int p : Piles) {
      if (p < 0 || static_cast<size_t>(p) >= T.Refusals.size()) continue;
      const std::vector<std::uint16_t>& byTip = T.Refusals[static_cast<size_t>(p)];
      for (size_t tip = 0; tip < byTip.size(); ++tip)
        if (byTip[tip] && (saying[tip] || own)) Visit(byTip[tip]);
    }
  };
  // A pile of one card: one that held a card refused every card by every route while
  // it showed the words, and an empty one took a card from a player.
  if (C.Kind == Type::Capacity && C.Most == 1) {
    bool takes = false, refuses = false;
    for (const Answer& a : T.Answers)
      takes = takes || (InPiles(Piles, a.Target) && a.TopRank == 0 && a.Accepted && (a.Routes & Route::Player));
    refusedWhileSaid([&](std::uint16_t) { refuses = true; });
    if (takes && refuses) ++support;
  }
  // Nothing went on the piles: their refusals, while they showed the words, confirm it.
  if (!support && (C.Kind == Type::NoBuilding || C.Kind == Type::NoBuildingWithin))
    refusedWhileSaid([&](std::uint16_t From) {
      if (C.Kind == Type::NoBuilding || (From & (1u << static_cast<unsigned>(Kind)))) ++support;
    });
  // An empty pile no player meets with other cards around: one that never empties, or
  // one the game refills at once while the piles it refills it from hold cards.
  if (emptyClaim && !tried && !EmptiedInPlay(T, Piles)) {
    std::set<PileKind> from;
    for (int p : Piles) {
      if (NeverEmpties(T, p)) return {Verdict::Fails, NeverEmptiesWhy()};
      for (unsigned k = 0; k < 16; ++k)
        if (RefillSources(T, p) & (1u << k)) from.insert(static_cast<PileKind>(k));
    }
    if (!from.empty()) return {Verdict::Fails, RefilledAtOnceWhy(from)};
  }
  // What an empty pile takes is a move the player makes: the words hold only where a
  // player was seen to make it, by some route, in a position the game reached.
  if ((C.Kind == Type::EmptyRanks || C.Kind == Type::EmptyAny) && !support)
    return {Verdict::Fails, tried ? NoPlayerMove() : NeverSeenEmpty()};
  // A rule nobody could follow: the cards it names were offered and always refused.
  if (!support && refused) return {Verdict::Fails, QStringLiteral("it refuses the cards it names")};
  // Many cards met the empty pile and never one it names: the game brings those there
  // by itself, or never.
  auto playable = [&] {  // some card of a named rank went somewhere in play
    if (C.RankFromTip) return false;
    for (int r : C.Ranks)
      if (T.RanksOffered & (1u << r)) return true;
    return false;
  };
  if (C.Kind == Type::EmptyRanks && !support && !namedOffers && tried >= kEnoughOffers && !playable())
    return {Verdict::Fails, QStringLiteral("no card it names ever comes to it")};
  return {support ? Verdict::Holds : Verdict::Untried, {}};
}

StageJudgement JudgeByStage(const Claim& C, const QString& Sentence, const std::vector<int>& Piles, PileKind Kind,
                            const GameTrials& T) {
  StageJudgement out;
  const std::uint16_t asked = StagesAsked(T);
  for (int s = 0; s < Stage::Count; ++s) {
    const auto stage = static_cast<std::uint8_t>(s);
    if (!(asked & (1u << s)) || !InStage(C, stage)) continue;
    Claim c = C;
    c.Stage = stage;
    c.Until = static_cast<std::uint8_t>((Stage::Count - 1) & ~s);
    c.Always = true;
    const Judgement j = Judge(c, Sentence, Piles, Kind, T);
    if (j.Result == Verdict::Holds) out.Holds |= static_cast<std::uint16_t>(1u << s);
    // Words that fail for want of a player's move there, or of a card on a stock, tell
    // nothing the piles did against them.
    if (j.Result != Verdict::Fails || ForWantOfAPlayer(j.Why) || j.Why == NeverHoldsACard()) continue;
    out.Fails |= static_cast<std::uint16_t>(1u << s);
    if (out.Why.isEmpty()) out.Why = QStringLiteral("with %1, %2").arg(StageName(s), j.Why);
  }
  return out;
}

std::uint8_t PartingStage(const StageJudgement& S, bool& Until) {
  for (const std::uint8_t bit : {Stage::Founded, Stage::Passed, Stage::ReserveOut}) {
    bool holdWith = false, holdWithout = false, failWith = false, failWithout = false;
    for (int s = 0; s < Stage::Count; ++s) {
      if (S.Holds & (1u << s)) ((s & bit) ? holdWith : holdWithout) = true;
      if (S.Fails & (1u << s)) ((s & bit) ? failWith : failWithout) = true;
    }
    if (holdWithout && !holdWith && failWith && !failWithout) {
      Until = true;
      return bit;
    }
    if (holdWith && !holdWithout && failWithout && !failWith) {
      Until = false;
      return bit;
    }
  }
  return 0;
}

bool OwnWords(const QString& Sentence) {
  const QString s = Sentence.simplified();
  for (const char* start : {"An empty", "Nothing you play", "Cards go on it", "Runs ", "Its cards go", "Its cards also go",
                            "It never holds a card", "A click on the stock deals"})
    if (s.startsWith(QLatin1String(start))) return true;
  for (const std::uint8_t stage : {Stage::Founded, Stage::Passed, Stage::ReserveOut})
    if (s.startsWith(StageWords(stage) + QStringLiteral(", ")) || s.startsWith(UntilWords(stage) + QStringLiteral(", ")))
      return true;
  return false;
}

bool FromLandingsOnly(const Claim& C, const std::vector<int>& Piles, const GameTrials& T) {
  const bool empty = C.Kind == Type::EmptyRanks || (C.Kind == Type::EmptyAny && !C.From.empty());
  if (!empty && C.Kind != Type::Build) return false;
  bool landed = false;
  for (const Answer& a : T.Answers) {
    if (!a.Accepted || !(a.Routes & Route::Player) || !InPiles(Piles, a.Target) || (a.TopRank == 0) != empty || a.TopDown ||
        !InStage(C, a.Stage))
      continue;
    if (a.Routes & (Route::Rule | Route::Drag)) return false;
    landed = true;
  }
  return landed;
}

std::uint16_t StagesAskedEmpty(const std::vector<int>& Piles, const GameTrials& T) {
  std::uint16_t asked = 0;
  for (const Answer& a : T.Answers)
    if (a.TopRank == 0 && InPiles(Piles, a.Target) && (!a.Accepted || (a.Routes & Route::Player)))
      asked |= static_cast<std::uint16_t>(1u << a.Stage);
  return asked;
}

std::uint16_t StagesAsked(const GameTrials& T) {
  std::uint16_t asked = 0;
  // The positions a player stands in: not the deal before its first check tick, whose
  // cards the game moves on by itself.
  for (const Answer& a : T.Answers)
    if (!a.Accepted || (a.Routes & Route::Player)) asked |= static_cast<std::uint16_t>(1u << a.Stage);
  return asked;
}

std::vector<std::pair<QString, Claim>> HandEmptyWords(const QString& Text, PileKind Kind, const PileName& Name) {
  std::vector<std::pair<QString, Claim>> out;
  static const QRegularExpression clauses(QStringLiteral(R"((?<=[.!?;:])\s+)"));
  static const QRegularExpression subject = Re(R"(^An empty ((\w+)(?: (\w+))?) takes\b)");
  static const QRegularExpression rowWord = Re(R"(\b(?:rows?|columns?)\b)");
  QString own;
  if (Name.One) {
    own = QString::fromUtf8(Name.One).toLower();
    if (own.endsWith(QLatin1String(" pile"))) own.chop(5);
  }
  // The kinds of pile a clause names (rows and columns are the tableau), and whether it
  // names the piles the page calls by a name of their own; Lead: whether its first three
  // words do, as the subject of the clause ("The twelve tableau piles build ...").
  auto names = [&](const QString& Clause, bool& Own, bool& Lead) {
    QString rest = Clause.toLower();
    const QString lead = rest.section(QLatin1Char(' '), 0, 2);
    Own = !own.isEmpty() && rest.contains(own);
    Lead = Own && lead.contains(own.section(QLatin1Char(' '), 0, 0));
    if (Own) rest.remove(own);
    std::set<PileKind> kinds = KindsIn(rest);
    if (rowWord.match(rest).hasMatch()) kinds.insert(PileKind::Tableau);
    Lead = Lead || !KindsIn(lead).empty() || rowWord.match(lead).hasMatch();
    return kinds;
  };
  for (const Paragraph& paragraph : Paragraphs(Text)) {
    QStringList before;  // the clauses of the paragraph before the one read
    for (QString clause : paragraph.Text.split(clauses, Qt::SkipEmptyParts)) {
      clause = clause.trimmed();
      if (clause.startsWith(QLatin1String("- "))) clause = clause.mid(2);
      if (clause.endsWith(QLatin1Char(';')) || clause.endsWith(QLatin1Char(':'))) clause.chop(1);
      before << clause;
      // A clause opened by a stage of its own ("Once the reserve is empty, an empty
      // tableau pile takes any card or run") speaks of that stage, within its paragraph's.
      const QString said = clause;
      const Paragraph opening = OpeningOf(clause);
      if ((opening.Stage || opening.Until) && clause.contains(QStringLiteral(", "))) clause = clause.section(QStringLiteral(", "), 1);
      const QRegularExpressionMatch m = subject.match(clause);
      if (!m.hasMatch()) continue;
      const QString word = m.captured(2).toLower();
      std::optional<PileKind> kind = KindOfWord(word);
      if (!kind && (word.startsWith(QLatin1String("row")) || word.startsWith(QLatin1String("column")))) kind = PileKind::Tableau;
      bool named = !own.isEmpty() && m.captured(1).toLower().startsWith(own);
      // "An empty pile takes ...": the piles the clause just before it in the paragraph
      // speaks of, where they are its subject and the only piles it names ("The tableau
      // builds one card at a time; an empty pile takes nothing."). A pile named further
      // on in a clause, or further back, may well be another than the one meant.
      if (!kind && !named && word == QLatin1String("pile") && before.size() >= 2) {
        bool ownNamed = false, lead = false;
        const std::set<PileKind> kinds = names(before[before.size() - 2], ownNamed, lead);
        if (lead && ownNamed && kinds.empty()) named = true;
        else if (lead && !ownNamed && kinds.size() == 1) kind = *kinds.begin();
      }
      if (!named && (Name.One || kind != Kind)) continue;
      std::optional<Claim> c = ReadClaim(clause, true);
      if (!c) continue;
      c->Stage = paragraph.Stage | opening.Stage;
      c->Until = paragraph.Until | opening.Until;
      out.emplace_back(said, *c);
    }
  }
  return out;
}

bool AtOdds(const Claim& A, const Claim& B) {
  // Rules of stages of a game that never meet say nothing against each other.
  if ((A.Stage & B.Until) || (B.Stage & A.Until)) return false;
  auto takes = [](const Claim& C) { return C.Kind == Type::EmptyAny || C.Kind == Type::EmptyRanks; };
  if (!takes(A) && !takes(B)) return false;
  if (A.Kind == Type::EmptyNothing || B.Kind == Type::EmptyNothing) return A.Kind != B.Kind;
  if (!takes(A) || !takes(B)) return false;
  if (A.RankFromTip || B.RankFromTip) return false;
  if (A.Kind == Type::EmptyRanks && B.Kind == Type::EmptyRanks) return A.Ranks != B.Ranks;
  if (A.Kind == Type::EmptyAny && B.Kind == Type::EmptyAny)
    return !A.From.empty() && !B.From.empty() && A.From != B.From;
  // Any card against some ranks only: at odds unless the any card comes only from
  // some piles, which the ranks may be all those piles give.
  const Claim& any = A.Kind == Type::EmptyAny ? A : B;
  return any.From.empty();
}

std::optional<Claim> ReadRunWords(const QString& Sentence) {
  // "Only runs of one suit can be moved together", "A run in alternate colours moves as
  // a unit, however long", "A group in sequence of one colour moves as a unit": the
  // runs a sentence says move, by the relation of their cards.
  static const QRegularExpression runs = Re(
      R"(\b(?:runs?|groups?)(?: in sequence)?(?: down| up)?(?: of| in)? (one suit|suit|alternate colours|one colour|regardless of suit)\b[^:;]*?\b(?:moves?|may be moved|can be moved)\b(?: together| as a unit| onto))");
  // "A group need not be in order to move", "... with all the cards lying on it,
  // whether or not they are in sequence": any group moves, whatever its order.
  static const QRegularExpression anyOrder =
      Re(R"(\b(?:groups?|runs?)\b[^.;:]*\bneed not be in (?:order|sequence)\b|\bwhether or not they are in (?:order|sequence)\b)");
  if (anyOrder.match(Sentence).hasMatch()) {
    Claim c;
    c.Kind = Type::Group;
    c.AnyRun = true;
    return c;
  }
  const QRegularExpressionMatch m = runs.match(Sentence);
  // A sentence that also lets other groups move says more than one order.
  if (!m.hasMatch() || Sentence.contains(QLatin1String("same rank")) || Sentence.contains(QLatin1String("whatever the order")))
    return std::nullopt;
  Claim c;
  c.Kind = Type::Group;
  QString relation = m.captured(1);
  if (relation == QLatin1String("suit") || relation == QLatin1String("one suit")) relation = QStringLiteral("in suit");
  c.Shape = ShapeOf(QStringLiteral("up down"), relation);
  return c.Shape ? std::optional<Claim>(c) : std::nullopt;
}

namespace {

// "You cannot start a foundation yourself: ...", "Any Six may start a foundation": who
// starts the foundations, in a page's own words.
std::optional<Claim> ReadStartWords(const QString& Sentence) {
  static const QRegularExpression cannot = Re(R"(^(?:You|The player) cannot start (?:an empty |a )?foundation\b)");
  static const QRegularExpression any = Re(R"(^Any (card|\w+) may start (?:an empty|a) foundation\.?$)");
  Claim c;
  if (cannot.match(Sentence).hasMatch()) {
    c.Kind = Type::EmptyNothing;
    return c;
  }
  const QRegularExpressionMatch m = any.match(Sentence);
  if (!m.hasMatch()) return std::nullopt;
  if (m.captured(1).compare(QLatin1String("card"), Qt::CaseInsensitive) == 0) {
    c.Kind = Type::EmptyAny;
    return c;
  }
  QString rank = m.captured(1);
  if (rank.endsWith(QLatin1Char('s'))) rank.chop(1);
  // "Any Six": the ranks Two to Ten by their words.
  const int n = NumberWord(rank);
  const int r = n >= 2 && n <= 10 ? n : RankOf(rank);
  if (!r) return std::nullopt;
  c.Kind = Type::EmptyRanks;
  c.Ranks = {r};
  return c;
}

}  // namespace

namespace {

// The piles a phrase of a page's own words names, a group for each kind of pile it
// names, in the order it names them: the piles the page calls by a name of their own
// where the phrase uses the name ("a card in a cell": the one-card piles whose status
// bar speaks of the reserve), and the piles of each kind whose word it uses. Kinds:
// besides, the kinds the phrase names, those of no pile of the game included.
std::vector<std::vector<int>> PilesCalled(QString Phrase, const GameTrials& T, std::set<PileKind>* Kinds = nullptr) {
  std::vector<std::pair<qsizetype, std::vector<int>>> found;  // where the phrase names them
  Phrase = Phrase.toLower();
  for (const QString& name : std::set<QString>(T.Names.begin(), T.Names.end())) {
    if (name.isEmpty()) continue;
    const QRegularExpression word(QStringLiteral(R"(\b%1s?\b)").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = word.match(Phrase);
    if (!m.hasMatch()) continue;
    std::vector<int> piles;
    for (size_t j = 0; j < T.Names.size() && j < T.Kinds.size(); ++j)
      if (T.Names[j] == name) piles.push_back(static_cast<int>(j));
    if (Kinds && !piles.empty()) Kinds->insert(T.Kinds[static_cast<size_t>(piles.front())]);
    found.emplace_back(m.capturedStart(), std::move(piles));
    // Its word is the name's here, not a kind's.
    Phrase.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QLatin1Char(' ')));
  }
  std::set<PileKind> seen;
  for (auto it = KindWordRe().globalMatch(Phrase); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const std::optional<PileKind> k = KindOfWord(m.captured(1));
    if (!k || !seen.insert(*k).second) continue;
    if (Kinds) Kinds->insert(*k);
    std::vector<int> piles;
    for (size_t j = 0; j < T.Kinds.size(); ++j)
      if (T.Kinds[j] == *k) piles.push_back(static_cast<int>(j));
    if (!piles.empty()) found.emplace_back(m.capturedStart(), std::move(piles));
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  std::vector<std::vector<int>> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

// Words of a page's own that the cards of some piles go only to piles of some kinds:
// "A cell card plays only to a foundation.", "a card in a cell may only go to a
// foundation", "Only a tableau pile's top card moves, and only to a foundation.",
// "Tableau cards never move to another tableau pile, only to the foundations." Each
// clause is read alone; one that holds only at some stage of the game ("While the
// stock lasts, ...") states no rule to hold at every stage, and is not read. Subjects:
// the words that name the piles whose cards go.
std::optional<Claim> ReadOnlyWords(const QString& Sentence, QStringList& Subjects) {
  static const QRegularExpression stage = Re(R"(\b(?:while|once|until|unless|when|whenever|after|before|if|as long as)\b)");
  static const QRegularExpression goesOnly = Re(
      R"(^(.+?) (?:cards? |top cards? )?(?:goes|go|plays|play) only (?:to|into|onto) ([^,;]+?)(?:,.*)?$)");
  static const QRegularExpression mayOnly = Re(
      R"(^(.+?) (?:may|can) (?:only go|go only|only be played|be played only|only be moved|be moved only) (?:to|into|onto) ([^,;]+?)(?:,.*)?$)");
  static const QRegularExpression onlyMoves =
      Re(R"(^Only (.+?) (?:moves|move|can move|may move|can be played|may be played), and only (?:to|into|onto) ([^,;]+?)(?:,.*)?$)");
  static const QRegularExpression neverWithin =
      Re(R"(^(.+?) never moves? to another [\w ]+?, only (?:to|into|onto) ([^,;]+?)(?:,.*)?$)");
  // "The reserve can only be emptied onto the foundations."
  static const QRegularExpression emptiedOnly =
      Re(R"(^(.+?) (?:can|may) (?:only be emptied|be emptied only) (?:to|into|onto) ([^,;]+?)(?:,.*)?$)");
  static const QRegularExpression clauses(QStringLiteral("[;:]"));
  for (QString clause : Sentence.split(clauses, Qt::SkipEmptyParts)) {
    clause = clause.trimmed();
    if (clause.endsWith(QLatin1Char('.'))) clause.chop(1);
    if (stage.match(clause).hasMatch()) continue;
    for (const QRegularExpression* form : {&onlyMoves, &neverWithin, &goesOnly, &mayOnly, &emptiedOnly}) {
      const QRegularExpressionMatch m = form->match(clause);
      if (!m.hasMatch()) continue;
      const QString to = m.captured(2).trimmed();
      // "to a foundation or, a Queen, to the Queens pile": the piles named run on past
      // the comma.
      if (to.endsWith(QLatin1String(" or")) || to.endsWith(QLatin1String(" and"))) break;
      // The piles of the last part of the subject: "Two-pack games with eight
      // foundations, a reserve whose cards may only go ...".
      QString subject = m.captured(1);
      subject = subject.mid(subject.lastIndexOf(QLatin1Char(',')) + 1);
      Claim c;
      c.Kind = Type::Sources;
      c.Only = true;
      c.Always = true;
      Subjects = {subject, to};
      return c;
    }
  }
  return std::nullopt;
}

}  // namespace

namespace {

// A hand-written sentence read as a claim about some piles.
struct HandClaim {
  QString Sentence;
  Claim C;
  std::vector<int> Piles;
  PileKind Kind = PileKind::Other;
};

std::vector<HandClaim> HandClaims(const QString& Text, const GameTrials& T) {
  std::vector<HandClaim> out;
  if (!T.SameLayout) return out;
  static const QRegularExpression gap(QStringLiteral(R"((?<=[.!?])\s+)"));
  // A paragraph opened by a stage of the game speaks of that stage in every sentence.
  for (const Paragraph& paragraph : Paragraphs(Text)) {
    for (QString sentence : paragraph.Text.split(gap, Qt::SkipEmptyParts)) {
      sentence = sentence.trimmed();
      if (sentence.startsWith(QLatin1String("- "))) sentence = sentence.mid(2);
      std::optional<PileKind> kind = EmptyPileNamed(sentence);
      std::optional<Claim> claim = kind ? ReadClaim(sentence, true) : std::nullopt;
      if (!kind && (claim = ReadRunWords(sentence))) kind = PileKind::Tableau;
      if (!kind && (claim = ReadStartWords(sentence))) kind = PileKind::Foundation;
      QStringList subjects;
      if (!kind && (claim = ReadOnlyWords(sentence, subjects))) {
        claim->Stage = paragraph.Stage;
        claim->Until = paragraph.Until;
        // Held for each kind of pile whose cards the words send, against the kinds of
        // pile they name to receive them.
        PilesCalled(subjects[1], T, &claim->To);
        if (claim->To.empty()) continue;
        for (const std::vector<int>& piles : PilesCalled(subjects[0], T)) {
          const PileKind from = T.Kinds[static_cast<size_t>(piles.front())];
          claim->From = {from};
          out.push_back({sentence, *claim, piles, from});
        }
        continue;
      }
      if (!claim) continue;
      claim->Always = true;
      claim->Stage = paragraph.Stage;
      claim->Until = paragraph.Until;
      std::vector<int> piles;
      for (size_t i = 0; i < T.Kinds.size(); ++i)
        if (T.Kinds[i] == *kind) piles.push_back(static_cast<int>(i));
      out.push_back({sentence, *claim, piles, *kind});
    }
  }
  return out;
}

}  // namespace

std::vector<JudgedSentence> JudgeHandWords(const QString& Text, const GameTrials& T) {
  std::vector<JudgedSentence> out;
  for (const HandClaim& h : HandClaims(Text, T)) out.push_back({h.Sentence, Judge(h.C, h.Sentence, h.Piles, h.Kind, T)});
  return out;
}

std::vector<JudgedSentence> StageBoundWords(const QString& Text, const GameTrials& T) {
  std::vector<JudgedSentence> out;
  for (const HandClaim& h : HandClaims(Text, T))
    if (const StageJudgement by = JudgeByStage(h.C, h.Sentence, h.Piles, h.Kind, T); by.Holds && by.Fails)
      out.push_back({h.Sentence, {Verdict::Fails, by.Why}});
  return out;
}

const char* const WordsDoNotHold = "The status bar's words here do not always hold in this game.";
const char* const RulesBelowCards = "The rules below tell what these piles do.";
const char* const RulesBelowEmpty = "The rules below tell what an empty pile takes.";

bool WordsTell(const QString& Words, PileKind Kind, const PileName& Name, bool Empty) {
  QStringList names;
  QString word = KindLabel(Kind, 1).toLower();
  if (Kind != PileKind::Other && Kind != PileKind::Display && Kind != PileKind::OutOfPlay) names << word.section(QLatin1Char(' '), 0, 0);
  if (Name.One) {
    QString own = QString::fromUtf8(Name.One).toLower();
    if (own.endsWith(QLatin1String(" pile"))) own.chop(5);
    names << own;
  }
  // A clause that names the piles and then what they take: "An empty tableau pile of
  // the upper rows takes ...", "an emptied reserve is refilled ...", "the tableau
  // builds down ...".
  static const QRegularExpression gap(QStringLiteral(R"((?<=[.!?;:])\s+)"));
  for (const QString& sentence : Words.toLower().split(gap, Qt::SkipEmptyParts))
    for (const QString& n : names) {
      const QString pile = QStringLiteral(R"(\b%1s?\b)").arg(QRegularExpression::escape(n));
      const QString pattern =
          Empty ? QStringLiteral(R"(\bempt(?:y|ied)\b(?:[^.;:]*\b(?:and|or)\b)?[^.;:,]*?%1[^.;:]*?\b(?:takes?|is filled|are filled|(?:can|may) be filled|is refilled|are refilled|never takes|gets)\b|%1[^.;:]*?\b(?:emptied|empty)\b[^.;:]*?\b(?:takes?|is filled|is refilled|are refilled)\b)")
                      .arg(pile)
                : QStringLiteral(R"(%1[^.;:]*?\b(?:builds?|is built|are built|takes?)\b|\b(?:build|built)\b[^.;:]*?%1)").arg(pile);
      if (QRegularExpression(pattern).match(sentence).hasMatch()) return true;
    }
  return false;
}

QString RulesBelow(const HelpTexts& T, int Game) {
  return T.Field(Game, QStringLiteral("Play")) + QLatin1Char('\n') + T.Field(Game, QStringLiteral("Automatic"));
}

std::vector<JudgedSentence> JudgeAutoWords(const QString& Text, const GameTrials& T) {
  std::vector<JudgedSentence> out;
  if (!T.SameLayout) return out;
  static const QRegularExpression gap(QStringLiteral(R"((?<=[.!?])\s+)"));
  // The parts of a sentence that each say what goes up: "...; with Autoplay on, other
  // cards that fit go up too", "Aces go up ..., and every tableau card that fits ...".
  static const QRegularExpression parts = Re(R"(;|:|,? and (?=every\b|other\b|all\b|with\b))");
  static const QRegularExpression goesUp =
      Re(R"(\b(?:go|goes|are played|is played)\b.*\b(?:by themselves|by itself|as soon as|too|automatically)\b|\bgo(?:es)? up\b)");
  // Words that limit what goes up, or say what does not: not a claim that every card of
  // the kind goes.
  static const QRegularExpression limited = Re(R"(\b(?:only|never|not|nothing|no|safe|unless|but|before)\b)");
  // Words that hold at some stage of a game or for some members of a family ("After
  // that", "where the tableau is built down in suit"), or for some foundations only
  // ("an Ace foundation"): the trials cannot tell when or where they apply.
  static const QRegularExpression conditional =
      Re(R"(\b(?:where|after that|once|until|when|while|if|one of each)\b|\b(?:Ace|King|up|down|upper|lower) foundations?\b)");
  // A stage the trials can tell: the base of the foundations chosen, which the parts
  // after it in the sentence hold from.
  static const QRegularExpression baseChosen =
      Re(R"(\bonce (?:the base is chosen|the base is set|a foundation is started|the first foundation card is played)\b,?)");
  static const QRegularExpression bothSettings = Re(R"(\beven with Autoplay (?:switched )?off\b|\bwhatever the Autoplay setting\b)");
  static const QRegularExpression autoplayOn = Re(R"(\bwith Autoplay on\b)");
  static const QRegularExpression fits = Re(R"(\bcards?\b[^,;]*?\bthat fits?\b)");
  static const QRegularExpression base = Re(R"(\bbase cards?\b|\bcards? of the base rank\b)");
  static const QRegularExpression rankWords =
      Re(R"(\b(Aces|Twos|Threes|Fours|Fives|Sixes|Sevens|Eights|Nines|Tens|Jacks|Queens|Kings)\b)");
  static const std::map<QString, int> plural = {
      {QStringLiteral("aces"), 1},   {QStringLiteral("twos"), 2},   {QStringLiteral("threes"), 3}, {QStringLiteral("fours"), 4},
      {QStringLiteral("fives"), 5},  {QStringLiteral("sixes"), 6},  {QStringLiteral("sevens"), 7}, {QStringLiteral("eights"), 8},
      {QStringLiteral("nines"), 9},  {QStringLiteral("tens"), 10},  {QStringLiteral("jacks"), 11}, {QStringLiteral("queens"), 12},
      {QStringLiteral("kings"), 13}};
  for (QString sentence : Text.split(gap, Qt::SkipEmptyParts)) {
    sentence = sentence.trimmed();
    if (sentence.startsWith(QLatin1String("- "))) sentence = sentence.mid(2);
    bool onOnly = false;  // a part after "With Autoplay on" speaks of the game with Autoplay on
    bool based = false;   // a part after "Once the base is chosen" speaks of the game from then on
    for (QString part : sentence.split(parts, Qt::SkipEmptyParts)) {
      part = part.trimmed();
      if (baseChosen.match(part).hasMatch()) {
        based = true;
        part.remove(baseChosen);
      }
      if (autoplayOn.match(part).hasMatch()) onOnly = true;
      if (bothSettings.match(part).hasMatch()) onOnly = false;
      if (!goesUp.match(part).hasMatch() || limited.match(part).hasMatch() || conditional.match(part).hasMatch()) continue;
      std::set<int> ranks;
      for (auto it = rankWords.globalMatch(part); it.hasNext();) ranks.insert(plural.at(it.next().captured(1).toLower()));
      const bool anyFit = fits.match(part).hasMatch();
      const bool bases = base.match(part).hasMatch();
      if (ranks.empty() && !anyFit && !bases) continue;
      // The piles the cards go up from: those the words name, else any.
      std::set<PileKind> from;
      PilesCalled(part, T, &from);
      from.erase(PileKind::Foundation);
      auto said = [&](const StayedCard& C) {
        if (onOnly && !C.Autoplay) return false;
        if (based && !C.Base) return false;
        if (!from.empty() && !from.count(C.From)) return false;
        // A card that fits a foundation already started: the first card of an empty one
        // is a base card, which the words on base cards and ranks speak of.
        if (anyFit) return !C.TargetEmpty;
        if (!C.TargetEmpty) return false;
        return ranks.count(C.Rank) || (bases && C.Base && C.Rank == C.Base);
      };
      Judgement j;
      for (const StayedCard& c : T.Stayed) {
        if (!said(c)) continue;
        j.Result = Verdict::Fails;
        const QString pile = KindWords({c.From}).isEmpty() ? QStringLiteral("another pile") : KindWords({c.From});
        j.Why = QStringLiteral("%1 on %2 fits a foundation and stays there through %3 check ticks with Autoplay %4")
                    .arg(RankName(c.Rank), pile)
                    .arg(c.Ticks)
                    .arg(c.Autoplay ? QStringLiteral("on") : QStringLiteral("off"));
        if (!(T.AutoUpFrom & (1u << static_cast<unsigned>(c.From))))
          j.Why += QStringLiteral("; the check tick never moved a card up from %1").arg(pile);
        break;
      }
      if (j.Result != Verdict::Fails) {
        bool moved = false;
        for (int k = 0; k < 16; ++k)
          if ((T.AutoUpFrom & (1u << k)) && (from.empty() || from.count(static_cast<PileKind>(k)))) moved = true;
        j.Result = moved ? Verdict::Holds : Verdict::Untried;
      }
      out.push_back({part, j});
    }
  }
  return out;
}

namespace {

// How the first card comes to an empty pile that takes nothing a player plays, where
// the trials saw it come.
constexpr QLatin1String kFilledByGame("; the game moves the first card there itself");
constexpr QLatin1String kFilledByStock("; a click on the stock deals the first card there");

QString RankWords(int R) {
  const QString n = RankName(R);
  return R >= 2 && R <= 10 ? QStringLiteral("a ") + n : n;
}

}  // namespace

QString DescribeEmpty(const std::vector<int>& Piles, const QString& Label, const GameTrials& T, std::uint8_t Stage,
                      bool Before) {
  std::set<int> ranks;
  std::set<PileKind> from, refusedFrom;
  bool runs = false, movable = false, refusedMovable = false;
  std::map<PileKind, bool> kindRefused;
  bool byItself = false, byStock = false;  // the game put a card on an empty pile itself; a click on the stock did
  // The sentence, opened by the words of the stage it speaks of.
  auto from_ = [&](const QString& Sentence) { return Stage ? InStageWords(Stage, Before, Sentence) : Sentence; };
  // Piles the game was seen to refill at once stand empty only once what refills them
  // has run out: where none of them was asked so, what the other piles of the line took
  // says nothing of them (Selective Canfield's fifth tableau pile, which never takes a
  // card, beside four the reserve refills).
  std::vector<int> refilled;
  for (int p : Piles)
    if (p >= 0 && static_cast<size_t>(p) < T.RefilledFrom.size() && T.RefilledFrom[static_cast<size_t>(p)]) refilled.push_back(p);
  if (!refilled.empty() && std::none_of(T.Answers.begin(), T.Answers.end(), [&](const Answer& A) {
        return A.TopRank == 0 && InPiles(refilled, A.Target) && (!A.Accepted || (A.Routes & Route::Player));
      }))
    return {};
  for (const Answer& a : T.Answers) {
    if (!InPiles(Piles, a.Target) || a.TopRank != 0 || (Stage && ((a.Stage & Stage) == Stage) == Before)) continue;
    if (a.Accepted && !(a.Routes & Route::Player)) {
      byItself = byItself || (a.Routes & Route::Auto);
      byStock = byStock || (a.Routes & Route::Stock);
      continue;
    }
    if (a.Accepted) {
      ranks.insert(a.Rank);
      from.insert(a.From);
      runs = runs || a.Run > 1;
    } else if (a.Movable) {
      refusedMovable = true;
      refusedFrom.insert(a.From);
    }
    movable = movable || a.Movable;
  }
  if (!movable) return {};
  if (ranks.empty())
    return from_(QStringLiteral("Nothing you play goes on an empty %1%2.")
                     .arg(Label, byItself  ? QString(kFilledByGame)
                                 : byStock ? QString(kFilledByStock)
                                           : QString()));
  if (!refusedMovable) return from_(QStringLiteral("An empty %1 takes any card.").arg(Label));
  bool sourcesOnly = true;  // every refusal comes from a kind that never fed the pile
  for (PileKind k : refusedFrom) sourcesOnly = sourcesOnly && !from.count(k);
  if (sourcesOnly && !KindWords(from).isEmpty())
    return from_(QStringLiteral("An empty %1 takes any card from %2, and none from elsewhere.").arg(Label, KindWords(from)));
  if (ranks.size() <= 2) {
    QStringList words;
    for (int r : ranks) words << RankWords(r);
    return from_(QStringLiteral("An empty %1 takes only %2%3.")
                     .arg(Label, words.join(QStringLiteral(" or ")),
                          runs && ranks.size() == 1 ? QStringLiteral(" or a run headed by one") : QString()));
  }
  return {};
}

namespace {

// An order in the page's own words ("up or down in suit"); none of the words of the
// relation names a direction.
std::uint16_t OrderShape(const char* Words) { return ShapeOf(QLatin1String(Words), QLatin1String(Words)); }

// The orders a page may state, in its own words.
constexpr const char* kOrders[] = {
    "down in suit",
    "up in suit",
    "down in alternate colours",
    "up in alternate colours",
    "down in one colour",
    "up in one colour",
    "down regardless of suit",
    "up regardless of suit",
    "up or down in suit",
    "up or down in alternate colours",
    "up or down regardless of suit",
};

}  // namespace

bool SaysTheGameFillsIt(const QString& Sentence) {
  return Sentence.endsWith(QString(kFilledByGame) + QLatin1Char('.')) ||
         Sentence.endsWith(QString(kFilledByStock) + QLatin1Char('.'));
}

QString DescribeBuilding(const std::vector<int>& Piles, const QString& Label, const GameTrials& T, std::uint8_t Stage,
                         bool Before) {
  std::vector<const Answer*> accepted;
  bool movable = false;
  auto inStage = [&](std::uint8_t S) { return !Stage || ((S & Stage) != 0) != Before; };
  for (const Answer& a : T.Answers) {
    if (!InPiles(Piles, a.Target) || a.TopRank == 0 || a.TopDown || (a.Accepted && !(a.Routes & Route::Player)) || !inStage(a.Stage))
      continue;
    if (a.Accepted) accepted.push_back(&a);
    movable = movable || a.Movable;
  }
  if (Stage && accepted.empty()) {
    // The refusals of cards some other pile took, in the positions of those stages.
    for (const Answer& r : T.RefusedFits) movable = movable || (InPiles(Piles, r.Target) && inStage(r.Stage));
    return movable ? InStageWords(Stage, Before, QStringLiteral("Nothing you play goes on it.")) : QString();
  }
  if (accepted.empty()) return movable ? QStringLiteral("Nothing you play goes on a %1 that holds cards.").arg(Label) : QString();
  for (const char* words : kOrders) {
    Claim c;
    c.Kind = Type::Build;
    c.Shape = OrderShape(words);
    if (std::all_of(accepted.begin(), accepted.end(), [&](const Answer* a) { return Follows(c, *a, T.RanksInPlay); }))
      return InStageWords(Stage, Before, QStringLiteral("Cards go on it %1.").arg(QLatin1String(words)));
  }
  return {};
}

QString DescribeRuns(const std::vector<int>& Piles, const GameTrials& T) {
  std::uint16_t shape = 0xFFFF;
  bool any = false;
  // A run put into an empty pile is told by the empty-pile line: a game may move runs
  // only there (Harp, a King with its run), and then no run moves onto a card.
  for (const Answer& a : T.Answers) {
    if (!InPiles(Piles, a.Source) || !a.Accepted || a.Run < 2 || a.TopRank == 0 ||
        !(a.Routes & (Route::Rule | Route::Drag)))
      continue;
    shape &= a.Shape;
    any = true;
  }
  if (!any) return {};
  for (const char* words : kOrders) {
    const std::uint16_t s = OrderShape(words);
    if ((shape & s) == s)
      return QStringLiteral("Runs %1 move as a unit.").arg(QLatin1String(words));
  }
  return {};
}

QString DescribeSources(const std::vector<int>& Piles, const GameTrials& T) {
  std::set<PileKind> reached;
  // While the piles showed the words they had at the deal: a game may change its rules,
  // and its words with them, later in the game (Little Spider's empty stock).
  for (const Answer& a : T.Answers)
    if (InPiles(Piles, a.Source) && a.Accepted && a.SourceAsDealt && (a.Routes & Route::Player))
      reached.insert(T.Kinds[static_cast<size_t>(a.Target)]);
  const QString kinds = KindWords(reached);
  return kinds.isEmpty() ? QString() : QStringLiteral("Its cards go only to %1.").arg(kinds);
}

QString DescribeOtherSources(const Claim& C, const std::vector<int>& Piles, PileKind Kind, const GameTrials& T) {
  if (C.Kind != Type::Sources || C.To.empty() || (!C.From.empty() && !C.From.count(Kind))) return {};
  const QString kinds = KindWords(PlayedElsewhere(C.To, Piles, T));
  return kinds.isEmpty() ? QString() : QStringLiteral("Its cards also go to %1.").arg(kinds);
}

QString DescribeStockClick(const GameTrials& T) {
  std::set<PileKind> got;
  for (size_t i = 0; i < T.StockGains.size(); ++i)
    if (T.StockGains[i]) got.insert(T.Kinds[i]);
  if (got.empty()) return {};
  if (got.size() == 1) {
    // The same count on every pile of the kind, on some click: "four cards onto each".
    std::uint32_t common = ~0u;
    for (size_t i = 0; i < T.Kinds.size(); ++i)
      if (T.Kinds[i] == *got.begin()) common &= i < T.StockGains.size() ? T.StockGains[i] : 0;
    static const char* const words[] = {"", "one card", "two cards", "three cards", "four cards", "five cards"};
    int n = 0;
    for (int b = 1; b <= 5 && !n; ++b)
      if (common & (1u << b)) n = b;
    int piles = 0;
    for (PileKind k : T.Kinds) piles += k == *got.begin();
    if (n && piles > 1) {
      QString kind = KindWords(got).mid(4);  // "the reserve" -> "reserve"
      if (kind.endsWith(QLatin1Char('s'))) kind.chop(1);
      if (kind == QLatin1String("tableau") || kind == QLatin1String("reserve") || kind == QLatin1String("waste")) kind += QLatin1String(" pile");
      return QStringLiteral("A click on the stock deals %1 onto each %2.").arg(QLatin1String(words[n]), kind);
    }
  }
  return QStringLiteral("A click on the stock deals cards onto %1.").arg(KindWords(got));
}

}  // namespace orv::helpgen
