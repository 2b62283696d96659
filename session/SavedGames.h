#pragma once

// Saved games: the deal's game and seed, the whole undo history and where in it the
// game stood. The position itself is not stored; opening deals the seed again and
// redoes the history. The same format keeps the game at exit (asg.lpg) and the last
// won game (LF.lpg).
//
//   0  game number   4  signed (0..389, or 1000 + n)
//   4  deal number   4  the seed, unsigned
//   8  count         4  undo records that follow
//  12  target index  4  the undo index at saving (-1 at the deal); 0 when finished
//  16  start         8  double, days since 30 December 1899
//  24  saved at      8  double, the same
//  32  finished      1  1 for the won game's copy
//  33  reserved      3
//  36  moves         4  the move count
//  40  kept token    4  asg.lpg only: the token its mark in the statistics names
//  44  token tag     4  "kgT1" where the token is set; other readers ignore 40..47
//  48  records       28 x count
//  ..  end mark      4  the integer 200

#include "cardtable/Undo.h"
#include "session/records/PlayerStats.h"

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>

namespace orv {

struct TSavedGameHeader {
  std::int32_t GameNumber = 0;
  std::uint32_t DealNumber = 0;
  std::int32_t Count = 0;
  std::int32_t TargetIndex = -1;
  double StartTime = 0;
  double SavedAt = 0;
  std::uint8_t Finished = 0;
  std::int32_t Moves = 0;
  // The game kept for the next start: the token of its mark in the statistics file
  // (PlayerStats.h, TKeptGameMark); 0 for every other saved game and for a kept game
  // that left no mark.
  std::uint32_t KeptToken = 0;

  bool operator==(const TSavedGameHeader&) const = default;
};

inline constexpr int SavedGameHeaderSize = 48;
inline constexpr std::int32_t SavedGameEndMark = 200;
// Far beyond any real game: a larger file is not read into memory.
inline constexpr qint64 MaxSavedGameFileSize = 64LL * 1024 * 1024;

struct TSavedGame {
  TSavedGameHeader Header;
  TUndoList Records;
};

// The file's bytes; the header's count is the number of records.
QByteArray EncodeSavedGame(const TSavedGame& Game);
// The layout check: the size is 52 + 28 x count, the end mark 200, the target index
// -1..count - 1 (a finished copy's 0 on an empty history counts as -1). Whether the
// game exists and the records replay is the session's check. Nothing when the bytes
// are not a saved game; Why says what is wrong.
std::optional<TSavedGame> DecodeSavedGame(const QByteArray& Bytes, QString* Why = nullptr);

// Writes the bytes atomically: a failed write leaves any old file as it was.
bool WriteSavedGameFile(const QString& FileName, const QByteArray& Bytes, QString* Error = nullptr);

// Whether a game file the program keeps by itself (asg.lpg at the close, LF.lpg after a
// win) may be replaced or taken now. What lies there and does not read as a saved game
// (nor is empty) is the user's: its bytes are kept beside it first (".bak"), and when
// that cannot be done (something that is no regular file, a link to such a file) it is
// left as it is and false returned. SeenUnreadable: start-up already refused the file.
bool MayReplaceKeptGameFile(const QString& FileName, bool SeenUnreadable = false);

// The kept game at FileName: whether a regular file there reads as a saved game, and
// its token (the one its game and deal give where it carries none).
TKeptGameOnDisk KeptGameOnDisk(const QString& FileName);
// The token a game is kept under: its game number and deal mixed, never 0. Each
// keeping of a game names the same mark, and a kept game written without a token
// (by a program that ignores marks) is still known for the mark's game.
std::uint32_t KeptGameTokenFor(int GameNumber, std::uint32_t DealNumber);

// Whether TakeKeptGameFile could take the kept game away now; Why says why not.
bool KeptGameTakeable(const QString& FileName, QString* Why = nullptr);
// Takes the kept game away once it is opened or no longer wanted: the file is removed,
// but a link to it stays (the user's arrangement) and the file it leads to is emptied,
// which keeps no game.
bool TakeKeptGameFile(const QString& FileName);

// The name Save As proposes: the game's name, "_", the deal number and ".orv", with
// blanks made "_" and nothing that could leave the folder.
QString SavedGameProposal(const QString& GameName, std::uint32_t DealNumber);

inline constexpr const char* SavedGameFilter = "ORV Direzuvev game (*.orv)";
inline constexpr const char* CannotOpenSavedGameText = "Cannot open saved game.";

}  // namespace orv
