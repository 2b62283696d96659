// Row gap games: the pack laid out in four rows with the Aces taken out, and every gap
// filled with the card that continues its row. A row is in place from the left as far
// as it runs in sequence; the score counts the cards in place, and the game is won
// when every row runs complete. One setup, one gap test, one scoring routine and one
// redeal serve the six games through their data rows.
#include "games/pairing_grid/PairingGridGames.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// What column 1 of a row takes, or holds in place.
enum class FirstCard { SixOfRowSuit, AnySix, AnyTwo, TwoOfRowSuit, AnyOfRowSuit };

}  // namespace

// Cards in place: column 1 by First, each later cell on its left neighbour by Next.
// Score = foundation points x cards in place (plus one for each Ace on its pile where
// AcesCount) - Offset; complete at Complete.
struct PairingGridGames::TGapScoring {
  FirstCard First;
  TCardRule Next;
  bool AcesCount;
  int Offset, Complete;
};

struct PairingGridGames::TGapGame {
  int Width;
  bool ShortPack;   // Aces and Six to King only
  bool Redeals;     // a redeal budget from the rules row; the stock stays as its control
  bool AcesOut;     // the deal sends the Aces to their piles (else the player does)
  FirstCard GapFirst;
  TCardRule GapNext;
  bool RightRule;   // a gap also takes one lower in suit than its right neighbour
  const TGapScoring* Scoring;
  int CellLeft, CellStep, CellTop, AceLeft, AceTop;
  bool AceTip;      // "No building" on the Ace piles
  const char* CellTip;
  const char* CellEmptyTip = nullptr;  // nullptr: as CellTip
  bool EmptySelect = false;            // a click on a gap fills it with the first card it takes
  bool StuckAfterMove = false;
};

namespace {

using TGapScoring = PairingGridGames::TGapScoring;
using TGapGame = PairingGridGames::TGapGame;

const TGapScoring FourWaysScoring{
    .First = FirstCard::SixOfRowSuit, .Next = RuleUpInSuit, .AcesCount = false, .Offset = 36, .Complete = 32};
const TGapScoring JourneyScoring{
    .First = FirstCard::AnySix, .Next = RuleUp, .AcesCount = false, .Offset = 36, .Complete = 32};
const TGapScoring GapsScoring{
    .First = FirstCard::AnyTwo, .Next = RuleUpInSuit, .AcesCount = false, .Offset = 36, .Complete = 48};
const TGapScoring SpacesAndAcesScoring{
    .First = FirstCard::TwoOfRowSuit, .Next = RuleUpInSuit, .AcesCount = true, .Offset = 52, .Complete = 52};

const char* const LeftInSuitTip = "Fill each gap with the card next-higher in suit to the card at the left of the gap";
const char* const EitherSideTip =
    "Fill each gap with the card next-higher in suit to the card at the left of the gap, or one lower to the card at "
    "the right";

const TGapGame FourWays{.Width = 9, .ShortPack = true, .Redeals = true, .AcesOut = true,
                        .GapFirst = FirstCard::SixOfRowSuit, .GapNext = RuleUpInSuit, .RightRule = false,
                        .Scoring = &FourWaysScoring, .CellLeft = 78, .CellStep = 73, .CellTop = 120,
                        .AceLeft = 5, .AceTop = 120, .AceTip = false, .CellTip = LeftInSuitTip};
const TGapGame LongTrip{.Width = 9, .ShortPack = true, .Redeals = true, .AcesOut = true,
                        .GapFirst = FirstCard::SixOfRowSuit, .GapNext = RuleUpInSuit, .RightRule = true,
                        .Scoring = &FourWaysScoring, .CellLeft = 78, .CellStep = 73, .CellTop = 120,
                        .AceLeft = 5, .AceTop = 120, .AceTip = true, .CellTip = EitherSideTip};
const TGapGame Journey{.Width = 9, .ShortPack = true, .Redeals = false, .AcesOut = true,
                       .GapFirst = FirstCard::AnySix, .GapNext = RuleUp, .RightRule = false,
                       .Scoring = &JourneyScoring, .CellLeft = 78, .CellStep = 73, .CellTop = 10,
                       .AceLeft = 5, .AceTop = 10, .AceTip = true,
                       .CellTip = "Fill each gap with the card next-higher (regardless of suit) to the card at the left "
                                  "of the gap",
                       .StuckAfterMove = true};
const TGapGame Gaps{.Width = 13, .ShortPack = false, .Redeals = true, .AcesOut = true,
                    .GapFirst = FirstCard::AnyTwo, .GapNext = RuleUpInSuit, .RightRule = false,
                    .Scoring = &GapsScoring, .CellLeft = 5, .CellStep = 72, .CellTop = 120,
                    .AceLeft = -205, .AceTop = 120, .AceTip = false, .CellTip = LeftInSuitTip, .EmptySelect = true};
const TGapGame Gallery{.Width = 13, .ShortPack = false, .Redeals = true, .AcesOut = true,
                       .GapFirst = FirstCard::AnyTwo, .GapNext = RuleUpInSuit, .RightRule = true,
                       .Scoring = &GapsScoring, .CellLeft = 5, .CellStep = 72, .CellTop = 120,
                       .AceLeft = -205, .AceTop = 120, .AceTip = false, .CellTip = EitherSideTip};
const TGapGame SpacesAndAces{
    .Width = 13, .ShortPack = false, .Redeals = false, .AcesOut = false,
    .GapFirst = FirstCard::AnyOfRowSuit, .GapNext = RuleHigherInSuit, .RightRule = false,
    .Scoring = &SpacesAndAcesScoring, .CellLeft = 74, .CellStep = 72, .CellTop = 30,
    .AceLeft = 2, .AceTop = 30, .AceTip = true, .CellTip = "No building",
    .CellEmptyTip = "Fill each gap with the card of the same suit as the card of its left and higher in rank"};

// Card fits column 1 of the row whose Ace pile is AcePile.
bool FirstFits(FirstCard Kind, const TCard* Card, const TDeck* AcePile) {
  const TCard* ace = AcePile ? AcePile->TopCard : nullptr;
  const bool rowSuit = ace && ace->Suit() == Card->Suit();
  switch (Kind) {
    case FirstCard::SixOfRowSuit: return Card->Rank() == 6 && rowSuit;
    case FirstCard::AnySix: return Card->Rank() == 6;
    case FirstCard::AnyTwo: return Card->Rank() == 2;
    case FirstCard::TwoOfRowSuit: return Card->Rank() == 2 && rowSuit;
    case FirstCard::AnyOfRowSuit: return rowSuit;
  }
  return false;
}

}  // namespace

// --- setups ---

void PairingGridGames::DealGapGame(const TGapGame& G) {
  TBoard& b = Board();
  GameSession* kit = this;
  gapGame_ = &G;
  const int W = G.Width, N = 4 * W;
  if (G.Redeals) SetRedealLimit(GameNumber);
  Stock = b.AddDeck();
  Stock->SetVLeft(5);
  Stock->SetVTop(5);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  Stock->OnEmptySelect = Handler<&PairingGridGames::GapsRedeal>(this);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->SetShowEmpty(G.Redeals && b.Rotation_Number == -1 ? 2 : 3);
  if (G.Redeals) Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
  for (int k = 1; k <= 4; ++k) {
    TDeck* a = Foundation(k) = b.AddDeck();
    a->SetVLeft(G.AceLeft);
    a->SetVTop(105 * (k - 1) + G.AceTop);
    a->SetShowEmpty(1);
    a->MaxCardCount = 13;
    a->DeckTag = 4;
    a->SetCardVal(1);
    a->AutoScore = false;
    a->AcceptCardGroup = false;
    a->OnSelect = b.RefuseSelectHandler();
    if (G.AcesOut) {
      a->Rule = RuleUpInSuit;
      a->OnAddWithRule = b.RefuseCardHandler();
    } else {
      a->OnAddWithRule = Handler<&PairingGridGames::Spaces_And_Aces_AcceptAce>(this);
      a->OnAfterMove = Handler<&PairingGridGames::RescoreGapsAfterMove>(this);
      a->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
    }
    if (G.AceTip) a->TipString = QStringLiteral("No building");
  }
  for (int i = 1; i <= N; ++i) {
    TDeck* c = PileSlots[static_cast<size_t>(TableauSlots + i - 1)] = b.AddDeck();
    c->CanShowCard = true;
    c->SetVLeft(G.CellStep * ((i - 1) % W) + G.CellLeft);
    c->SetVTop(105 * ((i - 1) / W) + G.CellTop);
    c->SetTag(10 + i);
    c->OnAddWithRule = Handler<&PairingGridGames::AcceptGap>(this);
    c->OnDoubleSelect = Handler<&GameSession::SendToAcceptingPile>(kit);
    c->AutoScore = false;
    c->DeckTag = N;
    c->TipString = QString::fromLatin1(G.CellTip);
    c->EmptyDeckTipString = QString::fromLatin1(G.CellEmptyTip ? G.CellEmptyTip : G.CellTip);
    if (G.EmptySelect) c->OnEmptySelect = Handler<&PairingGridGames::Gaps_EmptySelectGap>(this);
  }
  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;
  b.FitLayout();

  // The pack lies on cell 1 while it is shuffled onto the stock.
  TDeck* pool = Cell(1);
  if (G.ShortPack) {
    for (int k = 1; k <= 52; ++k) {
      TCard* c = CardPool[static_cast<size_t>(k)];
      if (c->Rank() != 1 && c->Rank() < 6) continue;
      c->Show();
      c->SetFace(true);
      pool->AddCard(c);
    }
    b.SetScore(-36);
  } else {
    LoadPack(pool, 52);
  }
  for (int k = pool->DuzizCount(); k > 0; --k) DealRandomCard(Stock, pool, false);
  for (int i = 1; i <= N; ++i) DealRandomCard(Cell(i), Stock, true);
  if (!G.Redeals) {
    b.FreeDeck(Stock);
    Stock = nullptr;
  }
  if (G.AcesOut) {
    int next = 1;
    for (int i = 1; i <= N && next <= 4; ++i)
      if (TCard* top = Cell(i)->TopCard; top->Rank() == 1) Foundation(next++)->MoveCard(top);
  }
  // Only now: the deal itself rescores nothing.
  for (int i = 1; i <= N; ++i)
    Cell(i)->OnAfterMove = G.StuckAfterMove ? Handler<&PairingGridGames::Journey_AfterMove>(this)
                                            : Handler<&PairingGridGames::RescoreGapsAfterMove>(this);
  GapScore();
  b.OnAfterUndo = b.OnAfterRedo = Handler<&PairingGridGames::RescoreGapsAfterUndoRedo>(this);
  SetCheckHandler<&PairingGridGames::Gaps_Timer>(this);
}

void PairingGridGames::Four_Ways_Setup() { DealGapGame(FourWays); }
void PairingGridGames::Long_Trip_Setup() { DealGapGame(LongTrip); }
void PairingGridGames::Journey_Setup() { DealGapGame(Journey); }
void PairingGridGames::Gaps_Setup() { DealGapGame(Gaps); }
void PairingGridGames::Gallery_Setup() { DealGapGame(Gallery); }
void PairingGridGames::Spaces_And_Aces_Setup() { DealGapGame(SpacesAndAces); }

// --- gaps ---

void PairingGridGames::AcceptGap(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = false;
  const TGapGame* g = gapGame_;
  if (!g || !ACard || !Sender->IsEmpty()) return;
  const int W = g->Width, at = Sender->Tag() - 11, row = at / W + 1, column = at % W + 1;
  if (column == 1) {
    Action = FirstFits(g->GapFirst, ACard, Foundation(row));
  } else {
    const TDeck* left = Cell(at);
    Action = left->TopCard && g->GapNext(left->TopCard, ACard);
  }
  if (!Action && g->RightRule && column < W) {
    const TDeck* right = Cell(at + 2);
    Action = right->TopCard && RuleDownInSuit(right->TopCard, ACard);
  }
}

void PairingGridGames::Spaces_And_Aces_AcceptAce(TDeck* Sender, TCard*& ACard, bool& Action, bool) {
  Action = Sender->IsEmpty() && ACard && ACard->Rank() == 1;
}

void PairingGridGames::Gaps_EmptySelectGap(TDeck* Sender) {
  if (!Sender || !Sender->OnAddWithRule || !Cell(1)) return;
  const int n = Cell(1)->DeckTag;
  for (int i = 1; i <= n; ++i) {
    TCard* card = Cell(i)->TopCard;
    if (!card) continue;
    TCard* offered = card;
    bool action = false;
    Sender->OnAddWithRule(Sender, offered, action, false);
    if (action) {
      Sender->MoveCard(card);
      return;
    }
  }
}

// --- score ---

int PairingGridGames::RunLength(int Row, const TGapScoring& S) const {
  const int W = gapGame_->Width, first = W * (Row - 1) + 1;
  TCard* c = Cell(first)->TopCard;
  if (!c || !FirstFits(S.First, c, PileSlots[static_cast<size_t>(FoundationSlots + Row - 1)])) return 0;
  int run = 1;
  while (run < W) {
    TCard* next = Cell(first + run)->TopCard;
    if (!next || !S.Next(c, next)) break;
    c = next;
    ++run;
  }
  return run;
}

int PairingGridGames::GapRunLength(int Row) const { return gapGame_ ? RunLength(Row, *gapGame_->Scoring) : 0; }

bool PairingGridGames::GapScore() {
  if (!gapGame_) return false;
  const TGapScoring& s = *gapGame_->Scoring;
  int total = 0;
  for (int r = 1; r <= 4; ++r) {
    total += RunLength(r, s);
    if (s.AcesCount && Foundation(r)->TopCard) ++total;
  }
  TBoard& b = Board();
  b.SetScore(b.FoundationPoints * total - s.Offset);
  return total == s.Complete;
}

void PairingGridGames::RescoreGapsAfterMove(TDeck*, TDeck*, TCard*) { GapScore(); }

void PairingGridGames::Journey_AfterMove(TDeck*, TDeck*, TCard*) {
  GapScore();
  SetYouAreStuck(CheckStuck());
}

void PairingGridGames::RescoreGapsAfterUndoRedo(TDeck*) {
  RefreshRedealLook();
  GapScore();
}

// --- redeal ---

void PairingGridGames::GapsRedeal(TDeck* Sender) {
  TBoard& b = Board();
  if (!gapGame_ || (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2)) return;
  const int W = gapGame_->Width;
  // The run is measured as Four Ways measures rows of nine and Gaps rows of thirteen.
  const TGapScoring& s = W == 9 ? FourWaysScoring : GapsScoring;
  int run[5] = {};
  b.AnimateMoves = false;
  for (int r = 1; r <= 4; ++r) {
    run[r] = RunLength(r, s);
    for (int c = W; c > run[r]; --c)
      if (TCard* card = Cell(W * (r - 1) + c)->TopCard) Sender->MoveCard(card);
  }
  for (int r = 1; r <= 4; ++r)
    for (int c = run[r] + 2; c <= W; ++c) DealRandomCard(Cell(W * (r - 1) + c), Sender, true);
  b.AnimateMoves = true;
  // Drawn at random, the new position cannot be replayed from the seed: nothing
  // before it can be undone and the game can no longer be saved.
  b.RecordRotation();
  b.ClearUndo();
  CanSave = false;
  UpdateUndoButtons();
  CountPass();
  if (b.Rotation_Counter() == b.Rotation_Number && b.Rotation_Number != -2) Sender->SetShowEmpty(2);
}

// --- check handler ---

void PairingGridGames::Gaps_Timer() {
  CheckTimerOff();
  WinOrStuck(GapScore());
}

}  // namespace orv
