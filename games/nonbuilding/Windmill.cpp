// Windmill and Dutch Windmill: a centre built up regardless of suit to 52 cards, four
// corners built down from a King, eight one-card arms refilled from the waste and
// stock. Also the stock-to-waste click some other games install.
#include "games/nonbuilding/NonBuildingGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

// The arms form a cross round the centre at 400, 198: first the four above and below it, then the
// four to its left and right.
constexpr QPoint ArmPositions[8] = {{400, 2},   {400, 100}, {400, 296}, {400, 394},
                                    {200, 198}, {300, 198}, {500, 198}, {600, 198}};
constexpr QPoint CornerPositions[4] = {{300, 95}, {500, 95}, {300, 301}, {500, 301}};

}  // namespace

void NonBuildingGames::BuildWindmill(bool Dutch) {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(10, 5, 120, 5);
  Waste->TipString = QStringLiteral("Play cards from the Waste to the foundations");
  if (WasteFan) WasteFan->TipString = Waste->TipString;
  if (Dutch) Waste->OnDoubleSelect = Handler<&NonBuildingGames::WindmillDoubleSelect>(this);

  TDeck* centre = SinglePiles[CentreSlot] = b.AddDeck();
  PlaceAt(centre, {400, 198});
  centre->OnAddWithRule = Handler<&NonBuildingGames::WindmillAcceptCentre>(this);
  centre->OnSelect = b.RefuseSelectHandler();
  centre->OnAfterMove = Handler<&NonBuildingGames::WindmillRefillArm>(this);
  centre->SetShowEmpty(1);
  centre->SetFlatPile(false);
  centre->MaxCardCount = 52;
  centre->Rule = RuleUp;
  centre->TipString = QStringLiteral("Build the Foundation %s");
  if (!Dutch) centre->AcceptCardGroup = false;

  for (int i = 0; i < 8; ++i) {
    TDeck* arm = SinglePiles[static_cast<size_t>(FirstArmSlot + i)] = b.AddDeck();
    PlaceAt(arm, ArmPositions[i]);
    arm->OnAddWithRule = Handler<&NonBuildingGames::WindmillAcceptArm>(this);
    arm->OnDoubleSelect = Handler<&NonBuildingGames::WindmillDoubleSelect>(this);
    arm->TipString = QStringLiteral("There is no building on the Tableau");
  }
  for (int i = 0; i < 4; ++i) {
    TDeck* corner = SinglePiles[static_cast<size_t>(FirstCornerSlot + i)] = b.AddDeck();
    PlaceAt(corner, CornerPositions[i]);
    // WindmillRefillArm passes over piles with Tag 1, so a corner that loses its last card is not
    // filled from the waste or stock.
    corner->SetTag(1);
    corner->OnAddWithRule = Handler<&NonBuildingGames::WindmillAcceptCorner>(this);
    corner->OnDoubleSelect = Handler<&NonBuildingGames::WindmillDoubleSelect>(this);
    corner->OnAfterMove = Handler<&NonBuildingGames::WindmillRefillArm>(this);
    corner->SetShowEmpty(1);
    corner->SetFlatPile(false);
    corner->MaxCardCount = 13;
    corner->SetCardVal(13);
    corner->Rule = RuleDown;
    corner->TipString = QStringLiteral("Build the Foundation %s");
    corner->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    if (Dutch) {
      corner->OnSelect = Handler<&NonBuildingGames::SelectAboveBaseCard>(this);
    } else {
      corner->AcceptCardGroup = false;
      corner->FillEmpty = 13;
    }
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();
}

// Both setups call this last, when the centre and corners that Meln_Timer reads are in place.
void NonBuildingGames::FinishWindmill() {
  InstallFanHooks();
  SetCheckHandler<&NonBuildingGames::Meln_Timer>(this);
}

void NonBuildingGames::Windmill_Setup() {
  BuildWindmill(false);
  LoadPack(Waste, 104);
  Centre()->DealFrom(Waste, Waste->DuzizCount(), true);  // the pack's bottom card
  // One card already lies on the centre, so 103 draws empty the pack.
  for (int i = 0; i < 103; ++i) DealRandomCard(Stock, Waste, false);
  for (int i = 1; i <= 8; ++i) {
    // The stock was dealt face down, so the card is turned up once it is on its arm.
    Arm(i)->MoveCard(Stock->TopCard);
    if (TCard* top = Arm(i)->TopCard) top->SetFace(true);
  }
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  FinishWindmill();
}

void NonBuildingGames::Dutch_Windmill_Setup() {
  BuildWindmill(true);
  LoadPack(Waste, 104);
  // Takes the 78th card, 104 - 26. This has to come before the Kings, whose positions allow for
  // the cards already gone: 51 is the 53rd of the full pack less two taken ahead of it, and 88 is
  // the 92nd less four.
  Centre()->DealFrom(Waste, Waste->DuzizCount() - 26, true);
  // The four Kings at their places in the pack, in this order.
  static constexpr std::pair<int, int> kings[] = {{1, 1}, {2, 39}, {4, 51}, {3, 88}};
  for (auto [corner, position] : kings) Corner(corner)->DealFrom(Waste, position, true);
  for (int i = 0; i < 102; ++i) DealRandomCard(Stock, Waste, false);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  for (int i = 1; i <= 8; ++i) {
    if (TCard* top = Stock->TopCard) {
      top->SetFace(true);
      Arm(i)->MoveCard(top);
    }
  }
  FinishWindmill();
}

void NonBuildingGames::Meln_Timer() {
  CheckTimerOff();
  // 52 cards on the centre and 4 * 13 on the corners make up both packs, so a win leaves no card
  // elsewhere. The timer stays off after a win and is started again otherwise.
  bool won = Centre()->DuzizCount() == 52;
  for (int i = 1; i <= 4; ++i) won = won && Corner(i)->DuzizCount() == 13;
  if (won) {
    CheckTimerOff();
    GameWon();
    return;
  }
  SetYouAreStuck(CheckStuck());
  CheckTimerOn();
}

// The modulo lets an Ace follow a King, 13 % 13 + 1 = 1, so the centre runs through the ranks four
// times. The count has to stop it at 52, since the ranks alone would go on. A card is turned up
// only after it fits, so a refused one keeps its face.
void NonBuildingGames::WindmillAcceptCentre(TDeck* Sender, TCard*& Card, bool& Action, bool clicked) {
  Action = false;
  if (!Card) return;
  const bool fits = Sender->IsEmpty() ||
                    (Card->Rank() == Sender->TopCard->Rank() % 13 + 1 && Sender->DuzizCount() < 52);
  if (!fits) return;
  if (clicked && !Card->Face()) Card->SetFace(true);
  Action = true;
}

void NonBuildingGames::WindmillAcceptCorner(TDeck* Sender, TCard*& Card, bool& Action, bool clicked) {
  Action = false;
  if (!Card || Sender->DuzizCount() >= 13) return;
  // On an Ace this asks for rank 0, which no card has; a full corner has already been turned away
  // by the count.
  const bool fits = Sender->IsEmpty() ? Card->Rank() == 13 : Card->Rank() == Sender->TopCard->Rank() - 1;
  if (!fits) return;
  if (clicked && !Card->Face()) Card->SetFace(true);
  Action = true;
}

void NonBuildingGames::WindmillAcceptArm(TDeck* Sender, TCard*& Card, bool& Action, bool clicked) {
  Action = false;
  if (!Card || !Sender->IsEmpty()) return;
  if (clicked && !Card->Face()) Card->SetFace(true);
  Action = true;
}

// Called after a card has gone to the centre or a corner, with Source the pile it left. The fan is
// tried first, then the waste, then the stock; with all three empty the arm stays bare.
// BuildWindmill gives the arms no such hook, so one refill does not set off another.
void NonBuildingGames::WindmillRefillArm(TDeck* Source, TDeck*, TCard*) {
  if (!Source || Source->Tag() == 1 || !Source->IsEmpty()) return;
  TDeck* from = WasteFan && WasteFan->TopCard ? WasteFan : Waste && Waste->TopCard ? Waste : Stock;
  if (!from || !from->TopCard) return;
  TCard* card = from->TopCard;
  card->SetFace(true);
  Source->MoveCard(card);
}

void NonBuildingGames::WindmillDoubleSelect(TDeck* Sender) {
  TCard* card = Sender ? Sender->TopCard : nullptr;
  if (!card) return;
  TDeck* centre = Centre();
  // The move below is made without asking WindmillAcceptCentre, so the limit of 52 is tested here
  // as well.
  auto centreTakes = [&] { return centre->DuzizCount() < 52 && RuleUp(centre->TopCard, card); };
  TDeck* dest = nullptr;
  // Corners come before the centre for every rank, so a card that fits both goes to a corner. A
  // King needs an empty one.
  if (card->Rank() == 13) {
    for (int i = 1; i <= 4 && !dest; ++i)
      if (Corner(i)->IsEmpty()) dest = Corner(i);
    if (!dest && centreTakes()) dest = centre;
  } else {
    // Corners take double clicks too, so the pile the card lies on is left out of the search.
    for (int i = 1; i <= 4 && !dest; ++i)
      if (Corner(i) != Sender && RuleDown(Corner(i)->TopCard, card)) dest = Corner(i);
    if (!dest && centreTakes()) dest = centre;
  }
  if (dest) dest->MoveCard(card);
}

// Keeps the base King in its corner: a pile of one gives Action false, a pile of two or more gives
// true. clickable is set in both cases.
void NonBuildingGames::SelectAboveBaseCard(TDeck* Sender, TCard*&, bool& Action, bool, bool& clickable,
                                           bool& ActionOnClick) {
  Action = Sender->DuzizCount() > 1;
  clickable = true;
  ActionOnClick = false;
}

}  // namespace orv
