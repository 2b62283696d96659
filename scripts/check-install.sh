#!/usr/bin/env bash
# Installs a build folder for real and checks what it installed (scripts/test.sh runs it
# on the test build once the run command's targets are built, before anything else is):
# `cmake --install` into a scratch root (DESTDIR, prefix /usr), which fails on any file or
# folder an install rule takes that the build did not make; every file the package holds
# (scripts/package-files.sh, the list scripts/check-package.sh checks the package
# against); the menu entry (desktop-file-validate) and the metainfo (appstreamcli
# validate), each without an error or a warning; the program each menu entry's TryExec
# and Exec name, found in the installed tree as a menu finds it; and the installed
# program, started by its command on a fresh home with no display (the offscreen
# platform), as on a player's first start: it shows its window and paints the board,
# asks for the player's name, maps its two modules from the folder it was installed in
# (the audio output at the start, the chart dialogs once the splash has gone) and
# nothing of the build folder, and writes nothing into the installed tree; then it is
# ended. Says each fault found, and fails on any.
#
#   scripts/check-install.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd) || exit 1
source "$(dirname "$0")/package-files.sh"
scratch=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
root=$scratch/root
usr=$root/usr
faults=0
fault() { echo "check-install: $*" >&2; faults=1; }

if ! DESTDIR=$root cmake --install "$build" --prefix /usr > "$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  echo "check-install: cmake --install $build failed" >&2
  exit 1
fi

# The files, and the command a link to the program that holds wherever the tree lies.
command=$usr/$orv_command
if [ ! -L "$command" ]; then
  fault "/usr/$orv_command is not a link"
elif [[ $(readlink "$command") = /* ]]; then
  fault "/usr/$orv_command leads to an absolute path, $(readlink "$command")"
elif [ "$(readlink -f "$command")" != "$(readlink -f "$usr/$orv_program_dir/orv")" ]; then
  fault "/usr/$orv_command leads to $(readlink "$command"), not to /usr/$orv_program_dir/orv"
fi
for f in "${orv_files[@]}"; do
  [ -f "$usr/$f" ] || fault "not installed: /usr/$f"
done
for size in "${orv_icon_sizes[@]}"; do
  [ -f "$usr/$(orv_icon "$size")" ] || fault "not installed: the ${size}px icon, /usr/$(orv_icon "$size")"
done

# The menu entry and the metainfo, as the desktop's menus and software centres read them.
desktop=$usr/share/applications/$orv_id.desktop
if [ -f "$desktop" ]; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fault "desktop-file-validate refuses the menu entry: $out"
  [ -z "$out" ] || fault "desktop-file-validate on the menu entry: $out"
fi
# What each installed menu entry starts, found as a menu finds it: TryExec (a menu leaves
# out an entry whose TryExec it does not find) and the program of each Exec. An absolute
# path must be a program in the installed tree; a bare name is looked for, as PATH would,
# in the folders of the default PATH within it (/usr/bin and /usr/games among them);
# any other value (a relative path such as "games/orv") a menu finds only from a folder
# it happens to run in, and desktop-file-validate lets it pass.
menu_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/local/games:/usr/games
# The value of a key with the entry format's escapes read (\s a space, \t, \n, \r, \\).
entry_value() {
  local v=$1 out= i
  for ((i = 0; i < ${#v}; i++)); do
    if [ "${v:i:1}" = '\' ] && [ $((i + 1)) -lt ${#v} ]; then
      i=$((i + 1))
      case ${v:i:1} in
        s) out+=' ' ;; t) out+=$'\t' ;; n) out+=$'\n' ;; r) out+=$'\r' ;; '\') out+='\' ;;
        *) out+='\'${v:i:1} ;;  # the Exec value's own quoting
      esac
    else
      out+=${v:i:1}
    fi
  done
  printf '%s' "$out"
}
# The program of an Exec value: its first argument, unquoted where it stands in double
# quotes (inside which \", \`, \$ and \\ stand for the character).
exec_program() {
  local v=$1 out= i
  if [ "${v:0:1}" != '"' ]; then
    printf '%s' "${v%%[[:space:]]*}"
    return
  fi
  for ((i = 1; i < ${#v}; i++)); do
    case ${v:i:1} in
      '\') i=$((i + 1)); out+=${v:i:1} ;;
      '"') break ;;
      *) out+=${v:i:1} ;;
    esac
  done
  printf '%s' "$out"
}
# Why a menu would not find the program NAME in the installed tree (nothing where it does).
menu_misses() {
  local name=$1 d
  case $name in
    "") echo "names no program" ;;
    /*) [ -f "$root$name" ] && [ -x "$root$name" ] || echo "$name is no program installed" ;;
    */*) echo "$name is a relative path, which a menu finds only from the folder it happens to run in" ;;
    *)
      for d in ${menu_path//:/ }; do
        [ -f "$root$d/$name" ] && [ -x "$root$d/$name" ] && return
      done
      echo "no program $name is installed in a folder of the default PATH ($menu_path)" ;;
  esac
}
entries=0
for entry in "$usr"/share/applications/*.desktop; do
  [ -f "$entry" ] || continue
  entries=$((entries + 1))
  group=
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line =~ ^\[(.*)\]$ ]]; then
      group=${BASH_REMATCH[1]}
    elif [[ $line =~ ^(TryExec|Exec)[[:space:]]*=[[:space:]]*(.*)$ ]]; then
      key=${BASH_REMATCH[1]} raw=${BASH_REMATCH[2]}
      value=$(entry_value "$raw")
      [ "$group" = "Desktop Entry" ] || { [ "$key" = Exec ] && [[ $group == "Desktop Action "* ]]; } || continue
      if [ "$key" = TryExec ]; then
        program=$value then="a menu leaves the entry out"
      else
        program=$(exec_program "$value") then="a menu starts nothing from it"
      fi
      why=$(menu_misses "$program")
      [ -z "$why" ] || fault "the menu entry ${entry#"$root"}, [$group] $key=$raw: $why, so $then"
    fi
  done < "$entry"
done
[ "$entries" -gt 0 ] || fault "no menu entry installed in /usr/share/applications"
metainfo=$usr/share/metainfo/$orv_id.metainfo.xml
if [ -f "$metainfo" ]; then
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fault "appstreamcli validate refuses the metainfo: $out"
  ! grep -qE '^[EW]: ' <<< "$out" || fault "appstreamcli validate on the metainfo: $out"
fi

# The program, started as the menu starts it: by its command, on a home of its own.
program_dir=$(readlink -f "$usr/$orv_program_dir")
if [ -x "$command" ]; then
  home=$scratch/home
  mkdir -p "$home/config" "$home/data" "$home/cache" "$home/tmp"
  before=$(cd "$root" && find . | sort)
  trace=$scratch/trace
  env -u ORV_DATA_DIR HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    XDG_CACHE_HOME="$home/cache" TMPDIR="$home/tmp" QT_QPA_PLATFORM=offscreen ORV_STARTUP_TRACE=1 \
    "$command" > /dev/null 2> "$trace" &
  pid=$!
  # What a start shows, each by a line of its trace or a module in its memory map.
  awaited=("the board painted" "the player's name asked for" "the audio output's module loaded"
           "the chart dialogs' module loaded")
  seen() {
    case "$1" in
      "the board painted") grep -qE '^orv-trace (dealt-)?board-painted ' "$trace" ;;
      "the player's name asked for") grep -q '^orv-trace window-exposed:orv::TfplayerName ' "$trace" ;;
      "the audio output's module loaded") grep -qxF "$program_dir/liborv_audio.so" <<< "$mapped" ;;
      "the chart dialogs' module loaded") grep -q '^orv-trace charts-loaded ' "$trace" &&
                                           grep -qxF "$program_dir/liborv_charts.so" <<< "$mapped" ;;
    esac
  }
  # Waited for until all are seen, the program ends, or it says it found no chart
  # dialogs' module (a start under a debug build on a busy machine may take a minute).
  deadline=$((SECONDS + 180))
  mapped=
  while :; do
    # The files mapped into the process, one a line.
    mapped=$(awk 'NF >= 6 { print $6 }' "/proc/$pid/maps" 2>/dev/null | sort -u)
    missing=()
    for a in "${awaited[@]}"; do seen "$a" || missing+=("$a"); done
    [ ${#missing[@]} -eq 0 ] && break
    grep -q '^orv-trace charts-not-loaded ' "$trace" && break
    kill -0 "$pid" 2>/dev/null || break
    [ $SECONDS -lt $deadline ] || break
    sleep 0.2
  done
  if [ ${#missing[@]} -gt 0 ]; then
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      how="it ended (exit code $?) first"
    elif grep -q '^orv-trace charts-not-loaded ' "$trace"; then
      how="it found no chart dialogs' module"
    else
      how="not within 180 s"
    fi
    for a in "${missing[@]}"; do fault "the installed program's start: not seen: $a ($how)"; done
    sed 's/^/  /' "$trace" >&2
  fi
  if [ -n "$mapped" ]; then
    grep -qxF "$program_dir/orv" <<< "$mapped" || fault "the program running is not the one installed in /usr/$orv_program_dir"
    ! grep -qF "$build/" <<< "$mapped" || fault "files of the build folder are mapped: $(grep -F "$build/" <<< "$mapped")"
  fi
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  [ "$(cd "$root" && find . | sort)" = "$before" ] || fault "the program changed the installed tree: $(diff <(echo "$before") <(cd "$root" && find . | sort))"
fi

[ "$faults" = 0 ] || exit 1
echo "check-install: $build installs, its $(( ${#orv_files[@]} + ${#orv_icon_sizes[@]} + 1 )) files are there, the menu entry and the metainfo validate, the menu entry's TryExec and Exec name the installed command, the installed program starts and loads its modules"
