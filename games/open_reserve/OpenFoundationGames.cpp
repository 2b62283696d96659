// The two-pack games whose Ace row (built up) and King row (built down) start empty:
// the Aces and Kings are played as they show. Devil's Bridge builds a bridge of nine
// piles over a standard stock; Chequers refills its 25 fans from a four-card reserve;
// Picture Patience refills nine reserve piles from the waste; Algerian feeds six
// reserves two cards at a time; Cicely plays by Tournament's routines.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

namespace orv {

namespace {

struct TPlace {
  int Left, Top;
};

// Devil's Bridge: the rows climb to the middle, the piles form the bridge below.
constexpr TPlace BridgeAces[] = {{10, 250}, {90, 170}, {170, 90}, {250, 10}};
constexpr TPlace BridgeKings[] = {{410, 10}, {490, 90}, {570, 170}, {650, 250}};
constexpr int BridgeTops[] = {390, 310, 230, 150, 70, 150, 230, 310, 390};

// Chequers' four lines of fans: the first pile of each line, its step and its size.
struct TFanLine {
  int First, Last, Left, Step, Top;
};
constexpr TFanLine ChequersLines[] = {
    {1, 5, 138, 185, 125}, {6, 11, 5, 175, 225}, {12, 18, 5, 147, 325}, {19, 25, 5, 147, 425}};

TDeck* AddPackPile(TBoard& b, int Left, int Top) {
  TDeck* d = b.AddDeck();
  d->SetVLeft(Left);
  d->SetVTop(Top);
  return d;
}

void SetAllFlags(TBoard& b) {
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
}

}  // namespace

TDeck* OpenReserveGames::AddDealingStock(int Left, int Top, TDeckSelectEvent Select, const char* Tip) {
  return AddClickStock(Left, Top, std::move(Select), QString::fromLatin1(Tip));
}

// --- 232 Devil's Bridge ---

void OpenReserveGames::Devils_Bridge_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(270, 370, 380, 370);
  // Both rows keep the builder's acceptance: a suit may be started twice by hand.
  CreateUpDownRows(0, 0, 0, 0, 0, true);
  for (int i = 1; i <= 4; ++i) {
    Foundation(i)->SetVLeft(BridgeAces[i - 1].Left);
    Foundation(i)->SetVTop(BridgeAces[i - 1].Top);
    Reserve(i)->SetVLeft(BridgeKings[i - 1].Left);
    Reserve(i)->SetVTop(BridgeKings[i - 1].Top);
  }
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 9, 0, 0);
  for (int i = 1; i <= 9; ++i) {
    Tableau(i)->SetVLeft(10 + 80 * (i - 1));
    Tableau(i)->SetVTop(BridgeTops[i - 1]);
    Tableau(i)->SetTag(3);
  }
  SetAllFlags(b);
  LoadPack(Waste, 104);
  for (int i = 1; i <= 9; ++i) DealRandomCard(Tableau(i), Waste);
  for (int k = 0; k < 95; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  SetCheckHandler<&OpenReserveGames::Devils_Bridge_Timer>(this);
}

// --- 324 Chequers ---

void OpenReserveGames::Chequers_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  Waste = AddPackPile(b, 100, 5);
  // The reserve is the stock: it refills emptied fans and is never dealt by a click.
  Stock = AddPackPile(b, 5, 125);
  Stock->SetGShift(9);
  Stock->SetShowEmpty(2);
  Stock->OnSelect = b.RefuseSelectHandler();
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Empty tableau piles are automatically filled from the Reserve");
  Stock->EmptyDeckTipString = QStringLiteral("No building");
  CreateUpDownRows(5, 5, 445, 5, 110, true, Handler<&GameSession::AcceptAceFoundationNewSuit>(kit),
                   Handler<&GameSession::AcceptKingFoundationNewSuit>(kit));
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 25, 0, 9);
  for (const TFanLine& line : ChequersLines)
    for (int i = line.First; i <= line.Last; ++i) {
      Tableau(i)->SetVLeft(line.Left + line.Step * (i - line.First));
      Tableau(i)->SetVTop(line.Top);
      Tableau(i)->SetTag(4);
    }
  SetAllFlags(b);
  LoadPack(Waste, 104);
  DealInTurn(Waste, 25, 100);
  for (int k = 0; k < 4; ++k) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&OpenReserveGames::Chequers_Timer>(this);
}

// --- 348 Picture Patience ---

void OpenReserveGames::Picture_Patience_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 155, 105, 155);
  Waste->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  if (WasteFan) WasteFan->TipString = Waste->TipString;
  const auto refill = Handler<&GameSession::RefillFromWasteOrStock>(kit);
  CreateUpDownRows(200, 5, 560, 5, 101, false, Handler<&GameSession::AcceptOnFoundationSet1>(kit),
                   Handler<&GameSession::AcceptOnFoundationSet2>(kit));
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Reserve(i)->OnAfterMove = refill;
  for (int i = 1; i <= 9; ++i) {
    TDeck* r = Tableau(i) = AddPackPile(b, 295 + 86 * ((i - 1) % 3), 30 + 110 * ((i - 1) / 3));
    r->CanShowCard = true;
    r->SetTag(4);
    r->OnAddWithRule = b.RefuseCardHandler();
    r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    r->OnAfterMove = refill;
    r->DeckTag = 9;
    r->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
    r->EmptyDeckTipString = QStringLiteral("No building");
  }
  SetAllFlags(b);
  LoadPack(Waste, 104);
  for (int i = 1; i <= 9; ++i) DealRandomCard(Tableau(i), Waste);
  for (int k = 0; k < 95; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&OpenReserveGames::Picture_Patience_Timer>(this);
}

// --- 364 Algerian ---

void OpenReserveGames::Algerian_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  Waste = AddPackPile(b, 115, 450);
  AddDealingStock(10, 365, Handler<&OpenReserveGames::Algerian_SelectStock>(this),
                  "Click on the Stock to deal two cards to each reserve pile");
  CreateUpDownRows(10, 4, 350, 4, 85, true, Handler<&GameSession::AcceptOnFoundationSet1>(kit),
                   Handler<&GameSession::AcceptOnFoundationSet2>(kit));
  CreateTableau(FoundationSlots, 1, 10, 107, 1, 85, TableauSlots, 8, 17, 0);
  for (int i = 1; i <= 8; ++i) Tableau(i)->SetTag(4);
  for (int i = 1; i <= 6; ++i) {
    TDeck* r = UpDownReserve(i) = AddPackPile(b, 95 + 85 * i, 365);
    r->CanShowCard = true;
    r->SetTag(4);
    r->SetFlatPile(false);
    r->OnAddWithRule = b.RefuseCardHandler();
    r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    r->DeckTag = 6;
    r->TipString = QString::fromLatin1(tips::ReserveToFoundationsAndTableau);
    r->EmptyDeckTipString = QStringLiteral("There is no building on this pile");
  }
  SetAllFlags(b);
  LoadPack(Waste, 104);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Tableau(i), Waste);
  for (int k = 1; k <= 24; ++k) DealRandomCard(UpDownReserve((k - 1) % 6 + 1), Waste);
  for (int k = 0; k < 72; ++k) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&OpenReserveGames::Algerian_Timer>(this);
}

// Two cards to each reserve a click; once eight cards are left they go one to each
// tableau pile instead. The whole click is one undo step.
void OpenReserveGames::Algerian_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                            bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (!clicked || Sender->DuzizCount() < 12) return;
  MoveGroupScope group(Board());
  const int reserves = UpDownReserve(1) ? UpDownReserve(1)->DeckTag : 0;
  const int tableau = GroupCount(TableauSlots);
  auto turnOnto = [&](TDeck* d) {
    TCard* c = Sender->TopCard;
    c->SetFace(true);
    d->MoveCard(c);
  };
  for (int k = 0; k < 2 * reserves && Sender->TopCard; ++k) {
    turnOnto(UpDownReserve(k % reserves + 1));
    if (Sender->DuzizCount() == tableau) {
      for (int i = 1; i <= tableau; ++i) turnOnto(Tableau(i));
      return;
    }
  }
}

// --- 325 Cicely ---

void OpenReserveGames::Cicely_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  Waste = AddPackPile(b, 10, 105);
  AddDealingStock(10, 5, Handler<&GameSession::StockDealFourToEachPile>(kit),
                  "Click on the Stock to deal four cards to each tableau pile");
  CreateUpDownRows(120, 5, 440, 5, 80, true, Handler<&GameSession::AcceptOnFoundationSet1>(kit),
                   Handler<&GameSession::AcceptOnFoundationSet2>(kit));
  for (TDeck* row : {Foundation(1), Foundation(2), Foundation(3), Foundation(4), Reserve(1), Reserve(2), Reserve(3),
                     Reserve(4)}) {
    row->SetTag(UpDownRowTag);
    row->OnAfterMove = Handler<&GameSession::RefillTableauFourFromStock>(kit);
    row->OnDoubleSelect = Handler<&GameSession::SendToUpDownFoundationOrReserve>(kit);
  }
  CreateTableau(FoundationSlots, 1, 205, 115, 1, 78, TableauSlots, 6, 18, 0);
  for (int i = 1; i <= 6; ++i) {
    TDeck* t = Tableau(i);
    t->SetTag(UpDownTableauTag);
    t->OnDoubleSelect = Handler<&GameSession::SendToUpDownFoundationOrReserve>(kit);
    t->DisabledTag = UpDownRowTag;
  }
  for (int i = 1; i <= 8; ++i) UpDownReserve(i) = AddUpDownReserve(i % 2 ? 120 : 680, 115 + 100 * ((i - 1) / 2));
  SetAllFlags(b);
  LoadPack(Waste, 104);
  DealInTurn(Waste, 6, 24);
  for (int i = 1; i <= 8; ++i) DealRandomCard(UpDownReserve(i), Waste);
  for (int k = 0; k < 72; ++k) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(kit);
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(kit);
  SetCheckHandler<&GameSession::Tournament_Timer>(kit);
}

// --- check handlers ---

void OpenReserveGames::PlayOpenRows(TDeck* WasteSource) {
  CheckTimerOff();
  // Each row plays by its own Rule and Wait, so a custom game's foundation rule holds
  // for automatic play too; no suit is started twice in a row.
  if (!AutoPlayOff) PlayUpDownRows(true, true, false, WasteSource);
}

namespace {

bool BothRowsComplete(const GameSession& s) {
  return GameSession::AllFoundationsComplete(s.SlotGroup(GameSession::FoundationSlots), 4) &&
         GameSession::AllFoundationsComplete(s.SlotGroup(GameSession::ReserveSlots), 4);
}

}  // namespace

void OpenReserveGames::Devils_Bridge_Timer() {
  PlayOpenRows(Waste);
  WinOrStuck(BothRowsComplete(*this));
}

void OpenReserveGames::Picture_Patience_Timer() { Devils_Bridge_Timer(); }

void OpenReserveGames::Algerian_Timer() {
  PlayOpenRows(nullptr);
  WinOrStuck(BothRowsComplete(*this));
}

void OpenReserveGames::Chequers_Timer() {
  PlayOpenRows(nullptr);
  // The reserve refills the emptied fans whether or not automatic play is on.
  const int n = GroupCount(TableauSlots);
  for (int i = 1; i <= n && Stock && Stock->TopCard; ++i)
    if (TDeck* t = Tableau(i); t->IsEmpty()) TurnUpAndMove(t, Stock->TopCard);
  WinOrStuck(BothRowsComplete(*this));
}

}  // namespace orv
