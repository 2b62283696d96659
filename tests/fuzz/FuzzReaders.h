#pragma once

// Every reader of a file the program takes from the disk, fed with bytes: the fuzzing
// harnesses (one per reader) and the regression test of tests/fuzz/regressions share
// these, so an input found by a fuzz run replays through exactly the same calls.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv::fuzz {

// What a reader made of the bytes: it took them (whole or in part), or refused them.
enum class Outcome { Read, Refused };

struct Reader {
  const char* Name;  // the harness and the folder under tests/fuzz/regressions
  Outcome (*Feed)(const QByteArray& Bytes);
};

// The statistics (orvstat.dat, or players.dat in its older forms: the first byte picks
// which file and how many players the settings name), the game log, the game groups
// (orvcust.dat, or custom.dat with the names in the settings), custom games and their
// statistics, saved games (the whole-file check, then open-and-replay on a session),
// the settings file, the JPEG check, the tips file, the window records, WAV and
// card-set bundles.
const QList<Reader>& Readers();
const Reader* FindReader(const QString& Name);

// Once per process: the offscreen application the readers need and a scratch folder.
void StartFuzzing();

}  // namespace orv::fuzz
