#!/usr/bin/env bash
# Configures and builds one build type into build/<name>/.
#   scripts/build.sh [release|asan|tsan|bench|fuzz]
# Suites of the tsan build run with TSAN_OPTIONS=suppressions=$PWD/tests/tsan.supp.
#
# Compilers: the program, its benchmarks and the thread-checked build are built with
# GCC, the compiler of the platform's own packages. The test build (asan) and the
# fuzz build use Clang 19, so every test run checks that the code builds with a
# second compiler, and the sanitizers and libFuzzer come from one toolchain.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

kind=${1:-release}
gcc=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++)
clang=(-DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19)
case "$kind" in
  release) flags=("${gcc[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLC_BUILD_TESTS=OFF) ;;
  # The test build compiles the benchmarks too, so that a change that breaks one fails there.
  asan)    flags=("${clang[@]}" -DCMAKE_BUILD_TYPE=Debug -DLC_SANITIZE=ON -DLC_BUILD_TESTS=ON -DLC_BUILD_BENCH=ON) ;;
  tsan)    flags=("${gcc[@]}" -DCMAKE_BUILD_TYPE=Debug -DLC_SANITIZE_THREAD=ON -DLC_BUILD_TESTS=ON) ;;
  bench)   flags=("${gcc[@]}" -DCMAKE_BUILD_TYPE=Release -DLC_BUILD_TESTS=OFF -DLC_BUILD_BENCH=ON) ;;
  fuzz)    flags=("${clang[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLC_SANITIZE=ON -DLC_FUZZ=ON -DLC_BUILD_TESTS=OFF) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac

cmake -S . -B "build/$kind" -G Ninja "${flags[@]}" >/dev/null
cmake --build "build/$kind" --parallel "$(nproc)"
