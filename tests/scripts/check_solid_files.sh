#!/usr/bin/env bash
# Every solid model (1 the drive, 2 wheel 1, 3 wheel 2) of the test projects
# and the example, written by wkv5 /3Dk:j as STEP, IGES and STL: FreeCAD
# imports each STEP as valid solids carrying the parts' names, and admesh
# finds each STL closed (no open or backward edges) with one part per solid.
# Usage: check_solid_files.sh wkv5 projects-folder example.kv5 work-folder
set -euo pipefail
wkv5=$(realpath "$1") projects=$(realpath "$2") example=$(realpath "$3") work=$4
here=$(cd "$(dirname "$0")" && pwd)
command -v admesh >/dev/null || { echo "admesh missing (Debian admesh)"; exit 1; }
command -v freecadcmd >/dev/null || { echo "freecadcmd missing (Debian freecad)"; exit 1; }
rm -rf "$work" && mkdir -p "$work"
cp "$projects"/*.kv5 "$example" "$work"/
cd "$work"
# The pin wheel with bores given a hub on wheel 1 (40 x 15 mm) and keyways
# in both bores: the rating inputs at their defaults, then the solid
# models' values, appended as the program writes them.
{
  cat pinwheel_iso_bores.kv5
  printf '%s\r\n' C45+QT S355J2 "16MnCr5 einsatzgeh$(printf '\204')rtet" C45+N 0 1.5 2 40 15 TRUE TRUE
} >hub_keyways.kv5
failures=0
steps=()
for project in *.kv5; do
  for j in 1 2 3; do
    for k in 7 2 6; do
      if ! "$wkv5" "$project" "/3D$k:$j" >run.log 2>&1; then
        echo "FAIL $project /3D$k:$j: $(cat run.log)"; failures=$((failures + 1))
      fi
    done
    steps+=("$PWD/${project%.kv5}-3d$j.stp")
    test -s "${project%.kv5}-3d$j.igs" || { echo "FAIL no IGES for $project $j"; failures=$((failures + 1)); }
  done
done
# FreeCAD runs with a settings folder of its own: the check sets what it
# needs and leaves the user's settings alone. All files in one process.
mkdir -p freecad-home
list=$(IFS=';'; echo "${steps[*]}")
HOME=$PWD/freecad-home XDG_CONFIG_HOME=$PWD/freecad-home/.config \
  XDG_DATA_HOME=$PWD/freecad-home/.local/share KV5_STEP_FILES=$list \
  freecadcmd "$here/freecad_read_step.py" >>freecad.log 2>&1 || true
for step in "${steps[@]}"; do
  line=$(grep -F "KV5|$step|" freecad.log || true)
  if [ -z "$line" ]; then echo "FAIL FreeCAD did not read $step"; failures=$((failures + 1)); continue; fi
  IFS='|' read -r _ _ solids invalid names <<<"$line"
  stl=${step%.stp}.stl
  stats=$(admesh "$stl")
  parts=$(sed -n 's/^Number of parts *: *\([0-9]*\).*/\1/p' <<<"$stats")
  fixed=$(sed -n 's/^Edges fixed *: *\([0-9]*\).*/\1/p' <<<"$stats")
  backwards=$(sed -n 's/^Backwards edges *: *\([0-9]*\).*/\1/p' <<<"$stats")
  added=$(sed -n 's/^Facets added *: *\([0-9]*\).*/\1/p' <<<"$stats")
  echo "$(basename "$step"): FreeCAD $solids solids ($invalid invalid), names $names; admesh $parts parts, $fixed edges fixed, $backwards backwards, $added facets added"
  if [ "$solids" -lt 1 ] || [ "$invalid" != 0 ] || [ "$parts" != "$solids" ] || [ "$fixed" != 0 ] ||
     [ "$backwards" != 0 ] || [ "$added" != 0 ]; then
    echo "FAIL $step"; failures=$((failures + 1))
  fi
  case $step in
    *-3d2.stp) want="Zahnrad" ;;
    *) want="Bolzen" ;;
  esac
  grep -q "$want" <<<"$names" || { echo "FAIL $step lacks the part name $want"; failures=$((failures + 1)); }
done
echo "$failures failures"
[ "$failures" = 0 ]
