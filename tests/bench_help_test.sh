#!/usr/bin/env bash
# bench/run.sh --help (and -h) prints how to call it and exits 0 without
# building or timing anything: cmake, first on PATH here, must not be called.
# usage: bench_help_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\ntouch "%s/called"\nexit 1\n' "$work" >"$work/bin/cmake"
chmod +x "$work/bin/cmake"
for flag in --help -h; do
  out=$(PATH=$work/bin:$PATH bash "$source_dir/bench/run.sh" --runs 1 "$flag")
  grep -q '^Usage: bench/run.sh' <<<"$out" || { echo "$flag printed no usage: $out" >&2; exit 1; }
  [ ! -e "$work/called" ] || { echo "$flag went on to build" >&2; exit 1; }
done
