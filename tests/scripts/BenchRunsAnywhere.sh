#!/usr/bin/env bash
# Run by CTest: the benchmarks that read the files the program finds beside itself (the
# built-in set's large size in "sdeck.rcc") measure the same wherever the benchmark
# program is run from: in its build's bin/, and copied to a folder with nothing beside
# it, each of them runs on the large cards. Where the bundle cannot be found
# (ORV_BENCH_PROGRAM_FILES naming an empty folder), each of them stops with the reason
# rather than time the normal cards in place of the large ones.
#
#   BenchRunsAnywhere.sh <orv_bench>
set -uo pipefail
bench=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
filter='^BM_(FullRepaint|DragFrameRepaint|LoadCardSet|CheckResourceBundle|OpenBundle|ShadowTablesLarge|CardSetPreview52Large)'
export QT_QPA_PLATFORM=offscreen
failed=0
# The benchmarks' names, and those that stopped with an error, as a run of Program lists them.
run() { # title, program, then environment
  local title=$1 program=$2
  shift 2
  env "$@" "$program" --benchmark_filter="$filter" --benchmark_min_time=0.001 \
    --benchmark_out="$work/$title.json" --benchmark_out_format=json > "$work/$title.txt" 2>&1 ||
    { echo "FAIL $title: the program failed"; cat "$work/$title.txt"; failed=1; return 1; }
  python3 - "$work/$title.json" > "$work/$title.names" <<'PY'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    print(b["name"], "ERROR " + b.get("error_message", "") if b.get("error_occurred") else "ok")
PY
}
run inplace "$bench" || exit 1
ran=$(wc -l < "$work/inplace.names")
if [ "$ran" -lt 8 ] || grep -q ' ERROR' "$work/inplace.names"; then
  echo "FAIL in the build's bin/: $ran benchmarks ran, or one stopped:"; cat "$work/inplace.names"; failed=1
else
  echo "ok   in the build's bin/: $ran benchmarks ran on the large cards"
fi
mkdir "$work/elsewhere" "$work/empty"
cp "$bench" "$work/elsewhere/orv_bench"
if run elsewhere "$work/elsewhere/orv_bench"; then
  if cmp -s "$work/inplace.names" "$work/elsewhere.names"; then
    echo "ok   copied elsewhere: the same $ran benchmarks ran, none stopped"
  else
    echo "FAIL copied elsewhere, the benchmarks differ from bin/'s:"; diff "$work/inplace.names" "$work/elsewhere.names"; failed=1
  fi
fi
if run nobundle "$work/elsewhere/orv_bench" ORV_BENCH_PROGRAM_FILES="$work/empty"; then
  stopped=$(grep -c " ERROR .*sdeck" "$work/nobundle.names")
  if [ "$stopped" = "$ran" ]; then
    echo "ok   with no bundle to be found: each of the $ran stopped, naming it"
  else
    echo "FAIL with no bundle to be found, $stopped of $ran stopped naming it:"; cat "$work/nobundle.names"; failed=1
  fi
fi
exit "$failed"
