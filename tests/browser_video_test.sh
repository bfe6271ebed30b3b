#!/bin/bash
# The exported videos play in a real browser: Debian's chromium, headless,
# opens a local page whose <video> plays each file to its end and reports
# the size it decoded and its length, which must be the export's.
#   tests/browser_video_test.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1/bin" && pwd)
command -v chromium >/dev/null || { echo "chromium is missing (scripts/install-deps.sh installs it)"; exit 1; }
work=$(mktemp -d /tmp/zorvik-browser-XXXXXX)
trap 'rm -rf "$work"' EXIT

bad=0
for video in reveal.webm reveal.mp4; do
  "$bin/zorvik3-cli" export "$bin/demo/demo.zvl" "$work/$video" --size 320x240 --tiles 2x2 \
    --step-seconds 0.1 --answer-seconds 0.3 >"$work/export.log" 2>&1 || { cat "$work/export.log"; exit 1; }
  cat >"$work/$video.html" <<HTML
<!DOCTYPE html><html><body><div id="result">pending</div>
<video id="v" muted playsinline src="$video"></video>
<script>
const v = document.getElementById('v'), r = document.getElementById('result');
v.addEventListener('ended', () => { r.textContent = 'ended ' + v.videoWidth + 'x' + v.videoHeight + ' ' + v.duration.toFixed(1); });
v.addEventListener('error', () => { r.textContent = 'error ' + (v.error ? v.error.code + ' ' + v.error.message : ''); });
v.play().catch(e => { r.textContent = 'cannot play: ' + e; });
</script></body></html>
HTML
  seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/$video")
  want=$(printf 'ended 320x240 %.1f' "$seconds")
  got=$(timeout 120 python3 "$here/browser_play.py" "file://$work/$video.html")
  if [ "$got" = "$want" ]; then
    echo "$video: $got"
  else
    echo "$video: chromium says '$got', expected '$want'"
    bad=1
  fi
done
exit $bad
