#!/usr/bin/env bash
# Builds renumber and the benchmark, optimised, and runs it. Extra arguments
# go to the benchmark, e.g. --sizes 1000,10000 --runs 3, or --layout mixed
# --work /mnt/tmpfs to time a flat set and ten subtasks on a tmpfs. Perl's rename is
# timed when it is installed (Debian's rename package), as /usr/bin/rename or
# wherever PERL_RENAME names it; without it the other contenders are timed.
# Where FUSE and bindfs are at hand, the work folder is also seen through
# bindfs, which has no no-replace rename, to time renumber's fallback there;
# the view is taken down again however the benchmark ends. The start-up table
# also times the same build with the C++ runtime as a shared library.
set -euo pipefail
cd "$(dirname "$0")/.."
for arg in "$@"; do
  case $arg in
    -h | --help)
      cat <<'USAGE'
Usage: bench/run.sh [--sizes N,N,...] [--runs R] [--layout single|mixed] [--work DIR]
                    [--shell-max N] [--startup-runs R]
Builds renumber and the benchmark (the bench preset), then times renumber against
the floor (one no-replace rename per file), perl's rename, a python loop and a
shell loop, and prints the tables. Defaults: --sizes 1000,10000,100000,1000000
--runs 5 --layout single --work build/bench-work --shell-max 10000.
PERL_RENAME names perl's rename where it is not /usr/bin/rename.
USAGE
      exit 0
      ;;
  esac
done
perl_rename=${PERL_RENAME:-/usr/bin/rename}
perl=()
if "$perl_rename" --version 2>/dev/null | grep -q 'File::Rename'; then
  perl=(--perl-rename "$perl_rename")
else
  echo "bench/run.sh: $perl_rename is not perl's rename, so it is left out and the others" \
    "are timed; on Debian or Ubuntu install it with: sudo apt-get install rename" >&2
fi
cmake --workflow --preset bench >/dev/null
cmake --preset bench -B build/bench-shared -DRENUMBER_STATIC_RUNTIME=OFF >/dev/null
cmake --build build/bench-shared --target renumber >/dev/null

work=$PWD/build/bench/work
# The timed runs keep their records in the build folder, not the user's.
export XDG_STATE_HOME=$PWD/build/bench/state
view=$PWD/build/bench/work-through-bindfs
mkdir -p "$work"
fallback=()
daemon=
bench=
take_down() {
  if [ -n "$bench" ]; then
    kill "$bench" 2>/dev/null || true
    wait "$bench" 2>/dev/null || true
  fi
  if mountpoint -q "$view" 2>/dev/null; then
    umount "$view" 2>/dev/null || fusermount -u "$view" 2>/dev/null || umount -l "$view"
  fi
  if [ -n "$daemon" ]; then wait "$daemon" 2>/dev/null || true; fi
  rmdir "$view" 2>/dev/null || true
}
trap take_down EXIT
trap 'exit 130' INT TERM HUP

if [ -r /dev/fuse ] && [ -w /dev/fuse ] && command -v bindfs >/dev/null; then
  mkdir -p "$view"
  bindfs -f "$work" "$view" &
  daemon=$!
  for _ in $(seq 100); do
    if mountpoint -q "$view" || ! kill -0 "$daemon" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if mountpoint -q "$view"; then
    fallback=(--fallback-view "$view")
  else
    kill "$daemon" 2>/dev/null || true
    echo "bench/run.sh: bindfs did not mount; the fallback is not timed" >&2
  fi
else
  echo "bench/run.sh: no FUSE (/dev/fuse) or no bindfs (Debian's bindfs): the fallback is not timed" >&2
fi

# In the background, so that a signal to this script takes the view down at once.
build/bench/bench/bench --renumber build/bench/renumber --floor build/bench/bench/floor \
  --shell build/bench/bench/system_per_file --work "$work" \
  --renumber-shared build/bench-shared/renumber "${fallback[@]}" "${perl[@]}" "$@" &
bench=$!
status=0
wait "$bench" || status=$?
bench=
exit "$status"
