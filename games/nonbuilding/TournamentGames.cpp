// Tournament and Little Billee: a row built up from Aces and a row built down from
// Kings, one pile of each per suit; a tableau that only gives cards away, to the rows
// or to eight single-card reserves; a stock that deals four cards to every pile, and
// redeals that gather the tableau and deal it out again four to a pile.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

namespace orv {

namespace {

bool NoPassLeft(const TBoard& b) { return b.Rotation_Counter() >= b.Rotation_Number && b.Rotation_Number != -2; }

}  // namespace

void NonBuildingGames::Tournament_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  TDeck* pack = Waste = b.AddDeck();
  PlaceAt(pack, 10, 105);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&GameSession::StockDealFourToEachPile>(kit);
  Stock->OnEmptySelect = Handler<&NonBuildingGames::Tournament_EmptySelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(b.Rotation_Number == -1 ? 2 : 3);
  Stock->TipString = QStringLiteral("Click on the Stock to deal four cards to each tableau pile");
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  CreateFoundations(120, 5, 1, 80, FoundationSlots, 4, 1);
  CreateFoundations(440, 5, 1, 80, ReserveSlots, 4, 13);
  for (int i = 1; i <= 4; ++i) {
    // Cards may leave a row, also for the other row.
    TDeck* up = Foundation(i);
    up->SetTag(UpDownRowTag);
    up->OnSelect.Clear();
    up->OnAddWithRule = Handler<&GameSession::AcceptOnFoundationSet1>(kit);
    up->OnAfterMove = Handler<&GameSession::RefillTableauFourFromStock>(kit);
    up->OnDoubleSelect = Handler<&GameSession::SendToUpDownFoundationOrReserve>(kit);
    TDeck* down = Reserve(i);
    down->SetTag(UpDownRowTag);
    down->OnSelect.Clear();
    down->Rule = MirrorRule(up);
    down->OnAfterMove = Handler<&GameSession::RefillTableauFourFromStock>(kit);
    down->OnAddWithRule = Handler<&GameSession::AcceptOnFoundationSet2>(kit);
    down->OnDoubleSelect = Handler<&GameSession::SendToUpDownFoundationOrReserve>(kit);
  }
  for (int i = 1; i <= 6; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 205 + 78 * (i - 1), 115);
    t->SetVShift(18);
    t->CanShowCard = true;
    t->SetTag(UpDownTableauTag);
    t->DeckTag = 6;
    t->SetShowEmpty(4);
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnDoubleSelect = Handler<&GameSession::SendToUpDownFoundationOrReserve>(kit);
    t->TipString = t->EmptyDeckTipString = QStringLiteral("There is no building on the Tableau");
  }
  for (int i = 1; i <= 8; ++i) UpDownReserve(i) = AddUpDownReserve(i % 2 ? 120 : 680, 115 + 100 * ((i - 1) / 2));
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();

  LoadPack(pack, 104);
  for (int n = 1; n <= 24; ++n) DealRandomCard(Tableau((n - 1) % 6 + 1), pack, true);
  for (int i = 1; i <= 8; ++i) DealRandomCard(UpDownReserve(i), pack, true);
  for (int k = 0; k < 72; ++k) DealRandomCard(Stock, pack, false);
  b.FreeDeck(pack);
  Waste = nullptr;
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(kit);
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(kit);
  SetCheckHandler<&GameSession::Tournament_Timer>(kit);
}

void NonBuildingGames::Little_Billee_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnEmptySelect = Handler<&NonBuildingGames::Little_Billee_EmptySelectStock>(this);
  Stock->SetShowEmpty(b.Rotation_Number == -1 ? 2 : 3);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  for (int i = 1; i <= 24; ++i) Tableau(i) = AddGiveAwayFan(5 + 109 * ((i - 1) % 8), 122 + 111 * ((i - 1) / 8), 24);
  CreateFoundations(125, 5, 1, 78, FoundationSlots, 4, 1);
  for (int i = 1; i <= 4; ++i) Foundation(i)->OnAddWithRule = Handler<&GameSession::AcceptOnFoundationSet1>(kit);
  CreateFoundations(437, 5, 1, 78, ReserveSlots, 4, 13);
  for (int i = 1; i <= 4; ++i) {
    Reserve(i)->OnAddWithRule = Handler<&GameSession::AcceptOnFoundationSet2>(kit);
    Reserve(i)->Rule = MirrorRule(Foundation(1));
  }
  for (int i = 1; i <= 8; ++i) {
    TDeck* r = UpDownReserve(i) = AddUpDownCell(10 + 108 * (i - 1), 460);
    r->MaxCardCount = 1;
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();

  // The whole pack is dealt: the stock starts empty and only carries the redeals.
  LoadPack(Stock, 104);
  for (int i = 1; i <= 24; ++i)
    for (int k = 0; k < 4; ++k) DealRandomCard(Tableau(i), Stock, true);
  for (int i = 1; i <= 8; ++i) DealRandomCard(UpDownReserve(i), Stock, true);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  b.OnAfterUndo = b.OnAfterRedo = Handler<&GameSession::StockLookAfterUndoRedo>(kit);
  SetCheckHandler<&GameSession::Buffalo_Bill_Timer>(kit);
}

// Each pile goes whole onto the stock, pile 1 at the bottom; the stock turns face down
// and deals four a pile again. A pass is spent even when the tableau is empty.
void NonBuildingGames::Tournament_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (NoPassLeft(b)) return;
  {
    MoveGroupScope group(b);
    b.AnimateMoves = false;
    const int n = GroupCount(TableauSlots);
    for (int i = 1; i <= n; ++i)
      if (TDeck* t = Tableau(i); t && t->TopCard) Sender->MoveCard(t->BottomCard());
    for (TCard* c = Sender->TopCard; c; c = c->CardBelow) c->SetFace(false);
    DealFourToEachPile(Sender);
    b.AnimateMoves = true;
    CountPass();
    RefreshRedealLook();
    b.RecordRotation();
  }
}

// The tableau is gathered card by card from the last pile back to the first and dealt
// four a pile in the same order; an empty tableau spends no pass.
void NonBuildingGames::Little_Billee_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (NoPassLeft(b)) return;
  const int n = GroupCount(TableauSlots);
  bool cards = false;
  for (int i = 1; i <= n && !cards; ++i) cards = Tableau(i) && Tableau(i)->TopCard;
  if (!cards) return;
  b.AnimateMoves = false;
  CountPass();
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) Sender->SetShowEmpty(2);
  {
    MoveGroupScope group(b);
    for (int i = n; i >= 1; --i)
      while (TCard* c = Tableau(i)->TopCard) {
        Sender->MoveCard(c);
        Sender->TopCard->SetFace(false);
      }
    for (int i = 1; i <= n && Sender->TopCard; ++i)
      for (int k = 0; k < 4 && Sender->TopCard; ++k) {
        Tableau(i)->MoveCard(Sender->TopCard);
        Tableau(i)->TopCard->SetFace(true);
      }
    b.AnimateMoves = true;
    UpdateUndoButtons();
    b.RecordRotation();
  }
}

}  // namespace orv
