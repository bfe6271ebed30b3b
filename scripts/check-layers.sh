#!/bin/bash
# Checks the direction of every #include between the source folders:
# a folder includes only itself and the folders below it, nothing under
# core/ includes Qt, and no two modules (a .h with its .cpp) include each
# other, directly or round a circle. Prints each offence; exit 1 if any.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

# folder: the folders it may include (besides itself).
declare -A allowed=(
  [core/base]=""
  # The texts of every language: used everywhere above base.
  [core/texts]="base"
  [core/imaging]="base texts"
  [core/reveal]="base texts imaging"
  [core/settings]="base texts"
  [core/lists]="base texts"
  [core/show]="base texts imaging settings lists reveal"
  [core/game]="base texts settings lists show"
  [core/commands]="base texts settings"
  [core/export]="base texts imaging settings lists show"
  [core/remote]="base texts settings"
  [ui/platform]="base texts imaging settings lists show"
  [ui/dialogs]="base texts imaging settings lists show game platform"
  # The view shows the show and presents it; dialogs and files are the app's.
  [ui/view]="base texts show export platform"
  [ui/remote]="base texts remote"
  [ui/app]="base texts imaging settings lists show game commands export remote platform dialogs view"
  # The command line borrows the show's caption painter for --comments.
  [cli]="base texts imaging settings lists show export view"
)

bad=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  layer=${folder%%/*}
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    module=${file%.*}
    if [ "$layer" = core ] && grep -qE '^#include <Q' "$file"; then
      echo "$file: includes Qt below ui/"
      bad=1
    fi
    while read -r inc; do
      dir=${inc%%/*}
      [ "$dir" = "$inc" ] && continue
      own=${folder#*/}
      [ "$folder" = cli ] && own=cli
      if [ "$dir" != "$own" ] && [[ " ${allowed[$folder]} " != *" $dir "* ]]; then
        echo "$file: includes $inc, which $folder may not use"
        bad=1
      fi
      # The module graph, named by path without extension.
      for top in core ui; do
        [ -e "$top/$inc" ] && echo "$module $top/${inc%.*}" >>"$edges"
      done
      [ -e "$inc" ] && echo "$module ${inc%.*}" >>"$edges"
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
# A module's own header is no edge; tsort names any circle left.
awk '$1 != $2' "$edges" | sort -u >"$edges.pairs"
if ! tsort "$edges.pairs" >/dev/null 2>"$edges.loop"; then
  echo "include circle:"
  grep -v 'input contains a loop' "$edges.loop" | sed 's/^tsort: /  /'
  bad=1
fi
rm -f "$edges.pairs" "$edges.loop"
exit $bad
