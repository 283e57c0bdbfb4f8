#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for SECONDS seconds
# (15 when not given), as many at a time as there are cores; naming targets after SECONDS runs
# only those:
#   scripts/fuzz.sh 600 fuzz_jpeg fuzz_wmf
# What a run learns stays in build/fuzz/corpus/<target>/ for the next. A crash, leak, hang or
# running out of memory is saved in build/fuzz/findings/<target>/ and fails the script at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-15}
shift || true
build=build/fuzz
fuzz=$build/tests/fuzz

# Line tables are all that a finding's stack trace needs.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARVELLE_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_targets

export QT_QPA_PLATFORM=offscreen
rm -rf "$fuzz/seeds"
"$fuzz/fuzz_seeds" "$fuzz/seeds"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_gif fuzz_jpeg fuzz_bmp_ico fuzz_png fuzz_webp fuzz_tiff fuzz_svg fuzz_avif fuzz_wmf fuzz_emf fuzz_map_file fuzz_banner_list
           fuzz_http_response fuzz_settings fuzz_banner_gif)
fi

# A decoder child that runs out of its memory gets null, as without the sanitizer.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# A target fuzzes on one core, so as many run at once as there are cores. Each writes its line of
# results to a file; the lines are shown in the targets' order once all have run.
fuzz_one() {
  local target=$1
  local corpus=$build/corpus/$target findings=$build/findings/$target log=$build/logs/$target.log
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  local options=(-max_total_time="$seconds" -rss_limit_mb=2560 -timeout=10 -print_final_stats=1
                 -artifact_prefix="$findings/")
  [ -f "tests/fuzz/dictionaries/$target.dict" ] && options+=(-dict="tests/fuzz/dictionaries/$target.dict")
  local inputs=("$corpus" "$fuzz/seeds/$target")
  [ -d "tests/fuzz/replay/$target" ] && inputs+=("tests/fuzz/replay/$target")

  local result=ok
  "$fuzz/$target" "${options[@]}" "${inputs[@]}" >"$log" 2>&1 || result="FINDING in $findings (log $log)"
  local last cov speed
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+) ft: ([0-9]+).*/cov \1, ft \2/p' <<<"$last")
  speed=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)/\1 exec\/s/p' "$log")
  echo "$target: ${seconds}s, ${speed:-? exec/s}, ${cov:-no coverage line}: $result" >"$log.result"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  rm -f "$build/logs/$target.log.result"
  fuzz_one "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
  result=$(cat "$build/logs/$target.log.result" 2>/dev/null || echo "$target: no result")
  echo "$result"
  [[ $result == *": ok" ]] || failed+=("$target")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
