#!/usr/bin/env bash
# StackPlanDiskTest.sh: a sheet written from the command line records its board in a stack plan
# that lies on a read-only file system, or on one with no room left for the new plan. Each run
# must write the sheet, fail with exit 1 saying why the board is not recorded, and leave the plan
# byte for byte, a damaged one unmoved, and nothing beside it but its lock. Needs root, for file
# systems of its own in a mount namespace of its own; elsewhere it is skipped.
#   StackPlanDiskTest.sh VARNE_PROGRAM
set -euo pipefail

if [[ "${STACK_DISK_NAMESPACE:-}" != 1 ]]; then
    if [[ $(id -u) != 0 ]] || ! unshare -m true 2>/dev/null; then
        echo "skipped: a file system of the test's own needs root and mount namespaces"
        exit 77
    fi
    STACK_DISK_NAMESPACE=1 exec unshare -m "$0" "$@"
fi

VARNE=$1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
Scratch=$(mktemp -d)
Disk="$Scratch/disk"
mkdir "$Disk"
trap 'umount "$Disk" 2>/dev/null || true; rm -rf "$Scratch"' EXIT
export XDG_DATA_HOME="$Scratch/data"
# Checked against no kernel files, the standard table alone, so that no device of this computer
# turns a good run into a collision's exit code.
export KT_SETTINGS_SYSTEM_ROOT="$Scratch/no-kernel-files"
Block=4096
Faults=0

fail() {
    echo "FAIL: $*"
    Faults=$((Faults + 1))
}

# A plan of Count boards, as the programs write it.
plan_of() {
    printf 'KT settings stack plan, format 1\n'
    for ((Board = 1; Board <= $1; ++Board)); do
        printf '\n[Board %d]\nprogram = KT-VARNE Settings\nports = 300-303\ninterrupt = 5\n' "$Board"
        printf 'recorded = 2026-12-18 10:04\n'
    done
}

# Mounts a file system holding Earlier as the plan, with room for Free more blocks, read-only
# when asked.
mount_disk() {
    local Earlier=$1 Free=$2 Mode=$3
    umount "$Disk" 2>/dev/null || true
    local Blocks=$((($(stat -c %s "$Earlier") + Block - 1) / Block))
    mount -t tmpfs -o size=$(((Blocks + Free) * Block)),mode=0755 none "$Disk"
    cp "$Earlier" "$Disk/plan"
    : >"$Disk/plan.lock"
    [[ $Mode == rw ]] || mount -o remount,ro "$Disk"
}

try_case() {
    local Case=$1 Earlier=$2 Free=$3 Mode=$4 Said=$5
    mount_disk "$Earlier" "$Free" "$Mode"
    rm -f "$Scratch/sheet.pdf"
    local Status=0
    "$VARNE" --sheet "$Scratch/sheet.pdf" --stack "$Disk/plan" --label "Right relay" --address 320 \
        >"$Scratch/out" 2>"$Scratch/err" || Status=$?
    [[ $Status == 1 ]] || fail "$Case: exit $Status"
    grep -q "The setup sheet is written, but the board is not recorded in the stack plan." "$Scratch/err" ||
        fail "$Case: said '$(cat "$Scratch/err")'"
    grep -q "$Said" "$Scratch/err" || fail "$Case: not '$Said' in '$(cat "$Scratch/err")'"
    [[ -s "$Scratch/sheet.pdf" ]] || fail "$Case: no sheet"
    cmp -s "$Disk/plan" "$Earlier" || fail "$Case: the plan changed"
    [[ $(ls -A "$Disk" | tr '\n' ' ') == "plan plan.lock " ]] || fail "$Case: left $(ls -A "$Disk" | tr '\n' ' ')"
}

plan_of 1 >"$Scratch/small"
plan_of 80 >"$Scratch/large"
printf 'KT settings stack plan, format 1\n[Board 1]\nports = 3G0-31F\n' >"$Scratch/damaged"

try_case "read-only" "$Scratch/small" 4 ro "Read-only file system"
try_case "read-only, damaged" "$Scratch/damaged" 4 ro "Read-only file system"
try_case "full, small plan" "$Scratch/small" 0 rw "No space left on device"
try_case "full, large plan" "$Scratch/large" 0 rw "No space left on device"
try_case "a block short, large plan" "$Scratch/large" 1 rw "No space left on device"

# With room, the same run records the board beside the others.
mount_disk "$Scratch/large" 3 rw
# Its interrupt meets the other boards', which the run tells as a collision (exit 4).
"$VARNE" --sheet "$Scratch/sheet.pdf" --stack "$Disk/plan" --label "Right relay" --address 320 2>"$Scratch/err" ||
    [[ $? == 4 ]] || fail "with room: not recorded: $(cat "$Scratch/err")"
grep -q '^\[Right relay\]$' "$Disk/plan" || fail "with room: the board is not in the plan"
[[ $(grep -c '^\[' "$Disk/plan") == 81 ]] || fail "with room: $(grep -c '^\[' "$Disk/plan") boards, not 81"

if ((Faults > 0)); then
    exit 1
fi
echo "every read-only and full disk told, the sheet written and the plan kept"
