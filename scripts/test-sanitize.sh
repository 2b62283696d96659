#!/usr/bin/env bash
# Builds the tests under AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# whole suite on them. Any report fails the run: undefined behaviour stops the test
# program where it happens, a memory error at once, and leaks are reported when each
# test program ends. The only suppressions are for libraries of other projects
# (tests/sanitize/*.supp, each with its reason). Not part of CI: it takes several
# times as long as scripts/test.sh, and each test case gets five times its time limit.
# JOBS sets the parallelism (default: all cores).
#
# It builds with clang: GCC 12's vptr check reports a call through a pointer to a member
# function of a base that is not the first (the variation dispatch calls the setups of
# three of the four families so) as a call on the wrong type, because it checks the
# pointer after adjusting it; clang checks the object itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --with-clang
jobs=${JOBS:-$(nproc)}
dir=build-sanitize
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
supp="$PWD/tests/sanitize"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  CC=clang CXX=clang++ cmake -S . -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
    -DCMAKE_MODULE_LINKER_FLAGS="$sanitize" -DORV_BUILD_BENCH=OFF -DORV_CASE_LIMIT_SCALE=5
fi
# The build lists each program's tests by running it: no leak report for that.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$dir" --parallel "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
cd "$dir"
ctest --output-on-failure --parallel "$jobs" --timeout 1800
