#!/usr/bin/env bash
# Remakes the README's screenshots under Xvfb: docs/main-window.png, docs/traced-area.png,
# docs/html-dialog.png and docs/responsive-svg.png, the Responsive SVG code in a page, as
# headless Chromium shows it.
# Set QT_SCALE_FACTOR=2 to see the program on a high-density screen.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARVELLE_TESTS=ON
cmake --build build/release -j"$(nproc)" --target make_screenshots
mkdir -p docs
xvfb-run -a -s "-screen 0 1280x1024x24" build/release/tools/screenshots/make_screenshots docs
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=820,430 \
  --screenshot="$PWD/docs/responsive-svg.png" "file://$PWD/docs/responsive-svg-page/index.html"
