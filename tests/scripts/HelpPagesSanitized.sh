#!/usr/bin/env bash
# Run by CTest: every rules page written again by the help generator built under the
# sanitizers (tools/helpgen/Sanitized.cmake), into a scratch folder. The generator plays
# every variation, and a step of a game may free piles it still holds: a read of freed
# memory stops the run at the game that does it, with the line that read, and fails
# here. A page that rests on such memory may also come out otherwise than the build's:
# each page must be the same, byte for byte, as the one the build wrote and the program
# shows.
#
#   HelpPagesSanitized.sh <orv_helpgen_sanitized> <the build's pages> <resources/help>
#   (its environment: the sanitizers' options the generator is run with)
set -uo pipefail
generator=$1 built=$2 help=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/pages"
QT_QPA_PLATFORM=offscreen "$generator" "$work/pages" "$help" "$help/games" > "$work/log" 2>&1
status=$?
if [ "$status" != 0 ]; then
  cat "$work/log"
  echo "FAIL the generator under the sanitizers stopped (exit $status): its report is above"
  exit 1
fi
written=$(find "$work/pages" -type f -name '*.html' | wc -l)
# The build's folder holds what the build made of the pages besides (the stamp, the
# compiled resource); the pages and their index are compared.
if ! diff -rq -x helpgen.stamp -x 'qrc_*' "$built" "$work/pages" > "$work/diff"; then
  cat "$work/diff"
  echo "FAIL the pages written under the sanitizers differ from the build's (above)"
  exit 1
fi
if [ "$written" -lt 390 ]; then
  echo "FAIL only $written pages written"
  exit 1
fi
echo "ok   $written pages written under the sanitizers, each the same as the build's"
