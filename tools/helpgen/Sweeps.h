#pragma once

// What the checks of a page found, by the kind of fault each guards against, for the
// generator's report (ORV_HELPGEN_REPORT): every statement left out or rewritten, with
// the piles' answer, and the counts per kind over all pages.
//   1. words on an empty pile that no player was seen to follow;
//   2. words that one route of a card (a drag, a click on the empty pile, a click on the
//      stock) or a state reached in play contradicts, where the accept routine alone
//      would not;
//   3. piles named by what the game does with them: piles that only show cards, and
//      rows of piles whose lines read alike joined;
//   4. hand-written family words that do not hold for this member;
//   5. a page at odds with itself: the game's own hand-written words the trials
//      contradict, and a scoring line without the word on cards taken off a foundation,
//      where no trial saw one come off, though the Scoring words say they do;
//   6. automatic-play words that the check ticks contradict: a card said to go up by
//      itself that stays where a foundation takes it, tick after tick;
//   7. a line that points to the rules below where no rule below tells it;
//   8. piles a player never sees nor plays (under another pile) counted or described;
//   9. a family's line, which speaks of several games, printed as one game's;
//  10. a sentence of a printed line, the empty pile's part included, that the trials
//      contradict;
//  11. a line on what an empty pile takes drawn from positions of some stages of a game
//      only (before a foundation is started, before the stock has run out, before the
//      reserve is empty), where the play reached others, or from positions where a kind
//      of pile whose cards go on the piles had none to offer (a waste not yet dealt to);
//  12. a line in the page's own words that its hand-written words contradict;
//  13. piles named by their tip instead of by what they are (a tableau whose tip speaks
//      of the stock, listed as the stock);
//  14. a rule on what a pile takes drawn from cards seen landing there alone, which no
//      trial of other cards backs;
//  15. a rule printed as the status bar says it, or written by hand, that the trials
//      confirm in some stages of a game and contradict in others (an empty foundation's
//      "any card" that holds until the base is chosen, a building order that holds only
//      from then on);
//  16. a line in which two sentences, one after the other, open with the same stage of
//      the game ("Once a foundation is started, build ... Once a foundation is started,
//      group ..."): the page says a stage once for the sentences that follow it.
// Besides the five, the statements no trial confirmed, which are not printed either,
// and a count of rule statements printed that no trial confirmed (none, as it should).

#include "GameFacts.h"
#include "HelpTexts.h"
#include "RuleTrials.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <string>
#include <set>

namespace orv::helpgen {

// The counts of packs and foundations a hand-written text states ("Two packs", "the
// eight foundations") that this game does not have: a family's About line written for
// a sibling. Packs: the game's packs; Foundations: its foundation piles.
QStringList CountsNotHeld(const QString& Text, int Packs, int Foundations);

// The foundation piles of a page's layout.
int FoundationPiles(const GameFacts& Facts);

// Whether a game's Scoring words say a card taken off a scoring pile loses its points
// ("a card taken back from a foundation takes its 5 points with it").
bool SaysCardsComeOff(const QString& Scoring);

// The fields of a game's page that print a family's line speaking of several games
// (FamilyWords), each with those words: "About: games".
QStringList FamilyLinesOf(const HelpTexts& Texts, int Game);

// The lines of Page that point to the rules below where the hand-written words tell no
// such rule, each as "label: the pointer".
QStringList PointersWithoutRule(const GameFacts& Facts, const HelpTexts& Texts, const QString& Page);

// The piles a player never sees (CoveredPiles) that a row of the page counts, by label.
QStringList CoveredRows(const GameFacts& Facts, const GameTrials& Trials);

// The sentences of the page's pile lines, every part of them, that the trials
// contradict, each as "label: sentence: why".
QStringList ContradictedLines(const GameFacts& Facts, const GameTrials& Trials);

// The empty-pile sentences of the page's lines on piles the trials empty (tableau,
// reserve, cell, stock, the game's other piles) whose piles no trial asked, empty, in
// some stage of the game the play reached, or never offered, empty, a card of a kind of
// pile whose cards a player put on them while they held cards, each as "label (empty):
// sentence: why".
QStringList OneStageLines(const GameFacts& Facts, const GameTrials& Trials);

// The sentences of the page's lines, every part of them, and the hand-written sentences
// the trials judge (JudgeHandWords), that the trials confirm in some stages of the game
// and contradict in others (JudgeByStage), each as "label: sentence: why" ("Play text:
// sentence: why" for the hand-written ones).
QStringList StageBoundLines(const GameFacts& Facts, const GameTrials& Trials, const HelpTexts& Texts);

// The lines of Page (each part alone: the piles' and the empty pile's) in which two
// sentences one after the other open with the same stage of the game, each as "label:
// the two sentences".
QStringList RepeatedStages(const QString& Page);

// The sentences of the page's lines in its own words that a hand-written sentence on
// the same piles contradicts, each as "label: sentence: the hand-written words".
QStringList LinesAgainstWords(const GameFacts& Facts, const HelpTexts& Texts);

// The rows of the layout that list piles as the stock though the game's stock is
// another pile, each as "label: piles".
QStringList TipNamedRows(const GameFacts& Facts);

// The sentences of the page's lines that state what a pile takes from cards seen
// landing there alone (FromLandingsOnly), each as "label: sentence: why".
QStringList LandingLines(const GameFacts& Facts, const GameTrials& Trials);

class SweepReport {
 public:
  // Print: each statement is printed as it is noted, besides being kept in Lines.
  explicit SweepReport(bool Print = true) : print_(Print) {}
  static constexpr int Kinds = 16;
  // Notes what the page of Facts dropped or rewrote, and prints each statement.
  // Packs: the packs the game table gives the game; Page: the page as written, where
  // its lines are to be checked too.
  void Add(const GameFacts& Facts, const GameTrials& Trials, const HelpTexts& Texts, int Packs,
           const QString& Page = QString());
  // Prints the counts per kind and the pages.
  void Print() const;
  int Count(int Kind) const { return counts_[static_cast<size_t>(Kind - 1)]; }
  const std::set<int>& Pages(int Kind) const { return pages_[static_cast<size_t>(Kind - 1)]; }
  // Every statement noted, one a line: what it says, where, and why it was left out,
  // rewritten or kept untried.
  const QStringList& Lines() const { return lines_; }

 private:
  void note(int Kind, int Game, const QString& Where, const QString& What, const QString& Why);
  void line(const QString& Text);
  bool print_ = true;
  QStringList lines_;
  std::array<int, Kinds> counts_{};
  int untried_ = 0;  // printed rule statements no trial confirmed or contradicted
  int confirmed_ = 0;     // printed rule statements some trial confirmed
  int leftOut_ = 0;       // statements left out that no trial contradicted
  int contradicted_ = 0;  // statements left out that a trial contradicted
  std::set<int> untriedPages_;
  // The statements left out because no trial confirmed them, by what they are about:
  // how many, on which pages.
  std::map<std::string, std::pair<int, std::set<int>>> unconfirmed_;
  std::array<std::set<int>, Kinds> pages_;
};

}  // namespace orv::helpgen
