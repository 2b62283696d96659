#!/usr/bin/env python3
"""Breaks the product on purpose, one line at a time, and runs the guard written to catch
that break: a guard that still passes with the product broken asserts less than its name
says. A developer's tool, not part of CI (each row rebuilds a test program). Run it as
scripts/test-mutations.sh:

  scripts/test-mutations.sh            every row
  scripts/test-mutations.sh NAME...    the rows whose names are given
  scripts/test-mutations.sh --list     the rows' names and guards
  scripts/test-mutations.sh --check    every row's place still stands in its file (the test
                                       command runs this; nothing is built)
  scripts/test-mutations.sh --random SEED [COUNT] [--list | NUMBER...]
                                       COUNT breaks nobody chose (default 60)

ADDING A ROW. The rows are data, one file a layer beside its tests:
tests/<layer>/mutations.txt (the layer of the file the row breaks; build files, scripts
and benchmarks in tests/scripts/). A row, under a comment that says what it guards:

  # Stop Waiting ends the wait there and then.
  row stop-waiting-flag-unset platform/SingleInstance.cpp
  -    stopped_ = true;
  +    ;
  build test_platform
  guard one_case test_platform 'SingleInstance.StopWaitingEndsTheWaitThereAndThen'

- `row NAME FILE`: a name no other row has, the file from the top of the tree.
- `-` and the line to break, whole, exactly as it stands (leading blanks included), and
  `+` and what it becomes: each line's text starts right after its sign and runs to the
  end of the line, quotes and backslashes as they are; nothing is quoted or escaped
  (blanks at a line's end count too: mind an editor that strips them).
- The line must stand exactly once in FILE. A line that stands more than once is named
  with the lines just before it, up to one that tells the place, each written with a
  blank before it (as a diff shows context), above the `-` line:
      row rain-goes-on-after-box session/WinAnimation.cpp
       void TWinAnimation::End() {
      -  timer_.SetEnabled(false);
      +  ;
  the lines must then stand one after another exactly once. So a place cannot move
  unseen: where a line before it is removed or added, or the line itself goes, the row is
  stale (a count of places, "the second of them", would silently name another one).
  --check and the breaking apply this one rule.
- `build TARGETS`: built before the guard ("-": none; "@run": the run command's targets,
  its line TARGETS="..." scripts/build.sh); a break that stops them building counts as
  "no build", neither caught nor missed.
- `guard COMMAND`: a bash command run in the build folder (set -uo pipefail): it must
  fail with the break in, and pass without it. Its words beside the shell's:
  `one_case PROGRAM FILTER` runs one gtest case (a filter that matches no case fails);
  `each_fails REGEX` runs every CTest test matching REGEX and fails only where every one
  of them failed (a sweep in ranges must catch the break in each range);
  `compiles TARGETS` builds them as the run command's build compiles them;
  `installs` runs the install check on the build folder; $src is the copy's sources,
  $work the tool's folder, $jobs the jobs.
Then run it: `JOBS=3 nice scripts/test-mutations.sh NAME`; a guard is done when its row
prints "caught". Every guard written from now on adds its row.

THE COPY. The sources are copied (the files git tracks, as they are in the work tree) to
$MUTATIONS_DIR/src (default build-mutations/), built there in the test build's
configuration in $MUTATIONS_DIR/build, and each row is applied to the copy, its targets
rebuilt, its guard run (first once unbroken: a guard failing anyway proves nothing) and
the line put back. The copy is kept between runs, so a second run rebuilds only what the
rows touch; after the last row, the targets the rows (and their guards' `compiles`)
built are built again with every line put back, so the copy's programs are the tree's.
JOBS (default: every core) is the number of compile jobs and of CTest tests run side by
side; on a shared machine run it as `JOBS=4 nice scripts/test-mutations.sh ...`. A JOBS
that is not a whole number of 1 or more is refused before anything is copied or built.

THE RANDOM MODE breaks lines a seed picks, each only where a change compiles, and runs the
tests that could see each break: scripts/mutations_random.py says how it picks and runs.

Its own tests: tests/scripts/MutationTool.sh (the CTest test scripts/MutationTool).
"""
import glob
import os
import re
import shutil
import subprocess
import sys

TOOL = "scripts/test-mutations.sh"


def fail(message, status=2):
    print(f"test-mutations: {message}", file=sys.stderr)
    sys.exit(status)


def read_text(path):
    # Bytes as they are: no newline translation, any byte kept.
    with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
        return f.read()


def write_text(path, text):
    with open(path, "w", encoding="utf-8", errors="surrogateescape", newline="") as f:
        f.write(text)


def file_lines(text):
    """The lines of a file as a line-reading shell sees them: a last line without its
    newline is a line, a newline at the end starts none."""
    lines = text.split("\n")
    return lines[:-1] if lines[-1] == "" else lines


# -- The rows ------------------------------------------------------------------------

class Row:
    def __init__(self, name, file):
        self.name, self.file = name, file
        self.lines, self.repl, self.targets, self.guard = [], None, None, None

    def build_targets(self, run_targets):
        out = []
        for t in self.targets:
            out += run_targets.split() if t == "@run" else [] if t == "-" else [t]
        return out


class Stale(Exception):
    pass


def read_rows(top):
    """Every row of tests/*/mutations.txt, in the order of the files' paths and of their
    lines. A file that is not as the format says stops the tool, naming the line."""
    rows, names = [], {}
    for path in sorted(glob.glob(os.path.join(top, "tests", "*", "mutations.txt"))):
        rel = os.path.relpath(path, top)
        row = None

        def bad(no, why):
            fail(f"{rel}:{no}: {why}")

        def done(no):
            # A row ends with its guard line; one cut short is named with what it lacks.
            if row is None:
                return
            lacks = [what for what, missing in (("a '-' line", not any(s == "-" for s, _ in row.lines)),
                                                ("a '+' line", row.repl is None),
                                                ("a build line", row.targets is None),
                                                ("a guard line", row.guard is None)) if missing]
            bad(no, f"row {row.name} lacks {', '.join(lacks)}")

        lines = file_lines(read_text(path))
        for no, line in enumerate(lines, 1):
            sign = line[:1]
            if row is not None and row.targets is None and sign in (" ", "-", "+"):
                if row.repl is not None:
                    bad(no, f"row {row.name}: a line after its '+' line")
                if sign == " ":
                    if row.lines and row.lines[-1][0] == "-":
                        bad(no, f"row {row.name}: a line before the broken one stands after its '-' line")
                    row.lines.append(("", line[1:]))
                elif sign == "-":
                    if row.lines and row.lines[-1][0] == "-":
                        bad(no, f"row {row.name}: a second '-' line (a row breaks one line)")
                    row.lines.append(("-", line[1:]))
                else:
                    if not row.lines or row.lines[-1][0] != "-":
                        bad(no, f"row {row.name}: its '+' line stands before its '-' line")
                    row.repl = line[1:]
            elif line == "" or line.startswith("#"):
                continue
            elif line.startswith("row ") or line == "row":
                done(no)
                words = line.split()
                if len(words) != 3:
                    bad(no, "a row starts with: row NAME FILE")
                if words[1] in names:
                    bad(no, f"row {words[1]} stands already at {names[words[1]]}")
                names[words[1]] = f"{rel}:{no}"
                row = Row(words[1], words[2])
            elif line.split(" ", 1)[0] in ("build", "guard"):
                word, _, value = line.partition(" ")
                value = value.strip()
                if row is None or row.repl is None:
                    bad(no, f"a {word} line outside a row, or before the row's '-' and '+' lines")
                if not value:
                    bad(no, f"row {row.name}: its {word} line is empty")
                if word == "build":
                    if row.targets is not None:
                        bad(no, f"row {row.name}: a second build line")
                    row.targets = value.split()
                else:
                    if row.targets is None or row.guard is not None:
                        bad(no, f"row {row.name}: its guard line comes once, after its build line")
                    row.guard = value
                    rows.append(row)
                    row = None
            else:
                bad(no, "not a row's line: each starts with 'row', ' ', '-', '+', 'build', 'guard' or '#'")
        done(len(lines) + 1)
    for r in rows:
        r.lines = [text for _, text in r.lines]
    return rows


def run_targets(top):
    """The targets the run command builds (its line TARGETS="..." scripts/build.sh)."""
    for line in file_lines(read_text(os.path.join(top, "scripts", "run.sh"))):
        m = re.fullmatch(r'TARGETS="([^"]*)" scripts/build\.sh', line)
        if m:
            return m.group(1)
    return ""


class Files:
    """The lines of the files under a folder, each file read once (whatever the count of
    rows), with where each line starts."""

    def __init__(self, root):
        self.root, self.read = root, {}

    def lines(self, file):
        if file not in self.read:
            try:
                lines = file_lines(read_text(os.path.join(self.root, file)))
            except OSError:
                lines = None
            starts = {}
            for i, line in enumerate(lines or []):
                starts.setdefault(line, []).append(i)
            self.read[file] = (lines, starts)
        return self.read[file]


def place(row, files):
    """The number of the line the row breaks: where its lines stand one after another,
    exactly once in its file, the last of them the line broken."""
    if "#" in row.file:
        raise Stale(f"{row.file} counts its place among equal lines, and a line removed or added before it "
                    "moves it unseen: name it by the lines before it")
    lines, starts = files.lines(row.file)
    if lines is None:
        raise Stale(f"{row.file} cannot be read")
    n = len(row.lines)
    found = [i for i in starts.get(row.lines[0], []) if lines[i:i + n] == row.lines]
    if len(found) == 1:
        return found[0] + n
    what = "its line stands " if n == 1 else f"its {n} lines stand "
    raise Stale(f"{what}{len(found)} times in {row.file}")


def put_line(path, number, original, text):
    """Puts TEXT as line NUMBER of the file, where the line is ORIGINAL (the file's other
    bytes as they were, its last line ended or not)."""
    content = read_text(path)
    lines = file_lines(content)
    if number < 1 or number > len(lines) or lines[number - 1] != original:
        fail(f"{path}:{number} is not the line picked")
    lines[number - 1] = text
    write_text(path, "\n".join(lines) + ("\n" if content.endswith("\n") else ""))


def break_row(row, root):
    """Breaks the row's line in the files under ROOT; the line's number."""
    at = place(row, Files(root))
    put_line(os.path.join(root, row.file), at, row.lines[-1], row.repl)
    return at


# -- Running -------------------------------------------------------------------------

# The words a guard may use beside the shell's, and the shell it runs in.
GUARD_SHELL = r"""set -uo pipefail
top=$1 work=$2 src=$3 bld=$4 jobs=$5 run_targets=$6 guard=$7
# The compile of the targets given as the run command's build compiles them: the
# program's sources each alone (the test command compiles them in batches, and its
# include check, layering/Includes, stands in for this).
compiles() {
  local t args=()
  for t in "$@"; do args+=(--target "$t"); done
  printf '%s\n' "$@" >> "$work/guard-targets"
  cmake --build . --parallel "$jobs" "${args[@]}"
}
# The test command's install check on this build folder (the run command's targets
# built): cmake --install into a scratch root, and the installed tree checked.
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
cd "$bld" && eval "$guard"
"""


class Tool:
    def __init__(self, top, jobs):
        self.top, self.jobs = top, jobs
        self.work = os.path.abspath(os.environ.get("MUTATIONS_DIR") or os.path.join(top, "build-mutations"))
        self.src, self.bld = os.path.join(self.work, "src"), os.path.join(self.work, "build")
        self.run_targets = run_targets(top)

    def tracked(self):
        out = subprocess.run(["git", "ls-files", "-z"], cwd=self.top, capture_output=True, check=True).stdout
        return [f for f in out.decode("utf-8", "surrogateescape").split("\0") if f]

    def prepare(self):
        """The scratch copy: the tracked files as they stand now, configured as the test build."""
        os.makedirs(self.src, exist_ok=True)
        tracked = self.tracked()
        # A file is copied where its bytes differ from the copy's, and takes the time of the
        # copying: the build there redoes exactly what changed. (Keeping the source's time
        # would hide an edit made before the copy's last build from that build.)
        for f in tracked:
            a, b = os.path.join(self.top, f), os.path.join(self.src, f)
            try:
                with open(a, "rb") as x:
                    data = x.read()
            except OSError as e:
                print(f"test-mutations: {f}: {e.strerror}", file=sys.stderr)
                continue
            try:
                with open(b, "rb") as y:
                    if y.read() == data:
                        continue
            except OSError:
                pass
            os.makedirs(os.path.dirname(b), exist_ok=True)
            if os.path.lexists(b):
                os.remove(b)
            with open(b, "wb") as y:
                y.write(data)
            shutil.copymode(a, b)
        # A file git no longer tracks (moved, removed) goes from the copy too: a source
        # glob there would still build it.
        keep = set(tracked)
        for d, _, names in os.walk(self.src):
            for n in names:
                p = os.path.join(d, n)
                if os.path.isfile(p) and not os.path.islink(p) and os.path.relpath(p, self.src) not in keep:
                    os.remove(p)
        subprocess.run([os.path.join(self.top, "scripts", "deps.sh"), "--with-wm"], cwd=self.top,
                       stdout=subprocess.DEVNULL)
        if not os.path.isfile(os.path.join(self.bld, "CMakeCache.txt")):
            gen = ["-G", "Ninja"] if shutil.which("ninja") else []
            if subprocess.run(["cmake", "-S", self.src, "-B", self.bld, *gen, "-DCMAKE_BUILD_TYPE=Debug",
                               "-DCMAKE_CXX_FLAGS_DEBUG=-O0", "-DORV_BUILD_BENCH=OFF", "-DCMAKE_UNITY_BUILD=ON",
                               "-DCMAKE_UNITY_BUILD_BATCH_SIZE=16", "-DORV_LINKER=lld",
                               "-DORV_ENGINE_OPTIMIZE=-O1"], stdout=subprocess.DEVNULL).returncode:
                sys.exit(1)

    def build(self, targets):
        """Builds the targets in the copy (none: nothing), its output in last-build.log."""
        if not targets:
            return True
        args = [a for t in targets for a in ("--target", t)]
        with open(os.path.join(self.work, "last-build.log"), "wb") as log:
            return subprocess.run(["cmake", "--build", self.bld, "--parallel", str(self.jobs), *args],
                                  stdout=log, stderr=subprocess.STDOUT).returncode == 0

    def guard(self, command, log):
        """Runs a guard in the build folder; whether it passed."""
        with open(log, "wb") as out:
            return subprocess.run(["bash", "-c", GUARD_SHELL, "guard", self.top, self.work, self.src, self.bld,
                                   str(self.jobs), self.run_targets, command],
                                  stdout=out, stderr=subprocess.STDOUT).returncode == 0

    def keep_original(self, path):
        shutil.copy2(path, os.path.join(self.work, "original"))

    def put_back(self, path):
        # The line put back takes the time of now: the build redoes what the break touched.
        shutil.copy2(os.path.join(self.work, "original"), path)
        os.utime(path)


def row_mode(tool, rows, wanted):
    known = {r.name for r in rows}
    for w in wanted:
        if w not in known:
            fail(f"no row named '{w}' (--list shows them)")
    tool.prepare()
    work = tool.work
    caught = missed = nobuild = 0
    results, clean, broken_built = [], set(), []
    for row in rows:
        if wanted and row.name not in wanted:
            continue
        path = os.path.join(tool.src, row.file)
        try:
            at = place(row, Files(tool.src))
        except Stale as e:
            results.append(f"{row.name:<26} stale: {e}")
            missed += 1
            continue
        print(f"== {row.name}: {row.file}:{at}", flush=True)
        targets = row.build_targets(tool.run_targets)
        # Unbroken, the guard must pass (once a run for each guard): a guard that fails
        # anyway proves nothing.
        key = (" ".join(row.targets), row.guard)
        if key not in clean:
            log = os.path.join(work, f"{row.name}.clean.log")
            if not tool.build(targets) or not tool.guard(row.guard, log):
                results.append(f"{row.name:<26} fails unbroken (see {log})")
                missed += 1
                continue
            clean.add(key)
        tool.keep_original(path)
        put_line(path, at, row.lines[-1], row.repl)
        try:
            broken_built += [t for t in targets if t not in broken_built]
            open(os.path.join(work, "guard-targets"), "w").close()
            if not tool.build(targets):
                verdict = f"no build (see {work}/last-build.log)"
                nobuild += 1
                shutil.copyfile(os.path.join(work, "last-build.log"), os.path.join(work, f"{row.name}.build.log"))
            elif tool.guard(row.guard, os.path.join(work, f"{row.name}.log")):
                verdict = f"MISSED (see {work}/{row.name}.log)"
                missed += 1
            else:
                verdict = "caught"
                caught += 1
            # What the guard built itself (its compiles) was built with the break in too.
            for t in file_lines(read_text(os.path.join(work, "guard-targets"))):
                if t and t not in broken_built:
                    broken_built.append(t)
        finally:
            tool.put_back(path)
        results.append(f"{row.name:<26} {verdict}")
        print(f"   {verdict}", flush=True)
    # Leave the copy built as the sources stand: each target a row built holds that row's
    # break until it is built again with the line put back.
    status = 0
    if broken_built:
        print(f"== built again as the sources stand: {' '.join(broken_built)}", flush=True)
        if not tool.build(broken_built):
            print(f"test-mutations: the copy does not build as the sources stand (see {work}/last-build.log)",
                  file=sys.stderr)
            status = 1
    print()
    for r in results:
        print(r)
    print(f"{caught} caught, {missed} missed, {nobuild} did not build")
    return 0 if missed == 0 and status == 0 else 1


def check(top, rows):
    """--check: every row's place still stands in its file as the row says, nothing built.
    A line rewritten or moved since its row was written leaves the row stale, which
    otherwise shows only when that row is run (or, moved, not at all)."""
    files, stale = Files(top), 0
    for row in rows:
        try:
            place(row, files)
        except Stale as e:
            print(f"stale: {row.name}: {e}", file=sys.stderr)
            stale += 1
    print(f"{len(rows)} rows, {stale} stale")
    return 1 if stale else 0


def main(argv):
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.chdir(top)
    jobs = os.environ.get("JOBS") or str(len(os.sched_getaffinity(0)))
    if not re.fullmatch(r"[1-9][0-9]*", jobs):
        print(f"{TOOL}: JOBS is '{jobs}'; it must be a whole number of jobs, 1 or more", file=sys.stderr)
        return 2
    os.environ["CTEST_PARALLEL_LEVEL"] = jobs
    rows = read_rows(top)
    if argv[:1] == ["--check"]:
        return check(top, rows)
    if argv[:1] == ["--list"]:
        for r in rows:
            print(f"{r.name:<26} {r.file} -> {r.guard}")
        return 0
    os.environ["QT_QPA_PLATFORM"] = "offscreen"
    tool = Tool(top, int(jobs))
    if argv[:1] == ["--random"]:
        sys.modules.setdefault("mutations", sys.modules[__name__])
        import mutations_random
        return mutations_random.random_mode(tool, argv[1:])
    return row_mode(tool, rows, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
