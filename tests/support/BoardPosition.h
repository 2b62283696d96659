#pragma once

// A whole board as text, for comparing positions: every pile in creation order, its
// number and its cards bottom up (face down marked ~), one pile a line.

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <string>
#include <vector>

namespace orv::test {

inline std::string BoardPosition(const TBoard& b) {
  std::string out;
  for (TDeck* d : b.Decks()) {
    out += std::to_string(d->DeckID()) + ":";
    std::vector<TCard*> cs;
    for (TCard* c = d->TopCard; c; c = c->CardBelow) cs.push_back(c);
    for (auto it = cs.rbegin(); it != cs.rend(); ++it)
      out += ((*it)->Face() ? " " : " ~") + std::to_string((*it)->CardID());
    out += "\n";
  }
  return out;
}

}  // namespace orv::test
