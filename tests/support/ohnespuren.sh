#!/bin/sh
# Test: the command (a test program) passes and leaves nothing in /dev/shm or the temporary
# folder. It runs in a mount namespace of its own with an empty /dev/shm and an empty
# temporary folder, so that other runs on the machine do not count; without namespaces the
# test is skipped (exit 77). The command runs as root of the namespace: give it tests that do
# not rely on being refused access.
# ohnespuren.sh <work folder> <command> [arguments]
set -eu
if [ "${QUENDRA_SPUREN_INNEN:-}" != 1 ]; then
  if ! unshare --user --map-root-user --mount true 2> /dev/null; then
    echo "Keine eigenen Namensräume (unshare): Test übersprungen." >&2
    exit 77
  fi
  QUENDRA_SPUREN_INNEN=1 exec unshare --user --map-root-user --mount sh "$0" "$@"
fi
arbeit=$1
shift
mount -t tmpfs quendra-spuren /dev/shm
rm -rf "$arbeit"
mkdir -p "$arbeit/tmp" "$arbeit/laufzeit"
chmod 700 "$arbeit/laufzeit"
# Qt makes its runtime folder in the temporary folder when the session names none.
TMPDIR=$arbeit/tmp XDG_RUNTIME_DIR=$arbeit/laufzeit
export TMPDIR XDG_RUNTIME_DIR
set +e
"$@"
ergebnis=$?
set -e
if [ -n "$(ls -A /dev/shm)" ] || [ -n "$(ls -A "$TMPDIR")" ]; then
  echo "FEHLER: $1 hinterlässt:" >&2
  ls -AR /dev/shm "$TMPDIR" >&2
  exit 1
fi
rm -rf "$arbeit"
exit "$ergebnis"
