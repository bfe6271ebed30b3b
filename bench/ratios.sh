#!/usr/bin/env bash
# Runs zorvik3-bench (its table as usual) and then prints the speed goals as
# measured ratios. With a .json file (from --benchmark_out) it only reads that.
#   bench/ratios.sh [BENCH_PROGRAM | RESULTS.json] [benchmark flags ...]
# Ratios use wall-clock time and, in brackets, CPU time of the running thread
# (the steadier figure on a busy machine); PictureChange is wall-clock only.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
target=${1:-$here/../build/bin/zorvik3-bench}
[ $# -gt 0 ] && shift

if [[ $target == *.json ]]; then
  results=$target
else
  results=$(mktemp /tmp/zorvik-bench-XXXXXX.json)
  trap 'rm -f "$results"' EXIT
  "$target" --benchmark_out="$results" --benchmark_out_format=json "$@"
  echo
fi

awk '
  function us(v, unit) { return unit == "ns" ? v / 1000 : unit == "ms" ? v * 1000 : unit == "s" ? v * 1e6 : v }
  function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
  /^ *"name":/      { name = value($0) }
  /^ *"run_type":/  { type = value($0) }
  /^ *"real_time":/ { real = value($0) }
  /^ *"cpu_time":/  { cpu = value($0) }
  /^ *"time_unit":/ {
    if (type == "iteration") { unit = value($0); R[name] += us(real, unit); C[name] += us(cpu, unit); N[name]++ }
  }
  function ratio(a, b, limit,    r, c) {
    if (!(a in N) || !(b in N)) { printf "%-40s / %-20s  not measured\n", a, b; return }
    r = (R[a] / N[a]) / (R[b] / N[b]); c = (C[a] / N[a]) / (C[b] / N[b])
    printf "%-40s / %-20s %8.3f (%6.3f)  goal <= %-5s %s\n", a, b, r, c, limit, r <= limit ? "met" : "MISSED"
  }
  END {
    print "Goal ratios (wall clock, in brackets CPU):"
    ratio("RevealStep/3840x2160/40x40", "FrameCopy/3840x2160", 0.05)
    ratio("RevealStep/1920x1080/8x5", "FrameCopy/1920x1080", 0.5)
    ratio("FullPaint/1920x1080/8x5", "FrameCopy/1920x1080", 4)
    ratio("FullPaintMixed/1920x1080/8x5", "FrameCopy/1920x1080", 4)
    ratio("FullPaintMixed/1920x1080/40x40", "FrameCopy/1920x1080", 4)
    ratio("FullPaintMixed/3840x2160/8x5", "FrameCopy/3840x2160", 4)
    ratio("FullPaintMixed/3840x2160/40x40", "FrameCopy/3840x2160", 4)
    ratio("RevealStep/3840x2160=1920x1080@2x/40x40", "FrameCopy/3840x2160", 0.05)
    ratio("FullPaint/3840x2160=1920x1080@2x/8x5", "FrameCopy/3840x2160", 4)
    ratio("FullPaint/3840x2160=1920x1080@2x/40x40", "FrameCopy/3840x2160", 4)
    ratio("StyleStep/mosaik/1920x1080", "FrameCopy/1920x1080", 4)
    ratio("StyleStep/mosaik/3840x2160", "FrameCopy/3840x2160", 4)
    ratio("StyleStep/unschaerfe/1920x1080", "FrameCopy/1920x1080", 4)
    ratio("StyleStep/unschaerfe/3840x2160", "FrameCopy/3840x2160", 4)
    ratio("StyleStep/zoom/1920x1080", "FrameCopy/1920x1080", 4)
    ratio("StyleStep/zoom/3840x2160", "FrameCopy/3840x2160", 4)
    ratio("Resize/6000x4000/1920x1080", "DecodeJpeg/6000x4000", 0.1)
    ratio("DecodeJpeg/6000x4000", "DecodeJpegBaseline/6000x4000", 1.1)
    ratio("Export/Video/1920x1080", "Export/PngFast/1920x1080", 1.3)
    ratio("Export/PngFast/1920x1080", "Export/PngSmall/1920x1080", 0.25)
    p = "PictureChange/1920x1080/8x5"
    if (p in N) printf "%-57s %8.2f ms           goal < 16 ms %s\n", p, R[p] / N[p] / 1000, R[p] / N[p] < 16000 ? "met" : "MISSED"
    else printf "%-57s not measured\n", p
  }
' "$results"
