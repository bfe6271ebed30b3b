#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need,
# asking apt only for what is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libx11-dev
  libjpeg62-turbo-dev libpng-dev libtiff-dev zlib1g-dev
  libwebp-dev libgif-dev libheif-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg chromium python3
  googletest libgtest-dev libbenchmark-dev
  libjpeg-turbo-progs libtiff-tools
  xvfb xauth xdotool imagemagick tesseract-ocr tesseract-ocr-eng fonts-liberation weston qt6-wayland
  dpkg-dev lintian man-db desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
  qt6-base-dev-tools libqrencode-dev zbar-tools chromium chromium-driver python3-selenium
)
if [ "${ZORVIK_FUZZ:-0}" = 1 ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
