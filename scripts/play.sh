#!/usr/bin/env bash
# make play: starts the local dev server on loopback when there is one and none runs, then the game.
set -euo pipefail
BUILD=${1:-build}
DATA_DIR=${2:-$HOME/.local/share/plateful}
PORT=${PLATEFUL_PORT:-8787}
mkdir -p "$DATA_DIR"

SERVER_ARGS=()
if [[ -x "$BUILD/server/plateful-devserver" ]]; then
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
    echo "play: starting the dev server on 127.0.0.1:$PORT"
    "$BUILD/server/plateful-devserver" --bind 127.0.0.1 --port "$PORT" --db "$DATA_DIR/devserver.db" \
      >"$DATA_DIR/devserver.log" 2>&1 &
    SERVER_PID=$!
    trap 'kill $SERVER_PID 2>/dev/null || true' EXIT
    sleep 0.5
  fi
  SERVER_ARGS=(--server "127.0.0.1:$PORT")
fi

GAME_ARGS=(--data-dir "$DATA_DIR" "${SERVER_ARGS[@]}")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: no display found; running headless for 60 seconds of game time"
  GAME_ARGS+=(--headless --seconds 60)
fi
exec "$BUILD/plateful" "${GAME_ARGS[@]}"
