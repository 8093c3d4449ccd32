#!/bin/bash
# Sets up a Debian machine, builds the quiz and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -G Ninja -DQUIZ_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure
