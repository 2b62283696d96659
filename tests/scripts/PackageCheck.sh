#!/usr/bin/env bash
# Run by CTest: scripts/check-package.sh over small packages made here with dpkg-deb,
# one holding everything the program's package holds (empty files), and others each with
# one fault: the metainfo's newest release or the package's version not this version,
# an older release listed first, a file missing, a maintainer script.
#
#   PackageCheck.sh <scripts/check-package.sh>
set -euo pipefail
check=$(readlink -f "$1")
version=$(sed -n 's/^project(orv VERSION \([0-9.]*\).*/\1/p' "$(dirname "$check")/../CMakeLists.txt")
[ -n "$version" ] || { echo "no project version"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
id=example.kestroduziz.Orv

# A package root as the build makes it; $1 the folder, $2 the metainfo's releases.
package_root() {
  local r=$1
  mkdir -p "$r/DEBIAN" "$r/usr/games" "$r/usr/libexec/orv" "$r/usr/share/applications" "$r/usr/share/metainfo" \
    "$r/usr/share/doc/orv"
  printf 'Package: orv\nVersion: %s\nArchitecture: all\nMaintainer: Test <test@example.invalid>\nDescription: test\n' \
    "$version" > "$r/DEBIAN/control"
  touch "$r/usr/libexec/orv/"{orv,liborv_audio.so,liborv_charts.so,sdeck.rcc,orvtips.dat} \
    "$r/usr/share/applications/$id.desktop" "$r/usr/share/doc/orv/"{copyright,changelog.gz}
  ln -s ../libexec/orv/orv "$r/usr/games/orv"
  local size
  for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$r/usr/share/icons/hicolor/${size}x${size}/apps"
    touch "$r/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<component type="desktop-application">\n  <id>%s</id>\n  <releases>\n%b  </releases>\n</component>\n' \
    "$id" "$2" > "$r/usr/share/metainfo/$id.metainfo.xml"
}

failed=0
# Each case: a title, what to do to a good package root (shell, $r the root), and the
# words the check must say ("" for a good package, which must pass in silence).
run_case() {
  local title=$1 change=$2 want=$3 r=$work/root out status=0
  rm -rf "$r" "$work/orv.deb"
  package_root "$r" "    <release version=\"$version\" date=\"2026-12-13\"/>\n    <release version=\"0.9.0\" date=\"2020-01-01\"/>\n"
  (cd "$work" && r=$r eval "$change")
  dpkg-deb --root-owner-group -Znone -b "$r" "$work/orv.deb" > /dev/null
  out=$(bash "$check" "$work/orv.deb" 2>&1) || status=$?
  if [ -z "$want" ]; then
    [ "$status" = 0 ] && [ -z "$out" ] && { echo "ok   $title"; return; }
    echo "FAIL $title: a good package was refused: $out"
  else
    [ "$status" != 0 ] && grep -qF -- "$want" <<< "$out" && { echo "ok   $title"; return; }
    echo "FAIL $title: expected a refusal saying '$want', got (exit $status): $out"
  fi
  failed=1
}

run_case "a package holding everything" ":" ""
run_case "the release one version behind" \
  "sed -i 's/version=\"$version\"/version=\"0.9.9\"/' \$r/usr/share/metainfo/$id.metainfo.xml" \
  "newest release is '0.9.9', not this version, $version"
run_case "an older release listed first" \
  "printf '<component><releases><release date=\"2020-01-01\" version=\"0.9.0\"/><release version=\"$version\"/></releases></component>' > \$r/usr/share/metainfo/$id.metainfo.xml" \
  "newest release is '0.9.0'"
run_case "a release element over two lines" \
  "printf '<component><releases>\n<release date=\"2026-12-13\"\n    version=\"$version\"/></releases></component>' > \$r/usr/share/metainfo/$id.metainfo.xml" ""
run_case "no release at all" \
  "printf '<component><releases/></component>' > \$r/usr/share/metainfo/$id.metainfo.xml" "newest release is 'none'"
run_case "the package of another version" \
  "sed -i 's/^Version: .*/Version: 0.9.9/' \$r/DEBIAN/control" "is version 0.9.9, not $version"
run_case "the metainfo missing" "rm \$r/usr/share/metainfo/$id.metainfo.xml" "missing in"
run_case "an icon missing" "rm \$r/usr/share/icons/hicolor/48x48/apps/$id.png" "the 48px icon"
run_case "a maintainer script" "printf '#!/bin/sh\n' > \$r/DEBIAN/postrm; chmod 755 \$r/DEBIAN/postrm" "has maintainer scripts"
exit "$failed"
