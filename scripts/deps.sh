#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need, when missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ ccache pkg-config
      qt6-base-dev qt6-charts-dev qt6-multimedia-dev libqt6opengl6-dev libgl-dev
      libjpeg62-turbo-dev libfontconfig-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
      fonts-dejavu-core
      # Qt's private headers: the main window's tests send the desktop session's request
      # and end as the platform does
      qt6-base-private-dev
      # the linker of the test build
      lld
      # the install check (scripts/check-install.sh) and the installed program's test
      # check the menu entry and the metainfo with these;
      # cpack -G DEB works out the package's dependencies with dpkg-shlibdeps and file
      desktop-file-utils appstream dpkg-dev file
      # the mutation tool (the test command checks its rows) and the script tests that
      # read CTest's listing
      python3
      # the measure of the test command's cost (scripts/test-cost.sh, and its test)
      time)
# --with-wm: what the tests that drive the program under an X server and a window
# manager need (the server, openbox and icewm, a key and window sender, libxcb's headers
# for the tests' own questions to the server, and the session management libraries the
# tests' own session manager is built with);
# --with-xvfb: that and what looking at the window by hand needs (screenshots, xprop and
# xwininfo);
# --with-package: what scripts/package.sh needs beyond the build (lintian);
# --with-bench: what bench/startup_bench.sh needs (the X server, a key sender, and the
# X libraries of the watcher that reads the first card off the screen).
for flag in "$@"; do
  case "$flag" in
    --with-wm) pkgs+=(xvfb xauth openbox icewm xdotool libxcb1-dev libsm-dev libice-dev) ;;
    --with-xvfb) pkgs+=(xvfb xauth openbox icewm xdotool libxcb1-dev libsm-dev libice-dev x11-utils imagemagick) ;;
    --with-bench) pkgs+=(xvfb xauth xdotool libx11-dev libxext-dev libxdamage-dev) ;;
    # scripts/package.sh: the package's own checker.
    --with-package) pkgs+=(lintian) ;;
    # The sanitizer build and the fuzzers.
    --with-clang) pkgs+=(clang libclang-rt-14-dev) ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
