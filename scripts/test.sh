#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless. The tests get a build of their
# own with assertions on (the engine asserts invariants that tests must catch) and no
# optimisation, which also builds fastest.
set -euo pipefail
cd "$(dirname "$0")/.."
# The window manager tests run when an X server and openbox are there.
scripts/deps.sh --with-wm
BUILD_DIR=build-test BUILD_TYPE=Debug scripts/build.sh -DCMAKE_CXX_FLAGS_DEBUG=-O0
export QT_QPA_PLATFORM=offscreen
cd build-test
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
