#!/usr/bin/env bash
# make gallery: a PNG of every shipped window over the main view, in every language, for review:
# build/gallery/<language>/<window>.png. Each shot is its own headless run on a fresh data folder.
set -euo pipefail
BUILD=${1:-build}
JOBS=${2:-4}
OUT="$BUILD/gallery"
GAME="$BUILD/plateful"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
rm -rf "$OUT"
# Port 9 on loopback refuses at once: the shots never wait for, or talk to, a server someone runs.
shots=()
for language in en it de es fr; do
  mkdir -p "$OUT/$language"
  while read -r window; do shots+=("$language $window"); done < <("$GAME" --list-windows)
done
printf '%s\n' "${shots[@]}" | xargs -P "$JOBS" -L 1 bash -c '
  language=$0 window=$1
  "'"$GAME"'" --headless --frames 260 --server 127.0.0.1:9 --data-dir "'"$WORK"'/$language-$window" \
    --language "$language" --open "$window" --screenshot "'"$OUT"'/$language/$window.png" >"'"$WORK"'/$language-$window.log" 2>&1 ||
    { echo "gallery: $window in $language failed:" >&2; tail -5 "'"$WORK"'/$language-$window.log" >&2; exit 255; }'
# The operator console's pages, from its browser test (which says so when Chromium is missing).
/usr/bin/python3 "$(dirname "$0")/../tests/browser/console_browser_test.py" --server "$BUILD/server/plateful-devserver" \
  --resources "$(dirname "$0")/../resources" --screenshots "$OUT/console" || [[ $? -eq 77 ]]
echo "gallery: $(find "$OUT" -name '*.png' | wc -l) pictures in $OUT"
