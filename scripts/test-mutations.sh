#!/usr/bin/env bash
# Breaks the product on purpose, one line at a time, and runs the guard written to catch
# that break: a guard that still passes with the product broken asserts less than its name
# says. A developer's tool, not part of CI (each row rebuilds a test program).
#
#   scripts/test-mutations.sh            every row
#   scripts/test-mutations.sh NAME...    the rows whose names are given
#   scripts/test-mutations.sh --list     the rows' names and guards
#
# The sources are copied (the files git tracks, as they are in the work tree) to
# $MUTATIONS_DIR/src (default build-mutations/), built there in the test build's
# configuration in $MUTATIONS_DIR/build, and each row is applied to the copy, its target
# rebuilt, its guard run and the line put back. The copy is kept between runs, so a
# second run rebuilds only what the rows touch.
#
# A row: row NAME FILE 'ORIGINAL LINE' 'REPLACEMENT LINE' TARGETS 'GUARD'
#   ORIGINAL LINE must stand exactly once in FILE, whole (leading blanks included), or
#   FILE is given as PATH#K and the K-th of its places is broken;
#   TARGETS are built before the guard (none: "-"); a break that stops them building
#   counts as "no build", neither caught nor missed;
#   GUARD is a shell command run in the build folder: it must fail with the break in.
#   `each_fails REGEX` runs every CTest test matching REGEX and fails only where every
#   one of them failed (a sweep in ranges must catch the break in each range).
# Every guard written from now on adds its row here; a guard is done when its row
# prints "caught".
set -uo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
work=${MUTATIONS_DIR:-$top/build-mutations}
src=$work/src
bld=$work/build

# The targets the run command builds (its line TARGETS="..." scripts/build.sh).
run_targets=$(sed -n 's/^TARGETS="\([^"]*\)" scripts\/build\.sh$/\1/p' scripts/run.sh)

rows=()
row() {
  [ $# -eq 6 ] || { echo "test-mutations: row '$1' needs 6 fields, has $#" >&2; exit 2; }
  rows+=("$1" "$2" "$3" "$4" "$5" "$6")
}

# -- The table ----------------------------------------------------------------------
# The stuck message: the check, and the question whether a click deals or redeals.
# CheckStuck() answering false at once fails every range of the stuck sweep, in 368 of
# the 390 games; the other 22 are exactly its named tables (never asked, never stuck).
row stuck-never-shows session/StuckCheck.cpp \
  '  if (!Settings.ShowStuckMessage) return false;' \
  '  return false;' \
  test_session "each_fails '^session/Variations/StuckSweepTest'"
# The demonstration's ends judge the stuck message too, in every range.
row stuck-never-shows-demo session/StuckCheck.cpp \
  '  if (!Settings.ShowStuckMessage) return false;' \
  '  return false;' \
  test_session "each_fails '^session/Variations/DemoEndByRange'"
# Masterpiece's family reports itself stuck: its dead ends, laid out by the sweep (by
# hand for Stay-at-home), must show the message (missed while the family was short of one).
row masterpiece-never-stuck games/open_reserve/MasterpieceGames.cpp \
  '  if (built) SetYouAreStuck(CheckStuck());' \
  '  if (built) SetYouAreStuck(false);' \
  test_session "each_fails '^session/(StuckByHandTest|Variations/StuckSweepTest.*From120To149)$'"
row stuck-only-stock-deals cardtable/Steer.cpp \
  '    if (P != Stock) return !P->TopCard && P->OnEmptySelect && P->ShowEmpty() == 3;' \
  '  if (P != Stock) return false;' \
  test_session "ctest --output-on-failure -R '^session/Variations/StuckSweepTest'"
# Steered play (the demonstration, the rules pages' trials, the double-click sweep):
# never back to a position stood on, nothing taken off a foundation, the dealing pile
# clicked where no card moves.
# One notion of a foundation, the pile's own: what steered play never takes back.
row foundation-never-told cardtable/TDeck.h \
  'inline bool IsFoundation(const TDeck& Pile) { return Pile.ShowEmpty() == 1; }' \
  'inline bool IsFoundation(const TDeck& Pile) { return Pile.ShowEmpty() == 1 && false; }' \
  test_cardtable "one_case test_cardtable 'SteerTest.ACardOnAFoundationStaysAndTheDealingPileIsClickedInstead'"
row steer-back-to-stood-on cardtable/Steer.cpp \
  '    return To == Card->HostDeck || !seen_.count(PositionOf(board(), Card, To));' \
  '    return true;' \
  "test_cardtable test_session" "each_fails '^(cardtable/SteerTest|session/DemoEndTest)$'"
row steer-off-a-foundation cardtable/Steer.cpp \
  '    if (IsFoundation(*Card->HostDeck) || !allow(Card, To)) return false;' \
  '    if (!allow(Card, To)) return false;' \
  "test_cardtable test_session" "each_fails '^(cardtable/SteerTest|session/Variations/DemoEndByRange.*/Games0To64)$'"
row steer-stock-only cardtable/Steer.cpp \
  '    TDeck* dealing = live() ? DealingPile(b, stock()) : nullptr;' \
  '    TDeck* dealing = live() ? stock() : nullptr;' \
  test_session "ctest --output-on-failure -R '^session/DemoEndTest$'"
# Undo and Redo show what play showed: the locked cards' redo hides the emptied pile.
row locked-redo-look games/stock_waste/LockedCardGames.cpp \
  '  b.OnDuringRedo = Handler<&StockWasteGames::LockedCards_DuringRedo>(this);' \
  '  ;' \
  test_games "ctest --output-on-failure -R '^games/Games/RandomPlayTest'"
# Options OK lays the board out as the deal did: the kept extents.
row fit-forgets-extent cardtable/TBoard.cpp \
  '    keptVirtualWidth_ = std::max(keptVirtualWidth_, VirtualWidth());' \
  '    keptVirtualWidth_ = VirtualWidth();' \
  test_mainwindow "ctest --output-on-failure -R '^mainwindow/OptionsCommand'"
# Every source of the program compiles on its own, as the run command's build compiles
# it: the test build compiles them so too. Includes a batch of sources hides, each
# removal breaking a file alone: types, a free function, a type whose name is also a
# member's (PlayCommands::Clock()), and a header's include (the timer, which the
# session's header only declares and most games reach through its CheckTimer()).
row include-deck-stucktests session/StuckCheck.cpp \
  '#include "cardtable/TDeck.h"' \
  '' \
  - "compiles orv_session"
row include-card-position cardtable/Position.cpp \
  '#include "cardtable/TCard.h"' \
  '' \
  - "compiles orv_cardtable"
row include-deck-position cardtable/Position.cpp \
  '#include "cardtable/TDeck.h"' \
  '' \
  - "compiles orv_cardtable"
row include-free-function mainwindow/StartupBlock.cpp \
  '#include "platform/StartupTrace.h"' \
  '' \
  - "compiles orv_mainwindow"
row include-member-name session/Demo.cpp \
  '#include "platform/Clock.h"' \
  '' \
  - "compiles orv_session"
row include-in-header session/GameSession.h \
  '#include "platform/Timer.h"' \
  '' \
  - "compiles orv_games"
# The rules pages: each class of fault the generator's checks name.
row pages-no-stayed-cards tools/helpgen/RuleTrials.cpp \
  '    T.Stayed.push_back(c);' \
  '    (void)c;' \
  test_tools "ctest --output-on-failure -R '^tools/RulesPages$'"
row pages-pointer-always tools/helpgen/HelpPages.cpp \
  '    if (WordsTell(Below, Kind, Name, Empty)) w += QLatin1Char('"' '"') + QLatin1String(Empty ? RulesBelowEmpty : RulesBelowCards);' \
  '    if (true) w += QLatin1Char('"' '"') + QLatin1String(Empty ? RulesBelowEmpty : RulesBelowCards);' \
  test_tools "ctest --output-on-failure -R '^tools/RulesPages$'"
row pages-covered-piles tools/helpgen/GameFacts.cpp \
  '  f.Covered = CoveredPiles(*trials_);' \
  '  f.Covered = {};' \
  test_tools "ctest --output-on-failure -R '^tools/RulesPages$'"
row pages-family-lines tools/helpgen/HelpTexts.cpp \
  '  static const QRegularExpression several(QStringLiteral(R"(\b(?:games|each game|every game|these games)\b)"),' \
  '  static const QRegularExpression several(QStringLiteral(R"(\b(?:each game|every game|these games)\b)"),' \
  test_tools "ctest --output-on-failure -R '^tools/(FamilyWords|RulesPagesTexts)$'"
row pages-any-order-groups tools/helpgen/Claims.cpp \
  '  if (anyOrder.match(Sentence).hasMatch()) {' \
  '  if (false) {' \
  test_tools "ctest --output-on-failure -R '^tools/(Judging|RulesPages)$'"
row pages-emptied-only tools/helpgen/Claims.cpp \
  '    for (const QRegularExpression* form : {&onlyMoves, &neverWithin, &goesOnly, &mayOnly, &emptiedOnly}) {' \
  '    for (const QRegularExpression* form : {&onlyMoves, &neverWithin, &goesOnly, &mayOnly}) {' \
  test_tools "ctest --output-on-failure -R '^tools/(Judging|RulesPages)$'"
row pages-empty-part-unjudged tools/helpgen/GameFacts.cpp \
  '    if (!claim && Empty)' \
  '    if (false)' \
  test_tools "ctest --output-on-failure -R '^tools/RulesPages$'"
# The same position looks the same however it is reached.
row display-pack-pile-undo games/nonbuilding/ThirteenFoundationGames.cpp \
  '    DisplayPackPileAway();' \
  '    // DisplayPackPileAway();' \
  test_games "ctest --output-on-failure -R '^games/ThirteenFoundationTest$'"
row grandfather-cross-redo games/nonbuilding/TwoSetGridGames.cpp \
  '  CrossWhenPlayedOut = true;' \
  '  CrossWhenPlayedOut = false;' \
  test_games "ctest --output-on-failure -R '^games/TwoSetGridTest$'"
row pharaoh-pass-look session/GameKitStockTableau.cpp \
  '  CountPassOn(Stock);' \
  '  CountPass();' \
  test_games "ctest --output-on-failure -R '^games/Games/RandomPlayTest'"
row fanned-after-stacked-down 'cardtable/TDeck.cpp#1' \
  '        showSpreadCards();' \
  '        {}' \
  "test_games test_cardtable" "ctest --output-on-failure -R '^(games/GameTest|cardtable/BoardModelTest)$'"
row fanned-after-stacked-across 'cardtable/TDeck.cpp#2' \
  '        showSpreadCards();' \
  '        {}' \
  test_cardtable "ctest --output-on-failure -R '^cardtable/BoardModelTest$'"
# The start-up and the board's room.
row startup-waits-for-ever mainwindow/MainForm.cpp \
  '  const bool waitedLongest = Clock::current().nowMs() - shownAtMs_ >= DeferredStartupLongestWaitMs;' \
  '  const bool waitedLongest = false;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.ABoardThatIsNeverPaintedStillGetsTheRestOfTheStartUpAfterTheLongestWait'"
row demo-bar-no-refit mainwindow/MainMenus.cpp \
  '    if (barMoves) m_.FitBoardToRoom();' \
  '    if (barMoves) {}' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheDemonstrationBarLeavesTheBoardLaidOutToTheRoomLeft'"
row clock-panel-blank mainwindow/MainForm.cpp \
  '  Menus->ClockChanged();' \
  '  // Menus->ClockChanged();' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.StatusPanelsFollowRedealsScoreAndTimer'"
# The stuck sweep drags as a player does; the double-click sweep fails a group that never moved.
row drop-takes-anything cardtable/DragController.cpp \
  '    return Card.HostDeck && dropAllowed(Card, Deck, Card.HostDeck);' \
  '    return Card.HostDeck != nullptr;' \
  test_session "each_fails '^session/Variations/StuckSweepTest'"
row tableau-drag-rule-lax 'session/GroupMoves.cpp#2' \
  '  Action = false;' \
  '  Action = true; return;' \
  test_session "each_fails '^session/Variations/StuckSweepTest'"
row tournament-row-dblclick games/nonbuilding/TournamentGames.cpp \
  '    up->OnDoubleSelect = Handler<&GameSession::SendToUpDownFoundationOrReserve>(kit);' \
  '    up->OnDoubleSelect.Set([](TDeck*) {});' \
  test_games "ctest --output-on-failure -R '^games/Games/DoubleClickSweepTest'"
# The run command's targets make all that `cmake --install` takes: a file that nothing
# makes, a file missing from the source tree, a folder that nothing makes (the icons'
# misspelt).
row install-unmade-file CMakeLists.txt \
  'install(FILES resources/desktop/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})' \
  'install(FILES resources/desktop/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz ${CMAKE_BINARY_DIR}/install/nothing-makes-this.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})' \
  "$run_targets" "installs"
row install-missing-source CMakeLists.txt \
  'install(FILES resources/desktop/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})' \
  'install(FILES resources/desktop/copyright nothing-makes-this.txt ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})' \
  "$run_targets" "installs"
row install-misspelt-folder CMakeLists.txt \
  'install(DIRECTORY ${ORV_GENERATED_DIR}/res/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)' \
  'install(DIRECTORY ${ORV_GENERATED_DIR}/res/hicolour DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)' \
  "$run_targets" "installs"
row octave-spent-stock-clicks games/open_reserve/OctaveGames.cpp \
  '    clickable = false;' \
  '    clickable = true;' \
  test_session "ctest --output-on-failure -R '^session/Variations/StuckSweepTest.*From360To389$'"
# Rittenhouse: after Undo, Redo or a reopened game, a click move passes over the side
# piles of the position there, not those of the position before.
row rittenhouse-redo-stale games/nonbuilding/FedFromBelowGames.cpp \
  '  b.OnAfterRedo = Handler<&NonBuildingGames::Rittenhouse_AvoidEmptySidePiles>(this);' \
  '  ;' \
  test_games "one_case test_games 'GameTest.RittenhouseClickMovesPassOverTheEmptySidePilesOfThePositionShown'"
row rittenhouse-undo-stale games/nonbuilding/FedFromBelowGames.cpp \
  '  b.OnAfterUndo = Handler<&NonBuildingGames::Rittenhouse_AvoidEmptySidePiles>(this);' \
  '  ;' \
  test_games "one_case test_games 'GameTest.RittenhouseClickMovesPassOverTheEmptySidePilesOfThePositionShown'"
# The second start: a copy waited for that ends hands its lock over; the notice counts
# from the process's start.
row closed-counts-as-silence platform/SingleInstance.cpp \
  '    return closed ? Asked::Closed : Asked::Silent;' \
  '    return Asked::Silent;' \
  test_platform "one_case test_platform 'SingleInstance.AStartWhoseCopyEndsDuringTheWaitTakesOver'"
row wait-never-takes-over platform/SingleInstance.cpp \
  '        if (const std::optional<Outcome> settled = takeOver())' \
  '        if (const std::optional<Outcome> settled = std::optional<Outcome>())' \
  "test_platform test_mainwindow" "one_case test_mainwindow 'SecondStart.AStartWhoseCopyIsKilledDuringTheWaitStartsWithEverySetting'"
row notice-from-first-attempt mainwindow/StartupBlock.cpp \
  '  const int noticeIn = int(std::max<qint64>(NoticeMs - MsSinceProcessStart(), QuickAnswerMs));' \
  '  const int noticeIn = NoticeMs;' \
  test_mainwindow "one_case test_mainwindow 'SecondStart.TheNoticeCountsFromTheProcessStart'"
# -- End of the table ---------------------------------------------------------------

# The test command's compile of the targets given: the program's sources each alone, as
# the run command's build compiles them.
compiles() {
  local t args=()
  for t in "$@"; do args+=(--target "$t"); done
  cmake --build . "${args[@]}"
}

# The test command's install check on this build folder (the run command's targets built):
# cmake --install into a scratch root, and the installed tree checked.
installs() {
  cmake . > /dev/null && "$src/scripts/check-install.sh" .
}

# One case of a test program.
one_case() {
  local out rc
  out=$(bin/"$1" --gtest_filter="$2" 2>&1); rc=$?
  printf '%s\n' "$out"
  # A name that matches no case passes in gtest: that is a stale row, not a pass.
  [ "$rc" -eq 0 ] && grep -q '^\[  PASSED  \] 1 test' <<< "$out"
}

each_fails() {
  local names n failed=0 total=0
  names=$(ctest -N -R "$1" | sed -n 's/^ *Test *#[0-9]*: //p')
  [ -n "$names" ] || { echo "no test matches $1"; return 0; }
  while IFS= read -r n; do
    total=$((total + 1))
    if ctest -R "^${n}\$" >/dev/null 2>&1; then
      echo "  passed with the break: $n"
    else
      failed=$((failed + 1))
    fi
  done <<< "$names"
  echo "  $failed of $total failed"
  [ "$failed" -eq "$total" ] && return 1 || return 0
}

if [ "${1:-}" = "--list" ]; then
  for ((i = 0; i < ${#rows[@]}; i += 6)); do
    printf '%-26s %s -> %s\n' "${rows[i]}" "${rows[i+1]}" "${rows[i+5]}"
  done
  exit 0
fi

wanted=("$@")
selected() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local w; for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
  return 1
}
for w in "${wanted[@]}"; do
  found=
  for ((i = 0; i < ${#rows[@]}; i += 6)); do [ "${rows[i]}" = "$w" ] && found=1; done
  [ -n "$found" ] || { echo "test-mutations: no row named '$w' (--list shows them)" >&2; exit 2; }
done

# The scratch copy: the tracked files as they stand now.
mkdir -p "$src"
# A file is copied where it changed since the last run, with its time, so the build
# there redoes only what changed.
git ls-files -z | xargs -0 cp -pu --parents -t "$src/"
# A file git no longer tracks (moved, removed) goes from the copy too: a source glob
# there would still build it.
comm -z -23 <(cd "$src" && find . -type f -printf '%P\0' | sort -z) <(git ls-files -z | sort -z) |
  (cd "$src" && xargs -0 -r rm -f --)
scripts/deps.sh --with-wm >/dev/null
if [ ! -f "$bld/CMakeCache.txt" ]; then
  gen=(); command -v ninja >/dev/null && gen=(-G Ninja)
  cmake -S "$src" -B "$bld" "${gen[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
    -DORV_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
    -DORV_LINKER=lld -DORV_ENGINE_OPTIMIZE=-O1 >/dev/null || exit 1
fi
export QT_QPA_PLATFORM=offscreen

build() {
  [ "$1" = "-" ] && return 0
  local t args=()
  for t in $1; do args+=(--target "$t"); done
  cmake --build "$bld" --parallel "$(nproc)" "${args[@]}" > "$work/last-build.log" 2>&1
}

caught=0 missed=0 nobuild=0 results=()
declare -A clean=()
for ((i = 0; i < ${#rows[@]}; i += 6)); do
  name=${rows[i]} file=${rows[i+1]} orig=${rows[i+2]} repl=${rows[i+3]} targets=${rows[i+4]} guard=${rows[i+5]}
  selected "$name" || continue
  nth=1
  case "$file" in *#*) nth=${file##*#}; file=${file%#*} ;; esac
  f=$src/$file
  count=$(grep -cxF -- "$orig" "$f" 2>/dev/null || true)
  if { [ "${rows[i+1]}" = "$file" ] && [ "$count" != 1 ]; } || [ "${count:-0}" -lt "$nth" ]; then
    results+=("$(printf '%-26s stale: the line stands %s times in %s' "$name" "${count:-0}" "$file")")
    missed=$((missed + 1))
    continue
  fi
  echo "== $name: $file"
  # Unbroken, the guard must pass (once a run for each guard): a guard that fails anyway
  # proves nothing.
  if [ -z "${clean[$targets/$guard]:-}" ]; then
    if ! build "$targets" || ! (cd "$bld" && eval "$guard") > "$work/$name.clean.log" 2>&1; then
      results+=("$(printf '%-26s fails unbroken (see %s)' "$name" "$work/$name.clean.log")")
      missed=$((missed + 1))
      continue
    fi
    clean[$targets/$guard]=1
  fi
  cp -p "$f" "$work/original"
  python3 - "$f" "$orig" "$repl" "$nth" <<'PY'
import sys
path, orig, repl, nth = sys.argv[1:]
lines = open(path, encoding='utf-8').read().split('\n')
lines[[i for i, l in enumerate(lines) if l == orig][int(nth) - 1]] = repl
open(path, 'w', encoding='utf-8').write('\n'.join(lines))
PY
  if ! build "$targets"; then
    verdict="no build (see $work/last-build.log)"; nobuild=$((nobuild + 1))
    cp "$work/last-build.log" "$work/$name.build.log"
  elif (cd "$bld" && eval "$guard") > "$work/$name.log" 2>&1; then
    verdict="MISSED (see $work/$name.log)"; missed=$((missed + 1))
  else
    verdict="caught"; caught=$((caught + 1))
  fi
  cp -p "$work/original" "$f"
  touch "$f"
  results+=("$(printf '%-26s %s' "$name" "$verdict")")
  echo "   $verdict"
done
# Leave the copy built as the sources stand.
echo
printf '%s\n' "${results[@]}"
echo "$caught caught, $missed missed, $nobuild did not build"
[ "$missed" -eq 0 ]
