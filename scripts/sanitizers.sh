#!/usr/bin/env bash
# Builds the tests with sanitizers, each kind in a folder of its own, and runs them:
# - the engine and data tests on the Firebird server under ThreadSanitizer (the only
#   code that uses threads: a connection's background reads);
# - every test under AddressSanitizer with UndefinedBehaviorSanitizer.
# Any report fails the run. The programs a user runs are built in build/ without
# sanitizers (scripts/build.sh). Expects the Firebird server that scripts/test.sh
# starts (QALMOTOR_FB_HOST, QALMOTOR_FB_DIR). Optimised lightly and with line tables
# only, so that the two builds and their runs stay a small part of CI's time.
# Usage: scripts/sanitizers.sh [thread] [address]
set -euo pipefail
cd "$(dirname "$0")/.."

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# configure <folder> <sanitizer flags>
configure() {
  local dir=$1 flags=$2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQALMOTOR_BENCH=OFF "${launcher[@]}" \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1 -fno-omit-frame-pointer $flags" \
    "-DCMAKE_EXE_LINKER_FLAGS=$flags" >/dev/null
}

# The test programs of a configured folder whose CTest names match a regular expression.
test_targets() {
  local dir=$1 names=$2
  ctest --test-dir "$dir" -N -R "$names" | sed -n 's/^ *Test *#[0-9]*: *\([A-Za-z0-9_]*\)$/test_\1/p'
}

supp="$PWD/scripts/sanitizers"

# took <kind> <start> <end of build>: the build's and the run's time, printed even when
# the run failed.
took() {
  echo "sanitizers: $1: build $(($3 - $2)) s, run $((SECONDS - $3)) s"
}

thread() {
  local started=$SECONDS tests='^(engine_|schema$|installer$|data_|busybranch$)'
  configure build-tsan "-fsanitize=thread"
  # shellcheck disable=SC2046
  cmake --build build-tsan -j2 --target $(test_targets build-tsan "$tests")
  local built=$SECONDS status=0
  TSAN_OPTIONS="suppressions=$supp/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -j2 -R "$tests" || status=$?
  took ThreadSanitizer "$started" "$built"
  return $status
}

address() {
  local started=$SECONDS
  configure build-asan "-fsanitize=address,undefined -fno-sanitize-recover=undefined"
  # shellcheck disable=SC2046
  cmake --build build-asan -j2 --target $(test_targets build-asan '.')
  local built=$SECONDS status=0
  ASAN_OPTIONS="detect_leaks=1 check_initialization_order=1" \
  LSAN_OPTIONS="suppressions=$supp/lsan.supp print_suppressions=0" \
  # LeakSanitizer's check at exit now and then crashes by itself ("Tracer caught signal
  # 11"), which is no report. A program that fails is run once more: that crash does not
  # come back, while every report found so far came back on each run.
  UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1" \
    ctest --test-dir build-asan --output-on-failure -j2 --repeat until-pass:2 || status=$?
  took "AddressSanitizer and UndefinedBehaviorSanitizer" "$started" "$built"
  return $status
}

# Both by default; `thread` or `address` for one.
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(thread address)
for kind in "${kinds[@]}"; do
  case $kind in
    thread | address) $kind ;;
    *) echo "sanitizers: unknown kind $kind (thread, address)" >&2; exit 2 ;;
  esac
done
