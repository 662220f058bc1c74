#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# (with Clang, see build.sh) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh asan
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The test build is Clang's: its reports name their frames with its own symbolizer.
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-19/bin/llvm-symbolizer}
# The leak check does not scan thread-local storage: reading the dynamic TLS of the
# loaded plugins brings the check itself down now and then. Skipping it can only
# report more, never fewer, leaks.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:use_tls=0}
ctest --test-dir build/asan --output-on-failure --parallel "$(nproc)" "$@"
