#!/bin/sh
# Shows portrait drawings as the program will: the drawing, the coin at 100 %
# and 300 %, and the banknote engraving, one row per drawing.  Builds the
# generator in build-gen/ the first time.
#   tools/preview-portraits.sh OUT.png DRAWING.svg...
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build-gen
if [ ! -x "$build/tools/asset_generator" ]; then
    mkdir -p "$build"
    flock "$build/.lock" sh -c "cmake -S '$here' -B '$build' -G Ninja -DQUIZ_BUILD_TOOLS=ON -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build '$build' --target asset_generator -j2 >/dev/null"
fi
QT_QPA_PLATFORM=offscreen "$build/tools/asset_generator" --preview "$@"
