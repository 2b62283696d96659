#pragma once

// Where the benchmarks find the files the program finds beside itself.
//
// The installed program has the built-in set's small and large sizes ("sdeck.rcc")
// beside it, and a player's large cards come from there. The benchmark program is not
// installed: read from its own folder, the bundle is there in its build's bin/ and
// missing from a copy put elsewhere, where the large set then falls back to the normal
// cards, a third fewer pixels, and a repaint runs twice as fast. So the benchmarks read
// the bundle the build wrote, whatever folder the benchmark program runs from, and a
// benchmark that asks for a size and does not get it stops with the reason instead of
// timing another size.

#include "cardtable/CardSetLoader.h"

#include <QString>
#include <QtGlobal>

#include <string>

#ifndef ORV_BENCH_PROGRAM_FILES
#error "ORV_BENCH_PROGRAM_FILES: the folder the build writes the program's files to (bench/CMakeLists.txt)"
#endif

namespace orv::bench {

// The build's folder of the program and the files beside it; ORV_BENCH_PROGRAM_FILES in
// the environment names another (a program whose build folder is gone, or the test
// that a missing bundle stops the benchmarks that need it).
inline QString ProgramFilesFolder() {
  return qEnvironmentVariable("ORV_BENCH_PROGRAM_FILES", QStringLiteral(ORV_BENCH_PROGRAM_FILES));
}

// The built-in set's bundle of small and large sizes, as the build wrote it.
inline QString BuiltInSizesBundle() { return ProgramFilesFolder() + QStringLiteral("/sdeck.rcc"); }

// A card-set host that finds the sets in the build's folder.
class BenchCardSetHost : public CardSetHost {
 public:
  QString CardSetFolder() const override { return ProgramFilesFolder(); }
};

// Why a benchmark that asked for Size of the built-in set stops, or nothing where it got it.
inline std::string MissedCardSize(const CardSetHost& Host, int Size) {
  if (Host.LoadedCardSet == 0 && Host.LoadedCardSize == Size) return {};
  return QStringLiteral("card size %1 asked, %2 loaded: %3 lacks it")
      .arg(Size)
      .arg(Host.LoadedCardSize)
      .arg(BuiltInSizesBundle())
      .toStdString();
}

}  // namespace orv::bench
