#!/usr/bin/env bash
# Start-up and decode benchmarks. Headless unless a display is set.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$build/bench/startup_bench" "$build/bench/first_paint_settings" "$build/bench/first_paint_bare"
"$build/bench/decode_bench"
"$build/bench/popup_bench"
