#!/usr/bin/env bash
# Measures the CPU time every test case takes alone and writes the table of it,
# tests/CaseBudgets.cmake (tests/CMakeLists.txt says how a case's budget follows from
# it). Run it on an idle machine after scripts/test.sh built the tests, when cases were
# added or their work changed:
#
#   scripts/case-budgets.sh                 every case, the table on the output
#   scripts/case-budgets.sh --write         ... and written to tests/CaseBudgets.cmake
#   scripts/case-budgets.sh --write -R session/StuckSweep
#                                           only the cases of the CTest tests the CTest
#                                           options pick; the table keeps its lines of
#                                           the others (a run over every case drops the
#                                           lines of cases that are gone)
#
# Each case runs in a process of its own, as its CTest test runs it (its folder, its
# environment, its limits), with nothing else of the suite beside it: what the suite's
# other cases load or leave running is not its time. Every case runs once, then every
# case again, RUNS times in all (default 5), so that a passing disturbance of the machine
# touches one run of many cases, not every run of one; the table takes each case's
# median. JOBS=N runs N cases side by side (default 1: each one alone on the machine).
# A whole measurement costs about RUNS times the suite's CPU time, some 3 minutes a run
# on an idle 8-core machine. A case skipped in every run (the window manager's, without
# an X server) keeps its line, and so does a line whose note starts with "kept" (a case
# whose work depends on the machine, measured where it takes the most, says so there).
#
# BUILD_DIR is the test build (default build-test). TIMES=FILE keeps the measured times
# there (lines "Suite.Case cpu_seconds wall_seconds", one a run, added to what the file
# holds); --from FILE makes the table from such a file without running anything. A case
# over its present budget fails that run and is measured all the same. A build rerun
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
table=tests/CaseBudgets.cmake
tablefile=$(mktemp)
listed=$(mktemp)
trap 'rm -f "$tablefile" "$listed"' EXIT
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
    trap 'rm -f "$tablefile" "$listed" "$times"' EXIT
  fi
  # The CTest tests the options pick, each with its program, its filter, its folder and
  # its environment; the cases each one runs; then every case alone, pass after pass.
  (cd "$dir" && ctest --show-only=json-v1 "$@") | python3 -c '
import json, os, subprocess, sys
from concurrent.futures import ThreadPoolExecutor
times, listed, runs, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
cases = []
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command") or []
    filters = [a for a in command[1:] if a.startswith("--gtest_filter=")]
    if not filters:
        continue  # no test program of cases
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    env = dict(os.environ)
    for pair in props.get("ENVIRONMENT", []):
        name, _, value = pair.partition("=")
        env[name] = value
    env["ORV_CASE_TIMES"] = times
    cwd = props.get("WORKING_DIRECTORY")
    listing = subprocess.run([command[0], filters[0], "--gtest_list_tests"], cwd=cwd, env=env,
                             capture_output=True, text=True, check=True).stdout
    suite = None
    for line in listing.splitlines():
        line = line.split("#")[0].rstrip()
        if line and not line.startswith(" "):
            suite = line[:-1]
        elif line and suite:
            cases.append((command[0], suite + "." + line.strip(), cwd, env))
with open(listed, "w") as out:
    out.writelines(name + "\n" for _, name, _, _ in cases)
def run(case):
    exe, name, cwd, env = case
    return subprocess.run([exe, "--gtest_filter=" + name], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
failed = set()
for n in range(runs):
    print(f"case-budgets.sh: run {n + 1} of {runs}, {len(cases)} cases", file=sys.stderr)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for case, rc in zip(cases, pool.map(run, cases)):
            if rc not in (0, 77):
                failed.add(case[1])
if failed:
    print(f"case-budgets.sh: {len(failed)} cases failed in a run (measured all the same):", file=sys.stderr)
    for name in sorted(failed):
        print("  " + name, file=sys.stderr)
' "$times" "$listed" "${RUNS:-5}" "${JOBS:-1}"
fi
if [ ! -s "$times" ]; then
  echo "case-budgets.sh: no case ran" >&2
  exit 1
fi

# The old table's lines of the cases not measured now (where the CTest options or a file
# of times chose what was measured, or a case was skipped), but for the cases that are
# gone (after a run over every case), then a line for each measured case.
keep=0
{ [ $# -gt 0 ] || [ -n "$from" ]; } && keep=1
new=$(python3 -c '
import statistics, sys
times, table, listed, keep = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"
runs = {}
for line in open(times):
    name, cpu, _ = line.split()
    runs.setdefault(name, []).append(float(cpu))
exists = set(open(listed).read().split()) if listed else set()
out = []
kept = set()
inside = False
for line in open(table):
    if line.startswith("set(ORV_CASE_CPU_ALONE"):
        inside = True
    elif inside and line.startswith("  ") and not line.lstrip().startswith("#"):
        name = line.split()[0]
        if "# kept" in line and (keep or name in exists):
            kept.add(name)
            out.append(line.rstrip("\n"))
        elif name not in runs and (keep or name in exists):
            out.append(line.rstrip("\n"))
for name, cpu in runs.items():
    if name in kept:
        continue
    cpu.sort()
    out.append(f"  {name} {statistics.median(cpu):.3f}  # {cpu[0]:.3f} to {cpu[-1]:.3f} in {len(cpu)} runs")
print("\n".join(sorted(out)))
' "$times" "$table" "$([ -n "$from" ] || echo "$listed")" "$keep")

{
  sed -n '1,/^set(ORV_CASE_CPU_ALONE$/p' "$table"
  [ -z "$new" ] || printf '%s\n' "$new"
  echo ")"
} > "$tablefile"
if [ "$write" = 1 ]; then
  cp "$tablefile" "$table"
  echo "case-budgets.sh: $table written ($(printf '%s' "$new" | grep -c . || true) cases)" >&2
else
  cat "$tablefile"
fi
