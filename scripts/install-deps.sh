#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and run Korvel.
# Runs as root, or through sudo when started by another user.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-translations-l10n
  qt6-svg-dev qt6-webengine-dev qt6-webengine-dev-tools qt6-declarative-dev
  qt6-webchannel-dev qt6-speech-dev qt6-speech-flite-plugin
  libqt6svg6 libqt6webenginecore6-bin qt6-qpa-plugins
  libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  libxml2-utils nodejs xvfb xauth x11-apps imagemagick
  shared-mime-info desktop-file-utils appstream file xdotool
  pandoc groff-base python3
  fonts-dejavu-core fonts-urw-base35
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
