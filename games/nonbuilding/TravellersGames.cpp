// Travellers: a clock game of thirteen piles, one to a rank. A face-up card is carried
// home, goes under its pile, and the card it lay on turns up to be carried on. The
// game keeps no history: nothing can be undone and it cannot be saved.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

namespace {

constexpr int TravellersTagBase = 10;

}  // namespace

bool NonBuildingGames::Travellers_Score() {
  TBoard& b = Board();
  int up = 0;
  for (int k = 1; k <= 52; ++k) {
    const TCard* c = CardPool[static_cast<size_t>(k)];
    if (c->HostDeck && c->Face()) ++up;
  }
  b.SetScore(up * b.FoundationPoints - 52);
  return b.Score() == 52 * b.FoundationPoints - 52;
}

void NonBuildingGames::Travellers_AfterUndo(TDeck*) { Travellers_Score(); }
void NonBuildingGames::Travellers_AfterRedo(TDeck*) { Travellers_Score(); }

void NonBuildingGames::Travellers_AcceptPile(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->Tag() - TravellersTagBase == ACard->Rank();
}

void NonBuildingGames::ForgetTravellersHistory() {
  TBoard& b = Board();
  b.ClearUndo();
  CanSave = false;
  UpdateUndoButtons();
}

void NonBuildingGames::Travellers_SelectPile(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                             bool& ActionOnClick) {
  Action = Sender->TopCard && Sender->TopCard->Face();
  clickable = true;
  ActionOnClick = false;
  ForgetTravellersHistory();
}

void NonBuildingGames::TravellersHomecoming(TDeck* Dest) {
  for (;;) {
    TCard* t = Dest->TopCard;
    if (!t || !t->CardBelow || t->CardBelow->Face()) return;
    // The carried card goes under the pile; the cards it lay on keep their order.
    while (Dest->BottomCard() != t) {
      TCard* bottom = Dest->BottomCard();
      Dest->DealFrom(Dest, Dest->DuzizCount(), bottom->Face());
    }
    Dest->TopCard->SetFace(true);
    if (Dest->TopCard->Rank() + TravellersTagBase != Dest->Tag()) return;
  }
}

void NonBuildingGames::Travellers_AfterMove(TDeck*, TDeck* Dest, TCard*) {
  if (!Dest) return;
  const TDeckNEvent own = Dest->OnAfterMove;
  Dest->OnAfterMove.Clear();
  TravellersHomecoming(Dest);
  Dest->OnAfterMove = own;
  // No record may outlive the move: with the move's group still in the history an Undo
  // would pull the carried card back with the whole pile.
  TBoard& b = Board();
  if (b.MoveGroupOpen) b.EndMoveGroup();
  ForgetTravellersHistory();
}

void NonBuildingGames::Travellers_Timer() {
  CheckTimerOff();
  bool won = true;
  for (int k = 1; k <= 52 && won; ++k) {
    const TCard* c = CardPool[static_cast<size_t>(k)];
    if (c->HostDeck && c->HostDeck->Tag() - TravellersTagBase != c->Rank()) won = false;
  }
  Travellers_Score();
  if (won) {
    GameWon();
    return;
  }
  SetYouAreStuck(CheckStuck());
  CheckTimerOn();
}

void NonBuildingGames::Travellers_Setup() {
  TBoard& b = Board();
  TDeck* pack = Waste = b.AddDeck();
  PlaceAt(pack, 100, 410);
  TDeck* shuffled = Stock = b.AddDeck();
  PlaceAt(shuffled, 10, 5);
  for (int i = 1; i <= 13; ++i) {
    TDeck* d = Tableau(i) = b.AddDeck();
    PlaceAt(d, 5 + 130 * ((i - 1) % 5), 20 + 130 * ((i - 1) / 5));
    d->CanShowCard = true;
    d->SetGShift(13);
    d->SetTag(i + TravellersTagBase);
    d->OnAfterMove = Handler<&NonBuildingGames::Travellers_AfterMove>(this);
    d->OnAddWithRule = Handler<&NonBuildingGames::Travellers_AcceptPile>(this);
    d->OnSelect = Handler<&NonBuildingGames::Travellers_SelectPile>(this);
    d->AutoScore = false;
    d->TipString = QStringLiteral("Move the card to the pile that corresponds to this card's rank");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(pack, 52);
  for (int i = 0; i < 52; ++i) DealRandomCard(shuffled, pack, false);
  b.AnimateMoves = false;
  for (int i = 1; i <= 13; ++i)
    for (int k = 0; k < 4; ++k) Tableau(i)->MoveCard(shuffled->TopCard);
  Tableau(13)->TopCard->SetFace(true);
  b.AnimateMoves = true;
  b.FreeDeck(pack);
  b.FreeDeck(shuffled);
  Waste = Stock = nullptr;
  CanSave = false;
  // A King turned up on the Kings' pile comes home before the first move.
  if (Tableau(13)->TopCard->Rank() == 13) {
    const TDeckNEvent own = Tableau(13)->OnAfterMove;
    Tableau(13)->OnAfterMove.Clear();
    TravellersHomecoming(Tableau(13));
    Tableau(13)->OnAfterMove = own;
    UpdateUndoButtons();
  }
  Travellers_Score();
  b.OnAfterUndo = Handler<&NonBuildingGames::Travellers_AfterUndo>(this);
  b.OnAfterRedo = Handler<&NonBuildingGames::Travellers_AfterRedo>(this);
  SetCheckHandler<&NonBuildingGames::Travellers_Timer>(this);
}

}  // namespace orv
