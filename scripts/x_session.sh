# Shared by the scripts that drive the real window (sourced, not run): a
# virtual X server (Xvfb with openbox) of the size in $screen (default
# 1600x1000), a scratch folder holding a copy of $project and an empty
# $XDG_CONFIG_HOME, and the helpers shot (grab the screen into $out), start
# (open the project as a start from the command line does) and stop.
# Expects $build, $out and $project; sets $name, $work, $app and $window.
name=$(basename "$project" .kv5)
work=$(mktemp -d)
display=:$((50 + RANDOM % 400))
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 "${screen:-1600x1000}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

mkdir -p "$work/project" "$work/config"
: >"$out/stderr.txt"
cp "$project" "$work/project/"
export XDG_CONFIG_HOME=$work/config
unset KV5_HOME QT_QPA_PLATFORM
shot() { sleep "${2:-1}"; import -window root "$out/$1.png"; echo "screenshot $out/$1.png"; }

start() {
  (cd "$work/project" && exec "$build/wkv5" "$name.kv5") >>"$out/stderr.txt" 2>&1 &
  app=$!
  xdotool search --sync --onlyvisible --name "KV5" >/dev/null
  sleep 2
  window=$(xdotool search --onlyvisible --name "KV5" | head -1)
}
stop() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=
}
