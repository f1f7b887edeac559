#!/usr/bin/env bash
# The fuzz targets: builds them with clang into a folder of their own, then either replays the
# committed seed corpora once (`fuzz.sh replay`) or runs each target in turn for SECONDS
# (`fuzz.sh run SECONDS`), growing a working corpus beside the build from the seeds: those
# committed in fuzz/corpus and those the build copies from the sources.
# Prints the executions each target reached; a finding stops it with the crashing input saved.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
seconds=${2:-600}
build=${FUZZ_BUILD:-build-fuzz}

# target, its seed corpus and dictionary under fuzz/, and whether each input is checked for
# leaks: the window targets leave the toolkit's caches growing, which would make every input a
# leak search of the whole heap; the suite under the sanitizers checks their leaks instead.
targets=(
    "layout_read_fuzz layout 0"
    "layout_window_fuzz layout 0"
    "jpeg_fuzz jpeg 1"
    "rich_text_fuzz rich_text 1"
    "kernel_files_fuzz kernel_files 1"
    "plan_text_fuzz plan_text 1"
)

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON >/dev/null
names=()
for entry in "${targets[@]}"; do names+=("${entry%% *}"); done
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${names[@]}"

export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export QT_QPA_PLATFORM=offscreen

for entry in "${targets[@]}"; do
    read -r target input leaks <<<"$entry"
    binary=$build/fuzz/$target
    # The committed seeds, and those the build copies from the sources (the program's layout).
    seeds=("fuzz/corpus/$input")
    if [ -d "$build/fuzz/seeds/$input" ]; then seeds+=("$build/fuzz/seeds/$input"); fi
    findings=$build/findings/$target
    mkdir -p "$findings"
    options=(-dict="fuzz/dict/$input.dict" -artifact_prefix="$findings/" -print_final_stats=1 -detect_leaks="$leaks")
    log=$build/findings/$target-$mode.log
    if [ "$mode" = replay ]; then
        "$binary" "${options[@]}" -runs=0 "${seeds[@]}" >"$log" 2>&1 || { cat "$log"; exit 1; }
    else
        corpus=$build/corpus/$target
        mkdir -p "$corpus"
        "$binary" "${options[@]}" -max_total_time="$seconds" "$corpus" "${seeds[@]}" >"$log" 2>&1 ||
            { tail -n 60 "$log"; exit 1; }
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: $runs executions, no finding"
done
