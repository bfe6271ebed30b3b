#!/usr/bin/env bash
# The real program on a Wayland compositor: weston of its own runs inside a
# fresh Xvfb (its X11 backend shows its output as an X window, so xdotool
# types into it and screenshots show what it shows). The program runs there
# natively (QT_QPA_PLATFORM=wayland) and gets SPACE, ESC, F11 in and out, F5,
# the audience screen (a window, with one output) open and closed, maximise
# and restore by the compositor's key, and a quiz award by key 2; after each
# step it must still be running, and fullscreen must cover the output.
# Usage: tests/wayland_smoke.sh BUILD_DIR
# A machine without weston or Qt's Wayland plugin fails the test: make test
# installs both.
set -euo pipefail
# shellcheck source=tests/x_window.sh
. "$(dirname "$0")/x_window.sh"

build=$(cd "${1:?usage: wayland_smoke.sh BUILD_DIR}" && pwd)
fail() {
  echo "wayland smoke test FAILED: $*" >&2
  # ZORVIK_SMOKE_SHOT=file.png keeps what the screen showed.
  [ -n "${ZORVIK_SMOKE_SHOT:-}" ] && import -window root "$ZORVIK_SMOKE_SHOT" 2>/dev/null
  [ -n "${work:-}" ] && [ -f "$work/program.log" ] && tail -n 5 "$work/program.log" >&2
  exit 1
}

for tool in Xvfb weston xdotool import compare; do
  command -v "$tool" >/dev/null || fail "$tool is missing (make test installs weston, xvfb, xdotool and imagemagick)"
done
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || fail "Qt's Wayland plugin is missing (package qt6-wayland)"
[ -x "$build/bin/zorvik3" ] || fail "$build/bin/zorvik3 has not been built"

# One output of 1024x640, the size of the X screen.
if [ -z "${ZORVIK_WAYLAND_INNER:-}" ]; then
  ZORVIK_WAYLAND_INNER=1 exec "$(dirname "$0")/../scripts/in-xvfb.sh" 1024x640x24 "$0" "$build" </dev/null
fi

work=$(mktemp -d /tmp/zorvik-wayland-XXXXXX)
weston_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The compositor's socket lives in a runtime folder of this run alone.
private_home "$work"
socket="zorvik-wayland-$$"
weston --backend=x11-backend.so --width=1024 --height=640 --idle-time=0 \
  --socket="$socket" >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start: $(tail -n 5 "$work/weston.log")"
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston opened no socket within 10 s"

# The program from a copy of its directory with the demo list, as the X test does.
copy_program "$build" "$work/prog"
[ -f "$build/bin/demo/demo.zvl" ] || fail "the build has no demo list"
cp -r "$build/bin/demo" "$work/demo"
list="$work/demo/demo.zvl"
# A quiz of two teams: key 2 awards a picture and writes beside the list.
printf '[SPIEL]\nteams=2\n' >"$work/prog/Zorvik.cfg"
results="${list%.zvl}-Ergebnisse.csv"

shot() { import -window root -crop "$2" +repage "$1" 2>/dev/null; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | awk '{ printf "%d", $1 }' || true; }
# The first output, where the main window is.
first="1024x640+0+0"

settle() {
  local previous="$work/settle.ppm"
  shot "$previous" "$1"
  for _ in $(seq 40); do
    sleep 0.25
    shot "$work/now.ppm" "$1"
    [ "$(differing "$previous" "$work/now.ppm")" -eq 0 ] && return 0
    cp "$work/now.ppm" "$previous"
  done
  fail "the screen never stopped changing after $2"
}
# Weston opens a window on the output under the pointer.
xdotool mousemove 512 320
settle "$first" "weston's start"
cp "$work/now.ppm" "$work/desktop.ppm"

WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$work/prog/zorvik3" "$list" >"$work/program.log" 2>&1 &
app_pid=$!
alive() { kill -0 "$app_pid" 2>/dev/null || fail "zorvik3 ended after $1"; }

# Bounded polls: the screen differs from the empty desktop, then stops changing.
shown=""
for _ in $(seq 100); do
  alive "its start"
  sleep 0.2
  shot "$work/now.ppm" "$first"
  [ "$(differing "$work/desktop.ppm" "$work/now.ppm")" -gt 0 ] && shown=1 && break
done
[ -n "$shown" ] || fail "no window appeared within 20 s"
settle "$first" "the start"
grep -q 'Protocol error' "$work/program.log" && fail "a Wayland protocol error was logged"

# The keys go to weston's window of the first output, with the pointer
# over it; weston gives them to the focused window.
# A key, then (at most 3 s) until the screen shows it, then until it rests.
press() {
  shot "$work/pressed.ppm" "${area:-$first}"
  xdotool key --clearmodifiers "$@"
  for _ in $(seq 15); do
    alive "$*"
    sleep 0.2
    shot "$work/now.ppm" "${area:-$first}"
    [ "$(differing "$work/pressed.ppm" "$work/now.ppm")" -gt 0 ] && break
  done
  settle "${area:-$first}" "$*"
  alive "$*"
}
# Whether the pixel at ($2, $3) is black or not, polled for at most 3 s.
pixel_is() {
  local want=$1 pixel=""
  for _ in $(seq 15); do
    pixel=$(import -window root -crop "1x1+$2+$3" +repage txt:- 2>/dev/null | tail -n 1)
    case $pixel in *"#000000"*) [ "$want" = black ] && return 0 ;; *) [ "$want" = other ] && return 0 ;; esac
    sleep 0.2
  done
  echo "$pixel"
  return 1
}
# The top-left pixel: the panel's in a window, the show's black in fullscreen.
expect_black_corner() { pixel_is black "$1" 2 >/dev/null || fail "$2: the output's top-left pixel is not black"; }
expect_desktop_corner() { pixel_is other "$1" 2 >/dev/null || fail "$2: the output's top-left pixel is still black"; }

shot "$work/before.ppm" "$first"
for _ in 1 2 3; do press space; done
[ "$(differing "$work/before.ppm" "$work/now.ppm")" -gt 0 ] || fail "SPACE uncovered nothing"

# Fullscreen covers the output (the panel at its top goes); twice in and out.
for round in 1 2; do
  press F11
  expect_black_corner 0 "F11 ($round)"
  press F11
  expect_desktop_corner 0 "F11 back ($round)"
done
press F5
expect_black_corner 0 "F5"
press Escape
press F11
expect_desktop_corner 0 "F11 after F5"

# The audience screen through its menu entry (Ablauf, Publikumsbildschirm):
# with one output a window of half its size in the middle, which takes the
# keys. Weston's window switch (Super+Tab) brings the keys back to the main
# window, and the same entry closes it again. The menu's letter waits until the
# menu shows: before, it would go to the window.
# Beside the picture the main window shows the desktop colour, and black
# (the presenter's view) while the audience screen is open.
pixel_is other 30 320 >/dev/null || fail "the main window shows black beside the picture"
press alt+a
press p
pixel_is black 30 320 >/dev/null || fail "the audience screen did not open (no presenter's view)"
press space
press super+Tab
press alt+a
press p
pixel_is other 30 320 >/dev/null || fail "the audience screen did not close"
press space
press F11
expect_black_corner 0 "F11 after the audience screen"
press F11
# Maximised and restored by weston's own key (Super+Shift+M): the
# compositor configures the state, the program follows. Fullscreen from the
# restored window and back, then maximised again.
press super+shift+m
pixel_is other 1020 320 >/dev/null || fail "Super+Shift+M did not restore the window"
press F11
expect_black_corner 0 "F11 from the restored window"
press F11
expect_desktop_corner 0 "F11 back to the restored window"
press super+shift+m
pixel_is black 1020 320 >/dev/null && fail "Super+Shift+M did not maximise the window again"

# The quiz's key.
press 2
for _ in $(seq 30); do
  [ -f "$results" ] && break
  sleep 0.1
done
grep -q ';Team Blau;' "$results" 2>/dev/null || fail "key 2 awarded no picture to Team Blau"

grep -q 'Protocol error' "$work/program.log" && fail "a Wayland protocol error was logged"
# Parking the pointer is not tried where the compositor forbids it.
grep -q 'Setting cursor position' "$work/program.log" && fail "the program tried to move the pointer"
alive "the last key"
echo "wayland smoke test passed: SPACE, F11 in and out, F5, ESC, the audience screen, maximise and restore, a quiz award on weston"
