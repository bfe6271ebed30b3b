#!/bin/bash
# Compares two frame trees made by scripts/export-frames.sh by their pixels,
# not their bytes: the PNG compression may change while the pictures must not.
# Every PNG is decoded by `zorvik3-cli decode` to a PPM and the two compared.
# Prints each frame that is missing on one side or differs; exit 1 if any.
#   scripts/compare-frames.sh BIN_DIR TREE_A TREE_B
set -eu
cli=$(cd "$1" && pwd)/zorvik3-cli
a=$(cd "$2" && pwd)
b=$(cd "$3" && pwd)
work=$(mktemp -d /tmp/zorvik-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT

(cd "$a" && find . -name '*.png' | sort) >"$work/a.list"
(cd "$b" && find . -name '*.png' | sort) >"$work/b.list"
bad=0
if ! diff "$work/a.list" "$work/b.list" >"$work/names.diff"; then
  sed -n 's/^[<>] /only on one side: /p' "$work/names.diff"
  bad=1
fi

# One line per differing frame, from parallel workers.
export cli a b work
comm -12 "$work/a.list" "$work/b.list" | xargs -P "${JOBS:-6}" -n 50 bash -c '
  for f in "$@"; do
    t=$work/$$.ppm
    "$cli" decode "$a/$f" "$t.a.ppm" >/dev/null 2>&1 || { echo "cannot decode: $a/$f"; continue; }
    "$cli" decode "$b/$f" "$t.b.ppm" >/dev/null 2>&1 || { echo "cannot decode: $b/$f"; continue; }
    cmp -s "$t.a.ppm" "$t.b.ppm" || echo "pixels differ: $f"
  done' _ >"$work/out"
cat "$work/out"
[ -s "$work/out" ] && bad=1
echo "$(wc -l <"$work/a.list") frames compared, $(wc -l <"$work/out") differences"
exit $bad
