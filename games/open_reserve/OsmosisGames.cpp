// Osmosis and Peek, Shady Lanes and Twilight Zone, Backbone: a stock and waste beside
// reserve piles whose play is restricted. Osmosis' foundations open one after the
// other and take only ranks the one above already holds; Shady Lanes' reserves only
// refill the column above them; Backbone's two reserves wait for a blocking card.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int OsmosisFirstTag = 11;
constexpr int ShadyReserveTag = 6;
constexpr int BackboneBlock = 3;  // the blocking pile's place among the reserves

}  // namespace

bool PileHoldsRank(TCard* Card, TDeck* Pile) {
  if (!Card || !Pile) return false;
  for (TCard* c = Pile->TopCard; c; c = c->CardBelow)
    if (c->Rank() == Card->Rank()) return true;
  return false;
}

// --- 194 Osmosis, 195 Peek ---

void OpenReserveGames::Osmosis_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 106, 5, 226);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetVLeft(300);
    f->SetVTop(101 * i - 98);
    f->SetGShift(14);
    f->SetShowEmpty(1);
    f->MaxCardCount = 13;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&OpenReserveGames::Osmosis_AcceptFoundation>(this);
    f->SetCardVal(1);
    f->SetTag(OsmosisFirstTag - 1 + i);
    f->DeckTag = 4;
    f->AcceptCardGroup = false;
    f->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(kit);
    f->TipString = QStringLiteral("Build the Foundation in suit regardless of order");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  const char* const tip = "There is no building on the Tableau";
  for (int i = 1; i <= 4; ++i) {
    TDeck* r = Tableau(i) = AddOpenPile(155, 101 * i - 98, 4, tip, tip);
    r->SetShowEmpty(4);
    r->SetGShift(14);
    r->DeckTag = 4;
    r->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(kit);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  DealRandomCard(Foundation(1), Waste);
  FoundationBase = Foundation(1)->TopCard->Rank();
  for (int i = 1; i <= 4; ++i) Foundation(i)->SetCardVal(FoundationBase);
  // Peek deals the same cards, all face up; Osmosis shows each reserve's top card.
  const bool allUp = BaseGameNumber == 195;
  for (int n = 1; n <= 16; ++n) {
    TDeck* r = Tableau((n - 1) % 4 + 1);
    DealRandomCard(r, Waste, allUp || r->DuzizCount() == 3);
  }
  DealCards(Stock, Waste, 35, false);
  FinishCanfieldWaste();
  SetCheckHandler<&GameSession::Osmosis_Timer>(kit);
}

// The first foundation takes its suit in any order; a later one opens with the base
// rank once the one above is started, then takes its suit in ranks the one above holds.
void OpenReserveGames::Osmosis_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  const int tag = Sender->Tag();
  if (tag == OsmosisFirstTag) {
    Action = Sender->TopCard && ACard->Suit() == Sender->TopCard->Suit();
    return;
  }
  if (tag <= OsmosisFirstTag || tag > OsmosisFirstTag + 3) return;
  TDeck* above = Foundation(tag - OsmosisFirstTag);
  if (!above || !above->TopCard) return;
  if (!Sender->TopCard) {
    Action = ACard->Rank() == FoundationBase;
    return;
  }
  Action = ACard->Suit() == Sender->TopCard->Suit() && PileHoldsRank(ACard, above);
}

// --- 238 Shady Lanes, 239 Twilight Zone ---

void OpenReserveGames::Shady_Lanes_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  const bool twilight = BaseGameNumber == 239;
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 110, 5);
  Waste->OnAddWithRule = Handler<&OpenReserveGames::Shady_Lanes_AcceptWaste>(this);
  Waste->SetTag(twilight ? ShadyReserveTag : 1);
  Waste->TipString = twilight
                         ? QStringLiteral("Duziz from the Waste can not be played to the foundations or to the tableau")
                         : QStringLiteral("Play cards from the Waste to the foundations and to the tableau");
  Stock->SetShowEmpty(b.Rotation_Number == -1 ? 2 : 3);
  if (twilight) {
    Stock->OnSelect.Clear();
    Stock->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(kit);
    Stock->OnEmptySelect = Handler<&OpenReserveGames::Shady_Lanes_EmptySelectStock>(this);
    Stock->TipString = QStringLiteral("Play cards from the Stock to the waste, tableau, or foundations");
  }
  CreateFoundationsAndTableau(250, 5, 1, 80, FoundationSlots, 8, 1, 250, 215, 1, 80, TableauSlots, 4, 3, 0);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->SetVLeft(170 + 80 * i - 320 * ((i - 1) / 4));
    f->SetVTop(5 + 103 * ((i - 1) / 4));
    f->DisabledTag = ShadyReserveTag;
  }
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i);
    t->SetTag(4);
    if (twilight) t->DisabledTag = ShadyReserveTag;
    t->AcceptCardGroup = false;
  }
  for (int i = 1; i <= 4; ++i) {
    TDeck* r = Reserve(i) = AddOpenPile(170 + 80 * i, 390, ShadyReserveTag, "Play cards from the Reserve to the tableau");
    r->EmptyDeckTipString.clear();
    r->FillEmpty = 0;
    r->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(kit);
    r->DeckTag = 4;
    r->AcceptCardGroup = false;
  }
  b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealByPositions(Waste, FoundationSlots, {13, 25, 37, 49, 61, 73, 85, 97}, {1, 5, 8, 4, 3, 7, 6, 2});
  DealEach(Waste, TableauSlots, 4);
  DealEach(Waste, ReserveSlots, 4);
  DealCards(Stock, Waste, 88, twilight);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  const auto refill = Handler<&OpenReserveGames::Shady_Lanes_AfterMove>(this);
  for (int i = 1; i <= 8; ++i) Foundation(i)->OnAfterMove = refill;
  for (int i = 1; i <= 4; ++i) Tableau(i)->OnAfterMove = Reserve(i)->OnAfterMove = refill;
  SetCheckHandler<&OpenReserveGames::Shady_Lanes_Timer>(this);
}

void OpenReserveGames::Shady_Lanes_AcceptWaste(TDeck*, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Stock && ACard->HostDeck == Stock;
}

// An empty column takes the card of the reserve below it, an empty reserve a card from
// the fan, the waste or the stock; each move calls this again, so the refills run on
// until nothing is left to fill.
void OpenReserveGames::Shady_Lanes_AfterMove(TDeck*, TDeck*, TCard*) {
  const int columns = GroupCount(TableauSlots);
  for (int i = 1; i <= columns; ++i)
    if (TDeck* t = Tableau(i); t && t->IsEmpty() && Reserve(i) && Reserve(i)->TopCard) {
      t->MoveCard(Reserve(i)->TopCard);
      break;
    }
  const int reserves = GroupCount(ReserveSlots);
  for (int i = 1; i <= reserves; ++i) {
    TDeck* r = Reserve(i);
    if (!r || !r->IsEmpty()) continue;
    if (WasteFan && WasteFan->TopCard)
      r->MoveCard(WasteFan->TopCard);
    else if (Waste && Waste->TopCard)
      r->MoveCard(Waste->TopCard);
    else if (Stock && Stock->TopCard) {
      Stock->TopCard->SetFace(true);
      r->MoveCard(Stock->TopCard);
    }
    break;
  }
}

// Twilight Zone's face-up stock takes the waste back once, as it lies.
void OpenReserveGames::Shady_Lanes_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (!Waste || (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2)) return;
  Sender->MovePile(Waste, false);
  CountPassOn(Sender);
}

void OpenReserveGames::Shady_Lanes_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  TDeck* F = Foundation(1);
  const int n = F ? F->DeckTag : 0;
  if (F && !AutoPlayOff)
    AutoPlayToFoundations(found, n, SlotGroup(TableauSlots), GroupCount(TableauSlots),
                          BaseGameNumber == 239 ? Stock : Waste, F->Rule, F->CardVal(), F->Wait, false);
  WinOrStuck(AllFoundationsComplete(found, n));
}

// --- 337 Backbone ---

void OpenReserveGames::Backbone_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 390, 100, 390);
  CreateFoundations(10, 5, 1, 96, FoundationSlots, 8, 1);
  for (int i = 1; i <= 8; ++i) Foundation(i)->SetTag(20);
  constexpr int places[3][2] = {{309, 165}, {384, 165}, {347, 380}};
  for (int i = 1; i <= 3; ++i) {
    TDeck* r = Reserve(i) = AddOpenPile(places[i - 1][0], places[i - 1][1], 10 + i,
                                        tips::ReserveToFoundationsAndTableau);
    r->EmptyDeckTipString.clear();
    r->SetVShift(19);
    r->DeckTag = 3;
    r->SetShowEmpty(4);
    r->OnSelect = Handler<&OpenReserveGames::Backbone_SelectReserve>(this);
  }
  CreateTableau(FoundationSlots, 1, 0, 115, 1, 0, TableauSlots, 8, 15, 0);
  for (int i = 1; i <= 8; ++i) {
    Tableau(i)->SetVLeft(75 * i + 148 * ((i - 1) / 4) - 65);
    Tableau(i)->SetTag(4);
  }
  b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealEach(Waste, TableauSlots, 8);
  for (int n = 1; n <= 22; ++n) DealRandomCard(Reserve(n % 2 ? 2 : 1), Waste);
  // The blocking card is never a King: a King goes back on the pack and is drawn again.
  TDeck* block = Reserve(BackboneBlock);
  for (DealRandomCard(block, Waste); block->TopCard->Rank() == 13; DealRandomCard(block, Waste))
    Waste->DealFrom(block, 1, false);
  DealCards(Stock, Waste, 73, false);
  FinishCanfieldWaste();
  SetCheckHandler<&OpenReserveGames::Backbone_Timer>(this);
}

// The two reserves are closed while the blocking card lies.
void OpenReserveGames::Backbone_SelectReserve(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                              bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  TDeck* block = Reserve(BackboneBlock);
  Action = !block || block->IsEmpty() || Sender == block;
}

void OpenReserveGames::Backbone_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots), reserves = SlotGroup(ReserveSlots);
  TDeck* block = Reserve(BackboneBlock);
  const bool blocked = block && block->TopCard;
  if (blocked)
    AutoPlayBaseDuziz(found, 8, tab, 8, block, 1, true);
  else
    AutoPlayBaseDuziz(found, 8, reserves, 2, nullptr, 1, true);
  AutoPlayBaseDuziz(found, 8, tab, 8, Waste, 1, true);
  if (TDeck* F = Foundation(1); F && !AutoPlayOff) {
    if (blocked)
      AutoPlayToFoundations(found, 8, tab, 8, block, F->Rule, 1, F->Wait, true);
    else
      AutoPlayToFoundations(found, 8, reserves, 2, Waste, F->Rule, 1, F->Wait, false);
    AutoPlayToFoundations(found, 8, tab, 8, Waste, F->Rule, 1, F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 8));
}

}  // namespace orv
