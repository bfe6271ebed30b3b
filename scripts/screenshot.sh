#!/usr/bin/env bash
# Screenshot of the real program on a virtual X server.
#
# usage: scripts/screenshot.sh BUILD_DIR OUT.png [KEY ...]
#   Starts BUILD_DIR/bin/zorvik3 under Xvfb, waits for its window, sends the
#   KEYs (xdotool key names such as space, Escape, Pause, ctrl+o) one after
#   another, waits a moment and saves the whole screen as OUT.png. A KEY
#   "type:TEXT" types TEXT, "wait:N" waits N seconds, "place:TITLE:X:Y:W:H"
#   moves the window whose title is TITLE to X,Y and sizes it W x H.
#
# environment:
#   ZORVIK_ARGS       the program's arguments, split at blanks; default: the
#                     demo list BUILD_DIR/bin/demo/demo.zvl; set it empty for none
#   ZORVIK_SETTLE     seconds between the last key and the shot (default 1)
#   ZORVIK_KEY_DELAY  seconds between two keys (default 0.3)
#   ZORVIK_TIMEOUT    seconds to wait for the window (default 20)
#   ZORVIK_SCREEN     Xvfb screen (default 1280x800x24)
#   ZORVIK_FILL       1: move the window to 0,0 and size it to the screen
#                     (there is no window manager to maximise it); default 0
#   ZORVIK_CFG        text of a Zorvik.cfg: the program then runs from a
#                     temporary copy of BUILD_DIR/bin holding it, and the
#                     default list is that copy's demo list (files the
#                     program writes beside it stay out of the build)
set -euo pipefail

if [ "${1:-}" = "--inside-xvfb" ]; then
  shift
  bin=$1 out=$2
  shift 2
  read -r -a args <<<"$ZORVIK_ARGS_RESOLVED"
  # A session of its own, so that whatever the program starts ends with it.
  QT_QPA_PLATFORM=xcb setsid "$bin" "${args[@]}" &
  pid=$!
  trap 'kill -- -"$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
  if ! wid=$(timeout "${ZORVIK_TIMEOUT:-20}" xdotool search --sync --onlyvisible --name zorvik3 | head -n 1) ||
    [ -z "$wid" ]; then
    echo "screenshot.sh: no zorvik3 window within ${ZORVIK_TIMEOUT:-20} s" >&2
    exit 1
  fi
  if [ "${ZORVIK_FILL:-0}" = 1 ]; then
    xdotool windowmove --sync "$wid" 0 0 windowsize --sync "$wid" 100% 100% || true
  fi
  # Keys go through the server's input path to the focused window, as typed keys do.
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  for key in "$@"; do
    sleep "${ZORVIK_KEY_DELAY:-0.3}"
    case $key in
      type:*) xdotool type --delay 20 "${key#type:}"; continue ;;
      wait:*) sleep "${key#wait:}"; continue ;;
      place:*)
        IFS=: read -r _ title x y w h <<<"$key"
        for other in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
          xdotool windowmove --sync "$other" "$x" "$y" windowsize --sync "$other" "$w" "$h" || true
        done
        continue
        ;;
    esac
    if ! xdotool key --clearmodifiers "$key"; then
      xdotool key --window "$wid" "$key"
    fi
  done
  sleep "${ZORVIK_SETTLE:-1}"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "screenshot.sh: zorvik3 ended before the screenshot" >&2
    exit 1
  fi
  import -window root "$out"
  exit 0
fi

if [ $# -lt 2 ]; then
  sed -n '4,19p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
build=$1 out=$2
shift 2
bin="$build/bin/zorvik3"
if [ ! -x "$bin" ]; then
  echo "screenshot.sh: $bin not found; build the window first" >&2
  exit 1
fi
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 1; }
done
case $out in /*) ;; *) out="$PWD/$out" ;; esac
# A fresh config directory keeps the recent-file list of the real user untouched.
config=$(mktemp -d /tmp/zorvik3-shot.XXXXXX)
trap 'rm -rf "$config"' EXIT
programs="$build/bin"
if [ -n "${ZORVIK_CFG:-}" ]; then
  programs="$config/bin"
  mkdir -p "$programs"
  for item in "$build"/bin/*; do
    case $(basename "$item") in Zorvik.cfg | zorvik3-cli | zorvik3-bench) ;; *) cp -r "$item" "$programs/" ;; esac
  done
  printf '%b' "$ZORVIK_CFG" >"$programs/Zorvik.cfg"
  bin="$programs/zorvik3"
fi
export ZORVIK_ARGS_RESOLVED=${ZORVIK_ARGS-"$programs/demo/demo.zvl"}
XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$config/data" "$(dirname "$0")/in-xvfb.sh" "${ZORVIK_SCREEN:-1280x800x24}" \
  "$0" --inside-xvfb "$bin" "$out" "$@"
