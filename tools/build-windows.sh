#!/bin/bash
# Builds the quiz for 64-bit Windows on Debian and packs it for a teacher:
#   build-windows/presidents-quiz-<version>-windows-x64.zip  (portable)
#   build-windows/presidents-quiz-<version>-setup.exe        (installer)
# Qt, giflib and libjpeg are cross-built from Debian's own source packages
# once per machine and cached outside the checkout, keyed by their versions
# and by the scripts that build them.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh windows

suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }
key() { cat "$@" | sha256sum | cut -c1-12; }
compiler=$(x86_64-w64-mingw32-g++-posix -dumpversion)
cache=${PRESIDENTS_QUIZ_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/presidents-quiz}/windows
mkdir -p "$cache"

# A prefix counts only once its build has finished: an interrupted one is
# built again from the start. Its log is kept beside it.
build_once() { # NAME PREFIX COMMAND...
    local name=$1 prefix=$2
    shift 2
    if [ -e "$prefix/.complete" ]; then
        echo "build-windows: cached $name in $prefix"
        return
    fi
    echo "build-windows: building $name for Windows into $prefix (log: $prefix.log) ..."
    local start=$SECONDS
    rm -rf "$prefix"
    mkdir -p "$prefix"
    if ! "$@" "$prefix" >"$prefix.log" 2>&1; then
        tail -60 "$prefix.log" >&2
        echo "build-windows: building $name failed; the whole log is $prefix.log" >&2
        exit 1
    fi
    touch "$prefix/.complete"
    echo "build-windows: $name took $((SECONDS - start)) s"
}

qt_version=$(source_version qt6-base-dev)
qt_prefix=$cache/qt-$qt_version-gcc$compiler-$(key tools/windows/build-qt.sh tools/windows/mingw-w64-x86_64.cmake tools/windows/fetch-debian-source.sh)
build_once "Qt $qt_version" "$qt_prefix" tools/windows/build-qt.sh "$suite" "$qt_version"

giflib_version=$(source_version libgif-dev)
libjpeg_version=$(source_version libjpeg-dev)
pictures_prefix=$cache/pictures-$giflib_version-${libjpeg_version#*:}-gcc$compiler-$(key tools/windows/build-picture-libraries.sh tools/windows/mingw-w64-x86_64.cmake tools/windows/fetch-debian-source.sh)
build_once "giflib $giflib_version and libjpeg $libjpeg_version" "$pictures_prefix" \
    tools/windows/build-picture-libraries.sh "$suite" "$giflib_version" "$libjpeg_version"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
cmake -S . -B build-windows/build -G Ninja -DQUIZ_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/windows/mingw-w64-x86_64.cmake" \
    -DQUIZ_WINDOWS_PREFIXES="$qt_prefix;$pictures_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake"
cmake --build build-windows/build
cmake --build build-windows/build --target windows-packages
