#!/usr/bin/env bash
# Builds the Debian package of the editor and korvel-cli and checks it with
# lintian: scripts/package.sh [BUILD-FOLDER] leaves korvel_VERSION_ARCH.deb
# in BUILD-FOLDER (build-package by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if ! command -v lintian >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends lintian
fi

build=${1:-build-package}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKORVEL_BUILD_TESTS=OFF -DKORVEL_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/korvel_*.deb
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/korvel_*.deb)
lintian --fail-on error "$package"
echo "$package"
