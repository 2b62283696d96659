// The tableau drag pair that CreateTableau puts on spread tableau piles: which group
// may be lifted, and where it may be dropped. Click moves go through AcceptTableau.
#include "session/GameSession.h"

#include "cardtable/Rules.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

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
    int n = 0;
    for (TCard* c = Source; c; c = c->CardAbove()) ++n;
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
           !(WrapsAtBase(D->TopCard, Source) && D->ShowEmpty() != 1 && !D->Consecutive);
}

}  // namespace orv
