#!/usr/bin/env bash
# make play: starts the local dev server on loopback when there is one and none runs, then the
# game as a child. When the game ends, however it ends (quit, crash, Ctrl-C, SIGTERM to this
# script), the dev server this script started is stopped, so port 8787 is free again.
set -euo pipefail
BUILD=${1:-build}
DATA_DIR=${2:-$HOME/.local/share/plateful}
PORT=${PLATEFUL_PORT:-8787}
mkdir -p "$DATA_DIR"

SERVER_PID=
GAME_PID=
cleanup() {
  trap - EXIT INT TERM HUP
  if [[ -n "$GAME_PID" ]] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -TERM "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  if [[ -n "$SERVER_PID" ]]; then
    kill -TERM "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
    echo "play: dev server stopped"
  fi
}
trap cleanup EXIT
# A signal to the script is passed to the game, which saves and quits; the wait below then
# returns and the EXIT trap stops the server.
forward() { [[ -n "$GAME_PID" ]] && kill -"$1" "$GAME_PID" 2>/dev/null || true; }
trap 'forward INT' INT
trap 'forward TERM' TERM
trap 'forward HUP' HUP

SERVER_ARGS=()
if [[ -x "$BUILD/server/plateful-devserver" ]]; then
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
    echo "play: starting the dev server on 127.0.0.1:$PORT"
    "$BUILD/server/plateful-devserver" --bind 127.0.0.1 --port "$PORT" --db "$DATA_DIR/devserver.db" \
      >"$DATA_DIR/devserver.log" 2>&1 &
    SERVER_PID=$!
    sleep 0.5
  fi
  SERVER_ARGS=(--server "127.0.0.1:$PORT")
fi

GAME_ARGS=(--data-dir "$DATA_DIR" "${SERVER_ARGS[@]}")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: no display found; running headless for 60 seconds of game time"
  GAME_ARGS+=(--headless --seconds 60)
fi
"$BUILD/plateful" "${GAME_ARGS[@]}" &
GAME_PID=$!
# A trapped signal interrupts wait; wait again until the game has really ended.
status=0
while kill -0 "$GAME_PID" 2>/dev/null; do
  set +e
  wait "$GAME_PID"
  status=$?
  set -e
done
GAME_PID=
exit "$status"
