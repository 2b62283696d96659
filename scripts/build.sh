#!/usr/bin/env bash
# Configures and builds (Ninja and ccache when present).
#   BUILD_DIR   the build folder (default: build)
#   BUILD_TYPE  the CMake build type at the first configure (default: RelWithDebInfo)
#   TARGETS     the targets to build, separated by spaces (default: all)
# Further arguments go to CMake at the first configure.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
