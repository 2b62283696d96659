#pragma once

// A whole board as text, for comparing positions: the score and the redeal counters,
// then every pile in creation order, one a line: its number, its cards bottom up (face
// down marked ~), every property of the pile that a rule or handler reads (base rank,
// empty-pile rule, look, tags, building lock, capacity, safe-only play, a pile a click
// move passes over), and what a player sees of it: where each card shows, whether the
// pile is shown and takes the mouse, where its empty mark lies, and its tips; then the
// board's buttons as they show. A difference shows pile by pile. Without Whole, the piles' cards only.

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
inline std::string At(const TBoardItem& Item) {
  std::string at = "@";
  at += std::to_string(Item.Left());
  at += ',';
  at += std::to_string(Item.Top());
  return at;
}

inline std::string BoardPosition(const TBoard& b, bool Whole = false) {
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

// How each pile is wired, one a line in creation order: its place on the virtual table,
// its card steps, and which routine answers each of its events (by identity, so two
// boards of one process compare). What the player cannot see of a pile, but a click, a
// drop or the next card laid on it finds: a position reached again must have it as it was.
inline std::string PileWiring(const TBoard& b) {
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

// What lies where, pile by pile bottom up, every card by its rank and suit (face down
// marked ~) and not by which pack it came from: the two packs' identical cards alike.
// Short, as sweeps take it after every step.
inline std::string BoardLook(const TBoard& b) {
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
