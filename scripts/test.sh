#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless. The tests get a build of their
# own with assertions on (the engine asserts invariants that tests must catch). On a small
# machine the build is most of the cost, and at -O0 most of a compile is reading the Qt
# headers: the sources of a target are compiled in batches (unity build), linked by lld,
# and the benchmarks are left out; the engine (cardtable, session, games and the help
# generator) is compiled at -O1, which costs no more to compile there and runs the
# sweeps over every variation several times faster. That a batch hides no missing
# include is checked by tests/layering/IncludesTest.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
# The window manager tests run when an X server and openbox are there.
scripts/deps.sh --with-wm
BUILD_DIR=build-test BUILD_TYPE=Debug scripts/build.sh -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DORV_BUILD_BENCH=OFF \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 -DORV_LINKER=lld -DORV_ENGINE_OPTIMIZE=-O1
export QT_QPA_PLATFORM=offscreen
cd build-test
status=0
ctest --output-on-failure --parallel "$(nproc)" || status=$?
# A CTest test runs a whole suite: the cases skipped inside one that passed are listed
# here (CTest lists a suite as skipped only when all its cases were).
skipped=$(grep -h '^\[  SKIPPED \] [A-Za-z]' Testing/Temporary/LastTest*.log 2>/dev/null | sed 's/ ([0-9]* ms)$//' | sort -u || true)
if [ -n "$skipped" ]; then
  echo "Cases skipped:"
  sed 's/^\[  SKIPPED \] /\t/' <<< "$skipped"
fi
exit "$status"
