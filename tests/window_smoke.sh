#!/usr/bin/env bash
# The real program in a real X server: start it with a picture list, wait for
# its window, press SPACE a few times and check on screenshots that tiles were
# uncovered, F11 for fullscreen, and a short quiz of two teams: an award taken
# back and given again, the list played to its end message. Zorvik.cfg moves
# the uncover key from SPACE to N ([TASTEN]); a second start with a name the
# program does not know shows one message; a third plays a list with a broken
# picture fullscreen without a box.
# Usage: tests/window_smoke.sh BUILD_DIR
# Runs under its own Xvfb, a temporary HOME and a copy of the program's
# directory, so no desktop and no user settings are touched. Exit 0 on success.
set -euo pipefail

build=$(cd "${1:?usage: window_smoke.sh BUILD_DIR}" && pwd)
fail() {
  echo "window smoke test FAILED: $*" >&2
  exit 1
}
# shellcheck source=tests/x_window.sh
. "$(dirname "$0")/x_window.sh"

for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (make test installs xvfb, xdotool and imagemagick)"
done
[ -x "$build/bin/zorvik3" ] || fail "$build/bin/zorvik3 has not been built"

# Start again inside a fresh X server of a known size; the server chooses a
# free display itself, so runs at the same moment do not collide.
if [ -z "${ZORVIK_SMOKE_INNER:-}" ]; then
  ZORVIK_SMOKE_INNER=1 exec "$(dirname "$0")/../scripts/in-xvfb.sh" 1280x800x24 "$0" "$build" </dev/null
fi

work=$(mktemp -d /tmp/zorvik-smoke-XXXXXX)
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

private_home "$work"
export QT_QPA_PLATFORM=xcb

# A solid 160 x 120 picture as an uncompressed 24-bit TGA (bytes in blue,
# green, red order), top row first.
write_tga() {
  local file=$1 b=$2 g=$3 r=$4
  {
    printf '\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\xa0\x00\x78\x00\x18\x20'
    local pixel row
    pixel=$(printf '%b' "\\x$b\\x$g\\x$r")
    row=""
    for _ in $(seq 160); do row+=$pixel; done
    for _ in $(seq 120); do printf '%s' "$row"; done
  } >"$file"
}

# The program runs from a copy of its directory without "Zorvik.cfg": the
# settings and window places someone left in the build stay out of the test,
# and the test leaves none there. The bundled demo list when the build has
# it; otherwise a cover template and a small list of its own.
copy_program "$build" "$work/prog"
program="$work/prog/zorvik3"
# A quiz of two teams: an award writes its results beside the list, so the
# demo list plays from a copy.
# SPACE is moved to N: the old key must no longer uncover.
printf '[SPIEL]\nteams=2\n[TASTEN]\nteil=N,PgDown\n' >"$work/prog/Zorvik.cfg"
list="$build/bin/demo/demo.zvl"
if [ -f "$list" ]; then
  cp -r "$build/bin/demo" "$work/demo"
  list="$work/demo/demo.zvl"
fi
if [ ! -f "$list" ] || [ ! -f "$build/bin/defmaske.png" ]; then
  convert -size 200x200 xc:'rgb(200,40,40)' "png24:$work/prog/defmaske.png"
  printf '[AUTO]\ndelay=600\n' >>"$work/prog/Zorvik.cfg"
  write_tga "$work/prog/bild1.tga" 28 b4 28
  write_tga "$work/prog/bild2.tga" c8 28 28
  list="$work/prog/smoke.zvl"
  printf '#EXTZVL\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n%s\r\n#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n%s\r\n' \
    "$work/prog/bild1.tga" "$work/prog/bild2.tga" >"$list"
fi

"$program" "$list" >"$work/program.log" 2>&1 &
app_pid=$!

# The main window's title ends in the list's path once the list is loaded.
find_list_window "$list" "$work/program.log"

xdotool windowfocus --sync "$window" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
# The window starts maximised, with or without a window manager.
[ $((WIDTH * HEIGHT)) -ge $((1280 * 800 * 3 / 4)) ] || fail "the window is ${WIDTH}x${HEIGHT}, not maximised"
# Compare the middle of the window only: the menu, the title and the status
# pane change text on their own.
crop="$((WIDTH - 40))x$((HEIGHT - 120))+$((X + 20))+$((Y + 60))"

shot() { import -window root -crop "$crop" +repage "$1" 2>/dev/null; }
# Number of pixels that differ (compare prints it on stderr, large counts in
# exponent notation).
differing() { compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | awk '{ printf "%d", $1 }' || true; }
# Polls (at most about two seconds) until the screen differs from $1; the
# screenshot is left in $2.
wait_change() {
  for _ in $(seq 10); do
    sleep 0.1
    shot "$2"
    [ "$(differing "$1" "$2")" -gt 0 ] && return 0
  done
  return 1
}

# Wait until two screenshots in a row agree: the first picture is painted.
shot "$work/last.ppm"
settled=""
for _ in $(seq 50); do
  wait_change "$work/last.ppm" "$work/now.ppm" || {
    settled=1
    break
  }
  cp "$work/now.ppm" "$work/last.ppm"
done
[ -n "$settled" ] || fail "the window never stopped changing"
# A message box (caption "zorvik3" alone) means the list, a picture or the
# cover template failed to load.
if boxes=$(xdotool search --onlyvisible --name '^zorvik3$' 2>/dev/null) && [ -n "$boxes" ]; then
  fail "a message box is open: the list, a picture or the cover template did not load"
fi
cp "$work/last.ppm" "$work/before.ppm"
# Something other than the desktop colour must be on screen: the picture
# with its covered tiles.
colours=$(convert "$work/before.ppm" -unique-colors -format '%w' info:)
[ "$colours" -gt 1 ] || fail "the window shows a single colour only; no picture was drawn"

# SPACE no longer uncovers: [TASTEN] gave its command to N.
xdotool key --clearmodifiers space 2>/dev/null || xdotool key --window "$window" space
if wait_change "$work/last.ppm" "$work/now.ppm"; then
  fail "SPACE still changed the picture after [TASTEN] moved it to N"
fi

# Each N uncovers a tile; one may lie beyond the picture or show little
# of it, so press until enough of the picture has changed.
threshold=$((WIDTH * HEIGHT / 200))
changed=0
for _ in $(seq 12); do
  xdotool key --clearmodifiers n 2>/dev/null || xdotool key --window "$window" n
  wait_change "$work/last.ppm" "$work/now.ppm" || continue
  cp "$work/now.ppm" "$work/last.ppm"
  changed=$(differing "$work/before.ppm" "$work/last.ppm")
  [ "${changed:-0}" -gt "$threshold" ] && break
done
[ "${changed:-0}" -gt "$threshold" ] ||
  fail "after N only ${changed:-0} pixels changed (more than $threshold expected): no tiles were uncovered"

# F11 through the real keyboard path: the menu bar goes, the picture fills
# the screen on black. Its top-left corner (inside the menu before) is black.
xdotool key --clearmodifiers F11 2>/dev/null || xdotool key --window "$window" F11
corner_black=""
for _ in $(seq 20); do
  sleep 0.1
  pixel=$(import -window root -crop 1x1+2+2 +repage txt:- 2>/dev/null | tail -n 1)
  case $pixel in *"#000000"*) corner_black=1 && break ;; esac
done
[ -n "$corner_black" ] || fail "F11 did not bring the fullscreen view (top-left pixel: ${pixel:-none})"
xdotool key --clearmodifiers F11 2>/dev/null || xdotool key --window "$window" F11

press() { xdotool key --clearmodifiers "$1" 2>/dev/null || xdotool key --window "$window" "$1"; }
# Waits (at most three seconds) until the results file matches the pattern.
wait_results() {
  for _ in $(seq 30); do
    grep -qa "$1" "$results" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Key 2 gives the picture on show to the second team: the results file
# beside the list has its line (the game is kept there from the first tile).
results="${list%.zvl}-Ergebnisse.csv"
press 2
wait_results $'^1;[^;]*;Team Blau;[0-9]*;[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\r$' ||
  fail "the results file has no award of picture 1 to Team Blau: $(cat -A "$results" 2>&1)"
blau=$(grep -a '^1;' "$results" | cut -d';' -f4)

# Backspace takes the award back, key 1 gives the picture to the first team
# at the same points.
press BackSpace
for _ in $(seq 30); do
  [ "$(wc -l <"$results")" -eq 1 ] && break
  sleep 0.1
done
[ "$(wc -l <"$results")" -eq 1 ] || fail "Backspace left the award in the results: $(cat -A "$results")"
press 1
wait_results "^1;[^;]*;Team Rot;$blau;" ||
  fail "after the undo key 1 did not give picture 1 to Team Rot at $blau points: $(cat -A "$results")"

# The rest of the list: N brings the next picture, key 2 awards it. The last
# award is on disk while its answer stands, before any end message.
pictures=$(grep -ac '^#EXTINF' "$list")
for picture in $(seq 2 "$pictures"); do
  press n
  sleep 0.3
  press 2
  wait_results "^$picture;[^;]*;Team Blau;" || fail "key 2 did not award picture $picture: $(cat -A "$results")"
done
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^zorvik3$' 2>/dev/null || true)" ] ||
  fail "a message covers the last answer"
# The next forward key brings the final standings, the one after it the end
# message, and the results still hold every award.
press n
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^zorvik3$' 2>/dev/null || true)" ] ||
  fail "the end message came over the final standings"
press n
end_box=""
for _ in $(seq 50); do
  end_box=$(xdotool search --onlyvisible --name '^zorvik3$' 2>/dev/null || true)
  [ -n "$end_box" ] && break
  sleep 0.1
done
[ -n "$end_box" ] || fail "no end message after the final standings"
[ "$(wc -l <"$results")" -eq $((pictures + 1)) ] ||
  fail "the results do not hold $pictures awards at the end message: $(cat -A "$results")"

kill -0 "$app_pid" 2>/dev/null || fail "zorvik3 ended while keys were sent"
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true

# An unknown name, a key for two commands and an unknown key: one message
# at start, and after it is closed no other.
printf '[TASTEN]\ntiel=X\nteil=B\nganz=Blitz\n' >"$work/prog/Zorvik.cfg"
"$program" >"$work/program2.log" 2>&1 &
app_pid=$!
boxes=""
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || fail "zorvik3 ended early: $(tail -n 5 "$work/program2.log")"
  boxes=$(xdotool search --onlyvisible --name '^zorvik3$' 2>/dev/null || true)
  [ -n "$boxes" ] && break
  sleep 0.2
done
[ -n "$boxes" ] || fail "no message about [TASTEN] within 20 s"
[ "$(wc -w <<<"$boxes")" -eq 1 ] || fail "more than one message about [TASTEN]"
xdotool windowfocus --sync "$boxes" 2>/dev/null || true
xdotool key --clearmodifiers Return 2>/dev/null || xdotool key --window "$boxes" Return
for _ in $(seq 25); do
  [ -z "$(xdotool search --onlyvisible --name '^zorvik3$' 2>/dev/null || true)" ] && break
  sleep 0.2
done
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^zorvik3$' 2>/dev/null || true)" ] ||
  fail "a message is still (or again) open after the [TASTEN] message was closed"
kill -0 "$app_pid" 2>/dev/null || fail "zorvik3 ended after the [TASTEN] message"
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""

# A list with a picture that does not load, played fullscreen: no box comes
# before the room, and the show goes on with the next picture.
printf '[AUTO]\ndelay=600\n' >"$work/prog/Zorvik.cfg"
[ -f "$work/prog/defmaske.png" ] || convert -size 200x200 xc:'rgb(200,40,40)' "png24:$work/prog/defmaske.png"
write_tga "$work/prog/gut1.tga" 28 b4 28
write_tga "$work/prog/gut2.tga" c8 28 28
printf 'kein Bild' >"$work/prog/kaputt.tga"
broken_list="$work/kaputt.zvl"
printf '#EXTZVL\r\n' >"$broken_list"
# A fourth picture keeps the last ESC from ending the list.
for picture in gut1 kaputt gut2 gut1; do
  printf '#EXTINF: [-1,-1,-1,-1, -1,-1,-1,-1]\r\n%s\r\n' "$work/prog/$picture.tga" >>"$broken_list"
done
"$program" "$broken_list" >"$work/program3.log" 2>&1 &
app_pid=$!
find_list_window "$broken_list" "$work/program3.log"
xdotool windowfocus --sync "$window" 2>/dev/null || true
send() { xdotool key --clearmodifiers "$1" 2>/dev/null || xdotool key --window "$window" "$1"; }
# The colour in the middle of the screen, as "#RRGGBB".
middle() { import -window root -crop 1x1+640+400 +repage -depth 8 txt:- 2>/dev/null | tail -n 1 | grep -o '#[0-9A-F]\{6\}' | head -n 1; }
send F11
corner_black=""
for _ in $(seq 20); do
  sleep 0.1
  pixel=$(import -window root -crop 1x1+2+2 +repage txt:- 2>/dev/null | tail -n 1)
  case $pixel in *"#000000"*) corner_black=1 && break ;; esac
done
[ -n "$corner_black" ] || fail "F11 did not bring the fullscreen view for the list with a broken picture"
# ESC shows the first picture whole; SPACE meets the broken one and goes on
# to the third; ESC shows that one whole.
send Escape
shown=""
for _ in $(seq 20); do
  sleep 0.1
  [ "$(middle)" = "#28B428" ] && shown=1 && break
done
[ -n "$shown" ] || fail "ESC did not show the first picture whole (middle: $(middle))"
send space
sleep 0.5
send Escape
shown=""
for _ in $(seq 20); do
  sleep 0.1
  [ "$(middle)" = "#2828C8" ] && shown=1 && break
done
[ -n "$shown" ] || fail "the show did not go on past the broken picture (middle: $(middle))"
if boxes=$(xdotool search --onlyvisible --name '^zorvik3$' 2>/dev/null) && [ -n "$boxes" ]; then
  fail "a message box came over the fullscreen show for the broken picture"
fi
kill -0 "$app_pid" 2>/dev/null || fail "zorvik3 ended while the broken picture was met"
echo "window smoke test passed: $changed pixels uncovered by N (not SPACE), fullscreen on F11, picture 1 awarded," \
  "taken back and awarded again, $pictures pictures played to the end message, [TASTEN] message shown," \
  "a broken picture passed fullscreen without a box"
