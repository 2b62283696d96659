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
  '    return Pile.Role == TDeck::TRole::AsItLooks && WearsFoundationLook(Pile);' \
  '    return Pile.Role == TDeck::TRole::AsItLooks && WearsFoundationLook(Pile) && false;' \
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
# Each resort of a step on a bare table: the redeal only while the player would take it,
# the board's button, a pile's own click, a refused move's selection dropped.
row steer-redeal-declined cardtable/Steer.cpp \
  '    if (dealing && (dealing->TopCard || mayRedeal())) {' \
  '    if (dealing) {' \
  test_cardtable "one_case test_cardtable 'SteerTest.TheSpentStockIsTurnedAgainOnlyWhileThePlayerWouldRedeal'"
row steer-no-button cardtable/Steer.cpp \
  '    TBoardButton* button = live() ? redealButton() : nullptr;' \
  '    TBoardButton* button = nullptr;' \
  test_cardtable "one_case test_cardtable 'SteerTest.TheBoardsButtonIsPressedWhereNoMoveNorTheStockChangesTheBoard'"
row steer-own-click cardtable/Steer.cpp \
  '    if (To == from) Card->Click(); // a pile whose own click acts' \
  '    if (To == from) {} // a pile whose own click acts' \
  test_cardtable "one_case test_cardtable 'SteerTest.APileWhoseOwnClickActsIsClickedAsItsMove'"
row steer-refusal-kept cardtable/Steer.cpp \
  '    if (TDeck* sel = board().SelectedDeck) sel->Click(); // a refused selection is dropped' \
  '    ;' \
  test_cardtable "one_case test_cardtable 'SteerTest.AMoveTheGameRefusesIsPassedOverAndLeavesNothingSelected'"
# A foundation told by its role, the look left to the painters: Curds and Whey's tableau,
# which wears the look, told as foundation again; the letter and the finished overlay
# drawn by the role.
row foundation-role-curds games/stock_waste/ScorpionFamily.cpp \
  '    t->Role = TDeck::TRole::Tableau;' \
  '    ;' \
  test_session "one_case test_session 'BorrowedFoundationLookTest.TheTableauWearsTheLookAndPlayMovesItsCards'"
row foundation-letter-by-role cardtable/PilePainter.cpp \
  '    if (!WearsFoundationLook(pile) || pile.CardVal() == -1)' \
  '    if (!IsFoundation(pile) || pile.CardVal() == -1)' \
  test_cardtable "one_case test_cardtable 'PaintTest.EmptyFoundationShowsItsRankLetterInTheBundledFont'"
row foundation-overlay-by-role cardtable/CardPainter.cpp \
  '    return d && b && b->ShowFinished && d->TopCard == &card && WearsFoundationLook(*d)' \
  '    return d && b && b->ShowFinished && d->TopCard == &card && IsFoundation(*d)' \
  test_cardtable "one_case test_cardtable 'PaintTest.HighlightReplacesSelectionAndFinishedOverlayOnRepaint'"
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
# Every source compiles on its own: an include a unity batch would hide.
row include-deck-stucktests session/StuckCheck.cpp \
  '#include "cardtable/TDeck.h"' \
  '' \
  test_layering "ctest --output-on-failure -R '^layering/Includes'"
row include-card-position cardtable/Position.cpp \
  '#include "cardtable/TCard.h"' \
  '' \
  test_layering "ctest --output-on-failure -R '^layering/Includes'"
row include-deck-position cardtable/Position.cpp \
  '#include "cardtable/TDeck.h"' \
  '' \
  test_layering "ctest --output-on-failure -R '^layering/Includes'"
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
  '    if (!c && Empty)' \
  '    if (false)' \
  test_tools "ctest --output-on-failure -R '^tools/RulesPages$'"
# The trials follow the stages of a game (Chessboard's rows once the base is chosen),
# a line says from which stage on it holds, and the report names a line on an empty
# pile drawn from some stages only.
row pages-stage-never-again tools/helpgen/RuleTrials.cpp \
  '    if (NewStage(Shown) || (emptying_ && (offering & ~emptiedFrom_))) Emptied(Shown, deal_);' \
  '    if ((emptying_ && (offering & ~emptiedFrom_))) Emptied(Shown, deal_);' \
  test_tools "ctest --output-on-failure -R '^tools/RulesPages$'"
row pages-stage-words-never tools/helpgen/GameFacts.cpp \
  '      if (Judge(*c, before, At, Kind, Trials).Result == Verdict::Fails)' \
  '      if ((false))' \
  test_tools "one_case test_tools 'RulesPages.ChessboardsEmptyRowTakesACardOnceTheBaseIsChosen'"
row pages-kinds-never-again tools/helpgen/RuleTrials.cpp \
  '    if (NewStage(Shown) || (emptying_ && (offering & ~emptiedFrom_))) Emptied(Shown, deal_);' \
  '    if (NewStage(Shown)) Emptied(Shown, deal_);' \
  test_tools "one_case test_tools 'RulesPages.EachClassOfFaultIsNamedWhereItWasAndIsGoneNow'"
row pages-fed-unchecked tools/helpgen/Sweeps.cpp \
  '          if (!offered.count(from)) {' \
  '          if ((false)) {' \
  test_tools "one_case test_tools 'RulesPages.EachClassOfFaultIsNamedWhereItWasAndIsGoneNow'"
row pages-stage-unchecked tools/helpgen/Sweeps.cpp \
  '          if ((reached & live & (1u << s)) && !(asked & (1u << s)) && (s & c->Stage) == c->Stage) missing << StageName(s);' \
  '          if ((false)) missing << StageName(s);' \
  test_tools "one_case test_tools 'RulesPages.EachClassOfFaultIsNamedWhereItWasAndIsGoneNow'"
# A line of the page's own words that its hand-written words contradict is named: the
# rows and columns of the words are the tableau.
row pages-rows-not-tableau tools/helpgen/Claims.cpp \
  '      if (!kind && (word.startsWith(QLatin1String("row")) || word.startsWith(QLatin1String("column")))) kind = PileKind::Tableau;' \
  '      if ((false)) kind = PileKind::Tableau;' \
  test_tools "ctest --output-on-failure -R '^tools/(Claims|RulesPages)$'"
# A game has one stock: Salic Law's tableau, whose tip speaks of the stock, is tableau.
row pages-stock-by-tip tools/helpgen/Piles.cpp \
  '    return Kind == PileKind::Stock && D != stock ? std::nullopt : Kind;' \
  '    return Kind;' \
  test_tools "ctest --output-on-failure -R '^tools/(RulesPages|RulesPagesPiles)$'"
# A rule of the page's own words on what a pile takes needs more than cards seen
# landing there (Turkish Kerchief's discard pile and its one Three).
row pages-rule-from-landings tools/helpgen/Claims.cpp \
  '  if (OwnWords(said) && FromLandingsOnly(C, Piles, T)) return {Verdict::Untried, {}};' \
  '' \
  test_tools "one_case test_tools 'RulesPages.TurkishKerchiefsDiscardPileNamesNoRankItTakes'"
row pages-landings-unchecked tools/helpgen/Claims.cpp \
  '    if (a.Routes & (Route::Rule | Route::Drag)) return false;' \
  '    if (true) return false;' \
  test_tools "ctest --output-on-failure -R '^tools/(Judging|RulesPages)$'"
# A rule that holds in some stages of a game only is printed with its stage (Chessboard's
# empty foundation until the base is chosen, its rows from then on), and the report
# names such a line; the trials' evidence for it: building orders refused, piles a
# player cannot pick up from; hand-written words held to their paragraph's stage, and
# "An empty pile" read as the pile the clause before names.
row pages-stage-split-never tools/helpgen/GameFacts.cpp \
  '    if (holds && claim) {' \
  '    if ((false)) {' \
  test_tools "one_case test_tools 'RulesPages.ChessboardsFoundationsAndRowsChangeTheirRulesWhenTheBaseIsChosen'"
row pages-until-read-as-once tools/helpgen/Claims.cpp \
  '      if (c) (until ? c->Until : c->Stage) = stage;' \
  '      if (c) c->Stage = stage;' \
  test_tools "one_case test_tools 'RulesPages.ChessboardsFoundationsAndRowsChangeTheirRulesWhenTheBaseIsChosen'"
row pages-stage-bound-unchecked tools/helpgen/Sweeps.cpp \
  '            if (const StageJudgement by = JudgeByStage(c, sentence, v.At, k.Kind, T); by.Holds && by.Fails) {' \
  '            if (const StageJudgement by = JudgeByStage(c, sentence, v.At, k.Kind, T); (false)) {' \
  test_tools "one_case test_tools 'RulesPages.EachClassOfFaultIsNamedWhereItWasAndIsGoneNow'"
row pages-refused-fits-ignored tools/helpgen/Claims.cpp \
  '    if (refusedFits >= kFitsRefused)' \
  '    if ((false))' \
  test_tools "one_case test_tools 'RulesPages.ChessboardsFoundationsAndRowsChangeTheirRulesWhenTheBaseIsChosen'"
row pages-refused-fits-unkept tools/helpgen/RuleTrials.cpp \
  '        NoteRefusedFit(a);' \
  '' \
  test_tools "one_case test_tools 'RulesPages.ChessboardsFoundationsAndRowsChangeTheirRulesWhenTheBaseIsChosen'"
row pages-unpicked-ignored tools/helpgen/Claims.cpp \
  '    if (!C.Only && !(picked & scope) && (unpicked & scope)) return {Verdict::Fails, QStringLiteral("its cards cannot be picked up")};' \
  '    if ((false)) return {Verdict::Fails, QStringLiteral("its cards cannot be picked up")};' \
  test_tools "one_case test_tools 'RulesPages.EachClassOfFaultIsNamedWhereItWasAndIsGoneNow'"
row pages-paragraph-stageless tools/helpgen/Claims.cpp \
  '    if (founded.match(text).hasMatch()) p.Stage = Stage::Founded;' \
  '    if ((false)) p.Stage = Stage::Founded;' \
  test_tools "ctest --output-on-failure -R '^tools/(Judging|RulesPages)$'"
row pages-stages-always-meet tools/helpgen/Claims.cpp \
  '  if ((A.Stage & B.Until) || (B.Stage & A.Until)) return false;' \
  '' \
  test_tools "ctest --output-on-failure -R '^tools/Claims$'"
row pages-empty-pile-unread tools/helpgen/Claims.cpp \
  '        else if (lead && !ownNamed && kinds.size() == 1) kind = *kinds.begin();' \
  '        else if ((false)) kind = *kinds.begin();' \
  test_tools "ctest --output-on-failure -R '^tools/Claims$'"
row pages-empty-pile-any-subject tools/helpgen/Claims.cpp \
  '        else if (lead && !ownNamed && kinds.size() == 1) kind = *kinds.begin();' \
  '        else if (!ownNamed && kinds.size() == 1) kind = *kinds.begin();' \
  test_tools "ctest --output-on-failure -R '^tools/Claims$'"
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
  test_mainwindow "one_case test_mainwindow 'MainFormTest.StatusPanelsShowRedealsScoreAndTimerAsTheGameHasThem'"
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
# A build made by the run command can be installed: a file that nothing makes.
row install-unmade-file CMakeLists.txt \
  'install(FILES resources/desktop/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})' \
  'install(FILES resources/desktop/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz ${CMAKE_BINARY_DIR}/install/nothing-makes-this.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})' \
  - "cmake . >/dev/null && ctest --output-on-failure -R '^install/RunBuildsWhatInstallTakes$'"
row install-missing-source CMakeLists.txt \
  'install(FILES resources/desktop/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})' \
  'install(FILES resources/desktop/copyright nothing-makes-this.txt ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})' \
  - "cmake . >/dev/null && ctest --output-on-failure -R '^install/RunBuildsWhatInstallTakes$'"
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
# A double click where only dragging moves cards: it acts on any pile, but plays no card
# the pile holds back; the stuck sweep's drag-only deals and the double-click sweep's
# catch it (a covered fan card went home, with the stuck message showing).
row dblclick-held-back-stuck cardtable/TDeck.cpp \
  '    if (TopCard && b && (selected || (dragOnly && topCardMayBeTaken())) && OnDoubleSelect) {' \
  '    if (TopCard && b && (selected || dragOnly) && OnDoubleSelect) {' \
  test_session "ctest --output-on-failure -R '^session/Variations/StuckSweepTest.*From0To29$'"
row dblclick-held-back-sweep cardtable/TDeck.cpp \
  '    if (TopCard && b && (selected || (dragOnly && topCardMayBeTaken())) && OnDoubleSelect) {' \
  '    if (TopCard && b && (selected || dragOnly) && OnDoubleSelect) {' \
  "test_cardtable test_games" "each_fails '^(cardtable/BoardModelTest|games/Games/DoubleClickSweepTest.*From0To48)$'"
row dblclick-drag-only-inert cardtable/TDeck.cpp \
  '    const bool dragOnly = ctx.DragToMove && !ctx.ClickToMove && !AlwaysClickable;' \
  '    const bool dragOnly = false;' \
  test_games "each_fails '^games/Games/DoubleClickSweepTest'"
# Click moves that pass over some piles by the game's rule, and only those.
row rittenhouse-centre-avoided games/nonbuilding/FedFromBelowGames.cpp \
  '    if (i != 5) Tableau(i)->AvoidInClickMove = Tableau(i)->IsEmpty();' \
  '    Tableau(i)->AvoidInClickMove = Tableau(i)->IsEmpty();' \
  test_games "one_case test_games 'GameTest.RittenhouseClickMoveTakesTheEmptyCentreBeforeAnEmptySidePile'"
row fourteens-waste-first games/pairing_grid/PairGames.cpp \
  '  waste->AvoidInClickMove = !kimberly;' \
  '  waste->AvoidInClickMove = false;' \
  test_games "one_case test_games 'GameTest.FourteensClickMovePairsWithAPileBeforeTheWaste'"
# The stuck sweep's named tables, each row held to what its game does: a stock that
# redeals or restacks without limit, a handler that never asks the stuck test.
row endless-redeals-limited session/GameList.inc \
  'ORV_GAME(      230, "Double Canfield",             Double_Canfield_Setup,               1,  1,  -2,  1,   3,  1,  34,  1,   1,  1,   2,  1,   0,    1,  742, 320)' \
  'ORV_GAME(      230, "Double Canfield",             Double_Canfield_Setup,               1,  1,   2,  1,   3,  1,  34,  1,   1,  1,   2,  1,   0,    1,  742, 320)' \
  test_session "ctest --output-on-failure -R '^session/Variations/StuckSweepTest.*From210To239$'"
row endless-restack-once games/open_reserve/RestackGames.cpp \
  'void OpenReserveGames::Stacks_EmptySelectStock(TDeck* Sender) { RestackInOrder(Sender); }' \
  'void OpenReserveGames::Stacks_EmptySelectStock(TDeck* Sender) { if (Sender->ShowEmpty() == 3) RestackInOrder(Sender); Sender->SetShowEmpty(2); }' \
  test_session "ctest --output-on-failure -R '^session/Variations/StuckSweepTest.*From30To59$'"
row never-asks-asks-early games/stock_waste/SpiderFamily.cpp \
  '  Spiderette_Score();' \
  '  Spiderette_Score(); if (Stock && Stock->TopCard) SetYouAreStuck(CheckStuck());' \
  test_session "ctest --output-on-failure -R '^session/Variations/StuckSweepTest.*From180To209$'"
# The games without a check handler at the deal install it with the first foundation card.
row chosen-base-no-handler session/GameKitShared.cpp \
  '  SetCheckHandler<&GameSession::Uni_Timer>(this);' \
  '  ;' \
  test_games "one_case test_games 'GameTest.TheGamesWithoutACheckHandlerAtTheDealInstallItWithTheFirstFoundationCard'"
# The preview pictures' named exceptions: games named as dealt alike show one picture.
row preview-dealt-alike games/open_reserve/OpenFoundationGames.cpp \
  '  for (int i = 1; i <= 8; ++i) DealRandomCard(UpDownReserve(i), Waste);' \
  '  for (int i = 1; i <= 8; ++i) DealRandomCard(UpDownReserve(i), Waste, false);' \
  test_dialogs "one_case test_dialogs 'PreviewResources.EveryBuiltVariationHasADealtPictureOfThePreviewSize'"
# A deal chosen but not yet dealt names nothing on the board: the caption while Select
# Shuffle waits for New Game (which may refuse), a game won, kept or left meanwhile; a
# deal left chosen on an emptied board goes with its own game only.
row caption-chosen-deal mainwindow/MainFormStatus.cpp \
  '  setWindowTitle(GameCaption(GameNameOf(Number), GameDealt != 0, BoardDealNumber, DemoMode));' \
  '  setWindowTitle(GameCaption(GameNameOf(Number), GameDealt != 0, DealNumber, DemoMode));' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.ASelectShuffleThatNewGameRefusesLeavesTheCaptionOnTheDealBeingPlayed'"
row kept-under-chosen-deal session/SavedGames.cpp \
  '  g.Header.DealNumber = BoardDealNumber;' \
  '  g.Header.DealNumber = DealNumber;' \
  test_session "one_case test_session 'NewGameFamilyTest.AGameEndedWhileACommandsChoiceWaitsIsNamedByTheGameOnTheBoard'"
row closed-under-chosen-deal session/SavedGames.cpp \
  '    AccountAbandonedGame(BoardGameNumber(), BoardDealNumber);' \
  '    AccountAbandonedGame(GameNumber, DealNumber);' \
  test_session "one_case test_session 'NewGameFamilyTest.AGameEndedWhileACommandsChoiceWaitsIsNamedByTheGameOnTheBoard'"
row opened-under-chosen-deal session/SavedGames.cpp \
  '    if (IsKnownGame(left)) AccountAbandonedGame(left, BoardDealNumber);' \
  '    if (IsKnownGame(left)) AccountAbandonedGame(left, DealNumber);' \
  test_session "one_case test_session 'NewGameFamilyTest.AGameEndedWhileACommandsChoiceWaitsIsNamedByTheGameOnTheBoard'"
row chosen-deal-to-random 'session/PlayCommands.cpp#1' \
  '  s_.ReplayDeal = 0;' \
  '  ;' \
  test_session "one_case test_session 'NewGameFamilyTest.NewGameStoppingEarlyLeavesTheBoardGameItsOwnNumberAndSeed'"
row chosen-deal-to-selected 'session/PlayCommands.cpp#2' \
  '  s_.ReplayDeal = 0;' \
  '  ;' \
  test_session "one_case test_session 'NewGameFamilyTest.NewGameStoppingEarlyLeavesTheBoardGameItsOwnNumberAndSeed'"
row chosen-deal-to-recent 'session/PlayCommands.cpp#3' \
  '  s_.ReplayDeal = 0;' \
  '  ;' \
  test_session "one_case test_session 'NewGameFamilyTest.NewGameStoppingEarlyLeavesTheBoardGameItsOwnNumberAndSeed'"
row chosen-deal-to-custom mainwindow/MainMenusHelp.cpp \
  '      m_.ReplayDeal = 0;' \
  '      ;' \
  test_mainwindow "one_case test_mainwindow 'RulesCommandsTest.ANewCustomGameIsDealtAfreshWhateverDealWasChosenBefore'"
row custom-refused-stops-check mainwindow/MainMenusHelp.cpp \
  '      started = cmds_->NewGame();' \
  '      cmds_->NewGame(); started = true;' \
  test_mainwindow "one_case test_mainwindow 'RulesCommandsTest.NoOrCancelLeavesTheGameAndItsAutomaticPlay'"
# Every status panel follows its state with no command around to build the bar again:
# each change notice removed alone.
row panel-clock-notice session/GameClock.cpp \
  '  ui_.ClockChanged();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.EveryStatusPanelFollowsItsStateThroughPlay'"
row panel-score-notice mainwindow/MainForm.cpp \
  '  b.OnScoreChange.Set([this](TDeck*) { ScoreChange(); });' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.EveryStatusPanelFollowsItsStateThroughPlay'"
row panel-redeals-notice mainwindow/MainForm.cpp \
  '  b.OnRotationChange.Set([this](TDeck*) { ScoreChange(); });' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.EveryStatusPanelFollowsItsStateThroughPlay'"
row panel-tip-notice mainwindow/MainForm.cpp \
  '  b.OnDeckTipChange.Set([this](TDeck*) { TipStringChange(); });' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.EveryStatusPanelFollowsItsStateThroughPlay'"
row panel-stuck-notice 'session/GameSession.cpp#2' \
  '  ui_->StatusChanged();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.EveryStatusPanelFollowsItsStateThroughPlay'"
row panel-pause-notice 'mainwindow/MainMenus.cpp#2' \
  '  m_.UpdateStatusBar();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.EveryStatusPanelFollowsItsStateThroughPlay'"
row panel-player-first-run 'mainwindow/MainForm.cpp#2' \
  '  UpdateStatusBar();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.FirstRunAsksForTheNameKeepsItAndDealsNothing'"
row panel-player-command-line mainwindow/MainForm.cpp \
  '        UpdateStatusBar();' \
  '        ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.DeferredStartupOpensTheRightSavedGameAndPlayer'"
# A bound's test states its own figure: each constant made far larger or smaller.
row startup-wait-1000x mainwindow/MainForm.h \
  '  static constexpr int DeferredStartupLongestWaitMs = 10000;' \
  '  static constexpr int DeferredStartupLongestWaitMs = 10000000;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.ABoardThatIsNeverPaintedStillGetsTheRestOfTheStartUpAfterTheLongestWait'"
row splash-linger-shortened dialogs/SplashForm.h \
  '  static constexpr int LingerMs = 1400;' \
  '  static constexpr int LingerMs = 1;' \
  test_mainwindow "one_case test_mainwindow 'StartupSplash.ShowsItsPictureAndLeavesAfterItsTimeWithoutBlocking'"
row log-comment-1000x session/records/LogProc.h \
  'inline constexpr int LogCommentMax = 40;' \
  'inline constexpr int LogCommentMax = 40000;' \
  test_dialogs "one_case test_dialogs 'RecordTextFieldsTest.EveryRecordFieldRefusesWhatItsRecordCannotHoldAndSaysWhy'"
# The one second after which a board never painted gets the rest of the start-up.
row startup-fallback-20x mainwindow/MainForm.h \
  '  static constexpr int DeferredStartupFallbackMs = 1000;' \
  '  static constexpr int DeferredStartupFallbackMs = 20000;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.ABoardNotOnTheScreenGetsTheRestOfTheStartUpASecondAfterTheWindowShows'"
row startup-fallback-shortened mainwindow/MainForm.h \
  '  static constexpr int DeferredStartupFallbackMs = 1000;' \
  '  static constexpr int DeferredStartupFallbackMs = 10;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.ABoardNotOnTheScreenGetsTheRestOfTheStartUpASecondAfterTheWindowShows'"
# A game won while a command's choice waits: the won box answers for the game won (its
# replay, its next deal, its cancel), New Game deals nothing over the answer, and
# Restart Game restarts the deal on the board. The win gives the board's game its own
# numbers back before it is counted, so the count no longer depends on which names it
# reads (the row that broke those names is gone with it).
row won-keeps-choice session/GameSession.cpp \
  '    KeepBoardGame();' \
  '    ;' \
  test_session "one_case test_session 'NewGameFamilyTest.TheWonBoxAnswersForTheGameWonWhateverChoiceWaited'"
row won-keeps-previous-game session/GameSession.cpp \
  '    PreviousGameNumber = -1;' \
  '    ;' \
  test_session "one_case test_session 'NewGameFamilyTest.TheWonBoxAnswersForTheGameWonWhateverChoiceWaited'"
row won-redeal-runs session/PlayCommands.cpp \
  '    redeal_.SetEnabled(false);' \
  '    ;' \
  test_session "one_case test_session 'NewGameFamilyTest.TheWonBoxAnswersForTheGameWonWhateverChoiceWaited'"
row won-under-warning-deals session/GameSession.cpp \
  '  if (wins_ != wins) return false;' \
  '  ;' \
  test_session "one_case test_session 'NewGameFamilyTest.TheWonBoxAnswersForTheGameWonWhateverChoiceWaited'"
row restart-chosen-deal session/PlayCommands.cpp \
  '  s_.KeepBoardGame();' \
  '  ;' \
  test_session "one_case test_session 'NewGameFamilyTest.RestartGameRestartsTheDealOnTheBoardWhateverDealWaits'"
# A choice New Game refuses leaves the game on the board its own window settings.
row refused-chosen-settings session/GameSession.cpp \
  '  if (std::exchange(boardSettingsLeft_, false) && IsKnownGame(GameNumber)) ApplyGameSettings(GameNumber);' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChoiceThatNewGameRefusesLeavesTheBoardGameItsOwnSettings'"
row chosen-settings-unmarked session/GameSession.cpp \
  '  if (GameDealt && GameNumber != BoardGameNumber()) boardSettingsLeft_ = true;' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChoiceThatNewGameRefusesLeavesTheBoardGameItsOwnSettings'"
row new-game-yes-settings-kept 'session/GameSession.cpp#1' \
  '    ApplyChosenGameSettings();' \
  '    if (IsKnownGame(GameNumber)) ApplyGameSettings(GameNumber);' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChoiceThatNewGameRefusesLeavesTheBoardGameItsOwnSettings'"
row restart-yes-settings-kept 'session/GameSession.cpp#2' \
  '    ApplyChosenGameSettings();' \
  '    if (IsKnownGame(GameNumber)) ApplyGameSettings(GameNumber);' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChoiceThatNewGameRefusesLeavesTheBoardGameItsOwnSettings'"
row logged-deal-settings-kept session/PlayCommands.cpp \
  '  if (!asks) s_.ApplyChosenGameSettings();' \
  '  if (!asks && s_.IsKnownGame(Number)) s_.ApplyGameSettings(Number);' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChoiceThatNewGameRefusesLeavesTheBoardGameItsOwnSettings'"
# -- End of the table ---------------------------------------------------------------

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
