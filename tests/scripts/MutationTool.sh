#!/usr/bin/env bash
# Run by CTest: the mutation tool's own behaviours, on a small tree of its own (so the
# product's changes change nothing here) and a stand-in cmake that builds nothing: it
# notes, for each target it is asked to build, whether the scratch copy's sources were
# then the tree's or held a break.
# - A row names its place by its lines: the first of two equal lines removed, the row
#   still breaks its own; its own place removed, doubled, or named by a count, the row
#   is stale for --check and for the breaking alike.
# - After the rows, every target a row or its guard built with a break in is built again
#   as the sources stand.
# - A seed on the same tree draws the same list; each line that allows a change is drawn
#   at most once, lines that allow none never; a negated condition keeps its literals;
#   the draws are spread over the layers by their lines that allow a change.
# - Only a mutant that compiles is drawn: one that does not is drawn again in its place,
#   the rest of the list as the plain draw, and the list says so. A run of mutants (with
#   a stand-in CTest whose tests fail while the copy holds a break) gives each its
#   verdict in the table, puts each line back and builds again what it built.
# - The rows' data: a line's text exactly as written after its sign (blanks, quotes,
#   backslashes); a file not as the format says stops the tool, naming its line.
# - JOBS is the builds' compile jobs (a guard's compiles too) and the guards' CTest jobs
#   (every core unless given); a JOBS that is no number of jobs is refused before
#   anything is copied.
#
#   MutationTool.sh <scripts/test-mutations.sh> (its mutations.py and mutations_random.py beside it)
set -euo pipefail
tool=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
export MUTATIONS_DIR=$work/mut
mkdir -p "$work/bin" "$work/built" "$tree/scripts" "$tree/platform" "$tree/cardtable" "$tree/games" \
  "$tree/tools/helpgen" "$tree/tests/cardtable"
cp "$tool" "$(dirname "$tool")/mutations.py" "$(dirname "$tool")/mutations_random.py" "$tree/scripts/"
unset JOBS

cat > "$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
# A configure makes the folder; a build notes each target with the copy's state.
if [ "$1" = -S ]; then mkdir -p "$4" && touch "$4/CMakeCache.txt"; exit 0; fi
[ "$1" = --build ] || exit 0
state=clean
diff -rq -x .git "$TREE" "$MUTATIONS_DIR/src" > /dev/null || state=broken
shift 2
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-none}
while [ $# -gt 0 ]; do
  [ "$1" = --target ] && { echo "$state" > "$BUILT/$2"; shift; }
  [ "$1" = --parallel ] && { jobs=$2; shift; }
  shift
done
echo "$jobs" >> "$BUILT/parallel"
FAKE
chmod +x "$work/bin/cmake"
# A stand-in CTest whose tests fail while the copy holds a break, as a guard would.
cat > "$work/bin/ctest" <<'FAKE'
#!/usr/bin/env bash
if diff -rq -x .git "$TREE" "$MUTATIONS_DIR/src" > /dev/null; then echo "100% tests passed"; exit 0; fi
echo "1/1 Test #1: platform/Ticks ..........***Failed    0.01 sec"
echo "[  FAILED  ] Ticks.CountOnFromOne"
exit 8
FAKE
chmod +x "$work/bin/ctest"
export PATH="$work/bin:$PATH" TREE=$tree BUILT=$work/built

printf '#!/usr/bin/env bash\nexit 0\n' > "$tree/scripts/deps.sh"
printf '#!/usr/bin/env bash\nTARGETS="orv" scripts/build.sh\n' > "$tree/scripts/run.sh"
chmod +x "$tree/scripts/deps.sh" "$tree/scripts/run.sh"
cat > "$tree/cardtable/Piles.cpp" <<'SRC'
// Two deals that shuffle alike.
#include "cardtable/Piles.h"

void Deal() {
  Shuffle();
  Lay(4);
}

void Redeal() {
  Shuffle();
  Lay(3);
}
SRC
cp "$tree/cardtable/Piles.cpp" "$work/Piles.cpp"
cat > "$tree/platform/Clock.cpp" <<'SRC'
// A clock.
#include "platform/Clock.h"

int Clock::Ticks() const {
  return ticks_ + 1;
}

void Clock::Start() {
  running_ = true;
  Reset();
}
SRC
cat > "$tree/games/Deals.cpp" <<'SRC'
// What no change may touch stands in comments and strings.
#include "games/Deals.h"

namespace {
constexpr int kPiles = 7;
}

void Deals::Lay() {
  // Lay(kPiles); is no line to break.
  for (int i = 0; i < kPiles; ++i) Put(i);
  Say("a (quoted) == 1 < 2");
  if (Count() == 52 && Name() != "x)y") Flip(true);
  while (Next(")(", ')')) {
    Turn();
  }
  Score = 0;
}
SRC
cat > "$tree/tools/helpgen/Page.cpp" <<'SRC'
// A page.
void Page::Write() {
  Open(Title(), false);
}
SRC
# A line of quotes and backslashes (it starts with a tab), for the data's exact text.
cat > "$tree/scripts/say.sh" <<'SRC'
#!/bin/sh
	printf '%s\n' "a \"quoted\" word" \\ 'x'
SRC

# The rows given, as the tree's data.
with_rows() {
  printf '%s\n' "$1" > "$tree/tests/cardtable/mutations.txt"
}
# Redeal's shuffle is named by the line before it; the guard sees Redeal's shuffle gone,
# and would pass with Deal's broken instead.
rows=$(cat <<'ROWS'
# Two rows under one comment.
row redeal-unshuffled cardtable/Piles.cpp
 void Redeal() {
-  Shuffle();
+  {}
build test_cardtable
guard grep -A1 '^void Redeal' "$src/cardtable/Piles.cpp" | grep -qx '  Shuffle();'

row deal-lays-none cardtable/Piles.cpp
-  Lay(4);
+  Lay(0);
build test_platform
guard grep -qx '  Lay(4);' "$src/cardtable/Piles.cpp"
# Its guard builds what it needs itself.
row redeal-lays-none cardtable/Piles.cpp
-  Lay(3);
+  Lay(0);
build -
guard compiles orv_cardtable && grep -qx '  Lay(3);' "$src/cardtable/Piles.cpp"
ROWS
)
with_rows "$rows"
git -C "$tree" init -q && git -C "$tree" add -A

failed=0
fail() { echo "FAIL $*"; failed=1; }
ok() { echo "ok   $*"; }
# Runs the tool in the tree: its output in $work/out, its status in $rc.
tool() { rc=0; (cd "$tree" && bash scripts/test-mutations.sh "$@") > "$work/out" 2>&1 < /dev/null || rc=$?; }
has() { grep -qF -- "$1" "$work/out"; }
show() { sed 's/^/     | /' "$work/out"; }

# -- Rows and their places ----------------------------------------------------------
tool --check
if [ "$rc" = 0 ] && has "3 rows, 0 stale"; then ok "--check: every row names one place"; else fail "--check on rows that stand"; show; fi

tool
if [ "$rc" = 0 ] && has "== redeal-unshuffled: cardtable/Piles.cpp:10" && has "3 caught, 0 missed, 0 did not build"; then
  ok "the rows break their places and are caught"
else
  fail "the rows on the tree as it stands"; show
fi
for t in test_cardtable test_platform orv_cardtable; do
  if [ "$(cat "$work/built/$t" 2>/dev/null)" = clean ]; then
    ok "$t built again as the sources stand after the rows"
  else
    fail "$t left built as '$(cat "$work/built/$t" 2>/dev/null || echo never built)' after the rows"; show
  fi
done
cmp -s "$tree/cardtable/Piles.cpp" "$MUTATIONS_DIR/src/cardtable/Piles.cpp" || fail "the copy's line was not put back"

# The first of the two shuffles removed: the row still names Redeal's, now line 9.
sed -i '5d' "$tree/cardtable/Piles.cpp"
tool --check
if [ "$rc" = 0 ] && has "3 rows, 0 stale"; then ok "--check: a line removed before the place leaves the row standing"; else fail "--check after Deal's shuffle went"; show; fi
tool redeal-unshuffled
if [ "$rc" = 0 ] && has "== redeal-unshuffled: cardtable/Piles.cpp:9" && has "1 caught"; then
  ok "the row follows its place"
else
  fail "the row after Deal's shuffle went"; show
fi
cp "$work/Piles.cpp" "$tree/cardtable/Piles.cpp"

# Each way a row's place is lost: --check fails on it, and the breaking breaks nothing.
stale_case() {
  local title=$1 want=$2
  tool --check
  if [ "$rc" != 0 ] && has "$want" && has "1 stale"; then ok "--check: $title"; else fail "--check: $title"; show; fi
  tool redeal-unshuffled
  if [ "$rc" != 0 ] && has "redeal-unshuffled" && has "stale: $want" && has "0 caught, 1 missed" &&
     cmp -s "$tree/cardtable/Piles.cpp" "$MUTATIONS_DIR/src/cardtable/Piles.cpp"; then
    ok "the breaking: $title"
  else
    fail "the breaking: $title"; show
  fi
}
sed -i '10d' "$tree/cardtable/Piles.cpp"
stale_case "the place itself removed" "its 2 lines stand 0 times in cardtable/Piles.cpp"
cp "$work/Piles.cpp" "$tree/cardtable/Piles.cpp"
printf '\nvoid Redeal() {\n  Shuffle();\n}\n' >> "$tree/cardtable/Piles.cpp"
stale_case "the place doubled" "its 2 lines stand 2 times in cardtable/Piles.cpp"
cp "$work/Piles.cpp" "$tree/cardtable/Piles.cpp"
# The same place named as the second of the equal lines: a form that follows no move.
with_rows "$(cat <<'ROWS'
row redeal-unshuffled cardtable/Piles.cpp#2
-  Shuffle();
+  {}
build test_cardtable
guard grep -A1 '^void Redeal' "$src/cardtable/Piles.cpp" | grep -qx '  Shuffle();'
ROWS
)"
stale_case "a place named by its count among equal lines" \
  "cardtable/Piles.cpp#2 counts its place among equal lines"
with_rows "$rows"

# -- The random mode ----------------------------------------------------------------
tool --random 3 8 --list
cat > "$work/want" <<'WANT'
  1 cardtable/Piles.cpp:6  remove the call
        Lay(4);
   ->   {}
  2 tools/helpgen/Page.cpp:3  flip the boolean
        Open(Title(), false);
   ->   Open(Title(), true);
  3 platform/Clock.cpp:10  remove the call
        Reset();
   ->   {}
  4 platform/Clock.cpp:9  flip the boolean
        running_ = true;
   ->   running_ = false;
  5 platform/Clock.cpp:5  change the constant
        return ticks_ + 1;
   ->   return ticks_ + 0;
  6 cardtable/Piles.cpp:10  remove the call
        Shuffle();
   ->   {}
  7 games/Deals.cpp:12  negate the condition
        if (Count() == 52 && Name() != "x)y") Flip(true);
   ->   if (!(Count() == 52 && Name() != "x)y")) Flip(true);
  8 games/Deals.cpp:10  change the comparison
        for (int i = 0; i < kPiles; ++i) Put(i);
   ->   for (int i = 0; i <= kPiles; ++i) Put(i);

layer           drawn   lines that allow a change
platform            3        3 (20.0%)
cardtable           2        4 (26.7%)
session             0        0 (0.0%)
games               2        7 (46.7%)
dialogs             0        0 (0.0%)
mainwindow          0        0 (0.0%)
widgets             0        0 (0.0%)
tools/helpgen       1        1 (6.7%)
all                 8       15
WANT
diff -u "$work/want" "$work/out" > "$work/diff" && same=1 || same=0
if [ "$rc" = 0 ] && [ "$same" = 1 ]; then
  ok "seed 3 draws its list"
else
  fail "seed 3's list (rc $rc)"; sed 's/^/     | /' "$work/diff"; show
fi
cp "$work/out" "$work/first"
tool --random 3 8 --list
[ "$rc" = 0 ] && cmp -s "$work/first" "$work/out" && ok "the same seed again draws the same" || fail "seed 3 drew another list the second time"

# All 15 lines: each once, and none of those that allow no change.
tool --random 11 15 --list
drawn=$(sed -n 's/^ *[0-9]* \([^ ]*:[0-9]*\) .*/\1/p' "$work/out" | sort | tr '\n' ' ')
want="cardtable/Piles.cpp:10 cardtable/Piles.cpp:11 cardtable/Piles.cpp:5 cardtable/Piles.cpp:6 games/Deals.cpp:10 \
games/Deals.cpp:11 games/Deals.cpp:12 games/Deals.cpp:13 games/Deals.cpp:14 games/Deals.cpp:16 games/Deals.cpp:5 \
platform/Clock.cpp:10 platform/Clock.cpp:5 platform/Clock.cpp:9 tools/helpgen/Page.cpp:3 "
[ "$rc" = 0 ] && [ "$drawn" = "$want" ] && ok "every line that allows a change drawn once, no other" ||
  { fail "the lines of a draw of all 15: $drawn"; show; }
if grep -qxF '   ->   while (!(Next(")(", '"')'"'))) {' "$work/out"; then
  ok "a negated condition keeps its literals"
else
  fail "the negation of the while"; show
fi
tool --random 11 16 --list
if [ "$rc" != 0 ] && has "16 mutants asked, and only 15 lines allow a change"; then ok "more mutants than lines: refused, and said why"; else fail "16 of 15 lines"; show; fi

# A mutant that does not compile is drawn again in its place. A stand-in compiler fails
# on seed 3's fifth (return ticks_ + 0;) as a duplicate case label would; Page.cpp has
# no compile command, so its mutant is kept unjudged.
cat > "$work/bin/fakecc" <<'FAKE'
#!/usr/bin/env bash
echo "${!#}" >> "$BUILT/compiled"
if grep -q 'ticks_ + 0' "${!#}"; then echo "${!#}:5:10: error: not a constant here" >&2; exit 1; fi
FAKE
chmod +x "$work/bin/fakecc"
for f in platform/Clock.cpp cardtable/Piles.cpp games/Deals.cpp; do
  printf '{"directory": "%s", "command": "fakecc -I%s -o %s.o -c %s", "file": "%s"}\n' "$MUTATIONS_DIR/build" \
    "$MUTATIONS_DIR/src" "$f" "$MUTATIONS_DIR/src/$f" "$MUTATIONS_DIR/src/$f"
done | sed '1s/^/[/; $!s/$/,/; $s/$/]/' > "$MUTATIONS_DIR/build/compile_commands.json"
tool --random 3 8 --list
entries() { awk '/^ *[0-9]+ /{k=$1} k && k != '"$1"' && !/^$/ && !/^[a-z]/' "$2"; }
if [ "$rc" = 0 ] && ! has "ticks_ + 0;" && has "      (drawn again: platform/Clock.cpp:5 (change the constant) did not compile: platform/Clock.cpp:5:10: error: not a constant here)" &&
   diff <(entries 5 "$work/first") <(entries 5 "$work/out") > /dev/null && ! diff <(entries 0 "$work/first") <(entries 0 "$work/out") > /dev/null; then
  ok "a mutant that does not compile is drawn again in its place, the others as drawn"
else
  fail "seed 3 with a mutant that does not compile"; show
fi
cp "$work/out" "$work/redrawn"
rm -f "$MUTATIONS_DIR/random-compiles.txt"
tool --random 3 8 --list
[ "$rc" = 0 ] && cmp -s "$work/redrawn" "$work/out" && ok "the same seed draws the same again, compiled anew" ||
  { fail "seed 3 drew another list compiled anew"; diff "$work/redrawn" "$work/out"; }
# A source broken for its compile while another's object is built: the build waits until
# every source stands whole again, or the object would hold the break, put back with its
# old time and never built again. The stand-in compiler holds Clock.cpp broken until
# Piles.cpp's object is built (or three seconds pass), and fails Piles.cpp, which then
# needs its object built, until that object is there, once Clock.cpp stands broken.
cat > "$work/bin/fakecc" <<'FAKE'
#!/usr/bin/env bash
src=${!#}
waitfor() { for _ in $(seq 30); do eval "$1" && return; sleep 0.1; done; }
case $src in
  */platform/Clock.cpp)
    cmp -s "$src" "$TREE/platform/Clock.cpp" || waitfor '[ -e "$BUILT/Piles.o" ]' ;;
  */cardtable/Piles.cpp)
    [ -e "$BUILT/Piles.o" ] && exit 0
    waitfor '! cmp -s "$MUTATIONS_DIR/src/platform/Clock.cpp" "$TREE/platform/Clock.cpp"'
    echo "$src:1:1: error: a file its build makes first is missing" >&2; exit 1 ;;
esac
exit 0
FAKE
for f in platform/Clock.cpp cardtable/Piles.cpp; do
  printf '{"directory": "%s", "command": "fakecc -o %s -c %s", "file": "%s"}\n' "$MUTATIONS_DIR/build" \
    "$(basename "$f" .cpp).o" "$MUTATIONS_DIR/src/$f" "$MUTATIONS_DIR/src/$f"
done | sed '1s/^/[/; $!s/$/,/; $s/$/]/' > "$MUTATIONS_DIR/build/compile_commands.json"
rm -f "$MUTATIONS_DIR/random-compiles.txt" "$work/built/Piles.o"
JOBS=4 tool --random 3 8 --list
if [ "$rc" = 0 ] && [ "$(cat "$work/built/Piles.o" 2>/dev/null)" = clean ] && diff -rq -x .git "$tree" "$MUTATIONS_DIR/src" > /dev/null; then
  ok "an object built while mutants compile is built from whole sources"
else
  fail "the object built beside a broken source (rc $rc): $(cat "$work/built/Piles.o" 2>/dev/null)"; show
fi
rm -f "$MUTATIONS_DIR/build/compile_commands.json" "$MUTATIONS_DIR/random-compiles.txt"
# A run of two of the seed's mutants: each is in the copy while its tests run, caught,
# put back, and what it built built again.
rm -f "$work/built/test_platform"
tool --random 3 8 3 5
table=$MUTATIONS_DIR/random-3/table.md
if [ "$rc" = 0 ] && grep -qF '| 3 | platform/Clock.cpp:10 | remove the call: `Reset();` | caught: platform/Ticks (Ticks.CountOnFromOne) |' "$table" &&
   grep -qF '| 5 | platform/Clock.cpp:5 | change the constant: `return ticks_ + 0;` | caught: platform/Ticks (Ticks.CountOnFromOne) |' "$table" &&
   [ "$(grep -c '^| [0-9]' "$table")" = 2 ] && grep -qx '2 caught, 0 survived, 0 did not build, 0 timed out' "$table" &&
   diff -rq -x .git "$tree" "$MUTATIONS_DIR/src" > /dev/null && [ "$(cat "$work/built/test_platform")" = clean ]; then
  ok "a run of mutants 3 and 5: each caught, put back, and built again"
else
  fail "the run of seed 3's mutants 3 and 5"; show; cat "$table"
fi

# -- The rows' data -------------------------------------------------------------------
# The text after the sign is the line, tab, quotes and backslashes as written.
with_rows "$(cat <<'ROWS'
row say-changed scripts/say.sh
-	printf '%s\n' "a \"quoted\" word" \\ 'x'
+    printf "%s\n" "a \"b\" \\ c"
build -
guard ! grep -qxF -- '    printf "%s\n" "a \"b\" \\ c"' "$src/scripts/say.sh"
ROWS
)"
tool say-changed
if [ "$rc" = 0 ] && has "== say-changed: scripts/say.sh:2" && has "1 caught"; then
  ok "a line of tabs, quotes and backslashes broken exactly as written"
else
  fail "the row of quotes and backslashes"; show
fi
# A file not as the format says: the tool stops before anything, naming the line.
form_case() {
  printf '%s\n' "$2" > "$tree/tests/cardtable/mutations.txt"
  rm -rf "$work/fresh"
  rc=0
  (cd "$tree" && MUTATIONS_DIR=$work/fresh bash scripts/test-mutations.sh --check) > "$work/out" 2>&1 || rc=$?
  if [ "$rc" = 2 ] && [ ! -e "$work/fresh" ] && has "test-mutations: tests/cardtable/mutations.txt:$3"; then
    ok "the data refused: $1"
  else
    fail "the data: $1 (rc $rc)"; show
  fi
}
form_case "a row without its guard" $'row a cardtable/Piles.cpp\n-  Lay(4);\n+  Lay(0);\nbuild -' "5: row a lacks a guard line"
form_case "a build line before the break" $'row a cardtable/Piles.cpp\nbuild -\n-  Lay(4);' "2: a build line outside a row"
form_case "its '+' before its '-'" $'row a cardtable/Piles.cpp\n+  Lay(0);\n-  Lay(4);' "2: row a: its '+' line stands before"
form_case "two lines broken" $'row a cardtable/Piles.cpp\n-  Lay(4);\n-  Lay(3);' "3: row a: a second '-' line"
form_case "a name twice" $'row a cardtable/Piles.cpp\n-  Lay(4);\n+  Lay(0);\nbuild -\nguard false\nrow a cardtable/Piles.cpp' \
  "6: row a stands already at tests/cardtable/mutations.txt:1"
form_case "a line of nothing known" $'Lay(4);' "1: not a row's line"
with_rows "$rows"

# -- JOBS ---------------------------------------------------------------------------
# A row whose guard notes the CTest jobs it was given.
with_rows "$(cat <<'ROWS'
row deal-lays-none cardtable/Piles.cpp
-  Lay(4);
+  Lay(0);
build test_platform
guard compiles orv_cardtable; echo $CTEST_PARALLEL_LEVEL > "$BUILT/ctest-jobs"; grep -qx '  Lay(4);' "$src/cardtable/Piles.cpp"
ROWS
)"
for jobs in - 3; do
  want=$jobs
  [ "$jobs" != - ] || want=$(nproc)
  rm -f "$work/built/parallel" "$work/built/ctest-jobs"
  if [ "$jobs" = - ]; then tool deal-lays-none; else JOBS=$jobs tool deal-lays-none; fi
  builds=$(sort -u "$work/built/parallel" 2>/dev/null | tr '\n' ' ')
  if [ "$rc" = 0 ] && has "1 caught" && [ "$builds" = "$want " ] && [ "$(cat "$work/built/ctest-jobs")" = "$want" ]; then
    ok "JOBS=$jobs: $want compile jobs and $want CTest jobs"
  else
    fail "JOBS=$jobs: builds of '$builds' jobs, CTest's $(cat "$work/built/ctest-jobs" 2>/dev/null)"; show
  fi
done
with_rows "$rows"
for jobs in 0 many 2.5; do
  rm -rf "$work/built/parallel" "$work/fresh"
  rc=0
  (cd "$tree" && JOBS=$jobs MUTATIONS_DIR=$work/fresh bash scripts/test-mutations.sh) > "$work/out" 2>&1 || rc=$?
  if [ "$rc" = 2 ] && [ ! -e "$work/fresh" ] && [ ! -e "$work/built/parallel" ] &&
     has "scripts/test-mutations.sh: JOBS is '$jobs'; it must be a whole number of jobs, 1 or more"; then
    ok "JOBS='$jobs' refused before anything was copied or built, and said why"
  else
    fail "JOBS='$jobs' ($rc)"; show
  fi
done
exit "$failed"
