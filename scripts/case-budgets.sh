#!/usr/bin/env bash
# Measures every test case's CPU and wall time and prints the table of their limits,
# tests/CaseBudgets.cmake (tests/CMakeLists.txt says the rule). Run it on an idle
# machine after scripts/test.sh built the tests, when cases were added or their work
# changed:
#
#   scripts/case-budgets.sh                 the whole suite, the table on the output
#   scripts/case-budgets.sh --write         ... and written to tests/CaseBudgets.cmake
#   scripts/case-budgets.sh --write -R session/StuckSweep
#                                           only the CTest tests the CTest options pick;
#                                           the table keeps its lines of the others (a
#                                           run over the whole suite drops the lines of
#                                           cases that are gone)
#
# RUNS=N runs the tests N times and takes each case's longest (default 1). BUILD_DIR
# is the test build (default build-test). TIMES=FILE keeps the measured times there
# (lines "Suite.Case cpu_seconds wall_seconds", added to what the file holds);
# --from FILE makes the table from such a file without running anything. The cases run under their present limits:
# a case over its budget fails the run, and is measured all the same. A build rerun
# after --write takes the new table (the test programs' lists of cases are rewritten).
set -euo pipefail
cd "$(dirname "$0")/.."
write=0
from=
while [ $# -gt 0 ]; do
  case "$1" in
    --write) write=1; shift ;;
    --from) from=$2; shift 2 ;;
    *) break ;;
  esac
done
dir=${BUILD_DIR:-build-test}
runs=${RUNS:-1}
table=tests/CaseBudgets.cmake
floor=$(sed -n 's/^set(ORV_CASE_CPU_FLOOR \([0-9.]*\))$/\1/p' tests/CMakeLists.txt)
if [ -z "$floor" ]; then
  echo "case-budgets.sh: no ORV_CASE_CPU_FLOOR in tests/CMakeLists.txt" >&2
  exit 1
fi
tablefile=$(mktemp)
trap 'rm -f "$tablefile"' EXIT
if [ -n "$from" ]; then
  times=$from
else
  if [ ! -f "$dir/CTestTestfile.cmake" ]; then
    echo "case-budgets.sh: no test build in $dir (scripts/test.sh makes it)" >&2
    exit 1
  fi
  if [ -n "${TIMES:-}" ]; then
    times=$(realpath "$TIMES")
  else
    times=$(mktemp)
    trap 'rm -f "$tablefile" "$times"' EXIT
  fi
  failed=0
  for _ in $(seq "$runs"); do
    (cd "$dir" && ORV_CASE_TIMES="$times" QT_QPA_PLATFORM=offscreen ctest --parallel "$(nproc)" "$@" >&2) || failed=1
  done
  [ "$failed" = 0 ] || echo "case-budgets.sh: some tests failed (above); their cases are measured all the same" >&2
fi
if [ ! -s "$times" ]; then
  echo "case-budgets.sh: no case ran" >&2
  exit 1
fi

# The old table's lines of the cases not measured now (where the CTest options or a file
# of times chose what was measured; a run over the whole suite drops the lines of cases
# that are gone), then a line for each measured case whose budget is above the floor.
keep=0
{ [ $# -gt 0 ] || [ -n "$from" ]; } && keep=1
new=$(awk -v floor="$floor" -v keep="$keep" '
  function ceil(x) { return (x == int(x)) ? x : int(x) + 1 }
  FNR == NR {
    if (!($1 in cpu) || $2 > cpu[$1]) cpu[$1] = $2
    if (!($1 in wall) || $3 > wall[$1]) wall[$1] = $3
    next
  }
  /^  [^ #]/ { if (keep && !($1 in cpu)) print; next }
  END {
    for (name in cpu) {
      budget = ceil(cpu[name] * 30 - 1e-6) / 10
      if (budget <= floor) continue
      printf "  %s %.1f  # %.2f s of CPU, %.2f s of wall time\n", name, budget, cpu[name], wall[name]
    }
  }' "$times" "$table" | sort)

{
  sed -n '1,/^set(ORV_CASE_BUDGETS$/p' "$table"
  [ -z "$new" ] || printf '%s\n' "$new"
  echo ")"
} > "$tablefile"
if [ "$write" = 1 ]; then
  cp "$tablefile" "$table"
  echo "case-budgets.sh: $table written ($(printf '%s' "$new" | grep -c . || true) cases above the floor)" >&2
else
  cat "$tablefile"
fi
