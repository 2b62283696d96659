#!/usr/bin/env bash
# Builds the Debian package in its own build folder (BUILD_DIR, default build-package)
# and checks what it holds (scripts/check-package.sh: the files, the metainfo's release
# and the package's version, no maintainer script); then lintian checks it against
# Debian's rules.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build-package}
scripts/deps.sh --with-package
BUILD_DIR=$dir BUILD_TYPE=Release scripts/build.sh -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF
rm -f "$dir"/orv_*.deb
(cd "$dir" && cpack -G DEB)
deb=$(ls "$dir"/orv_*.deb)
scripts/check-package.sh "$deb"
# Errors and warnings fail the check; what lintian only notes ("I:") is shown as well,
# each tag with lintian's explanation of it.
lintian --fail-on error,warning --display-info --info "$deb"
dpkg-deb -f "$deb" Package Version Depends
echo "$deb"
