#!/usr/bin/env bash
# Solid models, whole process: wkv5 P.kv5 /3D7:2 (wheel 1 of the example,
# z1 17, 08B) against freecadcmd padding its own 17-tooth sprocket and
# writing it as STEP, side by side in one run; then the pin wheel with 200
# pins (/3D7:3). Usage: bench/solid_vs_freecad.sh build/wkv5 freecad-sprocket.py [runs]
set -euo pipefail
wkv5=$(realpath "$1")
peer=$(realpath "$2")
runs=${3:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/data/example.kv5" "$work/example.kv5"
# The pin wheel project with z2 = 200 (line 14 of the project file).
sed '14s/^[0-9]*/200/' "$root/tests/data/projects/pinwheel_din.kv5" > "$work/pins200.kv5"
cd "$work"
seconds() {  # wall-clock seconds of one run of the command
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
best() { sort -g | head -1; }
kv5=() ; fc=() ; pins=()
for _ in $(seq "$runs"); do
  kv5+=("$(seconds "$wkv5" example.kv5 /3D7:2)")
  fc+=("$(seconds freecadcmd "$peer")")
  pins+=("$(seconds "$wkv5" pins200.kv5 /3D7:3)")
done
k=$(printf '%s\n' "${kv5[@]}" | best)
f=$(printf '%s\n' "${fc[@]}" | best)
p=$(printf '%s\n' "${pins[@]}" | best)
test -s example-3d2.stp && test -s sprocket.step && test -s pins200-3d3.stp
printf 'wheel 1, z 17, STEP (wkv5 /3D7:2)      best of %d: %6.3f s\n' "$runs" "$k"
printf 'FreeCAD sprocket, padded, STEP         best of %d: %6.3f s\n' "$runs" "$f"
printf 'ratio FreeCAD / wkv5: %.2f\n' "$(echo "$f / $k" | bc -l)"
printf 'pin wheel, 200 pins, STEP (/3D7:3)     best of %d: %6.3f s\n' "$runs" "$p"
