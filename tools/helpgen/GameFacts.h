#pragma once

// What a rules page can say from the game itself: the variation is dealt headlessly
// (with fixed seeds, so that what changes from deal to deal is not stated as a rule)
// and its board read: the piles by kind with their card counts and faces, the tips the
// status bar shows for them, the redeal budget, the board's buttons, the score after
// the first check tick and whether the Autoplay command is offered. The tips' rules
// are tried on the same deals (RuleTrials.h) and stated only where they held.

#include "Piles.h"

#include "games/GameSet.h"
#include "session/PlayCommands.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace orv::helpgen {

struct GameTrials;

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

// The Why of a sentence left out because the pile only shows cards.
QString DisplayPileWhy();
// Whether Why, the reason a sentence was left out, is something a trial saw the game
// do against the words (a card they forbid went, one they name was refused), not a
// want of trials, of a player's move or of any play on the pile.
bool ContradictedBy(const QString& Why);

struct GameFacts {
  int Game = -1;
  bool Dealt = false;
  std::vector<KindFacts> Kinds;
  std::vector<PileKind> PileKinds;  // of the shown piles of the first deal, by index, as the page names them
  // By index: a pile under another that a player never sees nor plays to
  // (CoveredPiles), which the page neither counts nor describes.
  std::vector<char> Covered;
  // The piles, by index, that the page lists as the stock though the game's stock is
  // another pile (GameStock): their tip speaks of the stock, where their cards come
  // from, and names them by it instead of by what they are.
  std::vector<int> NamedByTip;
  int Cards = 0;          // on the board at the deal, in play
  int OutOfPlay = 0;      // set aside by the deal
  std::vector<int> RankCounts = std::vector<int>(14);  // cards of each rank (1..13) on the board at the deal
  // The packs the deal's cards come from: the most copies of any one card on the board
  // (the game table's count may be more than the game deals); 0 where it dealt none.
  int Packs = 0;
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
  int RowsJoined = 0;  // lines of piles of one kind that read alike once their cuts were made, joined
  bool FoundationCardsLeave = false;  // a player was seen to take a card off a foundation-look pile
  int FoundationPoints = 0;
};

// The packs the cards on S's board come from: the most copies of any one card.
int DealtPacks(const GameSession& S);

// Deals games on a session of its own. Not thread-safe; one at a time.
class FactsDealer {
 public:
  // Deals: the shuffles each game is dealt with (the first is the one a page's numbers
  // come from); Moves: the random moves tried after each deal.
  explicit FactsDealer(int Deals = kDeals, int Moves = kMoves, std::uint32_t FirstSeed = 1);
  ~FactsDealer();
  GameFacts Facts(int Game);
  // Whether every shuffle deals the same piles in the same places, as the trials need
  // to hold a page's words to the piles by place; only deals, tries nothing.
  bool SameLayout(int Game);
  // What the piles took in the last game's trials.
  const GameTrials& Trials() const { return *trials_; }
  static constexpr int kDeals = 20, kMoves = 8;
  // Deals a starting score that looks fixed is read on.
  static constexpr int kScoreDeals = 100;
  // Deals more, the steered moves of each, and the moves in a row that get nowhere
  // before one stops, that a game plays where its trials left some rule of its piles
  // untried.
  static constexpr int kMoreDeals = 8, kMoreMoves = 300, kMoreIdle = 100;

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
