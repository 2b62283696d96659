// Pair games: a card dropped (or double-clicked) onto a card it pairs with sends both
// to the discard pile in FoundationSlots 1. The games differ in the pair test, in the
// layout and in what refills an emptied pile; one acceptance, one double click and one
// discard routine serve them through the running game's row.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

#include <utility>
#include <vector>

namespace orv {

namespace {

enum class PairTest { SameRank, Fourteen, Thirteen, BlockTen, Exit, SameSuit };
// What the discard routine refills after a pair.
enum class Refill {
  None,
  StockOntoEmpty,    // each empty pile takes the stock's top card; a face-down top turns up
  ReservesFromPack,  // each empty reserve takes the top of the waste, else the stock
  EmptyFromWaste,    // each empty pile takes the face-down waste's top card
  FromCentre,        // each empty outer pile takes the centre's top card while it keeps one, else the stock's
};

}  // namespace

// One row of rules per game. StartPairGame keeps a pointer to the row and not a copy, so a row has
// to outlive the game; those below are constants of the namespace.
struct PairingGridGames::TPairGame {
  PairTest Test;
  Refill After = Refill::None;
  // The single pile (SinglePiles index: 0 Waste, 1 Stock) whose cards never pair with
  // the card they land on, being turned or dealt from it; -1 pairs every move. Block
  // Ten keeps its face-down stock as Waste.
  int NoPairFrom = 1;
  // Both cards of a pair end face down on the discard pile.
  bool DiscardFaceDown = false;
};

// Describes one pile for NewPairPile. The defaults fit a plain playing pile, so a setup names only
// what differs.
struct PairingGridGames::TPairPile {
  int Left, Top;
  // Setups give other Tags to piles that need telling apart. PairDoubleSelect passes over Tag 5,
  // which its games give to the stock and the discard pile.
  int Tag = 4;
  int VShift = 0, GShift = 0;
  int ShowEmpty = 0;
  bool CanShowCard = false;
  // The setups store the size of the pile's group here, for example 60 for the Turkish Kerchief
  // cells. Nestor's eight tableau piles say 12 because the four reserves are reached through the
  // same slots.
  int DeckTag = 0;
  const char* Tip = "Discard pairs of cards of the same rank";
  const char* EmptyTip = "No building";
};

namespace {

using TPairGame = PairingGridGames::TPairGame;
using TPairPile = PairingGridGames::TPairPile;

// The default NoPairFrom names the Stock. In Nestor and Vertical that pile is cleared after the
// deal, so no source is barred and every move onto an equal rank pairs.
const TPairGame SameRankGame{.Test = PairTest::SameRank};
// Simple Pairs runs on this row too. Its piles hold single face-up cards, so there only the
// filling from the stock matters.
const TPairGame DoubletsGame{.Test = PairTest::SameRank, .After = Refill::StockOntoEmpty};
// With -1 a stock card played onto an equal rank pairs like any other, as cards are played from
// this stock by hand.
const TPairGame CrissCrossGame{.Test = PairTest::SameRank, .After = Refill::FromCentre, .NoPairFrom = -1,
                               .DiscardFaceDown = true};
const TPairGame FourteensGame{.Test = PairTest::Fourteen, .After = Refill::ReservesFromPack};
const TPairGame KimberlyGame{.Test = PairTest::Thirteen, .After = Refill::ReservesFromPack};
const TPairGame FourteenGame{.Test = PairTest::Fourteen};
// Index 0 is the Waste, which holds this game's face-down stock, so a card that refills a pile is
// never taken for half of a pair.
const TPairGame BlockTenGame{.Test = PairTest::BlockTen, .After = Refill::EmptyFromWaste,
                             .NoPairFrom = 0};
const TPairGame ExitGame{.Test = PairTest::Exit};
const TPairGame DeckGame{.Test = PairTest::SameSuit};

const char* const FourteenTip = "Discard pairs of cards that total 14";
const char* const KimberlyTip = "Discard pairs of cards that total 13     Discard Kings singly";
const char* const NoFillTip = "Empty Tableau cannot be filled";

// Tells whether card c pairs with t, the card it lands on. A null on either side fails the test,
// so callers may pass the top of an empty pile or the card below the lowest one.
bool Holds(PairTest Test, const TCard* t, const TCard* c) {
  if (!t || !c) return false;
  const int a = t->Rank(), b = c->Rank();
  switch (Test) {
    case PairTest::SameRank: return a == b;
    // An Ave... no pairing is left over here: Ace and King make 14, and two Sevens pair with each
    // other.
    case PairTest::Fourteen: return a + b == 14;
    // A King can never satisfy this, since even with an Ace it makes 14. That is why Kimberly
    // discards Kings singly through Kimberly_SelectKing.
    case PairTest::Thirteen: return a + b == 13;
    // A Four takes a Six and two Fives pair, while Jacks, Queens and Kings need their own rank. A
    // Ten fails both halves, so the four Tens stay on the table and Deck_Timer counts to 48.
    case PairTest::BlockTen: return (a <= 9 && a + b == 10) || (a >= 11 && a == b);
    case PairTest::Exit:
      // Up to the Ten the ranks must make 11, such as Ace and Ten. The sum 25 from ranks of at
      // least 12 can only be a Queen and a King, which must differ in suit, and a Jack takes a
      // Jack.
      return (a <= 10 && b <= 10 && a + b == 11) || (a >= 12 && b >= 12 && a + b == 25 && t->Suit() != c->Suit()) ||
             (a == 11 && b == 11);
    case PairTest::SameSuit: return RuleSameSuit(const_cast<TCard*>(t), const_cast<TCard*>(c));
  }
  return false;
}

}  // namespace

// --- piles and the deal ---

TDeck* PairingGridGames::NewPairPile(TDeck*& Slot, const TPairPile& P) {
  // Slot is a reference to the caller's own place, such as Waste or Tableau(i), so creating the
  // pile also registers it there.
  TDeck* d = Slot = Board().AddDeck();
  d->SetVLeft(P.Left);
  d->SetVTop(P.Top);
  d->SetTag(P.Tag);
  // A zero shift or a null tip means "leave as AddDeck made it"; it is not written to the pile.
  if (P.VShift) d->SetVShift(P.VShift);
  if (P.GShift) d->SetGShift(P.GShift);
  d->SetShowEmpty(P.ShowEmpty);
  d->CanShowCard = P.CanShowCard;
  d->DeckTag = P.DeckTag;
  if (P.Tip) d->TipString = QString::fromLatin1(P.Tip);
  if (P.EmptyTip) d->EmptyDeckTipString = QString::fromLatin1(P.EmptyTip);
  return d;
}

// The discard pile of the thirteens frame, with Tag; nothing is ever dropped on it: a
// click move onto a pile without a rule of its own would be taken as allowed.
TDeck* PairingGridGames::AddRefusingDiscard(int Left, int Top, int Tag) {
  TDeck* d = AddPairDiscard(Left, Top, Board().RefuseCardHandler());
  d->SetTag(Tag);
  return d;
}

void PairingGridGames::StartPairGame(const TPairGame& G) { pairGame_ = &G; }

// To be called when all the piles stand, since the layout is fitted here before the pack is
// loaded. SpreadVertically also decides the vertical centring.
void PairingGridGames::LoadPairPack(TDeck* Pack, int N, bool SpreadVertically) {
  TBoard& b = Board();
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.SpreadVertically = b.CenterVertically = SpreadVertically;
  b.FitLayout();
  LoadPack(Pack, N);
}

// Deals Cards cards to Pile so that no rank occurs twice, as far as the pack allows. Two equal
// ranks in one pile could not be paired with each other, because a pile does not accept its own
// card.
void PairingGridGames::DealWithoutRepeatedRank(TDeck* Pile, TDeck* Pack, int Cards) {
  auto repeats = [Pile](const TCard* c) {
    for (TCard* below = Pile->TopCard; below; below = below->CardBelow)
      if (below != c && below->Rank() == c->Rank()) return true;
    return false;
  };
  for (int j = 1; j <= Cards; ++j)
    for (;;) {
      const int before = Pile->DuzizCount();
      DealRandomCard(Pile, Pack, true);
      TCard* c = Pile->TopCard;
      // An unchanged count means the pack had nothing to give, and trying again would loop for
      // ever. Otherwise the card stays unless its rank is already in the pile.
      if (!c || Pile->DuzizCount() == before || !repeats(c)) break;
      // When every card left would repeat a rank too, the drawn card stays: redrawing
      // could never end.
      bool anyOther = false;
      for (TCard* p = Pack->TopCard; p && !anyOther; p = p->CardBelow) anyOther = !repeats(p);
      if (!anyOther) break;
      // The rejected card goes back into the pack and another is drawn. With 9, 4 and Q in the
      // pile, a second 4 is returned as long as the pack still has, say, a King. The number of
      // draws thus depends on the cards, so a change here changes the deals that follow.
      Pile->RemoveCard(c);
      Pack->AddCard(c);
    }
}

// --- pairs ---

bool PairingGridGames::PairHolds(const TCard* Top, const TCard* Card) const {
  return pairGame_ && Holds(pairGame_->Test, Top, Card);
}

void PairingGridGames::AcceptPair(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // The host test keeps a card from pairing with itself: a Seven offered to its own pile would
  // otherwise meet itself as the top card and make 14.
  Action = ACard && ACard->HostDeck != Sender && PairHolds(Sender->TopCard, ACard);
}

// Plays the card onto the first face-up partner in board order. The timer is held off during the
// move and started again only if it was running, so a caller that had stopped it finds it stopped.
void PairingGridGames::PairDoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  const bool wasOn = CheckTimer().Enabled();
  CheckTimerOff();
  for (TDeck* d : Board().Decks())
    if (d != Sender && d->TopCard && d->Tag() != 5 && d->TopCard->Face() && PairHolds(d->TopCard, card)) {
      // Only the one card is moved here; the after-move handler of the target pile discards the
      // pair.
      MoveDeselected(d, card);
      break;
    }
  if (wasOn) CheckTimerOn();
}

// The after-move handler of the pair games, in two steps: discard the pair if the move made one,
// then refill as the game's row says. The refill runs even without a pair, which is how Kimberly's
// reserves are filled after a single King goes.
void PairingGridGames::DiscardPair(TDeck* Source, TDeck* Dest, TCard* ACard) {
  if (!pairGame_) return;
  const TPairGame& G = *pairGame_;
  TDeck* discard = Foundation(1);
  // SinglePiles is read at the time of the move, so a pile that has been freed and cleared gives
  // null and bars nothing.
  TDeck* noPair = G.NoPairFrom >= 0 ? SinglePiles[static_cast<size_t>(G.NoPairFrom)] : nullptr;
  // If one of the moves below calls this handler again, the inner call finds the timer off and
  // leaves it off, and the outermost call alone restarts it.
  const bool wasOn = CheckTimer().Enabled();
  CheckTimerOff();
  // The card must still lie on Dest, and the move must be neither to the discard pile nor from the
  // barred pile. A card that went to an empty pile has nothing below it, and PairHolds then
  // returns false.
  if (discard && Dest != discard && !(Source && Source == noPair) && ACard && ACard->HostDeck == Dest &&
      PairHolds(ACard->CardBelow, ACard)) {
    TCard* below = ACard->CardBelow;
    // The discard pile's own after-move (Kimberly's refill) waits for this one's.
    const TDeckNEvent own = discard->OnAfterMove;
    discard->OnAfterMove.Clear();
    // The lower card is turned down before it leaves the pile, and both cards are turned down once
    // the discard move is done.
    if (G.DiscardFaceDown) below->SetFace(false);
    discard->MoveCard(below);
    if (G.DiscardFaceDown) {
      below->SetFace(false);
      ACard->SetFace(false);
    }
    discard->OnAfterMove = own;
  }
  const int n = GroupCount(TableauSlots);
  switch (G.After) {
    case Refill::None: break;
    case Refill::StockOntoEmpty:
      for (int i = 1; i <= n; ++i) {
        TDeck* t = Tableau(i);
        // An empty pile is filled with a card turned up beforehand; any other pile has its top
        // card turned up if it is face down. In Doublets this uncovers the next of the three
        // hidden cards after a pair has gone.
        if (t->IsEmpty() && Stock && Stock->TopCard) {
          Stock->TopCard->SetFace(true);
          t->MoveCard(Stock->TopCard);
        } else if (t->TopCard && !t->TopCard->Face()) {
          t->TopCard->SetFace(true);
        }
      }
      break;
    case Refill::ReservesFromPack:
      for (int i = 1; i <= 4; ++i) {
        TDeck* r = Reserve(i);
        if (!r || !r->IsEmpty()) continue;
        // The piles are asked in this order and the first with a card supplies the reserve, so the
        // stock is touched only when the waste has nothing. If none has a card, the reserve stays
        // empty.
        for (TDeck* from : {WasteFan, Waste, Stock})
          if (from && from->TopCard) {
            from->TopCard->SetFace(true);
            r->MoveCard(from->TopCard);
            break;
          }
      }
      break;
    case Refill::EmptyFromWaste:
      // The loop also ends when the face-down pile runs out, leaving the later gaps open.
      for (int i = 1; i <= n && Waste && Waste->TopCard; ++i)
        if (Tableau(i)->IsEmpty()) {
          Waste->TopCard->SetFace(true);
          Tableau(i)->MoveCard(Waste->TopCard);
        }
      break;
    case Refill::FromCentre: {
      // Slot 5 is the centre because Criss_Cross_Setup swaps it with slot 3.
      TDeck* centre = Tableau(5);
      for (int i = 1; i <= n; ++i) {
        if (!Tableau(i)->IsEmpty()) continue;
        // The centre gives cards only while it keeps one. With three cards there and three outer
        // gaps, the first two gaps take from the centre and the third from the stock. An empty
        // centre has a count of 0 and so fills itself from the stock. No card needs turning, as
        // this stock is dealt face up.
        if (centre->DuzizCount() > 1)
          Tableau(i)->MoveCard(centre->TopCard);
        else if (Stock && Stock->TopCard)
          Tableau(i)->MoveCard(Stock->TopCard);
      }
      break;
    }
  }
  if (wasOn) CheckTimerOn();
}

// --- selects and double clicks of single games ---

void PairingGridGames::Pairs_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                         bool& ActionOnClick) {
  // The stock's cards cannot be picked up; a click deals them instead. The routine is also asked
  // without a click, and then it only reports whether a click would act.
  Action = false;
  clickable = true;
  ActionOnClick = false;
  const int n = GroupCount(TableauSlots);
  // Finds the pile with the fewest cards among those below five, the leftmost on a tie, or null
  // when all are full.
  auto shortest = [&]() -> TDeck* {
    TDeck* best = nullptr;
    for (int i = 1; i <= n; ++i)
      if (TDeck* t = Tableau(i); t->DuzizCount() < 5 && (!best || t->DuzizCount() < best->DuzizCount())) best = t;
    return best;
  };
  if (!shortest()) {
    clickable = false;
    return;
  }
  if (!Sender->TopCard) return;
  ActionOnClick = true;
  if (!clicked) return;
  // Dealt cards never pair with the card they land on.
  const TDeckNEvent discard = Tableau(1)->OnAfterMove;
  for (int i = 1; i <= n; ++i) Tableau(i)->OnAfterMove.Clear();
  {
    MoveGroupScope group(Board());
    // The shortest pile is looked for again before each card. Piles of 5, 3 and 4 grow to 5, 4, 4,
    // then 5, 5, 4, then 5, 5, 5, where the dealing stops even if the stock has more.
    while (Sender->TopCard)
      if (TDeck* t = shortest()) {
        Sender->TopCard->SetFace(true);
        t->MoveCard(Sender->TopCard);
      } else {
        break;
      }
  }
  // Must follow every deal, or pairs made later by the player would not be discarded.
  for (int i = 1; i <= n; ++i) Tableau(i)->OnAfterMove = discard;
}

// Cards other than Kings are selected as usual. A King reports an action on click, and when
// clicked it goes straight to the discard pile and is not selected. The after-move handler of that
// pile then refills an emptied reserve.
void PairingGridGames::Kimberly_SelectKing(TDeck*, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                           bool& ActionOnClick) {
  Action = true;
  clickable = true;
  ActionOnClick = false;
  if (!ACard || ACard->Rank() != 13) return;
  ActionOnClick = true;
  if (!clicked) return;
  Action = false;
  if (TDeck* discard = Foundation(1)) MoveDeselected(discard, ACard);
}

void PairingGridGames::Block_Ten_SelectTableau(TDeck*, TCard*& ACard, bool& Action, bool clicked, bool& clickable,
                                               bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  // A clicked Ten is not selected, since it pairs with nothing in this game.
  Action = !(clicked && ACard && ACard->Rank() == 10);
}

// Tries the tableau first and then the reserves, and within each group from the left, so a partner
// in the tableau is preferred to one in a reserve. Each pile's own accept handler decides.
void PairingGridGames::Vertical_DoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  for (int first : {TableauSlots, ReserveSlots}) {
    const int n = GroupCount(first);
    for (int i = 1; i <= n; ++i) {
      TDeck* d = SlotAt(first, i);
      if (!d || d == Sender || !d->OnAddWithRule) continue;
      // The handler may write to the pointer it is given, so it gets a copy.
      TCard* c = card;
      bool action = false;
      d->OnAddWithRule(d, c, action, false);
      if (action) {
        MoveDeselected(d, card);
        return;
      }
    }
  }
}

void PairingGridGames::Criss_Cross_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  if (!ACard) {
    Action = false;
    return;
  }
  // Tag 6 is the stock and Tag 3 the centre. The centre takes any stock card, even when empty; the
  // outer piles take only an equal rank from another pile.
  const bool fromStock = ACard->HostDeck && ACard->HostDeck->Tag() == 6;
  Action = (Sender->TopCard && Sender->TopCard->Rank() == ACard->Rank() && ACard->HostDeck != Sender) ||
           (Sender->Tag() == 3 && fromStock);
}

// --- Turkish Kerchief: cell t + 10 lies below cell t; cells 51-60 are the last row ---

bool PairingGridGames::Turkish_Kerchief_IsUncovered(const TCard* Card) const {
  if (!Card || !Card->HostDeck) return false;
  const int t = Card->HostDeck->Tag();
  // The last row has nothing below it, and testing that first also keeps Cell from being asked for
  // a number above 60.
  return t >= 51 || Cell(t + 10)->IsEmpty();
}

// A card may be taken when the cell below it is empty, or when the only card covering it is one it
// can pair with.
void PairingGridGames::Turkish_Kerchief_SelectCard(TDeck*, TCard*& ACard, bool& Action, bool, bool& clickable,
                                                   bool& ActionOnClick) {
  clickable = true;
  ActionOnClick = false;
  Action = false;
  if (!ACard || !ACard->HostDeck) return;
  const int t = ACard->HostDeck->Tag();
  if (t < 1 || t > 60) return;
  if (t >= 51 || Cell(t + 10)->IsEmpty()) {
    Action = true;
    return;
  }
  // A card of its rank directly below, itself free, pairs with it.
  TCard* below = Cell(t + 10)->TopCard;
  // A card in cell 35 over an equal rank in 45 is free if 55 is empty; one in 41 over 51 is free
  // at once, as 51 is in the last row. The test for 51 comes first, so t + 20 never passes 60.
  Action = below->Face() && below->Rank() == ACard->Rank() && (t + 10 >= 51 || Cell(t + 20)->IsEmpty());
}

void PairingGridGames::Turkish_Kerchief_AcceptPair(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  TCard* top = Sender->TopCard;
  if (!ACard || !top || !ACard->HostDeck || ACard->HostDeck == Sender) return;
  // Asks the select handler without a click, so that accepting and selecting follow one rule.
  auto free = [this](TCard* c) {
    bool action = false, clickable = false, onClick = false;
    Turkish_Kerchief_SelectCard(c->HostDeck, c, action, false, clickable, onClick);
    return action;
  };
  if (!free(ACard) || !free(top) || ACard->Rank() != top->Rank()) return;
  const int gap = ACard->HostDeck->Tag() - Sender->Tag();
  // A card that is free only because of the partner under it may pair with that partner alone. A
  // Seven in 35 over a Seven in 45 can go with it, the Tags being 10 apart, but not with a third
  // Seven in 58. Two uncovered cards may pair from any cells.
  Action = (Turkish_Kerchief_IsUncovered(ACard) && Turkish_Kerchief_IsUncovered(top)) || gap == 10 || gap == -10;
}

// --- check handlers ---

void PairingGridGames::Pairs_Timer() {
  // The finished discard pile refills nothing any more.
  if (TDeck* discard = Foundation(1); discard && discard->DuzizCount() == 104) discard->OnAfterMove.Clear();
  // All 104 cards of two packs end on the discard pile. Kimberly reaches the same count, with its
  // Kings arriving singly.
  DiscardCountTimer(Foundation(1), 104);
}

// Block Ten is finished at 48, the pack without its four Tens. Deck uses the same count.
void PairingGridGames::Deck_Timer() { DiscardCountTimer(Foundation(1), 48); }

// --- setups: equal ranks ---

namespace {

// The handlers every playing pile of an equal-rank game carries.
void SameRankPile(PairingGridGames& g, TDeck* d) {
  d->OnAddWithRule = Handler<&GameSession::AcceptSameRank>(static_cast<GameSession*>(&g));
  d->OnDoubleSelect = Handler<&GameSession::SendToAcceptingPile>(static_cast<GameSession*>(&g));
}

}  // namespace

void PairingGridGames::Doublets_Setup() {
  TBoard& b = Board();
  StartPairGame(DoubletsGame);
  // The Waste only holds the pack during the deal and is freed below. The same temporary pile is
  // found in most of these setups.
  NewPairPile(Waste, {.Left = 100, .Top = 5, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  TDeck* reserve = NewPairPile(Stock, {.Left = 10, .Top = 5, .Tag = 2, .VShift = 2, .GShift = 2, .ShowEmpty = 2,
                                       .Tip = "Empty tableau piles are automatically filled from the Reserve"});
  reserve->OnAddWithRule = b.RefuseCardHandler();
  reserve->OnSelect = b.RefuseSelectHandler();
  AddRefusingDiscard(275, 5, 3);
  for (int i = 1; i <= 12; ++i)
    SameRankPile(*this, NewPairPile(Tableau(i), {.Left = 10 + 107 * ((i - 1) % 6), .Top = 140 + 180 * ((i - 1) / 6),
                                                 .VShift = 4, .DeckTag = 12}));
  LoadPairPack(Waste, 52, true);
  // Four rounds over twelve piles use 48 cards, and only the last round, from card 37 on, lies
  // face up. The other four become the reserve.
  for (int j = 1; j <= 48; ++j) DealRandomCard(Tableau((j - 1) % 12 + 1), Waste, j > 36);
  for (int j = 0; j < 4; ++j) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  // Attached after the deal, or a dealt card could be discarded with an equal one it lands on.
  for (int i = 1; i <= 12; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  SetCheckHandler<&GameSession::One_Pack_Timer>(this);
}

void PairingGridGames::Simple_Pairs_Setup() {
  TBoard& b = Board();
  StartPairGame(DoubletsGame);
  NewPairPile(Waste, {.Left = 10, .Top = 120, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  TDeck* stock = NewPairPile(Stock, {.Left = 10, .Top = 130, .Tag = 5, .VShift = 2, .GShift = 2, .ShowEmpty = 2,
                                     .Tip = "Empty tableau piles are automatically filled from the Stock"});
  stock->OnSelect = b.RefuseSelectHandler();
  stock->OnAddWithRule = b.RefuseCardHandler();
  for (int i = 1; i <= 9; ++i)
    SameRankPile(*this, NewPairPile(Tableau(i), {.Left = 130 + 90 * ((i - 1) % 3), .Top = 10 + 120 * ((i - 1) / 3),
                                                 .CanShowCard = true, .DeckTag = 9}));
  AddRefusingDiscard(420, 130, 5);
  LoadPairPack(Waste, 52, true);
  for (int i = 1; i <= 9; ++i) DealRandomCard(Tableau(i), Waste, true);
  // Nine cards on the table and 43 in the stock make 52, so the pile freed next is empty.
  for (int j = 0; j < 43; ++j) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  for (int i = 1; i <= 9; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  SetCheckHandler<&GameSession::One_Pack_Timer>(this);
}

void PairingGridGames::Nestor_Setup() {
  TBoard& b = Board();
  StartPairGame(SameRankGame);
  NewPairPile(Waste, {.Left = 100, .Top = 5, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  NewPairPile(Stock, {.Left = 10, .Top = 5, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  AddRefusingDiscard(10, 350, 3);
  for (int i = 1; i <= 8; ++i)
    SameRankPile(*this, NewPairPile(Tableau(i), {.Left = 85 * i - 75, .Top = 10, .VShift = 20, .ShowEmpty = 4,
                                                 .DeckTag = 12}));
  for (int i = 1; i <= 4; ++i) {
    SameRankPile(*this, NewPairPile(Reserve(i), {.Left = 85 * i + 95, .Top = 230, .ShowEmpty = 4}));
    // The tableau's group of twelve covers the reserves for the double click.
    Tableau(8 + i) = Reserve(i);
  }
  LoadPairPack(Waste, 52, true);
  // Eight piles of six and four reserves use up the 52 cards. The ranks are kept apart only within
  // the piles.
  for (int i = 1; i <= 8; ++i) DealWithoutRepeatedRank(Tableau(i), Waste, 6);
  for (int i = 1; i <= 4; ++i) DealRandomCard(Reserve(i), Waste, true);
  b.FreeDeck(Waste);
  b.FreeDeck(Stock);
  Waste = Stock = nullptr;
  // Slots 9 to 12 are the reserves, so this one loop covers both groups.
  for (int i = 1; i <= 12; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  SetCheckHandler<&GameSession::One_Pack_Timer>(this);
}

void PairingGridGames::Vertical_Setup() {
  TBoard& b = Board();
  StartPairGame(SameRankGame);
  NewPairPile(Waste, {.Left = 100, .Top = 5, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  NewPairPile(Stock, {.Left = 10, .Top = 5, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  AddRefusingDiscard(10, 370, 3);
  for (int i = 1; i <= 7; ++i)
    NewPairPile(Tableau(i), {.Left = 100 * i - 90, .Top = 10, .VShift = 18, .ShowEmpty = 4, .DeckTag = 7});
  for (int i = 1; i <= 9; ++i) NewPairPile(Reserve(i), {.Left = 75 * i - 65, .Top = 240, .ShowEmpty = 4, .DeckTag = 9});
  for (int first : {TableauSlots, ReserveSlots})
    for (int i = 1; i <= GroupCount(first); ++i) {
      TDeck* d = SlotAt(first, i);
      d->OnAddWithRule = Handler<&GameSession::AcceptSameRank>(static_cast<GameSession*>(this));
      d->OnDoubleSelect = Handler<&PairingGridGames::Vertical_DoubleSelect>(this);
    }
  LoadPairPack(Waste, 52, false);
  // Six piles of six and the middle one of seven make 43, and the nine reserves complete the pack.
  for (int i = 1; i <= 7; ++i) DealWithoutRepeatedRank(Tableau(i), Waste, i == 4 ? 7 : 6);
  for (int i = 1; i <= 9; ++i) DealRandomCard(Reserve(i), Waste, true);
  b.FreeDeck(Waste);
  b.FreeDeck(Stock);
  Waste = Stock = nullptr;
  for (int first : {TableauSlots, ReserveSlots})
    for (int i = 1; i <= GroupCount(first); ++i)
      SlotAt(first, i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  SetCheckHandler<&GameSession::One_Pack_Timer>(this);
}

void PairingGridGames::Pairs_Setup() {
  TBoard& b = Board();
  StartPairGame(SameRankGame);
  NewPairPile(Waste, {.Left = 100, .Top = 5, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  TDeck* stock = NewPairPile(Stock, {.Left = 10, .Top = 250, .Tag = 5, .VShift = 2, .GShift = 2, .ShowEmpty = 2,
                                     .Tip = "Click on the Stock to fill all tableau piles up to 5 cards",
                                     .EmptyTip = "No redeal"});
  stock->OnAddWithRule = b.RefuseCardHandler();
  stock->OnSelect = Handler<&PairingGridGames::Pairs_SelectStock>(this);
  AddRefusingDiscard(650, 250, 3);
  for (int i = 1; i <= 9; ++i)
    SameRankPile(*this, NewPairPile(Tableau(i), {.Left = 80 * i - 70, .Top = 10, .VShift = 20, .ShowEmpty = 4,
                                                 .DeckTag = 9}));
  LoadPairPack(Waste, 104, true);
  for (int i = 1; i <= 9; ++i)
    for (int j = 0; j < 5; ++j) DealRandomCard(Tableau(i), Waste, true);
  // Nine piles of five take 45 of the 104 cards, leaving 59.
  for (int j = 0; j < 59; ++j) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  Waste = nullptr;
  for (int i = 1; i <= 9; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  SetCheckHandler<&PairingGridGames::Pairs_Timer>(this);
}

void PairingGridGames::Criss_Cross_Setup() {
  TBoard& b = Board();
  StartPairGame(CrissCrossGame);
  NewPairPile(Waste, {.Left = 10, .Top = 120, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  TDeck* stock = NewPairPile(
      Stock, {.Left = 10, .Top = 130, .Tag = 6, .VShift = 2, .GShift = 2, .ShowEmpty = 2,
              .Tip = "Discard pairs of cards of the same rank      Play cards from Stock to the central tableau pile",
              .EmptyTip = "No redeal"});
  stock->OnAddWithRule = b.RefuseCardHandler();
  stock->OnDoubleSelect = Handler<&GameSession::SendToAcceptingPile>(static_cast<GameSession*>(this));
  // Top, left, centre, right and bottom of a three-by-three grid.
  const int cells[] = {2, 4, 5, 6, 8};
  for (int i = 1; i <= 5; ++i) {
    // The grid cell sets the place and i the Tag. Cell 2, for example, is the middle column of the
    // top row, and the centre, third in the list, gets Tag 3.
    const int c = cells[i - 1];
    TDeck* d = NewPairPile(Tableau(i), {.Left = 130 + 90 * ((c - 1) % 3), .Top = 10 + 120 * ((c - 1) / 3), .Tag = i,
                                        .CanShowCard = true, .DeckTag = 5});
    d->OnAddWithRule = Handler<&PairingGridGames::Criss_Cross_AcceptTableau>(this);
    d->OnDoubleSelect = Handler<&GameSession::SendToAcceptingPile>(static_cast<GameSession*>(this));
  }
  // This has to come before the swap, while slot 3 still is the centre. The pile keeps its Tag of
  // 3 after the swap, and Criss_Cross_AcceptTableau relies on that.
  Tableau(3)->TipString = QStringLiteral("Discard pairs of cards of the same rank      Build the Tableau from the stock");
  // The centre goes last in slot order, so the outer piles refill before it is asked.
  std::swap(Tableau(3), Tableau(5));
  TDeck* discard = AddRefusingDiscard(420, 130, 5);
  discard->EmptyDeckTipString.clear();
  discard->SetFlatPile(false);
  LoadPairPack(Waste, 52, true);
  for (int i = 1; i <= 5; ++i) DealRandomCard(Tableau(i), Waste, true);
  // The stock is dealt face up, so its top card can be seen and played, and the refill turns
  // nothing.
  for (int j = 0; j < 47; ++j) DealRandomCard(Stock, Waste, true);
  b.FreeDeck(Waste);
  Waste = nullptr;
  for (int i = 1; i <= 5; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  SetCheckHandler<&GameSession::One_Pack_Timer>(this);
}

void PairingGridGames::Turkish_Kerchief_Setup() {
  TBoard& b = Board();
  StartPairGame(SameRankGame);
  // The discard pile lies off the board and holds the pack while the cells are dealt.
  TDeck* discard = NewPairPile(Foundation(1), {.Left = 100, .Top = -405, .Tag = 100, .ShowEmpty = 1, .Tip = nullptr,
                                               .EmptyTip = nullptr});
  discard->OnSelect = b.RefuseSelectHandler();
  for (int i = 1; i <= 60; ++i) {
    TDeck* d = NewPairPile(Tableau(i), {.Left = 3 + 71 * ((i - 1) % 10), .Top = 3 + 96 * ((i - 1) / 10), .Tag = i,
                                        .ShowEmpty = 4, .CanShowCard = true, .DeckTag = 60});
    d->OnAddWithRule = Handler<&PairingGridGames::Turkish_Kerchief_AcceptPair>(this);
    d->OnDoubleSelect = Handler<&GameSession::SendToAcceptingPile>(static_cast<GameSession*>(this));
    d->OnSelect = Handler<&PairingGridGames::Turkish_Kerchief_SelectCard>(this);
    d->AutoScore = false;
  }
  LoadPairPack(discard, 52, true);
  // The 52 cards leave cells 53 to 60 empty. The cards in 43 to 52 are therefore uncovered from
  // the start, the first eight over those gaps and the last two in the bottom row.
  for (int i = 1; i <= 52; ++i) DealRandomCard(Tableau(i), discard, true);
  b.SetScore(-52);
  for (int i = 1; i <= 60; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  SetCheckHandler<&GameSession::One_Pack_Timer>(this);
}

// --- setups: sums and suits ---

void PairingGridGames::Fourteens_Setup() {
  // Fourteens and Kimberly share one shape over two packs.
  TBoard& b = Board();
  // Kimberly_Setup calls this same routine, so the game number alone decides which of the two is
  // set up, not the name of the setup that was called.
  const bool kimberly = BaseGameNumber == 191;
  StartPairGame(kimberly ? KimberlyGame : FourteensGame);
  const char* tip = kimberly ? KimberlyTip : FourteenTip;
  auto pairPile = [&](TDeck* d) {
    d->OnAddWithRule = Handler<&PairingGridGames::AcceptPair>(this);
    d->OnDoubleSelect = Handler<&PairingGridGames::PairDoubleSelect>(this);
    // Only Kimberly needs a select handler on its piles, for taking Kings singly.
    if (kimberly) d->OnSelect = Handler<&PairingGridGames::Kimberly_SelectKing>(this);
  };
  TDeck* waste = NewPairPile(Waste, {.Left = 110, .Top = 5, .Tag = 6, .ShowEmpty = 4, .Tip = tip, .EmptyTip = nullptr});
  pairPile(waste);
  waste->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  waste->AvoidInClickMove = !kimberly;
  TDeck* stock = NewPairPile(Stock, {.Left = 10, .Top = 5, .Tag = 5, .VShift = 2, .GShift = 2, .ShowEmpty = 2,
                                     .Tip = tips::StockTurnsToWaste,
                                     .EmptyTip = tips::EmptyStockRedeals});
  stock->OnSelect = Handler<&GameSession::StockTurnOneQuiet>(static_cast<GameSession*>(this));
  stock->OnAddWithRule = b.RefuseCardHandler();
  for (int i = 1; i <= 2; ++i)
    pairPile(NewPairPile(Tableau(i), {.Left = 110 * i + 110, .Top = 120, .VShift = 4, .ShowEmpty = 4, .DeckTag = 2,
                                      .Tip = tip, .EmptyTip = kimberly ? "No building" : nullptr}));
  for (int i = 1; i <= 4; ++i)
    pairPile(NewPairPile(Reserve(i), {.Left = 80 * i + 75, .Top = 295, .VShift = 4, .ShowEmpty = 4, .DeckTag = 4,
                                      .Tip = tip}));
  TDeck* discard = AddRefusingDiscard(275, 5, 5);
  if (kimberly) {
    // In Kimberly the discard pile takes Kings, which replaces the refusal set just above, and its
    // after-move handler refills the reserve a King may have left.
    discard->OnAddWithRule = Handler<&GameSession::DiscardAcceptKing>(static_cast<GameSession*>(this));
    discard->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  }
  LoadPairPack(Waste, 104, false);
  // Odd cards go to pile 1 and even ones to pile 2, fifteen each. With four reserves and 70 in the
  // stock that makes 104.
  for (int j = 1; j <= 30; ++j) DealRandomCard(Tableau(j % 2 == 1 ? 1 : 2), Waste, true);
  for (int i = 1; i <= 4; ++i) DealRandomCard(Reserve(i), Waste, true);
  for (int j = 0; j < 70; ++j) DealRandomCard(Stock, Waste, false);
  // This Waste is not freed, since it stays as the playing waste. Its shifts are set once the pack
  // has left it.
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  for (int i = 1; i <= 2; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  for (int i = 1; i <= 4; ++i) Reserve(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  SetCheckHandler<&PairingGridGames::Pairs_Timer>(this);
}

void PairingGridGames::Kimberly_Setup() { Fourteens_Setup(); }

namespace {

// Piles that pair by the running game's test and never refill.
void SumPile(PairingGridGames& g, TDeck* d) {
  d->OnAddWithRule = Handler<&PairingGridGames::AcceptPair>(&g);
  d->OnDoubleSelect = Handler<&PairingGridGames::PairDoubleSelect>(&g);
}

}  // namespace

void PairingGridGames::Take_Fourteen_Setup() {
  TBoard& b = Board();
  StartPairGame(FourteenGame);
  NewPairPile(Waste, {.Left = 110, .Top = 5, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  for (int i = 1; i <= 12; ++i)
    SumPile(*this, NewPairPile(Tableau(i), {.Left = 5 + 136 * ((i - 1) % 4), .Top = 108 + 108 * ((i - 1) / 4),
                                            .GShift = 13, .ShowEmpty = 4, .DeckTag = 12, .Tip = FourteenTip,
                                            .EmptyTip = nullptr}));
  AddRefusingDiscard(227, 5, 5)->MaxCardCount = 52;
  LoadPairPack(Waste, 52, true);
  // Dealing in turn gives the first four piles five cards and the other eight four.
  for (int j = 1; j <= 52; ++j) DealRandomCard(Tableau((j - 1) % 12 + 1), Waste, true);
  for (int i = 1; i <= 12; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&GameSession::One_Pack_Timer>(this);
}

void PairingGridGames::Double_Fourteens_Setup() {
  TBoard& b = Board();
  StartPairGame(FourteenGame);
  NewPairPile(Waste, {.Left = 110, .Top = 5, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  for (int i = 1; i <= 18; ++i)
    SumPile(*this, NewPairPile(Tableau(i), {.Left = 5 + 86 * ((i - 1) % 6), .Top = 5 + 170 * ((i - 1) / 6),
                                            .VShift = 12, .ShowEmpty = 4, .DeckTag = 18, .Tip = FourteenTip,
                                            .EmptyTip = NoFillTip}));
  AddRefusingDiscard(560, 205, 5)->MaxCardCount = 104;
  LoadPairPack(Waste, 104, true);
  // The 104 cards make five full rounds of 18 and 14 more, so piles 1 to 14 hold six cards and the
  // last four hold five.
  for (int j = 1; j <= 104; ++j) DealRandomCard(Tableau((j - 1) % 18 + 1), Waste, true);
  for (int i = 1; i <= 18; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&PairingGridGames::Pairs_Timer>(this);
}

void PairingGridGames::Block_Ten_Setup() {
  TBoard& b = Board();
  StartPairGame(BlockTenGame);
  // Block Ten's face-down stock is its Waste; the pack pile is the Stock.
  TDeck* stock = NewPairPile(Waste, {.Left = 10, .Top = 5, .Tag = 5, .VShift = 2, .GShift = 2, .ShowEmpty = 2,
                                     .Tip = "Empty tableau piles are automatically filled from the Stock",
                                     .EmptyTip = "No redeal"});
  stock->OnSelect = b.RefuseSelectHandler();
  stock->OnAddWithRule = b.RefuseCardHandler();
  NewPairPile(Stock, {.Left = 10, .Top = 120, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  for (int i = 1; i <= 9; ++i) {
    TDeck* d = NewPairPile(
        Tableau(i), {.Left = 140 + 80 * ((i - 1) % 3), .Top = 120 + 105 * ((i - 1) / 3), .CanShowCard = true,
                     .DeckTag = 9,
                     .Tip = "Discard pairs of cards that total 10      Jacks, Queens and Kings are discarded in pairs"});
    SumPile(*this, d);
    d->OnSelect = Handler<&PairingGridGames::Block_Ten_SelectTableau>(this);
    d->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  }
  AddRefusingDiscard(220, 5, 5);
  LoadPairPack(Stock, 52, true);
  // The after-move handlers are already attached here, but the face-down stock is still empty
  // while the nine cells are dealt, so there is nothing to refill from.
  for (int i = 1; i <= 9; ++i) DealRandomCard(Tableau(i), Stock, true);
  for (int j = 0; j < 43; ++j) DealRandomCard(Waste, Stock, false);
  b.FreeDeck(Stock);
  Stock = nullptr;
  SetCheckHandler<&PairingGridGames::Deck_Timer>(this);
}

void PairingGridGames::Exit_Setup() {
  TBoard& b = Board();
  StartPairGame(ExitGame);
  NewPairPile(Waste, {.Left = 430, .Top = 175, .Tag = 0, .Tip = nullptr, .EmptyTip = nullptr});
  for (int i = 1; i <= 11; ++i) {
    // The defaults place pile 11 in the middle. Piles 1 to 4 form the top row, 5 and 6 stand at
    // the sides, and 7 to 10 form the bottom row from 5 to 305.
    int left = 155, top = 175;
    if (i <= 4) left = 100 * i - 95, top = 5;
    else if (i == 5) left = 5;
    else if (i == 6) left = 305;
    else if (i <= 10) left = 100 * i - 695, top = 345;
    SumPile(*this, NewPairPile(Tableau(i), {.Left = left, .Top = top, .VShift = 15, .ShowEmpty = 4, .DeckTag = 11,
                                            .Tip = "Discard pairs of cards that total 11      Queens are paired with "
                                                   "Kings of different suit      Jacks are discarded in pairs",
                                            .EmptyTip = NoFillTip}));
  }
  AddRefusingDiscard(430, 175, 5)->MaxCardCount = 52;
  LoadPairPack(Waste, 52, true);
  // Five draws for each pile: the last three find the pack empty and only move the seed on.
  for (int i = 1; i <= 11; ++i)
    for (int j = 0; j < 5; ++j) DealRandomCard(Tableau(i), Waste, true);
  // No pile but the last may start with three Jacks: the first that does trades the
  // second of them from the top for pile 11's top card (its bottom card when the top
  // is a Jack), each card taking the other's place.
  for (int i = 1; i <= 10; ++i) {
    // Both lists run from the top card down, so front is the top and the last entry the bottom.
    // Ten piles of five leave two cards for pile 11.
    std::vector<TCard*> pile, last;
    for (TCard* c = Tableau(i)->TopCard; c; c = c->CardBelow) pile.push_back(c);
    for (TCard* c = Tableau(11)->TopCard; c; c = c->CardBelow) last.push_back(c);
    std::vector<size_t> jacks;
    for (size_t k = 0; k < pile.size(); ++k)
      if (pile[k]->Rank() == 11) jacks.push_back(k);
    // Jacks pair only with Jacks, and not within one pile, so three in a pile with a single one
    // outside could never all be discarded.
    if (jacks.size() != 3 || last.empty()) continue;
    // For a pile J, 5, J, 9, J from the top, the Jacks are at 0, 2 and 4 and the one at 2 is
    // traded. If pile 11 shows the fourth Jack, its bottom card is taken, which cannot be a Jack
    // as well.
    const size_t mine = jacks[1], theirs = last.front()->Rank() == 11 ? last.size() - 1 : 0;
    std::swap(pile[mine], last[theirs]);
    for (TDeck* d : {Tableau(i), Tableau(11)})
      while (d->TopCard) d->RemoveCard(d->TopCard);
    // Adding from the bottom up restores the order of the lists, as each added card becomes the
    // new top.
    for (auto it = pile.rbegin(); it != pile.rend(); ++it) Tableau(i)->AddCard(*it);
    for (auto it = last.rbegin(); it != last.rend(); ++it) Tableau(11)->AddCard(*it);
    // With four Jacks in the pack, no second pile can hold three.
    break;
  }
  for (int i = 1; i <= 11; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  b.FreeDeck(Waste);
  Waste = nullptr;
  SetCheckHandler<&GameSession::One_Pack_Timer>(this);
}

void PairingGridGames::Deck_Setup() {
  TBoard& b = Board();
  StartPairGame(DeckGame);
  TDeck* stock = NewPairPile(Stock, {.Left = 10, .Top = 45, .Tag = 0, .VShift = 2, .GShift = 2, .ShowEmpty = 2,
                                     .Tip = "Click on the Stock to deal one card to each tableau pile",
                                     .EmptyTip = tips::EmptyStockRedeals});
  stock->OnSelect = Handler<&GameSession::StockDealToEachPileQuiet>(static_cast<GameSession*>(this));
  stock->OnAddWithRule = b.RefuseCardHandler();
  AddRefusingDiscard(260, 5, 1)->DeckTag = 1;
  for (int i = 1; i <= 4; ++i) {
    TDeck* d = NewPairPile(Tableau(i), {.Left = 80 * i + 60, .Top = 140, .VShift = 20, .CanShowCard = true,
                                        .DeckTag = 4, .Tip = "Discard pairs of cards of the same suit"});
    d->OnAddWithRule = Handler<&PairingGridGames::AcceptPair>(this);
    d->OnDoubleSelect = Handler<&GameSession::SendToAcceptingPile>(static_cast<GameSession*>(this));
    d->OnAfterMove = Handler<&PairingGridGames::DiscardPair>(this);
  }
  // The pack lies on the first tableau pile until it is shuffled onto the stock.
  LoadPairPack(Tableau(1), 52, false);
  // The whole pack has to leave the first pile before the opening cards are dealt, or that pile
  // would start with leftovers.
  for (int j = 0; j < 52; ++j) DealRandomCard(Stock, Tableau(1), false);
  for (int i = 1; i <= 4; ++i) {
    // The stock lies face down, so each opening card is turned first. These moves come from the
    // Stock, which the game's row bars from pairing, so two opening cards never go as a pair by
    // being dealt.
    Stock->TopCard->SetFace(true);
    Tableau(i)->MoveCard(Stock->TopCard);
  }
  SetCheckHandler<&PairingGridGames::Deck_Timer>(this);
}

}  // namespace orv
