#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite, then the fuzz
# targets briefly over their seed corpora.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${BUILD_DIR:-$root/build}
# Tests run with assertions on and need neither debug information nor optimisation; leaving
# both out keeps the build short on a small machine.
"$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0
cd "$build"
ctest --output-on-failure -j "${TEST_JOBS:-$(nproc)}" --timeout 300
if [ -x "$root/scripts/fuzz.sh" ]; then
    "$root/scripts/fuzz.sh"
fi
