#!/usr/bin/env bash
# The mutation tool: breaks the product one line at a time and runs the guard that must
# catch it. Its rows are tests/*/mutations.txt; scripts/mutations.py says how to add one,
# and what each mode does. Debian's python3 where it is (the tool needs its standard
# library only): a version manager's shim in front of it costs over a second a start,
# and the tool's own test starts it some thirty times.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
exec "$py" "$(dirname "$0")/mutations.py" "$@"
