#!/usr/bin/env bash
# Solid models, whole process: wkv5 P.kv5 /3D7:2 (wheel 1 of the example,
# z1 17, 08B) against freecadcmd padding its own 17-tooth sprocket and
# writing it as STEP, side by side in one run; then the pin wheel with 200
# pins (/3D7:3). Wall-clock time is the measure asked for; the CPU time
# (user + system) beside it is steadier on a shared machine.
# Usage: bench/solid_vs_freecad.sh [--profile] build/wkv5 freecad-sprocket.py [runs]
# --profile adds where the time of wheel 1 goes: the start of kv5solid
# without work (dynamic loader and Open CASCADE's static initialisation)
# and a perf profile of the whole run by function (Debian's linux-perf).
set -euo pipefail
profile=0
if [ "${1:-}" = --profile ]; then
  profile=1
  shift
fi
wkv5=$(realpath "$1")
peer=$(realpath "$2")
runs=${3:-5}
solid=$(dirname "$wkv5")/kv5solid
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/data/example.kv5" "$work/example.kv5"
# The pin wheel project with z2 = 200 (line 14 of the project file).
sed '14s/^[0-9]*/200/' "$root/tests/data/projects/pinwheel_din.kv5" > "$work/pins200.kv5"
cd "$work"
# "wall cpu" seconds of one run of the command (cpu: user + system).
seconds() {
  local TIMEFORMAT='%R %U %S' line
  line=$({ time "$@" > /dev/null 2>&1; } 2>&1 | tail -1)
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' <<< "$line"
}
best() { sort -g | head -1; }
kv5=() ; fc=() ; pins=()
for _ in $(seq "$runs"); do
  kv5+=("$(seconds "$wkv5" example.kv5 /3D7:2)")
  fc+=("$(seconds freecadcmd "$peer")")
  pins+=("$(seconds "$wkv5" pins200.kv5 /3D7:3)")
done
column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{ print $c }' | best; }
k=$(column 1 "${kv5[@]}") ; kc=$(column 2 "${kv5[@]}")
f=$(column 1 "${fc[@]}") ; fcpu=$(column 2 "${fc[@]}")
p=$(column 1 "${pins[@]}") ; pc=$(column 2 "${pins[@]}")
test -s example-3d2.stp && test -s sprocket.step && test -s pins200-3d3.stp
printf 'best of %d runs                         wall     cpu\n' "$runs"
printf 'wheel 1, z 17, STEP (wkv5 /3D7:2)      %6.3f s %6.3f s\n' "$k" "$kc"
printf 'FreeCAD sprocket, padded, STEP         %6.3f s %6.3f s\n' "$f" "$fcpu"
printf 'ratio FreeCAD / wkv5                   %6.2f   %6.2f\n' \
  "$(echo "$f / $k" | bc -l)" "$(echo "$fcpu / $kc" | bc -l)"
printf 'pin wheel, 200 pins, STEP (/3D7:3)     %6.3f s %6.3f s\n' "$p" "$pc"
[ "$profile" = 1 ] || exit 0

empty=()
for _ in $(seq 10); do empty+=("$(seconds "$solid")"); done
printf 'kv5solid without work (start only)     %6.3f s %6.3f s\n' \
  "$(column 1 "${empty[@]}")" "$(column 2 "${empty[@]}")"
if ! command -v perf > /dev/null; then
  echo "perf fehlt: Debian-Paket linux-perf installieren" >&2
  exit 1
fi
# By library, then the inclusive share of our functions and of the largest
# Open CASCADE steps (frames from DWARF: Debian's libraries lack frame
# pointers).
perf record -q -F 5000 --call-graph dwarf,32768 -o wheel1.perf "$solid" example.kv5 /3D7:2 \
  > /dev/null 2>&1
echo "--- wheel 1 by library (self time)"
perf report -i wheel1.perf --no-children --sort dso -g none 2>/dev/null | grep -E '^ +[0-9]' | head -12
echo "--- wheel 1 by function (with callees)"
perf report -i wheel1.perf --children --sort sym -g none 2>/dev/null | grep -E '^ +[0-9]' |
  grep -v -E 'inlined|std::' | grep -E 'kv5::|_dl_start$|BRepAlgoAPI_BooleanOperation::Build|Sewing::Perform|UnifySameDomain::Build|BRepCheck_Analyzer::Perform|STEPCAFControl_Writer::(Transfer|Write)$' |
  head -25
