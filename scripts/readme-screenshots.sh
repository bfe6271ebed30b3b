#!/usr/bin/env bash
# Makes the README's pictures from the real program under Xvfb:
# docs/show.png, docs/presenter.png, docs/settings.png, docs/manager.png,
# docs/scoreboard.png, docs/host-console.png, docs/style-mosaik.png,
# docs/style-unschaerfe.png, docs/style-zoom.png, docs/lang-de.png,
# docs/lang-en.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
demo="$(cd "$build/bin/demo" && pwd)/demo.zvl"
export ZORVIK_FILL=1 ZORVIK_SETTLE=2
mkdir -p docs
# The show: a few tiles of the first demo picture uncovered.
scripts/screenshot.sh "$build" docs/show.png wait:1 space space space space space space space space
# For presenters: fullscreen (F11) with the first picture's comment shown (K).
scripts/screenshot.sh "$build" docs/presenter.png wait:1 space space space space space space space space F11 \
  wait:1 k
# The reveal styles beyond tiles, each at step 10 of the demo list's first
# picture.
for style in mosaik unschaerfe zoom; do
  ZORVIK_CFG="[AUFDECKEN]\nart=$style\n" scripts/screenshot.sh "$build" "docs/style-$style.png" wait:1 \
    space space space space space space space space space space
done
# The run settings: menu "Einstellungen", item "Ablauf ...".
ZORVIK_ARGS="" scripts/screenshot.sh "$build" docs/settings.png wait:4 alt+e a
# The list manager with the demo list loaded and its first picture previewed.
ZORVIK_ARGS="" scripts/screenshot.sh "$build" docs/manager.png wait:4 alt+b v wait:1 alt+l wait:1 \
  ctrl+a "type:$demo" Return
# Quiz night: three teams, pictures awarded by key (2, 1, 2), then the
# scoreboard (T) over the third picture.
ZORVIK_CFG='[SPIEL]\nteams=3\n' scripts/screenshot.sh "$build" docs/scoreboard.png wait:1 space space space space \
  space space 2 space space space space space 1 space space space space 2 space space space wait:1 t
# The host console: the audience screen opened on one monitor as a window
# (Ablauf -> Publikumsbildschirm), moved aside; the main window shows the
# host what the room does not see.
ZORVIK_SCREEN=1920x1080x24 ZORVIK_CFG='[SPIEL]\nteams=3\n' scripts/screenshot.sh "$build" docs/host-console.png wait:1 \
  space space space space space space 2 space space space space space 1 space space space space alt+a p wait:1 \
  "place:zorvik3 - Publikum:1380:700:520:360" "place:zorvik3 - .*demo.zvl:0:0:1360:1080" wait:2
# The two languages: the main window with its third menu open ("Ablauf" in
# German), chosen by [SPRACHE]. Alt alone steps into the menu bar, so the keys
# are the same in every language.
for language in de en; do
  ZORVIK_CFG="[SPRACHE]\nsprache=$language\n" scripts/screenshot.sh "$build" "docs/lang-$language.png" wait:1 \
    space space space space space space alt Right Right Down
done
