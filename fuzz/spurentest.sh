#!/bin/sh
# Test: a fuzz target run as ctest runs it (kurzlauf.sh) leaves nothing in /dev/shm or the
# temporary folder, however the run ends: the search ended by SIGUSR1, the corpus alone
# (-runs=0), a deadly signal in the middle of the search; and run by hand with a time budget.
# Runs in a mount namespace of its own with an empty /dev/shm and temporary folder, so that
# other runs on the machine do not count; without namespaces it is skipped (exit 77).
# spurentest.sh <target> <corpus folder> <work folder>
set -eu
hier=$(cd "$(dirname "$0")" && pwd)
ziel=$1 korpus=$2 arbeit=$3

if [ "${QUENDRA_SPUREN_INNEN:-}" != 1 ]; then
  if ! unshare --user --map-root-user --mount true 2> /dev/null; then
    echo "Keine eigenen Namensräume (unshare): Test übersprungen." >&2
    exit 77
  fi
  QUENDRA_SPUREN_INNEN=1 exec unshare --user --map-root-user --mount sh "$0" "$@"
fi

mount -t tmpfs quendra-spuren /dev/shm
rm -rf "$arbeit"
mkdir -p "$arbeit/tmp"
TMPDIR=$arbeit/tmp
export TMPDIR
fehler=0

# What is left in /dev/shm and the temporary folder; nothing, after each run.
pruefen() {
  if [ -n "$(ls -A /dev/shm)$(ls -A "$TMPDIR")" ]; then
    echo "FEHLER: $1 hinterlässt:" >&2
    ls -AR /dev/shm "$TMPDIR" >&2
    fehler=1
    rm -rf /dev/shm/* "$TMPDIR"/* "$TMPDIR"/.[!.]* 2> /dev/null || true
  fi
}

# Waits (up to a minute) until the condition command holds.
warten() {
  i=0
  while ! "$@"; do
    i=$((i + 1))
    [ "$i" -lt 600 ] || return 1
    sleep 0.1
  done
}

# The target's process below the given process.
zielprozess() {
  for kind in $(ps -o pid= --ppid "$1" 2> /dev/null); do
    if [ "$(readlink "/proc/$kind/exe" 2> /dev/null)" = "$(readlink -f "$ziel")" ]; then
      echo "$kind"
      return 0
    fi
    zielprozess "$kind" && return 0
  done
  return 1
}

sucht() {
  grep -qs INITED "$arbeit/absturz/protokoll.txt"
}

# The search ended by SIGUSR1 after a second, as every fuzz test under ctest ends.
"$hier/kurzlauf.sh" "$ziel" "$korpus" "$arbeit/usr1" 1 2> "$arbeit/usr1.txt" || {
  echo "FEHLER: kurzlauf.sh (SIGUSR1) endet mit $?" >&2; cat "$arbeit/usr1.txt" >&2; fehler=1; }
pruefen "Suche bis SIGUSR1"

# The corpus alone.
"$hier/kurzlauf.sh" "$ziel" "$korpus" "$arbeit/runs0" 0 > "$arbeit/runs0.txt" 2>&1 || {
  echo "FEHLER: kurzlauf.sh (-runs=0) endet mit $?" >&2; cat "$arbeit/runs0.txt" >&2; fehler=1; }
pruefen "Korpus allein"

# A deadly signal while the target searches (as a crash ends it): the run fails, and still
# leaves nothing.
"$hier/kurzlauf.sh" "$ziel" "$korpus" "$arbeit/absturz" 60 > "$arbeit/absturz.txt" 2>&1 &
lauf=$!
if warten sucht && warten zielprozess "$lauf" > /dev/null; then
  kill -SEGV "$(zielprozess "$lauf")"
else
  echo "FEHLER: die Suche beginnt nicht" >&2
  fehler=1
  kill "$lauf" 2> /dev/null || true
fi
if wait "$lauf"; then
  echo "FEHLER: ein Absturz ist kein Fehlschlag" >&2
  fehler=1
fi
pruefen "Absturz"

# By hand with a time budget, without the script: libFuzzer ends through exit().
mkdir -p "$arbeit/hand"
"$ziel" -max_total_time=2 "$arbeit/hand" "$korpus" > "$arbeit/hand.txt" 2>&1 || {
  echo "FEHLER: Lauf von Hand endet mit $?" >&2; cat "$arbeit/hand.txt" >&2; fehler=1; }
pruefen "Lauf von Hand mit Zeitgrenze"

# The work folder stays for a look only when something was left.
if [ "$fehler" = 0 ]; then
  rm -rf "$arbeit"
fi
exit "$fehler"
