#!/usr/bin/env bash
# Breaks the product on purpose, one line at a time, and runs the guard written to catch
# that break: a guard that still passes with the product broken asserts less than its name
# says. A developer's tool, not part of CI (each row rebuilds a test program).
#
#   scripts/test-mutations.sh            every row
#   scripts/test-mutations.sh NAME...    the rows whose names are given
#   scripts/test-mutations.sh --list     the rows' names and guards
#   scripts/test-mutations.sh --check    every row's place still stands in its file (the
#                                        test command runs this; nothing is built)
#   scripts/test-mutations.sh --random SEED [COUNT] [--list | NUMBER...]
#                                        COUNT breaks nobody chose (default 60), below
#
# The sources are copied (the files git tracks, as they are in the work tree) to
# $MUTATIONS_DIR/src (default build-mutations/), built there in the test build's
# configuration in $MUTATIONS_DIR/build, and each row is applied to the copy, its target
# rebuilt, its guard run and the line put back. The copy is kept between runs, so a
# second run rebuilds only what the rows touch; after the last row, the targets the rows
# built are built again with every line put back, so the copy's programs are the tree's.
# JOBS (default: every core) is the number of compile jobs and of CTest tests run side by
# side; on a shared machine run it as `JOBS=4 nice scripts/test-mutations.sh ...`. A JOBS
# that is not a whole number of 1 or more is refused before anything is copied or built.
#
# A row: row NAME FILE 'ORIGINAL LINE' 'REPLACEMENT LINE' TARGETS 'GUARD'
#   ORIGINAL LINE must stand exactly once in FILE, whole (leading blanks included). A
#   line that stands more than once is named with the lines just before it, up to one
#   that tells the place (ORIGINAL LINE then holds those lines, one under the other, the
#   line to break last): the lines must stand one after another exactly once in FILE.
#   So a place cannot move unseen: where a line before it is removed or added, or the
#   line itself goes, the row is stale (a count of places, "the second of them", would
#   silently name another one). --check and the breaking apply this one rule;
#   TARGETS are built before the guard (none: "-"); a break that stops them building
#   counts as "no build", neither caught nor missed;
#   GUARD is a shell command run in the build folder: it must fail with the break in.
#   `each_fails REGEX` runs every CTest test matching REGEX and fails only where every
#   one of them failed (a sweep in ranges must catch the break in each range).
# Every guard written from now on adds its row here; a guard is done when its row
# prints "caught".
#
# The random mode breaks lines a seed picks, not lines a guard's author chose, and runs
# the tests that could see each break. The picking:
# - the lines: those of the .cpp and .h files git tracks in the product's layers
#   (platform, cardtable, session, games, dialogs, mainwindow, widgets, tools/helpgen);
#   each mutant's line is drawn evenly among all the lines of all the layers that allow
#   a change, never twice in a run, so a layer gets draws in the measure of its lines
#   that allow a change (--list prints the spread);
# - a line allows a change only where one means something: comments, blank lines, the
#   preprocessor (includes, macros), lines of braces, declarations of names (namespace,
#   using, access labels, the moc's macros, a function's or constructor's declaration,
#   a variable declared without a constant in it), assertions and debug output allow
#   none; literals inside strings and comments are never touched (a change other than
#   a removal that would touch a string or a character literal stops the picking);
# - the changes, one drawn evenly among those the line allows: remove the call (a whole
#   expression statement on its line, the line before having ended one, becomes `{}`),
#   drop the assignment (the same for an assignment), negate the condition of an `if`
#   or `while` that closes on the line, change a comparison (== and != swapped, < to
#   <=, <= to <, > to >=, >= to >; written with spaces round it, as the sources write
#   one), change an integer constant (0 and 1 swapped, any other one more), flip a
#   boolean;
# - the draw is Python's random generator seeded with SEED, read through random() alone
#   (the one sequence Python keeps from version to version): the same seed on the same
#   tree picks the same mutants (`--random SEED COUNT --list` shows them unbuilt).
# Each mutant is put in the copy, and the test programs of its layer and of the layers
# above it are built and run one after another (the layer's own first; a game's line
# also by the session's sweeps, which play every game; tools/helpgen by tests/tools and
# the rules pages tests), stopping at the first failure. Unbroken, those tests must pass
# first (once for a tree); a step that runs over four times its unbroken time (at least
# 300 s) is a timeout. Then the line is put back and what was built is built again. Each
# mutant gets a row in $MUTATIONS_DIR/random-SEED/table.md: its line, the change, the
# verdict (caught by which test, or by the build where a generator run by the build
# fails; survived; no build; timeout) and its cost, wall and CPU seconds of building,
# testing and building back; beside it each mutant's diff and logs. NUMBERs run only
# those mutants of the seed's list.
set -uo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
work=${MUTATIONS_DIR:-$top/build-mutations}
src=$work/src
bld=$work/build
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "scripts/test-mutations.sh: JOBS is '$jobs'; it must be a whole number of jobs, 1 or more" >&2; exit 2; }
export CTEST_PARALLEL_LEVEL=$jobs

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
# The status bar follows the pointer over an empty pile too.
row pointer-over-empty-pile cardtable/DragController.cpp \
  '        deck->MouseMove();' \
  '        {}' \
  test_cardtable "one_case test_cardtable 'DragTest.ThePointerOverAPileShowsItsWordsEmptyOrNot'"
# A picture beside its caption stands in the middle of the button's height (seed 4729's #16).
row glyph-across-uncentred widgets/themed/EnhButtonGlyph.cpp \
  '    if (across) {' \
  '    if (!(across)) {' \
  test_widgets "one_case test_widgets 'EnhButtonGlyph.LayoutSharesMarginAndSpacingAndShrinksTallPictures'"
# A toolbar button's hot look goes on the exit timer's tick once the pointer is off it,
# where no leave event reaches the button.
row toolbar-hot-never-leaves widgets/toolbars/ToolbarButton.cpp \
  '                g_hot->CheckHot();' \
  '                {}' \
  test_widgets "one_case test_widgets 'ToolbarButtonFixture.HotLookLeavesOnTheNextTickOnceThePointerIsElsewhere'"
# The hint's and the demonstration's flash of the cards to move: a group lifted in one go
# is drawn at once, and put down at once.
row group-selection-unpainted cardtable/TCard.cpp \
  '        Owner()->Presenter()->repaintGroup(*this);' \
  '        {}' \
  test_cardtable "one_case test_cardtable 'PaintTest.AGroupSelectedInOneGoShowsAtOnceAndGoesAtOnce'"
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
# A test's source reaches through its own includes the type of a member it goes
# through, though it never names the type: the test build's batches hide the missing
# include, the sanitizers' build (each source alone) stops on it.
row include-test-through-member tests/mainwindow/MainFormTest.cpp \
  '#include <QComboBox>' \
  '' \
  test_layering "ctest --output-on-failure -R '^layering/Includes$'"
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
  '          if (!offered.count(from) && !((sources | (sources ? unmet : 0)) & (1u << static_cast<unsigned>(from)))) {' \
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
  '      if (const StageJudgement by = JudgeByStage(c, sentence, v.At, k.Kind, T); by.Holds && by.Fails) {' \
  '      if (const StageJudgement by = JudgeByStage(c, sentence, v.At, k.Kind, T); (false)) {' \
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
  '  if (founded.match(Text).hasMatch()) p.Stage = Stage::Founded;' \
  '  if ((false)) p.Stage = Stage::Founded;' \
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
# A pack without some ranks: the trials build through the ranks the deal holds.
row pages-ranks-in-play tools/helpgen/RuleTrials.cpp \
  '        for (const TCard* c = d->TopCard; c; c = c->CardBelow) t.RanksInPlay |= static_cast<std::uint16_t>(1u << c->Rank());' \
  '        for (const TCard* c = d->TopCard; c; c = c->CardBelow) t.RanksInPlay |= static_cast<std::uint16_t>(0u << c->Rank());' \
  test_tools "one_case test_tools 'RulesPages.AShortPackBuildsThroughTheRanksItLacks'"
# Sentences of a line in a row that open with the same stage say it once (Dutchess's
# tableau), on its page and on every page the walk reads; the check names a line that
# says it again.
row pages-stage-said-again tools/helpgen/Claims.cpp \
  '      if (LineSentences(once) == run) {' \
  '      if ((false)) {' \
  test_tools "one_case test_tools 'RulesPages.ALineSaysAStageOnceForTheSentencesThatFollowIt'"
row pages-stage-said-again-walk tools/helpgen/Claims.cpp \
  '      if (LineSentences(once) == run) {' \
  '      if ((false)) {' \
  test_mainwindow "ctest --output-on-failure -R '^mainwindow/Games/RulesPagesWalk.*/Games160To179$'"
row pages-stage-repeat-unseen tools/helpgen/Sweeps.cpp \
  '        if (const QString o = opening(sentences[i]); !o.isEmpty() && o == opening(sentences[i - 1]))' \
  '        if (const QString o = opening(sentences[i]); (false))' \
  test_tools "one_case test_tools 'RulesPages.ALineSaysAStageOnceForTheSentencesThatFollowIt'"
row pages-stage-clauses-unread tools/helpgen/Claims.cpp \
  '      out << words + QStringLiteral(", ") + clause + QLatin1Char('"'.'"');' \
  '      out << clause;' \
  test_tools "one_case test_tools 'Claims.ALinesSentencesOfOneStageSayItOnceAndReadBackWhole'"
# The generator's run warns of nothing where every game deals.
row helpgen-warns-of-nothing tools/helpgen/main.cpp \
  '    if (!notDealt.empty())' \
  '    if (!(!notDealt.empty()))' \
  test_tools "one_case test_tools 'HelpGenerator.StopsOnAScoringGameWithoutAScoringText'"
# Every failing exit of the generator says why: a file it cannot write (the resource
# list), a worker process killed.
row helpgen-write-silent tools/helpgen/main.cpp \
  '  std::fprintf(stderr, "orv_helpgen: cannot write %s: %s\n", qPrintable(Path), qPrintable(f.errorString()));' \
  '' \
  test_tools "one_case test_tools 'HelpGenerator.EveryFailingExitSaysWhy'"
row helpgen-worker-end-silent tools/helpgen/main.cpp \
  '    if (why.isEmpty()) continue;' \
  '    continue;' \
  test_tools "one_case test_tools 'HelpGenerator.EveryFailingExitSaysWhy'"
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
row fanned-after-stacked-down cardtable/TDeck.cpp \
  '        restackVertical(false);
    if (wasStacked && IsSpread())
        showSpreadCards();' \
  '        {}' \
  "test_games test_cardtable" "ctest --output-on-failure -R '^(games/GameTest|cardtable/BoardModelTest)$'"
row fanned-after-stacked-across cardtable/TDeck.cpp \
  '        restackHorizontal(false);
    if (wasStacked && IsSpread())
        showSpreadCards();' \
  '        {}' \
  test_cardtable "ctest --output-on-failure -R '^cardtable/BoardModelTest$'"
# The start-up and the board's room.
row startup-waits-for-ever mainwindow/MainForm.cpp \
  '  const bool waitedLongest = Clock::current().nowMs() - shownAtMs_ >= DeferredStartupLongestWaitMs;' \
  '  const bool waitedLongest = false;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.ABoardThatIsNeverPaintedStillGetsTheRestOfTheStartUpAfterTheLongestWait'"
row demo-bar-no-refit mainwindow/MainMenus.cpp \
  '    if (barMoves) m_.DemoBarMoved(d.DemoMode);' \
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
row tableau-drag-rule-lax session/GroupMoves.cpp \
  'void GameSession::DragRuleTableau(TCard* Source, TDeck* D, bool& Action) {
  Action = false;' \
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
# The statistics' totals stand under their columns.
row stat-totals-columns dialogs/StatFormDlg.cpp \
  '    TotalGrid->setColumnWidth(c, widths[std::size_t(c)]);' \
  '    {}' \
  test_dialogs "one_case test_dialogs 'StatFormTest.RowsCellsAndTotalsOfEveryGame'"
# Every group box of the dialogs shows its caption.
row score-history-filter-caption dialogs/ScoreHistoryDlg.cpp \
  '  EnhGroupBox1->SetCaption(QStringLiteral("Filter log records"));' \
  '  {}' \
  test_dialogs "one_case test_dialogs 'DialogButtonsLookTest.EveryGroupBoxShowsItsCaption'"
# A deleted custom game's base game is played with its own settings.
row deleted-game-settings-stay mainwindow/MainFormPlayers.cpp \
  '  ApplyGameSettings(GameNumber);' \
  '  {}' \
  test_mainwindow "one_case test_mainwindow 'GameDialogWiring.DeletingThePlayedCustomGameEmptiesTheBoardForItsBase'"
# A game paused in the tray goes on when the window comes back.
row tray-restore-stays-paused mainwindow/MainFormGeometry.cpp \
  '  ResumeAfterRestore();' \
  '  {}' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AGameLeftInTheTrayGoesOnWhenTheWindowComesBack'"
# A working copy that can no longer be written while the program runs (a full
# temporary folder, a read-only working folder) moves with every value to the next place.
row settings-unwritable-copy-stays platform/IniSettingsStore.cpp \
  '        if (settings_->status() == QSettings::AccessError && !moveWorkingCopy(false))' \
  '        if (settings_->status() == QSettings::AccessError)' \
  test_platform "one_case test_platform 'IniSettingsStore.AWorkingCopyThatCanNoLongerBeWrittenMovesWithEveryValue'"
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
# Stop Waiting ends the wait there and then: neither the start's loop left running, nor
# the wait taken up again after it.
row stop-waiting-loop-runs-on platform/SingleInstance.cpp \
  '    waiting_->quit();' \
  '    ;' \
  test_platform "one_case test_platform 'SingleInstance.StopWaitingEndsTheWaitThereAndThen'"
row stop-waiting-flag-unset platform/SingleInstance.cpp \
  '    stopped_ = true;' \
  '    ;' \
  test_platform "one_case test_platform 'SingleInstance.StopWaitingEndsTheWaitThereAndThen'"
row stop-waiting-box-start-goes-on platform/SingleInstance.cpp \
  '    waiting_->quit();' \
  '    ;' \
  "test_platform test_mainwindow" "one_case test_mainwindow 'SecondStartBox.ItsButtonEndsTheStartThereAndThen'"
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
# The player's settings that change what a click, a right click or a double click does:
# each branch that reads one, broken alone. The demonstration's click moves where a
# click picks no card up (drag only), and the player's warning setting left as it was.
row demo-click-move-drag-only cardtable/Click.cpp \
  '        } else if (Source->TopCard) {' \
  '        } else if (false) {' \
  test_session "one_case test_session 'DemoMovesAsPlayerTest.TheClickMovesPlayAlikeInEveryWayOfMovingCards'"
row demo-click-move-by-click cardtable/Click.cpp \
  '        if (EngineContext::current().ClickToMove || Source->AlwaysClickable) {' \
  '        if (true) {' \
  test_session "one_case test_session 'DemoMovesAsPlayerTest.TheClickMovesPlayAlikeInEveryWayOfMovingCards'"
row demo-warnings-left-off session/Demo.cpp \
  '  b.WarnEnabled = warn;' \
  '  ;' \
  test_session "one_case test_session 'DemoMovesAsPlayerTest.TheClickMovesPlayAlikeInEveryWayOfMovingCards'"
# A double click where clicks pick cards up acts on the pile its first click selected
# only, dragging on or off.
row dblclick-unselected-click-and-drag cardtable/TDeck.cpp \
  '    const bool dragOnly = ctx.DragToMove && !ctx.ClickToMove && !AlwaysClickable;' \
  '    const bool dragOnly = ctx.DragToMove && !AlwaysClickable;' \
  test_cardtable "one_case test_cardtable 'BoardModelTest.ClickTargetCursorAndDoubleClick'"
# A drag needs dragging on at the press and at the pull, and the threshold the way of
# moving cards gives.
row drag-armed-without-dragging cardtable/DragController.cpp \
  '    if (ctx.DragToMove)' \
  '    if (true)' \
  test_cardtable "one_case test_cardtable 'DragTest.OnlyTheLeftButtonAloneStartsADragOfAFaceUpGroup'"
row drag-pulled-without-dragging cardtable/DragController.cpp \
  '    if (!ctx.DragArmed || !ctx.DragToMove || ctx.DuzizBusy)' \
  '    if (!ctx.DragArmed || ctx.DuzizBusy)' \
  test_cardtable "one_case test_cardtable 'DragTest.OnlyTheLeftButtonAloneStartsADragOfAFaceUpGroup'"
row drag-threshold-fixed cardtable/DragController.cpp \
  '    if (dx <= ctx.DragThreshold && dy <= ctx.DragThreshold)' \
  '    if (dx <= 5 && dy <= 5)' \
  test_cardtable "one_case test_cardtable 'DragTest.APullOfTheThresholdStartsNoDragOnePixelMoreDoes'"
# The stuck sweep's drag-only deals meet the drag-only threshold too.
row drag-threshold-fixed-sweep cardtable/DragController.cpp \
  '    if (dx <= ctx.DragThreshold && dy <= ctx.DragThreshold)' \
  '    if (dx <= 5 && dy <= 5)' \
  test_session "ctest --output-on-failure -R '^session/Variations/StuckSweepTest.*From0To29$'"
# The right button: which combination peeks and which moves; the stuck test's drag rule
# where the player only clicks (laid out by hand: the sweep's random positions seldom
# hold a top card only a drag carries).
row right-button-swapped cardtable/DragController.cpp \
  '    return EngineContext::current().RightClickMoves == ctrl;' \
  '    return EngineContext::current().RightClickMoves != ctrl;' \
  test_cardtable "one_case test_cardtable 'DragTest.RightButtonPeeksOrMovesByTheSetting'"
row stuck-drags-in-click-only session/StuckCheck.cpp \
  '  if (EngineContext::current().DragToMove) {' \
  '  if (true) {' \
  test_session "one_case test_session 'StuckTest.ATopCardOnlyADragCanCarryIsAMoveWherePlayersDrag'"
# The options show the player's settings as they are: OK without changes keeps them.
row options-read-right-button session/OptionsExchange.cpp \
  '  v.RightClickMoves = ctx.RightClickMoves;' \
  '  v.RightClickMoves = true;' \
  test_session "one_case test_session 'OptionsExchange.OkWithoutChangesLeavesEveryValueButTheBackTextAsItWas'"
# The options dialog shows the click settings as the player has them.
row options-dialog-right-button-default dialogs/OptionsDlg.cpp \
  '  coMouseAP->setCurrentIndex(v.RightClickMoves ? 0 : 1);' \
  '  coMouseAP->setCurrentIndex(0);' \
  test_dialogs "one_case test_dialogs 'OptionsDlgTest.TheClickSettingsShowAsTheyAreAndOkWithoutChangesKeepsThem'"
row options-dialog-warnings-shown-on dialogs/OptionsDlg.cpp \
  '  WEChk->setChecked(v.Warnings);' \
  '  WEChk->setChecked(true);' \
  test_dialogs "one_case test_dialogs 'OptionsDlgTest.TheClickSettingsShowAsTheyAreAndOkWithoutChangesKeepsThem'"
# The stored settings reach the card engine at the start.
row start-movement-unapplied mainwindow/MainForm.cpp \
  '  ApplyCardMovement();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheStoredWaysOfMovingCardsReachTheBoardAtTheStart'"
row start-drag-only-lost mainwindow/MainForm.cpp \
  '  ctx.DragToMove = S.CardMovement == 0 || S.CardMovement == 2;' \
  '  ctx.DragToMove = S.CardMovement == 2;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheStoredWaysOfMovingCardsReachTheBoardAtTheStart'"
row start-click-only-lost mainwindow/MainForm.cpp \
  '  ctx.ClickToMove = S.CardMovement == 1 || S.CardMovement == 2;' \
  '  ctx.ClickToMove = S.CardMovement == 2;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheStoredWaysOfMovingCardsReachTheBoardAtTheStart'"
row start-threshold-fixed mainwindow/MainForm.cpp \
  '  ctx.DragThreshold = (ctx.DragToMove && !ctx.ClickToMove) ? 1 : 5;' \
  '  ctx.DragThreshold = 5;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheStoredWaysOfMovingCardsReachTheBoardAtTheStart'"
row start-warnings-on mainwindow/MainForm.cpp \
  '  b.WarnEnabled = S.Warnings;' \
  '  b.WarnEnabled = true;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheStoredWaysOfMovingCardsReachTheBoardAtTheStart'"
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
# The close names the board's game by taking it back first (row close-under-choice-window);
# the session's request does not, as the end may be called off with the choice still
# waiting, so the game it keeps must name the board's deal itself.
row kept-under-chosen-deal session/SavedGames.cpp \
  '  g.Header.DealNumber = BoardDealNumber;' \
  '  g.Header.DealNumber = DealNumber;' \
  test_session "one_case test_session 'NewGameFamilyTest.AGameEndedWhileACommandsChoiceWaitsIsNamedByTheGameOnTheBoard'"
row opened-under-chosen-deal session/SavedGames.cpp \
  '    if (IsKnownGame(left)) AccountAbandonedGame(left, BoardDealNumber);' \
  '    if (IsKnownGame(left)) AccountAbandonedGame(left, DealNumber);' \
  test_session "one_case test_session 'NewGameFamilyTest.AGameEndedWhileACommandsChoiceWaitsIsNamedByTheGameOnTheBoard'"
# The rain stops when the won box closes, and nothing rains or deals after a Cancel.
row rain-goes-on-after-box session/WinAnimation.cpp \
  'void TWinAnimation::End() {
  timer_.SetEnabled(false);' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'WinShowTest.CardsRainOnTheWinPictureWhileTheBoxIsOpenAndStopAfter'"
# Choosing a game drops a deal chosen for another: the routine every choosing command
# calls, and each command calling it.
row chosen-deal-kept session/GameSession.h \
  '    ReplayDeal = Deal ? 1 : 0;' \
  '    if (Deal) ReplayDeal = 1;' \
  test_session "one_case test_session 'NewGameFamilyTest.NewGameStoppingEarlyLeavesTheBoardGameItsOwnNumberAndSeed'"
row chosen-deal-to-random session/PlayCommands.cpp \
  '  s_.ChooseGame(Random(GameCount));' \
  '  s_.GameNumber = Random(GameCount);' \
  test_session "one_case test_session 'NewGameFamilyTest.NewGameStoppingEarlyLeavesTheBoardGameItsOwnNumberAndSeed'"
row chosen-deal-to-selected session/PlayCommands.cpp \
  '    s_.ChooseGame(c.SelectedGame >= 0 ? c.SelectedGame : left);' \
  '    if (c.SelectedGame >= 0) s_.GameNumber = c.SelectedGame;' \
  test_session "one_case test_session 'NewGameFamilyTest.NewGameStoppingEarlyLeavesTheBoardGameItsOwnNumberAndSeed'"
row chosen-deal-to-recent session/PlayCommands.cpp \
  '  s_.ChooseGame(Number, Deal);' \
  '  s_.GameNumber = Number; if (Deal) s_.DealNumber = *Deal;' \
  test_session "one_case test_session 'NewGameFamilyTest.NewGameStoppingEarlyLeavesTheBoardGameItsOwnNumberAndSeed'"
row chosen-deal-to-custom mainwindow/MainMenusHelp.cpp \
  '      m_.ChooseGame(FirstCustomGameNumber + index);' \
  '      m_.GameNumber = FirstCustomGameNumber + index;' \
  test_mainwindow "one_case test_mainwindow 'RulesCommandsTest.ANewCustomGameIsDealtAfreshWhateverDealWasChosenBefore'"
row custom-refused-stops-check mainwindow/MainMenusHelp.cpp \
  '      started = cmds_->NewGame();' \
  '      cmds_->NewGame(); started = true;' \
  test_mainwindow "one_case test_mainwindow 'RulesCommandsTest.NoOrCancelLeavesTheGameAndItsAutomaticPlay'"
# The window tells the bar that the game is paused: a stuck game paused shows no stuck
# message.
row panel-paused-not-told mainwindow/MainFormStatus.cpp \
  '  in.Paused = Paused;' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.EveryStatusPanelFollowsItsStateThroughPlay'"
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
row panel-stuck-notice session/GameSession.cpp \
  '  YouAreStuck = Value;
  ui_->StatusChanged();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.EveryStatusPanelFollowsItsStateThroughPlay'"
row panel-pause-notice mainwindow/MainMenus.cpp \
  '  if (pauseCover_) pauseCover_->SetCovering(paused);
  m_.UpdateStatusBar();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.EveryStatusPanelFollowsItsStateThroughPlay'"
row panel-player-first-run mainwindow/MainForm.cpp \
  '    if (!name.isEmpty() && !Players.Players.empty()) Players.Players[0].Name = name;
  }
  UpdateStatusBar();' \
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
  '  if (WonSince(wins)) return false;' \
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
row new-game-yes-settings-kept session/GameSession.cpp \
  '      if (PreviousGameNumber != -1) GameNumber = PreviousGameNumber;
      return false;
    }
    ApplyChosenGameSettings();' \
  '    if (IsKnownGame(GameNumber)) ApplyGameSettings(GameNumber);' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChoiceThatNewGameRefusesLeavesTheBoardGameItsOwnSettings'"
row restart-yes-settings-kept session/GameSession.cpp \
  '    if (WonSince(wins)) return false;
    ApplyChosenGameSettings();' \
  '    if (IsKnownGame(GameNumber)) ApplyGameSettings(GameNumber);' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChoiceThatNewGameRefusesLeavesTheBoardGameItsOwnSettings'"
row logged-deal-settings-kept session/PlayCommands.cpp \
  '  if (!asks) s_.ApplyChosenGameSettings();' \
  '  if (!asks && s_.IsKnownGame(Number)) s_.ApplyGameSettings(Number);' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChoiceThatNewGameRefusesLeavesTheBoardGameItsOwnSettings'"
# The installed menu entry names a program a menu finds: TryExec or Exec given the
# command's path below the prefix (a misspelt variable: "games/orv", relative, which
# desktop-file-validate lets pass), or a bare name no program installed has.
row install-menu-tryexec-relative resources/desktop/example.kestroduziz.Orv.desktop.in \
  'TryExec=@ORV_INSTALLED_COMMAND@' \
  'TryExec=@ORV_INSTALL_COMMAND@' \
  "$run_targets" "installs"
row install-menu-exec-relative resources/desktop/example.kestroduziz.Orv.desktop.in \
  'Exec=@ORV_INSTALLED_COMMAND@ %f' \
  'Exec=@ORV_INSTALL_COMMAND@ %f' \
  "$run_targets" "installs"
row install-menu-command-unknown CMakeLists.txt \
  'set(ORV_INSTALLED_COMMAND orv)' \
  'set(ORV_INSTALLED_COMMAND orv-games)' \
  "$run_targets" "installs"
# The install check reads each menu entry's TryExec, not only its Exec: planted entries
# whose TryExec alone names no installed program.
row install-tryexec-unread scripts/check-install.sh \
  '    elif [[ $line =~ ^(TryExec|Exec)[[:space:]]*=[[:space:]]*(.*)$ ]]; then' \
  '    elif [[ $line =~ ^(Exec)[[:space:]]*=[[:space:]]*(.*)$ ]]; then' \
  - "ctest --output-on-failure -R '^scripts/InstallMenuEntries$'"
# The main window's tests build all that the install takes (the changelog and the manual
# page among it), so a fresh folder where only the test programs are built installs.
row tests-build-without-install-docs tests/CMakeLists.txt \
  'add_dependencies(test_mainwindow ${orv_run_targets})' \
  'add_dependencies(test_mainwindow orv orv_audio orv_charts)' \
  - "cmake . > /dev/null && ctest --output-on-failure -R '^scripts/TestsBuildWhatTheyRead$'"
# A test's source reaches through its own includes a free function it calls (the JPEG
# reader and writer), hidden by its batch.
row include-test-free-function tests/cardtable/CardBackTest.cpp \
  '#include "platform/Jpeg.h"' \
  '' \
  test_layering "ctest --output-on-failure -R '^layering/Includes$'"
# A free function a test names as a value, not called (a rule compared), hidden by its
# batch.
row include-test-function-value tests/games/TournamentTest.cpp \
  '#include "cardtable/Rules.h"' \
  '' \
  test_layering "ctest --output-on-failure -R '^layering/Includes$'"
# A redeal budget's row against every reader: the dealt budget, the status panel and the
# rules page's facts (Selective Canfield's number no longer unlimited, then each reader),
# and a game the stuck test never calls stuck whose row no longer says "unlimited".
row selective-canfield-budget games/open_reserve/DutchessGames.cpp \
  '  SetUnlimitedRedeals();' \
  '  b.SetRotation_Counter(-2);' \
  test_session "one_case test_session 'RedealBudgetTest.EveryVariationDealsWithTheBudgetItsRowGives'"
row selective-canfield-panel games/open_reserve/DutchessGames.cpp \
  '  SetUnlimitedRedeals();' \
  '  b.SetRotation_Counter(-2);' \
  test_mainwindow "one_case test_mainwindow 'RedealBudgetReadersTest.ThePanelAndTheRulesPageSayTheBudgetEveryRowGives'"
row endless-stock-budget-checked session/GameList.inc \
  'ORV_GAME(       18, "Short Direzuvev",             Short_Solitaire_Setup,               1,  1,  -2,  1,   3,  1,  35,  1,   2,  1,   8,  1,   3,    1,  566, 326)' \
  'ORV_GAME(       18, "Short Direzuvev",             Short_Solitaire_Setup,               1,  1,   2,  1,   3,  1,  35,  1,   2,  1,   8,  1,   3,    1,  566, 326)' \
  test_session "one_case test_session 'RedealBudgetTest.EveryEndlessStockHasABudgetWithoutLimit'"
row redeal-panel-reads-counter mainwindow/StatusBar.cpp \
  '  if (Rotation_Number == UnlimitedRedeals)' \
  '  if (Rotation_Number == UnlimitedRedeals || Rotation_Counter == UnlimitedRedeals)' \
  test_mainwindow "one_case test_mainwindow 'StatusPanelTexts.RedealsScoreAndTip'"
row redeal-facts-counted-only tools/helpgen/GameFacts.cpp \
  '  if (Number == -2 || Counter == -2) return QStringLiteral("Unlimited redeals");' \
  '  if (Number == -2 && Counter != -2) return QStringLiteral("Unlimited redeals");' \
  test_mainwindow "one_case test_mainwindow 'RedealBudgetReadersTest.ThePanelAndTheRulesPageSayTheBudgetEveryRowGives'"
# The panel the window shows, not only the text behind it: the window's status bar built
# without the board's redeal number.
row redeal-panel-number-unread mainwindow/MainFormStatus.cpp \
  '  in.Rotation_Number = b.Rotation_Number;' \
  '  {}' \
  test_mainwindow "one_case test_mainwindow 'RedealBudgetReadersTest.ThePanelAndTheRulesPageSayTheBudgetEveryRowGives'"
# A custom game's foundations wait where its tableau rule lets a card be wanted back, in
# every base that may change its tableau rule; where they do not, automatic play sends
# every card they take.
row shamrocks-custom-wait games/open_reserve/FanGames.cpp \
  '  ClearFoundationWait(FoundationSlots, TableauSlots);' \
  '  {}' \
  test_games "one_case test_games 'CustomFoundationWaitTest.EveryBasesFoundationsWaitExactlyWhereTheTableauRuleLetsACardBeWantedBack'"
row shamrocks-custom-plays-safe-only games/open_reserve/FanGames.cpp \
  '  ClearFoundationWait(FoundationSlots, TableauSlots);' \
  '  {}' \
  test_games "one_case test_games 'CustomFoundationWaitTest.ACustomShamrocksBuiltInSuitPlaysACardNoLongerSafe'"
row custom-wait-never-cleared session/Builders.cpp \
  '    if (TDeck* f = SlotAt(FoundSlots, i)) f->Wait = false;' \
  '    {}' \
  test_games "one_case test_games 'CustomFoundationWaitTest.EveryBasesFoundationsWaitExactlyWhereTheTableauRuleLetsACardBeWantedBack'"
row custom-autoplay-safe-only session/GameKit.cpp \
  '  if (!AutoPlayOff) AutoPlayToFoundations(found, n, tab, t, Waste, F->Rule, F->CardVal(), F->Wait, false);' \
  '  if (!AutoPlayOff) AutoPlayToFoundations(found, n, tab, t, Waste, F->Rule, F->CardVal(), true, false);' \
  test_games "one_case test_games 'CustomFoundationWaitTest.WhereTheFoundationsDoNotWaitAutomaticPlaySendsEveryCardTheyTake'"

# The Autoplay column's play half: a game that offers the command plays otherwise with it
# off (a face-up stock's handler, Spider's complete runs, the kit's handler).
row autoplay-offer-toad-ignores session/GameKitFaceUpStock.cpp \
  '  if (!AutoPlayOff) {' \
  '  if (true) {' \
  test_session "one_case test_session 'AutoPlayOfferTest.EveryGameThatOffersAutoplayPlaysOtherwiseWithItOff'"
row autoplay-offer-spider-ignores games/stock_waste/SpiderFamily.cpp \
  '  if (!AutoPlayOff)' \
  '  if (true)' \
  test_session "one_case test_session 'AutoPlayOfferTest.EveryGameThatOffersAutoplayPlaysOtherwiseWithItOff'"
row autoplay-offer-kit-ignores session/GameKit.cpp \
  '  if (!AutoPlayOff) AutoPlayToFoundations(found, n, tab, t, Waste, F->Rule, F->CardVal(), F->Wait, false);' \
  '  AutoPlayToFoundations(found, n, tab, t, Waste, F->Rule, F->CardVal(), F->Wait, false);' \
  test_session "one_case test_session 'AutoPlayOfferTest.EveryGameThatOffersAutoplayPlaysOtherwiseWithItOff'"

# The rules row's "may change" flags' play half: every rule a base lets change changes
# the custom game it deals (a custom game's group moves, then its stock clicks, ignored).
row custom-group-move-ignored session/GameSession.cpp \
  '  rec.GroupMove = c.GroupMove;' \
  '  {}' \
  test_games "one_case test_games 'CustomRulesHonouredTest.EveryRuleABaseLetsChangeChangesTheCustomGameItDeals'"
row custom-deal-count-ignored session/GameSession.cpp \
  '  rec.DealCount = c.DealCount;' \
  '  {}' \
  test_games "one_case test_games 'CustomRulesHonouredTest.EveryRuleABaseLetsChangeChangesTheCustomGameItDeals'"
# The rules dialog's choices, shown, saved, read back and played: "Empty tableau pile:
# None" stored as "any card", and a custom game's empty-pile rule read back as its group
# rule.
row custom-empty-none-any dialogs/CustomRulesDlg.cpp \
  'const int TCustomRulesForm::EmptyValues[3] = {0, 1, 2};' \
  'const int TCustomRulesForm::EmptyValues[3] = {1, 1, 2};' \
  test_dialogs "one_case test_dialogs 'CustomRulesRoundTrip.EveryChoiceIsShownSavedReadBackAndPlayed'"
row custom-empty-read-as-group session/GameSession.cpp \
  '  Rules.EmptyTableau = rec->EmptyTableau;' \
  '  Rules.EmptyTableau = rec->GroupMove;' \
  test_dialogs "one_case test_dialogs 'CustomRulesRoundTrip.EveryChoiceIsShownSavedReadBackAndPlayed'"

# The information table's packs column against the deal: Canfield's row says two packs.
row info-packs-not-dealt session/GameInfo.cpp \
  '    {"L2", "1", "56",   "2"    },  // 3 Canfield' \
  '    {"L2", "2", "56",   "2"    },  // 3 Canfield' \
  test_games "one_case test_games 'InfoPacksTest.EveryVariationDealsThePacksItsInformationRowNames'"

# The picture chooser's "&Apply" is the options' own choice: their OK keeps it after the chooser's Cancel.
row apply-keeps-working-kind dialogs/OptionsGraphics.cpp \
  '    boardPatternType_ = 1;
    Ctx.Values.Pattern_Type = 1;' \
  '    ;' \
  test_mainwindow "one_case test_mainwindow 'OptionsPagesCommand.ThePictureAppliedInTheChooserStaysThroughTheOptionsOk'"
row apply-keeps-working-name dialogs/OptionsGraphics.cpp \
  '    Ctx.Values.Pattern_Name = Name;' \
  '    ;' \
  test_mainwindow "one_case test_mainwindow 'OptionsPagesCommand.ThePictureAppliedInTheChooserStaysThroughTheOptionsOk'"
row chooser-cancel-takes-nothing dialogs/OptionsGraphics.cpp \
  '  if (runChild(form) != ModalResult::Ok) return;' \
  '  runChild(form);' \
  test_mainwindow "one_case test_mainwindow 'OptionsPagesCommand.ThePictureAppliedInTheChooserStaysThroughTheOptionsOk'"
# A display of 256 colours draws no random card set for a deal.
row random-set-needs-colour mainwindow/MainFormGeometry.cpp \
  '  if (Settings.RandomCardSet && EnsureDisplayColorBits() > 8) PickRandomCardSet();' \
  '  if (Settings.RandomCardSet) PickRandomCardSet();' \
  test_mainwindow "one_case test_mainwindow 'WindowStateTest.ARandomCardSetIsDrawnForEveryDealWhenAsked'"
# No tip shows under the pause cover, however the status bar is rebuilt.
row paused-tip-panel-empty mainwindow/StatusBar.cpp \
  '    panels_.setText(StatusPanels::Tip, QString());' \
  '    ;' \
  test_mainwindow "one_case test_mainwindow 'WindowStateTest.NoTipShowsWhileThePauseCoverIsUp'"
# The record dialogs fit a screen of 800 x 600, every button on it and every column in reach.
row fit-part-narrowed dialogs/RecordDialogs.cpp \
  '  SetWidth(std::max(Least, Natural - over));' \
  '  ;' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.EveryRecordDialogFitsAScreenOf800By600'"
row fit-parts-settled dialogs/RecordDialogs.cpp \
  '  for (auto it = parts.crbegin(); it != parts.crend(); ++it) (*it)->updateGeometry();' \
  '  ;' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.EveryRecordDialogFitsAScreenOf800By600'"
row fit-record-combo-narrow dialogs/RecordDialogs.cpp \
  '  Combo.setMaximumWidth(most);' \
  '  ;' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.EveryRecordDialogFitsAScreenOf800By600'"
row fit-log-table dialogs/LogDlg.cpp \
  '  FitWidthToScreen(*this, natural, natural / 2, [this](int Width) { Panel1->setFixedWidth(Width); });' \
  '  Panel1->setFixedWidth(natural);' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.EveryRecordDialogFitsAScreenOf800By600'"
row fit-log-scrolls dialogs/LogDlg.cpp \
  '  sgLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);' \
  '  sgLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.EveryRecordDialogFitsAScreenOf800By600'"
row fit-statistics-scrolls dialogs/StatFormDlg.cpp \
  '  Statistics_SG->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);' \
  '  Statistics_SG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.EveryRecordDialogFitsAScreenOf800By600'"
row fit-history-details-wrap dialogs/ScoreHistoryDlg.cpp \
  '    lbGameInfo->setMinimumWidth(Width);' \
  '    lbGameInfo->setMinimumWidth(infoWidth);' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.EveryRecordDialogFitsAScreenOf800By600'"
# Narrowed, the statistics' totals scroll with the table's columns.
row totals-follow-table dialogs/StatFormDlg.cpp \
  '  connect(Statistics_SG->horizontalScrollBar(), &QScrollBar::valueChanged, TotalGrid->horizontalScrollBar(),' \
  '  connect(Statistics_SG->horizontalScrollBar(), &QScrollBar::valueChanged, Statistics_SG->horizontalScrollBar(),' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.TheStatisticsTotalsScrollWithTheirColumns'"
row totals-view-as-wide dialogs/StatFormDlg.cpp \
  '      1, 1, std::max(1, scroll + 2 * Statistics_SG->frameWidth() - 2 * Panel2->frameWidth() - 1), 1);' \
  '      1, 1, 1, 1);' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.TheStatisticsTotalsScrollWithTheirColumns'"
# The rules read a pile's look, not its role in play: a tableau pile that wears the
# foundation look (Curds and Whey's, Trusty Twelve's) told by its role again in the
# hint's order, CardHasMove, the base-rank drop rule, the wrap at the base on a drop and
# on a click, and the double click home.
row look-hint-order cardtable/MoveFinder.cpp \
  '        if (list[i].Pile && WearsFoundationLook(*list[i].Pile)) {' \
  '        if (list[i].Pile && IsFoundation(*list[i].Pile)) {' \
  test_cardtable "one_case test_cardtable 'MoveFinderTest.ThePilesLookNotItsRoleMakesAMoveGoFirst'"
row look-card-has-move cardtable/AutoPlay.cpp \
  '        if (!t->Visible() || !t->Enabled() || !WearsFoundationLook(*t) || !t->OnAddWithRule)' \
  '        if (!t->Visible() || !t->Enabled() || !IsFoundation(*t) || !t->OnAddWithRule)' \
  test_cardtable "one_case test_cardtable 'AutoPlayTest.CardHasMoveOntoEveryPileWithTheFoundationLook'"
row look-base-rank-drop session/GroupMoves.cpp \
  '  Action = Test(S, D, D->TopCard, Source) && !(D->TopCard->Rank() == D->CardVal() && !WearsFoundationLook(*D));' \
  '  Action = Test(S, D, D->TopCard, Source) && !(D->TopCard->Rank() == D->CardVal() && !IsFoundation(*D));' \
  test_session "one_case test_session 'KingBuiltOnTest.EveryWayOfMovingBuildsOnTheKingAndTheHintAndStuckTestAgree'"
row look-wrap-drop session/GroupMoves.cpp \
  '           !(WrapsAtBase(D->TopCard, Source) && !WearsFoundationLook(*D) && !D->Consecutive);' \
  '           !(WrapsAtBase(D->TopCard, Source) && !IsFoundation(*D) && !D->Consecutive);' \
  test_session "one_case test_session 'KingBuiltOnTest.ABaseRankCardIsBuiltOnWhereverThePileWearsTheFoundationLook'"
row look-wrap-click session/Builders.cpp \
  '  return D->TopCard && WrapsAtBase(D->TopCard, X) && !WearsFoundationLook(*D) && !D->Consecutive;' \
  '  return D->TopCard && WrapsAtBase(D->TopCard, X) && !IsFoundation(*D) && !D->Consecutive;' \
  test_session "one_case test_session 'KingBuiltOnTest.ABaseRankCardIsBuiltOnWhereverThePileWearsTheFoundationLook'"
row look-double-click-home session/GameKit.cpp \
  '    if (!WearsFoundationLook(*Q) || !Q->OnAddWithRule || !Q->Visible() || !Q->Enabled()) continue;' \
  '    if (!IsFoundation(*Q) || !Q->OnAddWithRule || !Q->Visible() || !Q->Enabled()) continue;' \
  test_session "one_case test_session 'KingBuiltOnTest.ABaseRankCardIsBuiltOnWhereverThePileWearsTheFoundationLook'"
# Every other dialog fits a screen of 800 x 600: the card back's properties cut a long name.
row fit-back-name-elided dialogs/CardBacksPage.cpp \
  '  elided(lbName, Entry.Name);' \
  '  lbName->setText(Entry.Name);' \
  test_dialogs "one_case test_dialogs 'RecordDialogsFitTest.EveryOtherDialogFitsAScreenOf800By600'"
# A game won under a command's question or dialog: the command deals nothing over the won box's answer.
row won-since-never session/GameSession.h \
  '  bool WonSince(int Wins) const { return wins_ != Wins; }' \
  '  bool WonSince(int Wins) const { return (void)Wins, false; }' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.TheWonBoxAnswersForAGameWonUnderAnyQuestionOfACommand'"
row won-under-restart-deals session/GameSession.cpp \
  '    if (WonSince(wins)) return false;' \
  '    ;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.TheWonBoxAnswersForAGameWonUnderAnyQuestionOfACommand'"
row won-under-shuffle-deals session/PlayCommands.cpp \
  '  if (s_.WonSince(wins)) return false;' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.TheWonBoxAnswersForAGameWonUnderAnyQuestionOfACommand'"
row won-under-open-opens session/PlayCommands.cpp \
  '  if (file.isEmpty() || s_.WonSince(wins)) return false;' \
  '  if (file.isEmpty()) return false;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.TheWonBoxAnswersForAGameWonUnderAnyQuestionOfACommand'"
row won-under-demo-warning session/Demo.cpp \
  '    if (!r.Yes || s.WonSince(wins)) return false;' \
  '    if (!r.Yes) return false;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.TheWonBoxAnswersForAGameWonUnderAnyQuestionOfACommand'"
# The dialogs that choose another game hold the check through their question.
# The dialogs that choose another game hold the check through their question.
row log-check-runs mainwindow/RecordCommands.cpp \
  'void TRecordCommands::miLogClick() {
  TCheckTimerPause check(m_.CheckTimer());' \
  '  TCheckTimerPause check(m_.CheckTimer()); check.Resume();' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.TheDialogsThatChooseAnotherGameHoldTheCheckThroughTheirQuestion'"
row statistics-check-runs mainwindow/StatisticsCommands.cpp \
  '  TCheckTimerPause check(m_.CheckTimer());' \
  '  TCheckTimerPause check(m_.CheckTimer()); check.Resume();' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.TheDialogsThatChooseAnotherGameHoldTheCheckThroughTheirQuestion'"
row modify-rules-check-runs mainwindow/MainMenusHelp.cpp \
  '  check.SetEnabled(false);' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.TheDialogsThatChooseAnotherGameHoldTheCheckThroughTheirQuestion'"
# Every dialog and question of a command that may start another game holds the check,
# each seen ticking the check under it (the dialog's hold, or its question's, let go).
row held-select-game-dialog session/PlayCommands.cpp \
  '  if (wasRunning) check.SetEnabled(false);' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
row held-select-game-question session/PlayCommands.cpp \
  '  const TGameChoice c = ui_.ChooseGame(left);' \
  '  const TGameChoice c = ui_.ChooseGame(left); if (wasRunning) check.SetEnabled(true);' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
row held-statistics-dialog mainwindow/StatisticsCommands.cpp \
  '  TCheckTimerPause check(m_.CheckTimer());' \
  '  TCheckTimerPause check(m_.CheckTimer()); check.Resume();' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
row held-statistics-question mainwindow/StatisticsCommands.cpp \
  '    const bool dealt = r == ModalResult::Replay ? c_.ReplayLoggedDeal(chosen.GameNumber(), chosen.DealNumber())' \
  '    check.Resume(); const bool dealt = r == ModalResult::Replay ? c_.ReplayLoggedDeal(chosen.GameNumber(), chosen.DealNumber())' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
row held-log-dialog mainwindow/RecordCommands.cpp \
  '  TChosenGameNumbers chosen(m_.GameNumber);' \
  '  check.Resume(); TChosenGameNumbers chosen(m_.GameNumber);' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
row held-log-question mainwindow/RecordCommands.cpp \
  '    if (c_.ReplayLoggedDeal(chosen.GameNumber(), chosen.DealNumber())) return;' \
  '    check.Resume(); if (c_.ReplayLoggedDeal(chosen.GameNumber(), chosen.DealNumber())) return;' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
row held-hiscores-dialog mainwindow/RecordCommands.cpp \
  '  ShowHiScores(RecordDialogContext(m_, numbers), m_.GameNumber, &m_);' \
  '  check.Resume(); ShowHiScores(RecordDialogContext(m_, numbers), m_.GameNumber, &m_);' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
row held-modify-rules-dialog mainwindow/MainMenusHelp.cpp \
  '  check.SetEnabled(false);' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
row held-modify-rules-question mainwindow/MainMenusHelp.cpp \
  '    const int index = m_.CustomGames.IndexOfGame(name);' \
  '    check.SetEnabled(wasRunning); const int index = m_.CustomGames.IndexOfGame(name);' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
row held-options-dialog mainwindow/OptionsCommand.cpp \
  '  if (timerRan) CheckTimer().SetEnabled(false);' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'CheckHeldTest.EveryDialogAndQuestionOfACommandThatMayStartAGameHoldsTheCheck'"
# A question a click move asks (the run to an empty pile, which King) holds the check:
# the engine holds it for the whole click.
row held-move-question cardtable/Click.cpp \
  '    HoldCheckTimer(hostBoard_);' \
  '    ;' \
  test_games "one_case test_games 'QuestionsDuringAMove.HoldTheCheckUntilTheMoveIsMade'"
# A question or dialog over a game that is won closes with the win.
row won-question-stays-open mainwindow/MainForm.cpp \
  '    if (d) d->done(ModalResult::Cancel);' \
  '    ;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AQuestionOverAGameThatIsWonClosesWithTheWin'"
row won-question-answered-yes mainwindow/MainForm.cpp \
  '    if (d) d->done(ModalResult::Cancel);' \
  '    if (d) d->done(ModalResult::Ok);' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AQuestionOverAGameThatIsWonClosesWithTheWin'"
row confirm-not-over-game mainwindow/MainForm.cpp \
  '  const int r = AskOverGame(box);' \
  '  const int r = ExecModal(box);' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AQuestionOverAGameThatIsWonClosesWithTheWin'"
row shuffle-not-over-game mainwindow/MainMenus.cpp \
  '  if (m_.AskOverGame(dlg) != 1) return std::nullopt;' \
  '  if (m_.ExecModal(dlg) != 1) return std::nullopt;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AQuestionOverAGameThatIsWonClosesWithTheWin'"
row demo-warning-not-over-game mainwindow/MainMenus.cpp \
  '  r.Yes = m_.AskOverGame(box) == 1;' \
  '  r.Yes = m_.ExecModal(box) == 1;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AQuestionOverAGameThatIsWonClosesWithTheWin'"
row open-file-not-over-game mainwindow/MainMenus.cpp \
  '  if (m_.AskOverGame(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};' \
  '  if (m_.ExecModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AQuestionOverAGameThatIsWonClosesWithTheWin'"
row screen-warning-not-over-game mainwindow/MainFormGeometry.cpp \
  '      AskOverGame(warn);' \
  '      ExecModal(warn);' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AQuestionOverAGameThatIsWonClosesWithTheWin'"
# The won box's New Game, handed to the redeal timer while the question's loop still runs,
# is dealt after the command has gone on: a recently played game's command stopped it.
row recent-game-stops-box-deal mainwindow/MainMenus.cpp \
  '    cmds_->PlayRecentGame(number);' \
  '    cmds_->PlayRecentGame(number); cmds_->RedealTimer().SetEnabled(false);' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AQuestionOverAGameThatIsWonClosesWithTheWin'"
# So does the redeal timer's own New Game, asking under its handler (the screen's warning).
row redeal-stops-box-deal session/PlayCommands.cpp \
  '  s_.Deal_MIClick();' \
  '  s_.Deal_MIClick(); redeal_.SetEnabled(false);' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AQuestionOverAGameThatIsWonClosesWithTheWin'"
# The caption after a win names the game without a deal.
row won-caption-keeps-deal mainwindow/MainForm.cpp \
  '  // The emptied board has no deal to name.
  UpdateCaption(GameNumber);' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AfterAWinTheCaptionNamesTheGameWithoutADeal'"
# Rules pages: a pile the game refills at once or that never empties says nothing of a
# state no player meets (lifted answers kept only where met, refills seen after moves and
# not after a redeal, bottoms that cannot be picked up, the row's and kind's refill
# sources, a line held only to piles asked so); a foundation card taken back is tried
# until seen; each kind of the report planted once; the reserve-empty stage told apart.
row pages-unmet-lifts-kept tools/helpgen/RuleTrials.cpp \
  '      if (!A.Lifted || !UnmetEmpty(t_, A)) return false;' \
  '      if (true) return false;' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceOrNeverEmptiedHaveNoEmptyStateWithOtherCardsAround'"
row pages-refills-unseen tools/helpgen/RuleTrials.cpp \
  '        if (card == now && pile != static_cast<int>(j)) t_.RefilledFrom[j] |= KindBit(Shown[static_cast<size_t>(pile)].Kind);' \
  '        if ((false)) t_.RefilledFrom[j] |= KindBit(Shown[static_cast<size_t>(pile)].Kind);' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceOrNeverEmptiedHaveNoEmptyStateWithOtherCardsAround'"
row pages-refill-on-redeal tools/helpgen/RuleTrials.cpp \
  '      if (played) trier.NoteRefills(shown, footing);' \
  '      trier.NoteRefills(shown, footing);' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceOrNeverEmptiedHaveNoEmptyStateWithOtherCardsAround'"
row pages-bottom-never-stuck tools/helpgen/RuleTrials.cpp \
  '        t_.StuckBottoms[j] = TopMayBeTaken(q) ? kBottomFree : kBottomStuck;' \
  '        t_.StuckBottoms[j] = kBottomFree;' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceOrNeverEmptiedHaveNoEmptyStateWithOtherCardsAround'"
row pages-bottom-stuck-only-below-picked tools/helpgen/RuleTrials.cpp \
  '      if (bottom->Face() && bottom != q->TopCard) {' \
  '      if (bottom->Face() && bottom != q->TopCard && TopMayBeTaken(q)) {' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceOrNeverEmptiedHaveNoEmptyStateWithOtherCardsAround'"
row pages-refill-row-only tools/helpgen/RuleTrials.cpp \
  '  return static_cast<std::uint16_t>(row | (kind & ~(1u << static_cast<unsigned>(T.Kinds[i]))));' \
  '  return row;' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceOrNeverEmptiedHaveNoEmptyStateWithOtherCardsAround'"
row pages-refilled-line-from-others tools/helpgen/Claims.cpp \
  '  if (!refilled.empty() && std::none_of(T.Answers.begin(), T.Answers.end(), [&](const Answer& A) {' \
  '  if (false && std::none_of(T.Answers.begin(), T.Answers.end(), [&](const Answer& A) {' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceOrNeverEmptiedHaveNoEmptyStateWithOtherCardsAround'"
row pages-never-empties-unsaid tools/helpgen/Claims.cpp \
  '      if (NeverEmpties(T, p)) return {Verdict::Fails, NeverEmptiesWhy()};' \
  '' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-takeback-untried tools/helpgen/GameFacts.cpp \
  '                     (SomeRuleUntried(asDealt, still, *trials_) || TakeBackUntried(asDealt, *trials_));' \
  '                     (SomeRuleUntried(asDealt, still, *trials_));' \
  test_tools "one_case test_tools 'RulesPages.AFoundationCardTakenBackIsSaidToTakeItsPointsWithIt'"
row pages-refilled-stages-all tools/helpgen/Sweeps.cpp \
  '        if (sources) live &= static_cast<std::uint16_t>(emptied | asked);' \
  '' \
  test_tools "one_case test_tools 'RulesPages.EachClassOfFaultIsNamedWhereItWasAndIsGoneNow'"
row pages-refill-sources-fed tools/helpgen/Sweeps.cpp \
  '          if (!offered.count(from) && !((sources | (sources ? unmet : 0)) & (1u << static_cast<unsigned>(from)))) {' \
  '          if (!offered.count(from)) {' \
  test_tools "one_case test_tools 'RulesPages.EachClassOfFaultIsNamedWhereItWasAndIsGoneNow'"
# Rules pages: a pile the game refills at once says what it takes once its source is
# spent: it is asked with what refills it, and what feeds that, emptied for a moment
# too, again as soon as a refill is first seen (Octave's reserves); the status bar's
# words that name cards not there then give way to the page's own, and its piles' words
# are not said again (Colorado); rows of one kind refilled from different piles keep
# their sources apart (Braid); the refills steered play makes are noted.
row pages-steered-refills-unseen tools/helpgen/RuleTrials.cpp \
  '        if (step.Played) trier.NoteRefills(shown, footing);' \
  '        if ((false)) trier.NoteRefills(shown, footing);' \
  test_tools "one_case test_tools 'RulesPages.SteeredPlayNotesTheRefillsItMakes'"
row pages-refilled-never-past-source tools/helpgen/RuleTrials.cpp \
  '        asked = PastItsSources(Shown, j) || asked;' \
  '        {}' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceSayWhatTheyTakeOnceTheirSourceIsSpent'"
row pages-refills-learnt-ignored tools/helpgen/RuleTrials.cpp \
  '    else if (emptying_ && refillsLearnt_) Emptied(Shown, deal_);' \
  '    else if ((false)) Emptied(Shown, deal_);' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceSayWhatTheyTakeOnceTheirSourceIsSpent'"
row pages-refill-rows-merged tools/helpgen/RuleTrials.cpp \
  '    if (r != T.Rows[i] && (!row || (from & row))) kind |= from;' \
  '    if (r != T.Rows[i]) kind |= from;' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceSayWhatTheyTakeOnceTheirSourceIsSpent'"
row pages-spent-waste-unfed tools/helpgen/RuleTrials.cpp \
  '    if (spent & bit(PileKind::Waste)) spent |= bit(PileKind::Stock);' \
  '    {}' \
  test_tools "one_case test_tools 'RulesPages.APileRefilledAtOnceIsAskedEmptyOnlyWhereWhatFeedsItIsSpent'"
row pages-spent-sources-unfed tools/helpgen/RuleTrials.cpp \
  '      if (T.Rows[k] != row && (fresh & bit(T.Kinds[k]))) spent |= RefillSources(T, static_cast<int>(k));' \
  '      if ((false)) spent |= RefillSources(T, static_cast<int>(k));' \
  test_tools "one_case test_tools 'RulesPages.APileRefilledAtOnceIsAskedEmptyOnlyWhereWhatFeedsItIsSpent'"
row pages-spent-words-unreplaced tools/helpgen/GameFacts.cpp \
  '    if (ForWantOfAPlayer(why) && !SaysTheGameFillsIt(instead) && !(Empty && AskedOnceSpent(Trials, At))) instead.clear();' \
  '    if (ForWantOfAPlayer(why) && !SaysTheGameFillsIt(instead)) instead.clear();' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceSayWhatTheyTakeOnceTheirSourceIsSpent'"
row pages-spent-words-repeated tools/helpgen/GameFacts.cpp \
  '        if (AskedOnceSpent(*trials_, v.At)) v.EmptyTip = SaidOnce(v.EmptyTip, v.CardsTip);' \
  '        {}' \
  test_tools "one_case test_tools 'RulesPages.PilesRefilledAtOnceSayWhatTheyTakeOnceTheirSourceIsSpent'"
row pages-staged-clause-unread tools/helpgen/Claims.cpp \
  '      if ((opening.Stage || opening.Until) && clause.contains(QStringLiteral(", "))) clause = clause.section(QStringLiteral(", "), 1);' \
  '      if ((false)) clause = clause.section(QStringLiteral(", "), 1);' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-1 tools/helpgen/Sweeps.cpp \
  '        else if (ForWantOfAPlayer(why)) kind = 1;' \
  '        else if (ForWantOfAPlayer(why)) kind = 0;' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-3 tools/helpgen/Sweeps.cpp \
  '    if (k.Kind == PileKind::Display && !k.Name.One)' \
  '    if ((false))' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-4 tools/helpgen/Sweeps.cpp \
  '        note(4, g, QStringLiteral("%1 text of its family").arg(QLatin1String(field)), c, QStringLiteral("not this game'"'"'s count"));' \
  '        {}' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-5 tools/helpgen/Sweeps.cpp \
  '  if (F.StandardScore && !F.FoundationCardsLeave && SaysCardsComeOff(Texts.Field(g, QStringLiteral("Scoring"))))' \
  '  if ((false))' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-5-always tools/helpgen/Sweeps.cpp \
  '  if (F.StandardScore && !F.FoundationCardsLeave && SaysCardsComeOff(Texts.Field(g, QStringLiteral("Scoring"))))' \
  '  if (F.StandardScore && !F.FoundationCardsLeave)' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-7 tools/helpgen/Sweeps.cpp \
  '      note(7, g, p.section(QStringLiteral(": "), 0, 0), p.section(QStringLiteral(": "), 1), QStringLiteral("no rule below tells it"));' \
  '      {}' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-8 tools/helpgen/Sweeps.cpp \
  '    note(8, g, row, QStringLiteral("a pile under another"), QStringLiteral("a player never sees it nor plays to it"));' \
  '    {}' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-10 tools/helpgen/Sweeps.cpp \
  '    note(10, g, c.section(QStringLiteral(": "), 0, 0), c.section(QStringLiteral(": "), 1, 1), c.section(QStringLiteral(": "), 2));' \
  '    {}' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-11 tools/helpgen/Sweeps.cpp \
  '  noteLines(11, OneStageLines(F, T));' \
  '' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-12 tools/helpgen/Sweeps.cpp \
  '  noteLines(12, LinesAgainstWords(F, Texts));' \
  '' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-13 tools/helpgen/Sweeps.cpp \
  '  noteLines(13, TipNamedRows(F));' \
  '' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-14 tools/helpgen/Sweeps.cpp \
  '  noteLines(14, LandingLines(F, T));' \
  '' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-15 tools/helpgen/Sweeps.cpp \
  '  noteLines(15, StageBoundLines(F, T, Texts));' \
  '' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-16 tools/helpgen/Sweeps.cpp \
  '      note(16, g, r.left(colon), r.mid(colon + 2), QStringLiteral("the second sentence says the stage again"));' \
  '      {}' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-reserve-stage-as-passed tools/helpgen/RuleTrials.cpp \
  '                                     (reserves && reservesEmpty ? Stage::ReserveOut : 0));' \
  '                                     (reserves && reservesEmpty ? Stage::Passed : 0));' \
  test_tools "one_case test_tools 'RulesPages.TheReserveEmptyIsAStageOfItsOwn'"
row pages-reserve-stage-held tools/helpgen/RuleTrials.cpp \
  '        reservesEmpty = reservesEmpty && p.Deck->IsEmpty();' \
  '        reservesEmpty = true;' \
  test_tools "one_case test_tools 'RulesPages.TheReserveEmptyIsAStageOfItsOwn'"
row pages-reserve-words-until-passed tools/helpgen/Claims.cpp \
  '  else if (beforeReserveOut.match(Text).hasMatch()) p.Until = Stage::ReserveOut;' \
  '  else if (beforeReserveOut.match(Text).hasMatch()) p.Until = Stage::Passed;' \
  test_tools "one_case test_tools 'RulesPages.TheReserveEmptyIsAStageOfItsOwn'"
row pages-report-kind-2 tools/helpgen/Sweeps.cpp \
  '          kind = 2;' \
  '          kind = 0;' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-6 tools/helpgen/Sweeps.cpp \
  '        note(6, g, QStringLiteral("Automatic text%1").arg(family ? QStringLiteral(" of its family") : QString()), j.Sentence, j.Result.Why);' \
  '        {}' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
row pages-report-kind-9 tools/helpgen/Sweeps.cpp \
  '  for (const QString& f : FamilyLinesOf(Texts, g))' \
  '  for (const QString& f : QStringList())' \
  test_tools "one_case test_tools 'RulesPages.TheReportNamesEachKindOfFaultPlantedOnce'"
# Every answer of every command that chooses a game goes through the one routine: the
# logged deal it takes, Select Game's replay, the statistics' and the log's choices and
# the won box's.
row chosen-logged-deal-dropped session/GameSession.h \
  '    if (Deal) DealNumber = *Deal;' \
  '    ;' \
  test_mainwindow "one_case test_mainwindow 'StatisticsCommandsTest.EveryAnswerOfEveryChoosingCommandDealsWhatWasChosen'"
row chosen-replay-from-selection session/PlayCommands.cpp \
  '    s_.ChooseGame(c.GameNumber, c.Result == 4 ? std::optional<std::uint32_t>(c.DealNumber) : std::nullopt);' \
  '    s_.ChooseGame(c.GameNumber);' \
  test_mainwindow "one_case test_mainwindow 'StatisticsCommandsTest.EveryAnswerOfEveryChoosingCommandDealsWhatWasChosen'"
row chosen-statistics-game-dropped mainwindow/StatisticsCommands.cpp \
  '                                                : c_.PlayRecentGame(chosen.GameNumber());' \
  '                                                : c_.PlayRecentGame(m_.GameNumber);' \
  test_mainwindow "one_case test_mainwindow 'StatisticsCommandsTest.EveryAnswerOfEveryChoosingCommandDealsWhatWasChosen'"
row chosen-log-deal-dropped mainwindow/RecordCommands.cpp \
  '    if (c_.ReplayLoggedDeal(chosen.GameNumber(), chosen.DealNumber())) return;' \
  '    if (c_.ReplayLoggedDeal(chosen.GameNumber(), m_.DealNumber)) return;' \
  test_mainwindow "one_case test_mainwindow 'StatisticsCommandsTest.EveryAnswerOfEveryChoosingCommandDealsWhatWasChosen'"
row chosen-won-box-game-dropped mainwindow/MainForm.cpp \
  '  if (r == ModalResult::PlayChosen) ChooseGame(chosen.GameNumber());' \
  '  if (r == ModalResult::PlayChosen) {}' \
  test_mainwindow "one_case test_mainwindow 'StatisticsCommandsTest.EveryAnswerOfEveryChoosingCommandDealsWhatWasChosen'"
row chosen-won-box-deal-dropped mainwindow/MainForm.cpp \
  '  else if (r == ModalResult::Replay) ChooseGame(chosen.GameNumber(), chosen.DealNumber());' \
  '  else if (r == ModalResult::Replay) ChooseGame(chosen.GameNumber());' \
  test_mainwindow "one_case test_mainwindow 'StatisticsCommandsTest.EveryAnswerOfEveryChoosingCommandDealsWhatWasChosen'"
# New Game stores the window for the game the window shows, opening a saved game keeps
# the left game's, and a game chosen without a question takes its own window.
row window-stored-for-chosen session/GameSession.cpp \
  '  if (const int shown = WindowGameNumber(); IsKnownGame(shown)) StoreGameWindow(shown);' \
  '  if (known) StoreGameWindow(GameNumber);' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChosenGameKeepsItsOwnWindowAndTheGameLeftItsOwn'"
row window-stored-for-board-when-chosen-shown session/GameSession.h \
  '  int WindowGameNumber() const { return GameDealt && !boardSettingsLeft_ ? BoardGameNumber() : GameNumber; }' \
  '  int WindowGameNumber() const { return GameDealt ? BoardGameNumber() : GameNumber; }' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChosenGameKeepsItsOwnWindowAndTheGameLeftItsOwn'"
row opened-over-board-window-unkept session/SavedGames.cpp \
  '  if (const int shown = WindowGameNumber(); GameDealt && IsKnownGame(shown)) StoreGameWindow(shown);' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChosenGameKeepsItsOwnWindowAndTheGameLeftItsOwn'"
row chosen-without-question-keeps-window session/PlayCommands.cpp \
  '  if (!asks) s_.ApplyChosenGameSettings();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AChosenGameKeepsItsOwnWindowAndTheGameLeftItsOwn'"
# A maximise or a restore by the window manager under a question of a command that chose
# another game keeps to the game the window shows: the normal size goes into its record
# (offscreen, and by a double click on the caption under a real window manager), and the
# restore takes its size.
row maximise-stored-for-chosen mainwindow/MainFormGeometry.cpp \
  '    if (TGameWindowRec* rec = WindowRecord(WindowGameNumber()); rec && normalPlace_.isValid())' \
  '    if (TGameWindowRec* rec = WindowRecord(GameNumber); rec && normalPlace_.isValid())' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AWindowMaximisedOrRestoredUnderAChoosingQuestionKeepsToTheGameOnTheBoard'"
row caption-maximise-stored-for-chosen mainwindow/MainFormGeometry.cpp \
  '    if (TGameWindowRec* rec = WindowRecord(WindowGameNumber()); rec && normalPlace_.isValid())' \
  '    if (TGameWindowRec* rec = WindowRecord(GameNumber); rec && normalPlace_.isValid())' \
  "test_mainwindow orv" "one_case test_mainwindow 'WindowManagerTest.ACaptionDoubleClickUnderAChoosingQuestionKeepsTheSizeForTheGameOnTheBoard'"
row restore-takes-chosen-size mainwindow/MainFormGeometry.cpp \
  '  if (const TGameWindowRec* rec = WindowRecord(WindowGameNumber()))' \
  '  if (const TGameWindowRec* rec = WindowRecord(GameNumber))' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AWindowMaximisedOrRestoredUnderAChoosingQuestionKeepsToTheGameOnTheBoard'"
# The window grows for the layout laid out without the fit, in the room the scroll bars
# leave when they are away: a deal, a restore or a change of the card size brings the
# size back rather than growing a little each time; a restore from maximised brings
# back the size the window had.
row grow-measures-fit-layout mainwindow/MainFormGeometry.cpp \
  '  if (b.RelayoutEnabled && (b.ScaleX != 1.0 || b.ScaleY != 1.0 || b.OffsetX != 0 || b.OffsetY != 0)) {' \
  '  if (false) {' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AWindowKeepsItsSizeThroughDealsRestoresAndCardSizes'"
row grow-counts-stale-across-bar mainwindow/MainFormGeometry.cpp \
  '  if (const QScrollBar* bar = ScrollBox1->horizontalScrollBar(); bar->isVisible()) room.rheight() += bar->height();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AWindowKeepsItsSizeThroughDealsRestoresAndCardSizes'"
row grow-counts-stale-down-bar mainwindow/MainFormGeometry.cpp \
  '  if (const QScrollBar* bar = ScrollBox1->verticalScrollBar(); bar->isVisible()) room.rwidth() += bar->width();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.AWindowKeepsItsSizeThroughDealsRestoresAndCardSizes'"
# A stored place is the frame's, under openbox: every way in puts the frame there and on
# the screen (the client area placed there left the caption above the screen), the
# store takes the frame's place, a place asked for before the frame is known is taken
# once it is, and a restore from maximised waits for the window manager's frame and
# size (placed across them, the window came back 2 pixels wider and higher up).
row frame-placed-as-client mainwindow/MainFormGeometry.cpp \
  '    setGeometry(QRect(Where.topLeft() + QPoint(normalFrame_.left(), normalFrame_.top()), Where.size()));' \
  '    setGeometry(Where);' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/RandomGameAtItsPlace'"
row frame-placed-as-client-before-shown mainwindow/MainFormGeometry.cpp \
  '    move(Where.topLeft());' \
  '    setGeometry(Where);' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/Start'"
row frame-stored-as-client mainwindow/MainFormGeometry.cpp \
  '  return geometry().topLeft() - QPoint(normalFrame_.left(), normalFrame_.top());' \
  '  return geometry().topLeft();' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/MovedClosedStarted'"
row frame-asked-before-framed-dropped mainwindow/MainFormGeometry.cpp \
  '    if (QRect(fitted.topLeft() + QPoint(m.left(), m.top()), fitted.size()) != geometry()) PlaceFrame(fitted);' \
  '    ;' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/StartPastRightAndBottom'"
row frame-restore-across-the-managers mainwindow/MainFormGeometry.cpp \
  '  if (!restoreDue_ || isMaximized() || isMinimized() || geometry() == maximisedGeometry_) return;' \
  '  if (!restoreDue_ || isMaximized() || isMinimized()) return;' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/StartedMaximisedRestored'"
row frame-restore-before-its-frame mainwindow/MainFormGeometry.cpp \
  '  if (normalFrameKnown_ && window && window->handle() && window->frameMargins() != normalFrame_) return;' \
  '  ;' \
  "test_mainwindow orv" "bin/test_mainwindow --gtest_filter='Ways/FramePlacement.*'"
row frame-noted-during-restore mainwindow/MainFormGeometry.cpp \
  '  if (restoreDue_) return;' \
  '  ;' \
  "test_mainwindow orv" "bin/test_mainwindow --gtest_filter='Ways/FramePlacement.*'"
row frame-left-off-the-fit mainwindow/MainFormGeometry.cpp \
  '    r.moveTop(std::max(Available.top(), std::min(r.top(), Available.bottom() + 1 - (h + frameH))));' \
  '    r.moveTop(std::max(Available.top(), std::min(r.top(), Available.bottom() + 1 - h)));' \
  test_mainwindow "one_case test_mainwindow 'WindowFitting.StoredGeometryIsClampedToTheScreen'"
# A restore from maximised placed at once, across the window manager's own: the listed
# games came back wider or higher than they were dealt.
row restore-at-once-from-maximised mainwindow/MainFormGeometry.cpp \
  '    QTimer::singleShot(0, this, &TMain_F::RestoreOnceNormal);' \
  '    QTimer::singleShot(0, this, &TMain_F::RestoreWindowGeometry);' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/Game47Restored'"
# A restore grows the window for the layout as it was dealt, not as play has left it
# since (game 139's pile stepped out by automatic play grew the window 2 pixels).
row restore-grows-for-play mainwindow/MainFormGeometry.cpp \
  '  GrowClientToLayout(true, true);' \
  '  GrowClientToLayout(true);' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/Game139Restored'"
# The layout's extent without the fit, told from the board as it lies: each pile moved to
# its unscaled place, across and down.
row unfit-extent-across-where-fit cardtable/TBoard.cpp \
  '        right = std::max(right, d->Left() + s.X + across + LayoutRightMargin);' \
  '        right = std::max(right, d->Left() + across + LayoutRightMargin);' \
  test_mainwindow "one_case test_mainwindow 'OptionsCommand.EveryVariationsUnfitExtentIsWhatTheBoardLaidOutUnscaledMeasures'"
row unfit-extent-down-where-fit cardtable/TBoard.cpp \
  '        bottom = std::max(bottom, d->Top() + s.Y + down);' \
  '        bottom = std::max(bottom, d->Top() + down);' \
  test_mainwindow "one_case test_mainwindow 'OptionsCommand.EveryVariationsUnfitExtentIsWhatTheBoardLaidOutUnscaledMeasures'"
# The demonstration's bar grows the window where the screen has room, and what it added
# is never stored as the game's window.
row demo-bar-takes-the-boards-room mainwindow/MainMenus.cpp \
  '    if (barMoves) m_.DemoBarMoved(d.DemoMode);' \
  '    if (barMoves) m_.FitBoardToRoom();' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheDemonstrationBarGrowsTheWindowWhereTheScreenHasRoom'"
row demo-bar-no-fit-before-growing mainwindow/MainFormGeometry.cpp \
  'void TMain_F::DemoBarMoved(bool Shown) {
  FitBoardToRoom();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheDemonstrationBarLeavesTheBoardLaidOutToTheRoomLeft'"
row demo-bar-no-fit-after-growing mainwindow/MainFormGeometry.cpp \
  '  demoBarGrownTo_ = size();
  FitBoardToRoom();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheDemonstrationBarGrowsTheWindowWhereTheScreenHasRoom'"
row demo-bar-room-stored mainwindow/MainFormGeometry.cpp \
  '  if (demoBarGrowth_.isValid() && Client == demoBarGrownTo_) Client -= demoBarGrowth_;' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheDemonstrationBarGrowsTheWindowWhereTheScreenHasRoom'"
# The normal window is what the window had while it was normal, whatever order the
# window manager tells a maximise in: icewm sizes the window first (the record then took
# the maximised window, and every restore made the window as large as the work area).
row maximise-stores-window-as-told mainwindow/MainFormGeometry.cpp \
  '      StoreWindowInto(*rec, normalPlace_.topLeft(), normalPlace_.size());' \
  '      StoreWindowInto(*rec, FramePosition(), size());' \
  "test_mainwindow orv" "one_case test_mainwindow 'Icewm/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/HeapRestored'"
row geometry-taken-before-its-state mainwindow/MainFormGeometry.cpp \
  '  if (!Event.spontaneous()) {' \
  '  if (true) {' \
  "test_mainwindow orv" "one_case test_mainwindow 'Icewm/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/HeapRestored'"
# Game 312's row names the place stored: the maximise's record is read after a close
# while maximised, also where the restore does not take the place (Heap's row).
row maximise-stores-client-place mainwindow/MainFormGeometry.cpp \
  '      StoreWindowInto(*rec, normalPlace_.topLeft(), normalPlace_.size());' \
  '      StoreWindowInto(*rec, geometry().topLeft(), normalPlace_.size());' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/Game312RestoredPlaceStored'"
row maximise-stores-client-place-unrestored mainwindow/MainFormGeometry.cpp \
  '      StoreWindowInto(*rec, normalPlace_.topLeft(), normalPlace_.size());' \
  '      StoreWindowInto(*rec, geometry().topLeft(), normalPlace_.size());' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/HeapRestored'"
# Every fit that takes the frame, with a record from a larger screen: the frame stays on
# the work area (placed in the framed window, and before the window was framed).
row frame-left-off-window-fit mainwindow/MainFormGeometry.cpp \
  '  const QRect fitted = FitWindowToScreen(wanted, AvailableScreen(), UsePosition, NormalFrame());' \
  '  const QRect fitted = FitWindowToScreen(wanted, AvailableScreen(), UsePosition, QMargins());' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/RandomGameLargerThanTheScreen'"
row frame-left-off-first-frame-fit mainwindow/MainFormGeometry.cpp \
  '                                           true, normalFrame_);' \
  '                                           true, QMargins());' \
  "test_mainwindow orv" "one_case test_mainwindow 'Ways/FramePlacement.TheFrameLiesWhereTheWindowIsPlaced/StartLargerThanTheScreen'"
# A deal while maximised, then a restore: the window grows for that deal's layout; a
# larger card size grows it for the layout at that size.
row deal-maximised-keeps-dealt-layout mainwindow/MainFormGeometry.cpp \
  '  dealtLayout_ = QSize();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheWindowGrowsForADealWhileMaximisedAndForALargerCardSize'"
row deal-maximised-grows-maximised mainwindow/MainFormGeometry.cpp \
  '  if (!isMaximized()) GrowClientToLayout(true);' \
  '  GrowClientToLayout(true);' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheWindowGrowsForADealWhileMaximisedAndForALargerCardSize'"
row grow-always-as-dealt mainwindow/MainFormGeometry.cpp \
  '  if (AsDealt && dealtLayout_.isValid()) {' \
  '  if (dealtLayout_.isValid()) {' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheWindowGrowsForADealWhileMaximisedAndForALargerCardSize'"
row card-size-grows-as-dealt mainwindow/MainFormGeometry.cpp \
  '  b.FitLayout();
  GrowClientToLayout(true);' \
  '  GrowClientToLayout(true, true);' \
  test_mainwindow "one_case test_mainwindow 'MainFormTest.TheWindowGrowsForADealWhileMaximisedAndForALargerCardSize'"
# The won box's answers that deal another game keep the won game's window first.
row won-box-window-unkept session/Accounting.cpp \
  '    if (IsKnownGame(wonGame)) StoreGameWindow(wonGame);' \
  '    ;' \
  test_mainwindow "one_case test_mainwindow 'StatisticsCommandsTest.TheWonGamesWindowIsKeptWhateverTheWonBoxDealsNext'"
row won-box-window-stored-after-apply session/Accounting.cpp \
  '    ApplyGameSettings(GameNumber);' \
  '    ApplyGameSettings(GameNumber); StoreGameWindow(wonGame);' \
  test_mainwindow "one_case test_mainwindow 'StatisticsCommandsTest.TheWonGamesWindowIsKeptWhateverTheWonBoxDealsNext'"
# A close while a choice waits on a question writes the board game's records: the window
# the window manager moved under the screen's warning is not the chosen game's, on the
# session's end and on a termination (the case that calls the close by hand under the
# question sees the window where the chosen game's settings put it, its own record).
row close-under-choice-window mainwindow/MainForm.cpp \
  '  KeepBoardGame();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AProgramClosedUnderAnyQuestionOfACommandDealsAndCountsNothingAfter'"
# A saved game named at the start leaves the game kept at the last close, counted.
row kept-game-passed-over session/SavedGames.cpp \
  '    const bool kept = OpenStartupGame(QString());' \
  '    const bool kept = false;' \
  test_session "one_case test_session 'SavedGameTest.AGameKeptAtCloseIsLeftForTheCommandLineGameAndCounted'"
# The test command builds the benchmarks (configured as scripts/test.sh configures them):
# a benchmark source that no longer compiles against the product fails it.
row bench-source-compiles bench/bench_move_finder.cpp \
  '  return b.NextCandidateMove(card, deck, true);' \
  '  return b.NextCandidateMoveRenamed(card, deck, true);' \
  - "cmake \$(grep -o -- '-DORV_BUILD_BENCH=[A-Z]*' \"\$src/scripts/test.sh\") . > /dev/null && cmake --build . --target orv_bench"
# The games that redeal or restack without limit show "Redeals: Unlimited": each setup
# sets the number as well as the counter (each left with the counter alone, then the
# routine that sets both without the number).
row unlimited-stacks-counter-only games/open_reserve/RestackGames.cpp \
  '  // No limit to the restacks.
  SetUnlimitedRedeals();' \
  '  b.SetRotation_Counter(-2);' \
  test_mainwindow "one_case test_mainwindow 'RedealBudgetReadersTest.ThePanelAndTheRulesPageSayTheBudgetEveryRowGives'"
row unlimited-cruel-counter-only games/open_reserve/RestackGames.cpp \
  'void OpenReserveGames::Cruel_Setup() {
  TBoard& b = Board();
  GameSession* kit = this;
  SetUnlimitedRedeals();' \
  '  b.SetRotation_Counter(-2);' \
  test_mainwindow "one_case test_mainwindow 'RedealBudgetReadersTest.ThePanelAndTheRulesPageSayTheBudgetEveryRowGives'"
row unlimited-amazons-counter-only games/nonbuilding/FedFromBelowGames.cpp \
  '  SetUnlimitedRedeals();' \
  '  Board().SetRotation_Counter(-2);' \
  test_mainwindow "one_case test_mainwindow 'RedealBudgetReadersTest.ThePanelAndTheRulesPageSayTheBudgetEveryRowGives'"
row unlimited-perpetual-motion-counter-only games/pairing_grid/EqualRankGames.cpp \
  '  SetUnlimitedRedeals();' \
  '  b.SetRotation_Counter(-2);' \
  test_mainwindow "one_case test_mainwindow 'RedealBudgetReadersTest.ThePanelAndTheRulesPageSayTheBudgetEveryRowGives'"
row unlimited-number-not-set session/Builders.cpp \
  '  b.Rotation_Number = RedealCode::Unlimited;' \
  '  {}' \
  test_session "one_case test_session 'RedealBudgetTest.EveryVariationDealsWithTheBudgetItsRowGives'"
# Super Flower Garden offers no cards per stock click, which its stock never turns.
row flower-garden-offers-deal-count session/GameList.inc \
  'ORV_GAME(      282, "Super Flower Garden",         Super_Flower_Garden_Setup,           1,  1,   2,  0,   0,  1,  35,  1,   0,  1,   8,  1,   0,    1,  749, 472)' \
  'ORV_GAME(      282, "Super Flower Garden",         Super_Flower_Garden_Setup,           1,  1,   2,  1,   0,  1,  35,  1,   0,  1,   8,  1,   0,    1,  749, 472)' \
  test_games "one_case test_games 'CustomRulesHonouredTest.EveryRuleABaseLetsChangeChangesTheCustomGameItDeals'"
# Vertical's information row names the one pack it deals.
row vertical-info-two-packs session/GameInfo.cpp \
  '    {"L1", "1", "4",    "U"    },  // 83 Vertical' \
  '    {"L1", "2", "4",    "U"    },  // 83 Vertical' \
  test_games "one_case test_games 'InfoPacksTest.EveryVariationDealsThePacksItsInformationRowNames'"
# Clear statistics lists exactly the games there are: a bound one past the end lists a
# nameless game, and "for all games" makes a custom statistics record of no game.
row clear-stats-custom-past-end dialogs/ClearStatsDlg.cpp \
  '    for (int i = 0; i < Ctx.Custom->GameCount(); ++i) {' \
  '    for (int i = 0; i <= Ctx.Custom->GameCount(); ++i) {' \
  test_dialogs "one_case test_dialogs 'ClearStatistics.TheListHoldsExactlyTheGamesThereAre'"
row clear-stats-builtin-past-end dialogs/ClearStatsDlg.cpp \
  '  for (int g = 0; g < GameCount; ++g) {' \
  '  for (int g = 0; g <= GameCount; ++g) {' \
  test_dialogs "one_case test_dialogs 'ClearStatistics.TheListHoldsExactlyTheGamesThereAre'"
# A close under a command's question closes it as Cancel: the command deals, counts,
# logs and keeps nothing after the close. On the session's end and on a termination the
# toolkit's Quit closes every window besides; the tray's Exit closes the main window
# alone, and the question left open would be answered after the close.
row close-cancels-questions mainwindow/MainForm.cpp \
  '  // and number are written.
  CancelAsksOverGame();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AProgramClosedUnderAnyQuestionOfACommandDealsAndCountsNothingAfter'"
row close-under-screen-warning mainwindow/MainFormGeometry.cpp \
  '      if (shutdownDone_ || !ScreenBigEnough(current())) return false;' \
  '      if (!ScreenBigEnough(current())) return false;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AProgramClosedUnderAnyQuestionOfACommandDealsAndCountsNothingAfter'"
# The desktop session's request to save, then called off: it writes what holds if the
# session ends (the game kept, or its loss left in the statistics; the window as it is),
# counts and logs nothing and leaves the program, its pause and its open question as
# they were; the session's Quit runs the close without the exit question; a game kept
# at a request goes from disk once it is left, with its loss written then; the close
# writes every record once.
row request-runs-the-close mainwindow/MainForm.cpp \
  '  if (shutdownDone_) return {};' \
  '  if (shutdownDone_ || (FormClose(), true)) return {};' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row request-counts-custom-game mainwindow/MainForm.cpp \
  '  if (shutdownDone_) return {};' \
  '  if (shutdownDone_ || (FormClose(), true)) return {};' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ACustomGameLeftAfterACalledOffRequestIsCountedAndLoggedOnce'"
row request-ends-demo-and-won-box mainwindow/MainForm.cpp \
  '  if (shutdownDone_) return {};' \
  '  if (shutdownDone_ || (FormClose(), true)) return {};' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveLeavesTheDemonstrationAndTheWonBoxAsTheyWere'"
row request-closes-questions mainwindow/MainForm.cpp \
  '  if (!store_) return {};' \
  '  CancelAsksOverGame(); if (!store_) return {};' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AProgramClosedUnderAnyQuestionOfACommandDealsAndCountsNothingAfter'"
row request-names-chosen-game session/SavedGames.cpp \
  '  const int current = GameDealt ? BoardGameNumber() : GameNumber;' \
  '  const int current = GameNumber;' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AProgramClosedUnderAnyQuestionOfACommandDealsAndCountsNothingAfter'"
row request-counts-pause-as-played mainwindow/MainForm.cpp \
  '  const QDateTime start = Menus ? Menus->Commands().StartTimeWithoutPause() : Board().StartTime;' \
  '  const QDateTime start = Board().StartTime;' \
  test_mainwindow "one_case test_mainwindow 'WindowStateTest.ARequestToSaveKeepsAPausedGameWithoutThePauseAndLeavesItPaused'"
row request-stores-no-window mainwindow/MainForm.cpp \
  '  TakeWindowSettings();
  StoreGameWindow(WindowGameNumber());' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row request-drops-started-loss session/SavedGames.cpp \
  '  TSaveAllReport report = R.SaveAll(Store, !Close && playing && !keep ? &started : nullptr);' \
  '  TSaveAllReport report = R.SaveAll(Store);' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row request-keeps-earlier-kept-game session/SavedGames.cpp \
  '    DropGameKeptForSession();' \
  '    if (Close) DropGameKeptForSession();' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row session-quit-asks-exit-question mainwindow/MainForm.cpp \
  '    if (Watched == QCoreApplication::instance() && Event->type() == QEvent::Quit) onQuit_();' \
  '    if (Watched == QCoreApplication::instance() && Event->type() == QEvent::Quit) (void)onQuit_;' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row left-kept-game-stays session/GameSession.cpp \
  '  DropGameKeptForSession();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row left-kept-game-loss-unwritten session/SavedGames.cpp \
  '  if (!mark || !mark->Mark.LossHeldOut) return;' \
  '  return;' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row kept-game-loss-unmarked session/SavedGames.cpp \
  '      SetKeptGameMark(p->Records[std::size_t(started.CountedGame)], {token, WritesStartedGame(started)});' \
  '      SetKeptGameMark(p->Records[std::size_t(started.CountedGame)], {token, false});' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row close-keeps-request-kept-game session/SavedGames.cpp \
  '    DropGameKeptForSession();' \
  '    ;' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
# The request and the end as the platform sends them (the session manager's request,
# the window system's termination): the request wired to the close; the Quit held back
# by its watch, the program left running with no window. What the request alone leaves
# on disk, read before any close: the window's settings, the Autoplay choice of the game
# on the board (not of a game a command chose), no demonstration's game kept, the time
# played since a pause the game came back from.
row request-wired-to-close mainwindow/MainForm.cpp \
  '  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { CommitSessionData(); });' \
  '  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { FormClose(); });' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row session-quit-held-back mainwindow/MainForm.cpp \
  '    if (Watched == QCoreApplication::instance() && Event->type() == QEvent::Quit) onQuit_();' \
  '    if (Watched == QCoreApplication::instance() && Event->type() == QEvent::Quit) return onQuit_(), true;' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce'"
row request-takes-no-window-settings mainwindow/MainForm.cpp \
  '    qApp->installEventFilter(quitWatch_);
  }
  TakeWindowSettings();' \
  '  ;' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.WhatTheRequestWritesIsOnDiskBeforeAnyClose'"
row request-autoplay-to-chosen-game session/SavedGames.cpp \
  '  R.S.GameNumber = IsKnownGame(current) ? current : 1;
  R.S.Confirm_New_Game = Settings.Confirm_New_Game;
  R.S.ShowStuckMessage = Settings.ShowStuckMessage;
  if (TGameWindowRec* rec = R.WindowRecord(WindowGameNumber()))' \
  '  if (TGameWindowRec* rec = R.WindowRecord(GameNumber))' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.WhatTheRequestWritesIsOnDiskBeforeAnyClose'"
row request-keeps-demo-game session/SavedGames.cpp \
  '  const bool playing = b.GameStarted() == 1 && !started.DemoMode;' \
  '  const bool playing = b.GameStarted() == 1;' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.ARequestToSaveLeavesTheDemonstrationAndTheWonBoxAsTheyWere'"
row request-pause-since-resume session/UndoCommands.cpp \
  '  if (!paused_ || b.GameStarted() != 1 || !b.StartTime.isValid()) return b.StartTime;' \
  '  if (b.GameStarted() != 1 || !b.StartTime.isValid()) return b.StartTime;' \
  test_mainwindow "one_case test_mainwindow 'SessionEndTest.WhatTheRequestWritesIsOnDiskBeforeAnyClose'"
# The tray's Exit under a command's question closes the program (the close answers the
# question) rather than being dropped as a command started while another runs.
row tray-exit-dropped-under-question mainwindow/MainForm.cpp \
  '    if (Menus && !(modal && !asksOverGame_.empty() && modal == asksOverGame_.back())) Menus->Exit_MI->trigger();' \
  '    if (Menus) Menus->Exit_MI->trigger();' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.AProgramClosedUnderAnyQuestionOfACommandDealsAndCountsNothingAfter'"
# A write of the statistics file while a counted game is played keeps the loss its first
# action wrote; none while no game is in play or asg.lpg keeps it for a session end.
row options-clear-drops-started-loss mainwindow/OptionsCommand.cpp \
  '    WriteStatistics();' \
  '    Recs().SaveStatistics();' \
  test_mainwindow "one_case test_mainwindow 'StatisticsOverAStartedGame.EveryWriteWhileItIsPlayedKeepsItsLossAndItIsCountedOnce'"
row record-dialogs-clear-drops-started-loss mainwindow/RecordCommands.cpp \
  '  c.SaveStatistics = [&Main] { return Main.WriteStatistics(); };' \
  '  c.SaveStatistics = {};' \
  test_mainwindow "one_case test_mainwindow 'StatisticsOverAStartedGame.EveryWriteWhileItIsPlayedKeepsItsLossAndItIsCountedOnce'"
row stat-form-clear-drops-started-loss dialogs/StatFormDlg.cpp \
  '    const TStatisticsSaver::Outcome written = Ctx.SaveStatistics ? Ctx.SaveStatistics() : r.SaveStatistics();' \
  '    const TStatisticsSaver::Outcome written = r.SaveStatistics();' \
  test_mainwindow "one_case test_mainwindow 'StatisticsOverAStartedGame.EveryWriteWhileItIsPlayedKeepsItsLossAndItIsCountedOnce'"
row player-name-drops-started-loss mainwindow/MainForm.cpp \
  '  WriteStatistics();' \
  '  records_->SaveStatistics();' \
  test_mainwindow "one_case test_mainwindow 'StatisticsOverAStartedGame.TheFirstStartsNameKeepsTheLossOfAGameAlreadyStarted'"
row write-adds-loss-of-game-kept-for-session session/Accounting.cpp \
  '  const bool playing = Board1->GameStarted() == 1 && !keptForSession_;' \
  '  const bool playing = Board1->GameStarted() == 1;' \
  test_mainwindow "one_case test_mainwindow 'StatisticsOverAStartedGame.AWriteWithNoGameInPlayAddsNoLoss'"
row write-adds-loss-of-game-not-in-play session/Accounting.cpp \
  '  const bool playing = Board1->GameStarted() == 1 && !keptForSession_;' \
  '  const bool playing = !keptForSession_;' \
  test_mainwindow "one_case test_mainwindow 'StatisticsOverAStartedGame.AWriteWithNoGameInPlayAddsNoLoss'"
row started-loss-with-statistics-off session/records/PlayerStats.cpp \
  '  return IsBuiltInGame(Game.CountedGame) && Game.GameCounts && Game.StatisticsOn == 1 &&' \
  '  return IsBuiltInGame(Game.CountedGame) && Game.GameCounts &&' \
  test_mainwindow "one_case test_mainwindow 'StatisticsOverAStartedGame.AWriteWithNoGameInPlayAddsNoLoss'"
# A question closed by its frame or Esc reads as No, as does one the quit closes.
row question-closed-reads-yes dialogs/ConfirmDlg.cpp \
  '    done(ModalResult::Cancel);' \
  '    done(0);' \
  test_dialogs "one_case test_dialogs 'ConfirmationBox.DefaultsDifferBetweenTheTwoBoxes'"
# A replay the won box hands on with no deal chosen in its log is of the deal won, not deal 0.
row won-box-replay-deal-unset mainwindow/MainForm.cpp \
  '  TChosenGameNumbers chosen(won, BoardDealNumber);' \
  '  TChosenGameNumbers chosen(won);' \
  test_mainwindow "one_case test_mainwindow 'QuestionsOverAWinTest.TheWonBoxAnswersForAGameWonUnderAnyQuestionOfACommand'"
# A line a row names, rewritten (here only its end): the row goes stale, and the test
# command's check of the rows says so.
row mutation-row-goes-stale mainwindow/MainForm.cpp \
  '  TChosenGameNumbers chosen(won, BoardDealNumber);' \
  '  TChosenGameNumbers chosen(won, BoardDealNumber);  // rewritten' \
  test_layering "ctest --output-on-failure --no-tests=error -R '^scripts/MutationRowsStand$'"
# A script test with a quick time limit of its own would fail on a busy machine: only the
# hang limit limits a test.
row script-test-quick-limit tests/CMakeLists.txt \
  'set_tests_properties(scripts/PackageCheck PROPERTIES TIMEOUT ${orv_test_hang_limit})' \
  'set_tests_properties(scripts/PackageCheck PROPERTIES TIMEOUT 120)' \
  - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/TestLimits$'"
# The tool's own rules, seen by its test on a tree of its own: a place named by lines
# that stand twice, or whose lines before the last are not read, is stale...
row place-named-twice-taken scripts/test-mutations.sh \
  '      if (found == 1) { place_at = at; return "" }' \
  '      if (found >= 1) { place_at = at; return "" }' \
 - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
row place-context-unread scripts/test-mutations.sh \
  '        for (no = 2; no <= n && ok; no++) ok = (cand[k] + no - 1 <= size[f] && lines[f, cand[k] + no - 1] == block[no])' \
  '        ok = 1' \
 - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
# ... the copy is left built as the sources stand after the rows, the targets a row
# built and those its guard built alike ...
row rows-copy-left-broken scripts/test-mutations.sh \
  '  if ! build "${!broken_built[*]}"; then' \
  '  if false; then' \
 - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
row rows-row-targets-left-broken scripts/test-mutations.sh \
  '  for t in $targets; do [ "$t" = - ] || broken_built[$t]=1; done' \
  '  :' \
 - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
row rows-guard-builds-left-broken scripts/test-mutations.sh \
  '  printf '\''%s\n'\'' "$@" >> "$work/guard-targets"' \
  '  :' \
 - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
# ... and the random mode draws a line once, every line alike whatever its layer, and
# negates a condition with its literals as written.
row random-draws-a-line-twice scripts/test-mutations.sh \
  '        if i not in taken:' \
  '        if True:' \
 - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
row random-layers-drawn-alike scripts/test-mutations.sh \
  'pool = [(layer, entry) for layer in layers for entry in lines_of[layer]]' \
  'pool = [(layer, entry) for layer in layers for entry in lines_of[layer][:3]]' \
 - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
row random-negation-masks-literals scripts/test-mutations.sh \
  '        found.append(("negate the condition", m.end(), j - 1, "!(" + line[m.end():j - 1] + ")"))' \
  '        found.append(("negate the condition", m.end(), j - 1, "!(" + code[m.end():j - 1] + ")"))' \
 - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
# The build and test commands take JOBS for their compile jobs and CTest's, and refuse
# a JOBS that is no number of jobs.
row build-jobs-ignored scripts/build.sh \
  'jobs=${JOBS:-$(nproc)}' \
  'jobs=$(nproc)' \
  - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/BuildScriptOptions$'"
row build-jobs-unchecked scripts/build.sh \
  '[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "scripts/build.sh: JOBS is '\''$jobs'\''; it must be a whole number of jobs, 1 or more" >&2; exit 2; }' \
  ':' \
  - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/BuildScriptOptions$'"
row test-ctest-jobs-ignored scripts/test.sh \
  'ctest --output-on-failure --parallel "$jobs" || status=$?' \
  'ctest --output-on-failure --parallel "$(nproc)" || status=$?' \
  - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/TestScriptJobs$'"
row test-jobs-unchecked scripts/test.sh \
  '[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "scripts/test.sh: JOBS is '\''$jobs'\''; it must be a whole number of jobs, 1 or more" >&2; exit 2; }' \
  ':' \
  - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/TestScriptJobs$'"
# The mutation tool and the benchmark comparison take JOBS alike.
row mutations-jobs-ignored scripts/test-mutations.sh \
  'jobs=${JOBS:-$(nproc)}' \
  'jobs=$(nproc)' \
  - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
row mutations-jobs-unchecked scripts/test-mutations.sh \
  '[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "scripts/test-mutations.sh: JOBS is '\''$jobs'\''; it must be a whole number of jobs, 1 or more" >&2; exit 2; }' \
  ':' \
  - "cmake . > /dev/null && ctest --output-on-failure --no-tests=error -R '^scripts/MutationTool$'"
row bench-compare-jobs-ignored scripts/bench-compare.sh \
  'jobs=${JOBS:-$(nproc)}' \
  'jobs=$(nproc)' \
  - "ctest --output-on-failure --no-tests=error -R '^scripts/BenchCompare$'"
row bench-compare-jobs-unchecked scripts/bench-compare.sh \
  '[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "bench-compare: JOBS is '\''$jobs'\''; it must be a whole number of jobs, 1 or more" >&2; exit 2; }' \
  ':' \
  - "ctest --output-on-failure --no-tests=error -R '^scripts/BenchCompare$'"
# The benchmark comparison's ratio is now over REV (above 1: slower now), and on main it
# compares with the main before the newest change whose benchmarks can differ, not with
# whatever commit lies under the newest.
row bench-compare-ratio-turned-over scripts/bench-compare.sh \
  '    ratios = sorted(b[r] / a[r] for r in both)' \
  '    ratios = sorted(a[r] / b[r] for r in both)' \
  - "ctest --output-on-failure --no-tests=error -R '^scripts/BenchCompare$'"
row bench-compare-rev-under-head scripts/bench-compare.sh \
  '    rev=$changed^1' \
  '    rev=HEAD~1' \
  - "ctest --output-on-failure --no-tests=error -R '^scripts/BenchCompare$'"
# On main, changes not committed yet are compared with HEAD, not mixed with the last
# commit's; a subject is cut after a whole word; one commit after is not "1 commits".
row bench-compare-uncommitted-mixed scripts/bench-compare.sh \
  '  elif [ -n "$uncommitted" ]; then' \
  '  elif false; then' \
  - "ctest --output-on-failure --no-tests=error -R '^scripts/BenchCompare$'"
row bench-compare-subject-cut-mid-word scripts/bench-compare.sh \
  '    s="${s% *} ..."' \
  '    s="$s ..."' \
  - "ctest --output-on-failure --no-tests=error -R '^scripts/BenchCompare$'"
row bench-compare-one-commits scripts/bench-compare.sh \
  '    if [ "$since" -eq 1 ]; then' \
  '    if false; then' \
  - "ctest --output-on-failure --no-tests=error -R '^scripts/BenchCompare$'"
# A benchmark that stops with an error is named below the table, not left out unseen.
row bench-compare-stopped-unnamed scripts/bench-compare.sh \
  'if stopped:' \
  'if False:' \
  - "ctest --output-on-failure --no-tests=error -R '^scripts/BenchCompare$'"
# The benchmarks lay their mid-game positions by hand: a game whose piles change no longer
# takes the position written for it, and the test command says so (here FreeCell with a
# fifth foundation).
row bench-position-piles-changed games/open_reserve/CellGames.cpp \
  'const TCellLayout FreeCell{.FoundLeft = 331, .FoundTop = 5, .FoundStep = 75, .FoundCount = 4, .BaseRank = 1,' \
  'const TCellLayout FreeCell{.FoundLeft = 331, .FoundTop = 5, .FoundStep = 75, .FoundCount = 5, .BaseRank = 1,' \
  - "cmake \$(grep -o -- '-DORV_BUILD_BENCH=[A-Z]*' \"\$src/scripts/test.sh\") . > /dev/null && cmake --build . --parallel \$jobs --target orv_bench > /dev/null && ctest --output-on-failure --no-tests=error -R '^bench/PositionsLay$'"
# The stuck check's benchmarks time its walk over the piles: a check that answers before
# asking any pile on their positions (here on every last pass, a redeal left or not)
# stops them rather than timing the early answer.
row bench-stuck-walk-skipped session/StuckCheck.cpp \
  '  if (rc >= 1 && rc != b.Rotation_Number && (!Stock || dealing)) return false;' \
  '  if (rc >= 1) return false;' \
  - "cmake \$(grep -o -- '-DORV_BUILD_BENCH=[A-Z]*' \"\$src/scripts/test.sh\") . > /dev/null && cmake --build . --parallel \$jobs --target orv_bench > /dev/null && ctest --output-on-failure --no-tests=error -R '^bench/PositionsLay$'"
# Every drag on a floating bar's frame, driven by the pointer through the bar's window.
# Seed 3217's #12: the moves with the button held go past the sizing and the close cross,
# and the hover past the cursors (the outline stands still, no sizing cursor shows, the
# cross closes when released off it); each guard sees it.
row frame-moves-misrouted-sizing widgets/toolbars/ToolWindow.cpp \
  '        DragMove(global);
    } else if (sizing_) {' \
  '    } else if (!(sizing_)) {' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
row frame-moves-misrouted-close widgets/toolbars/ToolWindow.cpp \
  '        DragMove(global);
    } else if (sizing_) {' \
  '    } else if (!(sizing_)) {' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.TheCloseCrossClosesOnlyWhenReleasedOnIt'"
# The outline follows the edge while the button is held, not only at the release.
row frame-sizing-move-dropped widgets/toolbars/ToolWindow.cpp \
  '        SizingMove(global);' \
  '        {}' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
# Each edge sizes from its own side.
row frame-left-edge-sizes-right widgets/toolbars/ToolWindow.cpp \
  '    case htLeft: BeginSizing(0, global); grabKeyboard(); return;' \
  '    case htLeft: BeginSizing(1, global); grabKeyboard(); return;' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
row frame-right-edge-sizes-left widgets/toolbars/ToolWindow.cpp \
  '    case htRight: BeginSizing(1, global); grabKeyboard(); return;' \
  '    case htRight: BeginSizing(0, global); grabKeyboard(); return;' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
row frame-top-edge-sizes-bottom widgets/toolbars/ToolWindow.cpp \
  '    case htTop: BeginSizing(2, global); grabKeyboard(); return;' \
  '    case htTop: BeginSizing(5, global); grabKeyboard(); return;' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
row frame-bottom-edge-sizes-top widgets/toolbars/ToolWindow.cpp \
  '    case htBottom: BeginSizing(5, global); grabKeyboard(); return;' \
  '    case htBottom: BeginSizing(2, global); grabKeyboard(); return;' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
# The sizing cursors over the edges, and off them over a button reached in one step.
row frame-cursor-hor-unset widgets/toolbars/ToolWindow.cpp \
  '    case htRight: setCursor(Qt::SizeHorCursor); break;' \
  '    case htRight: break;' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
row frame-cursor-ver-unset widgets/toolbars/ToolWindow.cpp \
  '    case htBottom: setCursor(Qt::SizeVerCursor); break;' \
  '    case htBottom: break;' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
row frame-cursor-stays-on-button widgets/toolbars/ToolWindow.cpp \
  '                tw->unsetCursor();' \
  '                {}' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
# Escape cancels the resize as the key goes down.
row frame-sizing-escape-ignored widgets/toolbars/ToolWindow.cpp \
  '            DragSetCtrl(true);
        return;
    }
    if (sizing_) {
        if (e->key() == Qt::Key_Escape)
            EndSizing(false);' \
  '            {}' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.EachEdgeShowsItsCursorAndItsOutlineFollowsThePointer'"
# The close cross: pressed by the press on it, released by a move off it, pressed again
# by a move back on.
row frame-close-press-ignored widgets/toolbars/ToolWindow.cpp \
  '        PressCloseButton();' \
  '        {}' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.TheCloseCrossClosesOnlyWhenReleasedOnIt'"
row frame-close-release-off-closes widgets/toolbars/ToolWindow.cpp \
  '        CloseButtonMove(close.contains(e->position().toPoint()));' \
  '        {}' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.TheCloseCrossClosesOnlyWhenReleasedOnIt'"
row frame-close-not-repressed widgets/toolbars/ToolWindow.cpp \
  '    closePressed_ = inside;' \
  '    closePressed_ = false;' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.TheCloseCrossClosesOnlyWhenReleasedOnIt'"
# The caption drags the bar: it grabs, and the outline follows the pointer.
row frame-caption-not-grabbed widgets/toolbars/ToolWindow.cpp \
  '        if (QRect(b, b, width() - 2 * b, smallCaptionHeight()).contains(pt))' \
  '        if (false)' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.TheCaptionDragsTheBarAndItsOutlineFollowsThePointer'"
row frame-caption-drag-move-dropped widgets/toolbars/ToolWindow.cpp \
  '        DragMove(global);' \
  '        {}' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.TheCaptionDragsTheBarAndItsOutlineFollowsThePointer'"
# Every variation's setup is held to its table (tests/games/setups/games.txt), pile by
# pile: the breaks of seed 3217 that passed before it, and one of each kind in other
# families (a place, a card step, a board flag, a tip).
row setup-self-filling-stock-loses-its-words games/stock_waste/SelfFillingGames.cpp \
  '  Stock->EmptyDeckTipString = QStringLiteral("No building");' \
  '  {}' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
row setup-fan-loses-its-tip session/Builders.cpp \
  '    WasteFan->TipString = wasteTip;' \
  '    {}' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
row setup-reserve-games-lose-vertical-flags games/open_reserve/OpenReserveGames.h \
  '  bool AllFlags = true;          // else spread and centre horizontally only' \
  '  bool AllFlags = false;          // else spread and centre horizontally only' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
row setup-frame-foundations-lose-depth games/stock_waste/ReserveFrameGames.cpp \
  '    f->SetFlatPile(false);' \
  '    {}' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
row setup-pyramid-stock-moves games/pairing_grid/PyramidGames.cpp \
  '  Stock->SetVTop(5);' \
  '  Stock->SetVTop(6);' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
row setup-ace-king-columns-move games/stock_waste/AceKingRowGames.cpp \
  'const TAceKingRowsLayout FifteenInARow{.AceLeft = 625, .AceTop = 5, .KingLeft = 702, .KingTop = 5, .RowStep = 110,' \
  'const TAceKingRowsLayout FifteenInARow{.AceLeft = 625, .AceTop = 5, .KingLeft = 702, .KingTop = 5, .RowStep = 111,' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
row setup-spider-foundations-move games/stock_waste/SpiderFamily.cpp \
  '    TDeck* f = SpiderFoundation(i, 87 + 77 * i, 13, 8);' \
  '    TDeck* f = SpiderFoundation(i, 88 + 77 * i, 13, 8);' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
row setup-golf-columns-step games/pairing_grid/GridGames.cpp \
  '  for (int i = 1; i <= 7; ++i) AddOpenPile(i, 79 * i + 41, 150)->SetVShift(18);' \
  '  for (int i = 1; i <= 7; ++i) AddOpenPile(i, 79 * i + 41, 150)->SetVShift(19);' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
row setup-bisley-loses-vertical-flags games/nonbuilding/BisleyGames.cpp \
  '  b.SpreadVertically = b.SpreadHorizontally = b.CenterVertically = b.CenterHorizontally = true;' \
  '  b.SpreadHorizontally = b.CenterHorizontally = true;' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
row setup-gap-cells-lose-their-tip games/pairing_grid/GapGames.cpp \
  '    c->TipString = QString::fromLatin1(G.CellTip);' \
  '    {}' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
# Buffalo Bill's cells carry the thirteen-card capacity of the two-pack fan games' rows.
row setup-fan-cells-lose-their-capacity games/open_reserve/TwoPackFanGames.cpp \
  '      r->MaxCardCount = 13;' \
  '      {}' \
  test_games "ctest --output-on-failure --no-tests=error -R '^games/GameSetups$'"
# The board's cursor: the down arrow goes over bare board and over the board's button
# reached from a pile that takes the picked card, and with the drag that showed it.
row board-cursor-stays-over-bare-board cardtable/DragController.cpp \
  '        // otherwise stay on over bare board.
        if (BoardPresenter* presenter = board_.Presenter())
            presenter->showBoardCursor();' \
  '            {}' \
  test_cardtable "one_case test_cardtable 'BoardCursorTest.TheClickMoveArrowShowsOnlyOverAPileThatTakesTheCard'"
row board-button-shows-board-cursor cardtable/BoardView.cpp \
  '            w->installEventFilter(this);' \
  '            {}' \
  test_cardtable "one_case test_cardtable 'BoardCursorTest.TheClickMoveArrowShowsOnlyOverAPileThatTakesTheCard'"
row board-card-lit-under-button cardtable/BoardView.cpp \
  '            w->installEventFilter(this);' \
  '            {}' \
  test_cardtable "one_case test_cardtable 'BoardCursorTest.TheCardLitUnderThePointerGoesDarkOnTheBoardsButton'"
row board-leave-keeps-pile-cursor cardtable/DragController.cpp \
  '    if (!dragging())
        if (BoardPresenter* presenter = board_.Presenter())
            presenter->showBoardCursor();' \
  '            {}' \
  test_cardtable "one_case test_cardtable 'BoardCursorTest.TheClickMoveArrowShowsOnlyOverAPileThatTakesTheCard'"
row board-drop-cursor-outlives-drag cardtable/DragController.cpp \
  '        dragCursor_ = false;
        if (BoardPresenter* presenter = board_.Presenter())
            presenter->showBoardCursor();' \
  '            {}' \
  test_cardtable "one_case test_cardtable 'BoardCursorTest.TheDropArrowGoesWhenTheDragEnds'"
# A resize let go with the pointer at rest over a button of the bar's new shape.
row frame-sizing-cursor-outlives-resize widgets/toolbars/ToolWindow.cpp \
  '        showFrameCursor(mapFromGlobal(st->lastCursor));' \
  '        {}' \
  test_widgets "one_case test_widgets 'FloatingFrameTest.TheSizingCursorGoesWithTheResizeWhereTheBarLeavesAButtonUnderThePointer'"
# The score history's hand: off a score, and off every score after the chart is drawn
# again under the pointer.
row chart-hand-never-leaves dialogs/ScoreHistoryDlg.cpp \
  '    ChartView->unsetCursor();' \
  '    {}' \
  test_dialogs "one_case test_dialogs 'ScoreHistoryTest.TheHandShowsOnlyOverAScoreWhateverRebuiltTheChart'"
row chart-hand-outlives-rebuild dialogs/ScoreHistoryDlg.cpp \
  '  ChartView->unsetCursor();' \
  '  {}' \
  test_dialogs "one_case test_dialogs 'ScoreHistoryTest.TheHandShowsOnlyOverAScoreWhateverRebuiltTheChart'"
# The benchmarks of the large cards read the card sets where the build wrote them, so a
# copy of the benchmark program elsewhere measures the same; where the large size cannot
# be loaded they stop with the reason rather than time the normal cards.
row bench-cards-beside-program bench/BenchFiles.h \
  '  QString CardSetFolder() const override { return ProgramFilesFolder(); }' \
  '  QString CardSetFolder() const override { return CardSetHost::CardSetFolder(); }' \
  - "cmake \$(grep -o -- '-DORV_BUILD_BENCH=[A-Z]*' \"\$src/scripts/test.sh\") . > /dev/null && cmake --build . --parallel \$jobs --target orv_bench > /dev/null && ctest --output-on-failure --no-tests=error -R '^bench/RunsAnywhere$'"
row bench-cards-size-unchecked bench/BenchFiles.h \
  '  if (Host.LoadedCardSet == 0 && Host.LoadedCardSize == Size) return {};' \
  '  return {};' \
  - "cmake \$(grep -o -- '-DORV_BUILD_BENCH=[A-Z]*' \"\$src/scripts/test.sh\") . > /dev/null && cmake --build . --parallel \$jobs --target orv_bench > /dev/null && ctest --output-on-failure --no-tests=error -R '^bench/RunsAnywhere$'"
# The rules pages written again under the sanitizers are held to the build's: a pile's
# member left without its first value reads what lay in the memory before (the
# sanitizers' fresh memory is never zero), and the pages differ.
row pile-fill-rule-unset cardtable/TDeck.h \
  '    int FillEmpty = -1;            // -2 single card, -1 any card, 0 nothing, 1..13 that rank' \
  '    int FillEmpty;                 // -2 single card, -1 any card, 0 nothing, 1..13 that rank' \
  test_tools "ctest --output-on-failure --no-tests=error -R '^tools/HelpPagesSanitized$'"
# A stop after any one record write leaves the log, the statistics and the kept game
# agreeing at the next start (the program ended after each write of each sequence,
# tests/mainwindow/RecordsAfterAKillTest.cpp): the kept game's mark in the statistics
# not written, or not settled at the start; the start that reopens a kept game whose
# mark is gone counting it again, or leaving the mark in the file it counts it with; a
# game kept at a called-off request logged before its kept file goes, or its file left.
row kept-game-mark-unwritten session/SavedGames.cpp \
  '      SetKeptGameMark(p->Records[std::size_t(started.CountedGame)], {token, WritesStartedGame(started)});' \
  '      ;' \
  "test_mainwindow orv" "one_case test_mainwindow 'Sequences/RecordsAfterAKill.*/TheCloseKeepsTheGame'"
row kept-game-mark-unsettled session/records/PlayerStats.cpp \
  '        settleKeptGameMark(r, KeptGameToken);' \
  '        ;' \
  "test_mainwindow orv" "one_case test_mainwindow 'Sequences/RecordsAfterAKill.*/TheCloseKeepsTheGame'"
row kept-game-counted-again-unmarked session/SavedGames.cpp \
  '  Board1->RestoringGame = token == 0 || held;' \
  '  Board1->RestoringGame = true;' \
  "test_mainwindow orv" "one_case test_mainwindow 'Sequences/RecordsAfterAKill.*/TheStartReopensTheKeptGame'"
row kept-game-mark-outlives-reopening session/SavedGames.cpp \
  '  if (held) TakeKeptGameMark(Records->Players);' \
  '  ;' \
  "test_mainwindow orv" "one_case test_mainwindow 'Sequences/RecordsAfterAKill.*/TheStartReopensTheKeptGame'"
row left-kept-game-logged-first session/Accounting.cpp \
  '  DropGameKeptForSession();' \
  '  ;' \
  "test_mainwindow orv" "one_case test_mainwindow 'Sequences/RecordsAfterAKill.*/AGameKeptAtACalledOffRequestIsLeft'"
row left-kept-game-file-stays session/SavedGames.cpp \
  '  // the loss. Then the loss is back in the statistics file, the mark gone.
  TakeKeptGameFile(Records->Paths.AutosaveFileName);' \
  '  ;' \
  "test_mainwindow orv" "one_case test_mainwindow 'Sequences/RecordsAfterAKill.*/AGameKeptAtACalledOffRequestIsLeft'"
# A drag that begins on the pointer move that reaches its target (moves that came
# together reach the program as one) drops its card there when the button is let go,
# on the board and in a FreeCell game won by drags under the window manager.
row drag-begun-at-target-drops-nothing cardtable/DragController.cpp \
  '    lastOver_.reset();' \
  '    lastOver_ = pointer;' \
  test_cardtable "one_case test_cardtable 'DragViewTest.ADragBegunOnTheMoveThatReachesItsTargetDropsThere'"
row drag-begun-at-target-drops-nothing-wm cardtable/DragController.cpp \
  '    lastOver_.reset();' \
  '    lastOver_ = pointer;' \
  "test_mainwindow orv" "one_case test_mainwindow 'WindowManagerTest.AFreeCellGameWonByDragsShowsTheWonBoxAndCountsTheWin'"
# The won box is captioned with the game's name, as the game won by drags finds it.
row won-box-unnamed mainwindow/MainForm.cpp \
  '  box.SetGameName(GameNameOf(won));' \
  '  ;' \
  "test_mainwindow orv" "one_case test_mainwindow 'WindowManagerTest.AFreeCellGameWonByDragsShowsTheWonBoxAndCountsTheWin'"
# A key a group box has no use for goes on to the dialog: Escape cancels the options
# dialog and Enter is its OK, with a group box focused by a click.
row group-box-keeps-dialog-keys widgets/themed/EnhGroupBox.cpp \
  '    QWidget::keyPressEvent(e);' \
  '    {}' \
  test_dialogs "one_case test_dialogs 'OptionsDlgTest.KeysAGroupBoxLeavesReachTheDialog'"
# A card dealt into the wrong row of a gallery, the only move, is offered by the hint.
row gallery-wrong-card-unclickable games/nonbuilding/PictureGalleryGames.cpp \
  '  clickable = true;' \
  '  {}' \
  test_session "one_case test_session 'DemoTest.AGalleryCardInTheWrongRowIsTheHint'"
# -- End of the table ---------------------------------------------------------------

# The test command's compile of the targets given: the program's sources each alone, as
# the run command's build compiles them.
compiles() {
  local t args=()
  for t in "$@"; do args+=(--target "$t"); done
  printf '%s\n' "$@" >> "$work/guard-targets"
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

# -- The random mode: breaks nobody chose --------------------------------------------
# The product's sources by layer, and the test programs that could see a line of each,
# in the order they run: the layer's own, then those of the layers above it (a program
# that links the layer's library; the session's sweeps play every game, so a game's
# line is tried by them too, after the games' own tests).
layers=(platform cardtable session games dialogs mainwindow widgets tools/helpgen)
declare -A chain=(
  [platform]="platform resources cardtable widgets session games dialogs mainwindow tools fuzz"
  [cardtable]="cardtable session games dialogs mainwindow tools fuzz"
  [session]="session games dialogs mainwindow tools fuzz"
  [games]="games session dialogs mainwindow tools fuzz"
  [dialogs]="dialogs mainwindow fuzz"
  [mainwindow]="mainwindow"
  [widgets]="widgets dialogs mainwindow"
  [tools/helpgen]="tools rulespages"
)
# A step: the target built for it and the CTest tests it runs.
declare -A step_target=(
  [platform]=test_platform [resources]=test_resources [cardtable]=test_cardtable
  [widgets]=test_widgets [session]=test_session [games]=test_games [dialogs]=test_dialogs
  [mainwindow]=test_mainwindow [rulespages]=test_mainwindow [tools]=test_tools
  [fuzz]=test_fuzz_regressions
)
declare -A step_tests=(
  [platform]='^platform/' [resources]='^resources/' [cardtable]='^cardtable/'
  [widgets]='^widgets/' [session]='^session/' [games]='^games/' [dialogs]='^dialogs/'
  [mainwindow]='^mainwindow/' [rulespages]='^mainwindow/RulesPages' [tools]='^tools/'
  [fuzz]='^fuzz/'
)

# Prints the mutants of a seed, one a line: file, line number, the kind of change, the
# line, the line changed (separated by tabs). Reads the files git tracks in the work tree.
pick_mutants() {
  python3 - "$1" "$2" "${layers[@]}" <<'PY'
import random, re, subprocess, sys

seed, count, layers = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
listed = subprocess.run(["git", "ls-files", "-z", *layers], capture_output=True, check=True).stdout
files = sorted(f for f in listed.decode().split("\0") if f.endswith((".cpp", ".h")))

# The first word of a line that starts no expression statement.
KEYWORDS = set("""return break continue goto throw case default else do if for while switch using typedef
  namespace template delete new co_return const constexpr static auto static_assert static_cast
  reinterpret_cast const_cast dynamic_cast sizeof friend class struct enum union public private protected
  virtual explicit inline extern operator void int bool char unsigned signed long short double float""".split())
# Lines no change makes meaningful, or whose change no one could meet: the preprocessor,
# declarations of names, the moc macros, assertions (the product does not act on them)
# and debug output.
SKIP = re.compile(r"^\s*(#|namespace\b|using\b|typedef\b|template\b|friend\b|"
                  r"(public|private|protected|signals|public slots|private slots|protected slots)\s*:|"
                  r"Q_OBJECT\b|Q_PROPERTY\b|Q_DECLARE|Q_ENUM|Q_UNUSED\b|Q_ASSERT|static_assert\b|"
                  r"assert\s*\(|qDebug|qCDebug|(class|struct|enum)\s+[\w:]+\s*;)")
# An expression statement: a name (through members, scopes, indexes and calls) called,
# assigned or stepped.
CHAIN = re.compile(r"^\s*(?:(?:emit|Q_EMIT)\s+)?(?:\*|\+\+|--)?(?:this->)?[A-Za-z_]\w*"
                   r"(?:\s*(?:::|\.|->)\s*~?[A-Za-z_]\w*|\[[^\]]*\]|<[\w:, *&]*>(?=\s*\()|\([^()]*\)\s*(?=\.|->))*"
                   r"\s*(\(|=(?!=)|[-+*/%|&^]=|<<=|>>=|\+\+|--)")
# A parameter list ("Type name"): a declaration, not a call.
DECL_ARG = re.compile(r"[(,]\s*(?:const\s+)?[A-Za-z_][\w:<>]*[\s*&]+[A-Za-z_]\w*\s*(?:,|\)|=)")
COMPARE = {"==": "!=", "!=": "==", "<": "<=", "<=": "<", ">": ">=", ">=": ">"}


def mask(lines):
    # Each line with its comments blanked and the insides of its string and character
    # literals masked, place for place.
    out, block, raw = [], False, None
    for line in lines:
        m, i, n = [], 0, len(line)
        while i < n:
            if raw is not None:
                end = line.find(raw, i)
                if end < 0:
                    m.append("_" * (n - i)); break
                m.append("_" * (end - i) + raw); i = end + len(raw); raw = None; continue
            if block:
                end = line.find("*/", i)
                if end < 0:
                    m.append(" " * (n - i)); break
                m.append(" " * (end + 2 - i)); i = end + 2; block = False; continue
            c = line[i]
            if line.startswith("//", i):
                m.append(" " * (n - i)); break
            if line.startswith("/*", i):
                block = True; m.append("  "); i += 2; continue
            r = re.match(r"(?:u8|u|U|L)?R\"([^(\s]*)\(", line[i:])
            if r and (i == 0 or not (line[i - 1].isalnum() or line[i - 1] == "_")):
                m.append(line[i:i + r.end()]); i += r.end(); raw = ")" + r.group(1) + "\""; continue
            if c in "\"'":
                if c == "'" and i > 0 and line[i - 1].isdigit():  # a digit separator
                    m.append(c); i += 1; continue
                j = i + 1
                while j < n and line[j] != c:
                    j += 2 if line[j] == "\\" else 1
                m.append(c + "_" * (min(j, n) - i - 1) + (c if j < n else "")); i = j + 1; continue
            m.append(c); i += 1
        out.append("".join(m))
    return out


def changes(code, prev, classes, line):
    # The changes a line allows: (kind, start, end, replacement). The masked line (CODE)
    # finds them; a replacement that keeps text of the line takes it from the line itself
    # (LINE), so its literals stay as they are.
    s = code.strip()
    if not s or SKIP.match(code) or re.fullmatch(r"[{}();,\s]*", s):
        return []
    found = []
    # A whole statement on the line, the line before having ended one: removed.
    first = re.match(r"\s*(?:emit\s+)?([A-Za-z_]\w*)", code)
    starts = prev is None or prev.rstrip().endswith((";", "{", "}", ":", ")")) or prev.strip() in ("else", "do")
    if (starts and s.endswith(";") and "{" not in s and "}" not in s and s.count("(") == s.count(")")
            and not (first and first.group(1) in KEYWORDS)):
        c = CHAIN.match(code)
        if c and c.group(1) == "(" and (first.group(1) in classes or DECL_ARG.search(code[c.end() - 1:])):
            c = None
        if c:
            depth, assigns = 0, False
            for k, ch in enumerate(code):
                depth += {"(": 1, ")": -1}.get(ch, 0)
                if depth == 0 and ch == "=" and code[k - 1] not in "=!<>" and code[k + 1:k + 2] != "=":
                    assigns = True
            kind = "drop the assignment" if assigns or c.group(1) != "(" else "remove the call"
            found.append((kind, len(code) - len(code.lstrip()), len(code.rstrip()), "{}"))
    # A condition that closes on its line and declares nothing: negated.
    for m in re.finditer(r"\b(?:if|while)\s*\(", code):
        if code[:m.start()].rstrip().endswith("constexpr") or code[m.end():].lstrip().startswith("constexpr"):
            continue
        depth, j = 1, m.end()
        while j < len(code) and depth:
            depth += {"(": 1, ")": -1}.get(code[j], 0); j += 1
        cond = code[m.end():j - 1]
        if depth or not cond.strip() or ";" in cond or re.search(r"(?<![=!<>])=(?!=)", cond):
            continue
        found.append(("negate the condition", m.end(), j - 1, "!(" + line[m.end():j - 1] + ")"))
    # A comparison, spaced as the sources write one (so no template and no shift).
    for m in re.finditer(r" (==|!=|<=|>=|<|>) ", code):
        found.append(("change the comparison", m.start(1), m.end(1), COMPARE[m.group(1)]))
    # An integer constant: 0 and 1 swapped, any other made one more.
    for m in re.finditer(r"(?<![\w.])(\d+)([uUlL]*)(?![\w.])", code):
        v = int(m.group(1))
        found.append(("change the constant", m.start(1), m.end(1), str(1 - v if v < 2 else v + 1)))
    for m in re.finditer(r"\b(true|false)\b", code):
        found.append(("flip the boolean", m.start(), m.end(), "false" if m.group(1) == "true" else "true"))
    return found


def literals(text):
    # The string and character literals of a line, as they stand.
    return [text[m.start():m.end()] for m in re.finditer(r"\"_*\"|'_*'", mask([text])[0])]


lines_of = {layer: [] for layer in layers}
for f in files:
    layer = next(layer for layer in layers if f.startswith(layer + "/"))
    lines = open(f, encoding="utf-8").read().split("\n")
    masked = mask(lines)
    classes = set(re.findall(r"\b(?:class|struct)\s+(?:ORV_\w+\s+)?([A-Za-z_]\w*)", "\n".join(masked)))
    prev, macro = None, False
    for no, code in enumerate(masked, 1):
        if macro or code.lstrip().startswith("#"):
            macro = code.rstrip().endswith("\\"); continue
        found = changes(code, prev, classes, lines[no - 1]) if "\t" not in lines[no - 1] else []
        if found:
            lines_of[layer].append((f, no, found))
        if code.strip():
            prev = code

# Every line that allows a change, in any layer, has the same chance: a layer is drawn in
# the measure of its lines that allow one. Only random() is read from the generator.
pool = [(layer, entry) for layer in layers for entry in lines_of[layer]]
if count > len(pool):
    sys.exit(f"test-mutations: {count} mutants asked, and only {len(pool)} lines allow a change")
rng = random.Random("orv-mutants/" + seed)
taken, drawn = set(), {layer: 0 for layer in layers}
for k in range(count):
    while True:
        i = int(rng.random() * len(pool))
        if i not in taken:
            break
    taken.add(i)
    layer, (f, no, found) = pool[i]
    drawn[layer] += 1
    kind, a, b, repl = found[int(rng.random() * len(found))]
    line = open(f, encoding="utf-8").read().split("\n")[no - 1]
    mutant = line[:a] + repl + line[b:]
    # One break a mutant: a change other than a removal that reached into a literal would
    # be a second.
    if repl != "{}" and literals(mutant) != literals(line):
        sys.exit(f"test-mutations: '{kind}' on {f}:{no} changes a literal: {mutant.strip()}")
    print("\t".join([f, str(no), kind, line, mutant]))
# The spread over the layers, each a line that starts with "spread" and a tab.
print("spread\tlayer           drawn   lines that allow a change")
for layer in layers:
    print(f"spread\t{layer:<14} {drawn[layer]:6d}   {len(lines_of[layer]):6d} ({len(lines_of[layer]) / len(pool):.1%})")
print(f"spread\t{'all':<14} {count:6d}   {len(pool):6d}")
PY
}

# Puts TEXT as line NUMBER of FILE, where the line is ORIGINAL (the file's other bytes
# as they were, its last line ended or not).
put_line() {
  local path=$1 number=$2 original=$3 text=$4 lines=() last=$'\n'
  mapfile -t lines < "$path"
  if [ "$number" -lt 1 ] || [ "${lines[number - 1]-}" != "$original" ]; then
    echo "test-mutations: $path:$number is not the line picked" >&2
    return 1
  fi
  lines[number - 1]=$text
  [ -n "$(tail -c 1 "$path")" ] && last=
  {
    [ ${#lines[@]} -gt 1 ] && printf '%s\n' "${lines[@]:0:${#lines[@]} - 1}"
    printf '%s%s' "${lines[-1]}" "$last"
  } > "$path"
}

# The CPU time (user + system, seconds) of the children this shell has waited for.
ticks=$(getconf CLK_TCK)
cpu_children() { awk -v t="$ticks" '{ print ($16 + $17) / t }' "/proc/$$/stat"; }
now() { date +%s.%N; }

# Runs the CTest tests matching REGEX into LOG, for at most LIMIT seconds, and ends them
# all at the first that fails: the tests still running then (a window manager's, a
# program started and waited for) would only cost their time. Returns timeout's status.
run_tests() {
  local limit=$1 regex=$2 log=$3 pid
  (cd "$bld" && exec timeout -k 30 "$limit" ctest --output-on-failure --parallel "$jobs" -R "$regex") > "$log" 2>&1 &
  pid=$!
  # timeout leads a process group of its own: CTest, the test programs and what they started.
  while kill -0 "$pid" 2>/dev/null; do
    if grep -q '\*\*\*' "$log"; then
      sleep 1  # the failed test's output comes just after its line
      kill -TERM -- "-$pid" 2>/dev/null
      wait "$pid"
      return 1
    fi
    sleep 1
  done
  wait "$pid"
}

random_mode() {
  local seed=${1:?a seed}; shift
  local count=60
  [[ ${1:-} =~ ^[0-9]+$ ]] && { count=$1; shift; }
  local listonly= numbers=()
  [ "${1:-}" = "--list" ] && listonly=1 && shift
  numbers=("$@")
  local picked=() mutants=() spread=() m
  mapfile -t picked < <(pick_mutants "$seed" "$count")
  for m in "${picked[@]}"; do
    if [[ $m == spread$'\t'* ]]; then spread+=("${m#spread$'\t'}"); else mutants+=("$m"); fi
  done
  [ ${#mutants[@]} -eq "$count" ] || { echo "test-mutations: picking the mutants failed" >&2; exit 2; }
  if [ -n "$listonly" ]; then
    local k=0 file no kind orig repl
    for m in "${mutants[@]}"; do
      k=$((k + 1)); IFS=$'\t' read -r file no kind orig repl <<< "$m"
      printf '%3d %s:%s  %s\n      %s\n   -> %s\n' "$k" "$file" "$no" "$kind" "$orig" "$repl"
    done
    echo
    printf '%s\n' "${spread[@]}"
    return 0
  fi
  prepare

  # Unbroken, every test the mutants run must pass (a test failing anyway would catch
  # every mutant); its time sets the limit of a step. Done once for a tree.
  local digest steps=() s
  digest=$(git ls-files -z | xargs -0 sha1sum | sha1sum | cut -c1-40)
  for s in platform resources cardtable widgets session games dialogs mainwindow tools fuzz; do steps+=("$s"); done
  local base=$work/random-baseline.txt
  if [ "$(head -1 "$base" 2>/dev/null)" != "$digest" ]; then
    echo "== the tests unbroken"
    local targets=() t0
    for s in "${steps[@]}"; do targets+=("${step_target[$s]}"); done
    build "${targets[*]}" || { echo "test-mutations: the tree does not build (see $work/last-build.log)" >&2; exit 1; }
    : > "$base.new"
    for s in "${steps[@]}"; do
      t0=$(now)
      (cd "$bld" && ctest --output-on-failure --parallel "$jobs" -R "${step_tests[$s]}") > "$work/random-baseline-$s.log" 2>&1 ||
        { echo "test-mutations: the $s tests fail unbroken (see $work/random-baseline-$s.log)" >&2; exit 1; }
      echo "$s $(awk -v a="$t0" -v b="$(now)" 'BEGIN { printf "%d", b - a }')" >> "$base.new"
      echo "   $s passed"
    done
    { echo "$digest"; cat "$base.new"; } > "$base"; rm -f "$base.new"
  fi
  declare -A limit=()
  while read -r s secs; do limit[$s]=$((secs * 4 > 300 ? secs * 4 : 300)); done < <(tail -n +2 "$base")
  limit[rulespages]=${limit[mainwindow]}

  local out=$work/random-$seed
  mkdir -p "$out"
  local table=$out/table.md
  {
    echo "Seed $seed, $count mutants, $jobs jobs ($(date -u +%Y-%m-%dT%H:%MZ))"
    echo
    printf '    %s\n' "${spread[@]}"
    echo
    echo "| # | line | change | verdict | wall s | CPU s |"
    echo "|---|---|---|---|---|---|"
  } > "$table"
  local k=0 file no kind orig repl layer step verdict target built log rc w0 c0 first case
  local caught=0 survived=0 nobuild=0 timedout=0
  for m in "${mutants[@]}"; do
    k=$((k + 1))
    if [ ${#numbers[@]} -gt 0 ] && ! [[ " ${numbers[*]} " == *" $k "* ]]; then continue; fi
    IFS=$'\t' read -r file no kind orig repl <<< "$m"
    layer=$(for l in "${layers[@]}"; do [[ $file == "$l"/* ]] && echo "$l"; done)
    broken=$src/$file
    echo "== $k $file:$no ($kind)"
    printf '%s:%s\n- %s\n+ %s\n' "$file" "$no" "$orig" "$repl" > "$out/$k.diff"
    cp -p "$broken" "$work/original"
    put_line "$broken" "$no" "$orig" "$repl" || exit 2
    # Stopped halfway, the copy gets its line back.
    trap 'cp -p "$work/original" "$broken"; touch "$broken"' EXIT
    w0=$(now); c0=$(cpu_children)
    verdict=survived built=()
    for step in ${chain[$layer]}; do
      target=${step_target[$step]}
      if ! [[ " ${built[*]} " == *" $target "* ]]; then
        built+=("$target")
        if ! build "$target"; then
          cp "$work/last-build.log" "$out/$k.build.log"
          if grep -qE '^[^ ]+:[0-9]+:[0-9]+: error: |ld\.lld: error: |undefined reference' "$out/$k.build.log"; then
            verdict="no build"
          elif grep -q 'gtest_list_tests failed' "$out/$k.build.log"; then
            verdict="caught: $target fails at its start"
          else
            verdict="caught by the build: $(sed -n 's/^FAILED: //p' "$out/$k.build.log" | head -1 | cut -c1-60)"
          fi
          break
        fi
      fi
      log=$out/$k.$step.log
      run_tests "${limit[$step]}" "${step_tests[$step]}" "$log"
      rc=$?
      if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
        verdict="timeout: $step tests over ${limit[$step]} s"; break
      elif [ "$rc" -ne 0 ]; then
        # The first test that failed, and its first failed case (or how it ended).
        first=$(sed -n 's/^.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*.*$/\1/p' "$log" | head -1)
        case=$(sed -n '/\*\*\*/,$p' "$log" | sed -n '2,$p' | sed '/Test *#[0-9]*: /q' |
          sed -n 's/^\[  FAILED  \] \([A-Za-z][^ ,]*\).*/\1/p' | head -1)
        [ -n "$case" ] || case=$(sed -n 's/^.*\*\*\*\([A-Za-z][A-Za-z: ]*[a-z]\).*$/\1/p' "$log" | head -1)
        [ "$case" = "${first#*/}" ] && case=
        verdict="caught: ${first:-$step}${case:+ ($case)}"
        break
      fi
    done
    # The line put back, and everything built with it built again.
    cp -p "$work/original" "$broken"; touch "$broken"
    trap - EXIT
    build "${built[*]}" || { echo "test-mutations: the copy does not build with the line put back" >&2; exit 1; }
    case $verdict in
      survived) survived=$((survived + 1)) ;;
      "no build") nobuild=$((nobuild + 1)) ;;
      timeout*) timedout=$((timedout + 1)) ;;
      *) caught=$((caught + 1)) ;;
    esac
    local wall cpu
    wall=$(awk -v a="$w0" -v b="$(now)" 'BEGIN { printf "%d", b - a }')
    cpu=$(awk -v a="$c0" -v b="$(cpu_children)" 'BEGIN { printf "%d", b - a }')
    # A removal shows the line removed, any other change the line changed.
    local shown=$repl
    [ "$repl" = "${repl%%[![:space:]]*}{}" ] && shown=$orig
    shown=${shown#"${shown%%[![:space:]]*}"}
    [ ${#shown} -gt 70 ] && shown="${shown:0:67}..."
    printf '| %d | %s:%s | %s: `%s` | %s | %s | %s |\n' "$k" "$file" "$no" "$kind" "${shown//|/\\|}" \
      "${verdict//|/\\|}" "$wall" "$cpu" >> "$table"
    echo "   $verdict ($wall s, $cpu s of CPU)"
  done
  {
    echo
    echo "$caught caught, $survived survived, $nobuild did not build, $timedout timed out"
  } >> "$table"
  echo
  cat "$table"
}

# The place a row names in its file, the one rule of --check and of the breaking: the
# lines of its ORIGINAL LINE standing one after another exactly once in the file, the
# last of them the line broken. One awk process reads each file once, whatever the count
# of rows (a process a row cost seconds on a busy machine). Its input: for each row a line
# NAME<tab>FILE<tab>COUNT, then the COUNT lines of ORIGINAL LINE. `place check DIR ROWS`
# says which rows name no place under DIR (and fails where it read other than ROWS rows);
# `place find DIR` prints the number of the line to break of its one row, or why there is
# none (and fails).
place() {
  awk -v mode="$1" -v top="$2" -v want="${3:-1}" '
    function why_none(f, block, n,   found, at, cand, c, k, no, ok, path, line, r) {
      if (index(f, "#"))
        return f " counts its place among equal lines, and a line removed or added before it moves it unseen: name it by the lines before it"
      if (!(f in size)) {
        path = top "/" f; no = 0
        while ((r = (getline line < path)) > 0) {
          lines[f, ++no] = line
          starts[f, line] = starts[f, line] " " no
        }
        close(path)
        size[f] = r < 0 ? -1 : no
      }
      if (size[f] < 0) return f " cannot be read"
      found = 0
      c = split(starts[f, block[1]], cand, " ")
      for (k = 1; k <= c; k++) {
        ok = 1
        for (no = 2; no <= n && ok; no++) ok = (cand[k] + no - 1 <= size[f] && lines[f, cand[k] + no - 1] == block[no])
        if (ok) { found++; at = cand[k] + n - 1 }
      }
      if (found == 1) { place_at = at; return "" }
      return (n == 1 ? "its line stands " : "its " n " lines stand ") found " times in " f
    }
    BEGIN { FS = "\t" }
    {
      name = $1; f = $2; n = $3 + 0
      for (k = 1; k <= n; k++) getline block[k]
      why = why_none(f, block, n)
      rows++
      if (mode == "find") { print (why == "" ? place_at : why); exit why != "" }
      if (why != "") { print "stale: " name ": " why > "/dev/stderr"; stale++ }
    }
    END {
      if (mode != "check") exit
      if (rows != want) { print "test-mutations: the check read " rows + 0 " of the " want " rows" > "/dev/stderr"; exit 2 }
      print rows " rows, " stale + 0 " stale"
      exit stale > 0
    }'
}

# Writes the records place reads for the rows given as NAME FILE ORIGINAL ... .
place_records() {
  local lf
  while [ $# -ge 3 ]; do
    lf=${3//[!$'\n']/}
    printf '%s\t%s\t%d\n%s\n' "$1" "$2" $((${#lf} + 1)) "$3"
    shift 3
  done
}

# --check: every row's place still stands in its file as the row says, nothing built. A
# line rewritten or moved since its row was written leaves the row stale, which otherwise
# shows only when that row is run (or, moved, not at all).
if [ "${1:-}" = "--check" ]; then
  for ((i = 0; i < ${#rows[@]}; i += 6)); do
    place_records "${rows[i]}" "${rows[i+1]}" "${rows[i+2]}"
  done | place check "$top" $((${#rows[@]} / 6))
  exit
fi

if [ "${1:-}" = "--list" ]; then
  for ((i = 0; i < ${#rows[@]}; i += 6)); do
    printf '%-26s %s -> %s\n' "${rows[i]}" "${rows[i+1]}" "${rows[i+5]}"
  done
  exit 0
fi

# The scratch copy: the tracked files as they stand now, configured as the test build.
prepare() {
  mkdir -p "$src"
  # A file is copied where its bytes differ from the copy's, and takes the time of the
  # copying: the build there redoes exactly what changed. (Keeping the source's time would
  # hide an edit made before the copy's last build from that build.)
  git ls-files -z | while IFS= read -r -d '' f; do
    cmp -s -- "$f" "$src/$f" && continue
    mkdir -p -- "$src/$(dirname -- "$f")"
    cp --preserve=mode -- "$f" "$src/$f"
  done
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
}
export QT_QPA_PLATFORM=offscreen

build() {
  [ "$1" = "-" ] && return 0
  local t args=()
  for t in $1; do args+=(--target "$t"); done
  cmake --build "$bld" --parallel "$jobs" "${args[@]}" > "$work/last-build.log" 2>&1
}

if [ "${1:-}" = "--random" ]; then
  shift
  random_mode "$@"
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
prepare

caught=0 missed=0 nobuild=0 results=()
declare -A clean=() broken_built=()
for ((i = 0; i < ${#rows[@]}; i += 6)); do
  name=${rows[i]} file=${rows[i+1]} orig=${rows[i+2]} repl=${rows[i+3]} targets=${rows[i+4]} guard=${rows[i+5]}
  selected "$name" || continue
  f=$src/$file
  if ! at=$(place_records "$name" "$file" "$orig" | place find "$src"); then
    results+=("$(printf '%-26s stale: %s' "$name" "$at")")
    missed=$((missed + 1))
    continue
  fi
  echo "== $name: $file:$at"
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
  put_line "$f" "$at" "${orig##*$'\n'}" "$repl" || exit 2
  for t in $targets; do [ "$t" = - ] || broken_built[$t]=1; done
  : > "$work/guard-targets"
  if ! build "$targets"; then
    verdict="no build (see $work/last-build.log)"; nobuild=$((nobuild + 1))
    cp "$work/last-build.log" "$work/$name.build.log"
  elif (cd "$bld" && eval "$guard") > "$work/$name.log" 2>&1; then
    verdict="MISSED (see $work/$name.log)"; missed=$((missed + 1))
  else
    verdict="caught"; caught=$((caught + 1))
  fi
  # What the guard built itself (its compiles) was built with the break in too.
  for t in $(cat "$work/guard-targets"); do broken_built[$t]=1; done
  cp -p "$work/original" "$f"
  touch "$f"
  results+=("$(printf '%-26s %s' "$name" "$verdict")")
  echo "   $verdict"
done
# Leave the copy built as the sources stand: each target a row built holds that row's
# break until it is built again with the line put back.
status=0
if [ ${#broken_built[@]} -gt 0 ]; then
  echo "== built again as the sources stand: ${!broken_built[*]}"
  if ! build "${!broken_built[*]}"; then
    echo "test-mutations: the copy does not build as the sources stand (see $work/last-build.log)" >&2
    status=1
  fi
fi
echo
printf '%s\n' "${results[@]}"
echo "$caught caught, $missed missed, $nobuild did not build"
[ "$missed" -eq 0 ] && [ "$status" -eq 0 ]
