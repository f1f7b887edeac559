#!/usr/bin/env bash
# FullDiskTest.sh: both programs write their setup sheet, as PDF and as PNG, from the command
# line onto a small file system that fills at several points of the write: before its first
# block, inside it, half way, one block short. Each failed run must say so with the system's
# reason and exit 1, and leave the earlier sheet byte for byte and nothing beside it; with just
# enough room the sheet is written whole. Needs root, for a file system of its own in a mount
# namespace of its own; elsewhere it is skipped.
#   FullDiskTest.sh VARNE_PROGRAM SOLAN_PROGRAM
set -euo pipefail

if [[ "${FULL_DISK_NAMESPACE:-}" != 1 ]]; then
    if [[ $(id -u) != 0 ]] || ! unshare -m true 2>/dev/null; then
        echo "skipped: a file system of the test's own needs root and mount namespaces"
        exit 77
    fi
    FULL_DISK_NAMESPACE=1 exec unshare -m "$0" "$@"
fi

VARNE=$1
SOLAN=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
Scratch=$(mktemp -d)
# Each sheet written records its board in the user's stack plan; this run keeps its own.
export XDG_DATA_HOME="$Scratch/data"
# Checked against no kernel files, the standard table alone, so that no device of this computer
# turns a good run into a collision's exit code.
export KT_SETTINGS_SYSTEM_ROOT="$Scratch/no-kernel-files"
Disk="$Scratch/disk"
mkdir "$Disk"
trap 'umount "$Disk" 2>/dev/null || true; rm -rf "$Scratch"' EXIT
Block=4096
Faults=0

fail() {
    echo "FAIL: $*"
    Faults=$((Faults + 1))
}

# Each run is a new board to the plan, given a label of its own and its sheet told of the boards
# before it; so every run starts from an empty plan, and writes the reference's sheet.
forget_plan() {
    rm -rf "$XDG_DATA_HOME"
}

# Mounts an empty file system with room for the earlier sheet and Free more blocks.
mount_disk() {
    forget_plan
    umount "$Disk" 2>/dev/null || true
    mount -t tmpfs -o size=$(((1 + $1) * Block)),mode=0755 none "$Disk"
    printf 'the technician\x27s earlier sheet' > "$Disk/sheet.$Ext"
    cp "$Disk/sheet.$Ext" "$Scratch/earlier"
}

try_program() {
    local Name=$1 Ext=$2
    shift 2
    # The sheet's size on a disk with room to spare gives the points at which to fill.
    forget_plan
    "$@" --sheet "$Scratch/reference.$Ext"
    local Size Blocks
    Size=$(stat -c %s "$Scratch/reference.$Ext")
    Blocks=$(((Size + Block - 1) / Block))
    for Free in 0 1 $((Blocks / 2)) $((Blocks - 1)); do
        mount_disk "$Free"
        local Status=0
        "$@" --sheet "$Disk/sheet.$Ext" >"$Scratch/out" 2>"$Scratch/err" || Status=$?
        local Case="$Name .$Ext with room for $Free of $Blocks blocks"
        [[ $Status == 1 ]] || fail "$Case: exit $Status"
        grep -q "Cannot write $Disk/sheet.$Ext: No space left on device" "$Scratch/err" ||
            fail "$Case: said '$(cat "$Scratch/err")'"
        cmp -s "$Disk/sheet.$Ext" "$Scratch/earlier" || fail "$Case: the earlier sheet changed"
        [[ $(ls -A "$Disk") == "sheet.$Ext" ]] || fail "$Case: left $(ls -A "$Disk" | tr '\n' ' ')"
    done
    # The sheet prints the time to the minute, so a sheet written a minute later may differ in
    # size by a few bytes: the room has a block to spare, and whole means complete in its format.
    mount_disk $((Blocks + 1))
    "$@" --sheet "$Disk/sheet.$Ext" 2>"$Scratch/err" || fail "$Name .$Ext with room: not written"
    [[ ! -s "$Scratch/err" ]] || fail "$Name .$Ext with room: said '$(cat "$Scratch/err")'"
    whole "$Disk/sheet.$Ext" "$Size" || fail "$Name .$Ext with room: not whole"
    [[ $(ls -A "$Disk") == "sheet.$Ext" ]] || fail "$Name .$Ext with room: left $(ls -A "$Disk")"
}

# Whether the sheet is complete: about the reference's size, and ending as its format ends, a
# PDF with its end-of-file marker, a PNG with its closing chunk. The size may differ by more than
# the minute's digits: the sheet says what the driver answered within its time limit, which a
# loaded machine may not meet in one run and meet in the next; a cut file loses its end either way.
whole() {
    local File=$1 Size=$2 Written
    Written=$(stat -c %s "$File")
    ((Written > Size * 3 / 4 && Written < Size * 5 / 4)) || return 1
    case $File in
    *.pdf) tail -c 32 "$File" | grep -q '%%EOF' ;;
    *.png) [[ $(tail -c 8 "$File" | od -An -tx1 | tr -d ' \n') == 49454e44ae426082 ]] ;;
    esac
}

for Ext in pdf png; do
    try_program KT-VARNE "$Ext" "$VARNE" --address 300 --irq 5 --filters 0,3,7
    try_program KT-SOLAN "$Ext" "$SOLAN" --range +-5
done
if ((Faults > 0)); then
    exit 1
fi
echo "every full disk told and the earlier sheet kept"
