#!/usr/bin/env bash
# Installs what is missing, builds, lays out build/app and starts the entry program on a
# demo data folder (build/demo) with its own settings folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh
./scripts/build.sh build

demo=build/demo
if [ ! -d "$demo" ]; then
  mkdir -p "$demo/daten" "$demo/windows"
  cp -r data/demo/. "$demo/daten/" 2>/dev/null || true
fi
export QUENDRA_WINDIR="$PWD/$demo/windows"
export QUENDRA_APPDIR="$PWD/build/app"
# The demo uses its own data folder.
printf '[Ordner]\r\nDirData=%s\r\n' "$PWD/$demo/daten" > build/app/DudUvuvi.ini

echo "Gebaut: $(cd build/app && ls -1 dorvelin dorvel dorvelol dorvmemo 2>/dev/null | tr '\n' ' ')"
if [ -x build/app/dorvelin ]; then
  exec build/app/dorvelin "$@"
else
  echo "Das Eingabeprogramm ist noch nicht gebaut."
fi
