#!/bin/sh
# Installs the Debian packages needed to build and run the quiz: with "run",
# those alone; with "windows", also those that build it for Windows
# (tools/build-windows.sh); otherwise everything the tests use as well.
# Safe to run again: apt-get skips what is already installed.
set -eu

# libxkbcommon-dev: Qt's CMake files look for it and report it missing
# otherwise, which reads like a fault though the quiz does not need it.
packages="build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools libgif-dev libjpeg-dev libxkbcommon-dev fonts-liberation2"
# dpkg-dev: apt-get source unpacks with it, and dpkg-architecture names
# the machine's library folder.
windows_packages="g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev nsis dpkg-dev"
case "${1:-}" in
run) ;;
windows) packages="$packages $windows_packages" ;;
*) packages="$packages $windows_packages wine wine64 valgrind strace clang-format clang-tidy
      xvfb xauth xdotool imagemagick x11-utils python3 qt6-svg-dev
      desktop-file-utils appstream dpkg-dev file dbus-daemon at-spi2-core python3-pyatspi python3-dogtail
      lintian man-db weston mutter kwin-wayland qt6-wayland openbox xfwm4 wmctrl
      orca speech-dispatcher espeak-ng" ;;
esac

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "install-deps.sh: needs root or sudo to install$missing; run it as root or install sudo first." >&2
    exit 1
fi
# env, because sudo does not pass the caller's environment on.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
