// Salic Law and Faerie Queen: the whole stock lies face up and its top card is always
// in play. Each King it shows opens the next of eight tableau piles and every other
// stock card goes onto the pile opened last; the foundations build up regardless of
// suit from Ace. Once the stock is out, cards move onto a bare King (in Faerie Queen
// also one rank down). Salic Law's Queens are put aside on their own piles.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int SalicStockTag = 11;
constexpr int FaerieQueen = 373;

}  // namespace

void NonBuildingGames::Salic_Law_Setup() { BuildSalicLaw(false); }

void NonBuildingGames::Faerie_Queen_Setup() { BuildSalicLaw(true); }

void NonBuildingGames::BuildSalicLaw(bool Faerie) {
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 390);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetTag(SalicStockTag);
  Stock->SetShowEmpty(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  Stock->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
  const int rowTop = Faerie ? 5 : 105;
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 140 + 76 * (i - 1), rowTop);
    f->SetShowEmpty(1);
    f->MaxCardCount = Faerie ? 12 : 11;
    f->SetFlatPile(false);
    f->OnAddWithRule = Faerie ? Handler<&NonBuildingGames::Faerie_Queen_AcceptFoundation>(this)
                              : Handler<&NonBuildingGames::Salic_Law_AcceptFoundation>(this);
    f->OnSelect = b.RefuseSelectHandler();
    f->TipString =
        QStringLiteral("Play cards from the Tableau to the uncovered Queens in the Tableau or to the foundations");
    f->EmptyDeckTipString = QStringLiteral("No building");
    f->SetCardVal(1);
    f->DeckTag = 8;
  }
  if (!Faerie)
    for (int i = 1; i <= 8; ++i) {
      TDeck* q = Reserve(i) = b.AddDeck();
      PlaceAt(q, 140 + 76 * (i - 1), 5);
      q->SetShowEmpty(1);
      q->SetFlatPile(false);
      q->MaxCardCount = -1;
      q->SetTag(i);
      q->OnSelect = b.RefuseSelectHandler();
      q->OnAddWithRule = Handler<&NonBuildingGames::Salic_Law_AcceptQueen>(this);
      q->SetCardVal(12);
      q->TipString = QStringLiteral("No building");
    }
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 140 + 76 * (i - 1), Faerie ? 105 : 205);
    t->SetVShift(18);
    t->SetShowEmpty(4);
    t->MaxCardCount = -1;
    t->SetTag(i);
    t->OnSelect = Handler<&NonBuildingGames::SelectNotKing>(this);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->OnAddWithRule = Faerie ? Handler<&NonBuildingGames::Faerie_Queen_AcceptTableau>(this)
                              : Handler<&NonBuildingGames::Salic_Law_AcceptTableau>(this);
    t->SetCardVal(13);
    t->FillEmpty = 13;
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // The top card of the fresh pack, the second pack's King of Spades, opens pile 1
  // without a draw.
  Tableau(1)->DealFrom(Waste, 1, true);
  for (int k = 0; k < 103; ++k) DealRandomCard(Stock, Waste, true);
  b.FreeDeck(Waste);
  Waste = nullptr;
  // The tips follow the stock from the deal on, also where the check that sets them
  // does not run: after undo and redo, and in a game reopened before its first move.
  SalicLawTips(Faerie);
  b.OnAfterUndo = b.OnAfterRedo = Handler<&NonBuildingGames::SalicLawTipsAfterHistory>(this);
  if (Faerie)
    SetCheckHandler<&NonBuildingGames::Faerie_Queen_Timer>(this);
  else
    SetCheckHandler<&NonBuildingGames::SalicLaw_Timer>(this);
}

// --- handlers ---

void NonBuildingGames::SelectNotKing(TDeck*, TCard*& Card, bool& Action, bool, bool& clickable,
                                     bool& ActionOnClick) {
  Action = Card && Card->Rank() != 13;
  clickable = true;
  ActionOnClick = false;
}

bool NonBuildingGames::SalicLawTakes(bool Faerie, const TDeck* Pile, TCard* Card) {
  if (!Card || Card->Rank() == 1 || (!Faerie && Card->Rank() == 12)) return false;
  if (Card->HostDeck && Card->HostDeck->Tag() == SalicStockTag) {
    const int k = Pile->Tag();
    // A King opens the pile right after the last opened one.
    if (Card->Rank() == 13) return Pile->IsEmpty() && k > 1 && Tableau(k - 1)->TopCard;
    int last = 1;
    for (int i = 8; i >= 1; --i)
      if (Tableau(i)->TopCard) {
        last = i;
        break;
      }
    return k == last;
  }
  // Between tableau piles only once the stock is out, and never onto an empty pile.
  if (!Stock || Stock->TopCard || !Pile->TopCard) return false;
  TCard* top = Pile->TopCard;
  return top->Rank() == 13 || (Faerie && RuleDown(top, Card));
}

void NonBuildingGames::Salic_Law_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = SalicLawTakes(false, Sender, Card);
}

void NonBuildingGames::Faerie_Queen_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = SalicLawTakes(true, Sender, Card);
}

void NonBuildingGames::Salic_Law_AcceptQueen(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = Card && Card->Rank() == 12 && Sender->IsEmpty();
}

namespace {

// Up regardless of suit from Ace, no card above Highest.
bool TakesUpTo(int Highest, TDeck* Pile, TCard* Card) {
  if (!Card || Card->Rank() > Highest) return false;
  return Pile->TopCard ? RuleUp(Pile->TopCard, Card) : Card->Rank() == 1;
}

}  // namespace

void NonBuildingGames::Salic_Law_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = TakesUpTo(11, Sender, Card);
}

void NonBuildingGames::Faerie_Queen_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = TakesUpTo(12, Sender, Card);
}

// --- check handlers ---

void NonBuildingGames::SalicLawCheck(bool Faerie, int Full) {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  // The stock stands in the waste's place: its top card is as open as a waste card.
  AutoPlayBaseDuziz(found, 8, tab, 8, Stock, 1, true);
  if (!Faerie) AutoPlayBaseDuziz(SlotGroup(ReserveSlots), 8, tab, 8, Stock, 12, true);
  int cards = 0;
  for (int i = 1; i <= 8; ++i) cards += Foundation(i)->DuzizCount();
  SalicLawTips(Faerie);
  WinOrStuck(cards == Full);
}

void NonBuildingGames::SalicLawTips(bool Faerie) {
  const bool stockOut = !Stock || Stock->IsEmpty();
  for (int i = 1; i <= 8; ++i) {
    TDeck* t = Tableau(i);
    if (!stockOut)
      t->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
    else if (t->DuzizCount() == 1)
      t->TipString = QStringLiteral("Play any card on the King");
    else
      t->TipString = Faerie ? QStringLiteral("Play any card on the King   Build Tableau down regardless of suit")
                            : QString::fromLatin1(tips::StockToFoundationsAndTableau);
  }
}

void NonBuildingGames::SalicLawTipsAfterHistory(TDeck*) { SalicLawTips(BaseGameNumber == FaerieQueen); }

void NonBuildingGames::SalicLaw_Timer() { SalicLawCheck(false, 88); }

void NonBuildingGames::Faerie_Queen_Timer() { SalicLawCheck(true, 96); }

}  // namespace orv
