#pragma once

// The HTML of the generated help pages: a rules page per built-in game, merged from
// what the dealt game tells (GameFacts) and the hand-written words (HelpTexts), and
// the contents page that groups the games by their type.

#include "GameFacts.h"
#include "HelpTexts.h"

#include <QString>

#include <vector>

namespace orv {
class GameInfoTable;
}

namespace orv::helpgen {

// The page file of a help context ("108.html"); pages link each other by it.
QString PageFile(int Context);
QString GamePageFile(int Game);
QString GameNameOf(int Game);
// -1 for a name no game has.
int GameNumberOf(const QString& Name);

// The sentences a page states about the Autoplay command, as the test looks for them.
extern const char* const AutoplayOffered;
extern const char* const AutoplayNotOffered;
// The line of piles whose status bar words were all left out for want of a trial.
extern const char* const UntriedPiles;

QString GamePage(const GameFacts& Facts, const HelpTexts& Texts, const GameInfoTable& Info);

// The packs a page gives the game: those its deal takes its cards from; where it could
// not be dealt, those the game table gives it (0 where it has no row).
int PagePacks(const GameFacts& Facts, const GameInfoTable& Info);

// A group of the contents: the games of a type category, or the games of none.
struct ContentsGroup {
  QString Title;
  QString Anchor;
  std::vector<int> Games;  // alphabetical
  QString Note;            // what the group is, where its title does not tell
};
std::vector<ContentsGroup> ContentsGroups(const GameInfoTable& Info);
QString ContentsPage(const GameInfoTable& Info);

}  // namespace orv::helpgen
