#!/usr/bin/env bash
# Set-up for a Debian 12 machine: installs what is missing, builds, then starts the program ("run")
# or runs every test ("test").
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev qt6-base-dev-tools qt6-webengine-dev
          libgl-dev wamerican-huge fonts-urw-base35 xauth xvfb imagemagick xdg-utils)
# The benchmarks' 450,000-word list; the start-up and maintenance-window benchmarks watch the X display
# (xcb) and type and click into the program through the XTEST extension (xcb-xtest, xdotool).
packages+=(wamerican-insane libxcb1-dev libxcb-xtest0-dev xdotool)
# Printing's end-to-end tests read the PDFs they write.
packages+=(poppler-utils)
# The maintenance window's key test runs the program on its own Xvfb (xvfb-run), sets the desktop's key
# repeat (xset) and holds keys through XTEST (xdotool), once more under a window manager (openbox).
packages+=(xvfb xauth x11-xserver-utils xdotool openbox)
# The test command checks the formatting with Debian 12's clang-format 14.
packages+=(clang-format)
# Font pop-ups name a font as the desktop's font configuration spells it.
packages+=(libfontconfig-dev)
# The window kit asks whether a window is already in its own close, and what a line edit shows of its
# text, which Qt answers in its private headers only.
packages+=(qt6-base-private-dev)
# The screen reader test reads the program over an accessibility bus of its own: a D-Bus session
# (dbus-daemon, dbus-send), at-spi2-core's bus launcher, and a reader in Debian's Python through libatspi.
packages+=(dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
}

jobs=$(nproc)

# Optimised, without debug information: the smallest and quickest build to make and to test.
build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build -j "$jobs"
}

case "${1:-run}" in
run)
    install_missing
    build
    exec build/bin/tavelin
    ;;
test)
    install_missing
    # Formatting first: it needs no build. The include check of the widget-free libraries is a ctest test.
    bash tools/check_format.sh
    build
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    # The window-free libraries once more, under AddressSanitizer and UndefinedBehaviorSanitizer, with
    # every fuzz target replaying its seed corpus. Assertions on, no debug information.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
        -DTAVELIN_CORE_ONLY=ON -DTAVELIN_SANITIZE=ON
    cmake --build build-asan -j "$jobs"
    (cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
    ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
