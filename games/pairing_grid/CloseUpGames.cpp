// Close-up and covering games: Accordion, Royal Marriage and Total Pair lay the pack
// out in a line of single cards that closes up over every discard; Empire covers
// cards in a grid of fifteen. The discards go to a pile above the visible board.
// Their acceptance handlers have two modes: asked (clicked false) they only answer;
// on the second click of a click-to-move they make the whole discard as one undo step
// and hand back no card, so the engine moves nothing more.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

#include <cstdlib>

namespace orv {

// A line of single cards: Cards piles, PerRow to a row.
struct PairingGridGames::TLineGame {
  int Cards, PerRow, StepX, StepY;
  int WasteTop, WasteTag;
  const char* Tip;
};

namespace {

const PairingGridGames::TLineGame AccordionLine{
    .Cards = 52, .PerRow = 11, .StepX = 71, .StepY = 96, .WasteTop = -405, .WasteTag = 1,
    .Tip = "Move the card to the card to its left, or the card 3rd to its left, if these 2 cards match in either "
           "suit or rank"};
const PairingGridGames::TLineGame RoyalMarriageLine{
    .Cards = 52, .PerRow = 11, .StepX = 71, .StepY = 96, .WasteTop = -455, .WasteTag = 1,
    .Tip = "Discard any single card that is between two cards of the same suit or rank"};
const PairingGridGames::TLineGame TotalPairLine{
    .Cards = 40, .PerRow = 10, .StepX = 73, .StepY = 98, .WasteTop = -455, .WasteTag = 100,
    .Tip = "Discard any pair of adjoined cards whose sum of ranks is an even number (8 and 6, 5 and Ace, etc.)"};

bool Match(const TCard* a, const TCard* b) {
  return a && b && (a->Rank() == b->Rank() || a->Suit() == b->Suit());
}

int Position(const TCard* c) { return c && c->HostDeck ? c->HostDeck->Tag() : 0; }

// The Empire discard pile holds the 34 cards that take no part.
constexpr int EmpireSetAside = 34;
constexpr int EmpireInPlay = 18;

}  // namespace

// --- the line ---

TCard* PairingGridGames::LineCard(int p) const {
  const int n = Cell(1) ? Cell(1)->DeckTag : 0;
  if (p < 1 || p > n) return nullptr;
  const TDeck* d = SlotAt(TableauSlots, p);
  return d ? d->TopCard : nullptr;
}

void PairingGridGames::CloseUp(int From, int By) {
  // Later cards each move By places left, in line order, up to the first empty pile.
  const int n = Tableau(1)->DeckTag;
  TBoard& b = Board();
  const bool animate = b.AnimateMoves;
  b.AnimateMoves = false;
  for (int i = From; i <= n && Tableau(i)->TopCard; ++i) {
    TDeck* to = Tableau(i - By);
    if (!to->IsEmpty()) break;
    to->MoveCard(Tableau(i)->BottomCard());
  }
  b.AnimateMoves = animate;
}

void PairingGridGames::DiscardStep(const std::function<void()>& Step) {
  TBoard& b = Board();
  const bool timerOn = CheckTimer().Enabled();
  CheckTimerOff();
  b.BeginMoveGroup();
  Step();
  b.EndMoveGroup();
  b.SetGameStarted(1);
  if (timerOn || CheckTimer().HasOnTimer()) CheckTimerOn();
}

void PairingGridGames::AddDiscardPoints(int Cards) {
  Board().SetScore(Board().Score() + Cards * Board().FoundationPoints);
}

// Accordion's cover: T's card to the discard pile, C onto T, the rest closes up.
void PairingGridGames::AccordionCover(TDeck* T, TCard* C) {
  const int from = Position(C);
  DiscardStep([&] {
    Waste->MoveCard(T->TopCard);
    T->MoveCard(C);
    AddDiscardPoints(1);
    CloseUp(from + 1, 1);
  });
}

// A single card between two matching cards goes to the discard pile.
void PairingGridGames::SingleDiscard(TCard* C) {
  const int p = Position(C);
  DiscardStep([&] {
    Waste->MoveCard(C);
    AddDiscardPoints(1);
    CloseUp(p + 1, 1);
  });
}

// Two neighbours go together: C onto T, both to the discard pile, the line closes up by two.
void PairingGridGames::PairDiscard(TDeck* T, TCard* C) {
  const int m = std::min(T->Tag(), Position(C));
  DiscardStep([&] {
    T->MoveCard(C);
    const TDeckEvent accept = Waste->OnAddWithRule;
    Waste->OnAddWithRule = Board().RefuseCardHandler();
    Waste->MoveCard(T->BottomCard());
    Waste->OnAddWithRule = accept;
    AddDiscardPoints(2);
    CloseUp(m + 2, 2);
  });
}

// --- Accordion ---

void PairingGridGames::Accordion_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard || !Sender->TopCard) return;
  const int d = Position(ACard) - Sender->Tag();
  if (!Match(Sender->TopCard, ACard) || (d != 1 && d != 3)) return;
  if (!clicked) {
    Action = true;
    return;
  }
  AccordionCover(Sender, ACard);
  ACard = nullptr;
}

void PairingGridGames::Accordion_DoubleSelect(TDeck* Sender) {
  TCard* c = Sender ? Sender->TopCard : nullptr;
  if (!c) return;
  c->SetSelected(false);
  Board().SelectedDeck = nullptr;
  const int p = Sender->Tag();
  for (int k : {1, 3})
    if (p > k && Match(LineCard(p - k), c)) {
      AccordionCover(Tableau(p - k), c);
      return;
    }
}

void PairingGridGames::ScoreDownAfterUndo(TDeck*) { AddDiscardPoints(-1); }
void PairingGridGames::ScoreUpAfterRedo(TDeck*) { AddDiscardPoints(1); }

void PairingGridGames::RescoreDiscardsAfterUndoRedo(TDeck*) {
  // The score follows the discard pile, whatever a step held: a pair discard is two
  // cards, a single one.
  TBoard& b = Board();
  if (BaseGameNumber == 380) {
    if (TDeck* d = SinglePiles[4]) b.SetScore(b.FoundationPoints * (d->DuzizCount() - EmpireSetAside) - EmpireInPlay);
    return;
  }
  if (Waste && Tableau(1)) b.SetScore(b.FoundationPoints * Waste->DuzizCount() - Tableau(1)->DeckTag);
}

// --- Royal Marriage ---

bool PairingGridGames::Royal_Marriage_PairBetweenMatches(const TCard* X, const TCard* Y) const {
  const int a = Position(X), b = Position(Y);
  const int n = Cell(1)->DeckTag;
  if (a <= 1 || b <= 1 || a >= n || b >= n || std::abs(a - b) != 1) return false;
  return Match(LineCard(2 * a - b), LineCard(2 * b - a));
}

void PairingGridGames::Royal_Marriage_SelectTableau(TDeck* Sender, TCard*&, bool& Action, bool clicked,
                                                    bool& clickable, bool& ActionOnClick) {
  Action = clickable = true;
  ActionOnClick = false;
  const int p = Sender->Tag();
  TCard* c = Sender->TopCard;
  if (!c || p == 1 || p == Tableau(1)->DeckTag || !LineCard(p + 1) || (c->Rank() == 13 && c->Suit() == 3)) {
    Action = false;
    return;
  }
  const bool between = Match(LineCard(p - 1), LineCard(p + 1));
  if (!clicked) {
    ActionOnClick = between;
    return;
  }
  if (!between) return;
  Action = false;
  ActionOnClick = true;
  c->SetSelected(false);
  Board().SelectedDeck = nullptr;
  SingleDiscard(c);
}

void PairingGridGames::Royal_Marriage_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard || !Sender->TopCard || !Royal_Marriage_PairBetweenMatches(Sender->TopCard, ACard)) return;
  if (!clicked) {
    Action = true;
    return;
  }
  PairDiscard(Sender, ACard);
  ACard = nullptr;
}

void PairingGridGames::Royal_Marriage_AcceptWaste(TDeck*, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  const int p = Position(ACard);
  if (p < 2 || p > Tableau(1)->DeckTag - 1 || ACard->HostDeck == Waste) return;
  if (!Match(LineCard(p - 1), LineCard(p + 1))) return;
  if (!clicked) {
    Action = true;
    return;
  }
  // Taken to the discard pile by a click, the card leaves no hole in the line.
  SingleDiscard(ACard);
  ACard = nullptr;
}

void PairingGridGames::NeighbourPairDoubleSelect(TDeck* Sender) {
  TCard* c = Sender ? Sender->TopCard : nullptr;
  if (!c || !Waste) return;
  const TDeckEvent waste = Waste->OnAddWithRule;
  Waste->OnAddWithRule = Board().RefuseCardHandler();
  c->SetSelected(false);
  Board().SelectedDeck = nullptr;
  // The left neighbour first, then the right one: a card pairs with either.
  const int p = Sender->Tag();
  for (TDeck* to : {p > 1 ? Tableau(p - 1) : nullptr, LineCard(p + 1) ? Tableau(p + 1) : nullptr}) {
    if (!to || !to->OnAddWithRule) continue;
    TCard* card = c;
    bool action = false;
    to->OnAddWithRule(to, card, action, false);
    if (!action) continue;
    to->OnAddWithRule(to, card, action, true);
    break;
  }
  // Total Pair's discard pile refuses from its first discard on.
  if (BaseGameNumber != 271) Waste->OnAddWithRule = waste;
}

void PairingGridGames::Royal_Marriage_DoubleSelect(TDeck* Sender) { NeighbourPairDoubleSelect(Sender); }

// --- Total Pair ---

bool PairingGridGames::Total_Pair_Match(const TCard* X, const TCard* Y) {
  return X && Y && X != Y && std::abs(Position(X) - Position(Y)) <= 1 && (X->Rank() + Y->Rank()) % 2 == 0;
}

void PairingGridGames::Total_Pair_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard || !Sender->TopCard || !Total_Pair_Match(Sender->TopCard, ACard)) return;
  if (!clicked) {
    Action = true;
    return;
  }
  PairDiscard(Sender, ACard);
  Waste->OnAddWithRule = Board().RefuseCardHandler();
  ACard = nullptr;
}

void PairingGridGames::Total_Pair_DoubleSelect(TDeck* Sender) { NeighbourPairDoubleSelect(Sender); }

// --- Empire ---

TDeck* PairingGridGames::EmpireCell(int Tag) const {
  const int r = (Tag - 1) / 10, c = (Tag - 1) % 10;
  if (r < 0 || r > 2 || c < 0 || c > 4) return nullptr;
  return SlotAt(TableauSlots, 5 * r + c + 1);
}

bool PairingGridGames::Empire_CellsReach(const TDeck* A, const TDeck* B) const {
  const int ta = A->Tag(), tb = B->Tag(), d = std::abs(ta - tb);
  if (d == 1 || d == 9 || d == 10 || d == 11) return true;
  const int lo = std::min(ta, tb);
  if (d >= 2 && d <= 4) {
    for (int t = lo + 1; t < lo + d; ++t)
      if (const TDeck* between = EmpireCell(t); !between || !between->IsEmpty()) return false;
    return true;
  }
  if (d == 20) {
    const TDeck* middle = EmpireCell(lo + 10);
    return middle && middle->IsEmpty();
  }
  return false;
}

void PairingGridGames::Empire_AcceptGrid(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard || !ACard->HostDeck) return;
  TDeck* from = ACard->HostDeck;
  if (from == Waste) {
    Action = Sender->IsEmpty();
    return;
  }
  if (from == Sender || EmpireCell(from->Tag()) != from) return;
  if (!Match(Sender->TopCard, ACard) || !Empire_CellsReach(Sender, from)) return;
  if (!clicked) {
    Action = true;
    return;
  }
  TDeck* discard = SinglePiles[4];
  DiscardStep([&] {
    discard->MoveCard(Sender->TopCard);
    Sender->MoveCard(ACard);
    AddDiscardPoints(1);
  });
  ACard = nullptr;
}

void PairingGridGames::Empire_SelectCard(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                         bool& ActionOnClick) {
  Action = clickable = Waste && Waste->IsEmpty() && Sender->TopCard && Sender->TopCard->Face();
  ActionOnClick = false;
}

bool PairingGridGames::EmpireDealPossible() const {
  if (!Stock || !Stock->TopCard || !Waste || !Waste->IsEmpty()) return false;
  const int n = Cell(1) ? Cell(1)->DeckTag : 0;
  for (int i = 1; i <= n; ++i)
    if (Cell(i)->IsEmpty()) return true;
  return false;
}

void PairingGridGames::Empire_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                          bool& ActionOnClick) {
  // Clickable only when a deal can be made, so the stuck test does not count a stock
  // that cannot deal.
  Action = false;
  ActionOnClick = clickable = EmpireDealPossible();
  if (!clicked || !ActionOnClick) return;
  TurnUpAndMove(Waste, Sender->TopCard);
}

// --- check handlers ---

void PairingGridGames::DiscardCountTimer(const TDeck* Pile, int Count) {
  CheckTimerOff();
  WinOrStuck(Pile && Pile->DuzizCount() == Count);
}

void PairingGridGames::Accordion_Timer() { DiscardCountTimer(Waste, 51); }
void PairingGridGames::Royal_Marriage_Timer() { DiscardCountTimer(Waste, 50); }
void PairingGridGames::Total_Pair_Timer() { DiscardCountTimer(Waste, 40); }
void PairingGridGames::Empire_Timer() { DiscardCountTimer(SinglePiles[4], 51); }

// --- setups ---

void PairingGridGames::BuildLine(const TLineGame& L) {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(L.WasteTop);
  Waste->SetTag(L.WasteTag);
  Waste->SetShowEmpty(4);
  Waste->OnSelect = b.RefuseSelectHandler();
  Waste->OnAddWithRule = b.RefuseCardHandler();
  for (int i = 1; i <= L.Cards; ++i) {
    TDeck* d = Tableau(i) = b.AddDeck();
    d->CanShowCard = true;
    d->SetVLeft(L.StepX * ((i - 1) % L.PerRow) + 3);
    d->SetVTop(L.StepY * ((i - 1) / L.PerRow) + 3);
    d->SetTag(i);
    d->DeckTag = L.Cards;
    d->SetShowEmpty(4);
    d->AlwaysClickable = true;
    d->OnDragSelect = b.RefuseDragSelectHandler();
    d->TipString = QString::fromLatin1(L.Tip);
    d->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
}

void PairingGridGames::Accordion_Setup() {
  TBoard& b = Board();
  BuildLine(AccordionLine);
  for (int i = 1; i <= 52; ++i) {
    Tableau(i)->OnAddWithRule = Handler<&PairingGridGames::Accordion_AcceptTableau>(this);
    Tableau(i)->OnDoubleSelect = Handler<&PairingGridGames::Accordion_DoubleSelect>(this);
  }
  LoadPack(Waste, 52);
  for (int i = 1; i <= 52; ++i) DealRandomCard(Tableau(i), Waste, true);
  b.OnAfterUndo = Handler<&PairingGridGames::ScoreDownAfterUndo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::ScoreUpAfterRedo>(this);
  b.SetScore(-52);
  SetCheckHandler<&PairingGridGames::Accordion_Timer>(this);
}

void PairingGridGames::Royal_Marriage_Setup() {
  TBoard& b = Board();
  BuildLine(RoyalMarriageLine);
  Waste->OnAddWithRule = Handler<&PairingGridGames::Royal_Marriage_AcceptWaste>(this);
  for (int i = 1; i <= 52; ++i) {
    Tableau(i)->OnSelect = Handler<&PairingGridGames::Royal_Marriage_SelectTableau>(this);
    Tableau(i)->OnAddWithRule = Handler<&PairingGridGames::Royal_Marriage_AcceptTableau>(this);
    Tableau(i)->OnDoubleSelect = Handler<&PairingGridGames::Royal_Marriage_DoubleSelect>(this);
  }
  LoadPack(Waste, 52);
  // The Queen of Hearts heads the line and the King of Hearts ends it: fixed places
  // in the fresh pack, no draw spent.
  Tableau(1)->DealFrom(Waste, 15, true);
  Tableau(52)->DealFrom(Waste, 14, true);
  for (int i = 2; i <= 51; ++i) DealRandomCard(Tableau(i), Waste, true);
  b.OnAfterUndo = Handler<&PairingGridGames::RescoreDiscardsAfterUndoRedo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::RescoreDiscardsAfterUndoRedo>(this);
  SetCheckHandler<&PairingGridGames::Royal_Marriage_Timer>(this);
}

void PairingGridGames::Total_Pair_Setup() {
  TBoard& b = Board();
  BuildLine(TotalPairLine);
  for (int i = 1; i <= 40; ++i) {
    Tableau(i)->OnAddWithRule = Handler<&PairingGridGames::Total_Pair_AcceptTableau>(this);
    Tableau(i)->OnDoubleSelect = Handler<&PairingGridGames::Total_Pair_DoubleSelect>(this);
  }
  // Ace to Ten of each suit only.
  for (int k = 1; k <= 52; ++k) {
    TCard* c = CardPool[static_cast<size_t>(k)];
    if (c->Rank() > 10) continue;
    c->SetFace(true);
    c->Show();
    Waste->AddCard(c);
  }
  for (int i = 1; i <= 40; ++i) DealRandomCard(Tableau(i), Waste, true);
  b.OnAfterUndo = Handler<&PairingGridGames::RescoreDiscardsAfterUndoRedo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::RescoreDiscardsAfterUndoRedo>(this);
  b.SetScore(-40);
  SetCheckHandler<&PairingGridGames::Total_Pair_Timer>(this);
}

void PairingGridGames::Empire_Setup() {
  TBoard& b = Board();
  TDeck* discard = SinglePiles[4] = b.AddDeck();
  discard->SetVLeft(100);
  discard->SetVTop(-405);
  discard->SetTag(1);
  discard->SetShowEmpty(4);
  discard->OnSelect = b.RefuseSelectHandler();
  discard->OnAddWithRule = b.RefuseCardHandler();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(120, 338, 200, 338);
  Stock->SetFlatPile(false);
  Stock->OnSelect = Handler<&PairingGridGames::Empire_SelectStock>(this);
  Waste->TipString = QStringLiteral("Fill empty tableau pile with a card from the Waste");
  for (int i = 1; i <= 15; ++i) {
    TDeck* d = Tableau(i) = b.AddDeck();
    d->CanShowCard = true;
    d->SetVLeft(80 * ((i - 1) % 5) + 3);
    d->SetVTop(106 * ((i - 1) / 5) + 3);
    d->SetTag(10 * ((i - 1) / 5) + (i - 1) % 5 + 1);
    d->SetShowEmpty(0);
    d->AlwaysClickable = true;
    d->OnDragSelect = b.RefuseDragSelectHandler();
    d->OnSelect = Handler<&PairingGridGames::Empire_SelectCard>(this);
    d->OnAddWithRule = Handler<&PairingGridGames::Empire_AcceptGrid>(this);
    d->TipString =
        QStringLiteral("Place any card on top of any card adjacent to it (including diagonally) with the same rank or suit");
    d->EmptyDeckTipString = QStringLiteral("Play any card from the waste");
    d->DeckTag = 15;
  }
  b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(discard, 52);
  for (int i = 1; i <= 15; ++i) DealRandomCard(Tableau(i), discard, true);
  for (int i = 0; i < 3; ++i) DealRandomCard(Stock, discard, false);
  // The cards set aside lie face down, whatever the last game left them: a deal must
  // come out the same from its seed.
  for (TCard* c = discard->TopCard; c; c = c->CardBelow) c->SetFace(false);
  b.SetScore(-EmpireInPlay);
  // The score follows the discard pile through undo and redo as well.
  b.OnAfterUndo = Handler<&PairingGridGames::RescoreDiscardsAfterUndoRedo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::RescoreDiscardsAfterUndoRedo>(this);
  SetCheckHandler<&PairingGridGames::Empire_Timer>(this);
}

}  // namespace orv
