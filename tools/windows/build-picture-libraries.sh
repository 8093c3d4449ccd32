#!/bin/bash
# Cross-builds giflib and libjpeg for 64-bit Windows from Debian's source
# packages, the versions the machine's own -dev packages come from, as static
# libraries: the quiz links them in and ships no extra DLL.
#   build-picture-libraries.sh SUITE GIFLIB_VERSION LIBJPEG_VERSION PREFIX
set -euo pipefail
suite=$1 giflib_version=$2 libjpeg_version=$3 prefix=$4
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${prefix%/*}/pictures-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/build.log
fail() { tail -50 "$log" >&2; exit 1; }

"$here/fetch-debian-source.sh" giflib "$giflib_version" "$suite" "$work/source" >>"$log" 2>&1 || fail
"$here/fetch-debian-source.sh" libjpeg-turbo "$libjpeg_version" "$suite" "$work/source" >>"$log" 2>&1 || fail

# giflib's own makefile, for its static library only.
giflib=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'giflib-*')
make -C "$giflib" -j"$(nproc)" CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar OFLAGS=-O2 libgif.a >>"$log" 2>&1 || fail
install -D -m 0644 "$giflib/libgif.a" "$prefix/lib/libgif.a"
install -D -m 0644 "$giflib/gif_lib.h" "$prefix/include/gif_lib.h"
install -D -m 0644 "$giflib/debian/copyright" "$prefix/share/licenses/giflib.txt"

# No SIMD: it needs nasm, and the quiz decodes seven small notes at most.
libjpeg=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*')
cmake -S "$libjpeg" -B "$work/libjpeg-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF >>"$log" 2>&1 || fail
cmake --build "$work/libjpeg-build" --target jpeg-static >>"$log" 2>&1 || fail
install -D -m 0644 "$work/libjpeg-build/libjpeg.a" "$prefix/lib/libjpeg.a"
install -m 0644 "$libjpeg"/{jpeglib.h,jmorecfg.h,jerror.h} "$work/libjpeg-build/jconfig.h" "$prefix/include/"
install -m 0644 "$libjpeg/debian/copyright" "$prefix/share/licenses/libjpeg-turbo.txt"
