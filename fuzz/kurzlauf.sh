#!/bin/sh
# The fuzz target under ctest: every input of its corpus once, then new inputs for the given
# seconds, starting from a copy of the corpus (libFuzzer adds what it finds to the folder it is
# given). A finding is kept in the work folder.
# kurzlauf.sh <target> <corpus folder> <work folder> <seconds>
set -eu
# The target's temporary installation lives in a folder that mitordner.sh removes after the
# run, however it ends (the SIGUSR1 below ends libFuzzer without any clean-up of its own).
if [ -z "${QUENDRA_FUZZ_ORDNER:-}" ]; then
  exec "$(dirname "$0")/mitordner.sh" "$0" "$@"
fi
ziel=$1 korpus=$2 ordner=$3 sekunden=$4
rm -rf "$ordner"
mkdir -p "$ordner/korpus"
if [ -d "$korpus" ]; then
  cp -R "$korpus/." "$ordner/korpus/"
fi
protokoll=$ordner/protokoll.txt
if [ "$sekunden" -le 0 ]; then
  exec "$ziel" -runs=0 -timeout=60 -artifact_prefix="$ordner/" "$ordner/korpus"
fi
# libFuzzer's own time limit counts from its start, and reading a large corpus can take longer
# than the search should: the search is ended (SIGUSR1, a clean end) the given seconds after
# libFuzzer reports the corpus read ("INITED").
"$ziel" -handle_usr1=1 -timeout=60 -print_final_stats=1 -artifact_prefix="$ordner/" "$ordner/korpus" \
  2> "$protokoll" &
pid=$!
while kill -0 "$pid" 2> /dev/null && ! grep -q INITED "$protokoll"; do
  sleep 1
done
# A target that ends by itself (a finding) ends the wait.
gewartet=0
while [ "$gewartet" -lt "$sekunden" ] && kill -0 "$pid" 2> /dev/null; do
  sleep 1
  gewartet=$((gewartet + 1))
done
kill -USR1 "$pid" 2> /dev/null || true
set +e
wait "$pid"
ergebnis=$?
cat "$protokoll" >&2
exit "$ergebnis"
