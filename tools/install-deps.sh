#!/bin/sh
# Installs the Debian packages needed to build and run the quiz and, unless
# called as "install-deps.sh run", everything its tests use as well.
# Safe to run again: apt-get skips what is already installed.
set -eu

packages="build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools fonts-liberation2"
if [ "${1:-}" != run ]; then
    packages="$packages valgrind strace clang-format clang-tidy
      xvfb xauth xdotool imagemagick x11-utils python3 libgif-dev qt6-svg-dev
      desktop-file-utils appstream dpkg-dev file dbus-daemon at-spi2-core python3-pyatspi"
fi

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
