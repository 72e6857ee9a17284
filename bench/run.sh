#!/usr/bin/env bash
# Builds renumber and the benchmark, optimised, and runs it. Extra arguments
# go to the benchmark, e.g. --sizes 1000,10000 --runs 3.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset bench >/dev/null
exec build/bench/bench/bench --renumber build/bench/renumber --floor build/bench/bench/floor \
  --shell build/bench/bench/system_per_file --work build/bench/work "$@"
