#!/usr/bin/env bash
# Starts a program of the build: run-program.sh BUILD [PROGRAM [SHOT]], PROGRAM relative to
# BUILD (app/kt-varne-settings by default). Without a display it starts a virtual one (Xvfb with a
# small window manager), saves a screenshot of the running program as SHOT.png (run.png by
# default) under BUILD/screenshots, and says where.
set -euo pipefail
build=${1:-build}
program="$build/${2:-app/kt-varne-settings}"
shot=${3:-run}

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
running=$!
sleep 3
"$build/tools/screengrab" "$shots/$shot.png"
echo "No display here: the program ran on the virtual display $display; its screenshot is $shots/$shot.png"
kill "$running" 2>/dev/null || true
wait "$running" 2>/dev/null || true
