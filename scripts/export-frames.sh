#!/bin/bash
# Plays the demo list, and a list of regions, through `zorvik3-cli export`
# under a table of settings and writes every frame into OUTDIR/<case>/.
# Two trees made by two builds compare with scripts/compare-frames.sh, pixel
# by pixel (the PNG compression may change the bytes): a change meant to keep
# behaviour must leave every frame's pixels identical.
#   scripts/export-frames.sh BIN_DIR OUTDIR
set -eu
bin=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
cli=$bin/zorvik3-cli
demo=$bin/demo/demo.zvl

# Regions of several shapes over the demo pictures (the manager's numbers:
# selection, then where the fitted picture lay in the preview).
regions=$out/regions.zvl
{
  printf '#EXTZVL\r\n'
  printf '#EXTINF: [10,10,90,60, 0,0,160,100] links oben\r\n%s\r\n' "$bin/demo/demo2.png"
  printf '#EXTINF: [0,0,40,100, 0,0,160,100] schmaler Streifen\r\n%s\r\n' "$bin/demo/demo3.tif"
  printf '#EXTINF: [100,50,159,99, 10,0,140,100] rechts unten, versetzt\r\n%s\r\n' "$bin/demo/demo6.jpg"
  printf '#EXTINF: [5,5,6,6, 0,0,160,100] winzig\r\n%s\r\n' "$bin/demo/demo4.tga"
} >"$regions"

# case name | list | options
cases=(
  "demo|$demo|"
  "demo-seed7|$demo|--seed 7"
  "grid2x2|$demo|--tiles 2x2 --size 320x240"
  "grid13x7|$demo|--tiles 13x7 --size 400x300"
  "grid40x40|$demo|--tiles 40x40 --size 200x150"
  "transparent35|$demo|--transparency 35 --size 400x300"
  "transparent100|$demo|--transparency 100 --size 320x240"
  "holz|$demo|--template holz.png --tiles 5x4 --size 400x300"
  "kachel|$demo|--template kachel.png --transparency 50 --size 400x300"
  "rund|$demo|--template rund.png --tiles 6x3 --size 500x240"
  "tall|$demo|--size 180x420 --tiles 3x6"
  "regions|$regions|--size 400x300"
  "regions-wide|$regions|--size 640x200 --transparency 20 --tiles 9x3"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name list options <<<"$row"
  rm -rf "${out:?}/$name"
  # shellcheck disable=SC2086
  "$cli" export "$list" "$out/$name" $options >"$out/$name.log" 2>&1 || echo "$name: exit $?" >>"$out/$name.log"
  echo "$name: $(ls "$out/$name" 2>/dev/null | wc -l) frames"
done
