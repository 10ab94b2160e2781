#!/usr/bin/env bash
# Configures (once) and builds into the given folder. "--target NAME" builds only that target
# (repeatable); the other arguments go to cmake when it configures.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
config=()
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --target) targets+=(--target "$2"); shift 2 ;;
    *) config+=("$1"); shift ;;
  esac
done
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${config[@]}"
fi
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
