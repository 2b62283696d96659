// Stock-and-waste games whose piles the builders do not give as they stand: a frame
// around the foundations (In a Frame), a V of single cards under an arch (Egyptian
// Pyramid), a reserve beside the tableau (Batsford, Seven Devils), tableau piles with
// their own acceptance (Harp, Blind Patience, Dress Parade) and a stock that only
// gathers and redeals the tableau (Napoleon the Great).
#include "games/stock_waste/StockWasteGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/MoveGroupScope.h"
#include "session/PileTips.h"

namespace orv {

namespace {

constexpr int FrameSlots = 181;
constexpr int DressParade = 321;
constexpr int ReserveOnlyToFoundations = 99;

const TStockWasteLayout Batsford{.StockLeft = 5, .StockTop = 5, .WasteLeft = 89, .WasteTop = 5,
                                 .FoundLeft = 176, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                 .TabLeft = 9, .TabTop = 125, .TabStep = 77, .TabCount = 10,
                                 .VShift = 17, .VBShift = 9, .FanGShift = 5, .Vertical = true};
const TStockWasteLayout SevenDevils{.StockLeft = 5, .StockTop = 5, .WasteLeft = 91, .WasteTop = 5,
                                    .FoundLeft = 178, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                                    .TabLeft = 194, .TabTop = 125, .TabStep = 85, .TabCount = 7,
                                    .VShift = 17, .VBShift = 9, .FanGShift = 5, .Vertical = true};
const TStockWasteLayout Harp{.StockLeft = 5, .StockTop = 5, .WasteLeft = 90, .WasteTop = 5,
                             .FoundLeft = 176, .FoundTop = 5, .FoundStep = 75, .FoundCount = 8,
                             .TabLeft = 5, .TabTop = 125, .TabStep = 87, .TabCount = 9,
                             .VShift = 17, .VBShift = 9, .FanGShift = 5, .RedealHooks = true};
// Egyptian Pyramid places its piles itself, unspread.
const TStockWasteLayout EgyptianPyramid{.StockLeft = 270, .StockTop = 370, .WasteLeft = 380, .WasteTop = 370,
                                        .FoundCount = 8, .BaseRank = 13,
                                        .TabCount = 9,
                                        .Turn = TurnUp::None, .Vertical = true};

// In a Frame's twelve frame piles: up the left side, along the top, down the right.
constexpr QPoint FramePiles[12] = {{230, 392}, {230, 288}, {230, 184}, {230, 80},  {310, 15},  {390, 15},
                                   {470, 15},  {550, 15},  {630, 80},  {630, 184}, {630, 288}, {630, 392}};
constexpr QPoint EgyptianArch[8] = {{10, 250}, {90, 170}, {170, 90}, {250, 10},
                                    {410, 10}, {490, 90}, {570, 170}, {650, 250}};
constexpr int EgyptianV[9] = {390, 310, 230, 150, 70, 150, 230, 310, 390};

// The pile's rule with no King on an Ace.
bool HarpPairInSequence(TCard* Lower, TCard* Upper, TCardRule Rule) {
  if (!Upper) return true;
  return Lower && Rule && Rule(Lower, Upper) && Lower->Rank() != 1;
}

bool BlindPatiencePairInSequence(TCard* Lower, TCard* Upper) {
  if (!Upper) return true;
  return Lower && RuleDownAlternateColor(Lower, Upper);
}

void SetAllLayoutFlags(TBoard& b) {
  b.SpreadHorizontally = b.CenterHorizontally = b.SpreadVertically = b.CenterVertically = true;
}

}  // namespace

// --- In a Frame ---

void StockWasteGames::In_A_Frame_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 105, 5);
  CreateFoundationsAndTableau(0, 0, 1, 0, FoundationSlots, 8, 2, 0, 0, 1, 0, FrameSlots, 12, 0, 0);
  for (int i = 1; i <= 12; ++i) {
    SlotAt(FrameSlots, i)->SetVLeft(FramePiles[i - 1].x());
    SlotAt(FrameSlots, i)->SetVTop(FramePiles[i - 1].y());
  }
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i);
    f->SetVLeft(230 + 80 * i - 320 * ((i - 1) / 4));
    f->SetVTop(170 + 110 * ((i - 1) / 4));
    f->SetTag(1);
  }
  SetAllLayoutFlags(b);
  b.FitLayout();
  LoadPack(Waste, 104);
  RestToStock(Waste);
  for (int i = 1; i <= 12; ++i) {
    TCard* c = Stock->TopCard;
    c->SetFace(true);
    SlotAt(FrameSlots, i)->MoveCard(c);
  }
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  InstallFanHooks();
  SetCheckHandler<&StockWasteGames::TF_Timer>(this);
}

void StockWasteGames::TF_Timer() {
  CheckTimerOff();
  const TDeckArray found = SlotGroup(FoundationSlots);
  const TDeckArray frame = SlotGroup(FrameSlots);
  AutoPlayBaseDuziz(found, 8, frame, 12, Waste, 2, true);
  TDeck* F = Foundation(1);
  if (!AutoPlayOff) AutoPlayToFoundations(found, 8, frame, 12, Waste, F->Rule, 2, F->Wait, false);
  WinOrStuck(AllFoundationsComplete(found, 8));
}

// --- Egyptian Pyramid ---

void StockWasteGames::Egyptian_Pyramid_Setup() {
  BuildStockWaste(EgyptianPyramid);
  for (int i = 1; i <= 8; ++i) {
    Foundation(i)->SetVLeft(EgyptianArch[i - 1].x());
    Foundation(i)->SetVTop(EgyptianArch[i - 1].y());
  }
  for (int i = 1; i <= 9; ++i) {
    TDeck* t = Tableau(i);
    t->SetVLeft(80 * i - 70);
    t->SetVTop(EgyptianV[i - 1]);
    t->OnAddWithRule = Handler<&StockWasteGames::Egyptian_Pyramid_AcceptTableau>(this);
  }
  FitAndLoadWaste(104);
  for (int i = 1; i <= 9; ++i) DealRandomCard(Tableau(i), Waste, true);
  RestToStock(Waste);
  FinishStockWaste<&GameSession::Uni_Timer>(EgyptianPyramid);
}

// An empty pile takes any card that does not come from another tableau pile.
void StockWasteGames::Egyptian_Pyramid_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  if (Sender->IsEmpty()) {
    Action = !ACard->HostDeck || ACard->HostDeck->Tag() != 4;
    return;
  }
  const TCardRule rule = Tableau(1)->Rule;
  Action = rule && rule(Sender->TopCard, ACard);
}

// --- Batsford and Seven Devils ---

void StockWasteGames::Batsford_Setup() {
  BuildStockWaste(Batsford);
  TDeck* r = Reserve(1) = Board().AddDeck();
  r->CanShowCard = true;
  r->SetVLeft(10);
  r->SetVTop(420);
  r->SetGShift(4);
  r->SetTag(4);
  r->OnAddWithRule = Handler<&StockWasteGames::Batsford_AcceptReserve>(this);
  r->AcceptCardGroup = false;  // lone Kings: a King dragged with its run stays on the tableau
  r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(this);
  r->OnAfterMove = Handler<&GameSession::TurnUpTopCard>(this);
  r->DeckTag = 1;
  r->SetShowEmpty(3);
  r->TipString = r->EmptyDeckTipString = QStringLiteral("Up to 3 Kings can be placed into Reserve");
  FitAndLoadWaste(104);
  Staircase(Waste, 10);
  RestToStock(Waste, 49);
  FinishStockWaste<&GameSession::Batsford_Timer>(Batsford);
}

void StockWasteGames::Batsford_AcceptReserve(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = ACard && Sender->DuzizCount() < 3 && ACard->Rank() == 13;
}

void StockWasteGames::Seven_Devils_Setup() {
  BuildStockWaste(SevenDevils, [this] {
    TDeck* r = Reserve(1) = Board().AddDeck();
    r->SetVLeft(5);
    r->SetVTop(125);
    r->SetVShift(15);
    r->SetTag(ReserveOnlyToFoundations);
    r->OnAddWithRule = Board().RefuseCardHandler();
    r->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(this);
    r->DeckTag = 1;
    r->TipString = QStringLiteral("Play cards from the Reserve to the foundations");
    r->EmptyDeckTipString = QStringLiteral("No building");
  });
  for (int i = 1; i <= 7; ++i) Tableau(i)->DisabledTag = ReserveOnlyToFoundations;
  FitAndLoadWaste(104);
  Staircase(Waste, 7);
  for (int k = 0; k < 7; ++k) DealRandomCard(Reserve(1), Waste, true);
  RestToStock(Waste, 69);
  FinishStockWaste<&GameSession::Batsford_Timer>(SevenDevils);
}

// --- Harp ---

void StockWasteGames::Harp_Setup() {
  BuildStockWaste(Harp);
  for (int i = 1; i <= 9; ++i) {
    TDeck* t = Tableau(i);
    t->OnAddWithRule = Handler<&StockWasteGames::Harp_AcceptTableau>(this);
    t->DeckTag = 9;
    // A dragged group of two or more starts at a King.
    t->OnDragSelect = Handler<&GameSession::DragSelectFromFillRank>(this);
  }
  FitAndLoadWaste(104);
  Staircase(Waste, 9);
  RestToStock(Waste, 59);
  FinishStockWaste<&GameSession::Uni_Timer>(Harp);
}

void StockWasteGames::Harp_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  if (!ACard) return;
  if (Sender->TopCard) {
    Action = HarpPairInSequence(Sender->TopCard, ACard, Sender->Rule);
    return;
  }
  // An empty pile takes a King, and from the tableau the run resting on it.
  if (ACard->HostDeck && ACard->HostDeck->Tag() == 4)
    while (ACard->CardBelow && HarpPairInSequence(ACard->CardBelow, ACard, Sender->Rule)) ACard = ACard->CardBelow;
  Action = ACard->Rank() == Sender->FillEmpty;
}

// --- Blind Patience and Dress Parade ---

void StockWasteGames::Blind_Patience_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  CreateStockAndWaste(5, 5, 90, 5);
  for (int i = 1; i <= 8; ++i) {
    TDeck* f = Foundation(i) = b.AddDeck();
    f->SetVLeft(101 + 75 * i);
    f->SetVTop(5);
    f->SetShowEmpty(1);
    f->MaxCardCount = 13;
    f->SetFlatPile(false);
    f->OnSelect = b.RefuseSelectHandler();
    f->OnAddWithRule = Handler<&GameSession::AcceptUpInSuitBelowThirteen>(this);
    f->DeckTag = 8;
    f->Rule = RuleUpInSuit;
    f->SetCardVal(1);
    f->FillEmpty = 1;
    f->Wait = true;
    f->AcceptCardGroup = false;
    f->TipString = QStringLiteral("Build the Foundation %s");
    f->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
  for (int i = 1; i <= 10; ++i) {
    TDeck* t = Tableau(i) = b.AddDeck();
    t->SetVLeft(77 * i - 69);
    t->SetVTop(130);
    t->CanShowCard = true;
    t->SetVShift(18);
    t->SetTag(4);
    t->OnAddWithRule = Handler<&StockWasteGames::Blind_Patience_AcceptTableau>(this);
    t->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(this);
    t->OnSelect = Handler<&StockWasteGames::Blind_Patience_SelectTableau>(this);
    t->DeckTag = 10;
    t->SetCardVal(1);
    t->Rule = RuleDownAlternateColor;
    t->OnDragSelect = Handler<&GameSession::DragSelectByOpenPiles>(this);
    t->OnDragRule = Handler<&GameSession::DragRuleByOpenPiles>(this);
    t->TipString = QStringLiteral(
        "Build the Tableau down by alternate color       Play any single card on a top face down card of the Tableau");
    t->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  LoadPack(Waste, 104);
  // Dress Parade deals each pile's fourth card face up, Blind Patience none.
  InTurn(Waste, 10, 40, BaseGameNumber == DressParade ? 30 : 40);
  RestToStock(Waste, 64);
  Waste->SetVShift(2);
  Waste->SetGShift(2);
  if (StockDealCount == 3 && WasteFan) WasteFan->SetGShift(5);
  InstallFanHooks();
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

// Tableau piles other than Dest that are empty or show a face-down top card: any single
// card may be parked there.
std::vector<TDeck*> StockWasteGames::BlindPatienceFreePiles(TDeck* Dest) {
  std::vector<TDeck*> open;
  const int n = GroupCount(TableauSlots);
  for (int i = 1; i <= n; ++i)
    if (TDeck* t = Tableau(i); t && t != Dest && (t->IsEmpty() || !t->TopCard->Face())) open.push_back(t);
  return open;
}

void StockWasteGames::Blind_Patience_AcceptTableau(TDeck* Sender, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  TCard* C = ACard;
  if (!C) return;
  const std::vector<TDeck*> open = BlindPatienceFreePiles(Sender);
  const int o = static_cast<int>(open.size());
  auto inSequence = [](TCard* X) { return X->CardBelow && BlindPatiencePairInSequence(X->CardBelow, X); };
  TCard* T = Sender->TopCard;
  if (T && T->Face()) {
    auto goesOnT = [T](TCard* X) { return BlindPatiencePairInSequence(T, X); };
    if (o > 0 && !goesOnT(C)) {
      TCard* X = C;
      int k = 0;
      while (inSequence(X) && X->HostDeck->IsSpread() && !goesOnT(X)) {
        X = X->CardBelow;
        ++k;
      }
      if (goesOnT(X) && k <= o) {
        Action = true;
        if (!clicked)
          ACard = X;
        else
          PlayThroughFreePiles(Sender, X, open, k, ACard);
      }
      return;
    }
    Action = goesOnT(C);
    return;
  }
  // An empty pile or a face-down top card takes any card; a run may come along through
  // the open piles when the player asks for the whole column.
  Action = true;
  if (!clicked || C->HostDeck == Waste || o == 0 || !inSequence(C) || !C->HostDeck->IsSpread()) return;
  switch (Ui().AskEmptyColumn()) {
    case EmptyColAnswer::MoveColumn: {
      TCard* X = C;
      int k = 0;
      while (inSequence(X) && k < o) {
        X = X->CardBelow;
        ++k;
      }
      PlayThroughFreePiles(Sender, X, open, k, ACard);
      break;
    }
    case EmptyColAnswer::MoveSingleCard: break;
    default: ACard = nullptr; break;
  }
}

// A face-down top card is turned by a click; a face-up one may be taken.
void StockWasteGames::Blind_Patience_SelectTableau(TDeck* Sender, TCard*&, bool& Action, bool clicked,
                                                   bool& clickable, bool& ActionOnClick) {
  clickable = true;
  Action = false;
  ActionOnClick = false;
  TCard* top = Sender->TopCard;
  if (!top) return;
  if (!clicked) {
    Action = top->Face();
    ActionOnClick = !top->Face();
    return;
  }
  if (top->Face()) {
    Action = true;
    return;
  }
  ActionOnClick = true;
  MoveGroupScope group(Board());
  top->SetFace(true);
}

// --- Napoleon the Great ---

void StockWasteGames::Napoleon_The_Great_Setup() {
  TBoard& b = Board();
  SetRedealLimit(GameNumber);
  Waste = b.AddDeck();
  Waste->SetVLeft(90);
  Waste->SetVTop(5);
  Stock = b.AddDeck();
  Stock->SetVLeft(5);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnEmptySelect = Handler<&StockWasteGames::Napoleon_The_Great_EmptySelectStock>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(b.Rotation_Number != -1 ? 3 : 2);
  Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  CreateFoundationsAndTableau(137, 5, 1, 82, FoundationSlots, 8, 1, 5, 130, 1, 76, TableauSlots, 12, 18, 0);
  for (int i = 1; i <= 12; ++i) Tableau(i)->SetTag(4);
  b.SpreadHorizontally = b.CenterHorizontally = true;
  b.FitLayout();
  // The pool laid out in its order: its eight Aces to the foundations, the rest to be
  // drawn from.
  for (int i = 1; i <= 104; ++i) {
    TCard* c = CardPool[static_cast<size_t>(i)];
    c->Show();
    if ((i - 1) % 13 == 0) {
      Foundation((i - 1) / 13 + 1)->AddCard(c);
      c->SetFace(true);
      b.BringToFront(c);
    } else {
      Waste->AddCard(c);
      c->SetFace(true);
    }
  }
  b.SetScore(-64);
  InTurn(Waste, 12, 96);
  // The game has no waste: the handlers that would take it get nil.
  b.FreeDeck(Waste);
  Waste = nullptr;
  b.OnAfterUndo = Handler<&GameSession::RedealStateAfterUndo>(this);
  b.OnAfterRedo = Handler<&GameSession::RedealStateAfterRedo>(this);
  SetCheckHandler<&GameSession::Uni_Timer>(this);
}

// The tableau gathered from the last pile to the first and dealt out again from pile 1,
// as one undo step with the redeal count.
void StockWasteGames::Napoleon_The_Great_EmptySelectStock(TDeck* Sender) {
  TBoard& b = Board();
  if (b.Rotation_Counter() >= b.Rotation_Number && b.Rotation_Number != -2) return;
  b.AnimateMoves = false;
  CountPass();
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) Sender->SetShowEmpty(2);
  if (!AllFoundationsComplete(SlotGroup(FoundationSlots), 8)) {
    MoveGroupScope group(b);
    const int n = GroupCount(TableauSlots);
    for (int i = n; i >= 1; --i)
      while (TCard* c = Tableau(i)->TopCard) {
        Sender->MoveCard(c);
        c->SetFace(false);
      }
    for (int k = 1; k <= 8 * n && Sender->TopCard; ++k) {
      TCard* c = Sender->TopCard;
      Tableau((k - 1) % n + 1)->MoveCard(c);
      c->SetFace(true);
    }
    if (b.Recording) b.RecordRotation();
  }
  b.AnimateMoves = true;
}

}  // namespace orv
