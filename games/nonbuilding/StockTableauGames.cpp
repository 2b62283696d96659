// Stock-to-tableau games: the whole pack lies face up on a stock pile (Waste, Tag 1)
// whose top card goes to a foundation or onto any tableau pile; the tableau builds
// nothing among itself (Shifting excepted) and its top cards go up. One frame deals
// them all from a row per game.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// Selects the branches in StockTableauGame where one game departs from the shared layout. Plain
// takes none of them, so Sir Tommy and Lady Betty differ only in the numbers of their rows.
enum class StockTableauKind { Plain, Colours, Strategy, Puss, Shifting };

const char* const TableauTip =
    "Play cards from the stock to the Tableau, regardless of rank and suit     No building within the Tableau";

}  // namespace

// One game's layout and options, read once by StockTableauGame. The rows name fields by designated
// initializers, which must follow the order here, so moving a field breaks them. A field with no
// default that a row leaves out becomes 0; a missing Piles would deal a game with no tableau.
struct NonBuildingGames::TStockTableauRow {
  StockTableauKind Kind = StockTableauKind::Plain;
  int StockLeft = 10, StockTop = 5;
  int FoundLeft, FoundStep;
  // Pile i stands at PileLeft + PileStep * (i - 1), except in Puss, which reads the step as the
  // gap between two columns.
  int Piles, PileLeft, PileStep, PileTop = 110;
  int PileShowEmpty = 3;
  // Foundations and tableau send an Ace showing on their source pile up at once.
  bool AcesCarried = true;
};

namespace {

using Kind = StockTableauKind;
using TStockTableauRow = NonBuildingGames::TStockTableauRow;

const TStockTableauRow SirTommy{.FoundLeft = 160, .FoundStep = 78, .Piles = 4, .PileLeft = 160, .PileStep = 78};
const TStockTableauRow LadyBetty{.FoundLeft = 152, .FoundStep = 80, .Piles = 6, .PileLeft = 152, .PileStep = 80};
// Aces are not carried because the four foundations start at ranks 2 to 5. The carrying loop after
// the deal moves an Ace to an empty foundation without asking its accept handler, so it would
// spoil them.
const TStockTableauRow Colours{.Kind = Kind::Colours, .FoundLeft = 152, .FoundStep = 80, .Piles = 6,
                               .PileLeft = 152, .PileStep = 80, .AcesCarried = false};
const TStockTableauRow Strategy{.Kind = Kind::Strategy, .FoundLeft = 170, .FoundStep = 80, .Piles = 8,
                                .PileLeft = 10, .PileStep = 80, .PileTop = 130, .PileShowEmpty = 0};
// The four tableau piles are the corners of a square, at x 160 and 430 and y 10 and 310, with the
// foundations in a 2 x 2 block inside it.
const TStockTableauRow Puss{.Kind = Kind::Puss, .StockTop = 150, .FoundLeft = 250, .FoundStep = 86, .Piles = 4,
                            .PileLeft = 160, .PileStep = 270, .PileTop = 10};
const TStockTableauRow Shifting{.Kind = Kind::Shifting, .FoundLeft = 160, .FoundStep = 78, .Piles = 4,
                                .PileLeft = 160, .PileStep = 78};

// Suits 1 and 4 are the black ones; the other two count as red.
bool IsBlackCard(const TCard* c) { return c->Suit() == 1 || c->Suit() == 4; }

}  // namespace

void NonBuildingGames::Sir_Tommy_Setup() { StockTableauGame(SirTommy); }
void NonBuildingGames::Lady_Betty_Setup() { StockTableauGame(LadyBetty); }
void NonBuildingGames::Colours_Setup() { StockTableauGame(Colours); }
void NonBuildingGames::Strategy_Setup() { StockTableauGame(Strategy); }
void NonBuildingGames::Puss_In_The_Corner_Setup() { StockTableauGame(Puss); }
void NonBuildingGames::Shifting_Setup() { StockTableauGame(Shifting); }

// Builds and deals a whole game in a fixed order: piles and their handlers, the fitted layout, the
// pack, the deal, the first Aces, and last the check handler. Waste is the stock pile the player
// sees; Stock holds the undealt pack and is null once the deal is over.
void NonBuildingGames::StockTableauGame(const TStockTableauRow& R) {
  TBoard& b = Board();
  GameSession* kit = this;
  if (R.Kind == Kind::Puss) SetRedealLimit(GameNumber);
  // The stock pile, then the pile the pack is loaded into (freed after the deal).
  TDeck* pile = Waste = b.AddDeck();
  PlaceAt(pile, R.StockLeft, R.StockTop);
  pile->SetVShift(2);
  pile->SetGShift(2);
  // Shifting_AcceptTableau knows a stock card by this tag, so it must differ from the tableau's 4.
  pile->SetTag(1);
  pile->OnAddWithRule = b.RefuseCardHandler();
  // 3 is the look of an empty stock that can still be redealt, 2 of one that cannot. The redeal
  // and undo handlers of Puss switch between the same two values.
  pile->SetShowEmpty(R.Kind == Kind::Puss && b.Rotation_Number != -1 ? 3 : 2);
  // Strategy gets no double click here: its foundations refuse cards while the stock holds any, so
  // a stock card could never go up this way.
  if (R.Kind != Kind::Strategy) pile->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  pile->TipString = R.Kind == Kind::Strategy ? QStringLiteral("Play cards from the Stock to the tableau")
                                             : QString::fromLatin1(tips::StockToFoundationsAndTableau);
  if (R.Kind == Kind::Puss) {
    pile->OnEmptySelect = Handler<&NonBuildingGames::Puss_In_The_Corner_EmptySelectStock>(this);
    pile->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  }
  // A temporary pile under the stock pile. The full pack waits here so that cards can be drawn
  // from it at random.
  Stock = b.AddDeck();
  PlaceAt(Stock, R.StockLeft, R.StockTop);
  // Foundations.
  if (R.Kind == Kind::Shifting) {
    // Shifting makes its foundations itself, with its own rule and accept handler; the other games
    // take the common ones from CreateFoundations.
    for (int i = 1; i <= 4; ++i) {
      TDeck* f = Foundation(i) = b.AddDeck();
      PlaceAt(f, R.FoundLeft + R.FoundStep * (i - 1), 5);
      f->SetTag(1);
      f->SetShowEmpty(1);
      f->SetFlatPile(false);
      f->MaxCardCount = 13;
      f->SetCardVal(1);
      f->DeckTag = 4;
      f->Wait = false;
      f->Rule = RuleUp;
      f->OnSelect = b.RefuseSelectHandler();
      f->OnAddWithRule = Handler<&GameSession::AcceptUpNotOnKing>(kit);
      f->TipString = QStringLiteral("Build the Foundation %s");
      f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    }
  } else {
    CreateFoundations(R.FoundLeft, 5, 1, R.FoundStep, FoundationSlots, 4, 1);
  }
  // Adjusts the foundations made above. It must run after them, since it replaces positions and
  // accept handlers already set.
  for (int i = 1; i <= 4; ++i) {
    TDeck* f = Foundation(i);
    if (R.AcesCarried) f->OnAfterMove = Handler<&GameSession::MoveAcesToFoundations>(kit);
    // Puss lays them two by two: foundation 1 at (250, 105), 2 at (336, 105), 3 at (250, 215) and
    // 4 at (336, 215).
    if (R.Kind == Kind::Puss) PlaceAt(f, R.FoundLeft + R.FoundStep * ((i - 1) % 2), 105 + 110 * ((i - 1) / 2));
    if (R.Kind == Kind::Colours) {
      // Foundation 1 starts with a 2, foundation 2 with a 3, and so on to a 5 on the fourth.
      // Colours_AcceptFoundation compares the first card's rank with this value.
      f->SetCardVal(i + 1);
      f->FillEmpty = i + 1;
      f->OnAddWithRule = Handler<&NonBuildingGames::Colours_AcceptFoundation>(this);
    }
    if (R.Kind == Kind::Strategy) f->OnAddWithRule = Handler<&NonBuildingGames::Strategy_AcceptFoundation>(this);
  }
  // Tableau.
  for (int i = 1; i <= R.Piles; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    if (R.Kind == Kind::Puss)
      PlaceAt(t, R.PileLeft + R.PileStep * ((i - 1) % 2), R.PileTop + 300 * ((i - 1) / 2));
    else
      PlaceAt(t, R.PileLeft + R.PileStep * (i - 1), R.PileTop);
    t->SetTag(4);
    t->CanShowCard = true;
    t->DeckTag = R.Piles;
    t->SetShowEmpty(R.PileShowEmpty);
    if (R.Kind == Kind::Puss)
      t->SetFlatPile(false);
    else
      t->SetVShift(18);
    t->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(kit);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    if (R.AcesCarried) t->OnAfterMove = Handler<&GameSession::MoveAcesToFoundations>(kit);
    t->TipString = t->EmptyDeckTipString = QString::fromLatin1(TableauTip);
    if (R.Kind == Kind::Shifting) {
      // Agrees with Shifting_AcceptTableau, which lets only a King move from another tableau pile
      // to an empty one.
      t->FillEmpty = 13;
      // Replaces the stock-only handler set for every pile above, so it has to come after it.
      t->OnAddWithRule = Handler<&NonBuildingGames::Shifting_AcceptTableau>(this);
      t->TipString = QStringLiteral(
          "Build the Tableau down regardless of suit from another tableau pile       Play any card from the stock");
      t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau        Play any card from the stock");
    }
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  if (R.Kind == Kind::Puss) b.SpreadVertically = b.CenterVertically = true;
  b.FitLayout();
  LoadPack(Stock, 52);
  if (R.Kind == Kind::Puss) {
    // The Aces of Hearts, Diamonds, Clubs and Spades by their places in the pack: the
    // upper row red, the lower black.
    const int positions[] = {13, 51, 38, 25};
    // Each card taken closes the gap in the pack, so later positions are one or more too low on
    // purpose. After card 13 has gone, 51 is card 52 of the fresh pack; then 38 is card 39 and 25
    // is card 26, the same place in each run of thirteen. The first goes to foundation 4, the last
    // to foundation 1.
    for (int k = 0; k < 4; ++k) Foundation(4 - k)->DealFrom(Stock, positions[k], true);
    b.OnAfterUndo = Handler<&NonBuildingGames::Puss_In_The_Corner_AfterUndo>(this);
    b.OnAfterRedo = Handler<&NonBuildingGames::Puss_In_The_Corner_AfterRedo>(this);
  }
  while (!Stock->IsEmpty()) DealRandomCard(pile, Stock, true);
  b.FreeDeck(Stock);
  // Clears the pointer so that nothing reaches the freed pile through Stock.
  Stock = nullptr;
  // An Ace on top of the dealt stock pile goes up, and so does every Ace that comes to
  // the top after it: the deal fires no after-move handler that would carry them.
  if (R.AcesCarried && R.Kind != Kind::Puss)
    while (pile->TopCard && pile->TopCard->Rank() == 1) {
      // Takes the first empty foundation for each Ace. If the dealt stock ends in a 7 with two
      // Aces above it, both go up and the loop stops at the 7. Puss is left out because its Aces
      // were placed before the deal.
      TDeck* empty = nullptr;
      for (int i = 1; i <= 4 && !empty; ++i)
        if (Foundation(i)->IsEmpty()) empty = Foundation(i);
      if (!empty) break;
      empty->MoveCard(pile->TopCard);
    }
  // Strategy needs its own check because its cards may not go up before the stock is empty.
  switch (R.Kind) {
    case Kind::Strategy: SetCheckHandler<&NonBuildingGames::Strategy_Timer>(this); break;
    case Kind::Shifting: SetCheckHandler<&GameSession::Uni_Timer>(kit); break;
    default: SetCheckHandler<&GameSession::Pharaoh_Timer>(kit); break;
  }
}

// Decides whether a card may go on a Colours foundation. A started one follows its pile rule; an
// empty one needs its own starting rank and a colour that keeps foundations 1 and 3 in one colour
// and 2 and 4 in the other.
void NonBuildingGames::Colours_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = false;
  // A negative MaxCardCount means no limit.
  if (!Card || (Sender->MaxCardCount >= 0 && Sender->DuzizCount() >= Sender->MaxCardCount)) return;
  if (Sender->TopCard) {
    Action = Sender->Rule && Sender->Rule(Sender->TopCard, Card);
    return;
  }
  if (Card->Rank() != Sender->CardVal()) return;
  const int n = GroupCount(FoundationSlots);
  int here = 0, last = 0;
  // Finds the receiving foundation's number and the highest started one. One started foundation is
  // enough to compare with, since each start after the first has met the same test.
  for (int i = 1; i <= n; ++i) {
    if (Foundation(i) == Sender) here = i;
    if (!Foundation(i)->IsEmpty()) last = i;
  }
  // The first foundation to start may have either colour, and fixes the colours of the other
  // three.
  if (!last) {
    Action = true;
    return;
  }
  const bool sameColour = IsBlackCard(Foundation(last)->BottomCard()) == IsBlackCard(Card);
  // Equal parity needs equal colour, and unequal parity needs unequal colour. With a red 4 on
  // foundation 3, foundation 1 takes a red 2 but foundation 2 a black 3.
  Action = (here % 2 == last % 2) == sameColour;
}

// Accepts nothing until the stock is empty, and never a card on an empty foundation: Aces get
// there only by moves that bypass this test. The rule of foundation 1 serves all four, up to 13
// cards each.
void NonBuildingGames::Strategy_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  const TDeck* f1 = Foundation(1);
  Action = Card && Waste && Waste->IsEmpty() && Sender->TopCard && f1 && f1->Rule &&
           f1->Rule(Sender->TopCard, Card) && Sender->DuzizCount() < 13;
}

// Autoplay waits for the empty stock just as Strategy_AcceptFoundation does, so it cannot send up
// a card the player could not. The win test runs either way.
void NonBuildingGames::Strategy_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  if (!AutoPlayOff && Waste && Waste->IsEmpty())
    if (TDeck* f1 = Foundation(1))
      AutoPlayToFoundations(found, 4, SlotGroup(TableauSlots), GroupCount(TableauSlots), Waste, f1->Rule, 1, false,
                            false);
  WinOrStuck(AllFoundationsComplete(found, 4));
}

// A stock card fits on any pile, even an empty one. A card from elsewhere must go down by one,
// such as a 7 on an 8, or be a King for an empty pile.
void NonBuildingGames::Shifting_AcceptTableau(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  if (!Card) {
    Action = false;
    return;
  }
  if (Card->HostDeck && Card->HostDeck->Tag() == 1) {
    Action = true;
    return;
  }
  Action = Sender->TopCard ? RuleDown(Sender->TopCard, Card) : Card->Rank() == 13;
}

// Redeals when the empty stock is clicked: the tableau goes back to the stock as one undo step,
// unshuffled.
void NonBuildingGames::Puss_In_The_Corner_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  // -2 stands for unlimited redeals; otherwise the click does nothing once the passes counted
  // reach the limit.
  if (b.Rotation_Number != -2 && b.Rotation_Counter() >= b.Rotation_Number) return;
  CountPass();
  b.BeginMoveGroup();
  b.AnimateMoves = false;
  // The piles are emptied from last to first, each from its top. The old top of pile 4 ends at the
  // bottom of the stock, and the bottom card of pile 1 on top, to be played first.
  for (int i = GroupCount(TableauSlots); i >= 1; --i)
    while (TCard* c = Tableau(i)->TopCard) {
      c->SetFace(true);
      Sender->MoveCard(c);
    }
  // Tested again after CountPass, so the last permitted redeal already leaves the stock with the
  // look of one that cannot be redealt.
  if (b.Rotation_Number != -2 && b.Rotation_Counter() >= b.Rotation_Number) Sender->SetShowEmpty(2);
  b.AnimateMoves = true;
  b.RecordRotation();
  b.EndMoveGroup();
}

// Works out the empty stock's look again from the pass counter, since an undo can give a redeal
// back. With a limit of 2 and a counter back at 1, it shows 3 again.
void NonBuildingGames::Puss_In_The_Corner_AfterUndo(TDeck*) {
  TBoard& b = Board();
  if (!Waste) return;
  Waste->SetShowEmpty(b.Rotation_Number == -2 || b.Rotation_Counter() != b.Rotation_Number ? 3 : 2);
}

void NonBuildingGames::Puss_In_The_Corner_AfterRedo(TDeck* Sender) { Puss_In_The_Corner_AfterUndo(Sender); }

// --- Fly and Malaren ---

void NonBuildingGames::AddStockTableau(int Count, int Left, int VShift) {
  TBoard& b = Board();
  GameSession* kit = this;
  // Makes the tableau that Fly and Malaren share. No after-move handler is set here; Malaren adds
  // its own afterwards.
  for (int i = 1; i <= Count; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    PlaceAt(t, Left + 76 * (i - 1), 130);
    t->SetTag(4);
    t->CanShowCard = true;
    t->DeckTag = Count;
    t->SetVShift(VShift);
    t->SetShowEmpty(3);
    t->OnAddWithRule = Handler<&GameSession::AcceptFromStockPile>(kit);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
    t->TipString = t->EmptyDeckTipString = QString::fromLatin1(TableauTip);
  }
}

// Sets up Fly with the roles of the pointers changed: here Stock is the face-up stock that stays
// in play, and Waste is the reserve of 13. The reserve also holds the pack during the deal, so no
// temporary pile is needed.
void NonBuildingGames::Fly_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  TDeck* reserve = Waste = b.AddDeck();
  PlaceAt(reserve, 10, 130);
  reserve->SetTag(5);
  reserve->OnAddWithRule = b.RefuseCardHandler();
  reserve->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  reserve->SetShowEmpty(4);
  reserve->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
  reserve->EmptyDeckTipString = QStringLiteral("No building");
  Stock = b.AddDeck();
  PlaceAt(Stock, 10, 5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->SetTag(1);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  Stock->SetShowEmpty(2);
  Stock->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
  Stock->EmptyDeckTipString = QStringLiteral("No redeal");
  AddStockTableau(5, 220, 16);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, 110 + 76 * (i - 1), 5);
    f->SetTag(10 + i);
    f->SetShowEmpty(1);
    f->SetFlatPile(false);
    f->MaxCardCount = 13;
    f->SetCardVal(1);
    f->DeckTag = 8;
    f->Wait = false;
    f->Rule = RuleUp;
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(kit);
    f->OnAddWithRule = Handler<&GameSession::AcceptUpAnySuit>(kit);
    f->AcceptCardGroup = false;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(reserve, 104);
  // The eight Aces by their places in the pack, no draw spent.
  const int order[] = {1, 2, 5, 8, 3, 4, 7, 6};
  // As in Puss, the positions allow for the cards already taken: adding 0, 1, 2 and so on up to 7
  // gives cards 13, 26, 39 and on to 104 of the fresh double pack.
  const int positions[] = {13, 25, 37, 49, 61, 73, 85, 97};
  for (int k = 0; k < 8; ++k) Foundation(order[k])->DealFrom(reserve, positions[k], true);
  // 104 cards less the eight Aces: this empties the reserve, which the next step relies on to
  // leave it just its 13.
  for (int k = 0; k < 96; ++k) DealRandomCard(Stock, reserve, true);
  // Thirteen cards return to the reserve, the last one alone face up, and 83 stay in the stock.
  for (int k = 1; k <= 13; ++k) reserve->DealFrom(Stock, 1, k == 13);
  reserve->SetVShift(3);
  SetCheckHandler<&GameSession::Toad_Timer>(kit);
}

// The accept test of the foundation that builds down. An empty foundation takes nothing, which
// suits a pile that is dealt its first card in the setup.
void NonBuildingGames::Malaren_AcceptFoundation(TDeck* Sender, TCard*& Card, bool& Action, bool) {
  Action = Card && Sender->TopCard && RuleDown(Sender->TopCard, Card);
}

// Sets up Malaren: Waste is the face-up stock, and Stock holds the pack only until the deal ends.
// One foundation builds down and the other up, each from a random first card.
void NonBuildingGames::Malaren_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  TDeck* pile = Waste = b.AddDeck();
  PlaceAt(pile, 10, 5);
  pile->SetVShift(2);
  pile->SetGShift(2);
  pile->SetTag(1);
  pile->OnAddWithRule = b.RefuseCardHandler();
  pile->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  pile->SetShowEmpty(2);
  pile->TipString = QString::fromLatin1(tips::StockToFoundationsAndTableau);
  TDeck* pack = Stock = b.AddDeck();
  PlaceAt(pack, 10, 5);
  // One entry per foundation. Up picks the accept handler, so it has to agree with Rule.
  const struct {
    int Left;
    TCardRule Rule;
    bool Up;
  } centre[] = {{265, RuleDown, false}, {425, RuleUp, true}};
  for (int i = 1; i <= 2; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    PlaceAt(f, centre[i - 1].Left, 5);
    f->SetTag(11);
    f->SetShowEmpty(1);
    f->Rule = centre[i - 1].Rule;
    f->OnSelect = Handler<&NonBuildingGames::SelectAboveBaseCard>(this);
    f->OnAfterMove = Handler<&GameSession::NoActionAfterMoveFoundation>(kit);
    f->OnAddWithRule = centre[i - 1].Up ? Handler<&GameSession::AcceptUpRegardlessOfSuit>(kit)
                                        : Handler<&NonBuildingGames::Malaren_AcceptFoundation>(this);
    f->AcceptCardGroup = false;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  AddStockTableau(10, 5, 17);
  // Has to follow AddStockTableau, which creates these piles.
  for (int i = 1; i <= 10; ++i)
    Tableau(i)->OnAfterMove = Handler<&GameSession::NoActionAfterMoveFoundation>(kit);
  TDeck* reserve = Reserve(1) = b.AddDeck();
  // Midway between the foundations at 265 and 425.
  PlaceAt(reserve, 345, 5);
  reserve->SetVShift(2);
  reserve->SetGShift(2);
  reserve->CanShowCard = true;
  reserve->SetTag(4);
  reserve->SetShowEmpty(4);
  reserve->OnAddWithRule = b.RefuseCardHandler();
  reserve->OnAfterMove = Handler<&GameSession::NoActionAfterMoveFoundation>(kit);
  reserve->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(kit);
  reserve->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
  reserve->EmptyDeckTipString = QStringLiteral("No building");
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(pack, 104);
  // The reserve takes 20 cards, the foundations one each and the stock 82, together the whole 104.
  // The pack is therefore empty when it is freed; changing one count means changing another.
  for (int k = 0; k < 20; ++k) DealRandomCard(reserve, pack, true);
  DealRandomCard(Foundation(1), pack, true);
  DealRandomCard(Foundation(2), pack, true);
  for (int k = 0; k < 82; ++k) DealRandomCard(pile, pack, true);
  b.FreeDeck(pack);
  Stock = nullptr;
  SetCheckHandler<&GameSession::Swedish_Timer>(kit);
}

}  // namespace orv
