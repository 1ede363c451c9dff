#!/usr/bin/env bash
# Shaded pictures of the solid models through Open CASCADE's own viewer
# (DRAW's vinit/XDisplay/vdump, Debian's occt-draw and libocct-draw-dev):
# the drive, wheel 1 and wheel 2 of a project as kv5solid writes them to
# STEP, each with its parts' colours, seen from one corner.
#
# Usage: scripts/render_solids_occt.sh KV5SOLID PROJECT.kv5 OUT-FOLDER
# Writes OUT-FOLDER/<project>-3d1.png (drive), -3d2.png (wheel 1) and
# -3d3.png (wheel 2). Uses $DISPLAY when set, else its own Xvfb (xvfb).
set -euo pipefail
if [[ $# -ne 3 ]]; then
  echo "usage: $0 KV5SOLID PROJECT.kv5 OUT-FOLDER" >&2
  exit 2
fi
kv5solid=$1
project=$2
out=$3
for tool in occt-draw; do
  command -v "$tool" >/dev/null || { echo "$0: $tool missing (Debian occt-draw)" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The viewer needs an X display with OpenGL (Xvfb's software GL will do).
if [[ -z ${DISPLAY:-} ]]; then
  command -v Xvfb >/dev/null || { echo "$0: no DISPLAY and no Xvfb (Debian xvfb)" >&2; exit 1; }
  for n in $(seq 90 120); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    sleep 1
    break
  done
fi

name=$(basename "${project%.*}")
cp "$project" "$work/$name.kv5"
for choice in 1 2 3; do
  step="$work/$name-3d$choice.stp"
  "$kv5solid" "$work/$name.kv5" "/3D7:$choice" --output "$step"
  cat >"$work/render.tcl" <<TCL
pload MODELING VISUALIZATION XDE OCAF
ReadStep D $step
vinit View1 w=1024 h=768
vbackground -color WHITE
XDisplay -dispMode 1 D
vviewparams -proj 1 -1 1
vfit
vzoom 0.95
vdump $out/$name-3d$choice.png
exit
TCL
  occt-draw -b -f "$work/render.tcl" >"$work/draw.log" 2>&1 || {
    cat "$work/draw.log" >&2
    exit 1
  }
  [[ -s $out/$name-3d$choice.png ]] || { cat "$work/draw.log" >&2; exit 1; }
  echo "$out/$name-3d$choice.png"
done
