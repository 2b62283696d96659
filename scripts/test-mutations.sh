#!/usr/bin/env bash
# The mutation tool: breaks the product one line at a time and runs the guard that must
# catch it. Its rows are tests/*/mutations.txt; scripts/mutations.py says how to add one,
# and what each mode does.
exec python3 "$(dirname "$0")/mutations.py" "$@"
