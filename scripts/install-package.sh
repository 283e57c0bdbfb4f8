#!/usr/bin/env bash
# Builds the Debian package of the editor and installs it with apt, which also installs the
# libraries it needs. Runs as root, or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --editor
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DARVELLE_TESTS=OFF -DARVELLE_BENCHMARKS=OFF
cmake --build build/package -j"$(nproc)"
(cd build/package && rm -f ./*.deb && cpack -G DEB)
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
package=$(ls "$PWD"/build/package/arvelle_*.deb)
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "$package"
