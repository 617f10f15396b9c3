#!/usr/bin/env bash
# Makes the pictures of the user guide (docs/guide/pictures) again from the real
# windows. The window tests drive each window on a demo installation the way the
# counter does and, with QALMOTOR_SCREENSHOTS naming a folder, save a picture of it at
# the moments the guide shows; this script runs them under Xvfb with a window manager
# (so that maximised windows, such as the print previews, fill the screen as on a
# desktop) and keeps the pictures the guide uses, under the guide's names. Run it by hand after
# a window changed, then scripts/guide-pdf.sh. Not part of the test run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --guide >/dev/null

# Test program, then the pictures it takes (its name for a picture = the guide's name).
# The main windows come first, before the window manager starts: the test shows them
# at 800 × 570, which a window manager would maximise (they are mostly empty).
PICTURES=(
  "shell/test_shell main-full=main-full main-basic=main-basic menu-full-N1=menu-policy settings=settings"
  "policy/test_policy_sale sale-empty=sale-empty sale-filled=sale-filled"
  "policy/test_policy_windows TFMotorEdit=search TMotorEdit=amendment TMotorDel=cancellation"
  "report/test_report_dialogs TSelPolno=print-range TSelPolno-schedule-preview=schedule-preview"
  "report/test_report_windows TSelDate=report-dates preview-dailylist=report-daily"
  "payment/test_payment_windows TRecAll=payment"
  "stock/test_stock_windows TGenPolno=stock-create TDelPolno=stock-delete TMotorDel2=stock-unlock"
  "transfer/test_transfer_windows TSelDate2=send TSelDate2-sending=send-progress"
)

[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for line in "${PICTURES[@]}"; do targets+=("$(basename "${line%% *}")"); done
cmake --build build -j2 --target "${targets[@]}"

shots=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$shots/display" 2>/dev/null &
xvfb=$! wm=
trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$shots"' EXIT
for _ in $(seq 50); do [ -s "$shots/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$shots/display")"
out=docs/guide/pictures
mkdir -p "$out"
for line in "${PICTURES[@]}"; do
  program=${line%% *}
  echo "guide-shots: $program"
  QALMOTOR_SCREENSHOTS="$shots" QALMOTOR_SOURCE_DIR="$PWD" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    "build/tests/$program" >"$shots/$(basename "$program").log" 2>&1 \
    || { tail -30 "$shots/$(basename "$program").log"; echo "guide-shots: $program failed" >&2; exit 1; }
  for pair in ${line#* }; do
    from=${pair%%=*} to=${pair#*=}
    [ -f "$shots/$from.png" ] || { echo "guide-shots: $program took no picture $from" >&2; exit 1; }
    cp "$shots/$from.png" "$out/$to.png"
  done
  if [ -z "$wm" ]; then
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
  fi
done
echo "guide-shots: $(ls "$out" | wc -l) pictures in $out"
