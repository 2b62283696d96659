"""The mutation tool's random mode (scripts/test-mutations.sh --random SEED [COUNT]
[--list | NUMBER...]): breaks lines a seed picks, not lines a guard's author chose, and
runs the tests that could see each break. The picking:
- the lines: those of the .cpp and .h files git tracks in the product's layers
  (platform, cardtable, session, games, dialogs, mainwindow, widgets, tools/helpgen);
  each mutant's line is drawn evenly among all the lines of all the layers that allow a
  change, never twice in a run, so a layer gets draws in the measure of its lines that
  allow a change (--list prints the spread);
- a line allows a change only where one means something: comments, blank lines, the
  preprocessor (includes, macros), lines of braces, declarations of names (namespace,
  using, access labels, the moc's macros, a function's or constructor's declaration, a
  variable declared without a constant in it), assertions and debug output allow none;
  literals inside strings and comments are never touched (a change other than a removal
  that would touch a string or a character literal stops the picking);
- the changes, one drawn evenly among those the line allows: remove the call (a whole
  expression statement on its line, the line before having ended one, becomes `{}`),
  drop the assignment (the same for an assignment), negate the condition of an `if` or
  `while` that closes on the line, change a comparison (== and != swapped, < to <=, <= to
  <, > to >=, >= to >; written with spaces round it, as the sources write one), change
  an integer constant (0 and 1 swapped, any other one more), flip a boolean;
- the draw is Python's random generator seeded with SEED, read through random() alone
  (the one sequence Python keeps from version to version);
- only changes that compile. The COUNT mutants are drawn first, as above; then each is
  compiled in the copy, its source alone with the command the copy's build compiles it
  with (compile_commands.json), syntax only (a header through its own .cpp, or else
  through a source that includes it; where no command can judge the line unbroken, the
  mutant is kept unjudged). Each that does not compile (a duplicate `case` label, a
  constant no longer constant), in the list's order, is replaced in its place by the next
  draws of the same generator, each compiled too, until one compiles. So the same seed on
  the same tree, with the same compiler, picks the same mutants, and a seed's list
  differs from the plain draw only in the places drawn again, which --list names. The
  compiling needs the copy configured (made on the first use, --list too) and costs a few
  seconds a mutant, JOBS at a time; its verdicts are kept for the tree as it stands
  ($MUTATIONS_DIR/random-compiles.txt). `--random SEED COUNT --list` shows the mutants
  and the spread, nothing else built.
Each mutant is put in the copy, and the test programs of its layer and of the layers
above it are built and run one after another (the layer's own first; a game's line also
by the session's sweeps, which play every game; tools/helpgen by tests/tools and the
rules pages tests), stopping at the first failure. Unbroken, those tests must pass first
(once for a tree); a step that runs over four times its unbroken time (at least 300 s) is
a timeout. Then the line is put back and what was built is built again. Each mutant gets
a row in $MUTATIONS_DIR/random-SEED/table.md: its line, the change, the verdict (caught
by which test, or by the build where a generator run by the build fails; survived; no
build; timeout) and its cost, wall and CPU seconds of building, testing and building
back; beside it each mutant's diff and logs. NUMBERs run only those mutants of the
seed's list.
"""
import concurrent.futures
import hashlib
import json
import os
import random
import re
import shlex
import shutil
import signal
import subprocess
import sys
import threading
import time

from mutations import fail, put_line

LAYERS = ["platform", "cardtable", "session", "games", "dialogs", "mainwindow", "widgets", "tools/helpgen"]
# The test programs that could see a line of each layer, in the order they run: the
# layer's own, then those of the layers above it (a program that links the layer's
# library; the session's sweeps play every game, so a game's line is tried by them too,
# after the games' own tests).
CHAIN = {
    "platform": "platform resources cardtable widgets session games dialogs mainwindow tools fuzz",
    "cardtable": "cardtable session games dialogs mainwindow tools fuzz",
    "session": "session games dialogs mainwindow tools fuzz",
    "games": "games session dialogs mainwindow tools fuzz",
    "dialogs": "dialogs mainwindow fuzz",
    "mainwindow": "mainwindow",
    "widgets": "widgets dialogs mainwindow",
    "tools/helpgen": "tools rulespages",
}
# A step: the target built for it and the CTest tests it runs.
STEP_TARGET = {
    "platform": "test_platform", "resources": "test_resources", "cardtable": "test_cardtable",
    "widgets": "test_widgets", "session": "test_session", "games": "test_games", "dialogs": "test_dialogs",
    "mainwindow": "test_mainwindow", "rulespages": "test_mainwindow", "tools": "test_tools",
    "fuzz": "test_fuzz_regressions",
}
STEP_TESTS = {
    "platform": "^platform/", "resources": "^resources/", "cardtable": "^cardtable/", "widgets": "^widgets/",
    "session": "^session/", "games": "^games/", "dialogs": "^dialogs/", "mainwindow": "^mainwindow/",
    "rulespages": "^mainwindow/RulesPages", "tools": "^tools/", "fuzz": "^fuzz/",
}
BASELINE_STEPS = "platform resources cardtable widgets session games dialogs mainwindow tools fuzz".split()


# -- The lines and the changes they allow ---------------------------------------------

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
STATEMENT = re.compile(r"^\s*(?:(?:emit|Q_EMIT)\s+)?(?:\*|\+\+|--)?(?:this->)?[A-Za-z_]\w*"
                       r"(?:\s*(?:::|\.|->)\s*~?[A-Za-z_]\w*|\[[^\]]*\]|<[\w:, *&]*>(?=\s*\()|\([^()]*\)\s*(?=\.|->))*"
                       r"\s*(\(|=(?!=)|[-+*/%|&^]=|<<=|>>=|\+\+|--)")
# A parameter list ("Type name"): a declaration, not a call.
DECL_ARG = re.compile(r"[(,]\s*(?:const\s+)?[A-Za-z_][\w:<>]*[\s*&]+[A-Za-z_]\w*\s*(?:,|\)|=)")
COMPARE = {"==": "!=", "!=": "==", "<": "<=", "<=": "<", ">": ">=", ">=": ">"}


def mask(lines):
    """Each line with its comments blanked and the insides of its string and character
    literals masked, place for place."""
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
    """The changes a line allows: (kind, start, end, replacement). The masked line (CODE)
    finds them; a replacement that keeps text of the line takes it from the line itself
    (LINE), so its literals stay as they are."""
    s = code.strip()
    if not s or SKIP.match(code) or re.fullmatch(r"[{}();,\s]*", s):
        return []
    found = []
    # A whole statement on the line, the line before having ended one: removed.
    first = re.match(r"\s*(?:emit\s+)?([A-Za-z_]\w*)", code)
    starts = prev is None or prev.rstrip().endswith((";", "{", "}", ":", ")")) or prev.strip() in ("else", "do")
    if (starts and s.endswith(";") and "{" not in s and "}" not in s and s.count("(") == s.count(")")
            and not (first and first.group(1) in KEYWORDS)):
        c = STATEMENT.match(code)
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
    """The string and character literals of a line, as they stand."""
    return [text[m.start():m.end()] for m in re.finditer(r"\"_*\"|'_*'", mask([text])[0])]


class Draw:
    """The lines of the layers that allow a change, and the seed's generator over them."""

    def __init__(self, seed, files):
        self.lines_of = {layer: [] for layer in LAYERS}
        self.text = {}
        for f in files:
            layer = next(layer for layer in LAYERS if f.startswith(layer + "/"))
            lines = open(f, encoding="utf-8").read().split("\n")
            self.text[f] = lines
            masked = mask(lines)
            classes = set(re.findall(r"\b(?:class|struct)\s+(?:ORV_\w+\s+)?([A-Za-z_]\w*)", "\n".join(masked)))
            prev, macro = None, False
            for no, code in enumerate(masked, 1):
                if macro or code.lstrip().startswith("#"):
                    macro = code.rstrip().endswith("\\"); continue
                found = changes(code, prev, classes, lines[no - 1]) if "\t" not in lines[no - 1] else []
                if found:
                    self.lines_of[layer].append((f, no, found))
                if code.strip():
                    prev = code
        # Every line that allows a change, in any layer, has the same chance: a layer is
        # drawn in the measure of its lines that allow one. Only random() is read from
        # the generator.
        self.pool = [(layer, entry) for layer in LAYERS for entry in self.lines_of[layer]]
        self.rng = random.Random("orv-mutants/" + seed)
        self.taken = set()

    def next(self):
        """The next mutant: (layer, file, line number, kind, line, mutant)."""
        if len(self.taken) == len(self.pool):
            fail(f"every one of the {len(self.pool)} lines that allow a change is drawn already")
        while True:
            i = int(self.rng.random() * len(self.pool))
            if i not in self.taken:
                break
        self.taken.add(i)
        layer, (f, no, found) = self.pool[i]
        kind, a, b, repl = found[int(self.rng.random() * len(found))]
        line = self.text[f][no - 1]
        mutant = line[:a] + repl + line[b:]
        # One break a mutant: a change other than a removal that reached into a literal
        # would be a second.
        if repl != "{}" and literals(mutant) != literals(line):
            fail(f"'{kind}' on {f}:{no} changes a literal: {mutant.strip()}")
        return (layer, f, no, kind, line, mutant)


# -- Does a mutant compile? ------------------------------------------------------------

class CompileCheck:
    """Compiles a mutant's source alone in the copy, syntax only, with the command the
    copy's build compiles it with. Its verdicts, kept for the tree as it stands: True
    (compiles), False (does not), None (nothing could judge it: kept)."""

    def __init__(self, tool, digest):
        self.tool, self.digest = tool, digest
        self.kept_path = os.path.join(tool.work, "random-compiles.txt")
        self.kept = {}
        if os.path.exists(self.kept_path):
            for line in open(self.kept_path, encoding="utf-8", errors="surrogateescape"):
                d, key, verdict, why = (line.rstrip("\n").split("\t") + ["", ""])[:4]
                if d == digest:
                    self.kept[key] = (verdict == "yes", why)
        ccj = os.path.join(tool.bld, "compile_commands.json")
        self.commands = {}
        if os.path.exists(ccj):
            for e in json.load(open(ccj)):
                self.commands[os.path.relpath(e["file"], tool.src)] = e
        self.unbroken = {}
        # Sources are broken in place, JOBS at a time, and put back with their old times
        # (nothing to build again). A build of the copy while one of them stands broken
        # would compile the break into its object, which would then never be built
        # again: the copy would hold a mutant nobody put there. So a build waits until no
        # source stands broken, and no source is broken while one runs.
        self.state = threading.Condition()
        self.broken = 0      # sources standing broken now
        self.building = False
        self.waiting = 0     # builds waiting for the sources to stand whole: none is broken meanwhile

    def command(self, file):
        """The command that compiles FILE (a header: through a source), syntax only, and
        the source it compiles."""
        unit = file
        if file.endswith(".h"):
            unit = file[:-2] + ".cpp"
            if unit not in self.commands:
                name = os.path.basename(file)
                unit = next((u for u in sorted(self.commands) if u.startswith(tuple(LAYERS))
                             and re.search(r'#include\s+"(?:' + re.escape(file) + "|" + re.escape(name) + ')"',
                                           open(os.path.join(self.tool.src, u), errors="replace").read())), None)
        e = self.commands.get(unit)
        if e is None:
            return None, None
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        out, skip = [], False
        for a in args:
            if skip:
                skip = False
            elif a in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
            elif a in ("-MD", "-MMD"):
                pass
            else:
                out.append("-fsyntax-only" if a == "-c" else a)
        return (e["directory"], out), unit

    def run(self, cmd):
        p = subprocess.run(cmd[1], cwd=cmd[0], capture_output=True, text=True, errors="replace")
        why = next((l for l in p.stderr.split("\n") if ": error: " in l), p.stderr.strip().split("\n")[0])
        return p.returncode == 0, why.replace(self.tool.src + "/", "")

    def compile_mutant(self, cmd, f, no, line, mutant):
        path = os.path.join(self.tool.src, f)
        data, st = open(path, "rb").read(), os.stat(path)
        with self.state:
            self.state.wait_for(lambda: not self.building and not self.waiting)
            self.broken += 1
        try:
            put_line(path, no, line, mutant)
            return self.run(cmd)
        finally:
            # The copy as it was, its time too: nothing to build again.
            open(path, "wb").write(data)
            os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns))
            with self.state:
                self.broken -= 1
                self.state.notify_all()

    def build_unbroken(self, target):
        """Builds a target of the copy once no source stands broken (see __init__)."""
        with self.state:
            self.waiting += 1
            self.state.wait_for(lambda: not self.building and self.broken == 0)
            self.waiting -= 1
            self.building = True
        try:
            self.tool.build([target])
        finally:
            with self.state:
                self.building = False
                self.state.notify_all()

    def compiles_unbroken(self, unit, cmd):
        """Whether the command compiles the source unbroken, what it needs made first (the
        moc's files, generated headers) made where it did not: its object built once."""
        if unit not in self.unbroken:
            ok, _ = self.run(cmd)
            if not ok:
                e = self.commands[unit]
                args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
                if "-o" in args:
                    self.build_unbroken(args[args.index("-o") + 1])
                    ok, _ = self.run(cmd)
            self.unbroken[unit] = ok
        return self.unbroken[unit]

    def judge(self, f, no, line, mutant):
        key = f"{f}:{no}:{hashlib.sha1(mutant.encode('utf-8', 'surrogateescape')).hexdigest()}"
        if key in self.kept:
            return self.kept[key]
        cmd, unit = self.command(f)
        if cmd is None:
            return None, "no compile command reaches it"
        verdict, why = self.compile_mutant(cmd, f, no, line, mutant)
        # A mutant that does not compile is judged by the compiler only where the source
        # compiles unbroken (compiled again where that needed files made first).
        if not verdict:
            made = unit not in self.unbroken
            if not self.compiles_unbroken(unit, cmd):
                return None, f"{unit} does not compile alone unbroken"
            if made:
                verdict, why = self.compile_mutant(cmd, f, no, line, mutant)
        self.kept[key] = (verdict, why)
        with open(self.kept_path, "a", encoding="utf-8", errors="surrogateescape") as out:
            out.write(f"{self.digest}\t{key}\t{'yes' if verdict else 'no'}\t{why.replace(chr(9), ' ')}\n")
        return verdict, why

    def judge_all(self, mutants, jobs):
        """The verdicts of the mutants, in their order. Sources are compiled JOBS at a
        time, each file's mutants one after another; headers, which other sources read,
        alone afterwards."""
        verdicts = [None] * len(mutants)
        by_file = {}
        for k, m in enumerate(mutants):
            by_file.setdefault(m[1], []).append(k)

        def one_file(ks):
            for k in ks:
                verdicts[k] = self.judge(*mutants[k][1:3], *mutants[k][4:6])

        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            list(pool.map(one_file, [ks for f, ks in by_file.items() if not f.endswith(".h")]))
        for f, ks in by_file.items():
            if f.endswith(".h"):
                one_file(ks)
        return verdicts


# -- The picking -----------------------------------------------------------------------

def tree_digest(tool):
    """The tracked files' contents, as `git ls-files -z | xargs -0 sha1sum | sha1sum` reads them."""
    lines = []
    for f in tool.tracked():
        try:
            h = hashlib.sha1(open(os.path.join(tool.top, f), "rb").read()).hexdigest()
        except OSError:
            continue
        lines.append(f"{h}  {f}\n")
    return hashlib.sha1("".join(lines).encode("utf-8", "surrogateescape")).hexdigest()


def pick(tool, seed, count):
    """The seed's mutants, each that compiles, and the notes of those drawn again."""
    listed = subprocess.run(["git", "ls-files", "-z", *LAYERS], capture_output=True, check=True).stdout
    files = sorted(f for f in listed.decode().split("\0") if f.endswith((".cpp", ".h")))
    draw = Draw(seed, files)
    if count > len(draw.pool):
        fail(f"{count} mutants asked, and only {len(draw.pool)} lines allow a change")
    mutants = [draw.next() for _ in range(count)]
    tool.prepare()
    checker = CompileCheck(tool, tree_digest(tool))
    verdicts = checker.judge_all(mutants, tool.jobs)
    notes = {}
    for k, (verdict, why) in enumerate(verdicts):
        while verdict is False:
            m = mutants[k]
            notes.setdefault(k, []).append(f"{m[1]}:{m[2]} ({m[3]}) did not compile: {why}")
            mutants[k] = draw.next()
            verdict, why = checker.judge(*mutants[k][1:3], *mutants[k][4:6])
    drawn = {layer: 0 for layer in LAYERS}
    for m in mutants:
        drawn[m[0]] += 1
    spread = ["layer           drawn   lines that allow a change"]
    for layer in LAYERS:
        n = len(draw.lines_of[layer])
        spread.append(f"{layer:<14} {drawn[layer]:6d}   {n:6d} ({n / len(draw.pool):.1%})")
    spread.append(f"{'all':<14} {count:6d}   {len(draw.pool):6d}")
    return mutants, notes, spread


# -- The runs ----------------------------------------------------------------------------

def run_tests(tool, limit, regex, log):
    """Runs the CTest tests matching REGEX into LOG, for at most LIMIT seconds, and ends
    them all at the first that fails: the tests still running then (a window manager's, a
    program started and waited for) would only cost their time. Returns timeout's status."""
    with open(log, "wb") as out:
        p = subprocess.Popen(["timeout", "-k", "30", str(limit), "ctest", "--output-on-failure", "--parallel",
                              str(tool.jobs), "-R", regex], cwd=tool.bld, stdout=out, stderr=subprocess.STDOUT)
    # timeout leads a process group of its own: CTest, the test programs and what they started.
    while p.poll() is None:
        if b"***" in open(log, "rb").read():
            time.sleep(1)  # the failed test's output comes just after its line
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            p.wait()
            return 1
        time.sleep(1)
    return p.returncode


def cpu_children():
    t = os.times()
    return t.children_user + t.children_system


def caught_by(log, step):
    """The first test that failed, and its first failed case (or how it ended)."""
    lines = open(log, encoding="utf-8", errors="replace").read().split("\n")
    first = next((m.group(1) for m in (re.match(r"^.*Test *#[0-9]*: ([^ ]*) .*\*\*\*.*$", l) for l in lines) if m), "")
    case = ""
    start = next((i for i, l in enumerate(lines) if "***" in l), None)
    if start is not None:
        for l in lines[start + 1:]:
            m = re.match(r"^\[  FAILED  \] ([A-Za-z][^ ,]*)", l)
            if m:
                case = m.group(1)
                break
            if re.search(r"Test *#[0-9]*: ", l):
                break
    if not case:
        case = next((m.group(1) for m in (re.match(r"^.*\*\*\*([A-Za-z][A-Za-z: ]*[a-z]).*$", l) for l in lines)
                     if m), "")
    if case == first.split("/", 1)[-1]:
        case = ""
    return f"caught: {first or step}" + (f" ({case})" if case else "")


def random_mode(tool, args):
    if not args:
        fail("--random needs a seed")
    seed, args = args[0], args[1:]
    count = 60
    if args and re.fullmatch(r"[0-9]+", args[0]):
        count, args = int(args[0]), args[1:]
    list_only = args[:1] == ["--list"]
    numbers = {int(a) for a in (args[1:] if list_only else args) if a.isdigit()}
    mutants, notes, spread = pick(tool, seed, count)
    if list_only:
        for k, (layer, f, no, kind, line, mutant) in enumerate(mutants, 1):
            print(f"{k:3d} {f}:{no}  {kind}\n      {line}\n   -> {mutant}")
            for n in notes.get(k - 1, []):
                print(f"      (drawn again: {n})")
        print()
        print("\n".join(spread))
        return 0

    work, bld = tool.work, tool.bld
    # Unbroken, every test the mutants run must pass (a test failing anyway would catch
    # every mutant); its time sets the limit of a step. Done once for a tree.
    digest = tree_digest(tool)
    base = os.path.join(work, "random-baseline.txt")
    old = open(base).read().split("\n") if os.path.exists(base) else [""]
    if old[0] != digest:
        print("== the tests unbroken", flush=True)
        if not tool.build([STEP_TARGET[s] for s in BASELINE_STEPS]):
            fail(f"the tree does not build (see {work}/last-build.log)", 1)
        times = []
        for s in BASELINE_STEPS:
            t0 = time.time()
            with open(os.path.join(work, f"random-baseline-{s}.log"), "wb") as log:
                if subprocess.run(["ctest", "--output-on-failure", "--parallel", str(tool.jobs), "-R", STEP_TESTS[s]],
                                  cwd=bld, stdout=log, stderr=subprocess.STDOUT).returncode:
                    fail(f"the {s} tests fail unbroken (see {work}/random-baseline-{s}.log)", 1)
            times.append(f"{s} {int(time.time() - t0)}")
            print(f"   {s} passed", flush=True)
        open(base, "w").write("\n".join([digest] + times) + "\n")
        old = open(base).read().split("\n")
    limit = {}
    for line in old[1:]:
        if line:
            s, secs = line.split()
            limit[s] = max(int(secs) * 4, 300)
    limit["rulespages"] = limit["mainwindow"]

    out = os.path.join(work, f"random-{seed}")
    os.makedirs(out, exist_ok=True)
    table = os.path.join(out, "table.md")
    with open(table, "w") as t:
        t.write(f"Seed {seed}, {count} mutants, {tool.jobs} jobs ({time.strftime('%Y-%m-%dT%H:%MZ', time.gmtime())})\n\n")
        t.write("".join(f"    {s}\n" for s in spread))
        t.write("\n| # | line | change | verdict | wall s | CPU s |\n|---|---|---|---|---|---|\n")
    tally = {"caught": 0, "survived": 0, "no build": 0, "timeout": 0}
    for k, (layer, f, no, kind, line, mutant) in enumerate(mutants, 1):
        if numbers and k not in numbers:
            continue
        broken = os.path.join(tool.src, f)
        print(f"== {k} {f}:{no} ({kind})", flush=True)
        open(os.path.join(out, f"{k}.diff"), "w").write(f"{f}:{no}\n- {line}\n+ {mutant}\n")
        tool.keep_original(broken)
        put_line(broken, no, line, mutant)
        w0, c0 = time.time(), cpu_children()
        verdict, built = "survived", []
        try:
            for step in CHAIN[layer].split():
                target = STEP_TARGET[step]
                if target not in built:
                    built.append(target)
                    if not tool.build([target]):
                        blog = os.path.join(out, f"{k}.build.log")
                        shutil.copyfile(os.path.join(work, "last-build.log"), blog)
                        text = open(blog, encoding="utf-8", errors="replace").read()
                        if re.search(r"^[^ ]+:[0-9]+:[0-9]+: error: |ld\.lld: error: |undefined reference", text, re.M):
                            verdict = "no build"
                        elif "gtest_list_tests failed" in text:
                            verdict = f"caught: {target} fails at its start"
                        else:
                            failed = next((l[len("FAILED: "):] for l in text.split("\n") if l.startswith("FAILED: ")), "")
                            verdict = f"caught by the build: {failed[:60]}"
                        break
                log = os.path.join(out, f"{k}.{step}.log")
                rc = run_tests(tool, limit[step], STEP_TESTS[step], log)
                if rc in (124, 137):
                    verdict = f"timeout: {step} tests over {limit[step]} s"
                    break
                if rc != 0:
                    verdict = caught_by(log, step)
                    break
        finally:
            # The line put back, and everything built with it built again.
            tool.put_back(broken)
        if not tool.build(built):
            fail("the copy does not build with the line put back", 1)
        tally["survived" if verdict == "survived" else "no build" if verdict == "no build"
              else "timeout" if verdict.startswith("timeout") else "caught"] += 1
        wall, cpu = int(time.time() - w0), int(cpu_children() - c0)
        # A removal shows the line removed, any other change the line changed.
        shown = line if re.fullmatch(r"\s*\{\}", mutant) else mutant
        shown = shown.lstrip()
        if len(shown) > 70:
            shown = shown[:67] + "..."
        with open(table, "a") as t:
            t.write(f"| {k} | {f}:{no} | {kind}: `{shown.replace('|', chr(92) + '|')}` | "
                    f"{verdict.replace('|', chr(92) + '|')} | {wall} | {cpu} |\n")
        print(f"   {verdict} ({wall} s, {cpu} s of CPU)", flush=True)
    with open(table, "a") as t:
        for k in sorted(notes):
            for n in notes[k]:
                t.write(f"\n#{k + 1} drawn again: {n}")
        t.write(f"\n\n{tally['caught']} caught, {tally['survived']} survived, {tally['no build']} did not build, "
                f"{tally['timeout']} timed out\n")
    print()
    print(open(table).read(), end="")
    return 0
