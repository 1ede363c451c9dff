#!/usr/bin/env bash
# Screenshots of the real window on a virtual X server (Xvfb with openbox),
# driven with keys and the mouse as a user would:
#  - the main window at 1600 x 1000 and at 800 x 600 with drawing 10
#    (Quick 3) and drawing 6 (production drawing of wheel 1) fitted and the
#    results panel beside them;
#  - the mouse wheel turned up over the wheel of drawing 6 (zoom about the
#    cursor);
#  - the report window beside the main window, the main window still
#    answering while it is open (drawing 10 chosen meanwhile);
#  - a help topic of the load dialog (text box and picture together);
#  - with QT_SCALE_FACTOR=2 (device pixel ratio 2) drawing 6 again.
#   scripts/window_views.sh <output folder> [project file]
# The build folder is build/ or $KV5_BUILD_DIR.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 <output folder> [project file]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KV5_BUILD_DIR:-$root/build}
out=$(mkdir -p "$1" && cd "$1" && pwd)
project=$(realpath "${2:-$root/data/example.kv5}")
# shellcheck source=x_session.sh
source "$root/scripts/x_session.sh"
# An X request about a window that is just being replaced may fail once;
# the next step goes on.
menu() {  # menu() <alt key> <keys ...>: a menu command by its mnemonics
  xdotool windowactivate --sync "$window" key "alt+$1" || true
  sleep 0.5
  shift
  xdotool key "$@" || true
}
size() {
  xdotool windowsize --sync "$window" "$1" "$2" || true
  xdotool windowmove --sync "$window" 0 0 || true
}

start
for geometry in "1600 1000" "800 600"; do
  read -r w h <<<"$geometry"
  size "$w" "$h"
  menu a 3
  shot "drawing10_${w}x${h}" 2
  menu a r Return
  shot "drawing6_${w}x${h}" 2
done
# Wheel up three times over the middle of wheel 1 in drawing 6 (at the
# larger size): the wheel stays under the cursor while it grows.
size 1600 1000
menu a r Return
sleep 2
xdotool mousemove --window "$window" 180 260
shot "wheel_before" 1
xdotool click 4 click 4 click 4
shot "wheel_zoomed_about_cursor" 2
xdotool key Escape
# The report (Ansicht > Ausdruck) opens beside the main window and does not
# block it: drawing 10 is chosen while the report stays open.
size 1100 800
menu a Return
shot "report_window" 2
menu a 3
shot "report_window_and_drawing10" 2
xdotool search --name "KV5    $name.kv5" getwindowname || echo "no report window named after the project" >&2
stop

# A help topic of the load dialog: its text box over its picture.
start
menu b l
sleep 1.5
xdotool key alt+h
shot "help_topic_load" 2
xdotool key Return
sleep 1
xdotool key Escape
stop

# Device pixel ratio 2: the drawing painted at full resolution.
export QT_SCALE_FACTOR=2
start
size 1500 900
menu a r Return
shot "drawing6_scale2" 2
stop
