#!/usr/bin/env bash
# The one list of Debian packages the project needs; installs only what is missing.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev qt6-serialport-dev
          libcanberra-dev libxcb1-dev sound-theme-freedesktop fonts-liberation2 poppler-utils faketime
          libbenchmark-dev pkg-config python3 ccache xvfb xauth openbox xdotool x11-utils
          qt6-translations-l10n libcups2-dev cups)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
