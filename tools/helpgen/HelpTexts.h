#pragma once

// The hand-written words of the rules pages (resources/help/games/*.txt, described in
// resources/help/games/README.md): family and game sections with their fields, read
// and checked against the game table. Anything that breaks the format is an error
// with its file and line; the generator stops on any.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace orv::helpgen {

// The fields a section may have, in the order a page shows them.
inline constexpr const char* TextFields[] = {"About", "Object", "Play", "Automatic", "Scoring", "Hints"};

struct TextSection {
  QString File;
  int Line = 0;
  QString Family;                        // a game's "family:"; empty for a family section
  std::map<QString, QString> Fields;     // field name -> raw text (lines joined by '\n')
};

// The words of a text that speak of several games ("Two-pack games whose ...", "told
// for each game"): a family's line, which no single game's page may print as its own.
// Empty where there are none.
QString FamilyWords(const QString& Text);

class HelpTexts {
 public:
  // The name of a game number (empty outside the game table) and the number of a name
  // (-1 for none): the sections and links are checked against them.
  using NameOf = std::function<QString(int)>;
  using NumberOf = std::function<int(const QString&)>;

  HelpTexts(NameOf Names, NumberOf Numbers);

  // Reads one file; its problems are added to Errors(). Call Finish() after the last.
  void Read(const QString& FileName);
  void ReadText(const QString& FileName, const QByteArray& Bytes);
  // Checks what needs every file: families named by games exist, every game section
  // has an Object (its own or its family's).
  void Finish();
  // Every game 0..Count-1 must have a section: one error names those without.
  void RequireAllGames(int Count);

  const QStringList& Errors() const { return errors_; }
  bool HasGame(int Game) const { return games_.count(Game) != 0; }
  int GameCountWithText() const { return static_cast<int>(games_.size()); }
  // The game's own field, else its family's; empty when neither has it.
  QString Field(int Game, const QString& Name) const;
  // Whether the game takes the field from its family.
  bool FromFamily(int Game, const QString& Name) const;
  // Where the game's section is ("file:line"), for messages.
  QString Where(int Game) const;

  // The field text as HTML: paragraphs, bulleted lists, escaped text and game links
  // (PageOf gives the page file of a game number).
  QString Html(const QString& Text, const std::function<QString(int)>& PageOf) const;

 private:
  void error(const QString& File, int Line, const QString& Text);
  void checkLinks(const QString& File, int Line, const QString& Text);

  NameOf nameOf_;
  NumberOf numberOf_;
  std::map<QString, TextSection> families_;
  std::map<int, TextSection> games_;
  QStringList errors_;
};

}  // namespace orv::helpgen
