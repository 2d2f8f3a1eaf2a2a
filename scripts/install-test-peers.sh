#!/usr/bin/env bash
# Installs the test peers that come from the npm registry into .deps/test-peers (git-ignored,
# never committed): the MongoDB wire-compatible in-memory server "CongoDB" that ships inside
# @push.rocks/smartmongo, with only the packages that server needs. The rest of that
# package's dependency tree (a MongoDB binary downloader and friends) is neither needed nor
# installable here, so the package itself is unpacked from its registry tarball after its
# checksum has been verified. Install scripts never run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
peer_dir=$root/tests/support/peers/mongo
dest=${VEXALINE_TEST_PEERS:-$root/.deps/test-peers}
server_pkg=@push.rocks/smartmongo@2.2.0
server_integrity='sha512-ovVCNoJ3D0aBuKtoKaQWWQKvBngaGJq9fAPQigzji1EHsS1XyGpXWCpe5nq/ptGvBROOcpqZcOFEGAcrnb+OjA=='

command -v npm >/dev/null 2>&1 || { echo "install-test-peers: npm is missing"; exit 1; }

stamp="$server_pkg $(cat "$peer_dir/package-lock.json" | sha256sum | cut -d' ' -f1)"
if [ -f "$dest/.installed" ] && [ "$(cat "$dest/.installed")" = "$stamp" ] \
        && [ -f "$dest/node_modules/@push.rocks/smartmongo/dist_ts/congodb/index.js" ]; then
    exit 0
fi

rm -rf "$dest"
mkdir -p "$dest"
cp "$peer_dir/package.json" "$peer_dir/package-lock.json" "$dest/"
(cd "$dest" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "$server_pkg" >/dev/null)
tarball=$(ls "$work"/*.tgz)
actual=$(python3 -c 'import base64, hashlib, sys
print("sha512-" + base64.b64encode(hashlib.sha512(open(sys.argv[1], "rb").read()).digest()).decode())' "$tarball")
if [ "$actual" != "$server_integrity" ]; then
    echo "install-test-peers: $server_pkg does not match its pinned checksum; not installed"
    exit 1
fi
target=$dest/node_modules/@push.rocks/smartmongo
mkdir -p "$target"
tar -xzf "$tarball" -C "$target" --strip-components=1 --no-same-owner
echo "$stamp" > "$dest/.installed"
echo "install-test-peers: MongoDB test server installed in $dest"
