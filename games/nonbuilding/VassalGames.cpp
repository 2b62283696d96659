// Vassal, Peacock Tail and Jubilee: two-pack games without tableau building whose eight
// foundations are fed from piles that do not build; none plays a card by itself.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

#include <array>

namespace orv {

namespace {

// Suits 2 and 3 count as red, so two different suits of one colour give false. Neither card may be
// null.
bool OtherColour(const TCard* a, const TCard* b) {
  const auto red = [](const TCard* c) { return c->Suit() == 2 || c->Suit() == 3; };
  return red(a) != red(b);
}

}  // namespace

// Shared check handler of all four games set up here. The win is judged by the eight foundations
// alone.
void NonBuildingGames::Vassal_Timer() {
  CheckTimerOff();
  WinOrStuck(AllFoundationsComplete(SlotGroup(FoundationSlots), 8));
}

// --- Vassal and Peacock Tail ---

void NonBuildingGames::PlayToFirstEmptyFoundation(TDeck* Pile) {
  // The rank is not tested here: DealVassal calls this only with an Ace on top of Pile. Two packs
  // hold eight Aces for eight places, so each Ace finds an empty one; with none left the card
  // would stay where it is.
  for (int i = 1; i <= 8; ++i)
    if (TDeck* f = Foundation(i); f && f->IsEmpty()) {
      f->DealFrom(Pile, 1, true);
      return;
    }
}

// Lays out the piles that DealVassal then fills. Waste and Stock last only for the deal: the first
// holds the pack, and both are freed at its end.
void NonBuildingGames::BuildVassal(bool Peacock) {
  TBoard& b = Board();
  Waste = b.AddDeck();
  PlaceAt(Waste, 100, 5);
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  if (!Peacock) {
    CreateFoundations(10, 5, 1, 76, FoundationSlots, 8, 1);
    for (int i = 1; i <= 8; ++i) Foundation(i)->SetTag(3);
  } else {
    for (int i = 1; i <= 8; ++i) {
      TDeck* f = Foundation(i) = b.AddDeck();
      PlaceAt(f, 77 * i - 67, 5);
      f->SetTag(3);
      f->SetFlatPile(false);
      f->SetShowEmpty(1);
      f->MaxCardCount = 13;
      f->DeckTag = 8;
      f->Rule = RuleUp;
      f->OnSelect = b.RefuseSelectHandler();
      f->OnAddWithRule = Handler<&GameSession::AcceptUpAnySuit>(static_cast<GameSession*>(this));
      f->TipString = QStringLiteral("Build the Foundation %s");
      f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    }
  }
  // The first part of the deal goes round four piles in both games; the fifth pile of Peacock Tail
  // takes only cards whose colour clashes on a reserve.
  const int piles = Peacock ? 5 : 4;
  for (int i = 1; i <= piles; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, Peacock ? 107 * i - 43 : 107 * i + 10, 120);
    t->SetVShift(2);
    t->SetGShift(2);
    t->CanShowCard = false;
    t->SetTag(4);
    t->DeckTag = piles;
    t->SetShowEmpty(Peacock ? 4 : 0);
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
    t->EmptyDeckTipString =
        Peacock ? QStringLiteral("There is no building on the Tableau") : QStringLiteral("Empty Tableau cannot be filled");
  }
  // One reserve pile for each rank from Two to King.
  for (int i = 1; i <= 12; ++i) {
    TDeck* r = Reserve(i) = b.AddDeck();
    // Two rows of six: pile 6 lands at 107 * 5 + 10 = 545 in the row at 250, and pile 7 starts the
    // next row at 10, 380.
    PlaceAt(r, 107 * ((i - 1) % 6) + 10, 130 * ((i - 1) / 6) + 250);
    r->SetVShift(4);
    r->CanShowCard = false;
    r->SetTag(4);
    r->DeckTag = 12;
    r->SetShowEmpty(4);
    r->OnAddWithRule = b.RefuseCardHandler();
    r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    r->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
    r->EmptyDeckTipString = QStringLiteral("No building");
  }
  if (Peacock)
    b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  else
    b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
}

// Cards counts only what stays on the first four tableau piles; Aces drawn on the way come on top
// of it. At most 48 + 8 = 56 draws are made from 104 cards, so the pack cannot run out and TopCard
// is there to read after each draw.
void NonBuildingGames::DealVassal(int Cards, bool Peacock) {
  TBoard& b = Board();
  LoadPack(Waste, 104);
  // An Ace drawn goes up at once, and the same pile takes the next draw.
  for (int k = 1; k <= Cards;) {
    // k moves on only when a card stays, so k = 1, 5 and 9 all mean pile 1.
    TDeck* t = Tableau((k - 1) % 4 + 1);
    DealRandomCard(t, Waste, true);
    if (t->TopCard->Rank() == 1)
      PlayToFirstEmptyFoundation(t);
    else
      ++k;
  }
  // The rest in the order it lies: Aces up, the others onto their rank's reserve (in
  // Peacock Tail only while the colours alternate, else onto the fifth pile).
  while (TCard* c = Waste->TopCard) {
    // Each round has to take a card off Waste, or the loop would not end.
    const int r = c->Rank();
    if (r == 1) {
      PlayToFirstEmptyFoundation(Waste);
      continue;
    }
    // Reserve 1 holds the Twos and reserve 12 the Kings, rank 13.
    TDeck* to = Reserve(r - 1);
    // An empty reserve takes either colour. A black Six meeting a black Six goes to the fifth pile
    // and leaves the reserve's top as it was, so a red Six that follows still fits there.
    if (Peacock && to->TopCard && !OtherColour(to->TopCard, c)) to = Tableau(5);
    to->DealFrom(Waste, 1, true);
  }
  b.FreeDeck(Waste);
  b.FreeDeck(Stock);
  Waste = Stock = nullptr;
  SetCheckHandler<&NonBuildingGames::Vassal_Timer>(this);
}

void NonBuildingGames::Vassal_Setup() {
  BuildVassal(false);
  // 48 cards make twelve on each of the four piles; the 48 others that are not Aces go to the
  // reserves.
  DealVassal(48, false);
}

void NonBuildingGames::Peacock_Tail_Setup() {
  BuildVassal(true);
  // 40 cards make ten on each of the first four piles, leaving 96 - 40 = 56 for the reserves and
  // the fifth pile.
  DealVassal(40, true);
}

// --- Royal Cotillion ---

void NonBuildingGames::Royal_Cotillion_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  if (!Card) return;
  // A started pile adds one to the rank twice, each time round the corner: a Jack, 11, gives 12
  // and then 13; a King gives 1 and then 2. The limit of 13 cards is needed because this chain is
  // a ring: an Ace pile ends on its Queen, which another Ace would fit.
  TCard* top = Sender->TopCard;
  if (!top) {
    // One pile to a suit in each row: slots 1-4 the Aces, 5-8 the Twos.
    const int first = Sender->CardVal() == 1 ? 1 : 5;
    // The suit must also be new to the row, so the second Ace of a suit cannot start a pile. It
    // has to wait until the Two pile of its suit has reached the Queen.
    if (Card->Rank() != Sender->CardVal()) return;
    for (int i = first; i < first + 4; ++i)
      if (TDeck* f = Foundation(i); f && f->TopCard && f->TopCard->Suit() == Card->Suit()) return;
    Action = true;
    return;
  }
  // Two ranks up in suit, round the corner: a Jack takes a King, a Queen an Ace.
  Action = Card->Suit() == top->Suit() && Card->Rank() == (top->Rank() % 13 + 1) % 13 + 1 && Sender->DuzizCount() < 13;
}

void NonBuildingGames::Royal_Cotillion_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 100, 5);
  for (TDeck* w : {Waste, WasteFan})
    if (w) w->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  for (int i = 1; i <= 8; ++i) {
    const bool aces = i <= 4;
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, aces ? 315 : 395, 110 * (aces ? i : i - 4) - 105);
    f->SetShowEmpty(1);
    f->MaxCardCount = 13;
    f->SetFlatPile(false);
    f->SetCardVal(aces ? 1 : 2);
    f->DeckTag = 8;
    f->SetTag(2);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::Royal_Cotillion_AcceptFoundation>(this);
    f->TipString = aces ? QStringLiteral("Build the Foundation up in suit by twos: A,3,5,7,9,J,K,2,4,6,8,10,Q")
                        : QStringLiteral("Build the Foundation up in suit by twos: 2,4,6,8,10,Q,A,3,5,7,9,J,K");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= 16; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, 76 * ((i - 1) % 4) + 480, 110 * ((i - 1) / 4) + 5);
    t->SetTag(10);
    // 20 counts the sixteen piles made here and the four reserves in places 17 to 20 of the same
    // group.
    t->DeckTag = 20;
    t->OnAddWithRule = b.RefuseCardHandler();
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    t->TipString = QString::fromLatin1(tips::TableauToFoundationsNoBuilding);
    t->EmptyDeckTipString = QStringLiteral("No building");
  }
  // The reserves close the tableau group too; Tag 20 keeps them from being replaced.
  for (int i = 1; i <= 4; ++i) {
    // One deck sits in two slots: Reserve(1) is also Tableau(17), so code that walks the tableau
    // group reaches the reserves as well.
    TDeck* r = Reserve(i) = Tableau(16 + i) = b.AddDeck();
    PlaceAt(r, 76 * i - 71, 150);
    r->SetVShift(25);
    r->SetTag(20);
    r->DeckTag = 4;
    r->SetShowEmpty(4);
    r->OnAddWithRule = b.RefuseCardHandler();
    r->OnDoubleSelect = Handler<&GameSession::DoubleClickToFoundation>(static_cast<GameSession*>(this));
    r->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
    r->EmptyDeckTipString = QStringLiteral("No building");
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
  // Waste holds the pack during the deal, and 16 + 12 + 76 = 104 cards empty it again. Each
  // reserve gets three cards.
  LoadPack(Waste, 104);
  for (int i = 1; i <= 16; ++i) DealRandomCard(Tableau(i), Waste, true);
  for (int k = 1; k <= 12; ++k) DealRandomCard(Reserve((k - 1) % 4 + 1), Waste, true);
  for (int j = 1; j <= 76; ++j) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  for (int i = 1; i <= 8; ++i)
    Foundation(i)->OnAfterMove = Handler<&GameSession::ReplaceFromWasteOrStock>(static_cast<GameSession*>(this));
  InstallFanHooks();
  SetCheckHandler<&NonBuildingGames::Vassal_Timer>(this);
}

// --- Jubilee ---

bool NonBuildingGames::Jubilee_Follows(int TopRank, int Rank) {
  // Each rank is followed by its right-hand neighbour: a Jack, 11, takes a 2. The loop stops
  // before the last entry, so a Queen, 12, has no follower and nothing is read past the array.
  static constexpr std::array<int, 13> Order = {13, 1, 11, 2, 10, 3, 9, 4, 8, 5, 7, 6, 12};
  for (size_t i = 0; i + 1 < Order.size(); ++i)
    if (Order[i] == TopRank) return Order[i + 1] == Rank;
  return false;
}

// An empty pile accepts nothing, which works because Jubilee_Setup deals a King to each foundation
// before play.
void NonBuildingGames::Jubilee_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  TCard* top = Sender->TopCard;
  Action = Card && top && RuleSameSuit(top, Card) && Jubilee_Follows(top->Rank(), Card->Rank());
}

void NonBuildingGames::Jubilee_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  // Returns before the pass is counted or a move group opened. A Rotation_Number of -2 switches
  // this limit off.
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) return;
  CountPass();
  b.BeginMoveGroup();
  b.AnimateMoves = false;
  // Heap 4 first, so heap 1's bottom card ends on top: the next card to play.
  for (int i = 4; i >= 1; --i)
    while (TCard* c = Tableau(i)->TopCard) {
      c->SetFace(true);
      Sender->MoveCard(c);
    }
  // Read after CountPass, so the mark shows whether a redeal is left once this one has been
  // counted.
  Sender->SetShowEmpty(RedealLeft() ? 3 : 2);
  b.AnimateMoves = true;
  b.RecordRotation();
  b.EndMoveGroup();
}

void NonBuildingGames::Jubilee_Setup() {
  TBoard& b = Board();
  b.SetRotation_Counter(1);
  b.Rotation_Number = 3;
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetTag(1);
  Stock->SetShowEmpty(3);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnEmptySelect = Handler<&NonBuildingGames::Jubilee_EmptySelectStock>(this);
  Stock->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
  Stock->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  TDeck* pack = Waste = b.AddDeck();
  PlaceAt(pack, 120, 5);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 78 * i + 72, 5);
    f->SetTag(1);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->MaxCardCount = 13;
    f->SetCardVal(13);
    f->DeckTag = 8;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&NonBuildingGames::Jubilee_AcceptFoundation>(this);
    f->TipString = QStringLiteral("Build the Foundation in suit in the following order: K,A,J,2,10,3,9,4,8,5,7,6,Q");
  }
  for (int i = 1; i <= 4; ++i) {
    TDeck* h = Tableau(i) = b.AddDeck();
    PlaceAt(h, 78 * i + 228, 110);
    h->SetVShift(18);
    h->CanShowCard = true;
    h->SetTag(4);
    h->DeckTag = 4;
    h->SetShowEmpty(3);
    h->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(static_cast<GameSession*>(this));
    h->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(static_cast<GameSession*>(this));
    h->TipString = h->EmptyDeckTipString = QStringLiteral(
        "Play cards from the stock to the Tableau, regardless of rank and suit     No building within the Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(static_cast<GameSession*>(this));
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(static_cast<GameSession*>(this));
  // The positions below count in the pack as it shrinks. The second King is 14th in the full pack
  // but 13th once the first has gone, and the third is at 27 - 2 = 25; hence the steps of 12.
  LoadPack(pack, 104);
  // The second pack's Kings of Spades, Hearts, Diamonds and Clubs, then the first's.
  DealByPositions(pack, FoundationSlots, {1, 13, 25, 37, 49, 61, 73, 85});
  // 104 cards less the eight Kings leave 96, so the pack is empty when it is freed.
  for (int j = 1; j <= 96; ++j) DealRandomCard(Stock, pack, true);
  b.FreeDeck(pack);
  Waste = nullptr;
  SetCheckHandler<&NonBuildingGames::Vassal_Timer>(this);
}

}  // namespace orv
