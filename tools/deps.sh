#!/usr/bin/env bash
# Installs what building, running and testing need, when it is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format-14 clang-tidy-14 pkg-config
  qt6-base-dev libgl-dev libpugixml-dev libcurl4-openssl-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool matchbox-window-manager imagemagick poppler-utils fonts-dejavu-core fonts-liberation python3 python3-aiosmtpd
  cups-daemon acl
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
