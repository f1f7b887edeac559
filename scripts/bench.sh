#!/usr/bin/env bash
# Benchmarks. On the display that is set (a real one, or Xvfb with a window manager), headless
# when none is. Every benchmark runs even when one misses; the exit status says if any failed.
set -uo pipefail
build=${1:-build}
if [[ -z "${QT_QPA_PLATFORM:-}" ]]; then
    if [[ -n "${DISPLAY:-}" ]]; then
        export QT_QPA_PLATFORM=xcb
    else
        export QT_QPA_PLATFORM=offscreen
    fi
fi
echo "platform: $QT_QPA_PLATFORM${DISPLAY:+ on display $DISPLAY}; $(nproc) cores; $(uname -m)"
status=0
run() { "$@" || status=1; }
run "$build/bench/startup_bench" "$build/bench/first_paint_settings" "$build/bench/first_paint_menubar" \
    "$build/bench/first_paint_bare"
run "$build/bench/paired_decode_bench" "$build/bench/decode_once"
# The base-address popup checks its address when it shows: against the kernel's maps, the devices
# present and a stack plan of 16 boards, recorded here into a data folder of the run's own; the
# boards share an interrupt, which each run tells as a collision (exit 4).
plan_home=$(mktemp -d)
trap 'rm -rf "$plan_home"' EXIT
for board in $(seq 1 16); do
    XDG_DATA_HOME="$plan_home" "$build/app/kt-varne-settings" --sheet "$plan_home/sheet.pdf" \
        --address "$(printf '%X' $((0x100 + board * 0x20)))" --label "Bench board $board" || [[ $? == 4 ]] || status=1
done
XDG_DATA_HOME="$plan_home" run "$build/bench/popup_bench" "$build/bench/popup_probe"
# The popup again on a headless Wayland compositor of its own, where it is shown inside the main
# window; skipped, with the reason, where no such session can start.
if command -v python3 >/dev/null; then
    run python3 -B "$(dirname "$0")/../bench/wayland_popup_bench.py" "$build/bench/popup_probe"
else
    echo "wayland popup: skipped: python3 not found"
fi
run "$build/bench/decode_bench"
run "$build/bench/paint_cost_bench"
run "$build/bench/layout_read_bench"
run "$build/bench/stack_plan_read_bench"
exit $status
