#include "Piles.h"

#include "cardtable/EngineTypes.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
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
    case PileKind::Display: return many ? QStringLiteral("Display piles") : QStringLiteral("Display pile");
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
  if (Kind == PileKind::Display) return QStringLiteral("Shows its cards; nothing is played to or from it.");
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

using SlotGroup = PileGroup;

using Places = std::vector<std::pair<SlotGroup, int>>;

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

const PileNaming* FixFor(int Game, const Places& At) {
  for (const auto& [group, i] : At)
    if (const PileNaming* n = PileNamingAt(Game, group, i)) return n;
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

// Whether a page lists the pile. Piles that are hidden (but those the game shows later),
// or empty without any tip or mark (the parts of a deal), are left out, and so is the
// fan of a three-card waste, which lies on the waste.
bool Listed(const GameSession& Session, const TDeck* d, const PileNaming* fix) {
  const bool later = !d->Visible() && fix && fix->Later;
  if (!d->Visible() && !later) return false;
  // An empty pile without a tip that shows no mark is a part of the deal that the
  // player never sees as a pile.
  const int mark = d->ShowEmpty();
  const bool marked = mark == 1 || mark == 2 || mark == 3 || mark == 5;
  if (!fix && d->IsEmpty() && d->TipString.isEmpty() && d->EmptyDeckTipString.isEmpty() && !marked) return false;
  if (!fix && d == Session.WasteFan && d->IsEmpty() && Session.Waste) return false;
  // A pack that waits off the table for a later pass.
  if (!fix && (d->VLeft() < 0 || d->VTop() < 0)) return false;
  return true;
}

}  // namespace

const TDeck* GameStock(const GameSession& Session) {
  for (const TDeck* d : {Session.Stock, Session.Waste})
    if (d && Listed(Session, d, FixFor(Session.GameNumber, PlacesOf(Session, d, 0)))) return d;
  return nullptr;
}

std::vector<ShownPile> ShownPiles(const GameSession& Session) {
  std::vector<ShownPile> shown;
  // A game has one stock. Another pile whose tip speaks of the stock ("Play cards from
  // the Stock to the foundations and to the tableau" on Salic Law's tableau) tells
  // where its cards come from, not what it is: its place names it.
  const TDeck* stock = GameStock(Session);
  auto OwnKind = [&](std::optional<PileKind> Kind, const TDeck* D) {
    return Kind == PileKind::Stock && D != stock ? std::nullopt : Kind;
  };
  int unslotted = 0;
  for (TDeck* d : Session.Board().Decks()) {
    const Places places = PlacesOf(Session, d, unslotted + 1);
    if (places.front().first == SlotGroup::Unslotted) ++unslotted;
    const PileNaming* fix = FixFor(Session.GameNumber, places);
    const bool later = !d->Visible() && fix && fix->Later;
    if (!Listed(Session, d, fix)) continue;
    const int mark = d->ShowEmpty();
    ShownPile p;
    p.Deck = d;
    p.Id = d->DeckID();
    if (fix) {
      p.Kind = fix->Role;
      p.Name = {fix->One, fix->Many, fix->For};
      p.Later = later;
    } else if (auto k = OwnKind(KindFromTip(d->TipString), d)) {
      p.Kind = *k;
    } else if (auto e = OwnKind(KindFromTip(d->EmptyDeckTipString), d)) {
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

bool FindAgain(const GameSession& Session, std::vector<ShownPile>& Shown) {
  // Numbers are one byte (the undo records keep them so): a table by number.
  std::array<TDeck*, 256> byId{};
  if (Session.GameDealt)
    for (TDeck* d : Session.Board().Decks())
      if (d->DeckID() > 0 && d->DeckID() < static_cast<int>(byId.size())) byId[static_cast<size_t>(d->DeckID())] = d;
  bool all = Session.GameDealt != 0;
  for (ShownPile& p : Shown) {
    p.Deck = p.Id > 0 && p.Id < static_cast<int>(byId.size()) ? byId[static_cast<size_t>(p.Id)] : nullptr;
    all = all && p.Deck;
  }
  return all;
}

int EmptyTipRank(const TDeck& Deck) {
  if (!Deck.EmptyDeckTipString.contains(QLatin1String("%s"))) return 0;
  const QString tip = Deck.EmptyTipText();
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

}  // namespace orv::helpgen
