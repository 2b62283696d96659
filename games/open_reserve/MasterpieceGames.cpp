// Masterpiece, Stay-at-home and Favorite: four foundations that may be built up or
// down in suit, the way being fixed for all four by the first card built on any of
// them; ten rows building up or down in suit, two of which take nothing (but in
// Stay-at-home). A row card moves with every card lying on it, only it being judged.
// Masterpiece adds a one-card reserve that opens when row 1 or 2 is empty. No kit
// builder: every rule is the games' own.
#include "games/open_reserve/OpenReserveGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// Builds, deals and runs three games from one layout record each. A setup picks its layout,
// BuildMasterpiece creates the piles, the setup deals the cards, and FinishMasterpiece installs
// the undo hook and the check routine. The foundations share one piece of state, their Rule, which
// SettleFoundationDirection derives from the cards lying on them; RuleUpOrDownInSuit there means
// that no way has been chosen yet. Acceptance, double clicks, undo and the check routine all keep
// it current through that method.
constexpr int BuildingRowTag = 4;
constexpr int ClosedRowTag = 14;
constexpr int FavoriteGame = 124;

const TMasterpieceLayout Masterpiece{.Reserve = true};
const TMasterpieceLayout StayAtHome{.FoundLeft = 330, .TopRowsTop = 407, .GShift = 14, .TopRowsBuild = true};
const TMasterpieceLayout Favorite{.FoundLeft = 340, .FoundTop = 5, .TopRowsRight = 685, .TopRowsTop = 5,
                                  .TopRowsVShift = 25, .RowLeft = 85, .RowRight = 435, .RowBottom = 409,
                                  .TopRowsTip = tips::ReserveToFoundationsAndTableau,
                                  .ExtraOnTopRows = true};

// Used while the way is open. RuleUpOrDownInSuit itself serves as a marker that the code compares
// against, and the actual test of two cards is made here.
bool UpOrDownInSuit(TCard* Top, TCard* Card) { return RuleUpInSuit(Top, Card) || RuleDownInSuit(Top, Card); }

}  // namespace

// Creates the piles but deals nothing. Waste and Stock exist only to deal from, so the setups must
// empty them before FinishMasterpiece runs.
void OpenReserveGames::BuildMasterpiece(const TMasterpieceLayout& L) {
  TBoard& b = Board();
  Waste = b.AddDeck();
  Waste->SetVLeft(100);
  Waste->SetVTop(410);
  Stock = b.AddDeck();
  Stock->SetVLeft(10);
  Stock->SetVTop(410);
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetVLeft(L.FoundLeft);
    f->SetVTop(L.FoundTop + 101 * (i - 1));
    f->SetTag(1);
    f->DeckTag = 4;
    f->SetShowEmpty(1);
    f->MaxCardCount = 13;
    f->SetFlatPile(false);
    f->AcceptCardGroup = false;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&OpenReserveGames::AcceptFoundationEitherDirection>(this);
    // The base is 1 only for Masterpiece; Stay_At_Home_Setup overwrites it once the first card is
    // drawn.
    f->SetCardVal(1);
    f->Rule = RuleUpOrDownInSuit;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  if (L.Reserve) {
    TDeck* r = Reserve(1) = b.AddDeck();
    r->SetVLeft(320);
    r->SetVTop(413);
    r->SetShowEmpty(3);
    r->AcceptCardGroup = false;  // one card, never a group from a row
    r->OnSelect = Handler<&OpenReserveGames::Masterpiece_SelectReserve>(this);
    r->OnAddWithRule = Handler<&OpenReserveGames::Masterpiece_AcceptReserve>(this);
    r->OnDoubleSelect = Handler<&OpenReserveGames::SendToFoundationEitherDirection>(this);
    r->TipString = QStringLiteral("Play the card from the Reserve only when either of the two bottom piles is empty");
    r->EmptyDeckTipString = QStringLiteral("Play any card to the Reserve");
  }
  for (int i = 1; i <= 10; ++i) {
    TDeck* row = Tableau(i) = b.AddDeck();
    const bool top = i <= 2;
    if (top) {
      row->SetVLeft(i == 1 ? 5 : L.TopRowsRight);
      row->SetVTop(L.TopRowsTop);
    } else {
      row->SetVLeft(i % 2 ? L.RowLeft : L.RowRight);
      // Rows 3 to 10 are numbered from the bottom up, two to a line. With Favorite's RowBottom of
      // 409, rows 3 and 4 stand at 308 and rows 9 and 10 at 409 - 404 = 5.
      row->SetVTop(L.RowBottom - 101 * ((i - 1) / 2));
    }
    // A TopRowsVShift of zero means the top two rows fan like the others.
    if (top && L.TopRowsVShift)
      row->SetVShift(L.TopRowsVShift);
    else
      row->SetGShift(L.GShift);
    row->CanShowCard = true;
    row->DeckTag = 10;
    row->OnAddWithRule = Handler<&OpenReserveGames::AcceptTableauUpOrDownInSuit>(this);
    row->OnDoubleSelect = Handler<&OpenReserveGames::SendToFoundationEitherDirection>(this);
    GiveLooseGroupDrags(row);
    if (top && !L.TopRowsBuild) {
      // The tag is what closes the row: AcceptTableauUpOrDownInSuit takes cards only on
      // BuildingRowTag, so this row refuses them even when empty.
      row->SetTag(ClosedRowTag);
      row->SetShowEmpty(4);
      row->TipString = QString::fromLatin1(L.TopRowsTip);
      row->EmptyDeckTipString = QStringLiteral("No building");
    } else {
      row->SetTag(BuildingRowTag);
      row->Rule = RuleUpOrDownInSuit;
      row->TipString = QStringLiteral("Build the Tableau %s");
      row->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
    }
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
}

void OpenReserveGames::FinishMasterpiece() {
  FreePackPiles();
  Board().OnAfterUndo = Board().OnAfterRedo = Handler<&OpenReserveGames::FoundationDirectionAfterUndo>(this);
  SetCheckHandler<&OpenReserveGames::Masterpiece_Timer>(this);
}

void OpenReserveGames::Masterpiece_Setup() {
  BuildMasterpiece(Masterpiece);
  LoadPack(Waste, 52);
  // The Aces are picked by their position in a fresh pack, so this must come before any random
  // card is drawn.
  DealByPositions(Waste, FoundationSlots, FreshPackAces);
  FoundationBase = 1;
  DealInTurn(Waste, 10, 40);
  // With 4 Aces and 40 cards dealt, these 8 finish the pack: rows 1 and 2 hold four cards, the
  // others five.
  for (int i = 3; i <= 10; ++i) DealRandomCard(Tableau(i), Waste);
  FinishMasterpiece();
}

// Stay-at-home and Favorite: the first card drawn sets the base rank and its three
// fellows join it as they are drawn; the other cards are dealt in the order drawn.
void OpenReserveGames::Stay_At_Home_Setup() {
  // Both games share this setup, so the game number alone selects the layout.
  const TMasterpieceLayout& L = BaseGameNumber == FavoriteGame ? Favorite : StayAtHome;
  BuildMasterpiece(L);
  LoadPack(Stock, 52);
  DealRandomCard(Foundation(1), Stock);
  FoundationBase = Foundation(1)->TopCard->Rank();
  for (int i = 1; i <= 4; ++i) Foundation(i)->SetCardVal(FoundationBase);
  // Foundation 1 already has its card, so the next cards of the base rank go to 2, 3 and 4. That
  // leaves 48 cards in Waste for the rows.
  int next = 2;
  for (int k = 0; k < 51; ++k) {
    DealRandomCard(Waste, Stock);
    if (Waste->TopCard->Rank() == FoundationBase && next <= 4) Foundation(next++)->DealFrom(Waste, 1, true);
  }
  // The card drawn first lies at the bottom of Waste, so taking the position equal to the count
  // deals in drawing order.
  auto fromBottom = [&](TDeck* d) { d->DealFrom(Waste, Waste->DuzizCount(), true); };
  for (int k = 0; k < 40; ++k) fromBottom(Tableau(k % 10 + 1));
  // Either choice gives one more card to eight rows, which uses up the 48. Favorite passes over
  // rows 3 and 4, Stay-at-home over rows 1 and 2.
  for (int i = 1; i <= 10; ++i)
    if (L.ExtraOnTopRows ? i != 3 && i != 4 : i >= 3) fromBottom(Tableau(i));
  FinishMasterpiece();
}

void OpenReserveGames::Favorite_Setup() { Stay_At_Home_Setup(); }

// --- the foundations' direction ---

int OpenReserveGames::FoundationCards() const {
  int n = 0;
  for (int i = 1; i <= 4; ++i)
    if (const TDeck* f = SlotAt(FoundationSlots, i)) n += f->DuzizCount();
  return n;
}

// Derives the way from the cards alone, so it can be called at any time and reopens the choice
// when undo brings the count back to 4. One foundation with two cards is enough to judge by: a 6
// on a 5 gives up, a 4 on a 5 gives down. The result is written to all four.
TCardRule OpenReserveGames::SettleFoundationDirection() {
  TCardRule rule = RuleUpOrDownInSuit;
  if (FoundationCards() > 4)
    for (int i = 1; i <= 4; ++i)
      if (TDeck* f = Foundation(i); f && f->DuzizCount() >= 2) {
        rule = RuleUpInSuit(f->TopCard->CardBelow, f->TopCard) ? RuleUpInSuit : RuleDownInSuit;
        break;
      }
  for (int i = 1; i <= 4; ++i)
    if (TDeck* f = Foundation(i)) f->Rule = rule;
  return rule;
}

void OpenReserveGames::AcceptFoundationEitherDirection(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard || Sender->DuzizCount() >= 13) return;
  const TCardRule rule = SettleFoundationDirection();
  // On a base of 7 an open foundation takes the 6 or the 8 of its suit; after an 8 has been played
  // anywhere, only building up is accepted.
  Action = rule == RuleUpOrDownInSuit ? UpOrDownInSuit(Sender->TopCard, ACard) : rule(Sender->TopCard, ACard);
}

void OpenReserveGames::AcceptTableauUpOrDownInSuit(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // An empty building row takes any card.
  Action = Sender->Tag() == BuildingRowTag && OfferCardOrLooseGroup(Sender, ACard, [Sender](TCard* c) {
             return Sender->IsEmpty() || UpOrDownInSuit(Sender->TopCard, c);
           });
}

void OpenReserveGames::SendToFoundationEitherDirection(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  TDeck* f1 = Foundation(1);
  if (!card || !f1) return;
  const bool open = f1->Rule == RuleUpOrDownInSuit;
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    // The count is checked as well as the Rule, so a Rule left open after a build cannot let a
    // second way start.
    const bool fits = open ? FoundationCards() == 4 && f->DuzizCount() <= 12 && UpOrDownInSuit(f->TopCard, card)
                           : f1->Rule && f1->Rule(f->TopCard, card);
    if (!fits) continue;
    MoveDeselected(f, card);
    // The first build fixes the way for all four at once, not at the next dry run.
    SettleFoundationDirection();
    return;
  }
}

void OpenReserveGames::Masterpiece_AcceptReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  // Entry does not depend on rows 1 and 2 being empty; only leaving does. Cards from those closed
  // rows are refused here.
  Action = ACard && ACard->HostDeck && Sender->IsEmpty() && ACard->HostDeck->Tag() != ClosedRowTag;
}

void OpenReserveGames::Masterpiece_SelectReserve(TDeck*, TCard*&, bool& Action, bool, bool& clickable,
                                                 bool& ActionOnClick) {
  Action = Tableau(1)->IsEmpty() || Tableau(2)->IsEmpty();
  clickable = true;
  ActionOnClick = false;
}

void OpenReserveGames::FoundationDirectionAfterUndo(TDeck*) { SettleFoundationDirection(); }

void OpenReserveGames::Masterpiece_Timer() {
  CheckTimerOff();
  // This must come first, since both the choice of routine and the stuck report below rest on it.
  const TCardRule rule = SettleFoundationDirection();
  const bool built = FoundationCards() > 4;
  // While the way is open nothing plays up by itself and nothing is reported stuck.
  if (!AutoPlayOff && built) {
    const TDeckArray found = SlotGroup(FoundationSlots);
    // Read before the rows play, so a row emptied by that play opens the reserve only in a later
    // check.
    const bool reserveOpen = Tableau(1)->IsEmpty() || Tableau(2)->IsEmpty();
    auto play = rule == RuleUpInSuit ? AutoPlayUp : AutoPlayDown;
    play(found, 4, SlotGroup(TableauSlots), 10, nullptr, rule, FoundationBase, false, false);
    if (reserveOpen && Reserve(1)) play(found, 4, SlotGroup(ReserveSlots), 1, nullptr, rule, FoundationBase, false, false);
  }
  if (AllFoundationsComplete(SlotGroup(FoundationSlots), 4)) {
    // Returning here leaves the check timer off once the game is won.
    GameWon();
    return;
  }
  if (built) SetYouAreStuck(CheckStuck());
  CheckTimerOn();
}

}  // namespace orv
