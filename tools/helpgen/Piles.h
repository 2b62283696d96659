#pragma once

// The piles of a dealt game as a rules page speaks of them: what each is to the player
// (its kind), the name the game gives it where the kind's word would not do, and the
// ranks its empty-pile words name. The trials (RuleTrials.h) and the facts of a page
// (GameFacts.h) both stand on this; it stands on the session alone.

#include "session/GameSession.h"
#include "session/PileNames.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orv {
class TDeck;
}

namespace orv::helpgen {

// The kinds a page lists, in the order it lists them: what a pile is to the player.
using PileKind = PileRole;

// "Stock", "Foundations", ... as a page heads the kind (Piles: how many there are).
QString KindLabel(PileKind Kind, int Piles);

// The name a game gives some of its piles where the kind's own word would not tell the
// player which piles are meant ("Locked cards", "Queen piles").
// For: what the piles are for, where the game shows no tip for them.
struct PileName {
  const char* One = nullptr;
  const char* Many = nullptr;
  const char* For = nullptr;
};

// What piles without a tip are for: the game's own words, else the kind's.
QString PileUse(PileKind Kind, const PileName& Name);

// Deck stands only until the next move, click or check tick: a step of the game may
// free piles or lay the board out anew (a game lost at its check tick empties the
// board). The pile is known by Id, its number on the board, and FindAgain looks it up
// after each step.
struct ShownPile {
  TDeck* Deck = nullptr;
  int Id = 0;
  PileKind Kind = PileKind::Other;
  PileName Name;        // empty: the kind's word
  bool Later = false;   // hidden at the deal, shown later in the game
};

// The heading of a row of Piles piles of the kind and name.
QString PileLabel(PileKind Kind, const PileName& Name, int Piles);
inline QString PileLabel(const ShownPile& P, int Piles) { return PileLabel(P.Kind, P.Name, Piles); }

// The piles of the dealt game that a player sees (or will see), in board order, each
// with its kind. The kind is the one the game's own tip names for the pile ("Build the
// Tableau ...", "Play cards from the Reserve ...", "Each Cell ..."), else the one its
// slot in the session says, else a pile with the foundation look is a foundation.
// Where a game's tip or slot names a pile wrongly (a reserve whose tip speaks of the
// waste, foundations that carry another game's tip), the game's own naming of its
// piles (session/PileNames.h) overrides that. Piles that are hidden, or empty without any tip or mark (the
// parts of a deal), are left out, and so is the fan of a three-card waste, which lies
// on the waste; a hidden pile the game shows later is kept, marked Later.
std::vector<ShownPile> ShownPiles(const GameSession& Session);

// The one pile a game deals from as its stock: its stock, where the page lists it, else
// the face-up stock some games keep in the waste's place; nullptr where it has none.
const TDeck* GameStock(const GameSession& Session);

// Each pile of Shown looked up again by its number after a step of the game. False
// where the deal is gone (the board emptied) or some pile with it: the piles it lost
// are left without a Deck, and the position is no longer the deal's.
bool FindAgain(const GameSession& Session, std::vector<ShownPile>& Shown);

// The rank an empty pile's tip names (1 Ace .. 13 King), or 0 where it names none.
int EmptyTipRank(const TDeck& Deck);

// The base rank of a deal: the rank of the bottom card of the first foundation that
// holds a card at the deal; 0 when every foundation starts empty.
int DealtBaseRank(const std::vector<ShownPile>& Piles);

// The words that stand in an empty-pile tip for a rank the deal chooses, from the
// rank's distance up from the base rank (0 the base itself, 12 the rank below it; -1
// when it keeps no fixed distance): "a card of the base rank", "a card 2 ranks above
// the base", ...
QString DealtRankWords(int Offset);

// A tip as a page prints it: the status bar separates its sentences by runs of blanks;
// each becomes a sentence of its own.
QStringList TipSentences(const QString& Tip);

}  // namespace orv::helpgen
