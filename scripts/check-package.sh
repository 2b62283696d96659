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
id=example.kestroduziz.Orv
missing=0
for want in '/usr/games/orv -> ' '/orv/orv$' '/orv/liborv_audio.so$' '/orv/liborv_charts.so$' '/orv/sdeck.rcc$' \
            '/orv/orvtips.dat$' "/usr/share/applications/$id.desktop\$" "/usr/share/metainfo/$id.metainfo.xml\$" \
            '/usr/share/doc/orv/copyright$' '/usr/share/doc/orv/changelog.gz$'; do
  grep -q -- "$want" <<< "$listing" || { echo "missing in $deb: $want" >&2; missing=1; }
done
for size in 16 22 24 32 48 64 128 256; do
  grep -q "/usr/share/icons/hicolor/${size}x${size}/apps/$id.png\$" <<< "$listing" ||
    { echo "missing in $deb: the ${size}px icon" >&2; missing=1; }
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
