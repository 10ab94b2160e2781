#!/bin/sh
# A short fuzzing run of one libFuzzer target for ctest: every input of the corpus once, then
# new inputs for the given seconds. The corpus is copied first, as libFuzzer adds what it finds
# to the folder it is given; a finding is kept beside the copy.
# kurzlauf.sh <target> <corpus folder> <work folder> <seconds>
set -eu
ziel=$1 korpus=$2 ordner=$3 sekunden=$4
rm -rf "$ordner"
mkdir -p "$ordner/korpus"
if [ -d "$korpus" ]; then
  cp -R "$korpus/." "$ordner/korpus/"
fi
# libFuzzer reads -max_total_time=0 as no limit: 0 seconds means the corpus alone.
if [ "$sekunden" -gt 0 ]; then
  dauer=-max_total_time=$sekunden
else
  dauer=-runs=0
fi
exec "$ziel" "$dauer" -timeout=60 -print_final_stats=1 -artifact_prefix="$ordner/" "$ordner/korpus"
