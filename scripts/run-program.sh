#!/usr/bin/env bash
# Starts the program. Without a display it starts a virtual one (Xvfb with a small window
# manager), saves a screenshot of the running program, and says where.
set -euo pipefail
build=${1:-build}
program="$build/app/Settings"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

display=:97
shots="$build/screenshots"
mkdir -p "$shots"
Xvfb "$display" -noreset -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
sleep 0.5
"$program" &
settings=$!
sleep 3
"$build/tools/screengrab" "$shots/run.png"
echo "No display here: the program ran on the virtual display $display; its screenshot is $shots/run.png"
kill "$settings" 2>/dev/null || true
wait "$settings" 2>/dev/null || true
