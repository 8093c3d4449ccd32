#!/bin/bash
# Cross-builds Qt's base module for 64-bit Windows from Debian's own qt6-base
# source package, the same version as the machine's Qt, whose moc, rcc and uic
# then serve the cross-build. Only what the quiz and its tests use is built.
#   build-qt.sh SUITE VERSION PREFIX
set -euo pipefail
suite=$1 version=$2 prefix=$3
here=$(cd "$(dirname "$0")" && pwd)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

work=$(mktemp -d "${prefix%/*}/qt-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$here/fetch-debian-source.sh" qt6-base "$version" "$suite" "$work/source" >"$work/fetch.log" 2>&1 ||
    { cat "$work/fetch.log" >&2; exit 1; }
source_dir=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')

# Off: whole modules the quiz does not use. tabletevent: Debian's source
# leaves out the Wacom header it needs. dynamicgl: Qt 6.4's Windows plugin
# does not compile with it once OpenGL is off. gif, jpeg: the quiz decodes
# its pictures with giflib and libjpeg itself. freetype, direct2d: Windows'
# own font and paint engines serve. directwrite3: its font database, which
# the quiz does not ask for, is built only together with direct2d.
cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_optimize_size=ON \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
    -DFEATURE_dynamicgl=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_gif=OFF -DFEATURE_jpeg=OFF -DFEATURE_freetype=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_vulkan=OFF \
    >"$work/configure.log" 2>&1 || { tail -50 "$work/configure.log" >&2; exit 1; }
# One job more than cores: the compiler waits on the disk now and then.
cmake --build "$work/build" --parallel "$(($(nproc) + 1))"
cmake --install "$work/build" >/dev/null
# Qt's licence, and the copyright of everything in this source, for the
# program's licences folder.
install -D -m 0644 "$source_dir/debian/copyright" "$prefix/share/licenses/qt/copyright.txt"
install -m 0644 "$source_dir/LICENSES/LGPL-3.0-only.txt" "$source_dir/LICENSES/GPL-3.0-only.txt" "$prefix/share/licenses/qt/"
