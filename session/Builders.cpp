// Pile builders: the standard stock and waste, foundation rows and tableau rows made
// from the running game's rules row, and the two acceptance handlers they install.
#include "session/GameSession.h"

#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/RuleCodes.h"
#include "session/PileTips.h"

namespace orv {

namespace {

// Shifts up to 2 count as a squared pile: (2, 2) is not spread, (3, 0) is. CreateTableau gives
// drag handlers and group acceptance to single-card piles by this answer.
bool Spread(int VShift, int GShift) { return VShift > 2 || GShift > 2; }

// A run continues below X when the card beneath is face up and lies on X by Rule.
bool RunsOnBelow(TCardRule Rule, TCard* X) {
  // The lower card is the rule's first argument. A missing rule or card ends the run, so the loops
  // that step to CardBelow stop at the bottom of the pile.
  return Rule && X && X->CardBelow && X->CardBelow->Face() && Rule(X->CardBelow, X);
}

// Building on a base-rank card is refused except on consecutive piles and piles with the
// foundation look, tableau piles that wear it included.
bool WrapRefused(TDeck* D, TCard* X) {
  // False for an empty pile, where FillEmpty decides instead.
  return D->TopCard && WrapsAtBase(D->TopCard, X) && !WearsFoundationLook(*D) && !D->Consecutive;
}

// A single card a plain empty pile takes: any card, or only the rank it is filled with.
bool TakesOnEmpty(int Fill, const TCard* C) {
  // A Fill of 0 passes none of these tests, so such a pile stays closed once empty.
  return Fill == -1 || Fill == -2 || (Fill >= 1 && Fill <= 13 && C->Rank() == Fill);
}

// A run offered to an empty pile filled by Fill (never 0), for the foundation and the
// tableau handlers alike. The run goes down by Rule from the card in ACard and stops
// where AtBase says; the two handlers differ only there. A pile that takes any card
// asks, on a real click over a run not resting on Source's base rank, whether the
// whole run goes; a pile filled with one rank takes the run from that rank, if any.
template <class StopsAtBase, class AskColumn>
void OfferRunToEmpty(int Fill, TCardRule Rule, const TDeck* Source, StopsAtBase AtBase, TCard*& ACard, bool& Action,
                     bool clicked, AskColumn Ask) {
  TCard* C = ACard;
  // This kind of pile takes the offered card as it is and never asks about the run.
  if (Fill == -2) {
    Action = true;
    return;
  }
  if (Fill == -1) {
    Action = true;
    if (clicked && C->CardBelow && Rule(C->CardBelow, C) && C->CardBelow->Rank() != Source->CardVal()) {
      switch (Ask()) {
        case EmptyColAnswer::MoveColumn: {
          // Ends on the lowest card that may go along. With 9, 8, 7 lying upwards, a descending
          // rule and the 7 offered, ACard becomes the 9.
          TCard* X = C;
          while (RunsOnBelow(Rule, X) && !AtBase(X)) X = X->CardBelow;
          ACard = X;
          break;
        }
        case EmptyColAnswer::MoveSingleCard: break;
        // Any other answer calls the move off. Action is already true here, so the null ACard is
        // what carries the refusal.
        default: ACard = nullptr; break;
      }
    }
    return;
  }
  if (C->Rank() == Fill) {
    Action = true;
    return;
  }
  if (C->CardBelow && Rule(C->CardBelow, C)) {
    // Looks down the run for the one rank the pile wants: with Fill 13 and a 12 offered on a
    // face-up 13 that it follows by Rule, ACard becomes the 13.
    for (TCard* X = C; RunsOnBelow(Rule, X) && !AtBase(X);) {
      X = X->CardBelow;
      if (X->Rank() == Fill) {
        ACard = X;
        Action = true;
        return;
      }
    }
  }
  // No card of the wanted rank can be reached. Action keeps the false that both handlers set on
  // entry.
  ACard = nullptr;
}

}  // namespace

void GameSession::SetRedealLimit(int Number) {
  const int code = RulesFor(Number).Redeals;
  TBoard& b = *Board1;
  if (code >= 1 && code <= RedealCode::MaxCount) {
    b.SetRotation_Counter(1);
    // The counter starts at 1, so the number is one more than the code: code 2 gives 1 and 3, a
    // difference of 2. A code outside the known ones leaves both values as they were.
    b.Rotation_Number = code + 1;
  } else if (code == RedealCode::NoRedeal || code == RedealCode::Unlimited) {
    b.SetRotation_Counter(code);
    b.Rotation_Number = code;
  }
}

void GameSession::SetUnlimitedRedeals() {
  TBoard& b = *Board1;
  // Overrides the game's rules row, setting both values to the code just as SetRedealLimit does
  // for a row that says unlimited.
  b.SetRotation_Counter(RedealCode::Unlimited);
  b.Rotation_Number = RedealCode::Unlimited;
}

void GameSession::CreateStockAndWaste(int StockLeft, int StockTop, int WasteLeft, int WasteTop) {
  TBoard& b = *Board1;
  StockDealCount = RulesFor(GameNumber).DealCount;
  const bool three = StockDealCount == 3;
  const QString wasteTip = QStringLiteral("Play cards from the Waste to the foundations and to the tableau");

  Waste = b.AddDeck();
  Waste->SetVLeft(WasteLeft);
  Waste->SetVTop(WasteTop);
  Waste->SetTag(1);
  Waste->SetShowEmpty(4);
  if (three) Waste->OnSelect = Handler<&GameSession::WasteSelectDealThree>(this);
  Waste->OnAddWithRule = b.RefuseCardHandler();
  Waste->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(this);
  Waste->TipString = wasteTip;

  // Only a deal of three makes a fan. With another deal count WasteFan is not assigned here and
  // keeps whatever it held.
  if (three) {
    WasteFan = b.AddDeck();
    // The fan shares the waste's position and is tied to it, while its own shift of 15 spreads the
    // cards it shows.
    WasteFan->SetDeckToAlign(Waste);
    WasteFan->SetVLeft(WasteLeft);
    WasteFan->SetVTop(WasteTop);
    WasteFan->SetGShift(15);
    WasteFan->SetTag(1);
    WasteFan->CanShowCard = true;
    WasteFan->SetShowEmpty(4);
    WasteFan->OnAddWithRule = b.RefuseCardHandler();
    WasteFan->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(this);
    WasteFan->TipString = wasteTip;
  }

  Stock = b.AddDeck();
  Stock->SetVLeft(StockLeft);
  Stock->SetVTop(StockTop);
  Stock->SetVShift(2);
  Stock->SetGShift(2);
  // The empty mark is chosen from Rotation_Number as it stands now, so the redeal limit has to be
  // set before the stock is created.
  Stock->SetShowEmpty(b.Rotation_Number == -1 ? 2 : 3);
  if (three) {
    Stock->OnSelect = Handler<&GameSession::StockDealThree>(this);
    Stock->OnEmptySelect = Handler<&GameSession::StockRedealThree>(this);
    Stock->TipString = QStringLiteral("Click on the Stock to deal three cards at a time to the waste pile");
  } else {
    Stock->OnSelect = Handler<&GameSession::StockTurnOne>(this);
    Stock->OnEmptySelect = Handler<&GameSession::StockRedealOne>(this);
    Stock->TipString = QString::fromLatin1(tips::StockTurnsToWaste);
  }
  // A pile transfer's record brings the ring back when its redeal is undone, but no
  // record brings back a ring that a check took away (the cross of a played-out stock)
  // when a card comes back to the waste: the mark follows the budget after every step
  // through the history, one card a click or three.
  RedealMarkFromBudget = true;
  // The acceptance handlers compare a pile's DisabledTag with the source's tag. The stock shares 2
  // with the tableau piles, and the waste shares 1 with the foundations, so a pile that disables a
  // tag refuses both kinds of source.
  Stock->SetTag(2);
  Stock->OnAddWithRule = b.RefuseCardHandler();
  Stock->EmptyDeckTipString = QString::fromLatin1(tips::EmptyStockRedeals);
}

void GameSession::CreateFoundations(int Left, int Top, int Horizontal, int Step, int Slots, int Count,
                                    int BaseRank) {
  const TCardRule rule = RuleForBuildCode(RulesFor(GameNumber).FoundationBuild);
  for (int i = 1; i <= Count; ++i) {
    TDeck* d = Board1->AddDeck();
    // Slots are numbered from 1 within the row. Later calls find the piles through these slots,
    // not through the board.
    SlotAt(Slots, i) = d;
    // The step runs along one axis only: Left 100 and Step 80 put the third pile of a horizontal
    // row at 260, with Top unchanged.
    d->SetVLeft(Horizontal ? Left + (i - 1) * Step : Left);
    d->SetVTop(Horizontal ? Top : Top + (i - 1) * Step);
    d->SetTag(1);
    d->OnAddWithRule = Handler<&GameSession::AcceptFoundation>(this);
    d->OnSelect = Board1->RefuseSelectHandler();
    d->SetShowEmpty(1);
    // Every pile carries the length of its row. SetFoundationBase and ClearFoundationWait read it
    // from the first pile to know how many slots to visit.
    d->DeckTag = Count;
    d->SetCardVal(BaseRank);
    d->SetFlatPile(false);
    // Only the base rank opens the pile. A base of 0 keeps it closed until SetFoundationBase names
    // a rank.
    d->FillEmpty = BaseRank;
    d->MaxCardCount = 13;
    d->Rule = rule;
    // Sends AcceptFoundation down its single-card path, so a run is not searched for a card that
    // fits.
    d->AcceptCardGroup = false;
    d->TipString = QStringLiteral("Build the Foundation %s");
    d->EmptyDeckTipString = QStringLiteral("Play %s on an empty Foundation");
  }
}

int GameSession::FillEmptyFor(int EmptyCode, int TableauCode, int BaseRank) {
  // The answer uses the FillEmpty coding: 0 takes nothing, -1 takes any card, and 1 to 13 takes
  // that rank alone. These two cases do not depend on the base.
  if (EmptyCode == EmptyTableauCode::None) return 0;
  if (EmptyCode == EmptyTableauCode::AnyCard) return -1;
  // Integer division drops the low four bits, which leaves the direction: 35 becomes 32.
  const int direction = TableauCode / 16 * 16;
  // An empty pile starts with the rank next to the base in building direction, going round at the
  // ends: base 13 gives 1 when building up, and base 1 gives 13 when building down.
  if (direction == BuildCode::Up) return BaseRank == 13 ? 1 : BaseRank + 1;
  if (direction == BuildCode::Down) return BaseRank == 1 ? 13 : BaseRank - 1;
  // Without a single direction there is no going round: base 5 gives 4, but base 1 gives 0 and the
  // empty pile stays closed.
  return BaseRank > 1 ? BaseRank - 1 : 0;
}

void GameSession::CreateTableau(int FoundSlots, int BaseRank, int Left, int Top, int Horizontal, int Step,
                                int Slots, int Count, int VShift, int GShift) {
  const TGameRulesRec rules = RulesFor(GameNumber);
  const int T = rules.TableauBuild, E = rules.EmptyTableau, G = rules.GroupMove;
  const TCardRule rule = RuleForBuildCode(T);
  const TCardRule groupRule = RuleForBuildCode(GroupRuleCode(T, G));
  const bool spread = Spread(VShift, GShift);
  for (int i = 1; i <= Count; ++i) {
    TDeck* d = Board1->AddDeck();
    SlotAt(Slots, i) = d;
    d->SetVLeft(Horizontal ? Left + (i - 1) * Step : Left);
    d->SetVTop(Horizontal ? Top : Top + (i - 1) * Step);
    d->SetTag(2);
    d->DeckTag = Count;
    d->SetVShift(VShift);
    d->SetGShift(GShift);
    if (spread) d->CanShowCard = true;
    d->OnAddWithRule = Handler<&GameSession::AcceptTableau>(this);
    d->OnDoubleSelect = Handler<&GameSession::MoveTopCardToFoundation>(this);
    d->Rule = rule;
    // GroupRule selects the branch AcceptTableau takes. With one set, a run moves as a unit
    // between piles that both accept groups.
    if (G != GroupMoveCode::SingleCard) {
      d->GroupRule = groupRule;
      d->AcceptCardGroup = true;
    } else {
      // A single-card game has no GroupRule. Where the piles are spread and take any card when
      // empty, IsFreeCell lets AcceptTableau play a run card by card through empty piles; without
      // IsFreeCell, two such piles exchange one card at a time.
      d->GroupRule = nullptr;
      d->AcceptCardGroup = spread;
      if (spread && E == EmptyTableauCode::AnyCard) d->IsFreeCell = true;
    }
    if (spread) {
      d->OnDragSelect = Handler<&GameSession::DragSelectTableau>(this);
      d->OnDragRule = Handler<&GameSession::DragRuleTableau>(this);
    }
    d->FillEmpty = FillEmptyFor(E, T, BaseRank);
    d->SetCardVal(BaseRank);
    if (G == GroupMoveCode::SingleCard)
      d->TipString = QStringLiteral("Build the Tableau %s");
    else if (G == GroupMoveCode::AnyGroup)
      d->TipString =
          QStringLiteral("Build the Tableau %s     Group of cards regardless of rank and suit may be moved as a unit");
    else
      d->TipString = QStringLiteral("Build the Tableau %s     Group in sequence %s may be moved as a unit");
    if (E == EmptyTableauCode::None)
      d->EmptyDeckTipString = QStringLiteral("No building");
    else if (G == GroupMoveCode::SingleCard)
      d->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
    else if (E == EmptyTableauCode::KingOrBelowBase)
      d->EmptyDeckTipString = QStringLiteral("Fill the empty Tableau pile by %s or group of cards headed by %s");
    else if (E == EmptyTableauCode::AnyCard)
      d->EmptyDeckTipString = QStringLiteral("Play any card or group of cards on the empty Tableau");
    else
      d->EmptyDeckTipString = QStringLiteral("Play %s on the empty Tableau");
  }
  // Needs the rules of both rows, so it runs after the last tableau pile is set up.
  ClearFoundationWait(FoundSlots, Slots);
}

void GameSession::CreateFoundationsAndTableau(int FoundLeft, int FoundTop, int FoundHorizontal, int FoundStep,
                                              int FoundSlots, int FoundCount, int BaseRank, int TableauLeft,
                                              int TableauTop, int TableauHorizontal, int TableauStep,
                                              int TableauPiles, int TableauCount, int TableauVShift,
                                              int TableauGShift) {
  // The foundations come first because CreateTableau ends by reading the rule and length of the
  // foundation row from its first slot.
  CreateFoundations(FoundLeft, FoundTop, FoundHorizontal, FoundStep, FoundSlots, FoundCount, BaseRank);
  CreateTableau(FoundSlots, BaseRank, TableauLeft, TableauTop, TableauHorizontal, TableauStep, TableauPiles,
                TableauCount, TableauVShift, TableauGShift);
}

// For games whose base rank is known only after the piles exist. Both rows change together, since
// the rank that fills an empty tableau pile may derive from the base: with descending building
// that is not open to any card, base 5 makes it 4.
void GameSession::SetFoundationBase(int FoundSlots, int TableauFirst, int Rank) {
  TDeck* first = SlotAt(FoundSlots, 1);
  if (!first) return;
  for (int i = 1; i <= first->DeckTag; ++i)
    if (TDeck* f = SlotAt(FoundSlots, i)) {
      f->FillEmpty = Rank;
      f->SetCardVal(Rank);
    }
  const TGameRulesRec rules = RulesFor(GameNumber);
  if (TDeck* t1 = SlotAt(TableauFirst, 1))
    for (int i = 1; i <= t1->DeckTag; ++i)
      if (TDeck* t = SlotAt(TableauFirst, i)) {
        t->SetCardVal(Rank);
        t->FillEmpty = FillEmptyFor(rules.EmptyTableau, rules.TableauBuild, Rank);
      }
  ClearFoundationWait(FoundSlots, TableauFirst);
}

void GameSession::ClearFoundationWait(int FoundSlots, int TableauFirst) {
  // One pile stands for its row here, since the builders give each pile of a row the same rule.
  TDeck* first = SlotAt(FoundSlots, 1);
  if (!first) return;
  const TDeck* t1 = SlotAt(TableauFirst, 1);
  const TCardRule F = first->Rule;
  const TCardRule T = t1 ? t1->Rule : nullptr;
  // True only when the tableau can build exactly against the foundation, in suit or regardless of
  // suit. RuleUpInSuit over RuleDownInSuit qualifies; over RuleDownAlternateColor it does not, and
  // Wait is left untouched. Nothing here sets Wait back to true.
  const bool clears = (F == RuleUpInSuit && (T == RuleDownInSuit || T == RuleUpOrDownInSuit)) ||
                      (F == RuleDownInSuit && (T == RuleUpInSuit || T == RuleUpOrDownInSuit)) ||
                      (F == RuleUp && (T == RuleDown || T == RuleUpOrDown)) ||
                      (F == RuleDown && (T == RuleUp || T == RuleUpOrDown));
  if (!clears) return;
  for (int i = 1; i <= first->DeckTag; ++i)
    if (TDeck* f = SlotAt(FoundSlots, i)) f->Wait = false;
}

TCardRule GameSession::MirrorRule(TDeck* Pile) {
  if (!Pile || !Pile->Rule) return nullptr;
  // Each pair is searched from both sides, so one entry answers for both directions.
  static const std::pair<TCardRule, TCardRule> swaps[] = {
      {RuleUpInSuit, RuleDownInSuit},       {RuleUpOtherSuit, RuleDownOtherSuit},
      {RuleUpAlternateColor, RuleDownAlternateColor}, {RuleUp, RuleDown},
      {RuleUpSuitCycle, RuleDownSuitCycle}, {RuleUpByTwoInSuit, RuleDownByTwoInSuit},
      {RuleUpByTwo, RuleDownByTwo},         {RuleUpSameColor, RuleDownSameColor},
  };
  const TCardRule r = Pile->Rule;
  for (const auto& [a, b] : swaps) {
    if (r == a) return b;
    if (r == b) return a;
  }
  // Rules that work in both directions, or take any card, are their own mirror.
  if (r == RuleUpOrDownInSuit || r == RuleUpOrDownOtherSuit || r == RuleUpOrDown ||
      r == RuleUpOrDownAlternateColor || r == RuleUpOrDownSameColor || r == RuleAnyCard)
    return r;
  // A rule outside the table gives the same null as a pile without a rule, so the caller cannot
  // tell the two apart.
  return nullptr;
}

std::vector<TDeck*> GameSession::FreePiles(TDeck* Dest, TDeck* Except) const {
  std::vector<TDeck*> out;
  for (TBoardItem* item : Board1->Components()) {
    // The kind check is what makes the static_cast below valid.
    if (item->ItemKind() != TBoardItem::Kind::Deck) continue;
    auto* d = static_cast<TDeck*>(item);
    // The source needs no exclusion of its own while it holds the offered card, because it is not
    // empty. Dest has to be named, or an empty target would count as a parking place for its own
    // move.
    if (d != Dest && d != Except && d->IsFreeCell && d->FillEmpty == -1 && d->IsEmpty()) out.push_back(d);
  }
  return out;
}

void GameSession::AcceptFoundation(TDeck* F, TCard*& ACard, bool& Action, bool clicked) {
  // ACard is both input and answer: the handler may replace it with a lower card of the run, or
  // clear it. Action starts false, so each early return is a refusal.
  Action = false;
  TCard* C = ACard;
  if (!C || !C->HostDeck) return;
  TDeck* S = C->HostDeck;
  if (F->IsFullForClick()) return;
  if (F->DisabledTag != 0 && F->DisabledTag == S->Tag()) return;

  if (S->AcceptCardGroup && F->AcceptCardGroup && S->Rule) {
    const TCardRule sr = S->Rule;
    // Stops the walk above a card of the source's base rank, so a run is not carried across the
    // point where the ranks go round.
    auto baseBelow = [&](TCard* x) { return x->CardBelow && x->CardBelow->Rank() == S->CardVal(); };
    if (!F->IsEmpty()) {
      // Goes down until a card fits the target: with a descending rule, a 9 on top of F and 8, 7,
      // 6 offered by the 6, ACard becomes the 8.
      TCard* X = C;
      while (RunsOnBelow(sr, X) && !(F->Rule && F->Rule(F->TopCard, X)) && !baseBelow(X)) X = X->CardBelow;
      // Asked again because the walk also ends where the run does, on a card that may not fit.
      if (F->Rule && F->Rule(F->TopCard, X)) {
        ACard = X;
        Action = true;
      }
      return;
    }
    if (F->FillEmpty != 0)
      OfferRunToEmpty(F->FillEmpty, sr, S, baseBelow, ACard, Action, clicked,
                      [this] { return ui_->AskEmptyColumn(); });
    return;
  }
  if (F->IsEmpty()) {
    Action = TakesOnEmpty(F->FillEmpty, C);
    return;
  }
  Action = F->Rule && F->Rule(F->TopCard, C);
}

void GameSession::PlayThroughFreePiles(TDeck* Dest, TCard* Lowest, const std::vector<TDeck*>& Free, int k,
                                       TCard*& ACard) {
  TDeck* S = Lowest->HostDeck;
  // k is the number of cards above Lowest, and Free must hold at least that many piles. With none
  // above it, Lowest itself is left for the engine to move.
  if (k <= 0) {
    ACard = Lowest;
    return;
  }
  // Opens a move group only if the board is recording, no group is open and none is already held.
  // Inside a group opened elsewhere, the moves belong to that one and its opener closes it.
  const bool hold = !Board1->MoveGroupOpen && Board1->Recording && !heldGroupDest_;
  if (hold) Board1->BeginMoveGroup();
  // The cards above the lowest park top card first; the lowest goes over; the parked
  // cards follow from the last cell used down to the second; the engine moves the last.
  for (int i = 0; i < k; ++i) Free[static_cast<size_t>(i)]->MoveCard(S->TopCard);
  // With 9, 8, 7 and k = 2, the 7 and 8 are parked in cells 0 and 1, the 9 goes over, then the 8
  // from cell 1. The 7 in cell 0 is handed back in ACard.
  Dest->MoveCard(Lowest);
  for (int i = k - 1; i >= 1; --i) Dest->MoveCard(Free[static_cast<size_t>(i)]->TopCard);
  ACard = Free[0]->TopCard;
  // The last card has not moved yet, so the group stays open until it lands; closing it here would
  // split one click into two undo steps.
  if (hold) HoldGroupUntilMoveOnto(Dest);
}

void GameSession::HoldGroupUntilMoveOnto(TDeck* Dest) {
  heldGroupDest_ = Dest;
  // Saved before the wrapper replaces it, so that ReleaseHeldGroup can put it back.
  heldGroupAfterMove_ = Dest->OnAfterMove;
  // The wrapper takes over the identity of the pile's own handler, so asking which handler is
  // installed gives the same answer while the group is held.
  Dest->OnAfterMove.Set([this](TDeck* s, TDeck* d, TCard* c) { ReleaseHeldGroup(s, d, c); },
                        heldGroupAfterMove_.Identity());
}

void GameSession::ReleaseHeldGroup(TDeck* Source, TDeck* Dest, TCard* Card) {
  // Put the pile's own handler back first; this call runs from the wrapper being
  // replaced, so nothing below touches the wrapper's state.
  TDeck* dest = heldGroupDest_;
  // Moved into a local so that the members can be cleared before the handler is called.
  TDeckNEvent own = std::move(heldGroupAfterMove_);
  heldGroupDest_ = nullptr;
  heldGroupAfterMove_.Clear();
  dest->OnAfterMove = own;
  // Runs while the group is still open, so moves the pile's own handler makes are recorded with
  // the run.
  if (own) own(Source, Dest, Card);
  Board1->EndMoveGroup();
}

void GameSession::AcceptTableau(TDeck* D, TCard*& ACard, bool& Action, bool clicked) {
  Action = false;
  TCard* C = ACard;
  if (!C || !C->HostDeck) return;
  TDeck* S = C->HostDeck;
  if (S->Tag() == 99 || D->IsFullForClick()) return;
  // A pile that refuses cards from a kind of pile refuses them however they come, so
  // a click can never do what the drag refuses.
  if (D->DisabledTag != 0 && D->DisabledTag == S->Tag()) return;

  // Meets the piles CreateTableau makes for single-card games with spread piles that take any card
  // when empty. The run is followed by the source's Rule, as there is no GroupRule.
  if (D->AcceptCardGroup && S->AcceptCardGroup && !D->GroupRule && D->IsFreeCell) {
    if (!D->IsEmpty() && D->Rule && D->Rule(D->TopCard, C)) {
      Action = !WrapRefused(D, C);
      return;
    }
    // Only a run through free piles needs them: the move finder asks this of every pile
    // pair, and most answers come from the single card above.
    const std::vector<TDeck*> free = FreePiles(D);
    const int n = static_cast<int>(free.size());
    if (!D->IsEmpty()) {
      if (n == 0) return;
      TCard* X = C;
      int k = 0;
      // Counts in k the cards lying above X, each of which needs a free pile. The walk stops at
      // the first card that fits, at the end of the run, or where the ranks go round on a source
      // that is not Consecutive.
      while (RunsOnBelow(S->Rule, X) && !(D->Rule && D->Rule(D->TopCard, X)) &&
             (!WrapsAtBase(X->CardBelow, X) || S->Consecutive)) {
        X = X->CardBelow;
        ++k;
      }
      // Two free piles let a run of three through (k = 2); a run of four needs k = 3 and is
      // refused.
      if (!D->Rule || !D->Rule(D->TopCard, X) || k > n || WrapRefused(D, X)) return;
      Action = true;
      // Without a click this is only a question: ACard names the card that fits and the board
      // stays unchanged. On a click the cards really move, all but the last.
      if (!clicked)
        ACard = X;
      else
        PlayThroughFreePiles(D, X, free, k, ACard);
      return;
    }
    const int fill = D->FillEmpty;
    if (fill == 0) return;
    if (fill >= 1 && fill <= 13) {
      // Only the offered card is tested here; the run below it is not searched for the wanted
      // rank.
      Action = C->Rank() == fill;
      return;
    }
    Action = true;
    if (fill == -1 && clicked && S != Waste && n > 0 && S->Rule && RunsOnBelow(S->Rule, C)) {
      switch (ui_->AskEmptyColumn()) {
        case EmptyColAnswer::MoveColumn: {
          TCard* X = C;
          int k = 0;
          // Takes as much of the run as the free piles can carry: with two free, at most three
          // cards go, and the rest stay on the source.
          while (RunsOnBelow(S->Rule, X) && k < n) {
            X = X->CardBelow;
            ++k;
          }
          PlayThroughFreePiles(D, X, free, k, ACard);
          break;
        }
        case EmptyColAnswer::MoveSingleCard: break;
        default: ACard = nullptr; break;
      }
    }
    return;
  }

  // Runs that move as a unit need no free piles: it is enough to name the lowest card in ACard.
  if (S->AcceptCardGroup && D->AcceptCardGroup && S->Rule && S->GroupRule) {
    const TCardRule gr = S->GroupRule;
    auto continues = [&](TCard* X) {
      // A run also breaks where the ranks go round at the base, unless the source is Consecutive.
      return RunsOnBelow(gr, X) && (!WrapsAtBase(X->CardBelow, X) || S->Consecutive);
    };
    if (!D->IsEmpty()) {
      // Finds the card that joins the two piles: with a descending rule, a 10 on D and 9, 8, 7
      // offered by the 7, ACard becomes the 9.
      TCard* X = C;
      while (continues(X) && !(D->Rule && D->Rule(D->TopCard, X))) X = X->CardBelow;
      if (D->Rule && D->Rule(D->TopCard, X) && !WrapRefused(D, X)) {
        ACard = X;
        Action = true;
      }
      return;
    }
    if (D->FillEmpty != 0)
      OfferRunToEmpty(D->FillEmpty, gr, S, [](TCard* X) { return WrapsAtBase(X->CardBelow, X); }, ACard, Action,
                      clicked, [this] { return ui_->AskEmptyColumn(); });
    return;
  }

  if (D->IsEmpty()) {
    Action = TakesOnEmpty(D->FillEmpty, C);
    return;
  }
  // The path for piles that do not both take part in group moves: the offered card alone has to
  // fit.
  Action = D->Rule && D->Rule(D->TopCard, C) && !WrapRefused(D, C);
}

bool RuleAskPile(TCard* Top, TCard* Card) {
  if (!Top || !Card || !Top->HostDeck || !Top->HostDeck->OnAddWithRule) return false;
  TDeck* pile = Top->HostDeck;
  // The handler may replace the card it is given, so it gets a local pointer. The caller learns
  // that something can be added, not which card of the run it would be.
  TCard* c = Card;
  bool action = false;
  // Passing false for clicked keeps this a pure question: the handlers above then neither ask the
  // player nor move cards.
  pile->OnAddWithRule(pile, c, action, false);
  return action;
}

}  // namespace orv
