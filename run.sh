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
# The demo names its data folder in its own settings ([Dorvel] DirData in its Quendra.ini),
# so the program folder keeps no setting of the demo. Earlier versions wrote it there.
if grep -qs "$demo/daten" build/app/DudUvuvi.ini; then rm -f build/app/DudUvuvi.ini; fi
python3 - "$QUENDRA_WINDIR/Quendra.ini" "$PWD/$demo/daten" <<'PY'
import re, sys
path, folder = sys.argv[1], sys.argv[2]
try:
    text = open(path, 'rb').read().decode('cp1252')
except FileNotFoundError:
    text = ''
if not re.search(r'(?im)^\s*DirData\s*=', text):
    line = 'DirData=' + folder + '\r\n'
    m = re.search(r'(?im)^\[Dorvel\][^\n]*\n', text)
    text = text[:m.end()] + line + text[m.end():] if m else text + '[Dorvel]\r\n' + line
    open(path, 'wb').write(text.encode('cp1252', 'replace'))
PY

echo "Gebaut: $(cd build/app && ls -1 dorvelin dorvel dorvelol dorvmemo 2>/dev/null | tr '\n' ' ')"
if [ -x build/app/dorvelin ]; then
  exec build/app/dorvelin "$@"
else
  echo "Das Eingabeprogramm ist noch nicht gebaut."
fi
