#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into its own folder
# (default build-asan) and runs the whole test suite there, fuzz corpora included. Built
# without optimisation: it halves the build time, and the sanitizers miss nothing for it.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}
./scripts/build.sh "$dir" -DQUENDRA_SANITIZE=ON -DQUENDRA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
export QT_QPA_PLATFORM=offscreen
# verify_asan_link_order=0: whole-program tests run the programs under faketime, whose
# preloaded library comes before the sanitizer runtime. Leak checking stays on.
export ASAN_OPTIONS=${ASAN_OPTIONS:-verify_asan_link_order=0:detect_stack_use_after_return=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
