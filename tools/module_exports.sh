#!/bin/sh
# The program's symbols a module beside it uses: what the module leaves undefined, or
# defines as well (inline functions' statics, which must be one object), and the
# program's libraries define. Writes a dynamic list for the linker (exports them from
# the executable) and a response file of -Wl,--undefined options (takes them out of the
# static libraries even where nothing else in the executable calls them). The response
# file is the compiler driver's: clang reads an @file itself, also after -Xlinker.
#
#   module_exports.sh NM MODULE EXPORTS_LIST IMPORTS_OPTS LIBRARY...
set -eu
nm=$1 module=$2 exports=$3 imports=$4
shift 4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Only the program's own namespace: the module has its own copies of Qt's and the
# standard library's inline code.
"$nm" -D "$module" | awk '{print $NF}' | grep -F 3orv | sort -u > "$tmp/module"
"$nm" -g --defined-only "$@" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBRVWu]$/ {print $3}' | sort -u > "$tmp/hosts"
comm -12 "$tmp/module" "$tmp/hosts" > "$tmp/both"
{ echo "{"; sed 's/.*/  "&";/' "$tmp/both"; echo "};"; } > "$tmp/exports"
sed 's/^/-Wl,--undefined=/' "$tmp/both" > "$tmp/imports"
cp "$tmp/exports" "$exports"
cp "$tmp/imports" "$imports"
