// Games that remove cards one at a time to a single pile: Aces Up (a card outranked by
// another top card of its suit is discarded), One Pack (one foundation built up or
// down), Four Leaf Clovers and Squared Away (one foundation built up from the Ace four
// times over), and Three Fir-trees (three trees of overlapping cards played onto the
// waste a rank up or down).
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

#include <array>

namespace orv {

namespace {

// Pile i of a fir-tree: a zigzag from the top (1) down to the trunk (16).
constexpr std::array<int, 16> TreeX = {47, 9, 85, 47, 9, 85, 47, 9, 85, 47, 9, 85, 47, 9, 85, 47};
// Read together with TreeX: entry i - 1 places pile i. Every level is 20 lower than the one
// before, and levels of one middle pile (x 47) alternate with levels of two side piles (x 9 and
// 85). Both tables need sixteen entries, one for each pile of a tree.
constexpr std::array<int, 16> TreeY = {125, 145, 145, 165, 185, 185, 205, 225, 225, 245, 265, 265, 285, 305, 305, 325};

}  // namespace

// --- Aces Up ---

bool PairingGridGames::Aces_Up_Discardable(const TCard* Card) {
  // An Ace is refused at once because it ranks highest here, so the four Aces are what remains at
  // the end of a won game.
  if (!Card || Card->Rank() == 1) return false;
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i);
    // The card's own pile is skipped, so a card is compared just with the tops of the other piles;
    // empty piles have nothing to compare.
    if (!t || t == Card->HostDeck || !t->TopCard) continue;
    TCard* top = t->TopCard;
    // The Ace has rank 1 and needs its own test to count as high. A 9 of hearts can go while
    // another pile shows the 10 or the Ace of hearts; a King, rank 13, can go only under the Ace.
    // The cast is there because the rule takes non-const cards, while this test changes nothing.
    if (RuleSameSuit(top, const_cast<TCard*>(Card)) && (top->Rank() == 1 || top->Rank() > Card->Rank())) return true;
  }
  return false;
}

// Uses the same test as the double click, so both ways of discarding a card follow one rule.
void PairingGridGames::Aces_Up_AcceptDiscard(TDeck*, TCard*& ACard, bool& Action, bool) {
  Action = Aces_Up_Discardable(ACard);
}

void PairingGridGames::Aces_Up_AfterMoveDiscard(TDeck*, TDeck*, TCard*) {}

// Discarding comes first: a card is sent to an empty tableau pile only when no other top card
// outranks it in its suit.
void PairingGridGames::Aces_Up_DoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  if (Aces_Up_Discardable(card)) {
    MoveDeselected(Foundation(1), card);
    return;
  }
  MoveTopCardToFirstEmptyPile(TableauSlots, Sender);
}

void PairingGridGames::Aces_Up_Timer() {
  CheckTimerOff();
  // The 48 discards and four single cards make up the whole pack of 52, so the stock needs no
  // check of its own. The layout counts too: with 48 cards gone but two Aces in one pile and
  // another pile empty, the game is not won until one Ace moves across.
  bool won = Foundation(1) && Foundation(1)->DuzizCount() == 48;
  for (int i = 1; i <= 4 && won; ++i) won = Tableau(i) && Tableau(i)->DuzizCount() == 1;
  WinOrStuck(won);
}

void PairingGridGames::Aces_Up_Setup() {
  TBoard& b = Board();
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 45);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetShowEmpty(2);
  Stock->OnSelect = Handler<&GameSession::StockDealToFourPiles>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->TipString = QStringLiteral("Click on the Stock to deal one card to each tableau pile");
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  TDeck* discard = Foundation(1) = b.AddDeck();
  PlaceAt(discard, 260, 5);
  discard->SetTag(1);
  discard->SetShowEmpty(1);
  discard->DeckTag = 1;
  discard->OnSelect = b.RefuseSelectHandler();
  discard->OnAddWithRule = Handler<&PairingGridGames::Aces_Up_AcceptDiscard>(this);
  discard->OnAfterMove = Handler<&PairingGridGames::Aces_Up_AfterMoveDiscard>(this);
  discard->TipString = discard->EmptyDeckTipString = QStringLiteral("Pile for discarded cards");
  for (int i = 1; i <= 4; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->CanShowCard = true;
    PlaceAt(t, 80 * i + 60, 140);
    t->SetVShift(20);
    t->SetTag(4);
    t->DeckTag = 4;
    // Tableau piles take no card on top of another by play, so a card leaves its pile by being
    // discarded or by moving to an empty one.
    t->OnAddWithRule = Handler<&GameSession::AcceptSingleOnEmpty>(static_cast<GameSession*>(this));
    t->OnDoubleSelect = Handler<&PairingGridGames::Aces_Up_DoubleSelect>(this);
    t->TipString = QStringLiteral("Discard all but the highest-ranking cards of the same suit");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  ShufflePackOntoStock(4);
  SetCheckHandler<&PairingGridGames::Aces_Up_Timer>(this);
}

// --- One Pack ---

void PairingGridGames::One_Pack_AcceptFoundation(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  // The card just turned onto the waste always fits; otherwise one rank up or down,
  // never round the corner between King and Ace.
  if (ACard->HostDeck && ACard->HostDeck->Tag() == 1) {
    // Tag 1 belongs to the waste alone in One_Pack_Setup; tableau piles carry 4 and must pass the
    // rank test below. Giving tag 1 to another pile would let its cards go up regardless of rank.
    Action = true;
    return;
  }
  TCard* top = Sender->TopCard;
  // On a 7 either a 6 or an 8 fits; on a King the upward half is barred, leaving the Queen, and on
  // an Ace the downward half, leaving the 2. Without a top card the answer stays false.
  Action = top && ((RuleUp(top, ACard) && top->Rank() != 13) || (RuleDown(top, ACard) && top->Rank() != 1));
}

void PairingGridGames::One_Pack_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  Waste->SetTag(1);
  Waste->OnAddWithRule = b.RefuseCardHandler();
  Waste->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  Waste->SetShowEmpty(4);
  Waste->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&GameSession::StockToWasteSelect>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  TDeck* f = Foundation(1) = b.AddDeck();
  PlaceAt(f, 357, 5);
  f->SetTag(3);
  f->SetShowEmpty(1);
  f->MaxCardCount = 52;
  f->SetFlatPile(false);
  f->OnSelect = b.RefuseSelectHandler();
  f->DeckTag = 1;
  f->OnAddWithRule = Handler<&PairingGridGames::One_Pack_AcceptFoundation>(this);
  f->OnAfterMove = Handler<&GameSession::IgnoreAfterMove>(static_cast<GameSession*>(this));
  f->Rule = RuleUpOrDown;
  f->TipString = QStringLiteral("Build the Foundation %s");
  for (int i = 1; i <= 7; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetVShift(18);
    t->CanShowCard = true;
    PlaceAt(t, 79 * i + 41, 150);
    t->SetTag(4);
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->TipString = QStringLiteral("There is no building on the Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  // The waste holds the pack during the deal and must be empty again before the first card is
  // turned onto it.
  LoadPack(Waste, 52);
  // The cards go round the seven piles, five to each: card 7 lands on pile 7, card 8 on pile 1
  // again. The draws depend on a running seed, so changing their order or number would change the
  // deal that a given seed produces.
  for (int j = 1; j <= 35; ++j) DealRandomCard(Tableau((j - 1) % 7 + 1), Waste, true);
  // The foundation needs a starting card, because the rank test for tableau cards compares with
  // its top. After this draw 52 - 35 - 1 = 16 cards are left.
  DealRandomCard(f, Waste, true);
  // Seventeen draws for the stock, though sixteen cards are left: the last finds the
  // pack empty and only moves the seed on.
  for (int j = 1; j <= 17; ++j) DealRandomCard(Stock, Waste, false);
  // Turns up the first waste card, leaving fifteen in the stock.
  Waste->DealFrom(Stock, 1, true);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  SetCheckHandler<&GameSession::One_Pack_Timer>(static_cast<GameSession*>(this));
}

// --- Four Leaf Clovers and Squared Away ---

void PairingGridGames::Four_Leaf_Timer() {
  CheckTimerOff();
  TDeck* f = Foundation(1);
  // Switching automatic play off skips the moves but not the check for a win below.
  if (!AutoPlayOff && f)
    for (int i = 1; i <= 13; ++i) {
      TDeck* t = Tableau(i);
      TCard* c = t ? t->TopCard : nullptr;
      if (!c) continue;
      // The foundation's top is read afresh for every pile, so one pass can take up several cards,
      // though at most one from each pile. With a 5 on top, a 6 on pile 3 and a 7 on pile 9 both
      // go; if the two are swapped, the 7 has to wait for a later run.
      if ((f->IsEmpty() && c->Rank() == 1) || (f->Rule && f->Rule(f->TopCard, c))) MoveDeselected(f, c);
    }
  WinOrStuck(f && f->DuzizCount() == 52);
}

void PairingGridGames::Four_Leaf_Clovers_Setup() {
  TBoard& b = Board();
  // Both games share this setup; Squared Away, number 242, differs in its face-down cards and in
  // the handlers that turn them up.
  const bool squared = BaseGameNumber == 242;
  // This pile exists just to deal from and is freed at the end of the setup.
  Stock = b.AddDeck();
  PlaceAt(Stock, 580, 5);
  CreateFoundationsAndTableau(580, 155, 1, 0, FoundationSlots, 1, 1, 0, 0, 1, 0, TableauSlots, 13, 16, 0);
  TDeck* f = Foundation(1);
  f->SetTag(1);
  f->MaxCardCount = 52;
  for (int i = 1; i <= 13; ++i) {
    TDeck* t = Tableau(i);
    t->SetVBShift(6);
    // Seven piles stand in the upper line and six in the lower: pile 7 is at 479, 5, pile 8 at 5,
    // 275 and pile 13 at 400, 275.
    PlaceAt(t, 5 + 79 * ((i - 1) % 7), 5 + 270 * ((i - 1) / 7));
    t->SetCardVal(-1);
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Stock, 52);
  // Four rounds of thirteen give each pile four cards. In Squared Away cards 1 to 39, the first
  // three rounds, lie face down, and the last round, from card 40 on, lies face up on them. Four
  // Leaf Clovers shows every card.
  for (int j = 1; j <= 52; ++j) DealRandomCard(Tableau((j - 1) % 13 + 1), Stock, !squared || j >= 40);
  // Squared Away: a card leaving a pile uncovers the one beneath (set after the deal,
  // which would otherwise turn the pack's top card).
  if (squared) {
    f->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
    for (int i = 1; i <= 13; ++i)
      Tableau(i)->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(static_cast<GameSession*>(this));
  }
  b.FreeDeck(Stock);
  // Cleared so that the member does not keep pointing at the freed pile.
  Stock = nullptr;
  SetCheckHandler<&PairingGridGames::Four_Leaf_Timer>(this);
}

// --- Three Fir-trees ---

void PairingGridGames::Three_Fir_Trees_SelectTree1(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                                   bool& ActionOnClick) {
  SelectHighestOf(TableauSlots, Sender, Action, clickable, ActionOnClick);
}

// The third tree occupies the foundation slots, which here are ordinary piles to play from, so the
// shared selection is given that group.
void PairingGridGames::Three_Fir_Trees_SelectTree3(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                                   bool& ActionOnClick) {
  SelectHighestOf(FoundationSlots, Sender, Action, clickable, ActionOnClick);
}

void PairingGridGames::Firtree_Timer() {
  CheckTimerOff();
  // Waste and stock together start with 56 cards. Turning a stock card leaves the sum as it is,
  // while each tree card played adds one, so 104 is reached when all 48 have gone.
  if (Waste && Stock && Waste->DuzizCount() + Stock->DuzizCount() == 104) {
    // The trees are cleared: the rest of the stock goes onto the waste as it lies.
    while (TCard* c = Stock->TopCard)
      if (!Waste->MoveCard(c)) break;
    // The loop above stops at a refused move, since the same card would otherwise stay on top and
    // be tried forever.
    GameWon();
    return;
  }
  SetYouAreStuck(CheckStuck());
  // The timer is switched on again just when play goes on; the winning branch returns before this.
  CheckTimerOn();
}

void PairingGridGames::Three_Fir_Trees_Setup() {
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  Waste->OnSelect = b.RefuseSelectHandler();
  Waste->OnAddWithRule = Handler<&GameSession::AcceptFromStockOrNextRank>(static_cast<GameSession*>(this));
  Waste->SetTag(1);
  Waste->SetShowEmpty(1);
  // The waste must have room for both packs, because a win puts every card on it.
  Waste->MaxCardCount = 104;
  Waste->TipString = QStringLiteral("Build the Waste up or down regardless of suit");
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnSelect = Handler<&GameSession::StockToWasteSelect>(static_cast<GameSession*>(this));
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  // Tree by tree, this list and the select handlers below must keep the same order: the left tree
  // uses the tableau slots, the middle one the reserve slots and the right one the foundation
  // slots.
  const std::array<int, 3> firsts = {TableauSlots, ReserveSlots, FoundationSlots};
  const std::array<TDeckSelectEvent, 3> selects = {
      Handler<&PairingGridGames::Three_Fir_Trees_SelectTree1>(this),
      Handler<&GameSession::SelectHighestReserve>(static_cast<GameSession*>(this)),
      Handler<&PairingGridGames::Three_Fir_Trees_SelectTree3>(this)};
  for (int tree = 0; tree < 3; ++tree)
    for (int i = 1; i <= 16; ++i) {
      TDeck* d = SlotAt(firsts[static_cast<size_t>(tree)], i) = b.AddDeck();
      // Each tree stands 190 to the right of the one before, so the top pile of the third is at 47
      // + 380 = 427.
      PlaceAt(d, TreeX[static_cast<size_t>(i - 1)] + 190 * tree, TreeY[static_cast<size_t>(i - 1)]);
      // Tags run from 11 to 26 and repeat in every tree: they tell a pile's place in its tree but
      // not which tree it is, and they stay clear of the waste's tag 1.
      d->SetTag(i + 10);
      d->SetShowEmpty(4);
      d->CanShowCard = true;
      d->OnAddWithRule = b.RefuseCardHandler();
      d->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
      d->TipString = QStringLiteral("Play cards from the Tableau to the waste    No building within the Tableau");
      d->OnSelect = selects[static_cast<size_t>(tree)];
    }
  b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  for (int i = 1; i <= 16; ++i)
    for (int first : firsts) DealRandomCard(SlotAt(first, i), Waste, true);
  // The trees have taken 3 x 16 = 48 of the 104 cards, so these 56 draws empty the waste before
  // play begins.
  for (int j = 1; j <= 56; ++j) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  b.SetScore(-104);
  SetCheckHandler<&PairingGridGames::Firtree_Timer>(this);
}

}  // namespace orv
