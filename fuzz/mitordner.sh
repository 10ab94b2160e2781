#!/bin/sh
# Runs a command with a folder of its own for the fuzz targets' temporary installations and
# removes the folder when the command has ended, however it ended. The targets cannot do that
# themselves: libFuzzer leaves through _Exit on SIGUSR1, SIGINT, a finding or a deadly signal,
# which skips every clean-up of the process.
# mitordner.sh <command> [arguments]
# The command sees the folder as QUENDRA_FUZZ_ORDNER (each target process makes its own
# installation inside it) and as TMPDIR.
set -eu
basis=/dev/shm
if [ ! -d "$basis" ] || [ ! -w "$basis" ]; then
  basis=${TMPDIR:-/tmp}
fi
ordner=$(mktemp -d "$basis/quendra-fuzz-XXXXXX")
kind=
aufraeumen() {
  # Ended by a signal while the command runs: end the command first, then remove.
  if [ -n "$kind" ]; then
    kill "$kind" 2> /dev/null || true
    wait "$kind" 2> /dev/null || true
  fi
  rm -rf "$ordner"
}
trap aufraeumen EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
export QUENDRA_FUZZ_ORDNER="$ordner" TMPDIR="$ordner"
"$@" &
kind=$!
set +e
wait "$kind"
ergebnis=$?
kind=
exit "$ergebnis"
