#!/usr/bin/env bash
# Builds the Debian package in its own build folder (BUILD_DIR, default build-package)
# and checks what it holds: the program, its modules, the command, the menu entry, the
# icons, the metainfo (whose newest release is this version, as is the package's), the
# copyright file and the changelog, and no maintainer script
# (removing the package must leave the player's settings and records in the home
# folder alone); then lintian checks it against Debian's rules.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-package}
scripts/deps.sh --with-package
BUILD_DIR=$dir BUILD_TYPE=Release scripts/build.sh -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF
rm -f "$dir"/orv_*.deb
(cd "$dir" && cpack -G DEB)
deb=$(ls "$dir"/orv_*.deb)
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
# The metainfo's newest release (the first <release> element: AppStream lists them newest
# first) is this version, the one in CMakeLists.txt, and so is the package's.
version=$(sed -n 's/^project(orv VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no project version in CMakeLists.txt" >&2; exit 1; }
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
# Errors and warnings fail the check; what lintian only notes ("I:") is shown as well,
# each tag with lintian's explanation of it.
lintian --fail-on error,warning --display-info --info "$deb"
dpkg-deb -f "$deb" Package Version Depends
echo "$deb"
