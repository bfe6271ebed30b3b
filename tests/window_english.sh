#!/usr/bin/env bash
# The real program in English: started with LANG=en_US.UTF-8 (no [SPRACHE]
# in Zorvik.cfg) under its own Xvfb. A phone address that is no IPv4 one
# brings a message box whose text, read from its picture (tesseract), is the
# English one;
# with a good address the main window's menu bar, read the same way, has
# English menu titles, and the list of connected phones opens (on F9, bound
# in [TASTEN]) under its English window title.
# Usage: tests/window_english.sh BUILD_DIR. Exit 0 on success.
set -euo pipefail

build=$(cd "${1:?usage: window_english.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
fail() {
  echo "English window test FAILED: $*" >&2
  exit 1
}
# shellcheck source=tests/x_window.sh
. "$here/x_window.sh"

for tool in Xvfb xdotool import convert tesseract; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
[ -x "$build/bin/zorvik3" ] || fail "$build/bin/zorvik3 has not been built"

if [ -z "${ZORVIK_ENGLISH_INNER:-}" ]; then
  ZORVIK_ENGLISH_INNER=1 exec "$here/../scripts/in-xvfb.sh" 1280x800x24 "$0" "$build" </dev/null
fi

work=$(mktemp -d /tmp/zorvik-english-XXXXXX)
app_pid=""
stop_program() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  app_pid=""
}
trap 'stop_program; rm -rf "$work"' EXIT

private_home "$work"
export QT_QPA_PLATFORM=xcb
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

copy_program "$build" "$work/prog"
[ -f "$build/bin/demo/demo.zvl" ] || fail "the build has no demo list"
cp -r "$build/bin/demo" "$work/demo"
list="$work/demo/demo.zvl"

# start ADDRESS: the program with two teams and the phones' service on ADDRESS.
start() {
  printf '[SPIEL]\nteams=2\n[HANDY]\nan=1\nport=0\nadresse=%s\n[TASTEN]\nhandyliste=F9\n' "$1" >"$work/prog/Zorvik.cfg"
  "$work/prog/zorvik3" "$list" >"$work/program.log" 2>&1 &
  app_pid=$!
}
# wait_window NAME: sets `found` to the visible window named NAME (20 s at most).
wait_window() {
  found=""
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || fail "zorvik3 ended early: $(tail -n 5 "$work/program.log")"
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && return 0
    sleep 0.2
  done
  fail "no window named '$1' within 20 s"
}

# read_picture PNG OUT: the text in PNG, read three times its size; its lines
# joined by spaces.
read_picture() {
  convert "$1" -resize 300% -colorspace Gray "$2"
  tesseract "$2" - 2>/dev/null | tr -s ' \n' '  ' | sed 's/^ *//; s/ *$//' || true
}

# The message box (its caption is "zorvik3" alone). Read again until it has
# been painted.
start ::1
wait_window '^zorvik3$'
box=$found
expected="The address ::1 in [HANDY] is not an IPv4 address. Phones can only connect over IPv4."
said=""
for _ in $(seq 20); do
  sleep 0.2
  import -window "$box" "$work/box.png" 2>/dev/null || continue
  said=$(read_picture "$work/box.png" "$work/box-large.png")
  case $said in *"$expected"*) break ;; esac
done
case $said in *"$expected"*) ;; *) fail "the message box reads: '$said'" ;; esac
stop_program

# The menu bar: the top strip of the main window. Read again until it has
# been painted.
start 127.0.0.1
find_list_window "$list" "$work/program.log"
# The main window's title: the show's English banner before the list.
title=$(xdotool getwindowname "$window" 2>/dev/null || true)
case $title in *"Reveal pictures, piece by piece - "*"$(basename "$list")"*) ;; *) fail "the window title reads: '$title'" ;; esac
menus=""
for _ in $(seq 20); do
  sleep 0.2
  import -window "$window" -crop x26+0+0 +repage "$work/menus.png" 2>/dev/null || continue
  menus=$(read_picture "$work/menus.png" "$work/menus-large.png")
  case " $menus " in *" File "*" Help "*) break ;; esac
done
case " $menus " in *" File "*" Help "*) ;; *) fail "the menu bar reads: '$menus'" ;; esac

# The window title of the phones' list.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers F9 2>/dev/null || xdotool key --window "$window" F9
wait_window '^Connected Phones$'
stop_program
echo "English window test passed: the message box, the menu bar and the window titles speak English"
