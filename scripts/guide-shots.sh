#!/usr/bin/env bash
# Makes the pictures of the user guide (docs/guide/pictures) again from the real
# windows. The window tests drive each window on a demo installation the way the
# counter does and, with QALMOTOR_SCREENSHOTS naming a folder, save a picture of it at
# the moments the guide shows; this script runs them under Xvfb on the X11 platform
# and keeps the pictures the guide uses, under the guide's names. Run it by hand after
# a window changed, then scripts/guide-pdf.sh. Not part of the test run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --guide >/dev/null

# Test program → the pictures it takes (its name for a picture = the guide's name).
declare -A PICTURES=(
  [shell/test_shell]="main-full=main-full main-basic=main-basic menu-full-N1=menu-policy settings=settings"
  [policy/test_policy_sale]="sale-empty=sale-empty sale-filled=sale-filled"
  [policy/test_policy_windows]="TFMotorEdit=search TMotorEdit=amendment TMotorDel=cancellation"
  [report/test_report_dialogs]="TSelPolno=print-range TSelPolno-schedule-preview=schedule-preview"
  [report/test_report_windows]="TSelDate=report-dates preview-dailylist=report-daily"
  [payment/test_payment_windows]="TRecAll=payment"
  [stock/test_stock_windows]="TGenPolno=stock-create TDelPolno=stock-delete TMotorDel2=stock-unlock"
  [transfer/test_transfer_windows]="TSelDate2=send TSelDate2-sending=send-progress"
)

[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for program in "${!PICTURES[@]}"; do targets+=("$(basename "$program")"); done
cmake --build build -j2 --target "${targets[@]}"

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
out=docs/guide/pictures
mkdir -p "$out"
for program in "${!PICTURES[@]}"; do
  echo "guide-shots: $program"
  QALMOTOR_SCREENSHOTS="$shots" QALMOTOR_SOURCE_DIR="$PWD" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x800x24" "build/tests/$program" >"$shots/$(basename "$program").log" 2>&1 \
    || { tail -30 "$shots/$(basename "$program").log"; echo "guide-shots: $program failed" >&2; exit 1; }
  for pair in ${PICTURES[$program]}; do
    from=${pair%%=*} to=${pair#*=}
    [ -f "$shots/$from.png" ] || { echo "guide-shots: $program took no picture $from" >&2; exit 1; }
    cp "$shots/$from.png" "$out/$to.png"
  done
done
echo "guide-shots: $(ls "$out" | wc -l) pictures in $out"
