#!/bin/bash
# The help generator over all 390 rules pages, as the build runs it: two or more
# orv_helpgen programs (a build before and after a change) started in turn, round by
# round, each writing into a folder of its own with the texts of this source tree. Per
# program the median of the wall times and of the times it reports for the pages
# (lowest-highest), then each against the first as the median of the round-by-round
# ratios.
#
#   bench/helpgen_bench.sh before/tools/orv_helpgen build/tools/orv_helpgen   (RUNS rounds, default 7)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 ORV_HELPGEN..." >&2; exit 2; }
runs=${RUNS:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
for j in $(seq 0 $(($# - 1))); do : > "$work/wall$j"; : > "$work/pages$j"; done
progs=("$@")
for i in $(seq "$runs"); do
  for j in $(seq 0 $((${#progs[@]} - 1))); do
    out="$work/out$j"
    rm -rf "$out"
    start=$(date +%s%N)
    line=$("${progs[$j]}" "$out" "$here/resources/help" "$here/resources/help/games" | tail -1)
    end=$(date +%s%N)
    echo $(((end - start) / 1000000)) >> "$work/wall$j"
    echo "$line" | sed -n 's/.* in \([0-9]*\) ms$/\1/p' >> "$work/pages$j"
  done
done
median() { sort -n "$1" | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%d (%d-%d)", m, a[1], a[NR]}'; }
ratio() { paste "$1" "$2" | awk '{print $2/$1}' | sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.2f (%.2f-%.2f)", m, a[1], a[NR]}'; }
for j in $(seq 0 $((${#progs[@]} - 1))); do
  printf '%s\n  wall ms %s, pages ms %s\n' "${progs[$j]}" "$(median "$work/wall$j")" "$(median "$work/pages$j")"
  [ "$j" -gt 0 ] && printf '  against the first: wall %s, pages %s\n' "$(ratio "$work/wall0" "$work/wall$j")" "$(ratio "$work/pages0" "$work/pages$j")"
done
exit 0
