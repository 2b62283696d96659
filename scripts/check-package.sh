#!/usr/bin/env bash
# Checks what a Debian package of the program holds (scripts/package.sh runs it on the
# package it builds): the program, its modules, the command, the menu entry, the icons,
# the metainfo, the copyright file and the changelog; that the metainfo's newest release
# and the package's version are this version, the one in CMakeLists.txt; and no
# maintainer script (removing the package must leave the player's settings and records
# in the home folder alone). Says each fault found, and fails on any.
#
#   scripts/check-package.sh orv_<version>_<arch>.deb
set -euo pipefail
deb=$1
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 1; }
version=$(sed -n 's/^project(orv VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 1; }
listing=$(dpkg -c "$deb")
# The files (scripts/package-files.sh, which scripts/check-install.sh checks an install
# against as well).
source "$(dirname "$0")/package-files.sh"
id=$orv_id
missing=0
grep -qF -- "./usr/$orv_command -> " <<< "$listing" || { echo "missing in $deb: /usr/$orv_command, a link" >&2; missing=1; }
for want in "${orv_files[@]}"; do
  grep -q -- " \./usr/$want\$" <<< "$listing" || { echo "missing in $deb: /usr/$want" >&2; missing=1; }
done
for size in "${orv_icon_sizes[@]}"; do
  grep -q -- " \./usr/$(orv_icon "$size")\$" <<< "$listing" || { echo "missing in $deb: the ${size}px icon" >&2; missing=1; }
done
# The metainfo's newest release is the first <release> element (AppStream lists them
# newest first).
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
metainfo=$unpacked/usr/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
  release=$(tr '\n' ' ' < "$metainfo" | grep -o '<release[[:space:]][^>]*>' | head -1 |
    sed -n 's/.*[[:space:]]version="\([^"]*\)".*/\1/p' || true)
  [ "$release" = "$version" ] ||
    { echo "the metainfo's newest release is '${release:-none}', not this version, $version" >&2; missing=1; }
fi
packaged=$(dpkg-deb -f "$deb" Version)
[ "$packaged" = "$version" ] || { echo "$deb is version $packaged, not $version" >&2; missing=1; }
scripts_in=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E '(pre|post)(inst|rm)$' || true)
[ -z "$scripts_in" ] || { echo "$deb has maintainer scripts: $scripts_in" >&2; missing=1; }
[ "$missing" = 0 ] || exit 1
