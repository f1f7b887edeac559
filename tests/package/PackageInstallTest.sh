#!/usr/bin/env bash
# PackageInstallTest.sh BUILD LIBDIR: builds the Debian packages of BUILD into a scratch folder,
# unpacks each into a scratch root as dpkg installs it, checks the installed files, and starts each
# installed program on a virtual display of its own, where it must show its main window "Setup"
# with the program's icon and its desktop entry's window class, and keep running. The programs
# have no way to quit by themselves, so the check ends them. LIBDIR is the library directory the
# build installs into, relative to the prefix.
set -euo pipefail
build=$(cd "$1" && pwd)
libdir=$2
scratch=$(mktemp -d)
xvfb=
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/packages" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; fail "cpack did not build the packages"; }

# A display nobody else uses: the server picks a free number and tells it.
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "the virtual display did not start"
display=":$(cat "$scratch/display")"

for name in kt-varne-settings kt-solan-settings; do
    echo "== $name"
    debs=("$scratch/packages/${name}_"*.deb)
    deb=${debs[0]}
    [ -f "$deb" ] || fail "no package $name"
    depends=$(dpkg-deb --field "$deb" Depends)
    grep -q 'libqt6widgets6' <<<"$depends" || fail "$name: dependencies lack the toolkit: $depends"
    grep -q 'libturbojpeg0' <<<"$depends" || fail "$name: dependencies lack the JPEG decoder: $depends"
    recommends=$(dpkg-deb --field "$deb" Recommends)
    grep -q 'qt6-wayland' <<<"$recommends" || fail "$name: does not recommend the Wayland plugin: $recommends"

    root="$scratch/root-$name"
    dpkg -x "$deb" "$root"
    share="$root/usr/share"
    [ -x "$root/usr/bin/$name" ] || fail "$name: no program in /usr/bin"
    if file "$root/usr/bin/$name" | grep -q 'not stripped'; then fail "$name: the installed program keeps its debugging information"; fi
    if readelf -d "$root/usr/bin/$name" | grep -Eq 'RPATH|RUNPATH'; then
        fail "$name: the installed program still searches a build folder for libraries"
    fi
    desktop-file-validate "$share/applications/$name.desktop" || fail "$name: desktop entry"
    grep -qx "StartupWMClass=$name" "$share/applications/$name.desktop" \
        || fail "$name: the desktop entry does not name the windows' class"
    appstreamcli validate --no-net "$share/metainfo/$name.metainfo.xml" >/dev/null \
        || fail "$name: metainfo"
    file "$share/icons/hicolor/scalable/apps/$name.svg" | grep -q 'SVG' || fail "$name: scalable icon"
    for size in 48 128 256; do
        file "$share/icons/hicolor/${size}x${size}/apps/$name.png" | grep -q "PNG image data, $size x $size" \
            || fail "$name: ${size}-pixel icon"
    done
    # The print support comes with the printing module, loaded at the first print from the
    # program's own folder of libraries, so the program itself does not link it.
    module="$root/usr/$libdir/$name/libkt-settings-printing.so"
    [ -f "$module" ] || fail "$name: no printing module in /usr/$libdir/$name"
    if file "$module" | grep -q 'not stripped'; then fail "$name: the printing module keeps its debugging information"; fi
    grep -q 'libqt6printsupport6' <<<"$depends" || fail "$name: dependencies lack the print support: $depends"
    if readelf -d "$root/usr/bin/$name" | grep -q 'libQt6PrintSupport'; then
        fail "$name: the program links the print support at start"
    fi
    # The simulated driver stays in the build: an installed program uses the real one.
    if find "$root" -name 'libMVWDM*' | grep -q .; then fail "$name: a driver library was packaged"; fi

    DISPLAY=$display QT_QPA_PLATFORM=xcb "$root/usr/bin/$name" >"$scratch/$name.log" 2>&1 &
    program=$!
    shown=
    for _ in $(seq 100); do
        if xwininfo -display "$display" -name Setup 2>/dev/null | grep -q 'Map State: IsViewable'; then
            shown=yes
            break
        fi
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$shown" ] || { cat "$scratch/$name.log"; fail "$name: the installed program showed no main window"; }
    window=$(xwininfo -display "$display" -name Setup | awk '/Window id/ {print $4}')
    xprop -display "$display" -id "$window" -f _NET_WM_ICON 32c ' = $0, $1' _NET_WM_ICON | grep -q '= 256, 256' \
        || fail "$name: the main window carries no icon"
    # A task bar matches the window with the desktop entry by its class, and tells the two
    # programs apart by it.
    wm_class=$(xprop -display "$display" -id "$window" WM_CLASS)
    [ "$wm_class" = "WM_CLASS(STRING) = \"$name\", \"$name\"" ] || fail "$name: the main window's class is $wm_class"
    # The help window opens by itself shortly after start; the program must live through it.
    help=
    for _ in $(seq 50); do
        help=$(xwininfo -display "$display" -name "Instructions for Settings utility" 2>/dev/null \
            | awk '/Window id/ {print $4}') && [ -n "$help" ] && break
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program" 2>/dev/null || { cat "$scratch/$name.log"; fail "$name: the installed program ended"; }
    [ -n "$help" ] || fail "$name: the help window did not open by itself"
    # It belongs to the main window, which a window manager keeps it above, and minimises and
    # restores it with.
    sleep 0.2
    xprop -display "$display" -id "$help" WM_TRANSIENT_FOR | grep -q "window id # $window\$" \
        || fail "$name: the help window is not transient for the main window: $(xprop -display "$display" -id "$help" WM_TRANSIENT_FOR)"
    sleep 0.5
    kill -0 "$program" 2>/dev/null || { cat "$scratch/$name.log"; fail "$name: the installed program ended"; }
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
    echo "ok: files, validators, and the installed program runs"
done
