#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each briefly over a copy of its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$root"/fuzz/fuzz_*.cpp)
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets"; exit 0; }
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-20}
CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
for src in "${targets[@]}"; do
    name=$(basename "$src" .cpp)
    work=$(mktemp -d)
    seeds=("$root/fuzz/corpus/${name#fuzz_}")
    [ -d "${seeds[0]}" ] || seeds=()
    echo "== $name for ${seconds}s"
    if ! "$build/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
            "$work" "${seeds[@]}" >"$work.log" 2>&1; then
        cat "$work.log"
        echo "$name failed"
        exit 1
    fi
    tail -n 2 "$work.log"
    rm -rf "$work" "$work.log"
done
