#!/bin/sh
# Redraws every picture in assets/ from code and the portrait drawings.
# Needs giflib (libgif-dev), Qt SVG (qt6-svg-dev) and the Liberation fonts
# (fonts-liberation2).  The output is repeatable: run it twice and git sees
# no change.
#   tools/regenerate-assets.sh [build directory]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/asset-generator}
cmake -S "$here" -B "$build" -G Ninja -DQUIZ_BUILD_TOOLS=ON -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target asset_generator
QT_QPA_PLATFORM=offscreen "$build/tools/asset_generator" "$here/assets"
