#!/bin/sh
# The fuzz target under ctest: every input of its corpus once, then new inputs for the given
# seconds, starting from a copy of the corpus (libFuzzer adds what it finds to the folder it is
# given). A finding is kept in the work folder.
# kurzlauf.sh <target> <corpus folder> <work folder> <seconds>
set -eu
ziel=$1 korpus=$2 ordner=$3 sekunden=$4
rm -rf "$ordner"
mkdir -p "$ordner/korpus"
if [ -d "$korpus" ]; then
  cp -R "$korpus/." "$ordner/korpus/"
fi
optionen="-timeout=60 -print_final_stats=1 -artifact_prefix=$ordner/"
anfang=$(date +%s)
"$ziel" -runs=0 $optionen "$ordner/korpus"
[ "$sekunden" -gt 0 ] || exit 0
# libFuzzer counts its time from the start and reads the corpus again first: the search gets
# the given seconds on top of that.
dauer=$(( $(date +%s) - anfang + sekunden ))
exec "$ziel" -max_total_time="$dauer" $optionen "$ordner/korpus"
