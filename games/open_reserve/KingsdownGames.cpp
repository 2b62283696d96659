// Kingsdown Eights and Miss Milligan: two-pack games whose stock deals face up onto a
// row of piles and is never turned into a waste. Kingsdown Eights deals four cards to
// each of eight piles that take nothing back; Miss Milligan one card to each tableau
// pile, and once the stock is used up one card or run may wait on a reserve.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// Each setup builds its piles, loads 104 cards into a temporary pile held in Waste, deals them out
// and frees that pile, so Waste is null during play. It ends by installing a check routine that
// stops the check timer, tries automatic play and finishes with WinOrStuck. Kingsdown Eights keeps
// its building columns in a slot group of their own, because its closed piles occupy TableauSlots.
// Miss Milligan's reserve lock is derived from the cards in the stock and reserve, so it is worked
// out again after the deal, in each check and after undo or redo.
constexpr int KingsdownTableauSlots = 181;
constexpr int MissMilliganTableauTag = 4;

TDeck* AddPackHolder(TBoard& b, int Left, int Top) {
  TDeck* d = b.AddDeck();
  d->SetVLeft(Left);
  d->SetVTop(Top);
  return d;
}

// Call this only after the last card has left Waste. The pointer must be cleared as well, because
// Miss_Milligan_Timer still passes Waste to its automatic play.
void FreePackHolder(OpenReserveGames& g) {
  g.Board().FreeDeck(g.Waste);
  g.Waste = nullptr;
}

// The reserve opens to tableau cards only once the stock is used up and while it is
// empty itself.
void LockMissMilliganReserve(OpenReserveGames& g) {
  TDeck* r = g.Reserve(1);
  if (!r) return;
  // A card in either place locks the reserve. Right after the deal the stock holds 96 cards, so
  // the game starts with it locked.
  const bool locked = (g.Stock && g.Stock->TopCard) || r->TopCard;
  r->DisabledTag = locked ? MissMilliganTableauTag : 0;
}

}  // namespace

// Tells whether Upper may lie directly on Lower, as a red 8 on a black 9. A missing upper card
// counts as fitting, a missing lower one as not. The Ace test keeps a King from passing as the
// next card down after an Ace, whatever RuleDown makes of that pair.
bool FitsDownAltColorNoWrap(TCard* Lower, TCard* Upper) {
  if (!Upper) return true;
  if (!Lower) return false;
  return RuleAlternateColor(Lower, Upper) && RuleDown(Lower, Upper) && Lower->Rank() != 1;
}

// --- 377 Kingsdown Eights ---

void OpenReserveGames::Kingsdown_Eights_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  Waste = AddPackHolder(b, 10, 105);
  AddDealingStock(8, 420, Handler<&GameSession::StockDealFourToEachPile>(kit),
                  "Click on the Stock to deal four cards to each tableau pile");
  Stock->EmptyDeckTipString.clear();
  CreateFoundations(0, 0, 1, 0, FoundationSlots, 8, 1);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->SetVLeft(i % 2 ? 8 : 728);
    // Odd foundations stand left and even ones right, in pairs: 1 and 2 at top 5, 7 and 8 at 5 +
    // 102 * 3 = 311.
    f->SetVTop(5 + 102 * ((i - 1) / 2));
    f->SetTag(UpDownRowTag);
  }
  // The piles the stock deals to take nothing; their cards go to the foundations and
  // the tableau.
  for (int i = 1; i <= 8; ++i) {
    // Pile 1 lands at 78 + 17 = 95 and the rest follow in steps of 78, the same start and step
    // given to CreateTableau below. Change both together or the columns no longer line up.
    TDeck* r = Tableau(i) = AddPackHolder(b, 78 * i + 17, 245);
    r->CanShowCard = true;
    r->SetVShift(17);
    r->SetTag(UpDownTableauTag);
    r->DeckTag = 8;
    r->SetShowEmpty(4);
    r->OnAddWithRule = b.RefuseCardHandler();
    r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    r->TipString = QString::fromLatin1(tips::ReserveToFoundationsAndTableau);
    r->EmptyDeckTipString = QStringLiteral("No building");
  }
  CreateTableau(FoundationSlots, 1, 95, 5, 1, 78, KingsdownTableauSlots, 8, 12, 0);
  for (int i = 1; i <= 8; ++i) SlotAt(KingsdownTableauSlots, i)->SetTag(5);
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // These 32 cards, the 8 on the columns and the 64 in the stock use up all 104 before the holder
  // is freed. The 64 are enough for two deals of four cards to eight piles.
  DealInTurn(Waste, 8, 32);
  for (int i = 1; i <= 8; ++i) DealRandomCard(SlotAt(KingsdownTableauSlots, i), Waste);
  for (int k = 0; k < 64; ++k) DealRandomCard(Stock, Waste, false);
  FreePackHolder(*this);
  SetCheckHandler<&OpenReserveGames::Kingsdown_Eights_Timer>(this);
}

void OpenReserveGames::Kingsdown_Eights_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray piles = SlotGroup(TableauSlots), tableau = SlotGroup(KingsdownTableauSlots);
  AutoPlayBaseDuziz(found, 8, piles, 8, nullptr, 1, true);
  AutoPlayBaseDuziz(found, 8, tableau, 8, nullptr, 1, true);
  // The foundations' own rule, so a custom game's rule holds for automatic play too.
  if (TDeck* F = Foundation(1); F && !AutoPlayOff) {
    AutoPlayToFoundations(found, 8, piles, 8, nullptr, F->Rule, 1, false, false);
    AutoPlayToFoundations(found, 8, tableau, 8, nullptr, F->Rule, 1, false, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 8));
}

// --- 381 Miss Milligan ---

void OpenReserveGames::Miss_Milligan_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  Waste = AddPackHolder(b, 100, 390);
  AddDealingStock(10, 5, Handler<&GameSession::StockDealToEachPile>(kit),
                  "Click on the Stock to deal one card to each tableau pile");
  Stock->EmptyDeckTipString.clear();
  CreateFoundations(120, 5, 1, 75, FoundationSlots, 8, 1);
  TDeck* r = Reserve(1) = AddPackHolder(b, 10, 150);
  r->SetVShift(17);
  r->SetTag(115);
  r->SetShowEmpty(3);
  // This Rule does not decide what may enter the reserve; Miss_Milligan_AcceptReserve does, and it
  // never reads it.
  r->Rule = RuleDownAlternateColor;
  r->OnAddWithRule = Handler<&OpenReserveGames::Miss_Milligan_AcceptReserve>(this);
  r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  r->OnDragSelect = Handler<&GameSession::DragSelectByPileRule>(kit);
  r->OnDragRule = Handler<&GameSession::DragRuleByPileRule>(kit);
  r->TipString = QStringLiteral("Play top card from the Reserve to the tableau or to the foundations");
  r->EmptyDeckTipString = QStringLiteral("Play any card or group of cards on the empty Tableau");
  CreateTableau(FoundationSlots, 1, 120, 150, 1, 75, TableauSlots, 8, 17, 0);
  for (int i = 1; i <= 8; ++i) Tableau(i)->SetTag(MissMilliganTableauTag);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 1; i <= 8; ++i) DealRandomCard(Tableau(i), Waste);
  for (int k = 0; k < 96; ++k) DealRandomCard(Stock, Waste, false);
  FreePackHolder(*this);
  LockMissMilliganReserve(*this);
  // Undoing a stock deal or a move to the reserve changes what the lock depends on, so both
  // directions recompute it.
  b.OnAfterUndo = b.OnAfterRedo = Handler<&OpenReserveGames::Miss_Milligan_AfterUndo>(this);
  SetCheckHandler<&OpenReserveGames::Miss_Milligan_Timer>(this);
}

void OpenReserveGames::Miss_Milligan_AfterUndo(TDeck*) { LockMissMilliganReserve(*this); }

// Refuses while the stock has cards or the reserve is occupied, and otherwise accepts any card. On
// a real click it may also replace ACard with the card that heads a longer run.
void OpenReserveGames::Miss_Milligan_AcceptReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  if (!ACard || (Stock && Stock->TopCard) || Sender->TopCard) return;
  Action = true;
  TCard* c = ACard;
  TDeck* from = c->HostDeck;
  // The question is put only when there is a choice: a real click on a tableau card that continues
  // a sequence with the card beneath it.
  if (!clicked || !from || from->Tag() != MissMilliganTableauTag || !c->CardBelow ||
      !FitsDownAltColorNoWrap(c->CardBelow, c))
    return;
  switch (Ui().AskEmptyColumn()) {
    case EmptyColAnswer::MoveColumn: {
      // Walks down to the deepest face-up card still in sequence. With black 9, red 8, black 7 and
      // the 7 offered, x starts at the 8, moves to the 9 and stops if the card under the 9 does
      // not fit.
      TCard* x = c->CardBelow;
      while (x->CardBelow && x->CardBelow->Face() && FitsDownAltColorNoWrap(x->CardBelow, x)) x = x->CardBelow;
      ACard = x;
      break;
    }
    case EmptyColAnswer::MoveSingleCard: break;
    // Any other answer leaves ACard null while Action stays true.
    default: ACard = nullptr; break;
  }
}

void OpenReserveGames::Miss_Milligan_Timer() {
  CheckTimerOff();
  LockMissMilliganReserve(*this);
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray tableau = SlotGroup(TableauSlots), reserve = SlotGroup(ReserveSlots);
  // Waste has been null since the setup, so this call has no extra source, like the one for the
  // reserve.
  AutoPlayBaseDuziz(found, 8, tableau, 8, Waste, 1, true);
  AutoPlayBaseDuziz(found, 8, reserve, 1, nullptr, 1, true);
  if (TDeck* F = Foundation(1); F && !AutoPlayOff) {
    AutoPlayToFoundations(found, 8, tableau, 8, nullptr, F->Rule, 1, F->Wait, false);
    AutoPlayToFoundations(found, 8, reserve, 1, nullptr, F->Rule, 1, F->Wait, false);
  }
  WinOrStuck(AllFoundationsComplete(found, 8));
}

}  // namespace orv
