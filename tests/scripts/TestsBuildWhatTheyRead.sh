#!/usr/bin/env bash
# Run by CTest in a build folder Ninja builds: each test program's target builds the
# files of the build folder its tests read (a tool they run, all that the install takes,
# the program among it), so a fresh folder where only the test programs are built has
# them all. A file a rule of the build makes must be in the graph of the target; a file
# no rule names must be there (the configure wrote it, or a link to where the install
# puts the program). A folder the install takes (the theme icons) is not named by the
# rule that makes it: one of the rule's outputs beside it (in the same folder) must be in
# the graph.
#
#   TestsBuildWhatTheyRead.sh NINJA BUILD_DIR TARGET:FILE...
#     FILE: a path in BUILD_DIR, or "install" for every file and folder the install
#     rules (BUILD_DIR's cmake_install.cmake files) take from BUILD_DIR
set -uo pipefail
ninja=$1
build=$(cd "$2" && pwd) || exit 1
shift 2
cd "$build" || exit 1
failed=0
# The files building a target makes or reads: every file of its graph (its edges, drawn
# as ellipses, left out). ("ninja -t inputs" leaves out what only a phony target, such
# as a custom target, takes.)
declare -A inputs
for arg in "$@"; do
  target=${arg%%:*} file=${arg#*:}
  if [ -z "${inputs[$target]+set}" ]; then
    inputs[$target]=$("$ninja" -t graph "$target" | grep -v 'shape=ellipse' |
                      sed -n 's/^"[^"]*" \[label="\([^"]*\)"\]$/\1/p' | sed "s|^$build/||" | sort -u)
    [ -n "${inputs[$target]}" ] || { echo "FAIL $target: ninja knows no such target"; exit 1; }
  fi
  if [ "$file" = install ]; then
    files=$(find . -name cmake_install.cmake -exec grep -hv '^ *include(' {} + | grep -o "\"$build/[^\"\$]*\"" |
            tr -d '"' | sort -u)
    [ -n "$files" ] || { echo "FAIL $target: the install takes nothing from $build"; failed=1; continue; }
  else
    files=$file
  fi
  while IFS= read -r f; do
    rel=${f#"$build"/}
    if "$ninja" -t query "$rel" > /dev/null 2>&1; then
      if grep -qxF "$rel" <<< "${inputs[$target]}"; then
        echo "ok   $target builds $rel"
      else
        echo "FAIL $target: its tests read $rel, which building $target does not make"
        failed=1
      fi
    elif [ -f "$rel" ] || [ -L "$rel" ]; then
      echo "ok   $rel is there since the configure (no rule names it)"
    elif beside=$(grep -m1 "^$(dirname "$rel")/[^/]*$" <<< "${inputs[$target]}"); then
      echo "ok   $target builds $rel beside $beside"
    else
      echo "FAIL $target: its tests read $rel, which no rule of its build names or makes beside its outputs"
      failed=1
    fi
  done <<< "$files"
done
exit "$failed"
