#!/usr/bin/env bash
# What the test command costs, measured as CI pays it: a fresh clone of a revision
# (default HEAD: what is committed), an empty compiler cache of its own, `CI=true bash
# .ci/run` there. Prints the wall time, the CPU time (user + system, /usr/bin/time) and
# where it went: the test command's own parts (the run command's targets, the install
# check, the rest of the build, the tests) and the compiles by kind of target (each
# compile's CPU noted through ccache's prefix, so ccache's own work is left out of
# those); and the load before and after, as a loaded machine pays more CPU for the same
# work. Then it holds the CPU time to the budget docs/DEVELOPING.md gives ("Budget: N
# CPU-minutes", as the revision measured has it): over it, the command fails. Measure on an idle machine, as the budget
# was; JOBS passes to the test command (default: every core).
#
#   scripts/test-cost.sh [REVISION]
#
# The clone and its cache are removed at the end (KEEP=1 keeps them and says where).
set -uo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
rev=${1:-HEAD}
commit=$(git rev-parse -q --verify "$rev^{commit}") || { echo "test-cost: $rev names no commit" >&2; exit 2; }
budget=$(git show "$commit:docs/DEVELOPING.md" 2>/dev/null | sed -n 's/^Budget: \([0-9][0-9.]*\) CPU-minutes.*/\1/p' | head -1)
[ -n "$budget" ] || { echo "test-cost: docs/DEVELOPING.md gives no line \"Budget: N CPU-minutes\"" >&2; exit 2; }
command -v /usr/bin/time >/dev/null || { echo "test-cost: /usr/bin/time is missing (Debian package time)" >&2; exit 2; }

work=$(mktemp -d)
if [ "${KEEP:-}" = 1 ]; then
  trap 'echo "kept: $work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi
git clone -q --no-hardlinks "$top" "$work/clone" && git -C "$work/clone" checkout -q --detach "$commit" || exit 1
mkdir "$work/ccache"
# ccache runs the compiler through its prefix: each compile's CPU and its object.
cat > "$work/timed" <<'EOF'
#!/usr/bin/env bash
out=-; prev=
for a; do [ "$prev" = -o ] && out=$a; prev=$a; done
exec /usr/bin/time -a -o "$ORV_COST_COMPILES" -f "%U %S $out" "$@"
EOF
chmod +x "$work/timed"
: > "$work/compiles"

echo "test-cost: $(git log -1 --format='%h %s' "$commit" | cut -c1-100)"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
(cd "$work/clone" && env -u CCACHE_BASEDIR CCACHE_DIR="$work/ccache" CCACHE_PREFIX="$work/timed" \
   ORV_COST_COMPILES="$work/compiles" CI=true /usr/bin/time -o "$work/time" -f '%e %U %S' bash .ci/run) > "$work/log" 2>&1
status=$?
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
grep -E '^(100% tests passed|[0-9]+% tests passed|The following tests FAILED|	[0-9]+ - |Cost, CPU seconds)' "$work/log"
[ "$status" = 0 ] || echo "the test command failed (exit $status): its output is $work/log (KEEP=1 keeps it)"

read -r wall user sys < <(tail -1 "$work/time")
awk -v wall="$wall" -v user="$user" -v sys="$sys" -v budget="$budget" -v before="$load_before" -v after="$load_after" '
  FNR == NR {
    if ($1 !~ /^[0-9.]+$/) next  # the note of a failed compile
    out = $3; kind = "the program and its modules"
    if (out ~ /_sanitized/) kind = "the engine and help generator under the sanitizers"
    else if (out ~ /^bench\//) kind = "the benchmarks"
    else if (out ~ /^tests\//) kind = "the test programs"
    else if (out ~ /^tools\//) kind = "the generators"
    cpu[kind] += $1 + $2; n[kind]++; compiled += $1 + $2
    next
  }
  END {
    printf "wall %d:%02d, CPU %.1f minutes (user %.1f, system %.1f); load %s before, %s after\n",
      wall / 60, wall % 60, (user + sys) / 60, user / 60, sys / 60, before, after
    printf "compiles, CPU minutes:\n"
    for (k in cpu) printf "  %-52s %5.1f  (%d compiles)\n", k, cpu[k] / 60, n[k]
    printf "  %-52s %5.1f\n", "all", compiled / 60
    if ((user + sys) / 60 > budget) {
      printf "OVER BUDGET: %.1f CPU-minutes, the budget is %s (docs/DEVELOPING.md)\n", (user + sys) / 60, budget
      exit 1
    }
    printf "within the budget of %s CPU-minutes (docs/DEVELOPING.md)\n", budget
  }' "$work/compiles" /dev/null || status=1
exit "$status"
