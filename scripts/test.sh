#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless. The tests get a build of their
# own with assertions on (the engine asserts invariants that tests must catch); the
# benchmarks are compiled and linked there, not run, so a benchmark source that no longer
# compiles fails this command as it fails the default build. The engine (cardtable,
# session, games and the help generator), the raster loops and the tests' boards as text
# (tests/support/BoardPosition.cpp) are compiled at -O1, which costs little more to
# compile and runs the sweeps over every variation and the painting of every card several
# times faster, the rest at -O0.
#
# Every source is compiled in batches of 64 (unity build; ORV_BATCH_PROGRAM for the
# program, its modules, the generators and the benchmarks, as for the test programs),
# which at -O0, where most of a compile is reading the Qt headers, costs a fraction of
# compiling them one by one; the test programs are linked by lld, the program, its
# modules and the generators by the compiler's own linker, as the run command's build
# links them. A source that does not reach through its own includes all it names, which
# a batch hides and the run command's build (each source alone) stops on, fails the
# include check (layering/Includes).
#
# First only the run command's targets (scripts/run.sh) are built, and that build is
# installed and the installed tree checked (scripts/check-install.sh): on a fresh build
# folder, as in CI, a file the install rules take that those targets do not make fails
# the install. Then the rest is built and the tests run.
#
# JOBS (default: every core) is the number of compile jobs and of CTest tests run side by
# side; on a machine shared with others, `JOBS=3 nice scripts/test.sh`.
#
# At its end it prints what each part cost: the CPU seconds (user and system) of every
# process it ran, and the wall time (scripts/test-cost.sh reads that line).
set -euo pipefail
cd "$(dirname "$0")/.."
# Name set to the CPU seconds of the processes this shell ran so far. (Read in this
# shell, through a file: a subshell's report would count its own children only.)
cost_file=$(mktemp)
trap 'rm -f "$cost_file"' EXIT
spent() {
  times > "$cost_file"
  local line
  line=$(sed -n 2p "$cost_file")
  printf -v "$1" '%s' "$(awk '{ t = 0; for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%.1f", t }' <<< "$line")"
}
start=$SECONDS
spent at_start
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "scripts/test.sh: JOBS is '$jobs'; it must be a whole number of jobs, 1 or more" >&2; exit 2; }
# The window manager tests run when an X server and openbox are there.
scripts/deps.sh --with-wm
config=(-DCMAKE_CXX_FLAGS_DEBUG=-O0 -DORV_BUILD_BENCH=ON -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=64
        -DORV_BATCH_PROGRAM=ON -DORV_LINKER=lld -DORV_ENGINE_OPTIMIZE=-O1)
run_targets=$(sed -n 's/^TARGETS="\([^"]*\)" scripts\/build\.sh$/\1/p' scripts/run.sh)
[ -n "$run_targets" ] || { echo "scripts/run.sh: no line TARGETS=\"...\" scripts/build.sh" >&2; exit 1; }
BUILD_DIR=build-test BUILD_TYPE=Debug TARGETS=$run_targets scripts/build.sh "${config[@]}"
spent after_run_targets
install_status=0
scripts/check-install.sh build-test || install_status=$?
spent after_install
BUILD_DIR=build-test BUILD_TYPE=Debug scripts/build.sh "${config[@]}"
spent after_build
export QT_QPA_PLATFORM=offscreen
cd build-test
status=0
ctest --output-on-failure --parallel "$jobs" || status=$?
spent after_tests
# A CTest test runs a whole suite: the cases skipped inside one that passed are listed
# here (CTest lists a suite as skipped only when all its cases were).
skipped=$(grep -h '^\[  SKIPPED \] [A-Za-z]' Testing/Temporary/LastTest*.log 2>/dev/null | sed 's/ ([0-9]* ms)$//' | sort -u || true)
if [ -n "$skipped" ]; then
  echo "Cases skipped:"
  sed 's/^\[  SKIPPED \] /\t/' <<< "$skipped"
fi
if [ "$install_status" != 0 ]; then
  echo "The install check failed (scripts/check-install.sh, above the build of the tests)."
  status=1
fi
awk -v a="$at_start" -v r="$after_run_targets" -v i="$after_install" -v b="$after_build" -v t="$after_tests" \
    -v wall=$((SECONDS - start)) 'BEGIN {
  printf "Cost, CPU seconds: the run command'"'"'s targets %.1f, the install check %.1f, the rest of the build %.1f, the tests %.1f; in all %.1f (%.1f CPU-minutes) in %d:%02d wall\n",
    r - a, i - r, b - i, t - b, t - a, (t - a) / 60, wall / 60, wall % 60 }'
exit "$status"
