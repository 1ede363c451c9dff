#!/usr/bin/env bash
# The program entry: batch runs load no window library, and a run that
# needs the window hands its command line over to the window program. A
# PDF is drawn by the module kv5pdf.so beside the program, which only such
# a run loads.
#
# Usage: check_program_entry.sh WKV5_BINARY PROJECT OUTPUT_FOLDER
# Exit code 0 when every check passes.
set -uo pipefail
wkv5=$(realpath "$1")
project=$(realpath "$2")
output=$3
rm -rf "$output" && mkdir -p "$output/home" && output=$(realpath "$output")
failed=0
fail() { echo "FAIL $*"; failed=1; }

# 1. No window library among the libraries the batch program loads.
window_libraries=$(ldd "$wkv5" | grep -E -i 'libQt|libGL|libxkb' || true)
[ -z "$window_libraries" ] || fail "wkv5 loads window libraries: $window_libraries"
drawing_libraries=$(ldd "$wkv5" | grep -E -i 'cairo|libX|xcb|fontconfig|freetype|pixman' || true)
[ -z "$drawing_libraries" ] || fail "wkv5 links drawing libraries: $drawing_libraries"

# 2. A batch report works without any display.
cp "$project" "$output/p.kv5"
(cd "$output" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM KV5_HOME="$output/home" \
  "$wkv5" p.kv5 /I /NOGUI >/dev/null 2>&1) || fail "batch report ended with exit code $?"
[ -s "$output/p.txt" ] || fail "batch report wrote no p.txt"

# 3. The window run without a display: exit code 2 and a message.
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$wkv5" p.kv5 2>&1)
code=$?
[ "$code" = 2 ] || fail "window run without display: exit code $code, not 2"
echo "$message" | grep -q "needs a display" || fail "window run without display: no message"

# 4. The handover: the window program gets the whole command line.
stub="$output/window_stub.sh"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/handed_over.txt"\nexit 7\n' "$output" > "$stub"
chmod +x "$stub"
QT_QPA_PLATFORM=offscreen KV5_WINDOW_PROGRAM="$stub" "$wkv5" "p.kv5" "/X" >/dev/null 2>&1
code=$?
[ "$code" = 7 ] || fail "handover: exit code $code, not the window program's 7"
[ "$(cat "$output/handed_over.txt" 2>/dev/null)" = "$(printf 'p.kv5\n/X')" ] ||
  fail "handover: the window program got '$(cat "$output/handed_over.txt" 2>/dev/null)'"

# 5. A missing window program: exit code 2 and a message naming it.
message=$(QT_QPA_PLATFORM=offscreen KV5_WINDOW_PROGRAM="$output/none" "$wkv5" 2>&1)
code=$?
[ "$code" = 2 ] || fail "missing window program: exit code $code, not 2"
echo "$message" | grep -q "$output/none" || fail "missing window program: not named in '$message'"

# 6. A PDF batch run loads the module beside the program and writes the page.
(cd "$output" && KV5_HOME="$output/home" "$wkv5" p.kv5 /CAD8:6 /NOGUI >/dev/null 2>&1)
head -c 5 "$output/p.pdf" 2>/dev/null | grep -q '%PDF-' || fail "PDF batch run wrote no PDF"

# 7. Without the module: a message naming it, no PDF, and the older file of
# that name kept; a report run still works.
mkdir -p "$output/alone"
cp "$wkv5" "$output/alone/wkv5"
cp "$project" "$output/alone/p.kv5"
echo "older page" > "$output/alone/p.pdf"
message=$(cd "$output/alone" && KV5_HOME="$output/home" ./wkv5 p.kv5 /CAD8:6 /NOGUI 2>&1)
echo "$message" | grep -q "PDF-Modul $output/alone/kv5pdf.so kann nicht geladen werden" ||
  fail "missing PDF module: not named in '$message'"
[ "$(cat "$output/alone/p.pdf")" = "older page" ] || fail "missing PDF module: older p.pdf changed"
(cd "$output/alone" && KV5_HOME="$output/home" ./wkv5 p.kv5 /I /NOGUI >/dev/null 2>&1)
[ -s "$output/alone/p.txt" ] || fail "without the PDF module the report run wrote no p.txt"

[ "$failed" = 0 ] && echo "program entry: all checks passed"
exit $failed
