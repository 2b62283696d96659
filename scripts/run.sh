#!/usr/bin/env bash
# Sets up, builds and starts the program. Only the program and what it reads beside
# itself are built (its two modules, the card bundle, the tips), not the tests or the
# benchmarks, which share the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
TARGETS="orv orv_audio orv_charts orv_sdeck_bundle" scripts/build.sh
exec build/bin/orv "$@"
