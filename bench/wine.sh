#!/usr/bin/env bash
# Times the Windows build under wine against one cmd.exe per file, on one
# subtask set of N files (default 1000), each run in a fresh folder.
# usage: bench/wine.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000}
out=build/bench-wine
mkdir -p "$out"
cmake --preset windows >/dev/null && cmake --build --preset windows --target renumber >/dev/null
x86_64-w64-mingw32-g++-posix -O2 -static -o "$out/cmd_per_file.exe" bench/cmd_per_file.cpp
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX="$PWD/build/windows/wine"
exe=$PWD/build/windows/renumber.exe

fresh() {
  rm -rf "$out/data" && mkdir "$out/data"
  (cd "$out/data" && for ((i = 1; i <= n; i++)); do : >"$(printf 'subtask1_%02d.txt' "$i")"; done)
}
seconds() { # command...: wall time in seconds
  local start end
  start=$(date +%s.%N)
  (cd "$out/data" && "$@") >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

wine wineboot --init >/dev/null 2>&1 || true
fresh; tool=$(printf '1 0 1 %d\n' "$n" | seconds wine "$exe")
[ -e "$out/data/.$n.in" ] || { echo "bench/wine.sh: renumber.exe did not rename all files" >&2; exit 1; }
fresh; cmd=$(seconds wine "$PWD/$out/cmd_per_file.exe" "$n")
[ -e "$out/data/.$n.in" ] || { echo "bench/wine.sh: cmd_per_file.exe did not rename all files" >&2; exit 1; }
rm -rf "$out/data"

printf '| files | contender | time per file |\n|---:|---|---:|\n'
awk -v n="$n" -v tool="$tool" -v cmd="$cmd" 'BEGIN {
  printf "| %d | renumber.exe under wine | %.1f us |\n", n, tool / n * 1e6
  printf "| %d | one cmd /c ren per file under wine | %.1f us |\n", n, cmd / n * 1e6
  printf "renumber.exe is %.0fx faster\n", cmd / tool
}'
