// Pairs totalling thirteen: Thirteens, Simple Addition, Five Piles, Old Friend,
// Impatience and Polish Patience. A card dropped on a card that makes 13 with it sends
// both to the discard pile (PileSlots[361]); Kings go singly, except in Simple
// Addition, where two Kings make a pair. Won with all 52 cards discarded.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

namespace orv {

// Old Friend, Impatience and Polish Patience: a tableau of Piles x PerPile cards, a
// stock turned one card at a time onto a waste.
struct PairingGridGames::TPairRowGame {
  // Piles * PerPile cards are dealt face up and the rest of the 52 go to the stock: 20 and 32 for
  // Old Friend, 45 and 7 for Impatience, 48 and 4 for Polish Patience.
  int Piles, PerPile;
  int TableauLeft;  // pile i at TableauLeft + 80 i
  int DiscardLeft;
  bool EmptyTakesWaste;  // Old Friend: an empty pile takes the waste's card
  bool KingTimerOff;     // Impatience: its King select holds the check timer
};

namespace {

const char* const ThirteensPairingTip = "Discard pairs of cards that total 13     Discard Kings singly";
const char* const NoBuilding = "No building";

const PairingGridGames::TPairRowGame OldFriend{
    .Piles = 4, .PerPile = 5, .TableauLeft = 100, .DiscardLeft = 300, .EmptyTakesWaste = true, .KingTimerOff = false};
const PairingGridGames::TPairRowGame Impatience{
    .Piles = 5, .PerPile = 9, .TableauLeft = 100, .DiscardLeft = 340, .EmptyTakesWaste = false, .KingTimerOff = true};
const PairingGridGames::TPairRowGame PolishPatience{
    .Piles = 6, .PerPile = 8, .TableauLeft = 40, .DiscardLeft = 320, .EmptyTakesWaste = false, .KingTimerOff = false};

// A missing card counts as rank 0, so the King tests below need no null check of their own.
int RankOf(const TCard* c) { return c ? c->Rank() : 0; }

// A King never passes, as its partner would need rank 0; that is why games using this test need
// another way to discard Kings.
bool Sum13(const TCard* a, const TCard* b) { return a && b && a->Rank() + b->Rank() == 13; }
// With ranks up to 13, a total of 26 can only be two Kings.
bool Sum13or26(const TCard* a, const TCard* b) {
  return a && b && (a->Rank() + b->Rank() == 13 || a->Rank() + b->Rank() == 26);
}

}  // namespace

// --- pair tests ---

void PairingGridGames::AcceptSumThirteen(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // An empty pile has no top card, so Sum13 fails and the pile refuses whatever is dropped on it.
  Action = Sum13(Sender->TopCard, ACard);
}

void PairingGridGames::Simple_Addition_AcceptPair(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sum13or26(Sender->TopCard, ACard);
}

void PairingGridGames::Old_Friend_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // Tag 6 is the mark DealPairRow puts on the waste alone, so a card from another tableau pile
  // cannot fill the gap. An occupied pile asks for a total of thirteen as usual.
  if (Sender->IsEmpty())
    Action = ACard && ACard->HostDeck && ACard->HostDeck->Tag() == 6;
  else
    Action = Sum13(Sender->TopCard, ACard);
}

// --- discarding after a move ---

void PairingGridGames::DiscardPairAfterMove(TDeck* Source, TDeck* Dest, TCard* ACard, const TDeck* StockPile,
                                            bool KingsPair, bool Refill) {
  TDeck* discard = Foundation(1);
  // A card that has just landed on the discard pile must not be tested against the one under it,
  // or the discards would be paired again.
  if (!discard || Dest == discard) return;
  // By now the dropped card lies on its partner, so the pair is ACard and the card below it.
  // Moving the lower card takes ACard along. Cards coming from StockPile are left out: a dealt 6
  // that happens to land on a 7 stays there until the player pairs it.
  if (Source != StockPile && ACard && ACard->CardBelow &&
      (KingsPair ? Sum13or26(ACard->CardBelow, ACard) : Sum13(ACard->CardBelow, ACard)))
    discard->MoveCard(ACard->CardBelow);
  // This runs after the pair has left, so both the pile the card came from and the one it was
  // dropped on can be found empty and filled. StockPile is const for the comparison above, but
  // dealing from it changes it, hence the cast.
  if (Refill) RefillEmptyFrom(const_cast<TDeck*>(StockPile));
}

// Fills empty piles in slot order, one card each. Once the stock runs out, the remaining gaps stay
// open.
void PairingGridGames::RefillEmptyFrom(TDeck* StockPile) {
  // Each refill fires the filled pile's own after-move handler, which goes on with the
  // piles after it; the loop here then finds them full.
  const int n = GroupCount(TableauSlots);
  for (int i = 1; i <= n; ++i) {
    TDeck* t = Tableau(i);
    // The stock is checked again on each pass because the nested handlers may have used its last
    // card since the previous one.
    if (!t || !t->IsEmpty() || !StockPile || !StockPile->TopCard) continue;
    TCard* c = StockPile->TopCard;
    // Stock cards lie face down, so the card is turned up before it joins the tableau.
    c->SetFace(true);
    t->MoveCard(c);
  }
}

void PairingGridGames::DiscardPairThirteen(TDeck* Source, TDeck* Dest, TCard* ACard) {
  DiscardPairAfterMove(Source, Dest, ACard, Stock, false, false);
}

void PairingGridGames::Old_Friend_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard) {
  DiscardPairAfterMove(Source, Dest, ACard, Stock, false, false);
}

void PairingGridGames::Five_Piles_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard) {
  DiscardPairAfterMove(Source, Dest, ACard, Stock, false, false);
}

void PairingGridGames::Thirteens_AfterMoveTableau(TDeck* Source, TDeck* Dest, TCard* ACard) {
  // Thirteens keeps its stock in Waste.
  DiscardPairAfterMove(Source, Dest, ACard, Waste, false, true);
}

// Both flags are on: a King dropped on a King totals 26 and goes with it, and the emptied piles
// are then refilled from Stock.
void PairingGridGames::Simple_Addition_AfterMove(TDeck* Source, TDeck* Dest, TCard* ACard) {
  DiscardPairAfterMove(Source, Dest, ACard, Stock, true, true);
}

// --- Kings by a click ---

void PairingGridGames::Impatience_SelectKing(TDeck*, TCard*& ACard, bool& Action, bool clicked,
                                             bool& clickable, bool& ActionOnClick) {
  // Off for the call, on after a click; a dry run (the stuck test, the hint) leaves the
  // timer as it found it, as the one-card stock handler does.
  const bool wasOn = CheckTimer().Enabled();
  CheckTimerOff();
  // These are the answers for an ordinary card, which may be picked up and dragged; only a King
  // changes them below.
  Action = clickable = true;
  ActionOnClick = false;
  if (RankOf(ACard) == 13) {
    // Set for a dry run as well, so a caller can learn that a click would do something without any
    // card moving.
    ActionOnClick = true;
    if (clicked) {
      // The King goes to the discard pile here, so it must not also be picked up as a selected
      // card.
      Action = false;
      if (TDeck* discard = Foundation(1)) discard->MoveCard(ACard);
    }
  }
  // A dry run that found the timer off leaves it off; a real click ends with it on, whatever its
  // earlier state.
  if (clicked || wasOn) CheckTimerOn();
}

void PairingGridGames::Thirteens_SelectTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked,
                                               bool& clickable, bool& ActionOnClick) {
  Action = clickable = true;
  ActionOnClick = false;
  // An empty pile gives rank 0 and leaves here too, with the ordinary answers already set.
  if (RankOf(ACard) != 13) return;
  ActionOnClick = true;
  // A dry run stops here: it has reported that a click acts, and nothing has moved.
  if (!clicked) return;
  Action = false;
  TDeck* discard = Foundation(1);
  if (!discard) return;
  // Puts the King's discard and the refill that follows into one move group.
  MoveGroupScope group(Board());
  discard->MoveCard(ACard);
  // The refill has to be done here, since DiscardPairAfterMove returns early for moves onto the
  // discard pile. Waste is this game's stock; if it has run out, the pile stays empty.
  if (Waste && Waste->TopCard && Sender->IsEmpty()) {
    TCard* c = Waste->TopCard;
    c->SetFace(true);
    Sender->MoveCard(c);
  }
}

// --- double clicks ---

void PairingGridGames::Simple_Addition_DoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  // The first match in board order wins. Tag 5 marks the stock and the discard pile, whose top
  // cards must not serve as partners. The card is only moved onto its partner; that pile's
  // after-move handler then discards both and refills the gaps.
  for (TDeck* d : Board().Decks())
    if (d != Sender && d->TopCard && d->Tag() != 5 && Sum13or26(d->TopCard, card)) {
      MoveDeselected(d, card);
      return;
    }
}

// --- check handlers: won with the discard pile full ---

void PairingGridGames::Thirteens_Timer() {
  // Without a discard pile there is nothing to judge, so the shared check is not run.
  if (!Foundation(1)) return;
  One_Pack_Timer();
}
void PairingGridGames::Simple_Addition_Timer() { One_Pack_Timer(); }
void PairingGridGames::Five_Piles_Timer() { One_Pack_Timer(); }

// --- setups ---

TDeck* PairingGridGames::AddPairDiscard(int Left, int Top, TDeckEvent Accept) {
  TDeck* d = Foundation(1) = Board().AddDeck();
  d->SetVLeft(Left);
  d->SetVTop(Top);
  d->SetTag(5);
  d->SetShowEmpty(1);
  d->OnSelect = Board().RefuseSelectHandler();
  d->OnAddWithRule = std::move(Accept);
  d->TipString = d->EmptyDeckTipString = QStringLiteral("Pile for discarded cards");
  return d;
}

// Makes only what the pairing games share; the caller attaches the rules and handlers. Count is
// the number of piles in the caller's tableau and is kept in DeckTag.
TDeck* PairingGridGames::AddPairPile(int i, int Left, int Top, int Count) {
  TDeck* t = Tableau(i) = Board().AddDeck();
  t->SetVLeft(Left);
  t->SetVTop(Top);
  t->SetTag(4);
  t->DeckTag = Count;
  t->TipString = QString::fromLatin1(ThirteensPairingTip);
  t->EmptyDeckTipString = QString::fromLatin1(NoBuilding);
  return t;
}

// Thirteens and Simple Addition: ten single cards over a face-down stock that refills
// them; they differ in which pile keeps the stock and in the pair rule.
void PairingGridGames::DealTenSingles(bool KingsPair) {
  TBoard& b = Board();
  auto faceDownStock = [&](TDeck* s) {
    s->SetVLeft(300);
    s->SetVTop(355);
    s->SetVShift(2);
    s->SetGShift(2);
    s->SetTag(5);
    s->OnSelect = b.RefuseSelectHandler();
    s->OnAddWithRule = b.RefuseCardHandler();
    s->SetShowEmpty(2);
    s->TipString = QStringLiteral("Empty tableau piles are automatically filled from the Stock");
    s->EmptyDeckTipString = QString::fromLatin1(NoBuilding);
  };
  auto pack = [&](TDeck* p) {
    p->SetVLeft(10);
    p->SetVTop(120);
  };
  // Both slots get a pile, but only one stays: the other holds the pack during the deal, then is
  // freed and its slot cleared. Thirteens therefore plays on with Stock null, and Simple Addition
  // with Waste null.
  Waste = b.AddDeck();
  Stock = b.AddDeck();
  TDeck* stock = KingsPair ? Stock : Waste;
  TDeck* packPile = KingsPair ? Waste : Stock;
  faceDownStock(stock);
  pack(packPile);
  for (int i = 1; i <= 10; ++i) {
    // Two rows of five. Pile 7, for example, has column 6 % 5 = 1 and row 6 / 5 = 1, which puts it
    // at left 220, top 240.
    TDeck* t = AddPairPile(i, 140 + 80 * ((i - 1) % 5), 120 + 120 * ((i - 1) / 5), 10);
    t->CanShowCard = true;
    if (KingsPair) {
      t->OnAddWithRule = Handler<&PairingGridGames::Simple_Addition_AcceptPair>(this);
      t->OnAfterMove = Handler<&PairingGridGames::Simple_Addition_AfterMove>(this);
      t->OnDoubleSelect = Handler<&PairingGridGames::Simple_Addition_DoubleSelect>(this);
      t->TipString = QStringLiteral("Discard pairs of cards that total 13     Kings are discarded in pairs");
    } else {
      t->OnSelect = Handler<&PairingGridGames::Thirteens_SelectTableau>(this);
      t->OnAddWithRule = Handler<&GameSession::AcceptPairThirteen>(static_cast<GameSession*>(this));
      t->OnAfterMove = Handler<&PairingGridGames::Thirteens_AfterMoveTableau>(this);
      t->OnDoubleSelect = Handler<&GameSession::PairThirteenDoubleSelect>(static_cast<GameSession*>(this));
    }
  }
  // In Simple Addition direct drops are refused, even for a King, because cards leave only in
  // pairs through the after-move handler. Thirteens lets a lone King be dropped here.
  AddPairDiscard(300, 5,
                 KingsPair ? b.RefuseCardHandler()
                           : Handler<&GameSession::DiscardAcceptKing>(static_cast<GameSession*>(this)));
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(packPile, 52);
  // Ten cards go face up to the tableau, which leaves 42 for the face-down stock.
  for (int i = 1; i <= 10; ++i) DealRandomCard(Tableau(i), packPile, true);
  while (packPile->TopCard) DealRandomCard(stock, packPile, false);
  b.FreeDeck(packPile);
  (KingsPair ? Waste : Stock) = nullptr;
}

void PairingGridGames::Thirteens_Setup() {
  DealTenSingles(false);
  SetCheckHandler<&PairingGridGames::Thirteens_Timer>(this);
}

void PairingGridGames::Simple_Addition_Setup() {
  DealTenSingles(true);
  SetCheckHandler<&PairingGridGames::Simple_Addition_Timer>(this);
}

void PairingGridGames::Five_Piles_Setup() {
  TBoard& b = Board();
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(45);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(2);
  Stock->SetTag(5);
  Stock->OnSelect = Handler<&GameSession::StockDealToFivePiles>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  for (int i = 1; i <= 7; ++i) {
    // Five piles in the first row and two in the second: pile 6 starts the second row at left 140,
    // top 320.
    TDeck* t = AddPairPile(i, 140 + 80 * ((i - 1) % 5), 120 + 200 * ((i - 1) / 5), 7);
    t->SetShowEmpty(4);
    t->SetVShift(4);
    t->OnSelect = Handler<&GameSession::DiscardKingSelect>(static_cast<GameSession*>(this));
    t->OnAddWithRule = Handler<&GameSession::AcceptPairThirteen>(static_cast<GameSession*>(this));
    t->OnAfterMove = Handler<&PairingGridGames::Five_Piles_AfterMove>(this);
    t->OnDoubleSelect = Handler<&GameSession::PairThirteenDoubleSelect>(static_cast<GameSession*>(this));
  }
  AddPairDiscard(300, 5, Handler<&GameSession::DiscardAcceptKing>(static_cast<GameSession*>(this)))->OnAfterMove =
      Handler<&PairingGridGames::Five_Piles_AfterMove>(this);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  ShufflePackOntoStock(0);
  // Only the first five piles get a card; piles 6 and 7 start empty. The pack was shuffled
  // straight onto Stock, so the undealt cards are already in place.
  for (int i = 1; i <= 5; ++i) DealRandomCard(Tableau(i), Stock, true);
  SetCheckHandler<&PairingGridGames::Five_Piles_Timer>(this);
}

void PairingGridGames::DealPairRow(const TPairRowGame& G) {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(5);
  // Old_Friend_AcceptTableau recognises the waste by this tag, so the two must change together.
  Waste->SetTag(6);
  Waste->OnAddWithRule = Handler<&GameSession::AcceptPairThirteen>(static_cast<GameSession*>(this));
  // Builds a new handler at each call, for the waste and for each tableau pile, so that a King
  // behaves alike on both.
  const auto select = [&] {
    return G.KingTimerOff ? TDeckSelectEvent(Handler<&PairingGridGames::Impatience_SelectKing>(this))
                          : TDeckSelectEvent(Handler<&GameSession::DiscardKingSelect>(static_cast<GameSession*>(this)));
  };
  const auto afterMove = [&] {
    return G.EmptyTakesWaste ? TDeckNEvent(Handler<&PairingGridGames::Old_Friend_AfterMove>(this))
                             : TDeckNEvent(Handler<&PairingGridGames::DiscardPairThirteen>(this));
  };
  Waste->OnSelect = select();
  Waste->OnDoubleSelect = Handler<&GameSession::PairThirteenDoubleSelect>(static_cast<GameSession*>(this));
  Waste->SetShowEmpty(4);
  Waste->TipString = QString::fromLatin1(ThirteensPairingTip);
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetTag(5);
  Stock->OnSelect = Handler<&GameSession::StockTurnOneQuiet>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  for (int i = 1; i <= G.Piles; ++i) {
    // The pile number starts at 1, so Old Friend's four piles stand at 180, 260, 340 and 420.
    TDeck* t = AddPairPile(i, G.TableauLeft + 80 * i, 120, G.Piles);
    t->SetVShift(4);
    t->OnSelect = select();
    if (G.EmptyTakesWaste)
      t->OnAddWithRule = Handler<&PairingGridGames::Old_Friend_AcceptTableau>(this);
    else
      t->OnAddWithRule = Handler<&PairingGridGames::AcceptSumThirteen>(this);
    t->OnDoubleSelect = Handler<&GameSession::PairThirteenDoubleSelect>(static_cast<GameSession*>(this));
  }
  AddPairDiscard(G.DiscardLeft, 5, Handler<&GameSession::DiscardAcceptKing>(static_cast<GameSession*>(this)));
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  // The waste holds the pack during the deal and is emptied into Stock by the end of it, so play
  // begins with an empty waste.
  LoadPack(Waste, 52);
  // Deals in rounds across the row: with four piles, card 5 goes to pile 4 % 4 + 1 = 1 and card 6
  // to pile 2.
  for (int j = 1; j <= G.Piles * G.PerPile; ++j) DealRandomCard(Tableau((j - 1) % G.Piles + 1), Waste, true);
  while (Waste->TopCard) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  // Only now: the deal itself never discards.
  Waste->OnAfterMove = afterMove();
  // During the deal the source is Waste, not Stock, so the stock exemption in DiscardPairAfterMove
  // would not cover a dealt card that makes thirteen with the one beneath it.
  for (int i = 1; i <= G.Piles; ++i) Tableau(i)->OnAfterMove = afterMove();
  SetCheckHandler<&GameSession::One_Pack_Timer>(static_cast<GameSession*>(this));
}

void PairingGridGames::Old_Friend_Setup() { DealPairRow(OldFriend); }
void PairingGridGames::Impatience_Setup() { DealPairRow(Impatience); }
void PairingGridGames::Polish_Patience_Setup() { DealPairRow(PolishPatience); }

}  // namespace orv
