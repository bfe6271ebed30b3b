#!/usr/bin/env bash
# Makes docs/video-frame.png, the README's frame of a video: the demo list
# exported as an MP4 by zorvik3-cli, one frame of it decoded by ffmpeg.
#   scripts/video-frame.sh [BUILD_DIR] [SECOND]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
second=${2:-6.5}
work=$(mktemp -d /tmp/zorvik-video-frame-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/bin/zorvik3-cli" export "$build/bin/demo/demo.zvl" "$work/demo.mp4" --size 960x540 2>/dev/null
mkdir -p docs
ffmpeg -v error -y -ss "$second" -i "$work/demo.mp4" -frames:v 1 docs/video-frame.png
echo "docs/video-frame.png: frame at ${second} s of the demo list's video"
