#!/usr/bin/env bash
# Writes PNG screenshots of the program's windows under <build>/screenshots, headless, and the
# same set as a screen of device pixel ratio 2 shows them under <build>/screenshots/ratio-2.
set -euo pipefail
build=${1:-build}
shots="$build/screenshots"
mkdir -p "$shots" "$shots/ratio-2"
export QT_QPA_PLATFORM=offscreen
"$build/tools/screenshots" "$shots"
SCREENSHOT_DIR="$shots" "$build/tests/setupctrls/controls/controls_tests" --gtest_filter='Gallery*' >/dev/null
# The headless screen is 800 x 800 device pixels; at ratio 2 it gets twice that, so that the
# windows keep the size they have at ratio 1.
dense_screen="$build/screen-ratio-2.json"
echo '{"screens": [{"name": "ratio-2", "x": 0, "y": 0, "width": 1600, "height": 1600,
  "logicalDpi": 96, "logicalBaseDpi": 96}]}' > "$dense_screen"
QT_QPA_PLATFORM="offscreen:configfile=$dense_screen" QT_SCALE_FACTOR=2 "$build/tools/screenshots" "$shots/ratio-2"
QT_QPA_PLATFORM="offscreen:configfile=$dense_screen" QT_SCALE_FACTOR=2 SCREENSHOT_DIR="$shots/ratio-2" \
    "$build/tests/setupctrls/controls/controls_tests" --gtest_filter='Gallery*' >/dev/null
ls -1 "$shots"/*.png "$shots"/ratio-2/*.png
