// The drag pairs: which group may be lifted from a pile, and where it may be dropped.
// CreateTableau puts the tableau pair on spread tableau piles; setups install the pairs
// for particular building rules themselves. Click moves go through AcceptTableau, or,
// for the loose groups at the end, through the games' own acceptance rules.
#include "session/GameSession.h"

#include "cardtable/Rules.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

// The rule a pair of cards must follow (lower card first). Pile is the pile whose own
// rule counts: the source pile when lifting, the target when dropping.
using PairTest = bool (*)(const GameSession& S, const TDeck* Pile, TCard* Lower, TCard* Upper);

template <TCardRule Rule>
bool Fixed(const GameSession&, const TDeck*, TCard* Lower, TCard* Upper) {
  return Rule(Lower, Upper);
}

bool DownAlternate(const GameSession&, const TDeck*, TCard* Lower, TCard* Upper) {
  return RuleDown(Lower, Upper) && RuleAlternateColor(Lower, Upper);
}

bool PileRule(const GameSession&, const TDeck* Pile, TCard* Lower, TCard* Upper) {
  return Pile && Pile->Rule && Pile->Rule(Lower, Upper);
}

bool FirstTableauRule(const GameSession& S, const TDeck*, TCard* Lower, TCard* Upper) {
  return PileRule(S, S.SlotAt(GameSession::TableauSlots, 1), Lower, Upper);
}

bool RunOrSet(const GameSession&, const TDeck*, TCard* Lower, TCard* Upper) {
  return RuleDownInSuitNotBase(Lower, Upper) || RuleSameRank(Lower, Upper);
}

// How many cards a group may hold besides its lowest: unlimited, or as many as there
// are empty tableau piles, or tableau piles that are empty or show a face-down card.
enum class GroupLimit { None, EmptyTableau, OpenPiles };

// Tableau piles (slots 241 up to the first pile's count) other than Except that are
// empty, or with Open also those whose top card is face down.
int CountTableau(const GameSession& S, const TDeck* Except, const TDeck* Except2, bool Open) {
  const TDeck* first = S.SlotAt(GameSession::TableauSlots, 1);
  const int n = first ? first->DeckTag : 0;
  int count = 0;
  for (int i = 1; i <= n; ++i) {
    const TDeck* t = S.SlotAt(GameSession::TableauSlots, i);
    if (!t || t == Except || t == Except2) continue;
    if (t->IsEmpty() || (Open && !t->TopCard->Face())) ++count;
  }
  return count;
}

struct SelectShape {
  PairTest Test;
  GroupLimit Limit = GroupLimit::None;
  bool BaseStops = true;  // a pair whose lower card has the pile's base rank ends the group
};

// Lifting: a lone top card always goes; a group only while every pair from the top
// down to Source passes the test and the group fits the limit.
void SelectGroup(const GameSession& S, TCard* Source, bool& Action, const SelectShape& Shape) {
  Action = true;
  TDeck* P = Source ? Source->HostDeck : nullptr;
  if (!P || Source == P->TopCard) return;
  const int limit = Shape.Limit == GroupLimit::None ? -1
                                                    : CountTableau(S, P, nullptr, Shape.Limit == GroupLimit::OpenPiles);
  int size = 1;
  for (TCard* upper = P->TopCard; upper != Source; upper = upper->CardBelow) {
    TCard* lower = upper->CardBelow;
    ++size;
    if (!lower || (Shape.BaseStops && P->CardVal() != -1 && lower->Rank() == P->CardVal()) ||
        !Shape.Test(S, P, lower, upper) || (limit >= 0 && size > limit + 1)) {
      Action = false;
      return;
    }
  }
}

// Dropping: the target's DisabledTag and, on an empty target, its FillEmpty decide as
// for the tableau pair; on a card the pair test decides, and a base-rank card takes
// nothing except on a foundation.
void DropGroup(const GameSession& S, TCard* Source, TDeck* D, bool& Action, PairTest Test, GroupLimit Limit) {
  Action = false;
  TDeck* P = Source ? Source->HostDeck : nullptr;
  if (!P || !D) return;
  if (D->DisabledTag != 0 && D->DisabledTag == P->Tag()) return;
  const int n = GameSession::GroupSize(Source);
  if (Limit == GroupLimit::EmptyTableau) {
    // An empty target is one of the empty piles the group needs.
    const int room = CountTableau(S, P, nullptr, false) + (D->IsEmpty() ? 0 : 1);
    if (n > room) return;
  } else if (Limit == GroupLimit::OpenPiles) {
    if (n > CountTableau(S, P, D, true) + 1) return;
    if (D->TopCard && !D->TopCard->Face()) {
      Action = true;
      return;
    }
  }
  if (D->IsEmpty()) {
    const int fill = D->FillEmpty;
    if (fill == -2)
      Action = Source == P->TopCard;
    else if (fill == -1)
      Action = true;
    else if (fill >= 1 && fill <= 13)
      Action = Source->Rank() == fill;
    return;
  }
  // A base-rank card takes cards only on a pile with the foundation look, which a
  // tableau may wear too (Curds and Whey's piles, whose King takes its Queen).
  Action = Test(S, D, D->TopCard, Source) && !(D->TopCard->Rank() == D->CardVal() && !WearsFoundationLook(*D));
}

}  // namespace

void GameSession::DragSelectDownAlternate(TCard* Source, bool& Action) {
  SelectGroup(*this, Source, Action, {DownAlternate});
}
void GameSession::DragRuleDownAlternate(TCard* Source, TDeck* Dest, bool& Action) {
  DropGroup(*this, Source, Dest, Action, DownAlternate, GroupLimit::None);
}
void GameSession::DragSelectDown(TCard* Source, bool& Action) { SelectGroup(*this, Source, Action, {Fixed<RuleDown>}); }
void GameSession::DragRuleDown(TCard* Source, TDeck* Dest, bool& Action) {
  DropGroup(*this, Source, Dest, Action, Fixed<RuleDown>, GroupLimit::None);
}
void GameSession::DragSelectDownInSuit(TCard* Source, bool& Action) {
  SelectGroup(*this, Source, Action, {Fixed<RuleDownInSuit>});
}
void GameSession::DragSelectDownSameColor(TCard* Source, bool& Action) {
  SelectGroup(*this, Source, Action, {Fixed<RuleDownSameColor>});
}
void GameSession::DragSelectDownSuitCycle(TCard* Source, bool& Action) {
  SelectGroup(*this, Source, Action, {Fixed<RuleDownSuitCycle>});
}
void GameSession::DragRuleDownSuitCycle(TCard* Source, TDeck* Dest, bool& Action) {
  DropGroup(*this, Source, Dest, Action, Fixed<RuleDownSuitCycle>, GroupLimit::None);
}
void GameSession::DragSelectByPileRule(TCard* Source, bool& Action) {
  SelectGroup(*this, Source, Action, {PileRule});
}
void GameSession::DragRuleByPileRule(TCard* Source, TDeck* Dest, bool& Action) {
  DropGroup(*this, Source, Dest, Action, PileRule, GroupLimit::None);
}
void GameSession::DragSelectByFreeCells(TCard* Source, bool& Action) {
  SelectGroup(*this, Source, Action, {FirstTableauRule, GroupLimit::EmptyTableau});
}
void GameSession::DragRuleByFreeCells(TCard* Source, TDeck* Dest, bool& Action) {
  DropGroup(*this, Source, Dest, Action, FirstTableauRule, GroupLimit::EmptyTableau);
}
void GameSession::DragSelectByOpenPiles(TCard* Source, bool& Action) {
  SelectGroup(*this, Source, Action, {FirstTableauRule, GroupLimit::OpenPiles});
}
void GameSession::DragRuleByOpenPiles(TCard* Source, TDeck* Dest, bool& Action) {
  DropGroup(*this, Source, Dest, Action, FirstTableauRule, GroupLimit::OpenPiles);
}
void GameSession::DragRuleDownInSuitOrSameRank(TCard* Source, TDeck* Dest, bool& Action) {
  DropGroup(*this, Source, Dest, Action, RunOrSet, GroupLimit::None);
}

// The whole pile, lifted by its bottom card, as one run up in suit.
void GameSession::DragSelectWholePileUpInSuit(TCard* Source, bool& Action) {
  TDeck* P = Source ? Source->HostDeck : nullptr;
  Action = P && Source == P->BottomCard();
  if (Action) SelectGroup(*this, Source, Action, {Fixed<RuleUpInSuit>, GroupLimit::None, false});
}

// A group of two or more starts with the rank an empty pile is filled with.
void GameSession::DragSelectFromFillRank(TCard* Source, bool& Action) {
  TDeck* P = Source ? Source->HostDeck : nullptr;
  SelectGroup(*this, Source, Action, {PileRule});
  if (Action && P && Source != P->TopCard && Source->Rank() != P->FillEmpty) Action = false;
}

// A run down in suit or a set of one rank: the top pair says which, the rest follow it.
void GameSession::DragSelectDownInSuitOrSameRank(TCard* Source, bool& Action) {
  TDeck* P = Source ? Source->HostDeck : nullptr;
  Action = true;
  if (!P || Source == P->TopCard) return;
  TCard* top = P->TopCard;
  if (!top->CardBelow) {
    Action = false;
    return;
  }
  const TCardRule kind = RuleDownInSuitNotBase(top->CardBelow, top) ? RuleDownInSuitNotBase
                         : RuleSameRank(top->CardBelow, top)        ? RuleSameRank
                                                                    : nullptr;
  if (!kind) {
    Action = false;
    return;
  }
  for (TCard* upper = top; upper != Source; upper = upper->CardBelow)
    if (!upper->CardBelow || !kind(upper->CardBelow, upper)) {
      Action = false;
      return;
    }
}

// A complete suit leaves the tableau only as a whole pile: thirteen cards with the King
// at the bottom. (Thirteen cards alone would let a King run lying on other cards go
// to a foundation as a partial suit that could never leave it.)
void GameSession::DragRuleFullSequenceToEmpty(TCard* Source, TDeck* Dest, bool& Action) {
  TDeck* P = Source ? Source->HostDeck : nullptr;
  Action = P && Dest && Dest->IsEmpty() && Source->Rank() == 13 && P->DuzizCount() == 13 &&
           Source == P->BottomCard();
}

void GameSession::DragSelectTableau(TCard* Source, bool& Action) {
  Action = true;
  TDeck* P = Source ? Source->HostDeck : nullptr;
  if (!P || Source == P->TopCard) return;
  const int free = static_cast<int>(FreePiles(nullptr, P).size());
  int size = 1;
  for (TCard* upper = P->TopCard; upper != Source; upper = upper->CardBelow) {
    TCard* lower = upper->CardBelow;
    if (!lower) {  // Source is not in this pile
      Action = false;
      return;
    }
    ++size;
    if (P->CardVal() != -1 && WrapsAtBase(lower, upper) && !P->Consecutive && P->GroupRule != RuleAnyCard) {
      Action = false;
      return;
    }
    if (!P->GroupRule && !P->AcceptCardGroup) {
      Action = false;
      return;
    }
    if (P->GroupRule) {
      if (!P->GroupRule(lower, upper)) {
        Action = false;
        return;
      }
    } else if (!P->Rule || !P->Rule(lower, upper) || size > free + 1) {
      Action = false;
      return;
    }
  }
}

void GameSession::DragRuleTableau(TCard* Source, TDeck* D, bool& Action) {
  Action = false;
  TDeck* P = Source ? Source->HostDeck : nullptr;
  if (!P || !D) return;
  if (!P->GroupRule && P->IsFreeCell) {
    const int n = GroupSize(Source);
    int f = static_cast<int>(FreePiles(nullptr, P).size());
    if (D->IsFreeCell && D->IsEmpty()) --f;
    if (n > f + 1) return;
  }
  if (D->DisabledTag != 0 && D->DisabledTag == P->Tag()) return;
  if (D->IsEmpty()) {
    const int fill = D->FillEmpty;
    if (fill == -2)
      Action = Source == P->TopCard;
    else if (fill == -1)
      Action = true;
    else if (fill >= 1 && fill <= 13)
      Action = Source->Rank() == fill;
    return;
  }
  Action = D->Rule && D->Rule(D->TopCard, Source) &&
           !(WrapsAtBase(D->TopCard, Source) && !WearsFoundationLook(*D) && !D->Consecutive);
}

int GameSession::GroupSize(const TCard* Card) {
  int n = 0;
  for (const TCard* c = Card; c; c = c->CardAbove()) ++n;
  return n;
}

// --- loose groups: any card with whatever lies on it ---

void GameSession::GiveLooseGroupDrags(TDeck* Pile) {
  Pile->OnDragSelect = Handler<&GameSession::DragSelectAnyGroup>(this);
  Pile->OnDragRule = Handler<&GameSession::DragRuleLiftedCard>(this);
}

void GameSession::DragSelectAnyGroup(TCard* Source, bool& Action) { Action = Source && Source->HostDeck; }

// The destination's own rule on the lifted card; a rule that would rather take a card
// further down the source pile is a refusal here, since the drag lifts this one.
void GameSession::DragRuleLiftedCard(TCard* Source, TDeck* Dest, bool& Action) {
  Action = false;
  TDeck* P = Source ? Source->HostDeck : nullptr;
  if (!P || !Dest || !Dest->OnAddWithRule) return;
  if (Source != P->TopCard && !Dest->AcceptCardGroup) return;
  TCard* offered = Source;
  bool accepted = false;
  Dest->OnAddWithRule(Dest, offered, accepted, false);
  Action = accepted && offered == Source;
}

bool GameSession::OfferCardOrLooseGroup(TDeck* Dest, TCard*& ACard, const std::function<bool(TCard*)>& Fits) {
  if (!ACard) return false;
  if (Fits(ACard)) return true;
  TDeck* P = ACard->HostDeck;
  if (!P || P == Dest || ACard != P->TopCard || !Dest->AcceptCardGroup ||
      !P->OnDragSelect.Is(HandlerId<&GameSession::DragSelectAnyGroup>()))
    return false;
  for (TCard* c = ACard->CardBelow; c && c->Face(); c = c->CardBelow)
    if (Fits(c)) {
      ACard = c;
      return true;
    }
  return false;
}

}  // namespace orv
