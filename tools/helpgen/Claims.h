#pragma once

// The rules a page states about what a pile takes, read as claims that the trials can
// hold against what the piles did (RuleTrials.h): what an empty pile takes, how cards
// are built on a pile, which runs move as a unit, how many cards a pile holds, and
// where a pile's cards may go. The status bar's texts and the page's own replacement
// sentences are read alike, so that both are tried.

#include "RuleTrials.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace orv::helpgen {

class HelpTexts;

struct Claim {
  enum class Type {
    EmptyRanks,    // an empty pile takes only these ranks
    EmptyAny,      // an empty pile takes any card (from these kinds of pile, where named)
    EmptyNothing,  // an empty pile takes nothing from the player
    Build,         // cards are built on the pile in this order
    NoBuilding,    // nothing goes on a pile that holds cards
    NoBuildingWithin,  // nothing goes on it from a pile of its own kind
    Group,         // runs of this shape move as a unit
    Capacity,      // a pile holds at most this many cards
    Sources,       // cards of these piles go to piles of these kinds
    Click,         // a click on the pile does something with its cards
  };
  Type Kind = Type::EmptyAny;
  std::set<int> Ranks;        // EmptyRanks; empty with RankFromTip
  bool RankFromTip = false;   // the rank the pile's own text names at the time
  bool SingleOnly = false;    // a run does not go there
  std::set<PileKind> From;    // EmptyAny: only from these; Sources: the pile it speaks of
  std::set<PileKind> To;      // Sources
  std::uint16_t Shape = 0;    // Build and Group: any of these RunShape bits
  int Step = 1;               // Build: ranks apart (13 wraps)
  bool SameRank = false;      // Build: a card of the same rank also goes
  bool SuitOnly = false;      // Build: any card of the suit goes, in any order
  std::vector<int> Order;     // Build: ranks in the order they go on
  int TurnRank = 0;           // Build: up and then down: the rank where it turns, whose second card goes on the first
  bool AnyRun = false;        // Group: runs move whatever their order
  int Most = 0;               // Capacity
  int Each = 0;               // Click: cards the click puts on each pile it deals to, 0 unsaid
  int UpTo = 0;               // Click: the piles it deals to hold this many cards afterwards, 0 unsaid
  bool AnyPile = false;       // Click: the words name no pile ("turn over a card"): any pile counts
  bool Above = false;         // Sources: only to the pile of a kind of To directly above the pile
  bool Only = false;          // Sources: the pile's cards go to no other kind of pile
  std::optional<PileKind> Names;  // the kind of pile the words name, where they name one
  bool Always = false;        // words of the page's own text, which hold at every stage of a game
  std::uint8_t Stage = 0;     // Stage bits: the rule holds in positions of the stages that have them
  std::uint8_t Until = 0;     // Stage bits: the rule holds in positions of the stages without them
};

// Whether a position of the stage (Stage bits) is one the claim speaks of.
inline bool InStage(const Claim& C, std::uint8_t Stage) { return (Stage & C.Stage) == C.Stage && !(Stage & C.Until); }

// The words that open a rule holding from a stage of the game on (one Stage bit): "Once
// a foundation is started", "Once the stock has run out", "Once the reserve is empty".
QString StageWords(std::uint8_t Stage);
// The words that open a rule holding until a stage of the game (one Stage bit): "Until a
// foundation is started", "Until the stock has run out", "Until the reserve is empty".
QString UntilWords(std::uint8_t Stage);
// Sentence opened by the words of a stage (Until: the words until it), its first letter
// made small: "Once a foundation is started, build the Tableau up in suit."
QString InStageWords(std::uint8_t Stage, bool Until, const QString& Sentence);
// Sentences as a page's line prints them, one after the other: sentences in a row that
// open with the same stage's words say them once, each one's own words after a colon,
// apart by semicolons ("Once a foundation is started: build the Tableau down by
// alternate color; group in sequence down by alternate color may be moved as a unit."),
// where LineSentences reads them back as they were.
QString LineText(const QStringList& Sentences);
// The sentences a printed line (one part of it: the piles' or the empty pile's) states,
// each whole with its stage's words as InStageWords opens it: LineText read back.
QStringList LineSentences(const QString& Text);

// The claim a sentence makes, or nothing where it states no rule that can be tried
// (pairs to discard, what a click does, automatic fills). Empty: the sentence is one
// the pile shows, or the page states, for the pile when it is empty.
std::optional<Claim> ReadClaim(const QString& Sentence, bool Empty);

enum class Verdict { Holds, Fails, Untried };

struct Judgement {
  Verdict Result = Verdict::Untried;
  QString Why;  // for a failure: what the pile did instead
};

// The kind of pile a hand-written sentence on empty piles speaks of ("An empty tableau
// pile takes ..."), where it names one of the kinds.
std::optional<PileKind> EmptyPileNamed(const QString& Sentence);

// The runs a hand-written sentence says move as a unit on the tableau ("Only runs of
// one suit can be moved together."), as a claim; nothing for other sentences.
std::optional<Claim> ReadRunWords(const QString& Sentence);

// The hand-written sentences of a page's text (its own or its family's) on what an
// empty pile takes ("An empty foundation takes only an Ace."), on which runs move as a
// unit and on where a pile's cards go only ("A cell card plays only to a
// foundation."), each judged against the trials of this game for every pile of the
// kind it names, or of the name the page gives some piles (GameTrials::Names); a
// sentence that names two kinds of pile is judged for each. None where the deals
// showed piles of other shapes.
struct JudgedSentence {
  QString Sentence;
  Judgement Result;
};
std::vector<JudgedSentence> JudgeHandWords(const QString& Text, const GameTrials& Trials);
// Those of the sentences JudgeHandWords reads that the trials confirm in some stages of
// the game and contradict in others (JudgeByStage), each with what the piles did against
// them.
std::vector<JudgedSentence> StageBoundWords(const QString& Text, const GameTrials& Trials);

// The words of a page that a line may point to (the rules below its pile lines), and
// whether they tell what some piles take.
// The line of piles whose status bar words the game does not always play, where the
// hand-written rules below tell what the piles take (Cards) and what an empty one takes
// (Empty); without such a rule the line says only the first sentence.
extern const char* const WordsDoNotHold;
extern const char* const RulesBelowCards;
extern const char* const RulesBelowEmpty;

// Whether the hand-written Words tell what the piles of the kind (or the page's name for
// them) take (Empty: what an empty one takes): a sentence that names the piles and says
// what goes there ("An empty tableau pile of the upper rows takes ...").
bool WordsTell(const QString& Words, PileKind Kind, const PileName& Name, bool Empty);

// The words below the Play lines that a line may point to: the Play and Automatic texts.
QString RulesBelow(const HelpTexts& Texts, int Game);

// The parts of an Automatic text that say cards go up to the foundations by
// themselves ("Aces go to the foundations as soon as they are free", "with Autoplay on,
// other cards that fit go up too"), each held against the free cards that the game's
// check ticks were seen to leave where a foundation takes them (GameTrials::Stayed):
// from the kinds of pile the words name (any, where they name none), with Autoplay as
// the words set it. Words that limit what goes up ("only", "safe", "never") are not read.
std::vector<JudgedSentence> JudgeAutoWords(const QString& Text, const GameTrials& Trials);

// A count in words or digits ("four", "Thirteen", "3"); 0 for none.
int NumberWord(const QString& Word);

// The Why of a stock's words where the stock never held a card; of an empty pile's
// words where no player was seen to put a card on it, and where it was never empty.
QString NeverHoldsACard();
QString NoPlayerMove();
QString NeverSeenEmpty();
// The Why of an empty pile's words where no player meets the pile empty with other
// cards around: it never empties (NeverEmpties), or the game refills it at once from
// piles that held cards whenever the trials could have asked it (GameTrials::RefilledFrom).
QString NeverEmptiesWhy();
QString RefilledAtOnceWhy(const std::set<PileKind>& From);
// Whether Why is one of those: words on an empty pile that failed only for want of a
// player's move.
bool ForWantOfAPlayer(const QString& Why);
// The Why of a sentence that no trial confirmed nor contradicted: it is not printed.
QString NoTrialConfirms();

// Whether a sentence of a page's line is in the page's own words, made up from what the
// trials saw ("An empty tableau pile takes any card."), not the status bar's.
bool OwnWords(const QString& Sentence);

// Whether Claim, about the piles Piles, states what they take (the ranks an empty one
// takes, the piles it takes cards from, the order cards go on) from cards seen landing
// there alone: every card a player was seen to put there came by two clicks played
// for real, and such a click tries no other card. A rule about what a pile takes needs
// trials that offered it other cards too.
bool FromLandingsOnly(const Claim& C, const std::vector<int>& Piles, const GameTrials& Trials);

// The stages (bit s for the set s of Stage bits) of the positions in which the trials
// offered the piles, empty, a card a player had; and those of every position asked.
std::uint16_t StagesAskedEmpty(const std::vector<int>& Piles, const GameTrials& Trials);
std::uint16_t StagesAsked(const GameTrials& Trials);

// The hand-written clauses of Text on what an empty pile takes, each with its claim,
// that speak of piles of the kind or of the page's name for them; a page's words call
// the tableau's piles rows or columns too ("An empty row takes any card or run").
std::vector<std::pair<QString, Claim>> HandEmptyWords(const QString& Text, PileKind Kind, const PileName& Name);

// Whether two claims on what an empty pile takes say opposite things: one lets a card
// go there that the other keeps out.
bool AtOdds(const Claim& A, const Claim& B);

// Holds Claim, stated by Sentence about the piles Piles (indexes in the shown piles)
// of kind Kind, against the trials: only answers given while the piles showed the
// sentence count (the status bar of a pile may change its words during the game).
Judgement Judge(const Claim& Claim, const QString& Sentence, const std::vector<int>& Piles, PileKind Kind,
                const GameTrials& Trials);

// Claim, stated by Sentence about the piles Piles of kind Kind, held as a page states
// it, a rule of every position whatever the status bar shows then, in each stage of the
// game (a set of Stage bits) the trials asked about and the claim speaks of, alone:
// bit s of Holds where the trials confirm it in the positions of stage s, of Fails
// where they contradict it there (a card it lets go there refused, one it keeps out
// taken); Why: what the piles did in the first stage that contradicts it. A status
// bar's words that change with the stage (an empty foundation's "any card" before the
// base is chosen, its rank after) hold in the stages that show them only.
struct StageJudgement {
  std::uint16_t Holds = 0, Fails = 0;
  QString Why;
};
StageJudgement JudgeByStage(const Claim& Claim, const QString& Sentence, const std::vector<int>& Piles, PileKind Kind,
                            const GameTrials& Trials);

// The one Stage bit that parts the stages of S (sets of Stage bits) where the claim holds
// from those where it fails, and whether the holding ones are those without it (Until);
// 0 where no one bit parts them.
std::uint8_t PartingStage(const StageJudgement& S, bool& Until);

// A stage of a game (a set of Stage bits) in words: "a foundation started, the stock run
// out".
QString StageName(int Stage);

// What the piles take, in one plain sentence of the page's own words that ReadClaim
// reads back: for Empty, what an empty pile takes; otherwise what goes on a pile with
// cards. Label: the piles' name in the sentence ("foundation", "tableau pile").
// Stage: what it takes in the positions of the stages that have this Stage bit, in a
// sentence opened by its StageWords; Before: in the positions of the stages without it,
// in a sentence opened by its UntilWords.
QString DescribeEmpty(const std::vector<int>& Piles, const QString& Label, const GameTrials& Trials,
                      std::uint8_t Stage = 0, bool Before = false);
// Whether a sentence of DescribeEmpty says the game itself, or a click on the stock, was
// seen to put the first card on the empty pile.
bool SaysTheGameFillsIt(const QString& Sentence);
// What goes on the piles with cards; with a Stage bit, in the positions of the stages
// that have it (Before: that lack it), opened by its words, where nothing goes on them
// there "... nothing you play goes on it."
QString DescribeBuilding(const std::vector<int>& Piles, const QString& Label, const GameTrials& Trials,
                         std::uint8_t Stage = 0, bool Before = false);
QString DescribeRuns(const std::vector<int>& Piles, const GameTrials& Trials);
QString DescribeSources(const std::vector<int>& Piles, const GameTrials& Trials);
// Where a player was seen to play the cards of Piles besides the kinds of pile a
// Sources claim C names, in a sentence ReadClaim reads back ("Its cards also go to the
// tableau."); nothing where they went nowhere else.
QString DescribeOtherSources(const Claim& C, const std::vector<int>& Piles, PileKind Kind, const GameTrials& Trials);
// Where a click on the stock puts its cards, read off the clicks of the trials.
QString DescribeStockClick(const GameTrials& Trials);

}  // namespace orv::helpgen
