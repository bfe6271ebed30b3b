#!/usr/bin/env bash
# Starts the show with the bundled demo list; without a window it shows the
# command-line tool's help.
set -euo pipefail
build=${1:-build}
if [ -x "$build/bin/zorvik3" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "zorvik3: no display (DISPLAY is not set); start it on a desktop" >&2
    exit 1
  fi
  exec "$build/bin/zorvik3" "$build/bin/demo/demo.zvl"
fi
exec "$build/bin/zorvik3-cli" --help
