#!/usr/bin/env bash
# The installed program: installs the build into a temporary DESTDIR, plays
# the installed demo list with the installed zorvik3-cli from another working
# directory, reads settings from a temporary XDG_CONFIG_HOME, checks that
# nothing is written into the installed tree, validates the desktop entry and
# the AppStream description, opens a list through xdg-open (desktop entry and
# file type) under Xvfb, and builds the Debian package and runs lintian on it.
# Usage: tests/install_test.sh SOURCE_DIR BUILD_DIR. Exit 0 on success.
set -euo pipefail

source_dir=$(cd "${1:?usage: install_test.sh SOURCE_DIR BUILD_DIR}" && pwd)
build=$(cd "${2:?usage: install_test.sh SOURCE_DIR BUILD_DIR}" && pwd)
id=de.zorvik3.Zorvik3
fail() {
  echo "install test FAILED: $*" >&2
  exit 1
}
for tool in desktop-file-validate appstreamcli lintian update-mime-database update-desktop-database xdg-open \
  xdotool Xvfb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is missing (make test installs it)"
done

work=$(mktemp -d /tmp/zorvik-install-XXXXXX)
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then pkill -P "$app_pid" 2>/dev/null || true; kill "$app_pid" 2>/dev/null || true; fi
  pkill -f "$work/root/usr/bin/zorvik3" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" || fail "install: $(tail -n 5 "$work/install.log")"
share="$root/usr/share"
for f in usr/bin/zorvik3 usr/bin/zorvik3-cli usr/share/zorvik3/defmaske.png usr/share/zorvik3/intro.jpg usr/share/zorvik3/intro-en.jpg \
  usr/share/zorvik3/hilfe.txt usr/share/zorvik3/hilfe-en.txt usr/share/zorvik3/demo/demo.zvl \
  "usr/share/applications/$id.desktop" "usr/share/mime/packages/$id.xml" "usr/share/metainfo/$id.metainfo.xml" \
  usr/share/man/man1/zorvik3.1.gz usr/share/man/de/man1/zorvik3.1.gz usr/share/man/man1/zorvik3-cli.1.gz; do
  [ -e "$root/$f" ] || fail "$f was not installed"
done
for size in 16 32 48 64 128 256; do
  [ -f "$share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no icon of $size pixels"
done

snapshot() { (cd "$root" && find . -print0 | sort -z | xargs -0 stat -c '%n %s %Y' && find . -type f -print0 |
  sort -z | xargs -0 md5sum); }
snapshot >"$work/before"

# Both programs answer --help and --version without a display.
for program in zorvik3 zorvik3-cli; do
  env -u DISPLAY "$root/usr/bin/$program" --version | grep -q "^$program 3\." || fail "$program --version"
  env -u DISPLAY "$root/usr/bin/$program" --help >/dev/null || fail "$program --help"
done
# zorvik3's help in the language of the environment.
in_language() { env -u DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" "$root/usr/bin/zorvik3" --help | head -n 1; }
[ "$(in_language C)" = "Aufruf: zorvik3 [BILDERLISTE.zvl]" ] || fail "German --help: $(in_language C)"
[ "$(in_language en_US.UTF-8)" = "Usage: zorvik3 [PICTURELIST.zvl]" ] || fail "English --help: $(in_language en_US.UTF-8)"
# The manual pages: English first, German under de; both clean for man.
for page in man/man1/zorvik3.1.gz:'User Commands' man/de/man1/zorvik3.1.gz:Benutzerbefehle; do
  file="$share/${page%%:*}"
  zcat "$file" | grep -q "^\.TH ZORVIK3 1 .*\"${page#*:}\"\$" || fail "$file is not the page expected"
  warnings=$(man --warnings -l "$file" 2>&1 >/dev/null) || fail "man cannot read $file"
  [ -z "$warnings" ] || fail "man warns on $file: $warnings"
done

# The installed demo list from elsewhere, with the user's settings in a
# temporary folder: a 2 x 2 grid there gives fewer frames than the default.
mkdir -p "$work/elsewhere" "$work/home" "$work/config/zorvik3"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export_frames() {
  (cd "$work/elsewhere" && "$root/usr/bin/zorvik3-cli" export "$share/zorvik3/demo/demo.zvl" "$1" --size 160x120 \
    2>"$1.log") || fail "export into $1: $(cat "$1.log")"
  if grep -q "kann nicht" "$1.log"; then fail "export into $1 could not load: $(cat "$1.log")"; fi
  find "$1" -name 'frame-*.png' | wc -l
}
plain=$(export_frames "$work/plain")
[ "$plain" -gt 6 ] || fail "only $plain frames of the demo list"
printf '[TEILE]\r\nx=2\r\ny=2\r\n' >"$work/config/zorvik3/Zorvik.cfg"
small=$(export_frames "$work/small")
[ "$small" -lt "$plain" ] || fail "the settings in XDG_CONFIG_HOME were not read ($small frames, $plain before)"
# A settings folder that does not exist yet is made at the first write.
rm -rf "$work/config"
mkdir -p "$work/data/zorvik3"

# Desktop entry, file type and metainfo as the desktop tools read them.
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli: $(cat "$work/appstream.log")"

# A double-click on a list: the desktop entry and the file type in the
# user's data folder, the program on the PATH, xdg-open under Xvfb.
mkdir -p "$work/data/applications" "$work/data/mime/packages"
cp "$share/applications/$id.desktop" "$work/data/applications/"
cp "$share/mime/packages/$id.xml" "$work/data/mime/packages/"
update-mime-database "$work/data/mime"
update-desktop-database "$work/data/applications"
cp -r "$share/zorvik3/demo" "$work/quiz"
mv "$work/quiz/demo.zvl" "$work/quiz/quiz.zvl"
export PATH="$root/usr/bin:$PATH"
[ "$(xdg-mime query filetype "$work/quiz/quiz.zvl")" = application/x-zorvik3-list ] ||
  fail "the list's file type: $(xdg-mime query filetype "$work/quiz/quiz.zvl")"
[ "$(xdg-mime query default application/x-zorvik3-list)" = "$id.desktop" ] || fail "no program for lists"
opened() {
  xdg-open "$work/quiz/quiz.zvl" >"$work/open.log" 2>&1 &
  app_pid=$!
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name 'quiz\.zvl' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "no window: $(cat "$work/open.log")"; return 1; }
  xdotool getwindowname "$window"
}
export -f opened
export work app_pid
title=$("$source_dir/scripts/in-xvfb.sh" 1024x768x24 bash -c opened) || fail "xdg-open did not start the program"
case $title in *"$work/quiz/quiz.zvl"*) ;; *) fail "window title: $title" ;; esac
pkill -f "$root/usr/bin/zorvik3" 2>/dev/null || true

# The installed program wrote nothing into its own tree.
snapshot >"$work/after"
diff "$work/before" "$work/after" >/dev/null || fail "the installed tree changed: $(diff "$work/before" "$work/after" | head)"

# The Debian package, and lintian's word on it: an error fails.
cmake --build "$build" --target package >"$work/package.log" 2>&1 || fail "package: $(tail -n 20 "$work/package.log")"
deb=$(ls "$build"/zorvik3_*.deb | head -n 1)
[ -f "$deb" ] || fail "no package in $build"
lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
if grep -q '^E:' "$work/lintian.log"; then fail "lintian: $(grep '^E:' "$work/lintian.log")"; fi
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt: $(dpkg-deb -f "$deb" Depends)"
echo "install test passed: $plain and $small frames, $(basename "$deb"), lintian: $(grep -c '^W:' "$work/lintian.log" || true) warnings"
