#!/usr/bin/env bash
# Builds the benchmarks and runs each of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh bench
shopt -s nullglob
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
