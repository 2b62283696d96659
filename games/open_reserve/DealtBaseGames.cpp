// Ace-up and King-down games whose eight base cards come from the second pack before
// the deal: Alhambra, Patriarchs and The Reserves play from reserve piles (the first
// two also onto a waste built either way), Crescent and Open Crescent deal everything
// into sixteen piles and shift each pile's bottom card to its top up to three times.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int OpenCrescent = 307;

}  // namespace

// --- 205 Alhambra, 331 The Reserves ---

void OpenReserveGames::Alhambra_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 5, 130);
  Waste->OnAddWithRule = Handler<&GameSession::AcceptFromStockOrNextRank>(static_cast<GameSession*>(this));
  Waste->TipString = QStringLiteral(
      "Play cards from the Waste to the foundations and to the tableau       Build the Waste up or down regardless of "
      "suit");
  CreateAceAndKingRows(130, 5, 450, 5, 80, false);
  for (int i = 1; i <= 8; ++i) {
    TDeck* r = Tableau(i) =
        AddOpenPile(50 + 80 * i, 130, 4, "Play cards from the Reserve to the foundations and to the Waste");
    r->SetVShift(17);
    r->DeckTag = 8;
  }
  Board().SpreadHorizontally = Board().CenterHorizontally = true;
  Board().FitLayout();
  LoadPack(Waste, 104);
  DealSecondPackAcesAndKings(Waste);
  DealInTurn(Waste, 8, 32);
  DealCards(Stock, Waste, 64, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&GameSession::Elma_Timer>(this);
}

void OpenReserveGames::The_Reserves_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 5, 130);
  Waste->OnAddWithRule = Handler<&GameSession::AcceptFromStockOrNextRank>(static_cast<GameSession*>(this));
  Waste->TipString = QStringLiteral("Build the Waste up or down regardless of suit");
  Waste->Consecutive = true;
  CreateAceAndKingRows(130, 5, 450, 5, 80, false);
  for (int i = 1; i <= 4; ++i) {
    TDeck* r = Tableau(i) = AddOpenPile(10 + 160 * i, 130, 4, "No building");
    r->SetVShift(16);
    r->DeckTag = 4;
    r->OnDoubleSelect = Handler<&OpenReserveGames::The_Reserves_DoubleSelectReserve>(this);
  }
  Board().SpreadHorizontally = Board().CenterHorizontally = true;
  Board().FitLayout();
  LoadPack(Waste, 104);
  DealSecondPackAcesAndKings(Waste);
  DealInTurn(Waste, 4, 48);
  DealCards(Stock, Waste, 48, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&GameSession::Elma_Timer>(this);
}

void OpenReserveGames::The_Reserves_DoubleSelectReserve(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  auto offer = [&](TDeck* to) {
    if (!to || !to->OnAddWithRule) return false;
    TCard* c = card;
    bool action = true;
    to->OnAddWithRule(to, c, action, false);
    if (action) MoveDeselected(to, card);
    return action;
  };
  // The King row first: a card that fits there and on the waste goes down.
  for (int i = 1; i <= TDeckArray::Capacity && Reserve(i); ++i)
    if (offer(Reserve(i))) return;
  for (int i = 1; i <= TDeckArray::Capacity && Foundation(i); ++i)
    if (offer(Foundation(i))) return;
  offer(Waste);
}

// --- 214 Patriarchs ---

void OpenReserveGames::Patriarchs_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 155, 100, 155);
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  CreateAceAndKingRows(200, 5, 560, 5, 101, true);
  const auto refill = Handler<&GameSession::RefillFromWasteOrStock>(static_cast<GameSession*>(this));
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAfterMove = Reserve(i)->OnAfterMove = refill;
  for (int i = 1; i <= 9; ++i) {
    TDeck* r = Tableau(i) = AddOpenPile(295 + 86 * ((i - 1) % 3), 30 + 110 * ((i - 1) / 3), 4,
                                        "Play cards from the Reserve to the foundations");
    r->DeckTag = 9;
    r->OnAfterMove = refill;
  }
  TBoard& b = Board();
  b.SpreadHorizontally = b.CenterHorizontally = b.SpreadVertically = b.CenterVertically = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealSecondPackAcesAndKings(Waste);
  DealEach(Waste, TableauSlots, 9);
  // The last of the 88 draws finds the pack empty and only moves the seed on.
  DealCards(Stock, Waste, 88, false);
  FinishCanfieldWaste(7);
  SetCheckHandler<&GameSession::Elma_Timer>(this);
}

// --- 293 Crescent, 307 Open Crescent ---

void OpenReserveGames::Crescent_Setup() {
  const bool open = BaseGameNumber == OpenCrescent;
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  // The pack waits on a pile of its own during the deal; the stock never holds a card,
  // its clicks make the shifts.
  Waste = b.AddDeck();
  Waste->SetVLeft(120);
  Waste->SetVTop(5);
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnEmptySelect = Handler<&OpenReserveGames::Crescent_EmptySelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(b.Rotation_Number != -1 ? 3 : 2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 16, 0, 0);
  const auto turnUp = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
  for (int i = 1; i <= 16; ++i) {
    TDeck* t = Tableau(i);
    t->SetTag(5);
    t->OnAfterMove = turnUp;
    t->CanShowCard = open;
    if (open) {
      t->SetGShift(9);
      t->SetVLeft(10 + 190 * ((i - 1) % 4));
      t->SetVTop(112 + 99 * ((i - 1) / 4));
    } else {
      t->SetVShift(3);
      t->SetVLeft(10 + 91 * ((i - 1) % 8));
      t->SetVTop(125 + 180 * ((i - 1) / 8));
    }
  }
  CreateAceAndKingRows(100, 5, 412, 5, 78, false);
  for (TDeck* f :
       {Foundation(1), Foundation(2), Foundation(3), Foundation(4), Reserve(1), Reserve(2), Reserve(3), Reserve(4)}) {
    f->SetTag(66);
    f->OnSelect = Handler<&GameSession::SelectAboveBottomCard>(static_cast<GameSession*>(this));
    f->OnAfterMove = turnUp;
  }
  b.SpreadHorizontally = b.CenterHorizontally = b.SpreadVertically = b.CenterVertically = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealSecondPackAcesAndKings(Waste);
  for (int k = 1; k <= 96; ++k) DealRandomCard(Tableau((k - 1) % 16 + 1), Waste, open || k > 80);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(static_cast<GameSession*>(this));
  SetCheckHandler<&GameSession::Elma_Timer>(this);
}

void OpenReserveGames::Crescent_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (b.Rotation_Number != -2 && b.Rotation_Counter() >= b.Rotation_Number) return;
  b.AnimateMoves = false;
  b.BeginMoveGroup();
  CountPass();
  b.RecordRotation();
  for (int i = 1; i <= 16; ++i) {
    TDeck* t = Tableau(i);
    if (!t || t->DuzizCount() < 2) continue;
    // Lift everything above the bottom card, put the bottom card on it, bring it all back.
    Sender->MoveCard(t->CardAt(t->DuzizCount() - 1));
    Sender->MoveCard(t->BottomCard());
    t->MoveCard(Sender->BottomCard());
    t->TopCard->SetFace(true);
  }
  b.AnimateMoves = true;
  b.EndMoveGroup();
  if (b.Rotation_Number != -2 && b.Rotation_Counter() == b.Rotation_Number) {
    Sender->SetShowEmpty(2);
    Sender->Invalidate();
  }
}

}  // namespace orv
