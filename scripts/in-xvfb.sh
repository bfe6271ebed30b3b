#!/usr/bin/env bash
# Runs a command inside a fresh Xvfb with one screen of the given size.
# The server picks a free display number itself and tells it (-displayfd),
# so two runs started at the same moment never race for one number.
# Usage: scripts/in-xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]
set -euo pipefail
if [ $# -lt 2 ]; then
  sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
screen=$1
shift
command -v Xvfb >/dev/null || { echo "in-xvfb.sh: Xvfb is missing (package xvfb)" >&2; exit 1; }

dir=$(mktemp -d /tmp/zorvik-xvfb-XXXXXX)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
# The read waits until the server has its display (or gives up after 60 s).
if ! read -r -t 60 number <"$dir/display" || [ -z "$number" ]; then
  echo "in-xvfb.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
