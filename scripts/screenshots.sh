#!/usr/bin/env bash
# Remakes the README's screenshots under Xvfb: docs/main-window.png and docs/html-dialog.png.
# Set QT_SCALE_FACTOR=2 to see the program on a high-density screen.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARVELLE_TESTS=ON
cmake --build build/release -j"$(nproc)" --target make_screenshots
mkdir -p docs
xvfb-run -a -s "-screen 0 1280x1024x24" build/release/tools/screenshots/make_screenshots docs
