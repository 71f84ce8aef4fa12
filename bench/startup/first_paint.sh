#!/usr/bin/env bash
# Launch to first painted window of the app on its embedded engine, with hyperfine, on a private
# X display: warm file caches, then cold ones (the page cache dropped before each run; needs
# root, skipped otherwise). The app's --exit-after-first-paint ends it once the window is drawn.
# It runs in a private session bus, as on a desktop.
# usage: bench/startup/first_paint.sh [APP] [RUNS]   (APP: build/src/quorvane)
set -euo pipefail
APP=$(realpath "${1:-build/src/quorvane}")
RUNS=${2:-10}
# A desktop has a session bus: without one Qt would start dbus-launch on every run.
if [ -z "${QUORVANE_FIRST_PAINT_BUS:-}" ]; then
  QUORVANE_FIRST_PAINT_BUS=1 exec dbus-run-session -- "$0" "$APP" "$RUNS"
fi
WORK=$(mktemp -d)
trap 'kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT

Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp >"$WORK/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$WORK/display")"
mkdir -p "$WORK/runtime" && chmod 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
unset QUORVANE_NLP_HOST QUORVANE_PAAS_URL QUORVANE_TITLE_URL

"$APP" --exit-after-first-paint  # prints its own figure: from the kernel's start of the process
echo "== warm file caches"
hyperfine -N --warmup 2 --runs "$RUNS" "$APP --exit-after-first-paint"
if [ "$(id -u)" -eq 0 ] && [ -w /proc/sys/vm/drop_caches ]; then
  echo "== cold file caches"
  hyperfine -N --runs "$(( (RUNS + 1) / 2 ))" --prepare 'sh -c "sync; echo 3 > /proc/sys/vm/drop_caches"' \
    "$APP --exit-after-first-paint"
else
  echo "== cold file caches: skipped (needs root to drop the page cache)"
fi
