#!/usr/bin/env bash
# make gallery: a PNG of every shipped window over the main view, in every language, for review:
# build/gallery/<language>/<window>.png, and the windows a player sees most at the largest text
# size: build/gallery/<language>-150/<window>.png. Each shot is its own headless run on a fresh
# data folder.
set -euo pipefail
BUILD=${1:-build}
JOBS=${2:-4}
OUT="$BUILD/gallery"
GAME="$BUILD/plateful"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
rm -rf "$OUT"
# Port 9 on loopback refuses at once: the shots never wait for, or talk to, a server someone runs.
MAIN_WINDOWS="MainView ShopView TaskView SettingView RedeemView TurnTableView CheckInView OfflineView MilestoneView InvestView RewardView"
shots=()
for language in en it de es fr; do
  mkdir -p "$OUT/$language" "$OUT/$language-150"
  while read -r window; do shots+=("$language $window 100"); done < <("$GAME" --list-windows)
  for window in $MAIN_WINDOWS; do shots+=("$language $window 150"); done
done
printf '%s\n' "${shots[@]}" | xargs -P "$JOBS" -L 1 bash -c '
  language=$0 window=$1 size=$2
  folder=$language; [[ $size == 100 ]] || folder=$language-$size
  "'"$GAME"'" --headless --frames 260 --server 127.0.0.1:9 --data-dir "'"$WORK"'/$folder-$window" --text-scale "$size" \
    --language "$language" --open "$window" --screenshot "'"$OUT"'/$folder/$window.png" >"'"$WORK"'/$folder-$window.log" 2>&1 ||
    { echo "gallery: $window in $language at $size % failed:" >&2; tail -5 "'"$WORK"'/$folder-$window.log" >&2; exit 255; }'
# The operator console's pages, from its browser test (which says so when Chromium is missing).
/usr/bin/python3 "$(dirname "$0")/../tests/browser/console_browser_test.py" --server "$BUILD/server/plateful-devserver" \
  --resources "$(dirname "$0")/../resources" --screenshots "$OUT/console" || [[ $? -eq 77 ]]
echo "gallery: $(find "$OUT" -name '*.png' | wc -l) pictures in $OUT"
