#!/usr/bin/env bash
# Sets up, builds and starts the program. Only the program and what it reads beside
# itself are built (its two modules, the card bundle, the tips), with the few files
# `cmake --install build` takes besides (the manual page, the changelog), not the tests
# or the benchmarks, which share the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
TARGETS="orv orv_audio orv_charts orv_sdeck_bundle orv_package_docs" scripts/build.sh
exec build/bin/orv "$@"
