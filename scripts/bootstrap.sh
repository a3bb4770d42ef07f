#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent: when everything is present it only checks and stays quiet.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev qttools5-dev qttools5-dev-tools
  libqt5svg5-dev libqt5sql5-sqlite qt5-image-formats-plugins
  libtiff-dev libtiff-tools libjpeg62-turbo-dev libpng-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  libyuv-dev libbenchmark-dev imagemagick
  xvfb xauth x11-utils libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-utils
  fonts-liberation fonts-droid-fallback fontconfig
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "bootstrap: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
