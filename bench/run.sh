#!/usr/bin/env bash
# Builds renumber and the benchmark, optimised, and runs it. Extra arguments
# go to the benchmark, e.g. --sizes 1000,10000 --runs 3. Perl's rename is
# timed when it is installed (Debian's rename package), as /usr/bin/rename or
# wherever PERL_RENAME names it; without it the other contenders are timed.
set -euo pipefail
cd "$(dirname "$0")/.."
perl_rename=${PERL_RENAME:-/usr/bin/rename}
perl=()
if "$perl_rename" --version 2>/dev/null | grep -q 'File::Rename'; then
  perl=(--perl-rename "$perl_rename")
else
  echo "bench/run.sh: $perl_rename is not perl's rename, so it is left out and the others" \
    "are timed; on Debian or Ubuntu install it with: sudo apt-get install rename" >&2
fi
cmake --workflow --preset bench >/dev/null
exec build/bench/bench/bench --renumber build/bench/renumber --floor build/bench/bench/floor \
  --shell build/bench/bench/system_per_file --work build/bench/work "${perl[@]}" "$@"
