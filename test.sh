#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, then builds with clang and runs the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, with a short fuzzing
# run of every fuzz target (scripts/sanitize.sh).
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh
./scripts/build.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
./scripts/sanitize.sh build-asan
