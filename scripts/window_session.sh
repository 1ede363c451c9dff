#!/usr/bin/env bash
# Drives the real window on a virtual X server (Xvfb with openbox) as a user
# would, with keys, and grabs screenshots of the whole screen:
#  - a start from a folder that holds nothing but the project (the data
#    files must be found beside the program), with a scratch
#    $XDG_CONFIG_HOME;
#  - printing the drawing with Ctrl+P into a PDF (no printer installed),
#    rendered to PNG;
#  - Ctrl+Q ends the program; the settings folder then exists.
#   scripts/window_session.sh <output folder> [project file] [size]
# The build folder is build/ or $KV5_BUILD_DIR; size defaults to 1600x1000.
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 <output folder> [project file] [WIDTHxHEIGHT]" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KV5_BUILD_DIR:-$root/build}
out=$(mkdir -p "$1" && cd "$1" && pwd)
project=$(realpath "${2:-$root/data/example.kv5}")
size=${3:-1600x1000}
screen="$size"
# shellcheck source=x_session.sh
source "$root/scripts/x_session.sh"

start
shot "main_${size}"
# Drawing 10 (Ansicht > Quick 3) and drawing 6 (Ansicht > Kettenrad), then
# the window made 800 x 600: the whole sheet stays in view.
window=$(xdotool search --onlyvisible --name "KV5" | head -1)
xdotool windowactivate --sync "$window" key alt+a
sleep 0.5
xdotool key 3
shot "drawing10_${size}" 2
xdotool windowactivate --sync "$window" key alt+a
sleep 0.5
xdotool key r Return
shot "drawing6_${size}" 2
xdotool windowsize "$window" 800 600
shot "drawing6_window800x600" 2
xdotool windowactivate --sync "$window" key alt+a
sleep 0.5
xdotool key 3
shot "drawing10_window800x600" 2
# Datei > Einstellungen: the settings dialog; Cancel.
xdotool windowactivate --sync "$window" key alt+d
sleep 0.5
xdotool key i
shot "settings_dialog" 2
xdotool key Escape
sleep 1
# Ctrl+P: the print dialog proposes a PDF in the project's folder.
window=$(xdotool search --onlyvisible --name "KV5" | head -1)
xdotool windowactivate --sync "$window" key ctrl+p
shot "print_dialog" 2
xdotool key Return
sleep 3
pdf=$(ls "$work/project"/*.pdf 2>/dev/null | head -1 || true)
if [ -n "$pdf" ]; then
  cp "$pdf" "$out/"
  pdfinfo "$pdf" | grep -E "Pages|Page size"
  pdftoppm -r 50 -png -singlefile "$pdf" "$out/printed_page"
  echo "printed page $out/printed_page.png"
else
  echo "no PDF written" >&2
fi
shot "after_print"
# Bearbeiten > Vorauslegung, OK, the proposed table row, OK: the summary of
# what the proposal changes; Nein keeps the drive.
xdotool windowactivate --sync "$window" key alt+b
sleep 0.5
xdotool key v
shot "predesign_form" 1.5
xdotool key Return
shot "predesign_table" 2
xdotool key Return
shot "predesign_summary" 2
xdotool key alt+n
sleep 1
# Bearbeiten > Text, OK: the project is modified, the title ends in "*";
# Ctrl+Q asks "Änderungen an … speichern ?"; Abbrechen keeps the window.
xdotool windowactivate --sync "$window" key alt+b
sleep 0.5
xdotool key x
sleep 1.5
shot "text_dialog" 0.5
xdotool key Return
sleep 1
xdotool getwindowname "$window"
xdotool windowactivate --sync "$window" key ctrl+q
shot "save_question" 1.5
xdotool key Escape
sleep 1
kill -0 "$app" && echo "Abbrechen kept the window"
# Nein discards; the window ends.
xdotool windowactivate --sync "$window" key ctrl+q
sleep 1.5
xdotool key alt+n
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  shot "not_ended"
  echo "FAIL: Nein did not end the program" >&2
  exit 1
fi
echo "Ctrl+Q, Nein ended the program"
ls -la "$work/config/kv5" || echo "no settings folder" >&2
# Again, unmodified: Ctrl+Q ends it without a question.
start
# Ctrl+Q ends the program (nothing modified: no question).
window=$(xdotool search --onlyvisible --name "KV5" | head -1)
xdotool windowactivate --sync "$window" key ctrl+q
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  shot "not_ended"
  echo "FAIL: Ctrl+Q did not end the program" >&2
  exit 1
fi
app=
echo "Ctrl+Q ended the program"
ls -la "$work/config/kv5" || echo "no settings folder" >&2
