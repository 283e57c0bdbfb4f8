#!/usr/bin/env bash
# Installs the Debian 12 packages the editor needs. With --editor only what building, running and
# packaging it takes (file: for the package's library dependencies); without, also what its
# tests, benchmarks and fuzzing take, and the HTML checker the tests run, from npm. Does nothing
# when all of them are already present. Runs as root, or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config ca-certificates
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-svg-dev qt6-image-formats-plugins
  libgif-dev libjpeg62-turbo-dev libwmf-dev libemf2svg-dev libgumbo-dev libmodest-dev
  libexpat1-dev libpng-dev libfreetype-dev libx11-dev zlib1g-dev libavif-dev libwebp-dev
  fonts-dejavu-core fonts-urw-base35 xdg-utils
  file
)
if [ "${1:-}" != "--editor" ]; then
  packages+=(
    git ccache ninja-build
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth
    desktop-file-utils appstream
    chromium chromium-driver python3
  )
  # The HTML checker runs on Java and comes from npm. A Java or an npm already here will do:
  # Debian's npm beside another Node.js would fight it for the same files.
  command -v java >/dev/null || packages+=(default-jre-headless)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The checker at the version the lock file pins, as the user running this. Its install script
# would fetch a Java of its own; the system's is used instead. npm trusts the system's
# certificates too, as the other downloads do. A machine that cannot reach the npm registry still
# builds and runs every other test: the checker's test says it was skipped.
if [ "${1:-}" != "--editor" ] && [ ! -d tests/validator/node_modules/vnu-jar ]; then
  echo "Installing the HTML checker"
  certificates=/etc/ssl/certs/ca-certificates.crt
  if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$certificates" ]; then export NODE_EXTRA_CA_CERTS=$certificates; fi
  if ! (cd tests/validator && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error); then
    echo "WARNING: the HTML checker could not be installed from npm; its test will be skipped" >&2
  fi
fi
