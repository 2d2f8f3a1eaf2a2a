#!/usr/bin/env bash
# Installs what is missing, builds, prepares a data folder and starts the program in it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DVEXALINE_BUILD_TESTS=OFF -DVEXALINE_BUILD_BENCH=OFF
build=${BUILD_DIR:-$root/build}
data=${VEXALINE_DATA:-$HOME/vexaline-data}
mkdir -p "$data"
rm -rf "$data/Lang"
cp -r "$build/Lang" "$data/Lang"
if [ ! -f "$data/Installation.ini" ]; then
    install -m 600 "$root/resources/Installation.ini" "$data/Installation.ini"
fi
cd "$data"
exec "$build/src/vexaline" "$@"
