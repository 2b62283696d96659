// Cotillion and Captive Queens: foundations in pairs, a Five building down and a Six
// building up in the same suit, capped so that the pair holds the whole suit. Every
// card comes from the waste and nothing is played by itself.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

void NonBuildingGames::Cotillion_Timer() {
  CheckTimerOff();
  // The number of pairs, read from the first foundation; Foundation(i) and Reserve(i) together
  // form pair i.
  const int n = Foundation(1)->DeckTag;
  int sum = 0;
  for (int i = 1; i <= n; ++i) sum += Foundation(i)->DuzizCount() + Reserve(i)->DuzizCount();
  // Captive Queens keeps its Queens on this extra pile. Cotillion_Setup creates none, hence the
  // test.
  if (SinglePiles[3]) sum += SinglePiles[3]->DuzizCount();
  // A pair accounts for one suit of thirteen. Cotillion needs 8 * (6 + 7) = 104 cards, Captive
  // Queens 4 * (6 + 6) + 4 Queens = 52.
  WinOrStuck(sum == 13 * n);
}

// Nothing to do: having the handler makes every drop here one grouped undo step.
void NonBuildingGames::CappedFoundationAfterMove(TDeck*, TDeck*, TCard*) {}

void NonBuildingGames::Captive_Queens_AcceptFoundationDown(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  TCard* top = Sender->TopCard;
  // An empty pile takes nothing, as the deal has already laid its first card. The cap is read from
  // the first pile because all piles of the group share it.
  Action = Card && top && RuleDownInSuit(top, Card) && Sender->DuzizCount() < Foundation(1)->MaxCardCount;
}

void NonBuildingGames::Captive_Queens_AcceptFoundationUp(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  TCard* top = Sender->TopCard;
  Action = Card && top && RuleUpInSuit(top, Card) && Sender->DuzizCount() < Reserve(1)->MaxCardCount;
}

void NonBuildingGames::Captive_Queens_AcceptQueens(TDeck*, TCard*& Card, bool& Action, bool) {
  // Only the rank counts, so the Queens may come in any order of suits.
  Action = Card && Card->Rank() == 12;
}

// The Fives and then the Sixes lie at fixed places in the fresh pack: no draw is spent.
void NonBuildingGames::DealCotillionPairs(int Pairs, int StockCards) {
  if (Pairs == 8) {
    // The positions are 12 apart, not 13, because each Five dealt leaves the pack one card
    // shorter.
    DealByPositions(Waste, FoundationSlots, {9, 21, 33, 45, 57, 69, 81, 93});
    // Here the step is 11, since each suit passed has lost both its Five and its Six. The second
    // Six, at place 21 in the full pack, is at 19 once two cards before it are gone.
    DealByPositions(Waste, ReserveSlots, {8, 19, 30, 41, 52, 63, 74, 85});
  } else {
    DealByPositions(Waste, FoundationSlots, {9, 21, 33, 45});
    DealByPositions(Waste, ReserveSlots, {8, 19, 30, 41});
  }
  // StockCards must be what the pairs leave over: 104 - 16 = 88 or 52 - 8 = 44. That empties the
  // waste, which held the pack.
  for (int k = 0; k < StockCards; ++k) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  SetCheckHandler<&NonBuildingGames::Cotillion_Timer>(this);
}

void NonBuildingGames::Cotillion_Setup() {
  static constexpr int Left[8] = {5, 125, 305, 485, 605, 485, 305, 125};
  static constexpr int Top[8] = {195, 70, 5, 70, 195, 320, 385, 320};
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(285, 195, 400, 195);
  CreateFoundations(0, 0, 1, 0, FoundationSlots, 8, 5);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->SetVLeft(Left[i - 1]);
    f->SetVTop(Top[i - 1]);
    f->SetTag(1);
    // Five, Four, Three, Two, Ace, King: six cards going down. The Six's pile takes the other
    // seven, up to the Queen, so the two caps must add up to 13.
    f->MaxCardCount = 6;
    f->OnAfterMove = Handler<&NonBuildingGames::CappedFoundationAfterMove>(this);
    // Only this group has its rule mirrored; the reserve group below keeps the one its builder
    // set, so the two run in opposite directions.
    f->Rule = MirrorRule(f);
  }
  CreateFoundations(0, 0, 1, 0, ReserveSlots, 8, 5);
  for (int i = 1; i <= 8; ++i) {
    TDeck* u = Reserve(i);
    // Each Six lies 77 to the right of its Five, at the same height: pair 1 has its piles at 5 and
    // 82.
    u->SetVLeft(Left[i - 1] + 77);
    u->SetVTop(Top[i - 1]);
    u->SetTag(1);
    u->MaxCardCount = 7;
    u->OnAfterMove = Handler<&NonBuildingGames::CappedFoundationAfterMove>(this);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  DealCotillionPairs(8, 88);
  if (WasteFan && StockDealCount == 3) WasteFan->SetGShift(6);
}

void NonBuildingGames::Captive_Queens_Setup() {
  static constexpr int Left[4] = {265, 95, 265, 435};
  static constexpr int Top[4] = {285, 145, 5, 145};
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 100, 5);
  // The fan may be absent, so each pointer is tested before its tip is set.
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  for (int up = 0; up <= 1; ++up)
    for (int i = 1; i <= 4; ++i) {
      TDeck* f = b.AddDeck();
      (up ? Reserve(i) : Foundation(i)) = f;
      // Pair 2 has its descending pile at 95 and its ascending one at 171.
      PlaceAt(f, Left[i - 1] + 76 * up, Top[i - 1]);
      f->SetTag(1);
      f->SetShowEmpty(1);
      f->SetFlatPile(false);
      // Both halves stop at six cards here: the ascending pile ends at the Jack, because the Queen
      // goes to the centre pile.
      f->MaxCardCount = 6;
      f->DeckTag = 4;
      f->Wait = false;
      f->Rule = up ? RuleUpInSuit : RuleDownInSuit;
      if (up) f->SetCardVal(13);
      f->OnSelect = b.RefuseSelectHandler();
      f->OnAddWithRule = up ? Handler<&NonBuildingGames::Captive_Queens_AcceptFoundationUp>(this)
                            : Handler<&NonBuildingGames::Captive_Queens_AcceptFoundationDown>(this);
      f->OnAfterMove = Handler<&NonBuildingGames::CappedFoundationAfterMove>(this);
      f->TipString = QStringLiteral("Build the Foundation %s");
      f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    }
  // This slot is the one Cotillion_Timer checks, so the Queens count towards the win.
  TDeck* q = SinglePiles[3] = b.AddDeck();
  PlaceAt(q, 303, 145);
  q->SetShowEmpty(1);
  q->SetCardVal(12);
  q->MaxCardCount = 4;
  q->OnAddWithRule = Handler<&NonBuildingGames::Captive_Queens_AcceptQueens>(this);
  q->OnSelect = b.RefuseSelectHandler();
  q->TipString = q->EmptyDeckTipString = QStringLiteral("Play Queens to the Foundation");
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 52);
  DealCotillionPairs(4, 44);
  b.SetScore(-52);
}

}  // namespace orv
