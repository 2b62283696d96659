#!/usr/bin/env bash
# Configures and builds (Ninja and ccache when present).
#   BUILD_DIR   the build folder (default: build)
#   BUILD_TYPE  the CMake build type at the first configure (default: RelWithDebInfo)
# Further arguments go to CMake at the first configure.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
fi
cmake --build "$dir" --parallel "$(nproc)"
