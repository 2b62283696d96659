// Octave: eight foundations from the dealt Aces up in suit to the Ten, eight columns of
// three built down by alternate colour, and a stock gone through twice. Turning the
// waste back opens a row of eight reserves filled from the stock; in that last pass one
// card may still be turned, the rest of the stock refills the reserves as they empty.
// Won when the foundations hold Ace to Ten and each column its three court cards.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int OctaveReserveTag = 5;
constexpr int OctaveFoundationCards = 10;
constexpr int OctaveColumnCards = 3;

bool LastPass(const TBoard& b) { return b.Rotation_Counter() == b.Rotation_Number; }

}  // namespace

void OpenReserveGames::Octave_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  b.SetRotation_Counter(1);
  b.Rotation_Number = 2;
  const auto toFoundation = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  const auto afterMove = Handler<&OpenReserveGames::Octave_AfterMove>(this);
  Waste = AddOpenPile(10, 120, 1, "Play cards from the Waste to the foundations and to the tableau", "");
  Waste->CanShowCard = false;
  Waste->SetShowEmpty(4);
  Waste->EmptyDeckTipString.clear();
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&OpenReserveGames::Octave_SelectStock>(this);
  Stock->OnEmptySelect = Handler<&OpenReserveGames::Octave_EmptySelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(3);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetVLeft(30 + 85 * i);
    f->SetVTop(4);
    f->SetShowEmpty(1);
    f->MaxCardCount = OctaveFoundationCards;
    f->OnSelect = Handler<&GameSession::SelectTopUnlessAce>(kit);
    f->OnAddWithRule = Handler<&GameSession::AcceptUpInSuitBelowThirteen>(kit);
    f->DeckTag = 8;
    f->OnAfterMove = afterMove;
    f->Rule = RuleUpInSuit;
    f->SetFlatPile(false);
    f->SetCardVal(1);
    f->Wait = true;
    f->TipString = QStringLiteral("Build the Foundation up in suit from Ace to Ten");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= 8; ++i) {
    TDeck* r = Reserve(i) = AddOpenPile(30 + 85 * i, 460, OctaveReserveTag,
                                        tips::ReserveToFoundationsAndTableau, "");
    r->CanShowCard = false;
    r->EmptyDeckTipString.clear();
    r->SetShowEmpty(3);
    r->Hide();
  }
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetVLeft(30 + 85 * i);
    t->SetVTop(107);
    t->CanShowCard = true;
    t->SetVShift(14);
    t->SetVBShift(7);
    t->SetTag(4);
    t->OnAddWithRule = Handler<&OpenReserveGames::Octave_AcceptTableau>(this);
    t->OnAfterMove = afterMove;
    t->OnDoubleSelect = toFoundation;
    t->DeckTag = 8;
    t->Rule = RuleDownAlternateColor;
    t->TipString = QStringLiteral("Build the Tableau %s");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealByPositions(Waste, FoundationSlots, {13, 25, 37, 49, 61, 73, 85, 97}, {1, 2, 4, 3, 5, 6, 8, 7});
  for (int n = 1; n <= 24; ++n) {
    TDeck* t = Tableau((n - 1) % 8 + 1);
    DealRandomCard(t, Waste, t->DuzizCount() == 2);
  }
  DealCards(Stock, Waste, 72, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  b.OnDuringUndo = Handler<&OpenReserveGames::Octave_DuringUndo>(this);
  b.OnDuringRedo = Handler<&OpenReserveGames::Octave_DuringRedo>(this);
  b.OnAfterUndo = Handler<&OpenReserveGames::Octave_AfterUndo>(this);
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(kit);
  SetCheckHandler<&OpenReserveGames::Octave_Timer>(this);
  OctaveStockTurned = false;
}

// Every click of the first pass turns a card; the last pass allows one.
void OpenReserveGames::Octave_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                          bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = false;
  if (!Sender || !Sender->TopCard || !Waste) return;
  const int counter = Board().Rotation_Counter();
  // After the last pass's one card a click on the stock does nothing: it answers so, or
  // the stuck check would count the stock as a move and the message could never show.
  if (!(counter == 1 || (counter == 2 && !OctaveStockTurned))) {
    clickable = false;
    return;
  }
  ActionOnClick = true;
  if (!clicked) return;
  TurnUpAndMove(Waste, Sender->TopCard);
  OctaveStockTurned = counter == 2;
}

// The waste goes back face down as one step with the pass counted; the last pass opens
// the reserves and deals them a card each from the stock.
void OpenReserveGames::Octave_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (b.Rotation_Counter() >= b.Rotation_Number || !Waste || Waste->IsEmpty()) return;
  b.BeginMoveGroup();
  b.AnimateMoves = false;
  while (TCard* c = Waste->TopCard) {
    c->SetFace(false);
    Sender->MoveCard(c);
  }
  b.RecordRotation();
  CountPass();
  if (LastPass(b)) {
    Sender->SetShowEmpty(2);
    for (int i = 1; i <= 8; ++i) {
      TDeck* r = Reserve(i);
      r->Show();
      if (TCard* c = Sender->TopCard) {
        c->SetFace(true);
        r->MoveCard(c);
      }
    }
  }
  b.AnimateMoves = true;
  b.EndMoveGroup();
}

void OpenReserveGames::Octave_AfterMove(TDeck* Source, TDeck*, TCard*) {
  if (!Source) return;
  if (Source->TopCard && !Source->TopCard->Face()) Source->TopCard->SetFace(true);
  if (Source->Tag() == OctaveReserveTag && Source->IsEmpty() && Stock && Stock->TopCard) {
    TCard* c = Stock->TopCard;
    c->SetFace(true);
    Source->MoveCard(c);
  }
}

void OpenReserveGames::Octave_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && (Sender->IsEmpty() || RuleDownAlternateColor(Sender->TopCard, ACard));
}

void OpenReserveGames::Octave_DuringUndo(TDeck* Source, TDeck*, TCard*) {
  if (LastPass(Board()) && Source == Waste) OctaveStockTurned = false;
}

void OpenReserveGames::Octave_DuringRedo(TDeck*, TDeck* Dest, TCard*) {
  if (!LastPass(Board()) || !Dest) return;
  if (Dest == Waste) OctaveStockTurned = true;
  if (Dest->Tag() == OctaveReserveTag && !Dest->Visible()) Dest->Show();
}

void OpenReserveGames::Octave_AfterUndo(TDeck*) {
  TBoard& b = Board();
  if (Stock) {
    Stock->SetShowEmpty(b.Rotation_Counter() != b.Rotation_Number || b.Rotation_Number == -2 ? 3 : 2);
    Stock->Invalidate();
  }
  if (Reserve(1) && Reserve(1)->Visible() && b.Rotation_Counter() == 1)
    for (int i = 1; i <= 8; ++i) Reserve(i)->Hide();
}

void OpenReserveGames::Octave_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  if (!AutoPlayOff) {
    AutoPlayUp(found, 8, SlotGroup(TableauSlots), 8, Waste, RuleUpInSuit, 1, false, false);
    AutoPlayUp(found, 8, SlotGroup(ReserveSlots), 8, nullptr, RuleUpInSuit, 1, false, false);
  }
  bool won = true;
  for (int i = 1; i <= 8 && won; ++i)
    won = Foundation(i)->DuzizCount() == OctaveFoundationCards && Tableau(i)->DuzizCount() == OctaveColumnCards;
  WinOrStuck(won);
}

}  // namespace orv
