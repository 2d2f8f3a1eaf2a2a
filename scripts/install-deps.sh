#!/usr/bin/env bash
# Installs everything the program, its tests and its benchmarks need on Debian 12.
# Runs apt-get only for packages that are missing, so a second run costs nothing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
    qtbase5-dev qttools5-dev qttools5-dev-tools qttranslations5-l10n libqt5serialport5-dev
    libqt5svg5-dev libqt5sql5-sqlite libsqlite3-dev libqt5x11extras5-dev libx11-dev
    libmongoc-dev libbson-dev libudev-dev
    mosquitto python3 python3-paho-mqtt python3-hl7
    poppler-utils socat xvfb xauth fonts-wqy-microhei tzdata sqlite3 iproute2
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Node.js may come from elsewhere with its own npm; take Debian's only where neither exists.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Test peers from the npm registry (installed beside the build, never committed).
here=$(cd "$(dirname "$0")" && pwd)
if [ -x "$here/install-test-peers.sh" ]; then
    "$here/install-test-peers.sh"
fi
