// Games whose empty tableau piles fill themselves: from the stock at the next tick
// (Turncoats), from the stock as part of the move that emptied them (Trusty Twelve,
// Knotty Nines), or with three cards from the waste or the stock (King Solomon's Cave,
// whose redeal gathers the whole tableau and deals it again).
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int TrustyTwelve = 234;

// King Solomon's Cave: the tableau around the foundations.
constexpr int CaveX[12] = {230, 230, 230, 230, 310, 390, 470, 550, 630, 630, 630, 630};
constexpr int CaveY[12] = {392, 280, 168, 56, 15, 15, 15, 15, 56, 168, 280, 392};

}  // namespace

// --- 12 Turncoats ---

void StockWasteGames::Turncoats_Setup() {
  AddDealingStock(10, 5, StockClick::Nothing);
  Stock->EmptyDeckTipString.clear();
  CreateFoundationsAndTableau(220, 5, 1, 80, FoundationSlots, 4, 1, 0, 0, 1, 0, TableauSlots, 12, 0, 0);
  for (int i = 1; i <= 12; ++i) Tableau(i)->SetTag(4);
  PlaceInRows(TableauSlots, 12, 6, 140, 80, 160, 120);
  TBoard& b = Board();
  SpreadAndCentreAll();
  b.FitLayout();
  TDeck* pack = Foundation(1);
  LoadPack(pack, 52);
  for (int i = 1; i <= 12; ++i) DealRandomCard(Tableau(i), pack);
  RestToStock(pack, 40);
  // The pack's cards left the scoring foundation with its points.
  b.SetScore(-52);
  SetCheckHandler<&StockWasteGames::Turncoats_Timer>(this);
}

void StockWasteGames::Turncoats_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  AutoPlayBaseDuziz(found, 4, SlotGroup(TableauSlots), 12, nullptr, 1, true);
  for (int i = 1; i <= 12; ++i) {
    TDeck* t = Tableau(i);
    if (!t || !t->IsEmpty() || !Stock->TopCard) continue;
    // An Ace goes up instead; its pile waits for a later tick.
    TCard* c = Stock->TopCard;
    TDeck* dest = c->Rank() == 1 ? FirstEmptyFoundation() : t;
    TurnUpAndMove(dest ? dest : t, c);
  }
  WinOrStuck(AllFoundationsComplete(found, 4));
}

// --- 234 Trusty Twelve, 235 Knotty Nines ---

void StockWasteGames::Trusty_Twelve_Setup() {
  TBoard& b = Board();
  AddDealingStock(10, 5, StockClick::Nothing);
  Stock->EmptyDeckTipString = QStringLiteral("No building");
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  const int n = BaseGameNumber == TrustyTwelve ? 12 : 9;
  auto* session = static_cast<GameSession*>(this);
  for (int i = 1; i <= n; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetTag(4);
    t->DeckTag = n;
    t->SetVShift(3);
    t->SetGShift(2);
    t->CanShowCard = false;
    // The foundation look: the piles score like foundations, and are the tableau all
    // the same, built on and taken from.
    t->SetShowEmpty(1);
    t->Role = TDeck::TRole::Tableau;
    t->Rule = RuleDown;
    t->AcceptCardGroup = false;
    t->OnAddWithRule = Handler<&StockWasteGames::Trusty_Twelve_AcceptTableau>(this);
    t->OnAfterMove = Handler<&GameSession::RefillFromWasteOrStock>(session);
    t->OnDoubleSelect = Handler<&GameSession::SendToTableauPile>(session);
    t->TipString = QStringLiteral("Build the Tableau %s");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  PlaceInRows(TableauSlots, n, n / 3, 140, 140, 5, 160);
  SpreadAndCentreAll();
  b.FitLayout();
  LoadPack(Waste, 52);
  for (int i = 1; i <= n; ++i) DealRandomCard(Tableau(i), Waste);
  RestToStock(Waste, 52 - n);
  b.SetScore(-52);
  FreeTemporaryPiles();
  SetCheckHandler<&StockWasteGames::Trusty_Twelve_Timer>(this);
}

void StockWasteGames::Trusty_Twelve_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  TCard* T = Sender->TopCard;
  // Down from the first card to at most 13, never past an Ace, never a King.
  Action = ACard && T && RuleDown(T, ACard) && Sender->DuzizCount() < 13 && T->Rank() != 1 && ACard->Rank() != 13;
}

// Won once every card has left the stock.
void StockWasteGames::Trusty_Twelve_Timer() {
  CheckTimerOff();
  WinOrStuck(Stock && Stock->IsEmpty());
}

// --- 102 King Solomon's Cave ---

void StockWasteGames::King_Solomons_Cave_Setup() {
  SetRedealLimit(GameNumber);
  TBoard& b = Board();
  auto* session = static_cast<GameSession*>(this);
  Waste = b.AddDeck();
  Waste->SetVLeft(120);
  Waste->SetVTop(5);
  Waste->SetTag(1);
  Waste->SetShowEmpty(4);
  Waste->OnAddWithRule = b.RefuseCardHandler();
  Waste->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(session);
  Waste->TipString = QStringLiteral("Play cards from the Waste to the foundations and to the tableau");
  AddDealingStock(10, 5, StockClick::EachPile);
  Stock->OnSelect = Handler<&GameSession::StockTurnOneLastRedeal>(session);
  Stock->OnEmptySelect = Handler<&StockWasteGames::King_Solomons_Cave_EmptySelectStock>(this);
  Stock->SetShowEmpty(b.Rotation_Number == -1 ? 2 : 3);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 12, 0, 0);
  for (int i = 1; i <= 12; ++i) {
    Tableau(i)->SetVLeft(CaveX[i - 1]);
    Tableau(i)->SetVTop(CaveY[i - 1]);
  }
  CreateFoundations(0, 0, 1, 0, FoundationSlots, 8, 1);
  PlaceInRows(FoundationSlots, 8, 4, 310, 80, 170, 110);
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  SpreadAndCentreAll();
  b.FitLayout();
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(session);
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(session);
  LoadPack(Waste, 104);
  InTurn(Waste, 12, 36);
  RestToStock(Waste, 68);
  // The emptied pack pile serves as the waste.
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&StockWasteGames::Solomon_Timer>(this);
}

void StockWasteGames::Solomon_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  TDeck* F = Foundation(1);
  AutoPlayBaseDuziz(found, 8, tab, 12, Waste, 1, true);
  if (!AutoPlayOff) AutoPlayToFoundations(found, 8, tab, 12, Waste, F->Rule, 1, F->Wait, false);
  auto holds = [](TDeck* d) { return d && d->TopCard; };
  // Only the first empty pile is refilled in a tick, with up to three cards as one step.
  TDeck* empty = nullptr;
  for (int i = 1; i <= 12 && !empty; ++i)
    if (Tableau(i) && Tableau(i)->IsEmpty()) empty = Tableau(i);
  if (empty && (holds(WasteFan) || holds(Waste) || holds(Stock))) {
    TBoard& b = Board();
    b.BeginMoveGroup();
    for (int k = 0; k < 3; ++k) {
      if (holds(WasteFan))
        empty->MoveCard(WasteFan->TopCard);
      else if (holds(Waste))
        empty->MoveCard(Waste->TopCard);
      else if (holds(Stock))
        TurnUpAndMove(empty, Stock->TopCard);
    }
    b.EndMoveGroup();
  }
  WinOrStuck(AllFoundationsComplete(found, 8));
}

void StockWasteGames::King_Solomons_Cave_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (b.Rotation_Number != -2 && b.Rotation_Counter() >= b.Rotation_Number) return;
  b.BeginMoveGroup();
  b.AnimateMoves = false;
  // Piles 12 down to 1, then the waste, each from its top, face down onto the stock.
  auto gather = [&](TDeck* d) {
    while (d && d->TopCard) {
      TCard* c = d->TopCard;
      Sender->MoveCard(c);
      c->SetFace(false);
    }
  };
  for (int i = 12; i >= 1; --i) gather(Tableau(i));
  gather(Waste);
  for (int i = 1; i <= 12; ++i)
    for (int k = 0; k < 3 && Sender->TopCard; ++k) {
      TCard* c = Sender->TopCard;
      Tableau(i)->MoveCard(c);
      c->SetFace(true);
    }
  b.AnimateMoves = true;
  CountPassOn(Sender);
  b.RecordRotation();
  b.EndMoveGroup();
}

}  // namespace orv
