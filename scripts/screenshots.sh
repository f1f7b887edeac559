#!/usr/bin/env bash
# Writes PNG screenshots of the program's windows under <build>/screenshots, headless.
set -euo pipefail
build=${1:-build}
shots="$build/screenshots"
mkdir -p "$shots"
export QT_QPA_PLATFORM=offscreen
"$build/tools/screenshots" "$shots"
SCREENSHOT_DIR="$shots" "$build/tests/setupctrls/setupctrls_tests" --gtest_filter='Gallery*' >/dev/null
ls -1 "$shots"/*.png
