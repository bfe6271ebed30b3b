#!/usr/bin/env bash
# `zorvik3 --commands` without a display: one line per command (name, keys
# in force, menu text), with and without a section [TASTEN] in Zorvik.cfg,
# in German and in English.
# Usage: tests/commands_listing.sh BUILD_DIR. Exit 0 on success.
set -euo pipefail

build=$(cd "${1:?usage: commands_listing.sh BUILD_DIR}" && pwd)
fail() {
  echo "commands listing test FAILED: $*" >&2
  exit 1
}
[ -x "$build/bin/zorvik3" ] || fail "$build/bin/zorvik3 has not been built"

work=$(mktemp -d /tmp/zorvik-commands-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$work/prog"
# A copy of the program's directory, so its Zorvik.cfg is the test's own.
for item in "$build"/bin/*; do
  case $(basename "$item") in Zorvik.cfg | demo) ;; *) cp -r "$item" "$work/prog/" ;; esac
done
tab=$'\t'

# Runs the listing with `cfg` as Zorvik.cfg, in the language LANG=$2 chooses
# (none set: German); stdout to $work/out, stderr to $work/err.
listing() {
  printf '%b' "$1" >"$work/prog/Zorvik.cfg"
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG ${2:+LANG="$2"} \
    "$work/prog/zorvik3" --commands >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/err")"
}
has() { grep -qxF "$1" "$work/out" || fail "no line '$1' in: $(cat "$work/out")"; }

listing ''
[ "$(wc -l <"$work/out")" -eq 53 ] || fail "$(wc -l <"$work/out") lines, 53 expected"
has "laden${tab}-${tab}Bilder laden"
has "video${tab}-${tab}Als Video exportieren ..."
has "teil${tab}Space,PgDown,Right,Return,Enter${tab}Nächstes Teilbild aufdecken"
has "ganz${tab}Esc${tab}Bild komplett aufdecken"
has "vollbild${tab}F11${tab}Vollbild"
has "team3${tab}3${tab}Team 3 bekommt das Bild"
has "zuruecknehmen${tab}Backspace${tab}Letzte Vergabe zurücknehmen"
has "korrektur2${tab}Ctrl+2${tab}Punkte von Team 2 korrigieren ..."
has "schwarz${tab}B,.${tab}-"
has "buzzer1${tab}-${tab}-"
has "speichern${tab}Ctrl+S${tab}-"
[ ! -s "$work/err" ] || fail "unexpected message: $(cat "$work/err")"
cut -f1,2 "$work/out" >"$work/names-keys"

# English menu texts; the names and keys are the same in every language.
listing '' en_US.UTF-8
cut -f1,2 "$work/out" | cmp -s - "$work/names-keys" || fail "names or keys differ in English: $(cat "$work/out")"
has "teil${tab}Space,PgDown,Right,Return,Enter${tab}Reveal Next Piece"
has "team3${tab}3${tab}Team 3 Gets the Picture"
has "korrektur2${tab}Ctrl+2${tab}Correct Points of Team 2 ..."
has "schwarz${tab}B,.${tab}-"
[ ! -s "$work/err" ] || fail "unexpected message: $(cat "$work/err")"

listing '[TASTEN]\r\nteil=x, PgDown\r\nkommentar=\r\nvollbild=F12\r\n[SPIEL]\r\nteams=2\r\nbuzzer1=A\r\n'
has "teil${tab}X,PgDown${tab}Nächstes Teilbild aufdecken"
has "kommentar${tab}-${tab}-"
has "vollbild${tab}F12${tab}Vollbild"
has "ganz${tab}Esc${tab}Bild komplett aufdecken"
has "buzzer1${tab}A${tab}-"
[ ! -s "$work/err" ] || fail "unexpected message: $(cat "$work/err")"

# Not understood: named once on stderr, the defaults stay.
listing '[TASTEN]\nteil=B\ntiel=X\nganz=Blitz\n'
has "teil${tab}Space,PgDown,Right,Return,Enter${tab}Nächstes Teilbild aufdecken"
has "ganz${tab}Esc${tab}Bild komplett aufdecken"
for named in '„B“' '„tiel“' '„Blitz“'; do
  grep -qF "$named" "$work/err" || fail "the message does not name $named: $(cat "$work/err")"
done
listing '[TASTEN]\ntiel=X\n' en_US.UTF-8
grep -qxF 'Unknown command “tiel”' "$work/err" || fail "no English message: $(cat "$work/err")"
echo "commands listing test passed"
