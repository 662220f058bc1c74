#!/usr/bin/env bash
# Configures and builds one build type into build/<name>/.
#   scripts/build.sh [release|asan|tsan|bench]
# Suites of the tsan build run with TSAN_OPTIONS=suppressions=$PWD/tests/tsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

kind=${1:-release}
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLC_BUILD_TESTS=OFF) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DLC_SANITIZE=ON -DLC_BUILD_TESTS=ON) ;;
  tsan)    flags=(-DCMAKE_BUILD_TYPE=Debug -DLC_SANITIZE_THREAD=ON -DLC_BUILD_TESTS=ON) ;;
  bench)   flags=(-DCMAKE_BUILD_TYPE=Release -DLC_BUILD_TESTS=OFF -DLC_BUILD_BENCH=ON) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac

cmake -S . -B "build/$kind" -G Ninja "${flags[@]}" >/dev/null
cmake --build "build/$kind" --parallel "$(nproc)"
