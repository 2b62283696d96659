#include "GameFacts.h"

#include "cardtable/EngineTypes.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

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
  }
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

std::optional<PileKind> KindFromSlot(const GameSession& S, const TDeck* D) {
  if (D == S.Stock) return PileKind::Stock;
  if (D == S.Waste) return PileKind::Waste;
  auto inGroup = [&](int First) {
    for (int i = 1; i <= 60; ++i)
      if (S.SlotAt(First, i) == D) return true;
    return false;
  };
  if (inGroup(GameSession::TableauSlots)) return PileKind::Tableau;
  if (inGroup(GameSession::ReserveSlots)) return PileKind::Reserve;
  if (inGroup(GameSession::FoundationSlots)) return PileKind::Foundation;
  return std::nullopt;
}

}  // namespace

std::vector<ShownPile> ShownPiles(const GameSession& Session) {
  std::vector<ShownPile> shown;
  for (TDeck* d : Session.Board().Decks()) {
    if (!d->Visible()) continue;
    if (d->IsEmpty() && d->TipString.isEmpty() && d->EmptyDeckTipString.isEmpty()) continue;
    if (d == Session.WasteFan && d->IsEmpty() && Session.Waste) continue;
    PileKind kind = PileKind::Other;
    if (auto k = KindFromTip(d->TipString)) kind = *k;
    else if (auto e = KindFromTip(d->EmptyDeckTipString)) kind = *e;
    else if (auto s = KindFromSlot(Session, d)) kind = *s;
    else if (d->ShowEmpty() == 1) kind = PileKind::Foundation;
    shown.push_back({d, kind});
  }
  return shown;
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
  int Count = 0;
  int Up = 0;
  int TopUp = 0;  // face-up cards on top before the first face-down one
  QString CardsTip, EmptyTip, EmptyFormat;
  std::vector<int> Ranks;  // bottom to top
  bool FoundationLook = false, AutoScore = true;
};

struct BoardRead {
  bool Dealt = false;
  std::vector<PileRead> Piles;
  int RotationNumber = -1, RotationCounter = -1;
  int Score = 0;
  QStringList Buttons, LaterButtons;
};

BoardRead ReadBoard(const GameSession& S) {
  BoardRead r;
  r.Dealt = true;
  const TBoard& b = S.Board();
  for (const ShownPile& p : ShownPiles(S)) {
    PileRead pr;
    pr.Kind = p.Kind;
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
  bool onePerPile = true;
  for (const std::vector<int>& p : PerPile) {
    if (p.size() != 1) onePerPile = false;
    ranks.insert(ranks.end(), p.begin(), p.end());
  }
  if (ranks.empty()) return {};
  if (onePerPile && std::all_of(ranks.begin(), ranks.end(), [&](int r) { return r == ranks.front(); }))
    return PerPile.size() == 1 ? RankName(ranks.front()) : RankName(ranks.front()) + QStringLiteral(" on each");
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
                                   PileKind::Reserve, PileKind::Cell,  PileKind::Discard,    PileKind::Other};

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

FactsDealer::~FactsDealer() {
  commands_.reset();
  game_.reset();
}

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
        if (r.Piles[i].Kind != first.Piles[i].Kind) samePiles = false;
  }

  for (PileKind kind : kKindOrder) {
    std::vector<size_t> at;
    for (size_t i = 0; i < first.Piles.size(); ++i)
      if (first.Piles[i].Kind == kind) at.push_back(i);
    if (at.empty()) continue;
    KindFacts k;
    k.Kind = kind;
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
      // A base rank the deal chooses is no rule: the tip names it in words.
      const QString empty = emptyFixed[j] ? piles[j]->EmptyTip
                                          : FillTipFormat(piles[j]->EmptyFormat, QStringLiteral("a card of the base rank"),
                                                          QStringLiteral("a card of the base rank"));
      auto same = std::find_if(k.Tips.begin(), k.Tips.end(), [&](const TipVariant& v) {
        return v.CardsTip == piles[j]->CardsTip && v.EmptyTip == empty;
      });
      if (same != k.Tips.end()) ++same->Piles;
      else k.Tips.push_back({piles[j]->CardsTip, empty, 1});
    }
    f.Cards += k.Total;
    f.HasStock = f.HasStock || kind == PileKind::Stock;
    f.Kinds.push_back(std::move(k));
  }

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
