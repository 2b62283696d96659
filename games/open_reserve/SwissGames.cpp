// Swiss and St. Helena: twelve piles around an Ace row and a King row whose base cards
// come from fixed places in the pack. The four side piles feed both rows, the four top
// piles only the Ace row, the four bottom piles only the King row (St. Helena drops
// the limit after its first redeal). Swiss keeps a stock that deals one card to every
// pile; both redeal by gathering the piles.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// The piles' tags are 11..22; the top row (tags 15..18) feeds only the Ace row and
// the bottom row (19..22) only the King row.
bool FeedsAceRow(int Tag) { return Tag - 10 <= 8; }
bool FeedsKingRow(int Tag) { return Tag - 10 <= 4 || Tag - 10 > 8; }

}  // namespace

void OpenReserveGames::BuildSwiss(TDeckSelectEvent StockSelect, TDeckEEvent EmptySelect, TDeckEvent AceAccept,
                                  TDeckEvent KingAccept, int Passes) {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  // The waste exists but is never placed nor used; it keeps its pile number.
  Waste = b.AddDeck();
  Waste->Hide();
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(10);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(b.Rotation_Number != -1 ? 3 : 2);
  Stock->OnSelect = std::move(StockSelect);
  Stock->OnEmptySelect = std::move(EmptySelect);
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  CreateUpDownRows(120, 135, 120, 245, 90, true, std::move(AceAccept), std::move(KingAccept));
  CreateTableau(FoundationSlots, 1, 0, 0, 1, 0, TableauSlots, 12, 0, 0);
  for (int i = 1; i <= 12; ++i) {
    TDeck* p = Tableau(i);
    p->SetTag(10 + i);
    if (i <= 4) {
      p->SetVLeft(i % 2 ? 10 : 500);
      p->SetVTop(135 + 110 * ((i - 1) / 2));
    } else {
      p->SetVLeft(120 + 90 * ((i - 1) % 4));
      p->SetVTop(i <= 8 ? 10 : 370);
    }
    if (i <= 8) SlotAt(SwissAceSources, i) = p;
    if (i <= 4) SlotAt(SwissKingSources, i) = p;
    if (i > 8) SlotAt(SwissKingSources, i - 4) = p;
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();

  TDeck* pack = Tableau(1);
  LoadPack(pack, 104);
  DealByPositions(pack, FoundationSlots, FreshPackAces);
  DealByPositions(pack, ReserveSlots, {1, 12, 23, 34});
  for (int k = 0; k < 96; ++k) DealRandomCard(Stock, pack, false);
  for (int pass = 0; pass < Passes; ++pass)
    for (int i = 1; i <= 12; ++i) DealRandomCard(Tableau(i), Stock);
  SetFoundationBase(FoundationSlots, TableauSlots, 1);
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(static_cast<GameSession*>(this));
}

void OpenReserveGames::Swiss_Setup() {
  BuildSwiss(Handler<&GameSession::StockDealToEachPileQuiet>(static_cast<GameSession*>(this)),
             Handler<&OpenReserveGames::Swiss_EmptySelectStock>(this),
             Handler<&OpenReserveGames::Swiss_AcceptAceFoundation>(this),
             Handler<&OpenReserveGames::Swiss_AcceptKingFoundation>(this), 1);
  SetCheckHandler<&OpenReserveGames::Swiss_Timer>(this);
}

void OpenReserveGames::St_Helena_Setup() {
  BuildSwiss({}, Handler<&OpenReserveGames::St_Helena_EmptySelectStock>(this),
             Handler<&OpenReserveGames::St_Helena_AcceptAceFoundation>(this),
             Handler<&OpenReserveGames::St_Helena_AcceptKingFoundation>(this), 8);
  SetCheckHandler<&OpenReserveGames::StHelena_Timer>(this);
}

// --- the rows ---

void OpenReserveGames::AcceptSwissRow(int First, TDeck* Sender, TCard* Card, bool& Action, bool Restricted) {
  Action = false;
  TDeck* row = SlotAt(First, 1);
  if (!Card || !Card->HostDeck || !row->Rule || Sender->DuzizCount() >= 13) return;
  const int tag = Card->HostDeck->Tag();
  if (Restricted && !(First == FoundationSlots ? FeedsAceRow(tag) : FeedsKingRow(tag))) return;
  Action = row->Rule(Sender->TopCard, Card);
}

void OpenReserveGames::Swiss_AcceptAceFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  AcceptSwissRow(FoundationSlots, Sender, ACard, Action, true);
}

void OpenReserveGames::Swiss_AcceptKingFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  AcceptSwissRow(ReserveSlots, Sender, ACard, Action, true);
}

// After its first redeal every pile feeds both rows.
void OpenReserveGames::St_Helena_AcceptAceFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  AcceptSwissRow(FoundationSlots, Sender, ACard, Action, Board().Rotation_Counter() <= 1);
}

void OpenReserveGames::St_Helena_AcceptKingFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  AcceptSwissRow(ReserveSlots, Sender, ACard, Action, Board().Rotation_Counter() <= 1);
}

// --- redeals ---

void OpenReserveGames::RedealSwiss(TDeck* From, int Passes) {
  TBoard& b = Board();
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) return;
  const int n = GroupCount(TableauSlots);
  {
    MoveGroupScope group(b);
    b.AnimateMoves = false;
    for (int i = n; i >= 1; --i)
      while (TCard* c = Tableau(i)->TopCard) {
        c->SetFace(false);
        From->MoveCard(c);
      }
    for (int pass = 0; (Passes == 0 || pass < Passes) && From->TopCard; ++pass)
      for (int i = 1; i <= n && From->TopCard; ++i) {
        TCard* c = From->TopCard;
        Tableau(i)->MoveCard(c);
        c->SetFace(true);
      }
    b.AnimateMoves = true;
    CountPass();
    b.RecordRotation();
  }
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) From->SetShowEmpty(2);
}

void OpenReserveGames::Swiss_EmptySelectStock(TDeck* Sender) { RedealSwiss(Sender, 1); }

void OpenReserveGames::St_Helena_EmptySelectStock(TDeck* Sender) { RedealSwiss(Sender, 0); }

// --- check handlers ---

void OpenReserveGames::PlaySwissRows(bool BySourceGroups) {
  CheckTimerOff();
  const TDeckArray aces = SlotGroup(FoundationSlots), kings = SlotGroup(ReserveSlots);
  TDeck* up = Foundation(1);
  TDeck* down = Reserve(1);
  if (!AutoPlayOff) {
    const TDeckArray aceSources = SlotGroup(BySourceGroups ? SwissAceSources : TableauSlots);
    const TDeckArray kingSources = SlotGroup(BySourceGroups ? SwissKingSources : TableauSlots);
    const int n = BySourceGroups ? 8 : 12;
    AutoPlayToFoundations(aces, 4, aceSources, n, nullptr, up->Rule, 1, up->Wait, false);
    AutoPlayToFoundations(kings, 4, kingSources, n, nullptr, down->Rule, 13, down->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(aces, 4) && AllFoundationsComplete(kings, 4));
}

void OpenReserveGames::Swiss_Timer() { PlaySwissRows(true); }

void OpenReserveGames::StHelena_Timer() { PlaySwissRows(Board().Rotation_Counter() == 1); }

}  // namespace orv
