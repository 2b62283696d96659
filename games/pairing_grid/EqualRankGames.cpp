// Games that get rid of cards by matching ranks: Prisoner (reserve cards of the central
// pile's rank go onto it), Perpetual Motion (equal cards gather on the leftmost of them,
// four equal tops leave together), Ninny and The Wish (pairs of equal cards leave).
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"

namespace orv {

namespace {

// The short packs: Aces and the ranks from Low up to King.
bool InShortPack(const TCard* c, int Low) { return c->Rank() == 1 || c->Rank() >= Low; }

const char* const FourPilesTip = "Click on the Stock to deal one card to each tableau pile";
const char* const RedealTip = "Click on the button to redeal";

}  // namespace

// --- Prisoner ---

int PairingGridGames::PrisonerReserveCards() const {
  // Counted afresh from the piles on each call, so the score and the win test cannot drift apart.
  // A slot without a pile adds nothing.
  int n = 0;
  for (int i = 1; i <= 9; ++i)
    if (const TDeck* t = PileSlots[static_cast<size_t>(TableauSlots + i - 1)]) n += t->DuzizCount();
  return n;
}

// Five points a card whatever the board's foundation points.
void PairingGridGames::Prisoner_Rescore() { Board1->SetScore(36 - 5 * PrisonerReserveCards()); }

// Only answers whether the card fits and makes no move itself, so clicked is not needed. An empty
// pile takes nothing, as there is no rank to match.
void PairingGridGames::Prisoner_AcceptSameRank(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->TopCard && ACard && ACard->Rank() == Sender->TopCard->Rank();
}

// Deals one card to each of the three piles on the right. An empty stock gives ActionOnClick false
// and there is no redeal, so the 24 stock cards last for eight deals.
void PairingGridGames::Prisoner_SelectStock(TDeck* Sender, TCard*&, bool& Action, bool clicked, bool& clickable,
                                            bool& ActionOnClick) {
  Action = false;
  clickable = true;
  ActionOnClick = Sender->TopCard != nullptr;
  if (!clicked || !ActionOnClick) return;
  // The group makes the cards of one deal a single undo step.
  MoveGroupScope group(*Board1);
  for (int i = 1; i <= 3 && Sender->TopCard; ++i) {
    TCard* c = Sender->TopCard;
    // Stock cards lie face down, so each is turned up before it lands; the one reaching the middle
    // pile sets the rank that reserve cards must match next.
    c->SetFace(true);
    Foundation(i)->MoveCard(c);
  }
}

void PairingGridGames::Prisoner_AfterUndoRedo(TDeck*) { Prisoner_Rescore(); }

// The score is set before the win test, so an emptied reserve already shows its full 36 points
// when the game ends.
void PairingGridGames::Prisoner_Timer() {
  CheckTimerOff();
  Prisoner_Rescore();
  WinOrStuck(PrisonerReserveCards() == 0);
}

void PairingGridGames::Prisoner_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  Stock = b.AddDeck();
  PlaceAt(Stock, 20, 140);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&PairingGridGames::Prisoner_SelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(FourPilesTip);
  Stock->EmptyDeckTipString = QString::fromLatin1(RedealTip);
  for (int i = 1; i <= 3; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 430, 120 * i - 100);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->OnSelect = b.RefuseSelectHandler();
    // DeckTag carries the number of piles in the group: 3 here, 9 for the reserve.
    f->DeckTag = 3;
    f->MaxCardCount = 18;
    // Automatic scoring is off here and on the reserve piles, because Prisoner_Rescore works out
    // the whole score from the reserve count.
    f->AutoScore = false;
    // Only the middle pile takes reserve cards. The outer two refuse everything, and the stock
    // deal reaches them by calling MoveCard directly.
    if (i == 2) {
      f->OnAddWithRule = Handler<&PairingGridGames::Prisoner_AcceptSameRank>(this);
      f->TipString = QStringLiteral(
          "Play cards from the reserve piles that have the same rank with the top card of this Tableau pile");
    } else {
      f->OnAddWithRule = b.RefuseCardHandler();
      f->TipString = QStringLiteral("There is no building on this pile");
    }
  }
  for (int i = 1; i <= 9; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    // Three rows of three: i = 5 gives column 1 and row 1, so left is 82 + 140 = 222 and top is
    // 120 + 20 = 140.
    PlaceAt(t, 82 * ((i - 1) % 3) + 140, 120 * ((i - 1) / 3) + 20);
    t->SetTag(i + 10);
    t->SetShowEmpty(4);
    t->DeckTag = 9;
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
    t->AutoScore = false;
    t->TipString = QStringLiteral("Play cards from the Reserve to the central tableau pile");
    t->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  for (int k = 1; k <= 52; ++k) {
    TCard* c = CardPool[static_cast<size_t>(k)];
    // Aces and Six to King make nine ranks, 36 cards in all; the deal counts below depend on that
    // number.
    if (!InShortPack(c, 6)) continue;
    c->Show();
    c->SetFace(true);
    Waste->AddCard(c);
  }
  // Agrees with Prisoner_Rescore for a full reserve: 36 - 5 * 9 = -9.
  b.SetScore(-9);
  for (int i = 1; i <= 9; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int i = 1; i <= 3; ++i) DealRandomCard(Foundation(i), Waste, true);
  // 9 reserve cards, 3 on the right and 24 here use up all 36, so the helper pile is empty when it
  // is freed.
  for (int i = 0; i < 24; ++i) DealRandomCard(Stock, Waste, false);
  b.FreeDeck(Waste);
  // The pointer is cleared with the pile, so no later code can reach a pile the board has
  // released.
  Waste = nullptr;
  b.OnAfterUndo = Handler<&PairingGridGames::Prisoner_AfterUndoRedo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::Prisoner_AfterUndoRedo>(this);
  SetCheckHandler<&PairingGridGames::Prisoner_Timer>(this);
}

// --- Perpetual Motion ---

void PairingGridGames::Perpetual_Motion_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // The strict tag comparison lets cards travel only to the left: with tags 12 to 15, a card may
  // go from 14 to 12 but not back. It also rules out a pile accepting its own card.
  Action = Sender->TopCard && ACard && ACard->HostDeck && ACard->Rank() == Sender->TopCard->Rank() &&
           Sender->Tag() < ACard->HostDeck->Tag();
}

// Redealing is open only once the stock is spent. The timer and the undo and redo handlers all
// come through here, so the button follows the stock whichever way it changed.
void PairingGridGames::Perpetual_Motion_ButtonState() {
  if (RedealButton) RedealButton->SetEnabled(Stock && Stock->IsEmpty());
}

void PairingGridGames::Perpetual_Motion_AfterUndoRedo(TDeck*) { Perpetual_Motion_ButtonState(); }

// Gathers the four piles back into the stock without shuffling and deals the first round, all as
// one undo step. The button goes off first; the timer enables it again if the stock is already
// empty after this round.
void PairingGridGames::Perpetual_Motion_Click(void*) {
  TBoard& b = *Board1;
  if (RedealButton) RedealButton->SetEnabled(false);
  const bool animate = b.AnimateMoves;
  b.AnimateMoves = false;
  {
    MoveGroupScope group(b);
    // Piles go back from right to left, each from its top card down, so the bottom card of the
    // leftmost pile ends on top of the stock and is dealt first. Changing this order changes every
    // later round.
    for (int i = 4; i >= 1; --i)
      while (TCard* c = Tableau(i)->TopCard) {
        c->SetFace(false);
        Stock->MoveCard(c);
      }
    // One round, as at the deal: the rest is the stock's to deal four at a time, and
    // the next Re&Deal waits until it is spent.
    for (int i = 1; i <= 4 && Stock->TopCard; ++i) {
      TCard* c = Stock->TopCard;
      c->SetFace(true);
      Tableau(i)->MoveCard(c);
    }
  }
  // Restored only after the group has closed, so the whole gathering and dealing runs without
  // animation and the player's setting survives.
  b.AnimateMoves = animate;
}

// Removes at most one set of four per run. It then rearms itself, so equal cards uncovered by that
// removal are found on the next run.
void PairingGridGames::Perpetual_Motion_Timer() {
  CheckTimerOff();
  Perpetual_Motion_ButtonState();
  TCard* first = Tableau(1)->TopCard;
  // An empty first pile makes this false at once, which keeps the loop from reading a rank through
  // a null pointer. The loop also stops at the first empty or unequal pile.
  bool four = first != nullptr;
  for (int i = 2; i <= 4 && four; ++i) four = Tableau(i)->TopCard && Tableau(i)->TopCard->Rank() == first->Rank();
  if (four) {
    // The four discards form one group, so a single undo brings the whole set back.
    MoveGroupScope group(*Board1);
    for (int i = 1; i <= 4; ++i) Foundation(1)->MoveCard(Tableau(i)->TopCard);
  }
  if (Foundation(1)->DuzizCount() == 52) {
    GameWon();
    return;
  }
  CheckTimerOn();
}

void PairingGridGames::Perpetual_Motion_Setup() {
  TBoard& b = Board();
  // Re&Deal without limit; a counter below 1 also keeps the shared stock handler off
  // the button.
  SetUnlimitedRedeals();
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 45);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(3);
  Stock->OnSelect = Handler<&GameSession::StockDealToFourPiles>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QString::fromLatin1(FourPilesTip);
  Stock->EmptyDeckTipString = QString::fromLatin1(RedealTip);
  TDeck* discard = Foundation(1) = b.AddDeck();
  PlaceAt(discard, 500, 5);
  discard->SetTag(1);
  discard->SetShowEmpty(1);
  discard->MaxCardCount = 52;
  discard->OnSelect = b.RefuseSelectHandler();
  discard->OnAddWithRule = b.RefuseCardHandler();
  discard->TipString = discard->EmptyDeckTipString = QStringLiteral("Pile for discarded cards");
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->CanShowCard = true;
    PlaceAt(t, 80 * i + 60, 5);
    t->SetVShift(16);
    t->SetTag(i + 11);  // a pile further left has the lower tag
    t->OnAddWithRule = Handler<&PairingGridGames::Perpetual_Motion_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&GameSession::SendToTableauPile>(static_cast<GameSession*>(this));
    t->TipString = QStringLiteral("Group cards of the same rank together on the leftmost of the equal cards");
    t->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  ShufflePackOntoStock(4);
  TBoardButton* button = CreateRedealButton(QStringLiteral("Re&Deal"), 12, 10,
                                            Handler<&PairingGridGames::Perpetual_Motion_Click>(this));
  // Starts disabled, as the fresh stock still has cards to deal; Perpetual_Motion_Timer enables it
  // when they run out.
  button->SetEnabled(false);
  b.OnAfterUndo = Handler<&PairingGridGames::Perpetual_Motion_AfterUndoRedo>(this);
  b.OnAfterRedo = Handler<&PairingGridGames::Perpetual_Motion_AfterUndoRedo>(this);
  SetCheckHandler<&PairingGridGames::Perpetual_Motion_Timer>(this);
}

// --- Ninny and The Wish ---

int PairingGridGames::NinnyPackSize() const { return BaseGameNumber == 263 ? 32 : 36; }

// Runs after a card has landed on a pile, and completes the play by sending it off together with
// its equal. Moves that end on the discard pile are ignored, so the discards made here cannot
// start another pair test.
void PairingGridGames::Ninny_AfterMove(TDeck*, TDeck* Dest, TCard* ACard) {
  TDeck* discard = Foundation(1);
  if (!ACard || Dest == discard) return;
  // Null when the card landed on an empty pile; there is no pair then, but the loop below still
  // has to turn up what the move uncovered.
  TCard* below = ACard->CardBelow;
  if (below && below->Rank() == ACard->Rank()) {
    discard->MoveCard(below);
    discard->MoveCard(ACard);
  }
  // Four cards were dealt to each pile, so the pack size gives the pile count: 36 / 4 = 9, or 32 /
  // 4 = 8 for The Wish.
  const int piles = NinnyPackSize() / 4;
  // Looks at every pile, because a play can uncover a face-down card both where the card came from
  // and where the pair left.
  for (int i = 1; i <= piles; ++i)
    if (TCard* top = Tableau(i)->TopCard; top && !top->Face()) top->SetFace(true);
}

void PairingGridGames::Ninny_Timer() {
  CheckTimerOff();
  WinOrStuck(Foundation(1)->DuzizCount() == NinnyPackSize());
}

void PairingGridGames::Ninny_Setup() {
  TBoard& b = Board();
  const bool wish = BaseGameNumber == 263;
  const int piles = wish ? 8 : 9;
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  Stock = b.AddDeck();
  PlaceAt(Stock, 290, 300);
  TDeck* discard = Foundation(1) = b.AddDeck();
  PlaceAt(discard, wish ? 289 : 322, 10);
  discard->SetTag(3);
  discard->SetShowEmpty(1);
  discard->OnSelect = b.RefuseSelectHandler();
  discard->OnAddWithRule = b.RefuseCardHandler();
  discard->TipString = discard->EmptyDeckTipString = QStringLiteral("Pile for discarded cards");
  for (int i = 1; i <= piles; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetVShift(20);
    t->SetVBShift(8);
    t->CanShowCard = false;
    PlaceAt(t, 78 * (i - 1) + 10, 150);
    t->SetTag(4);
    t->SetShowEmpty(4);
    t->OnAddWithRule = Handler<&GameSession::AcceptSameRank>(static_cast<GameSession*>(this));
    t->OnDoubleSelect = Handler<&GameSession::SendToAcceptingPile>(static_cast<GameSession*>(this));
    t->DeckTag = piles;
    t->TipString = QStringLiteral("Discard pairs of cards of the same rank");
    t->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  for (int k = 1; k <= 52; ++k) {
    TCard* c = CardPool[static_cast<size_t>(k)];
    // From Seven up there are eight ranks with the Ace, 32 cards; from Six up there are nine, 36
    // cards. Both must agree with NinnyPackSize, or the win count is never met.
    if (!InShortPack(c, wish ? 7 : 6)) continue;
    c->Show();
    Waste->AddCard(c);
    c->SetFace(true);
  }
  // The game starts one point down for each card in the pack.
  b.SetScore(wish ? -32 : -36);
  // Four rounds over all piles use up the pack exactly. Only the last round is dealt face up, so
  // each pile shows its top card and hides three.
  for (int pass = 1; pass <= 4; ++pass)
    for (int i = 1; i <= piles; ++i) DealRandomCard(Tableau(i), Waste, pass == 4);
  b.FreeDeck(Waste);
  b.FreeDeck(Stock);
  Waste = Stock = nullptr;
  // Attached only after the deal, so that two equal cards dealt onto each other are not discarded
  // as a played pair.
  for (int i = 1; i <= piles; ++i) Tableau(i)->OnAfterMove = Handler<&PairingGridGames::Ninny_AfterMove>(this);
  SetCheckHandler<&PairingGridGames::Ninny_Timer>(this);
}

}  // namespace orv
