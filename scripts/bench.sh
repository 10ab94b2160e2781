#!/usr/bin/env bash
# Builds the benchmarks (folder build-bench, or the one given) and runs them all, then measures
# the output program as a page generator on 100,000 generated appointments: processor time
# (user + system) and peak memory of whole runs under a faked clock.
#   scripts/bench.sh [build folder] [extra Google Benchmark arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-bench}
shift || true
./scripts/install-packages.sh
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDRA_BENCH=ON
fi
cmake --build "$dir" -j "$(nproc)" --target quendra_bench dorvel quendra_data

export TZ=Europe/Berlin QUENDRA_DIALOGE=auto QT_QPA_PLATFORM=offscreen
for b in "$dir"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@" 2> >(grep -v '^\[Meldung\]' >&2)
done

# The page generator: export on, no window, ends after the day output.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
app=$work/app
mkdir -p "$app" "$work/win" "$work/daten" "$work/tmp"
cp -r "$dir/app/." "$app/"
rm -f "$app/dorvelin" "$app/dorvelol" "$app/dorvmemo"
printf '[Allgemein]\r\nAktiviert=1\r\nZeigeExport=0\r\nZeigeDorvel=0\r\n' > "$app/Ausgabe/Ausgabe.ini"
printf '[Ordner]\r\nDirData=%s\r\n' "$work/daten" > "$app/DudUvuvi.ini"
printf '[Allgemein]\r\nUser=Anna\r\nL\xe4nderHinweis=0\r\n[Dorvel]\r\n' > "$work/win/Quendra.ini"
# The installation is older than the run, as a real one is.
find "$app" -type f -exec touch -d '1 day ago' {} +
export QUENDRA_WINDIR=$work/win QUENDRA_APPDIR=$app TMPDIR=$work/tmp

# The faked day lies a year after the real one, so that every file of the installation is
# older than the run, as it is in real use (feed files changed in the last moments are read
# again at each lookup). NO_FAKE_STAT keeps the real file times, which the font
# configuration's caches check.
tag=$(date -d '+1 year' +%F)
gespeichert=$(date -d "$tag -3 days" +%F)
seite() {
  local n=$1 runs=$2
  "$dir/bench/termine_erzeugen" "$work/daten/Dorvel.Dvl" "$n" "$gespeichert"
  local werte=()
  for _ in $(seq "$runs"); do
    rm -f "$app/Ausgabe/Ausgabe.htm"
    local zeile
    zeile=$(LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 FAKETIME="@$tag 08:00:00" \
      FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 ./scripts/prozesszeit.py "$app/dorvel" /n)
    [ -s "$app/Ausgabe/Ausgabe.htm" ] || { echo "dorvel hat keine Seite geschrieben" >&2; exit 1; }
    werte+=("$zeile")
  done
  printf '%s\n' "${werte[@]}" | sort -n | awk -v n="$n" -v r="$runs" '
    { cpu[NR] = $1; mem[NR] = $2 }
    END { m = int((NR + 1) / 2); printf "dorvel als Seitengenerator, %6d Termine: %5.1f ms Prozessorzeit (Median von %d), %4d MB Spitzenspeicher\n", n, cpu[m] / 1000, r, mem[m] / 1024 + 0.5 }'
}

echo "== dorvel"
sleep 2
seite 0 11
seite 100000 11
