#!/usr/bin/env bash
# Installs the Debian 12 packages the editor needs. With --editor only what building, running and
# packaging it takes (file: for the package's library dependencies); without, also what its
# tests, benchmarks and fuzzing take. Does nothing when all of
# them are already present. Runs as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ca-certificates
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-svg-dev
  libgif-dev libjpeg62-turbo-dev libwmf-dev libemf2svg-dev libgumbo-dev
  libexpat1-dev libpng-dev libfreetype-dev libx11-dev zlib1g-dev
  fonts-dejavu-core fonts-urw-base35 xdg-utils
  file
)
if [ "${1:-}" != "--editor" ]; then
  packages+=(
    git
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth
    desktop-file-utils appstream
    chromium chromium-driver python3
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
