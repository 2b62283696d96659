#!/usr/bin/env bash
# Run by CTest: scripts/test-cost.sh on a scratch repository whose test command is a
# stand-in that spends a known share of CPU in "compiles" made through ccache's prefix,
# as the real one's are, and prints the test command's cost line. The measure runs on
# a fresh clone of the revision asked for (what is committed, not the work tree), sorts
# the compiles by kind of target, and holds the CPU time to the budget the revision's
# docs/DEVELOPING.md gives: over it, it fails and says so; with no budget, it refuses.
#
#   TestCost.sh <scripts/test-cost.sh>
set -euo pipefail
script=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repo=$work/repo
mkdir -p "$repo/scripts" "$repo/.ci" "$repo/docs"
cp "$script" "$repo/scripts/test-cost.sh"
# The stand-in: two "compiles" of a test program's batch and one of the program's, each
# a busy loop run through the prefix, then the cost line.
cat > "$repo/.ci/run" <<'EOF'
#!/usr/bin/env bash
set -e
[ "$CI" = true ]
[ -z "${CCACHE_BASEDIR:-}" ] && [ -d "$CCACHE_DIR" ] && [ -z "$(ls -A "$CCACHE_DIR")" ]
busy() { "$CCACHE_PREFIX" bash -c 'end=$((SECONDS + 1)); while [ $SECONDS -lt $end ]; do :; done' -o "$1"; }
busy tests/CMakeFiles/test_x.dir/Unity/unity_0_cxx.cxx.o
busy tests/CMakeFiles/test_x.dir/Unity/unity_1_cxx.cxx.o
busy CMakeFiles/orv_platform.dir/Unity/unity_0_cxx.cxx.o
echo "100% tests passed, 0 tests failed out of 3"
echo "Cost, CPU seconds: the run command's targets 1.0, the install check 0.0, the rest of the build 2.0, the tests 0.0; in all 3.0 (0.1 CPU-minutes) in 0:03 wall"
EOF
chmod +x "$repo/.ci/run" "$repo/scripts/test-cost.sh"
printf '# Developing\n\nBudget: 5 CPU-minutes, measured idle.\n' > "$repo/docs/DEVELOPING.md"
g() { git -C "$repo" -c user.name=t -c user.email=t@t "$@"; }
g init -q -b main
g add -A
g commit -q -m "stand-in"
# Work-tree changes are not measured: the clone holds what is committed.
echo 'exit 3' >> "$repo/.ci/run"

failed=0
fail() {
  echo "FAIL $*"
  sed 's/^/     | /' "$work/out"
  failed=1
}
if bash "$repo/scripts/test-cost.sh" > "$work/out" 2>&1; then
  grep -q '^Cost, CPU seconds: the run command' "$work/out" || fail "the test command's cost line not shown"
  grep -Eq '^  the test programs +0\.0[3-9] *\(2 compiles\)|^  the test programs +0\.[0-9]+ +\(2 compiles\)' "$work/out" ||
    fail "the test programs' two compiles not counted"
  grep -Eq '^  the program and its modules +0\.[0-9]+ +\(1 compiles\)' "$work/out" || fail "the program's compile not counted"
  grep -q '^within the budget of 5 CPU-minutes' "$work/out" || fail "not held to the budget"
  [ "$failed" = 0 ] && echo "ok   the committed revision measured on a fresh clone, its compiles sorted, within the budget"
else
  fail "a run within the budget failed"
fi

git -C "$repo" checkout -q .ci/run
sed -i 's/^Budget: 5 CPU-minutes/Budget: 0.01 CPU-minutes/' "$repo/docs/DEVELOPING.md"
g commit -q -am "a budget under the cost"
if bash "$repo/scripts/test-cost.sh" > "$work/out" 2>&1; then
  fail "a run over the budget passed"
elif grep -q '^OVER BUDGET: .* the budget is 0.01' "$work/out"; then
  echo "ok   a run over the budget fails and says so"
else
  fail "over the budget without saying so"
fi

sed -i '/^Budget:/d' "$repo/docs/DEVELOPING.md"
g commit -q -am "no budget"
status=0
bash "$repo/scripts/test-cost.sh" > "$work/out" 2>&1 || status=$?
if [ "$status" = 2 ] && grep -q 'gives no line "Budget: N CPU-minutes"' "$work/out"; then
  echo "ok   no budget in the developers' page: refused, with the reason"
else
  fail "no budget: exit $status"
fi
exit "$failed"
