#!/usr/bin/env bash
# Configures and builds (Ninja and ccache when present, ccache in its depend mode).
#   BUILD_DIR   the build folder (default: build)
#   BUILD_TYPE  the CMake build type (default at the first configure: RelWithDebInfo)
#   TARGETS     the targets to build, separated by spaces (default: all)
#   JOBS        the compile jobs run side by side (default: every core); on a machine
#               shared with others, `JOBS=3 scripts/build.sh`
# Further arguments go to CMake. A build folder that is already configured is configured
# again when BUILD_TYPE or an argument asks for something its cache does not hold yet,
# so what a command asks for is what it builds; given nothing new, it is only built.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "scripts/build.sh: JOBS is '$jobs'; it must be a whole number of jobs, 1 or more" >&2; exit 2; }
cache=$dir/CMakeCache.txt
# ccache's depend mode takes a compile's includes from the compiler's own dependency
# file; otherwise a compile ccache has not seen is preprocessed once more only to be
# looked up, which on an empty cache (a fresh clone in CI) cost the test command about
# a minute of CPU. CCACHE_NODEPEND keeps the default mode.
[ -n "${CCACHE_NODEPEND+set}" ] || export CCACHE_DEPEND=1

# Whether the cache holds Name with Value already.
cached() {
  awk -v name="$1" -v value="$2" '
    { eq = index($0, "="); colon = index($0, ":") }
    colon > 1 && colon < eq && substr($0, 1, colon - 1) == name { found = (substr($0, eq + 1) == value) }
    END { exit !found }' "$cache"
}

if [ ! -f "$cache" ]; then
  gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
else
  args=()
  [ -n "${BUILD_TYPE:-}" ] && args=(-DCMAKE_BUILD_TYPE="$BUILD_TYPE")
  args+=("$@")
  new=()
  for a in "${args[@]}"; do
    # -DNAME=VALUE or -DNAME:TYPE=VALUE already in the cache asks for nothing new; any
    # other argument is CMake's to judge.
    if [[ $a =~ ^-D([^:=]+)(:[^=]*)?=(.*)$ ]] && cached "${BASH_REMATCH[1]}" "${BASH_REMATCH[3]}"; then
      continue
    fi
    new+=("$a")
  done
  if [ ${#new[@]} -gt 0 ]; then
    # The folder keeps its generator (CMake refuses another one, and says so).
    echo "Configuring $dir again for: ${new[*]}"
    cmake -S . -B "$dir" "${args[@]}"
  fi
fi
targets=()
for t in ${TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
