#!/usr/bin/env bash
# Run by CTest: scripts/check-install.sh's reading of the installed menu entries, on a
# build folder made here whose install (a cmake_install.cmake of its own) puts in place
# a few menu entries and the programs they name: one right, others each with one key
# wrong (TryExec alone, Exec alone), and keys a menu does not read. The check's other
# findings on this tree (no program of ours, no icons) are not this test's.
#
#   InstallMenuEntries.sh <scripts/check-install.sh>
set -euo pipefail
check=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree/usr
apps=$tree/share/applications
mkdir -p "$tree/games" "$tree/bin" "$apps" "$work/build"
printf '#!/bin/sh\n' > "$tree/games/orv-test"
chmod 755 "$tree/games/orv-test"
touch "$tree/bin/orv-data"  # a file, not a program
cat > "$work/build/cmake_install.cmake" <<EOF
file(COPY "$tree/" DESTINATION "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}")
EOF

# An entry: its file name, then its lines.
entry() {
  local name=$1
  shift
  printf '%s\n' "$@" > "$apps/$name.desktop"
}
head=("[Desktop Entry]" "Type=Application" "Name=Test")
# Right: both keys name the installed program (a bare name found in /usr/games, an
# absolute path, blanks around "="), also in an action.
entry right "${head[@]}" "TryExec = orv-test" "Exec=orv-test %f" "Actions=New;" "" "[Desktop Action New]" \
  "Name=New" "Exec=/usr/games/orv-test --new"
# TryExec alone wrong: a name installed nowhere on the default PATH, a relative path, a
# file that is no program, a name with an escaped blank.
entry tryexec-gone "${head[@]}" "TryExec=orv-gone" "Exec=orv-test"
entry tryexec-relative "${head[@]}" "TryExec=games/orv-test" "Exec=/usr/games/orv-test"
entry tryexec-no-program "${head[@]}" "TryExec=/usr/bin/orv-data" "Exec=orv-test"
entry tryexec-escaped "${head[@]}" 'TryExec=orv\stest' "Exec=orv-test"
# Exec alone wrong.
entry exec-gone "${head[@]}" "TryExec=orv-test" 'Exec="/usr/games/orv gone" %f'
# A TryExec in an action, and keys of another group: no menu reads them.
entry unread "${head[@]}" "TryExec=orv-test" "Exec=orv-test" "Actions=New;" "" "[Desktop Action New]" \
  "Name=New" "TryExec=orv-gone" "Exec=orv-test --new" "" "[X-Other]" "TryExec=orv-gone" "Exec=orv-gone"

status=0
out=$(bash "$check" "$work/build" 2>&1) || status=$?
found=$(grep '^check-install: the menu entry ' <<< "$out" | sort || true)
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/local/games:/usr/games
leaves="so a menu leaves the entry out"
expected=$(sort <<EOF
check-install: the menu entry /usr/share/applications/tryexec-gone.desktop, [Desktop Entry] TryExec=orv-gone: no program orv-gone is installed in a folder of the default PATH ($path), $leaves
check-install: the menu entry /usr/share/applications/tryexec-relative.desktop, [Desktop Entry] TryExec=games/orv-test: games/orv-test is a relative path, which a menu finds only from the folder it happens to run in, $leaves
check-install: the menu entry /usr/share/applications/tryexec-no-program.desktop, [Desktop Entry] TryExec=/usr/bin/orv-data: /usr/bin/orv-data is no program installed, $leaves
check-install: the menu entry /usr/share/applications/tryexec-escaped.desktop, [Desktop Entry] TryExec=orv\stest: no program orv test is installed in a folder of the default PATH ($path), $leaves
check-install: the menu entry /usr/share/applications/exec-gone.desktop, [Desktop Entry] Exec="/usr/games/orv gone" %f: /usr/games/orv gone is no program installed, so a menu starts nothing from it
EOF
)
if [ "$status" = 0 ] || [ "$found" != "$expected" ]; then
  echo "FAIL: the check (exit $status) should say exactly:"
  echo "$expected"
  echo "It said of the menu entries:"
  echo "$found"
  echo "Its whole output:"
  echo "$out"
  exit 1
fi
echo "ok   the menu entries' TryExec and Exec, each found wrong alone"
