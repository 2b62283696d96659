// The Canfield games: a reserve, a short tableau built down, a stock, and foundations
// whose base is the rank of the card dealt to the first of them. They differ in when an
// emptied column is refilled from the reserve: inside the move (Canfield), on the next
// tick (Double and Variegated Canfield, American Toad) or never (the Superior ones).
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

// --- 3 Canfield ---

void OpenReserveGames::Canfield_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 100, 5);
  TDeck* reserve = AddReserve(5, 130, 5);
  SinglePiles[CanfieldReserveSlot] = reserve;
  // RefillFromReserve tells the piles apart by tag alone: 5 is the reserve and 4 a column.
  // Changing either tag stops the refill or the turning up of the next reserve card.
  reserve->SetTag(5);
  reserve->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  CreateFoundationsAndTableau(250, 5, 1, 80, CanfieldFoundationSlots, 4, 13, 250, 130, 1, 80, CanfieldTableauSlots, 4,
                              18, 0);
  // Foundations and columns both need a handler, because it runs on the pile that receives a card,
  // while the pile to refill is the one the card came from.
  for (int i = 1; i <= 4; ++i) {
    SlotAt(CanfieldFoundationSlots, i)->OnAfterMove = Handler<&OpenReserveGames::Canfield_AfterMoveFoundation>(this);
    TDeck* t = SlotAt(CanfieldTableauSlots, i);
    t->SetTag(4);
    t->OnAfterMove = Handler<&OpenReserveGames::RefillFromReserve>(this);
  }
  FitAndLoadPack(52);
  // The counts use up the pack: 13 to the reserve, 1 to the first foundation, 4 to the columns and
  // 34 to the stock make 52. SetFoundationBase must come later, as the base is known only once
  // that foundation card is dealt.
  DealCanfield(reserve, 13, false, CanfieldFoundationSlots, CanfieldTableauSlots, 4, 34);
  FinishCanfieldWaste();
  SetFoundationBase(CanfieldFoundationSlots, CanfieldTableauSlots, FoundationBase);
  SetCheckHandler<&OpenReserveGames::Kanf_TTimer>(this);
}

// Runs after a move, with Source the pile the card left. If the last card of a column goes up,
// Source has tag 4 and is empty, so the reserve's top card moves in. That move calls the handler
// again with the reserve as Source, and the second branch turns up its new top card. Cards from
// the waste match neither tag, and with the reserve used up an emptied column stays empty.
void OpenReserveGames::RefillFromReserve(TDeck* Source, TDeck*, TCard*) {
  if (!Source) return;
  TDeck* reserve = SinglePiles[CanfieldReserveSlot];  // nil where a game keeps none there
  if (Source->Tag() == 4 && Source->IsEmpty() && reserve && reserve->TopCard) {
    // The column's own handler runs again for this move and turns the next card up.
    Source->MoveCard(reserve->TopCard);
    return;
  }
  if (Source->Tag() == 5 && Source->TopCard && !Source->TopCard->Face()) Source->TopCard->SetFace(true);
}

void OpenReserveGames::Canfield_AfterMoveFoundation(TDeck* Source, TDeck* Dest, TCard* Card) {
  RefillFromReserve(Source, Dest, Card);
}

// Each tick switches the check off, starts foundations with cards of the base rank, plays what
// else goes up and switches the check on again unless the game is won.
void OpenReserveGames::Kanf_TTimer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(CanfieldFoundationSlots);
  const TDeckArray tab = SlotGroup(CanfieldTableauSlots);
  AutoPlayBaseDuziz(found, 4, tab, 4, nullptr, FoundationBase, true);
  // Gives the lowest-numbered empty foundation, or null when all four are started, in which case
  // the callers below leave the card where it is.
  auto firstEmpty = [&]() -> TDeck* {
    for (int i = 1; i <= 4; ++i)
      if (found[i] && found[i]->IsEmpty()) return found[i];
    return nullptr;
  };
  TDeck* reserve = SinglePiles[CanfieldReserveSlot];
  // The card is kept in top because after the move reserve->TopCard is already the next card,
  // which is turned up separately.
  if (TCard* top = reserve ? reserve->TopCard : nullptr; top && top->Rank() == FoundationBase)
    if (TDeck* f = firstEmpty()) {
      f->MoveCard(top);
      top->SetFace(true);
      if (reserve->TopCard) reserve->TopCard->SetFace(true);
    }
  // While the fan holds a card, the Waste beneath it is not tried, even if the fan's top card is
  // not of the base rank: the else belongs to this outer test.
  if (WasteFan && WasteFan->TopCard) {
    if (TCard* top = WasteFan->TopCard; top->Rank() == FoundationBase)
      if (TDeck* f = firstEmpty()) {
        f->MoveCard(top);
        top->SetFace(true);
      }
  } else if (TCard* top = Waste ? Waste->TopCard : nullptr; top && top->Rank() == FoundationBase) {
    if (TDeck* f = firstEmpty()) f->MoveCard(top);
  }
  TDeck* F = found[1];
  // The columns and the Waste are handed over here, but not the reserve. From the reserve, this
  // check itself moves up only cards of the base rank.
  if (!AutoPlayOff) AutoPlayToFoundations(found, 4, tab, 4, Waste, F->Rule, F->CardVal(), F->Wait, false);
  // Returning before CheckTimerOn leaves the check switched off after a win, so GameWon is not
  // called again on a later tick.
  if (AllFoundationsComplete(found, 4)) {
    CheckTimerOff();
    GameWon();
    return;
  }
  // Canfield never reports itself stuck.
  CheckTimerOn();
}

// Double and Variegated Canfield share this check but have six and five columns, so the counts are
// read from the piles' DeckTag instead of being fixed.
void OpenReserveGames::Double_Canfield_Timer() {
  CanfieldCheck(Foundation(1)->DeckTag, Tableau(1)->DeckTag, FoundationBase, true, true);
}

void OpenReserveGames::American_Toad_Timer() { CanfieldCheck(8, 8, Foundation(1)->CardVal(), false, true); }

// The last argument is true for the games that refill columns on the tick and false here, where an
// emptied column is left to the player.
void OpenReserveGames::Superior_Canfield_Timer() { CanfieldCheck(4, 4, Foundation(1)->CardVal(), false, false); }

// Three waste piles take the place of one, so they are handed over as a group in a second pass.
// The reserve goes with the columns in the first pass, and is therefore tried before the wastes.
// Nothing here refills an empty column.
void OpenReserveGames::Superior_Canfield_II_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tab = SlotGroup(TableauSlots);
  const TDeckArray wastes = SlotGroup(TripleWasteSlots);
  TDeck* F = Foundation(1);
  const int base = F->CardVal();
  AutoPlayBaseDuziz(found, 4, tab, 4, Reserve(1), base, true);
  AutoPlayBaseDuziz(found, 4, wastes, 3, nullptr, base, true);
  if (!AutoPlayOff) {
    AutoPlayToFoundations(found, 4, tab, 4, Reserve(1), F->Rule, base, F->Wait, false);
    AutoPlayToFoundations(found, 4, wastes, 3, nullptr, F->Rule, base, F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 4));
}

// --- 254, 255 Superior Canfield ---

void OpenReserveGames::Superior_Canfield_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 100, 5);
  TDeck* reserve = Reserve(1) = AddReserve(5, 130, 17);
  reserve->SetTag(5);
  CreateFoundationsAndTableau(250, 5, 1, 80, FoundationSlots, 4, -1, 250, 130, 1, 80, TableauSlots, 4, 18, 0);
  // The columns get no OnAfterMove handler, unlike Canfield's, so emptying one does not bring down
  // a reserve card.
  for (int i = 1; i <= 4; ++i) Tableau(i)->SetTag(4);
  FitAndLoadPack(52);
  DealCanfield(reserve, 13, true, FoundationSlots, TableauSlots, 4, 34);
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  FinishCanfieldWaste();
  SetCheckHandler<&OpenReserveGames::Superior_Canfield_Timer>(this);
}

void OpenReserveGames::Superior_Canfield_II_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  StockDealCount = 1;
  // This Waste only holds the pack during the deal. The cards in play are dealt to the three piles
  // of TripleWasteSlots, and the Waste is freed at the end of the setup.
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  Stock = b.AddDeck();
  Stock->SetVLeft(5);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  // The empty stock shows 3 while a redeal is possible and 2 when there is none. A limit of -1
  // allows no redeal, so it starts at 2; the two stock handlers below make the same change once
  // the limit is reached.
  Stock->SetShowEmpty(b.Rotation_Number != -1 ? 3 : 2);
  Stock->OnSelect = Handler<&OpenReserveGames::Superior_Canfield_II_SelectStock>(this);
  Stock->SetTag(2);
  Stock->OnEmptySelect = Handler<&OpenReserveGames::Superior_Canfield_II_EmptySelectStock>(this);
  RedealMarkFromBudget = true;
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each of three waste piles");
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  TDeck* reserve = Reserve(1) = AddReserve(250, 130, 17);
  reserve->SetTag(5);
  CreateFoundations(350, 5, 1, 80, FoundationSlots, 4, -1);
  for (int i = 1; i <= 3; ++i) {
    TDeck* w = SlotAt(TripleWasteSlots, i) = b.AddDeck();
    w->SetVLeft(5 + 75 * (i - 1));
    w->SetVTop(130);
    w->SetTag(4);
    // The stock's click handler reads this value from the first waste as the number of piles to
    // deal to.
    w->DeckTag = 3;
    w->SetVShift(18);
    w->CanShowCard = true;
    w->SetShowEmpty(4);
    w->OnAddWithRule = b.RefuseCardHandler();
    w->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
    w->TipString = QStringLiteral("Play cards from the Waste to the foundations and to the tableau");
    w->EmptyDeckTipString = QStringLiteral("No building");
  }
  CreateTableau(TableauSlots, -1, 350, 130, 1, 80, TableauSlots, 4, 18, 0);
  for (int i = 1; i <= 4; ++i) Tableau(i)->SetTag(4);
  FitAndLoadPack(52);
  DealCanfield(reserve, 13, true, FoundationSlots, TableauSlots, 4, 34);
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  // By now 13 + 1 + 4 + 34 = 52 cards have left the Waste, so it is empty when freed. The pointer
  // is cleared with it.
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&OpenReserveGames::Superior_Canfield_II_Timer>(this);
}

void OpenReserveGames::Superior_Canfield_II_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked,
                                                        bool& clickable, bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (!clicked || !Sender->TopCard) return;
  TBoard& b = Board();
  // One group makes the deal of up to three cards a single undo step.
  b.BeginMoveGroup();
  const int n = SlotAt(TripleWasteSlots, 1)->DeckTag;
  // The stock is tested for each card: 34 cards give eleven rounds of three, and the one card left
  // goes to the first waste.
  for (int i = 1; i <= n && Sender->TopCard; ++i) {
    TCard* c = Sender->TopCard;
    c->SetFace(true);
    SlotAt(TripleWasteSlots, i)->MoveCard(c);
  }
  b.EndMoveGroup();
  // On the last permitted pass the mark is changed during the deal, so the stock already shows
  // that no redeal follows when it runs out. With a limit of 2 this happens once the counter
  // stands at 2.
  if (b.Rotation_Counter() >= 0 && b.Rotation_Counter() == b.Rotation_Number && Sender->ShowEmpty() == 3)
    Sender->SetShowEmpty(2);
}

void OpenReserveGames::Superior_Canfield_II_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  const int rc = b.Rotation_Counter(), rn = b.Rotation_Number;
  // "None" (-1) redeals nothing, as the other stocks do.
  if (rn == -1 || (rc >= rn && rc >= 0)) return;
  b.BeginMoveGroup();
  b.AnimateMoves = false;
  // Gathering from the third waste to the first, top card first, leaves the bottom card of the
  // first waste on top of the stock. If the wastes hold, from the bottom, a d, b e and c f, the
  // next round deals a, d and b, so the cards do not come back in their old rows.
  for (int i = 3; i >= 1; --i) {
    TDeck* w = SlotAt(TripleWasteSlots, i);
    while (TCard* c = w ? w->TopCard : nullptr) {
      c->SetFace(false);
      Sender->MoveCard(c);
    }
  }
  b.AnimateMoves = true;
  // Recorded before the group closes, so that the redeal belongs to the same step as the cards it
  // moved.
  b.RecordRotation();
  b.EndMoveGroup();
  CountPass();
  if (!RedealLeft()) Sender->SetShowEmpty(2);
}

// --- 230, 335 Double and Variegated Canfield, 253 American Toad ---

void OpenReserveGames::Double_Canfield_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 5, 140);
  CreateFoundationsAndTableau(124, 5, 1, 76, FoundationSlots, 8, -1, 240, 140, 1, 80, TableauSlots, 6, 18, 0);
  // These handlers do not bring a reserve card into an emptied column. That waits for the next
  // tick, when Double_Canfield_Timer runs.
  for (int i = 1; i <= 8; ++i)
    Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
  for (int i = 1; i <= 6; ++i) {
    Tableau(i)->SetTag(4);
    Tableau(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
  }
  TDeck* reserve = Reserve(1) = AddReserve(140, 140, 4);
  reserve->DeckTag = 4;
  FitAndLoadPack(104);
  DealCanfield(reserve, 13, false, FoundationSlots, TableauSlots, 6, 85);
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  FinishCanfieldWaste();
  SetCheckHandler<&OpenReserveGames::Double_Canfield_Timer>(this);
}

void OpenReserveGames::Variegated_Canfield_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 5, 140);
  CreateFoundationsAndTableau(124, 5, 1, 76, FoundationSlots, 8, 1, 240, 140, 1, 80, TableauSlots, 5, 18, 0);
  for (int i = 1; i <= 5; ++i) Tableau(i)->SetTag(4);
  TDeck* reserve = Reserve(1) = AddReserve(140, 140, 18);
  reserve->DeckTag = 4;
  FitAndLoadPack(104);
  // The eight Aces by their places in the fresh pack, so the foundation row always
  // reads the same suits.
  struct AcePlace {
    int Foundation, Position;
  };
  // The places rise by 12 although the Aces lie 13 apart, because each one dealt shortens the
  // pack: the second Ace is 26th at first and 25th once the first has gone. The rows must stay in
  // order of position.
  static constexpr AcePlace Aces[] = {
      {.Foundation = 1, .Position = 13}, {.Foundation = 2, .Position = 25}, {.Foundation = 5, .Position = 37},
      {.Foundation = 8, .Position = 49}, {.Foundation = 3, .Position = 61}, {.Foundation = 4, .Position = 73},
      {.Foundation = 6, .Position = 85}, {.Foundation = 7, .Position = 97}};
  for (const AcePlace& a : Aces) Foundation(a.Foundation)->DealFrom(Waste, a.Position, true);
  for (int i = 0; i < 13; ++i) DealRandomCard(reserve, Waste, true);
  // No card is dealt to choose the base here, so it is set by hand. Double_Canfield_Timer passes
  // FoundationBase on and would otherwise work with whatever value it held.
  FoundationBase = 1;
  for (int i = 1; i <= 5; ++i) DealRandomCard(Tableau(i), Waste);
  // 8 Aces, 13 reserve cards and 5 column cards leave 78 of the 104, so this empties the Waste
  // before FinishCanfieldWaste prepares it for play.
  for (int i = 0; i < 78; ++i) DealRandomCard(Stock, Waste, false);
  FinishCanfieldWaste();
  SetCheckHandler<&OpenReserveGames::Double_Canfield_Timer>(this);
}

void OpenReserveGames::American_Toad_Setup() {
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 94, 5);
  CreateFoundationsAndTableau(183, 5, 1, 75, FoundationSlots, 8, -1, 163, 140, 1, 78, TableauSlots, 8, 18, 0);
  // One loop serves both groups because there are eight foundations and eight columns, the same
  // counts American_Toad_Timer passes as fixed numbers. A change to either count has to be made
  // there as well.
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
    Tableau(i)->SetTag(4);
    Tableau(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
  }
  TDeck* reserve = Reserve(1) = AddReserve(5, 140, 4);
  reserve->DeckTag = 4;
  reserve->EmptyDeckTipString = QStringLiteral("No building");
  FitAndLoadPack(104);
  DealCanfield(reserve, 20, false, FoundationSlots, TableauSlots, 8, 76);
  SetFoundationBase(FoundationSlots, TableauSlots, FoundationBase);
  FinishCanfieldWaste(5);
  SetCheckHandler<&OpenReserveGames::American_Toad_Timer>(this);
}

}  // namespace orv
