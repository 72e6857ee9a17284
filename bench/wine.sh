#!/usr/bin/env bash
# Times the Windows build under wine against one cmd.exe per file, each
# renaming one subtask set of N files in a fresh folder. N defaults to 200:
# under wine, a process that calls system() more than 255 times sees the
# later calls fail, and wine's own name lookup makes every rename slower as
# the folder grows, which real Windows file systems do not.
# usage: bench/wine.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-200}
out=build/bench-wine
mkdir -p "$out"
cmake --preset windows >/dev/null && cmake --build --preset windows --target renumber >/dev/null
x86_64-w64-mingw32-g++-posix -O2 -static -o "$out/system_per_file.exe" bench/system_per_file.cpp
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX="$PWD/build/windows/wine"
exe=$PWD/build/windows/renumber.exe

fresh() { # N
  local n=$1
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
fresh "$n"; tool=$(printf '1 0 1 %d\n' "$n" | seconds wine "$exe")
[ -e "$out/data/.$n.in" ] || { echo "bench/wine.sh: renumber.exe did not rename all files" >&2; exit 1; }
fresh "$n"; cmd=$(seconds wine "$PWD/$out/system_per_file.exe" "$n")
[ -e "$out/data/.$n.in" ] || { echo "bench/wine.sh: system_per_file.exe did not rename all files" >&2; exit 1; }
rm -rf "$out/data"

printf '| files | contender | whole run | time per file |\n|---:|---|---:|---:|\n'
awk -v n="$n" -v tool="$tool" -v cmd="$cmd" 'BEGIN {
  printf "| %d | renumber.exe under wine | %.2f s | %.2f ms |\n", n, tool, tool / n * 1e3
  printf "| %d | one cmd /c ren per file under wine | %.2f s | %.2f ms |\n", n, cmd, cmd / n * 1e3
  printf "renumber.exe is %.0fx faster, wine start-up included\n", cmd / tool
}'
