#!/usr/bin/env bash
# Renders drawings of a rack and a pin wheel drive to PNG images for looking
# at them (not kept in the repository), each twice: from the program's own
# renderer (kv5drawpng, the screen's display list) and from the DXF file of
# a batch run (wkv5 /CAD1:N) drawn by ezdxf's drawing add-on with
# matplotlib (scripts/render_dxf.py), a reader independent of the program.
#   scripts/render_drawings.sh [OUTPUT_FOLDER] [ITEMS...]
# Default items 6, 7, 8 and 10 (the production drawings and Quick 3).
# Images: OUTPUT_FOLDER/<project>_<NN>.png and <project>_<NN>_ezdxf.png.
# The ezdxf images need Debian's python3-ezdxf and python3-matplotlib; they
# are left out, with a note, when the system python lacks them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KV5_BUILD_DIR:-$root/build}
out=${1:-/tmp/kv5_drawings}
shift || true
items=("$@")
[ ${#items[@]} -eq 0 ] && items=(6 7 8 10)
mkdir -p "$out"
out=$(cd "$out" && pwd)
export QT_QPA_PLATFORM=offscreen
export KV5_HOME="$out/home"
mkdir -p "$KV5_HOME"
python=""
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c "import ezdxf, matplotlib" 2>/dev/null; then
    python=$candidate
    break
  fi
done
[ -n "$python" ] || echo "no python with ezdxf and matplotlib: ezdxf images left out" >&2
for project in rack_iso_bore pinwheel_iso_bores; do
  for item in "${items[@]}"; do
    name="${project}_$(printf %02d "$item")"
    "$build/kv5drawpng" "$root/tests/data/projects/$project.kv5" "$item" "$out/$name.png"
    [ -n "$python" ] || continue
    runs="$out/dxf/$name"
    rm -rf "$runs" && mkdir -p "$runs"
    cp "$root/tests/data/projects/$project.kv5" "$runs/"
    (cd "$runs" && "$build/wkv5" "$project.kv5" "/CAD1:$item" /NOGUI >/dev/null 2>&1) || true
    if [ -s "$runs/$project.dxf" ]; then
      "$python" "$root/scripts/render_dxf.py" "$runs/$project.dxf" "$out/${name}_ezdxf.png"
    else
      echo "$name: wkv5 wrote no DXF file" >&2
    fi
  done
done
ls "$out"/*.png
