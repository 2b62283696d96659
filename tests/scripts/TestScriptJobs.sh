#!/usr/bin/env bash
# Run by CTest: scripts/test.sh in a tree whose other scripts and ctest are stand-ins
# that note how they were called. JOBS, where given, is the number of compile jobs of
# both builds and of the tests CTest runs side by side (every core by default); a JOBS
# that is no number of jobs is refused before anything is installed, built or run.
#
#   TestScriptJobs.sh <scripts/test.sh>
set -euo pipefail
script=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$script" "$work/tree/scripts/test.sh"
cat > "$work/tree/scripts/build.sh" <<'FAKE'
#!/usr/bin/env bash
echo "build.sh JOBS=${JOBS-unset}" >> "$CALLS"
mkdir -p "$BUILD_DIR"
FAKE
printf '#!/usr/bin/env bash\necho "$(basename "$0") $*" >> "$CALLS"\n' > "$work/tree/scripts/deps.sh"
cp "$work/tree/scripts/deps.sh" "$work/tree/scripts/check-install.sh"
printf '#!/usr/bin/env bash\nTARGETS="orv" scripts/build.sh\n' > "$work/tree/scripts/run.sh"
printf '#!/usr/bin/env bash\necho "ctest $*" >> "$CALLS"\n' > "$work/bin/ctest"
chmod +x "$work/tree/scripts/"*.sh "$work/bin/ctest"
export PATH="$work/bin:$PATH" CALLS="$work/calls"

failed=0
# Each case: a title, the JOBS given ("-" for none), the jobs the builds must see
# ("unset" where none was given) and CTest's --parallel.
run_case() {
  local title=$1 jobs=$2 builds=$3 tests=$4 bad=0
  : > "$CALLS"
  local set=(-u JOBS); [ "$jobs" = - ] || set=(JOBS="$jobs")
  (cd "$work/tree" && env "${set[@]}" bash scripts/test.sh > "$work/out" 2>&1) ||
    { echo "FAIL $title: test.sh failed"; cat "$work/out"; failed=1; return; }
  [ "$(grep -c "^build.sh JOBS=$builds\$" "$CALLS")" = 2 ] ||
    { echo "FAIL $title: the two builds did not both see JOBS=$builds"; bad=1; }
  grep -q -- "^ctest .*--parallel $tests\( \|\$\)" "$CALLS" ||
    { echo "FAIL $title: CTest not run with --parallel $tests"; bad=1; }
  [ "$bad" = 1 ] && { failed=1; sed 's/^/     | /' "$CALLS"; } || echo "ok   $title"
}
run_case "JOBS unset: the builds choose, CTest runs a test a core" - unset "$(nproc)"
run_case "JOBS=3: three compile jobs and three tests side by side" 3 3 3

for bad in 0 many 2.5; do
  : > "$CALLS"
  if (cd "$work/tree" && JOBS=$bad bash scripts/test.sh > "$work/out" 2>&1); then
    echo "FAIL JOBS='$bad' was taken"; failed=1
  elif [ -s "$CALLS" ] || ! grep -q "JOBS is '$bad'; it must be a whole number of jobs, 1 or more" "$work/out"; then
    echo "FAIL JOBS='$bad': something was run, or no clear message"; cat "$work/out" "$CALLS"; failed=1
  else
    echo "ok   JOBS='$bad' refused before anything ran, and said why"
  fi
done
exit "$failed"
