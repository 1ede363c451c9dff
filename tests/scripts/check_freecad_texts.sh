#!/usr/bin/env bash
# Imports the DXF file of drawing 6 (the production drawing of wheel 1) of
# every project into FreeCAD (freecadcmd, its C++ DXF importer with texts
# switched on) and checks that every text of the drawing's entities
# arrives. FreeCAD's importer brings no texts out of blocks, so the texts
# of the ENTITIES section are the ones counted. Every DIMENSION of the file
# must arrive as a dimension object of FreeCAD's Draft workbench (its
# importer makes one per DIMENSION; it takes the points of the linear ones
# and leaves diameter and radius dimensions without points, and it does
# not read the texts of the dimensions' blocks).
#
# Usage: check_freecad_texts.sh WKV5_BINARY PROJECT_FOLDER OUTPUT_FOLDER
#
# Exit code 0 when every file passes, 77 (skipped) when freecadcmd is not
# installed, 1 otherwise.
set -uo pipefail

if [ $# -ne 3 ]; then
  sed -n '2,11p' "$0"
  exit 2
fi
wkv5=$(realpath "$1")
projects=$(realpath "$2")
output=$3
freecad=$(command -v freecadcmd || true)
if [ -z "$freecad" ]; then
  echo "skipped: freecadcmd not installed"
  exit 77
fi
rm -rf "$output" && mkdir -p "$output/home" || exit 1
output=$(realpath "$output")

# The texts of the ENTITIES section of a DXF file.
entity_texts() {
  awk '{ sub(/\r$/, "") }
       NR % 2 == 1 { code = $1 + 0; next }
       code == 2 && previous == "SECTION" { section = $0 }
       code == 0 && section == "ENTITIES" && $0 == "TEXT" { n++ }
       { previous = $0 }
       END { print n + 0 }' "$1"
}

# The DIMENSION entities of a DXF file.
dimensions() {
  awk '{ sub(/\r$/, "") }
       NR % 2 == 1 { code = $1 + 0; next }
       code == 0 && $0 == "DIMENSION" { n++ }
       END { print n + 0 }' "$1"
}

failed=0
count=0
for project in "$projects"/*.kv5; do
  [ -e "$project" ] || continue
  name=$(basename "$project" .kv5)
  folder="$output/$name"
  mkdir -p "$folder"
  cp "$project" "$folder/$name.kv5"
  (cd "$folder" && KV5_HOME="$output/home" timeout 120 "$wkv5" "$name.kv5" /CAD1:6 /NOGUI \
    >/dev/null 2>&1)
  dxf="$folder/$name.dxf"
  if [ ! -s "$dxf" ]; then
    echo "FAIL $name /CAD1:6: no file written"
    failed=$((failed + 1))
    continue
  fi
  expected=$(entity_texts "$dxf")
  expected_dims=$(dimensions "$dxf")
  script="$folder/import.py"
  cat >"$script" <<EOF
import FreeCAD
import Import
settings = FreeCAD.ParamGet("User parameter:BaseApp/Preferences/Mod/Draft")
settings.SetBool("dxftext", True)
settings.SetBool("dxfUseLegacyImporter", False)
doc = FreeCAD.newDocument("kv5")
Import.readDXF("$dxf")
print("KV5 TEXTS %d" % len([o for o in doc.Objects if o.TypeId == "App::Annotation"]))
dims = [o for o in doc.Objects if o.TypeId == "App::FeaturePython" and "Dimline" in o.PropertiesList]
print("KV5 DIMENSIONS %d" % len(dims))
EOF
  out=$(HOME="$output/home" timeout 300 "$freecad" -c "exec(open('$script').read())" 2>&1 |
    tr '\r' '\n')
  result=$(sed -n 's/.*KV5 TEXTS \([0-9]*\).*/\1/p' <<<"$out")
  dims=$(sed -n 's/.*KV5 DIMENSIONS \([0-9]*\).*/\1/p' <<<"$out")
  count=$((count + 1))
  if [ -z "$result" ]; then
    echo "FAIL ${name}_06.dxf: FreeCAD did not finish the import"
    failed=$((failed + 1))
  elif [ "$result" -ne "$expected" ] || [ "${dims:-0}" -ne "$expected_dims" ]; then
    echo "FAIL ${name}_06.dxf: $result of $expected texts, ${dims:-0} of $expected_dims dimensions arrive in FreeCAD"
    failed=$((failed + 1))
  else
    echo "${name}_06.dxf: ok ($result of $expected texts, $dims of $expected_dims dimensions arrive in FreeCAD)"
  fi
done
[ $count -gt 0 ] || { echo "no project in $projects"; exit 1; }
echo "$((count - failed)) passed, $failed failed"
[ $failed -eq 0 ]
