#!/bin/bash
# Sets up a Debian machine, builds the quiz and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
# A tree of its own, so that the README's run command and this script never
# rebuild each other's work.
cmake -S . -B build-tests -G Ninja -DQUIZ_WERROR=ON -DQUIZ_BUILD_TOOLS=ON
cmake --build build-tests
ctest --test-dir build-tests --output-on-failure

# Every suite again on a build with AddressSanitizer and UndefinedBehavior-
# Sanitizer; the first error ends the test that met it (docs/robustness.md).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIZ_WERROR=ON \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
cmake --build build-asan
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure

# The program for Windows, cross-built and played under Wine. The first run
# on a machine also builds Qt for Windows (docs/windows.md).
tools/build-windows.sh
ctest --test-dir build-windows/build --output-on-failure

tools/check-format.sh
