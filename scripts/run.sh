#!/usr/bin/env bash
# Installs what building and running the editor needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --editor
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARVELLE_TESTS=OFF -DARVELLE_BENCHMARKS=OFF
cmake --build build/release -j"$(nproc)" --target zvmapper
exec build/release/zvmapper "$@"
