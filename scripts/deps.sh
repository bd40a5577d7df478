#!/usr/bin/env bash
# Installs everything Brilo needs to build, run and test on Debian 12 (run as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build ccache pkg-config git ca-certificates tzdata \
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev qt6-multimedia-dev qt6-charts-dev \
  qt6-pdf-dev qt6-svg-dev qt6-l10n-tools qt6-tools-dev libqt6dbus6 libqt6svg6 \
  qt6-qpa-plugins qt6-image-formats-plugins qt6-translations-l10n \
  lld libsqlite3-dev libzip-dev libqrencode-dev nlohmann-json3-dev libcpp-httplib-dev libssl-dev \
  libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev \
  xvfb xauth dbus fonts-noto-cjk fonts-noto-color-emoji \
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav libgl1-mesa-dri \
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev \
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us \
  espeak-ng sox ffmpeg >/dev/null
# Node.js builds the web bundles; keep an installed one (it may come with its own npm).
if ! command -v npm >/dev/null; then
  apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
fi
