#!/usr/bin/env bash
# Writes the IGES, STEP and STL files of the drawing list in CAD batch runs
# of the real program and reads every file with outside readers.
#
# Usage: check_batch_cad.sh WKV5_BINARY PROJECT_FOLDER OUTPUT_FOLDER
#
# For every project (*.kv5) of PROJECT_FOLDER, in a fresh folder of its own
# below OUTPUT_FOLDER: `wkv5 project.kv5 /CAD7:j` and `/CAD2:j` for the
# drawings j = 1..11 and the parts 12..15 (a part the drive does not have,
# whose STEP file holds no curve, is left out of the other kinds), and
# `/CAD6:j` for wheel 1, wheel 2, the bearing plate and the parts. Each run
# must end by itself with exit code 0 and write its file. `/CAD6:j` of the
# sheets and side views 4..10 must end with exit code 0, say which drawings
# make parts and write no file.
#
# - IGES: read by the OCCT test harness (occt-draw); a file fails on a fail
#   message of the reader or the transfer, or when the transferred shape
#   holds fewer or more edges than the file's geometry gives with every
#   subfigure instance expanded (iges_expected_edges.py).
# - STEP: check_step.sh in its folder mode (fail messages, one edge per
#   curve). Drawing 2 (wheel 1) must hold a circle of every radius that
#   the DXF file of the same drawing has circles of (the bore among them).
# - STL: check_stl.sh in its folder mode (admesh reads it, facet counts,
#   normals agree with the vertex order, the signed volume is positive),
#   stl_walls_outward.py (every contour faces out of the material) and, for
#   wheel 1, wheel 2 and the bearing plate, admesh --exact: no facet with
#   two or three open edges (walls that miss each other) and one part per
#   closed contour (stl_contour_parts.py joins ends within 0.001 mm).
#
# Exit code 0 when every file passes, 77 (skipped) when a reader is not
# installed, 1 otherwise.
set -uo pipefail

if [ $# -ne 3 ]; then
  sed -n '2,22p' "$0"
  exit 2
fi
wkv5=$(realpath "$1")
projects=$(realpath "$2")
output=$3
scripts=$(cd "$(dirname "$0")" && pwd)

draw=${KV5_OCCT_DRAW:-}
[ -x "$draw" ] || draw=$(command -v occt-draw || command -v occt-draw-7.6 || true)
missing=()
[ -n "$draw" ] || missing+=(occt-draw)
command -v admesh >/dev/null || missing+=(admesh)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  echo "skipped: ${missing[*]} not installed"
  exit 77
fi

# Drawings of the STL menu: wheel 1, wheel 2 and the bearing plate; the
# parts 12..15; the drawings without part thickness.
stl_drawings="2 3 11"
part_drawings="12 13 14 15"
no_part_drawings="4 5 6 7 8 9 10"

rm -rf "$output" && mkdir -p "$output/home" || exit 1
output=$(realpath "$output")

# The harness loads its command libraries by their unversioned names,
# which only the development package installs.
libs=$(mktemp -d)
trap 'rm -rf "$libs"' EXIT
for lib in /usr/lib/*/libTK*.so.7; do
  [ -e "$lib" ] && ln -sf "$lib" "$libs/$(basename "$lib" .7)"
done

failed=0
note_failure() {
  echo "FAIL $*"
  failed=$((failed + 1))
}

# One batch run; the file it writes is kept as NAME_jj.EXT in the folder.
run_batch() {
  local folder=$1 name=$2 kind=$3 drawing=$4 extension=$5
  local produced="$folder/$name.$extension" log code
  rm -f "$produced"
  log=$(cd "$folder" && KV5_HOME="$output/home" QT_QPA_PLATFORM=offscreen \
    timeout 120 "$wkv5" "$name.kv5" "/CAD$kind:$drawing" "/NOGUI" 2>&1)
  code=$?
  if [ $code -ne 0 ]; then
    note_failure "$name /CAD$kind:$drawing: exit code $code: $log"
    return
  fi
  if [ ! -s "$produced" ]; then
    note_failure "$name /CAD$kind:$drawing: no file written: $log"
    return
  fi
  mv "$produced" "$folder/$(printf '%s_%02d.%s' "$name" "$drawing" "$extension")"
}

check_iges() {
  local file=$1 name expected script result
  name=$(basename "$file")
  if ! expected=$(python3 "$scripts/iges_expected_edges.py" "$file" 2>&1); then
    note_failure "$name: $expected"
    return
  fi
  script="$libs/iges.tcl"
  cat >"$script" <<EOF
pload MODELING XDE
if {[catch {igesbrep {$file} shape *} message]} { puts "KV5 READ FAILED: \$message" }
puts "KV5 CHECK BEGIN"
tpstat c
puts "KV5 CHECK END"
set edges 0
if {[isdraw shape]} { regexp {EDGE *: *([0-9]+)} [nbshapes shape -t] all edges }
puts "KV5 EDGES \$edges"
exit
EOF
  result=$(LD_LIBRARY_PATH="$libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    timeout 300 "$draw" -b -f "$script" 2>&1)
  local problems=()
  grep -q "KV5 READ FAILED" <<<"$result" && problems+=("$(grep "KV5 READ FAILED" <<<"$result")")
  grep -qi "fail" <<<"$(sed -n '/KV5 CHECK BEGIN/,/KV5 CHECK END/p' <<<"$result")" &&
    problems+=("fail messages: $(grep -i fail <<<"$result" | head -3 | tr '\n' ' ')")
  grep -qi "exception" <<<"$result" &&
    problems+=("exception: $(grep -i exception <<<"$result" | head -1)")
  # Instances are counted once per placement (-t), not once per shared curve.
  local edges
  edges=$(sed -n 's/^KV5 EDGES //p' <<<"$result")
  if [ -z "$edges" ]; then
    problems+=("reader did not finish")
  elif [ "$edges" -ne "$expected" ]; then
    problems+=("$edges edges transferred, the file's geometry gives $expected")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "$name: ok ($edges edges)"
  else
    note_failure "$name: ${problems[*]}"
  fi
}

# Wall bands that share their edges exactly: admesh --exact finds no facet
# with more open edges than a wall's top or bottom, and one part per closed
# contour.
check_stl_parts() {
  local file=$1 name report open2 open3 parts contours
  name=$(basename "$file")
  report=$(admesh --exact --normal-directions "$file" 2>&1)
  open2=$(sed -n 's/^Facets with 2 disconnected edges *: *\([0-9]*\).*/\1/p' <<<"$report")
  open3=$(sed -n 's/^Facets with 3 disconnected edges *: *\([0-9]*\).*/\1/p' <<<"$report")
  parts=$(sed -n 's/^Number of parts *: *\([0-9]*\).*/\1/p' <<<"$report")
  if ! contours=$(python3 "$scripts/stl_contour_parts.py" "$file" 2>&1); then
    note_failure "$name: $contours"
  elif [ "$open2" != 0 ] || [ "$open3" != 0 ] || [ "$parts" != "$contours" ]; then
    note_failure "$name: admesh --exact: $parts parts for $contours closed contours," \
      "$open2 facets with 2 and $open3 with 3 open edges"
  else
    echo "$name: ok ($parts parts, one per closed contour)"
  fi
}

# The radii of the DXF file's circles that the STEP file has no circle of
# (six digits).
missing_circles() {
  python3 - "$1" "$2" <<'EOF'
import re, sys
def dxf_radii(path):
    lines = open(path, encoding="latin-1").read().splitlines()
    radii, kind = set(), None
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1].strip()
        if code == "0":
            kind = value
        elif code == "40" and kind == "CIRCLE":
            radii.add("%.5e" % float(value))
    return radii
def step_radii(path):
    text = open(path, encoding="latin-1").read()
    return {"%.5e" % float(r) for r in re.findall(r"= CIRCLE\('',#\d+,([^)]*)\)", text)}
print(" ".join(sorted(dxf_radii(sys.argv[1]) - step_radii(sys.argv[2]), key=float)))
EOF
}

count=0
for project in "$projects"/*.kv5; do
  [ -e "$project" ] || continue
  name=$(basename "$project" .kv5)
  folder="$output/$name"
  mkdir -p "$folder/igs" "$folder/stp" "$folder/stl"
  cp "$project" "$folder/$name.kv5"
  parts=""
  for drawing in $(seq 1 11) $part_drawings; do
    run_batch "$folder" "$name" 7 "$drawing" stp
    stp=$(printf '%s/%s_%02d.stp' "$folder" "$name" "$drawing")
    if [ "$drawing" -ge 12 ]; then
      # A part the drive does not have: nothing to read in any kind.
      grep -q "GEOMETRIC_CURVE_SET" "$stp" 2>/dev/null || { rm -f "$stp"; continue; }
      parts="$parts $drawing"
    fi
    run_batch "$folder" "$name" 2 "$drawing" igs
  done
  # The circles of wheel 1 (its bore, pitch and tip circles) in STEP.
  run_batch "$folder" "$name" 1 2 dxf
  if [ -e "$folder/${name}_02.dxf" ] && [ -e "$folder/${name}_02.stp" ]; then
    missing=$(missing_circles "$folder/${name}_02.dxf" "$folder/${name}_02.stp")
    if [ -n "$missing" ]; then
      note_failure "${name}_02.stp: no circle of radius $missing (the DXF has them)"
    else
      echo "${name}_02.stp: ok ($(grep -c "= CIRCLE(" "$folder/${name}_02.stp") circles," \
        "every radius of the DXF's circles)"
    fi
  fi
  for drawing in $stl_drawings $parts; do
    run_batch "$folder" "$name" 6 "$drawing" stl
  done
  for drawing in $no_part_drawings; do
    log=$(cd "$folder" && KV5_HOME="$output/home" QT_QPA_PLATFORM=offscreen \
      timeout 120 "$wkv5" "$name.kv5" "/CAD6:$drawing" "/NOGUI" 2>&1)
    code=$?
    if [ $code -ne 0 ] || [ -e "$folder/$name.stl" ] || ! grep -q "Teile:" <<<"$log"; then
      note_failure "$name /CAD6:$drawing: a drawing without parts: exit code $code, $log"
      rm -f "$folder/$name.stl"
    fi
  done
  mv "$folder"/*.igs "$folder/igs/" 2>/dev/null
  mv "$folder"/*.stp "$folder/stp/" 2>/dev/null
  mv "$folder"/*.stl "$folder/stl/" 2>/dev/null
  for file in "$folder"/igs/*.igs; do
    [ -e "$file" ] || continue
    check_iges "$file"
    count=$((count + 1))
  done
  for kind in stp stl; do
    if ls "$folder/$kind/"*."$kind" >/dev/null 2>&1; then
      if [ $kind = stp ]; then
        report=$(KV5_OCCT_DRAW="$draw" bash "$scripts/check_step.sh" --folder "$folder/stp")
      else
        report=$(bash "$scripts/check_stl.sh" --outward "$folder/stl")
      fi
      status=$?
      grep -v ' passed, ' <<<"$report"
      [ $status -eq 0 ] || note_failure "$name: $(tail -n 1 <<<"$report") ($kind)"
      if [ $kind = stl ]; then
        report=$(python3 "$scripts/stl_walls_outward.py" "$folder/stl/"*.stl)
        status=$?
        echo "$report"
        [ $status -eq 0 ] || note_failure "$name: a contour faces into the material (stl)"
        for drawing in $stl_drawings; do
          file=$(printf '%s/stl/%s_%02d.stl' "$folder" "$name" "$drawing")
          [ -e "$file" ] || continue
          check_stl_parts "$file"
        done
      fi
      count=$((count + $(ls "$folder/$kind/"*."$kind" | wc -l)))
    fi
  done
done
[ $count -gt 0 ] || note_failure "no file written from $projects"
echo "$count files checked, $failed failures"
[ $failed -eq 0 ]
