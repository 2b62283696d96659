#pragma once

// What a rules page can say from the game itself: the variation is dealt headlessly
// (with fixed seeds, so that what changes from deal to deal is not stated as a rule)
// and its board read: the piles by kind with their card counts and faces, the tips the
// status bar shows for them, the redeal budget, the board's buttons, the score after
// the first check tick and whether the Autoplay command is offered. The tips' rules
// are tried on the same deals (RuleTrials.h) and stated only where they held.

#include "games/GameSet.h"
#include "session/PileNames.h"
#include "session/PlayCommands.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace orv {
class TDeck;
}

namespace orv::helpgen {

struct GameTrials;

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

struct ShownPile {
  TDeck* Deck = nullptr;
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

// Whether a sentence of a tip the game shows for its piles of Kind is one the page
// leaves out untried: a few tips say what a click on the stock does, which the trials
// do not try; where such a sentence is wrong, a table read against the game's code
// says so, with the reason. Every other sentence is tried (Claims.h).
bool TipSentenceHolds(int Game, PileKind Kind, const QString& Sentence);

// A tip as a page prints it: the status bar separates its sentences by runs of blanks;
// each becomes a sentence of its own.
QStringList TipSentences(const QString& Tip);

// One tip pair that some piles of a kind share, as the page states it: the sentences
// the trials found to hold (or could not try), and in place of those that failed, a
// sentence in the page's own words on what the piles take.
struct TipVariant {
  QString CardsTip;   // the pile with cards
  QString EmptyTip;   // the empty pile
  int Piles = 0;
  QStringList CardsCut, EmptyCut;  // the tip's sentences left out
  QStringList CutWhy;              // for each, cards then empty, what the piles did instead
  std::vector<int> At;             // the piles, by index in the shown piles
};

struct KindFacts {
  PileKind Kind = PileKind::Other;
  PileName Name;
  bool Later = false;  // the piles appear later in the game
  int Piles = 0;
  // Cards per pile at the deal in board order, when the same in every deal dealt.
  std::vector<int> Counts;
  bool CountsFixed = true;
  int Total = 0;
  bool TotalFixed = true;
  QString Faces;     // "face down", "face up", "only the top card face up", ...
  QString Starters;  // the cards a foundation kind holds at the deal, in words
  std::vector<TipVariant> Tips;
  bool FoundationLook = false;  // scores like a foundation
  bool AutoScore = true;
};

struct GameFacts {
  int Game = -1;
  bool Dealt = false;
  std::vector<KindFacts> Kinds;
  int Cards = 0;          // on the board at the deal, in play
  int OutOfPlay = 0;      // set aside by the deal
  std::vector<int> RankCounts = std::vector<int>(14);  // cards of each rank (1..13) on the board at the deal
  bool HasStock = false;
  QString Redeals;        // "No redeal", "One redeal", "2 redeals", "Unlimited redeals"
  bool ShowRedeals = false;
  QStringList Buttons;    // captions as the player reads them
  QStringList LaterButtons;  // on the board but hidden at the deal
  bool BaseFromDeal = false;  // a tip names a rank by the base rank the deal chooses
  bool RankFromDeal = false;  // a tip names a rank the deal chooses otherwise
  bool Autoplay = false;  // the Autoplay command is offered
  bool KeepsScore = false;
  // The score after the deal's first check tick, lowest and highest over the deals.
  int StartScore = 0, StartScoreHigh = 0;
  bool StartScoreFixed = true;
  // The score of the cards as dealt, before that tick, where every deal had the same
  // and the tick never took from it.
  std::optional<int> DealtScore;
  bool StandardScore = false;  // every foundation-look pile scores its cards
  int FoundationPoints = 0;
};

// Deals games on a session of its own. Not thread-safe; one at a time.
class FactsDealer {
 public:
  // Deals: the shuffles each game is dealt with (the first is the one a page's numbers
  // come from); Moves: the random moves tried after each deal.
  explicit FactsDealer(int Deals = kDeals, int Moves = kMoves, std::uint32_t FirstSeed = 1);
  ~FactsDealer();
  GameFacts Facts(int Game);
  // What the piles took in the last game's trials.
  const GameTrials& Trials() const { return *trials_; }
  static constexpr int kDeals = 20, kMoves = 8;
  // Deals a starting score that looks fixed is read on.
  static constexpr int kScoreDeals = 100;

 private:
  class Session;
  void FreshSession();
  std::vector<std::uint32_t> seeds_;
  int moves_;
  std::unique_ptr<ScriptedUiPort> ui_;
  std::unique_ptr<Session> game_;
  std::unique_ptr<ScriptedCommandsUi> commandsUi_;
  std::unique_ptr<PlayCommands> commands_;
  std::unique_ptr<GameTrials> trials_;
};

}  // namespace orv::helpgen
