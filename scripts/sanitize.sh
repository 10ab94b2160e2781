#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer into its own
# folder (default build-asan), the fuzz targets as libFuzzer binaries, and runs the whole test
# suite there: every fuzz target runs its corpus and then searches for new inputs for a few
# seconds (fuzz/CMakeLists.txt). clang's -fsanitize=undefined also checks conversions of
# floating-point values to integers. Built without optimisation: it halves the build time,
# and the sanitizers miss nothing for it.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}
# The compiler of a build folder is fixed when it is first configured.
if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^QUENDRA_FUZZ:BOOL=ON' "$dir/CMakeCache.txt"; then
  echo "$dir was configured without QUENDRA_FUZZ (an older GCC build?): remove it or name another folder." >&2
  exit 1
fi
CC=clang CXX=clang++ ./scripts/build.sh "$dir" -DQUENDRA_FUZZ=ON -DQUENDRA_SANITIZE=ON -DQUENDRA_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
export QT_QPA_PLATFORM=offscreen
# Whole-program tests run the programs under faketime, whose preloaded library comes before
# the sanitizer runtime (verify_asan_link_order=0) and sets itself up, allocating, at the first
# clock reading; allocator_release_to_os_interval_ms=-1 keeps the allocator from reading the
# clock while it holds its lock, which would then deadlock. Leak checking stays on.
export ASAN_OPTIONS=${ASAN_OPTIONS:-verify_asan_link_order=0:allocator_release_to_os_interval_ms=-1:detect_stack_use_after_return=1:strict_string_checks=1}
# Leaks that stay inside system libraries (libcups) are suppressed; the file says why.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
