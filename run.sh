#!/usr/bin/env bash
# Installs what is missing, builds the four programs and the program folder build/app (not the
# tests: ./test.sh builds those) and starts one program on a demo data folder (build/demo) with
# its own settings folder:
#   ./run.sh [-- ARGS]           the entry program (dorvelin), ARGS passed on
#   ./run.sh dorvelin [ARGS]     the same
#   ./run.sh dorvel [ARGS]       the output program
#   ./run.sh dorvelol [ARGS]     the online alarm
#   ./run.sh dorvmemo [ARGS]     the scheduler
set -euo pipefail
cd "$(dirname "$0")"

programm=dorvelin
case ${1:-} in
  dorvelin|dorvel|dorvelol|dorvmemo) programm=$1; shift ;;
  --) shift ;;
esac

./scripts/install-packages.sh
./scripts/build.sh build --target quendra_programme

demo=build/demo
if [ ! -d "$demo" ]; then
  mkdir -p "$demo/daten" "$demo/windows"
  cp -r data/demo/. "$demo/daten/" 2>/dev/null || true
fi
export QUENDRA_WINDIR="$PWD/$demo/windows"
export QUENDRA_APPDIR="$PWD/build/app"
# The programs are German: without a locale of its own the demo runs with German regional
# settings (numbers and dates), so it does not open with the regional-settings reminder.
# C.UTF-8 for the characters, since a German locale need not be installed for that.
if [ -z "${LC_ALL:-}" ]; then
  case ${LANG:-} in
    ""|C|C.*|POSIX) export LANG=de_DE.UTF-8 LC_CTYPE=C.UTF-8 ;;
  esac
fi
# The demo names its data folder in its own settings ([Dorvel] DirData in its Quendra.ini),
# so the program folder keeps no setting of the demo. Earlier versions wrote it there.
# [Dorvel] Dir, the program folder, is what the entry and output programs record when they
# end; the scheduler finds the output program through it, also when it is started first.
if grep -qs "$demo/daten" build/app/DudUvuvi.ini; then rm -f build/app/DudUvuvi.ini; fi
python3 - "$QUENDRA_WINDIR/Quendra.ini" "$PWD/$demo/daten" "$QUENDRA_APPDIR" <<'PY'
import re, sys
path, folder, appdir = sys.argv[1:4]
try:
    text = open(path, 'rb').read().decode('cp1252')
except FileNotFoundError:
    text = ''
changed = False
for key, value in (('DirData', folder), ('Dir', appdir)):
    if re.search(r'(?im)^\s*' + key + r'\s*=', text):
        continue
    line = key + '=' + value + '\r\n'
    m = re.search(r'(?im)^\[Dorvel\][^\n]*\n', text)
    text = text[:m.end()] + line + text[m.end():] if m else text + '[Dorvel]\r\n' + line
    changed = True
if changed:
    open(path, 'wb').write(text.encode('cp1252', 'replace'))
PY

if [ -x "build/app/$programm" ]; then
  exec "build/app/$programm" "$@"
else
  echo "Das Programm $programm ist nicht gebaut." >&2
  exit 1
fi
