#include "GameFacts.h"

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
#include <utility>

namespace orv::helpgen {

QString KindLabel(PileKind Kind, int Piles) {
  const bool many = Piles > 1;
  switch (Kind) {
    case PileKind::Stock: return QStringLiteral("Stock");
    case PileKind::Waste: return many ? QStringLiteral("Waste piles") : QStringLiteral("Waste");
    case PileKind::Foundation: return many ? QStringLiteral("Foundations") : QStringLiteral("Foundation");
    case PileKind::Tableau: return QStringLiteral("Tableau");
    case PileKind::Reserve: return QStringLiteral("Reserve");
    case PileKind::Cell: return many ? QStringLiteral("Cells") : QStringLiteral("Cell");
    case PileKind::Discard: return many ? QStringLiteral("Discard piles") : QStringLiteral("Discard pile");
    case PileKind::Other: return many ? QStringLiteral("Other piles") : QStringLiteral("Other pile");
    case PileKind::OutOfPlay: return QStringLiteral("Out of play");
  }
  return {};
}

QString PileLabel(PileKind Kind, const PileName& Name, int Piles) {
  if (!Name.One) return KindLabel(Kind, Piles);
  return QString::fromUtf8(Piles > 1 && Name.Many ? Name.Many : Name.One);
}

QString PileUse(PileKind Kind, const PileName& Name) {
  if (Name.For) return QString::fromUtf8(Name.For);
  if (Kind == PileKind::Discard) return QStringLiteral("Takes the cards you discard; nothing comes back from it.");
  return {};
}

namespace {

// The kind a tip names for its own pile: its first capitalised pile word ("Build the
// Tableau", "Play cards from the Reserve", "Click on the Stock"); lower-case words
// name the piles cards go to ("... to the foundations").
std::optional<PileKind> KindFromTip(const QString& Tip) {
  if (Tip.contains(QLatin1String("Pile for discarded"))) return PileKind::Discard;
  static const QRegularExpression word(QStringLiteral(R"(\b(Stock|Waste|Foundation|Tableau|Reserve|Cell)s?\b)"));
  const QRegularExpressionMatch m = word.match(Tip);
  if (!m.hasMatch()) return std::nullopt;
  static const std::map<QString, PileKind> kinds = {
      {QStringLiteral("Stock"), PileKind::Stock},     {QStringLiteral("Waste"), PileKind::Waste},
      {QStringLiteral("Foundation"), PileKind::Foundation}, {QStringLiteral("Tableau"), PileKind::Tableau},
      {QStringLiteral("Reserve"), PileKind::Reserve}, {QStringLiteral("Cell"), PileKind::Cell}};
  return kinds.at(m.captured(1));
}

// Where a game keeps a pile: the single piles by their role, the numbered groups by
// the place in the group (1 the first), other single slots by their number, and piles
// in no slot by their order on the board.
enum class SlotGroup { Stock, Waste, WasteFan, Tableau, Reserve, Foundation, Single, Unslotted };

using Places = std::vector<std::pair<SlotGroup, int>>;

// A game whose tips or slots name some piles wrongly: the piles First..Last of Group
// are of Kind, called Name, and (Later) shown only during the game. Read against the
// game's code and its rules.
struct PileFix {
  int Game;
  SlotGroup Group;
  int First, Last;
  PileKind Kind;
  PileName Name = {};
  bool Later = false;
};

constexpr PileName LockedCards{"Locked card", "Locked cards",
                               "Each lies face down under one of the first seven foundation places and is turned up "
                               "when the foundation above it is complete."};

constexpr PileName Centre{"Centre", "Centre"}, Arms{"Arm", "Arms"}, Corners{"Corner", "Corners"};

const PileFix kPileFixes[] = {
    // Windmill and Dutch Windmill: the centre, the eight arms and the four corners of
    // the windmill, in no slot; the words of their pages name them so.
    {0, SlotGroup::Unslotted, 1, 1, PileKind::Foundation, Centre},
    {0, SlotGroup::Unslotted, 2, 9, PileKind::Tableau, Arms},
    {0, SlotGroup::Unslotted, 10, 13, PileKind::Foundation, Corners},
    // The seven cards locked under the first foundation places, and the foundations,
    // which are put on the board one by one as their base cards go up.
    {1, SlotGroup::Single, 121, 127, PileKind::Other, LockedCards},
    {1, SlotGroup::Single, 1, 8, PileKind::Foundation, {}, true},
    {2, SlotGroup::Single, 121, 127, PileKind::Other, LockedCards},
    {2, SlotGroup::Single, 1, 8, PileKind::Foundation, {}, true},
    {152, SlotGroup::Single, 121, 127, PileKind::Other, LockedCards},
    {152, SlotGroup::Single, 1, 8, PileKind::Foundation, {}, true},
    // Banner: the central foundation, the row of foundations the complete runs go to
    // (empty and without a tip), and the indicator pile in the middle, without a tip.
    {41, SlotGroup::Foundation, 1, 1, PileKind::Foundation, {"Central foundation", "Central foundation"}},
    {41, SlotGroup::Reserve, 1, 8, PileKind::Foundation,
     {"Foundation of the row", "Foundations of the row",
      "Each takes one complete run of thirteen cards from the central foundation; nothing is played on them by hand."}},
    {41, SlotGroup::Reserve, 9, 9, PileKind::Reserve,
     {"Indicator pile", "Indicator pile",
      "Its top card tells where the central foundation's run starts and ends; you never play from it yourself."}},
    // Twelve Sleeping Maids: the eight one-card reserves carry the tableau's tip.
    {16, SlotGroup::Reserve, 1, 8, PileKind::Reserve},
    // Nestor: the four single cards below the piles, with the piles' tip.
    {71, SlotGroup::Tableau, 9, 12, PileKind::Reserve},
    // Stalactites: the display cards that close the foundations, and the two cells
    // whose tip begins with the reserve.
    {141, SlotGroup::Reserve, 1, 4, PileKind::Other, {"Display card", "Display cards"}},
    {141, SlotGroup::Tableau, 9, 10, PileKind::Cell},
    // Dutchess: the four reserves carry the waste's tip.
    {174, SlotGroup::Reserve, 1, 4, PileKind::Reserve},
    // Triangle: the two waste piles the stock deals to carry the pyramid's tip.
    {192, SlotGroup::Foundation, 1, 2, PileKind::Waste},
    // Four Ways: the Aces set aside on the foundations, without a tip.
    {264, SlotGroup::Foundation, 1, 4, PileKind::Foundation,
     {nullptr, nullptr, "They hold the four Aces, set aside at the deal; these take no part in the play."}},
    // Pyramid Golf: the waste has no tip.
    {276, SlotGroup::Waste, 1, 1, PileKind::Waste,
     {nullptr, nullptr,
      "Takes a free pyramid card one rank higher or lower than its top card, and each card turned from the stock; "
      "nothing leaves it."}},
    // Spiderette, Will o' the Wisp and Mrs Mop: the one pile the complete runs go to is
    // their foundation, though its tip speaks of discarded cards.
    {182, SlotGroup::Foundation, 1, 1, PileKind::Foundation},
    {250, SlotGroup::Foundation, 1, 1, PileKind::Foundation},
    {292, SlotGroup::Foundation, 1, 1, PileKind::Foundation},
    // Dutch Windmill: as Windmill.
    {244, SlotGroup::Unslotted, 1, 1, PileKind::Foundation, Centre},
    {244, SlotGroup::Unslotted, 2, 9, PileKind::Tableau, Arms},
    {244, SlotGroup::Unslotted, 10, 13, PileKind::Foundation, Corners},
    // Giza: the eight side piles beside the pyramid carry its tip.
    {319, SlotGroup::Foundation, 1, 8, PileKind::Tableau, {"Side pile", "Side piles"}},
    // The Reserves: the four reserves of twelve cards say only "No building".
    {331, SlotGroup::Tableau, 1, 4, PileKind::Reserve},
    // Grandmother: the four one-card reserves carry a waste tip.
    {336, SlotGroup::Single, 181, 184, PileKind::Reserve},
    // Turkish Kerchief: the discard pile has no tip of its own.
    {346, SlotGroup::Foundation, 1, 1, PileKind::Discard},
    // Casket: the waste's empty tip speaks of the stock; the lid, the casket and the
    // jewels are the game's own parts.
    {363, SlotGroup::Waste, 1, 1, PileKind::Waste, {"Waste", "Waste"}},
    {363, SlotGroup::WasteFan, 1, 1, PileKind::Other, {"Jewels", "Jewels"}},
    {363, SlotGroup::Tableau, 1, 5, PileKind::Tableau, {"Lid pile", "Lid piles"}},
    {363, SlotGroup::Tableau, 6, 13, PileKind::Tableau, {"Casket pile", "Casket piles"}},
    // Octave: the reserve row opens for the last pass.
    {369, SlotGroup::Reserve, 1, 8, PileKind::Reserve, {}, true},
    // Salic Law and Faerie Queen: the foundations carry Intrigue's Queen-pile tip, and
    // Salic Law's Queens go to piles of their own.
    {372, SlotGroup::Foundation, 1, 8, PileKind::Foundation},
    {372, SlotGroup::Reserve, 1, 8, PileKind::Foundation, {"Queen pile", "Queen piles"}},
    {373, SlotGroup::Foundation, 1, 8, PileKind::Foundation},
    // Empire: the cards the deal leaves out.
    {380, SlotGroup::Unslotted, 1, 1, PileKind::OutOfPlay},
};

Places PlacesOf(const GameSession& S, const TDeck* D, int Unslotted) {
  Places at;
  if (D == S.Stock) at.emplace_back(SlotGroup::Stock, 1);
  if (D == S.Waste) at.emplace_back(SlotGroup::Waste, 1);
  if (D == S.WasteFan) at.emplace_back(SlotGroup::WasteFan, 1);
  for (int i = 1; i <= GameSession::PileSlotCount; ++i) {
    if (S.PileSlots[static_cast<size_t>(i)] != D) continue;
    if (i >= GameSession::FoundationSlots) at.emplace_back(SlotGroup::Foundation, i - GameSession::FoundationSlots + 1);
    else if (i >= GameSession::ReserveSlots) at.emplace_back(SlotGroup::Reserve, i - GameSession::ReserveSlots + 1);
    else if (i >= GameSession::TableauSlots) at.emplace_back(SlotGroup::Tableau, i - GameSession::TableauSlots + 1);
    else at.emplace_back(SlotGroup::Single, i);
  }
  if (at.empty()) at.emplace_back(SlotGroup::Unslotted, Unslotted);
  return at;
}

const PileFix* FixFor(int Game, const Places& At) {
  for (const PileFix& f : kPileFixes)
    if (f.Game == Game)
      for (const auto& [group, i] : At)
        if (group == f.Group && i >= f.First && i <= f.Last) return &f;
  return nullptr;
}

std::optional<PileKind> KindFromSlot(const Places& At) {
  auto in = [&](SlotGroup G) {
    return std::any_of(At.begin(), At.end(), [&](const auto& p) { return p.first == G; });
  };
  if (in(SlotGroup::Stock)) return PileKind::Stock;
  if (in(SlotGroup::Waste)) return PileKind::Waste;
  if (in(SlotGroup::Tableau)) return PileKind::Tableau;
  if (in(SlotGroup::Reserve)) return PileKind::Reserve;
  if (in(SlotGroup::Foundation)) return PileKind::Foundation;
  return std::nullopt;
}

}  // namespace

std::vector<ShownPile> ShownPiles(const GameSession& Session) {
  std::vector<ShownPile> shown;
  int unslotted = 0;
  for (TDeck* d : Session.Board().Decks()) {
    const Places places = PlacesOf(Session, d, unslotted + 1);
    if (places.front().first == SlotGroup::Unslotted) ++unslotted;
    const PileFix* fix = FixFor(Session.GameNumber, places);
    const bool later = !d->Visible() && fix && fix->Later;
    if (!d->Visible() && !later) continue;
    // An empty pile without a tip that shows no mark is a part of the deal that the
    // player never sees as a pile.
    const int mark = d->ShowEmpty();
    const bool marked = mark == 1 || mark == 2 || mark == 3 || mark == 5;
    if (!fix && d->IsEmpty() && d->TipString.isEmpty() && d->EmptyDeckTipString.isEmpty() && !marked) continue;
    if (!fix && d == Session.WasteFan && d->IsEmpty() && Session.Waste) continue;
    // A pack that waits off the table for a later pass.
    if (!fix && (d->VLeft() < 0 || d->VTop() < 0)) continue;
    ShownPile p{d};
    if (fix) {
      p.Kind = fix->Kind;
      p.Name = fix->Name;
      p.Later = later;
    } else if (auto k = KindFromTip(d->TipString)) {
      p.Kind = *k;
    } else if (auto e = KindFromTip(d->EmptyDeckTipString)) {
      p.Kind = *e;
    } else if (auto s = KindFromSlot(places)) {
      p.Kind = *s;
    } else if (mark == 1) {
      p.Kind = PileKind::Foundation;
    }
    shown.push_back(p);
  }
  return shown;
}

int EmptyTipRank(const TDeck& Deck) {
  const QString tip = Deck.EmptyTipText();
  if (!Deck.EmptyDeckTipString.contains(QLatin1String("%s"))) return 0;
  for (int r = 1; r <= 13; ++r)
    if (FillTipFormat(Deck.EmptyDeckTipString, RankName(r), RankName(r)) == tip) return r;
  return 0;
}

int DealtBaseRank(const std::vector<ShownPile>& Piles) {
  for (const ShownPile& p : Piles) {
    if (p.Kind != PileKind::Foundation || p.Deck->IsEmpty()) continue;
    const TCard* bottom = p.Deck->TopCard;
    while (bottom->CardBelow) bottom = bottom->CardBelow;
    return bottom->Rank();
  }
  return 0;
}

QString DealtRankWords(int Offset) {
  switch (Offset) {
    case 0: return QStringLiteral("a card of the base rank");
    case 1: return QStringLiteral("a card one rank above the base");
    case 12: return QStringLiteral("a card one rank below the base");
    default:
      if (Offset > 1 && Offset <= 6) return QStringLiteral("a card %1 ranks above the base").arg(Offset);
      if (Offset > 6 && Offset < 12) return QStringLiteral("a card %1 ranks below the base").arg(13 - Offset);
      return QStringLiteral("a card of the rank the deal chooses");
  }
}

namespace {

// Tip sentences that state a rule the game does not play, each read against the
// game's code and its rules; the hand-written words of the page tell the real one.
struct FalseTip {
  int Game;
  PileKind Kind;
  const char* Sentence;
};

const FalseTip kFalseTips[] = {
    // Cards that go to the empty foundations by themselves; the player can start none.
    {1, PileKind::Foundation, "Play a King on an empty Foundation"},         // Topsy-Turvy Queens
    {2, PileKind::Foundation, "Play a King on an empty Foundation"},         // King's Secrets
    {152, PileKind::Foundation, "Play an Ace on an empty Foundation"},       // Locked Duziz
    {49, PileKind::Foundation, "Play an Ace on an empty Foundation"},        // Difficult Sequence
    {280, PileKind::Foundation, "Play an Ace on an empty Foundation"},       // Persian Patience
    {303, PileKind::Foundation, "Play 7 on an empty Foundation"},            // Boomerang
    {355, PileKind::Foundation, "Play an Ace on an empty Foundation"},       // Shifting
    {358, PileKind::Foundation, "Play 9 on an empty Foundation"},            // Sudden Death
    {359, PileKind::Foundation, "Play an Ace on an empty Foundation"},       // Tam O'Shanter
    // The first foundation takes any card, the others only the rank it set.
    {129, PileKind::Foundation, "Play any card on an empty Foundation"},     // Chessboard
    {131, PileKind::Foundation, "Play any card on an empty Foundation"},     // Guard of Honour
    {132, PileKind::Foundation, "Play any card on an empty Foundation"},     // Terrace
    {174, PileKind::Foundation, "Play any card on an empty Foundation"},     // Dutchess
    {256, PileKind::Foundation, "Play any card on an empty Foundation"},     // Selective Canfield
    {284, PileKind::Foundation, "Play any card on an empty Foundation"},     // Queen of Italy
    // Empty tableau piles that take only the waste's card, refill themselves or stay
    // empty, whatever the tip says.
    {17, PileKind::Tableau, "Play any card on the empty Tableau"},           // Carpet
    {188, PileKind::Tableau, "Play any card on the empty Tableau"},          // Phalanx
    {269, PileKind::Tableau, "Play any card on the empty Tableau"},          // Sixes and Sevens
    {303, PileKind::Tableau, "Play any card on the empty Tableau"},          // Boomerang
    {234, PileKind::Tableau, "Play any card on the empty Tableau"},          // Trusty Twelve
    {189, PileKind::Tableau, "Play any card on an empty Foundation"},        // Mount Olympus
    // Only a King moves with its run, in alternating colours.
    {285, PileKind::Tableau, "Group in sequence down in suit may be moved as a unit"},  // Harp
    // Intrigue's Queen-pile tip on other games' foundations.
    {372, PileKind::Foundation, "Play cards from the Tableau to the uncovered Queens in the Tableau or to the foundations"},
    {373, PileKind::Foundation, "Play cards from the Tableau to the uncovered Queens in the Tableau or to the foundations"},
    // Piles named wrongly, and stocks whose click does not do what the tip says.
    {168, PileKind::Waste, "Play cards from the Waste to the foundations and to the tableau"},   // Robert: no tableau
    {205, PileKind::Waste, "Play cards from the Waste to the foundations and to the tableau"},   // Alhambra: no tableau
    {171, PileKind::Waste, "Play cards from the Waste to the foundations and to the tableau"},   // Cotillion: no tableau
    {174, PileKind::Reserve, "Play cards from the Waste to the foundations and to the tableau"}, // Dutchess
    {336, PileKind::Reserve, "Play cards from the Waste to the foundations and to the tableau"}, // Grandmother
    {377, PileKind::Stock, "Click on the Stock to deal four cards to each tableau pile"},        // Kingsdown Eights
    {382, PileKind::Stock, "Click on the Stock to deal one card to each reserve pile"},          // Adela
    {293, PileKind::Stock, "Click on the Stock to turn over a card to the waste pile"},          // Crescent
    {307, PileKind::Stock, "Click on the Stock to turn over a card to the waste pile"},          // Open Crescent
    // Heap: Display's stock tip on a stock that never holds a card.
    {389, PileKind::Stock, "Play cards from the Stock to any of three waste piles or foundation piles"},
    {367, PileKind::Stock, "Click on the Stock to deal one card to each tableau pile"},          // Louis
    {318, PileKind::Stock, "Click on the Stock to turn over a card to the waste pile"},          // Napoleon the Great
};

// The tip without the sentences that do not hold, as the status bar separates them;
// Cut tells whether one was left out.
QString HoldingTip(int Game, PileKind Kind, const QString& Tip, bool& Cut) {
  const QStringList sentences = TipSentences(Tip);
  QStringList kept;
  for (const QString& s : sentences)
    if (TipSentenceHolds(Game, Kind, s)) kept << s;
  Cut = kept.size() != sentences.size();
  return Cut ? kept.join(QStringLiteral("  ")) : Tip;
}

}  // namespace

bool TipSentenceHolds(int Game, PileKind Kind, const QString& Sentence) {
  QString s = Sentence.trimmed();
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return std::none_of(std::begin(kFalseTips), std::end(kFalseTips), [&](const FalseTip& f) {
    return f.Game == Game && f.Kind == Kind && s == QLatin1String(f.Sentence);
  });
}

QStringList TipSentences(const QString& Tip) {
  static const QRegularExpression gap(QStringLiteral(R"(\s{2,})"));
  QStringList out;
  for (QString s : Tip.split(gap, Qt::SkipEmptyParts)) {
    s = s.trimmed();
    if (s.isEmpty()) continue;
    if (!s.endsWith(QLatin1Char('.')) && !s.endsWith(QLatin1Char('!')) && !s.endsWith(QLatin1Char('?'))) s += QLatin1Char('.');
    out << s;
  }
  return out;
}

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

BoardRead ReadBoard(const GameSession& S) {
  BoardRead r;
  const TBoard& b = S.Board();
  const std::vector<ShownPile> shown = ShownPiles(S);
  r.Base = DealtBaseRank(shown);
  for (const ShownPile& p : shown) {
    PileRead pr;
    pr.Kind = p.Kind;
    pr.Name = p.Name;
    pr.Later = p.Later;
    pr.Count = p.Deck->DuzizCount();
    std::vector<bool> faces;  // bottom to top
    for (const TCard* c = p.Deck->TopCard; c; c = c->CardBelow) {
      faces.insert(faces.begin(), c->Face());
      pr.Ranks.insert(pr.Ranks.begin(), c->Rank());
    }
    pr.Up = static_cast<int>(std::count(faces.begin(), faces.end(), true));
    for (auto it = faces.rbegin(); it != faces.rend() && *it; ++it) ++pr.TopUp;
    pr.CardsTip = p.Deck->CardsTipText();
    pr.EmptyTip = p.Deck->EmptyTipText();
    pr.EmptyFormat = p.Deck->EmptyDeckTipString;
    pr.EmptyRank = EmptyTipRank(*p.Deck);
    pr.FoundationLook = p.Deck->ShowEmpty() == 1;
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

QString RedealWords(int Number, int Counter) {
  if (Number == -2 || Counter == -2) return QStringLiteral("Unlimited redeals");
  const int left = Counter > 0 ? Number - Counter : 0;
  if (left <= 0) return QStringLiteral("No redeal");
  if (left == 1) return QStringLiteral("One redeal");
  return QStringLiteral("%1 redeals").arg(left);
}

constexpr PileKind kKindOrder[] = {PileKind::Stock,   PileKind::Waste, PileKind::Foundation, PileKind::Tableau,
                                   PileKind::Reserve, PileKind::Cell,  PileKind::Discard,    PileKind::Other,
                                   PileKind::OutOfPlay};

// Piles a page lists in one row: the same kind under the same name, all at the deal or
// all later.
bool SameRow(const PileRead& A, const PileRead& B) {
  return A.Kind == B.Kind && A.Later == B.Later && (A.Name.One == B.Name.One || (A.Name.One && B.Name.One && !std::strcmp(A.Name.One, B.Name.One)));
}

}  // namespace

class FactsDealer::Session : public GameSet {
 public:
  explicit Session(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
};

FactsDealer::FactsDealer()
    : ui_(std::make_unique<ScriptedUiPort>()),
      game_(std::make_unique<Session>(*ui_)),
      commandsUi_(std::make_unique<ScriptedCommandsUi>()),
      commands_(std::make_unique<PlayCommands>(*game_, *commandsUi_)) {
  game_->Board().SuppressAnimation = true;
}

// The members go in reverse order: the commands before the session they act on.
FactsDealer::~FactsDealer() = default;

GameFacts FactsDealer::Facts(int Game) {
  GameFacts f;
  f.Game = Game;
  std::vector<BoardRead> reads;
  for (std::uint32_t seed : Seeds) {
    game_->GameNumber = Game;
    game_->ReplayDeal = 1;
    game_->DealNumber = seed;
    if (!game_->NewGame()) return f;
    reads.push_back(ReadBoard(*game_));
  }
  // The menu's own test, on the game as it lies on the board.
  f.Autoplay = commands_->AutoplayVisible();
  const BoardRead& first = reads.front();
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
      if (first.Piles[i].Kind == kind &&
          std::none_of(rowHeads.begin(), rowHeads.end(), [&](size_t h) { return SameRow(first.Piles[h], first.Piles[i]); }))
        rowHeads.push_back(i);
  for (size_t head : rowHeads) {
    const PileKind kind = first.Piles[head].Kind;
    std::vector<size_t> at;
    for (size_t i = 0; i < first.Piles.size(); ++i)
      if (SameRow(first.Piles[i], first.Piles[head])) at.push_back(i);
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
      if (FacesOf(other) != k.Faces) k.Faces = QStringLiteral("face up or down as the deal falls");
      if (otherStarters != starters) startersFixed = false;
    }
    if (k.Total > 0 && kind == PileKind::Foundation)
      k.Starters = startersFixed ? StarterWords(starters)
                   : k.Total == 1 ? QStringLiteral("a card dealt from the pack; its rank changes from deal to deal")
                                  : QStringLiteral("cards dealt from the pack; their ranks change from deal to deal");
    for (size_t j = 0; j < piles.size(); ++j) {
      // A rank the deal chooses is no rule: the tip names it by the base rank.
      const QString words = DealtRankWords(offset[j]);
      const QString empty = emptyFixed[j] ? piles[j]->EmptyTip : FillTipFormat(piles[j]->EmptyFormat, words, words);
      if (!emptyFixed[j]) {
        if (offset[j] == -1) f.RankFromDeal = true;
        else f.BaseFromDeal = true;
      }
      TipVariant v{piles[j]->CardsTip, empty, 1};
      v.CardsTip = HoldingTip(Game, kind, v.CardsTip, v.CardsCut);
      v.EmptyTip = HoldingTip(Game, kind, v.EmptyTip, v.EmptyCut);
      auto same = std::find_if(k.Tips.begin(), k.Tips.end(), [&](const TipVariant& t) {
        return t.CardsTip == v.CardsTip && t.EmptyTip == v.EmptyTip && t.CardsCut == v.CardsCut && t.EmptyCut == v.EmptyCut;
      });
      if (same != k.Tips.end()) ++same->Piles;
      else k.Tips.push_back(v);
    }
    (kind == PileKind::OutOfPlay ? f.OutOfPlay : f.Cards) += k.Total;
    f.HasStock = f.HasStock || kind == PileKind::Stock;
    f.Kinds.push_back(std::move(k));
  }

  for (const PileRead& p : first.Piles)
    for (int r : p.Ranks)
      if (r >= 1 && r <= 13) ++f.RankCounts[static_cast<size_t>(r)];
  f.Redeals = RedealWords(first.RotationNumber, first.RotationCounter);
  f.Buttons = first.Buttons;
  f.LaterButtons = first.LaterButtons;
  f.ShowRedeals = f.HasStock || !f.Buttons.isEmpty() || !f.LaterButtons.isEmpty() || first.RotationNumber != -1;
  f.KeepsScore = first.Score != -1000;
  f.StartScore = first.Score;
  f.StartScoreFixed = std::all_of(reads.begin(), reads.end(), [&](const BoardRead& r) { return r.Score == first.Score; });
  f.FoundationPoints = game_->Board().FoundationPoints;
  f.StandardScore = std::any_of(f.Kinds.begin(), f.Kinds.end(), [](const KindFacts& k) { return k.FoundationLook; }) &&
                    std::all_of(f.Kinds.begin(), f.Kinds.end(), [](const KindFacts& k) { return k.AutoScore; });
  return f;
}

}  // namespace orv::helpgen
