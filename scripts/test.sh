#!/usr/bin/env bash
# Installs what is missing, builds the editor, its tests and benchmarks, and runs every test:
# once in a normal build and once under AddressSanitizer and UBSan; then fuzzes every
# parser briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

./scripts/install-deps.sh

# The compiler cache (see CMakeLists.txt) in the build folder, so that a second run compiles only
# what changed. CI builds a fresh clone once, where filling a cache that is then thrown away
# would only cost a seventh more compiling.
export CCACHE_DIR=${CCACHE_DIR:-$PWD/build/ccache}
if [ "${CI:-}" = true ]; then export CCACHE_DISABLE=1; fi
# A new build folder is made for Ninja, which starts a target's sources while the libraries
# below it are still being linked and keeps every core busy; an existing one keeps its own.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}

# Line tables are all that the failures' stack traces and the benchmarks' profiles need: the
# full debug information would cost a third more compiling and linking.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARVELLE_TESTS=ON -DARVELLE_BENCHMARKS=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build/release -j"$jobs"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DARVELLE_SANITIZE=ON -DARVELLE_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_C_FLAGS_DEBUG="-g1"
cmake --build build/sanitize -j"$jobs"

# Runs one build's tests. On a failure the failures' own lines are repeated last, where a log
# cut short in the middle still shows them.
run_tests() {
  if ! (cd "$1" && ctest --output-on-failure -j"$jobs"); then
    echo "== what failed in $1"
    grep -E -B3 -A12 ": Failure$|ERROR: AddressSanitizer|runtime error:|LeakSanitizer" \
      "$1/Testing/Temporary/LastTest.log" | tail -n 200 || true
    return 1
  fi
}

export QT_QPA_PLATFORM=offscreen
echo "== builds done after ${SECONDS} s; tests, normal build"
run_tests build/release
echo "== ${SECONDS} s; tests, AddressSanitizer and UBSan"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_tests build/sanitize
echo "== ${SECONDS} s; fuzzing, a short run of every target (scripts/fuzz.sh SECONDS for a longer one)"
./scripts/fuzz.sh 5
echo "== all done after ${SECONDS} s"
