#!/usr/bin/env bash
# Run by CTest: no CTest test of this build has a time limit under the hang limit, so no
# test fails for being slow on a busy machine (a test added with a TIMEOUT of its own,
# as a quick script test might be, would).
#
#   TestLimits.sh <the tests' build folder> <hang_limits.txt>
set -euo pipefail
read -r _ test_limit < "$2"
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
(cd "$1" && ctest --show-only=json-v1) > "$listing"
python3 - "$test_limit" "$listing" <<'PY'
import json, sys
limit = float(sys.argv[1])
tests = json.load(open(sys.argv[2]))["tests"]
if not tests:
    sys.exit("no tests listed")
short = []
for t in tests:
    # A test program not built yet stands as a placeholder that fails by itself.
    if t["name"].endswith("_NOT_BUILT"):
        continue
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    # A test with no TIMEOUT of its own takes CTest's default of 1500 s, under the limit.
    timeout = float(props.get("TIMEOUT", 0))
    if timeout < limit:
        short.append("%s: %g s" % (t["name"], timeout))
for s in short:
    print("under the hang limit of %g s: %s" % (limit, s))
print("%d tests, %d with a shorter limit" % (len(tests), len(short)))
sys.exit(1 if short else 0)
PY
