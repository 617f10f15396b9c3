#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time from its seed corpus
# (fuzz/corpus/<target>) and the inputs found before (fuzz/regressions/<target>).
#
#   scripts/fuzz.sh [seconds per target, default 30] [target ...]
#
# Inputs the fuzzer finds on the way go to build-fuzz/corpus/<target>, never into the
# tree. An input that breaks a target's property or crashes it is kept as
# build-fuzz/found/<target>/crash-*; the script then fails. Keep such an input as
# fuzz/regressions/<target>/<what it is> once the fault is fixed: the ordinary test
# run replays it (test fuzz_regressions).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(paradox_table ini_file filter_text date_texts bill_number ftp_reply)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQALMOTOR_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j2 --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  found="build-fuzz/found/$t"
  mkdir -p "$work" "$found" "fuzz/regressions/$t"
  log="build-fuzz/$t.log"
  echo "fuzz $t: ${seconds}s"
  if ./build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$found/" "$work" "fuzz/corpus/$t" "fuzz/regressions/$t" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" | sed "s/^/  $t: /"
  else
    failed+=("$t")
    tail -n 40 "$log"
    echo "  $t: the property broke or the target crashed; the input is in $found/"
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}"; exit 1; }
echo "fuzz: every target held for ${seconds}s"
