#!/usr/bin/env bash
# Run by CTest: scripts/build.sh with a stand-in cmake that notes its calls and keeps a
# cache of the -D values it was given. A build folder configured before gets the build
# type and options a later command gives (configured again, keeping its generator), and
# is only built when the command asks for nothing its cache does not hold. JOBS sets the
# compile jobs (every core by default); a JOBS that is no number of jobs is refused
# before anything is configured or built.
#
#   BuildScriptOptions.sh <scripts/build.sh>
set -euo pipefail
script=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$script" "$work/tree/scripts/build.sh"

cat > "$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "cmake $*" >> "$CALLS"
[ "$1" = -S ] || exit 0
dir=$4
mkdir -p "$dir"
touch "$dir/CMakeCache.txt"
for a in "$@"; do
  [[ $a =~ ^-D([^:=]+)(:([^=]*))?=(.*)$ ]] || continue
  name=${BASH_REMATCH[1]} type=${BASH_REMATCH[3]:-STRING} value=${BASH_REMATCH[4]}
  grep -v "^$name:" "$dir/CMakeCache.txt" > "$dir/cache.new" || true
  echo "$name:$type=$value" >> "$dir/cache.new"
  mv "$dir/cache.new" "$dir/CMakeCache.txt"
done
FAKE
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH" CALLS="$work/calls"

failed=0
# Each case: a title, the environment (assignments), the arguments, and the configure
# call expected ("-" for none) as a pattern over the noted line.
run_case() {
  local title=$1 env=$2 args=$3 want=$4 bad=0
  : > "$CALLS"
  (cd "$work/tree" && env -u BUILD_TYPE -u TARGETS -u JOBS $env bash scripts/build.sh $args > "$work/out" 2>&1) ||
    { echo "FAIL $title: build.sh failed"; cat "$work/out"; failed=1; return; }
  local configure
  configure=$(grep -- '^cmake -S ' "$CALLS" || true)
  if [ "$want" = - ]; then
    [ -z "$configure" ] || { echo "FAIL $title: configured although nothing new was asked: $configure"; bad=1; }
  elif ! [[ $configure =~ $want ]]; then
    echo "FAIL $title: expected a configure matching '$want', got '${configure:-none}'"; bad=1
  fi
  grep -q -- '^cmake --build build ' "$CALLS" || { echo "FAIL $title: did not build"; bad=1; }
  [ "$bad" = 1 ] && failed=1 || echo "ok   $title"
}

run_case "the first configure takes the type and the options" \
  "BUILD_TYPE=RelWithDebInfo" "" '^cmake -S \. -B build( -G Ninja)? -DCMAKE_BUILD_TYPE=RelWithDebInfo$'
run_case "nothing asked: only built" "TARGETS=orv" "" -
grep -q -- '--target orv' "$CALLS" || { echo "FAIL the targets asked are not built"; failed=1; }
run_case "a build type and options given later are applied" \
  "BUILD_TYPE=Release" "-DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF" \
  '^cmake -S \. -B build -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF$'
run_case "the same again: the cache holds them" \
  "BUILD_TYPE=Release" "-DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF" -
run_case "one option changed: configured with all given" \
  "" "-DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH:BOOL=ON" '^cmake -S \. -B build -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH:BOOL=ON$'
# (ORV_BUILD_BENCH, a cached name it begins, holds ON.)
run_case "a name that only begins another cached one is new" \
  "" "-DORV_BUILD=ON" '^cmake -S \. -B build -DORV_BUILD=ON$'
run_case "an argument other than -D is CMake's to judge" \
  "" "-Wno-dev" '^cmake -S \. -B build -Wno-dev$'
run_case "the build type alone changed" "BUILD_TYPE=Debug" "" '^cmake -S \. -B build -DCMAKE_BUILD_TYPE=Debug$'

# The compile jobs: every core unless JOBS says how many.
jobs_case() {
  local title=$1 env=$2 want=$3
  : > "$CALLS"
  (cd "$work/tree" && env -u BUILD_TYPE -u TARGETS -u JOBS $env bash scripts/build.sh > "$work/out" 2>&1) ||
    { echo "FAIL $title: build.sh failed"; cat "$work/out"; failed=1; return; }
  if grep -qx -- "cmake --build build --parallel $want" "$CALLS"; then
    echo "ok   $title"
  else
    echo "FAIL $title: expected 'cmake --build build --parallel $want', got: $(grep -- '--build' "$CALLS" || echo none)"
    failed=1
  fi
}
jobs_case "JOBS unset: every core" "" "$(nproc)"
jobs_case "JOBS=2: two compile jobs" "JOBS=2" 2
for bad in 0 two -3; do
  : > "$CALLS"
  if (cd "$work/tree" && env -u BUILD_TYPE -u TARGETS JOBS="$bad" bash scripts/build.sh > "$work/out" 2>&1); then
    echo "FAIL JOBS='$bad' was taken"; failed=1
  elif [ -s "$CALLS" ] || ! grep -q "JOBS is '$bad'; it must be a whole number of jobs, 1 or more" "$work/out"; then
    echo "FAIL JOBS='$bad': cmake called or no clear message"; cat "$work/out" "$CALLS"; failed=1
  else
    echo "ok   JOBS='$bad' refused, and said why"
  fi
done
exit "$failed"
