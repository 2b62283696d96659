// Compiled at the engine's optimisation where the build sets one (tests/CMakeLists.txt):
// the sweeps take a position after every step, and at -O0 building these strings cost
// more than the play they describe. Each routine has every call inlined (flatten): a
// string routine left as a call would run the copy the test sources made at -O0, which
// the linker meets first and keeps.

#include "support/BoardPosition.h"

#include "cardtable/PilePainter.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TBoardItem.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orv::test {

// Appended piece by piece: a literal added to a temporary string, inlined into the
// many callers of an optimised build, draws GCC 12's false -Wrestrict.
[[gnu::flatten]] std::string At(const TBoardItem& Item) {
  std::string at = "@";
  at += std::to_string(Item.Left());
  at += ',';
  at += std::to_string(Item.Top());
  return at;
}

[[gnu::flatten]] std::string BoardPosition(const TBoard& b, bool Whole) {
  const bool CardsOnly = !Whole;
  std::string out = CardsOnly ? std::string()
                              : "score " + std::to_string(b.Score()) + " pass " + std::to_string(b.Rotation_Counter()) +
                                    "/" + std::to_string(b.Rotation_Number) + "\n";
  for (TDeck* d : b.Decks()) {
    out += std::to_string(d->DeckID()) + ":";
    std::vector<TCard*> cs;
    for (TCard* c = d->TopCard; c; c = c->CardBelow) cs.push_back(c);
    for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
      const TCard& c = **it;
      out += (c.Face() ? " " : " ~") + std::to_string(c.CardID());
      // A card covered by the cards above it shows nowhere.
      if (Whole && c.Visible()) out += At(c);
    }
    if (CardsOnly) {
      out += "\n";
      continue;
    }
    out += " | base " + std::to_string(d->CardVal()) + " fill " + std::to_string(d->FillEmpty) + " look " +
           std::to_string(d->ShowEmpty()) + " tag " + std::to_string(d->Tag()) + " decktag " +
           std::to_string(d->DeckTag) + " lock " + std::to_string(d->DisabledTag) + " max " +
           std::to_string(d->MaxCardCount) + (d->Wait ? " wait" : "") + (d->AvoidInClickMove ? " avoid" : "") + " | " +
           (d->Visible() ? "shown" : "hidden") +
           (d->Enabled() ? "" : " disabled");
    // An empty pile that draws no mark shows nowhere, wherever it lies.
    if (d->Visible() && PileShowsEmpty(*d) && EmptyMarkFor(*d).any()) out += " empty" + At(*d);
    out += " tip \"" + d->TipString.toStdString() + "\" empty tip \"" + d->EmptyDeckTipString.toStdString() + "\"\n";
  }
  if (CardsOnly) return out;
  for (TBoardItem* i : b.Components())
    if (i->ItemKind() == TBoardItem::Kind::Button)
      out += "button \"" + static_cast<TBoardButton*>(i)->Caption.toStdString() + "\" " +
             (i->Visible() ? "shown" : "hidden") + (i->Enabled() ? "" : " disabled") + At(*i) + "\n";
  return out;
}

[[gnu::flatten]] std::string PileWiring(const TBoard& b) {
  std::string out;
  auto id = [](const auto& Slot) {
    if (!Slot) return std::string("-");
    const void* i = Slot.Identity();
    return i ? std::to_string(reinterpret_cast<std::uintptr_t>(i)) : std::string("?");
  };
  auto rule = [](TCardRule r) {
    return r ? std::to_string(reinterpret_cast<std::uintptr_t>(r)) : std::string("-");
  };
  for (const TDeck* d : b.Decks()) {
    out += std::to_string(d->DeckID()) + ": at " + std::to_string(d->VLeft()) + "," + std::to_string(d->VTop()) +
           " steps " + std::to_string(d->VShift()) + "," + std::to_string(d->GShift()) + "," +
           std::to_string(d->VBShift()) + "," + std::to_string(d->GBShift()) + (d->FlatPile() ? " flat" : "") +
           " tag " + std::to_string(d->Tag()) + " rule " + rule(d->Rule) + " select " + id(d->OnSelect) +
           " empty " + id(d->OnEmptySelect) + " add " + id(d->OnAddWithRule) + " double " + id(d->OnDoubleSelect) +
           " after " + id(d->OnAfterMove) + " drag " + id(d->OnDragSelect) + "," + id(d->OnDragRule) + " before " +
           id(d->OnBeforeMove) + (d->AcceptCardGroup ? " groups" : "") + "\n";
  }
  return out;
}

[[gnu::flatten]] std::string BoardLook(const TBoard& b) {
  std::string out;
  std::vector<const TCard*> cs;
  for (const TDeck* d : b.Decks()) {
    cs.clear();
    for (const TCard* c = d->TopCard; c; c = c->CardBelow) cs.push_back(c);
    for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
      if (!(*it)->Face()) out += '~';
      out += static_cast<char>('@' + (*it)->Rank());
      out += static_cast<char>('0' + (*it)->Suit());
    }
    out += '\n';
  }
  return out;
}

}  // namespace orv::test
