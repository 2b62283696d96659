// Intrigue, Glencoe and Laggard Lady: eight Queen piles, eight piles built up from Six
// to Jack and eight built down from Five round to King, all regardless of suit. Each
// stock card either starts a foundation or goes onto the latest Queen pile; the
// variants differ only in when an empty foundation may start.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

namespace {

// When the k-th empty pile of a row may take its base card.
enum class StartRule { QueenPilesStarted, QueenPileSuit, Always };

struct TIntrigueRow {
  int Game;
  StartRule Start;
  int QueenTop, QueenVShift;
  bool QueenFlat;
  int DownTop;
};

const TIntrigueRow IntrigueRows[] = {
    {.Game = 110, .Start = StartRule::QueenPilesStarted, .QueenTop = 105, .QueenVShift = 0, .QueenFlat = false,
     .DownTop = 205},
    {.Game = 375, .Start = StartRule::QueenPileSuit, .QueenTop = 205, .QueenVShift = 16, .QueenFlat = true,
     .DownTop = 105},
    {.Game = 376, .Start = StartRule::Always, .QueenTop = 205, .QueenVShift = 16, .QueenFlat = true, .DownTop = 105},
};

const TIntrigueRow* RowFor(int Game) {
  for (const TIntrigueRow& r : IntrigueRows)
    if (r.Game == Game) return &r;
  return nullptr;
}

bool OfferToPile(TDeck* Pile, TCard* Card) {
  if (!Pile || !Pile->OnAddWithRule || !Card) return false;
  TCard* c = Card;
  bool action = false;
  Pile->OnAddWithRule(Pile, c, action, false);
  return action;
}

}  // namespace

void NonBuildingGames::Intrigue_Setup() {
  TBoard& b = Board();
  const TIntrigueRow* row = RowFor(BaseGameNumber);
  if (!row) row = &IntrigueRows[0];
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 390);
  AddClickStock(10, 5, Handler<&NonBuildingGames::Intrigue_SelectStock>(this),
                QStringLiteral("Click on the Stock to deal a card to tableau or foundations"));
  for (int k = 1; k <= 8; ++k) {
    TDeck* q = Foundation(k) = b.AddDeck();
    PlaceAt(q, 76 * k + 56, row->QueenTop);
    q->SetTag(k);
    if (row->QueenVShift) q->SetVShift(row->QueenVShift);
    q->SetShowEmpty(4);
    q->SetCardVal(12);
    q->SetFlatPile(row->QueenFlat);
    q->OnDoubleSelect = Handler<&NonBuildingGames::Intrigue_DoubleSelect>(this);
    q->OnSelect = Handler<&NonBuildingGames::Intrigue_SelectQueenPile>(this);
    q->OnAddWithRule = Handler<&NonBuildingGames::Intrigue_AcceptQueenPile>(this);
    q->TipString =
        QStringLiteral("Play cards from the Tableau to the uncovered Queens in the Tableau or to the foundations");
    q->EmptyDeckTipString = QStringLiteral("No building");
  }
  // The up row (Six to Jack), then the down row (Five round to King).
  for (int k = 1; k <= 16; ++k) {
    const bool up = k <= 8;
    TDeck* f = Foundation(8 + k) = b.AddDeck();
    (up ? Reserve(k) : Tableau(k - 8)) = f;
    PlaceAt(f, 76 * ((k - 1) % 8 + 1) + 56, up ? 5 : row->DownTop);
    f->SetTag(8 + k);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->MaxCardCount = 6;
    f->SetCardVal(up ? 6 : 5);
    f->Rule = up ? RuleUp : RuleDown;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::Intrigue_AcceptFoundation>(this);
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // The second card of the fresh pack, the second pack's Queen of Spades, starts the
  // first Queen pile without a draw.
  QueenPile(1)->DealFrom(Waste, 2, true);
  for (int k = 0; k < 103; ++k) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&NonBuildingGames::Intrigue_Timer>(this);
}

void NonBuildingGames::Intrigue_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  if (!Card || Sender->DuzizCount() >= Sender->MaxCardCount) return;
  if (Sender->TopCard) {
    Action = Sender->Rule && Sender->Rule(Sender->TopCard, Card);
    return;
  }
  if (Card->Rank() != Sender->CardVal()) return;
  const TIntrigueRow* row = RowFor(BaseGameNumber);
  if (!row) return;
  const int k = Sender->Tag() - (Sender->CardVal() == 6 ? 8 : 16);
  switch (row->Start) {
    case StartRule::QueenPilesStarted: {
      int started = 0;
      while (started < 8 && QueenPile(started + 1)->TopCard) ++started;
      Action = started >= k;
      break;
    }
    case StartRule::QueenPileSuit: {
      const TCard* queen = QueenPile(k)->BottomCard();
      Action = queen && queen->Suit() == Card->Suit();
      break;
    }
    case StartRule::Always: Action = true; break;
  }
}

void NonBuildingGames::Intrigue_AcceptQueenPile(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  if (!Card) return;
  if (Card->HostDeck && Card->HostDeck == Stock) {
    // Queens start the piles in order; other stock cards go onto the latest started pile.
    const int k = Sender->Tag();
    if (Card->Rank() == 12)
      Action = Sender->IsEmpty();
    else
      Action = k == 8 || QueenPile(k + 1)->IsEmpty();
    return;
  }
  Action = Sender->TopCard && Sender->TopCard->Rank() == 12;
}

void NonBuildingGames::Intrigue_SelectQueenPile(TDeck*, TCard*& Card, bool& Action, bool, bool& clickable,
                                                bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  Action = Card && Card->Rank() != 12;
}

void NonBuildingGames::Intrigue_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                            bool& ActionOnClick) {
  Action = false;
  clickable = true;
  TCard* card = Sender->TopCard;
  ActionOnClick = card != nullptr;
  if (!clicked || !card) return;
  TDeck* target = nullptr;
  for (int i = IntrigueFoundations; i <= 24 && !target; ++i)
    if (Foundation(i)->IsEmpty() && OfferToPile(Foundation(i), card)) target = Foundation(i);
  for (int k = 1; k <= 8 && !target; ++k)
    if (OfferToPile(QueenPile(k), card)) target = QueenPile(k);
  // Turned and moved as one step, so one Undo puts it back face down.
  if (target) TurnUpAndMove(target, card);
}

void NonBuildingGames::Intrigue_DoubleSelect(TDeck* Sender) {
  if (!Sender || Sender->DuzizCount() < 2) return;
  TCard* card = Sender->TopCard;
  for (int i = IntrigueFoundations; i <= 24; ++i) {
    TDeck* f = Foundation(i);
    if (f->TopCard && f->DuzizCount() < f->MaxCardCount && f->Rule(f->TopCard, card)) {
      MoveDeselected(f, card);
      return;
    }
  }
  for (int k = 1; k <= 8; ++k)
    if (TDeck* q = QueenPile(k); q != Sender && q->TopCard && q->TopCard->Rank() == 12) {
      MoveDeselected(q, card);
      return;
    }
}

void NonBuildingGames::Intrigue_Timer() {
  CheckTimerOff();
  for (int k = 1; k <= 8; ++k) {
    TDeck* q = QueenPile(k);
    if (q->DuzizCount() < 2) continue;
    for (int i = IntrigueFoundations; i <= 24; ++i)
      if (Foundation(i)->IsEmpty() && OfferToPile(Foundation(i), q->TopCard)) {
        Foundation(i)->MoveCard(q->TopCard);
        break;
      }
  }
  int up = 0;
  for (int i = IntrigueFoundations; i <= 24; ++i) up += Foundation(i)->DuzizCount();
  WinOrStuck(up == 96);
}

}  // namespace orv
