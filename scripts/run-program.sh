#!/usr/bin/env bash
# Starts a program of the build: run-program.sh BUILD [PROGRAM [SHOT]], PROGRAM relative to
# BUILD (app/kt-varne-settings by default). Without a display it starts a virtual one (Xvfb with a
# small window manager) on the first free display number, saves a screenshot of the running
# program as SHOT.png (run.png by default) under BUILD/screenshots, and says where.
set -euo pipefail
build=${1:-build}
program="$build/${2:-app/kt-varne-settings}"
shot=${3:-run}

# A desktop session gives every program a private runtime folder; a root shell or a bare
# terminal may not, and the toolkit then warns on every start. Give the program one of its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    own_runtime=1
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$program"
    exit
fi

shots="$build/screenshots"
mkdir -p "$shots"
# Xvfb chooses a display number nobody uses and writes it to the descriptor it is given.
numbers=$(mktemp)
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 3>"$numbers" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$numbers"; [ -n "${own_runtime:-}" ] && rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do [ -s "$numbers" ] && break; sleep 0.05; done
if [ ! -s "$numbers" ]; then
    echo "The virtual display (Xvfb) did not start" >&2
    exit 1
fi
display=:$(head -n1 "$numbers")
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
