#!/usr/bin/env bash
# Run by CTest: what a benchmark says when a tool of its build is missing
# (bench_need_tool in bench/startup_lib.sh), over build folders a stand-in cmake
# answers for. The advice names only targets the folder has, and a folder configured
# before the watchers' headers were installed is told to configure again.
#
#   BenchToolAdvice.sh <bench/startup_lib.sh>
set -euo pipefail
lib=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
# The stand-in lists the targets written in the build folder's file "targets", after
# what a configure that the listing sets off prints (it names the watchers it leaves out).
cat > "$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
[ "$1 $3 $4" = "--build --target help" ] || exit 2
echo "[1/2] Re-running CMake..."
echo "-- orv_firstcard and orv_idlewatch left out: no X11 headers"
echo "All primary targets available:"
cat "$2/targets"
FAKE
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH"

# A build folder: its cache lines and its targets (as the help target lists them).
folder() {
  local d=$work/$1
  mkdir -p "$d/bin"
  printf '%b' "$2" > "$d/CMakeCache.txt"
  printf '%b' "$3" > "$d/targets"
}
folder fresh 'ORV_BUILD_BENCH:BOOL=ON\n' 'orv_firstcard: phony\nbin/orv_firstcard: CXX_EXECUTABLE_LINKER__orv_firstcard_Release\n'
folder before-headers 'ORV_BUILD_BENCH:BOOL=ON\n' 'orv_floor: phony\nbin/orv_floor: CXX_EXECUTABLE_LINKER__orv_floor_Release\n'
folder no-bench 'ORV_BUILD_BENCH:BOOL=OFF\n' 'orv: phony\n'
folder make 'ORV_BUILD_BENCH:BOOL=ON\n' 'The following are some of the valid targets for this Makefile:\n... all\n... orv_idlewatch\n'
mkdir -p "$work/copied/bin"
folder built 'ORV_BUILD_BENCH:BOOL=ON\n' 'orv_firstcard: phony\n'
printf '#!/bin/sh\n' > "$work/built/bin/orv_firstcard"
chmod +x "$work/built/bin/orv_firstcard"

failed=0
# Each case: the folder, the tool, and patterns the advice must match ("!" before one:
# must not match); "ok" for a tool that is there (no advice, no exit).
check() {
  local name=$1 tool=$2
  shift 2
  local out status=0
  out=$(bash -c '. "$1"; bench_need_tool "$2" "$3"' _ "$lib" "$tool" "$work/$name/bin" 2>&1) || status=$?
  local bad=0
  if [ "$1" = ok ]; then
    [ "$status" = 0 ] && [ -z "$out" ] || { echo "FAIL $name $tool: the tool is there, yet: $out"; bad=1; }
  else
    [ "$status" != 0 ] || { echo "FAIL $name $tool: went on without the tool"; bad=1; }
    local want
    for want in "$@"; do
      if [ "${want:0:1}" = "!" ]; then
        ! grep -qE -- "${want:1}" <<< "$out" || { echo "FAIL $name $tool: says '${want:1}': $out"; bad=1; }
      else
        grep -qE -- "$want" <<< "$out" || { echo "FAIL $name $tool: does not say '$want': $out"; bad=1; }
      fi
    done
  fi
  [ "$bad" = 1 ] && failed=1 || echo "ok   $name $tool"
}

check fresh orv_firstcard "build it: cmake --build $work/fresh --target orv_firstcard"
check before-headers orv_firstcard "has no such target" "deps.sh --with-bench" \
  "cmake $work/before-headers && cmake --build $work/before-headers --target orv_firstcard" "!^no .*: build it"
check before-headers orv_idlewatch "has no such target" "deps.sh --with-bench"
check no-bench orv_floor "without the benchmarks" "-DORV_BUILD_BENCH=ON" "!--target orv_floor$"
check make orv_idlewatch "build it: cmake --build $work/make --target orv_idlewatch"
check make orv_firstcard "has no such target"
check copied orv_floor "is no build folder"
check built orv_firstcard ok
exit "$failed"
