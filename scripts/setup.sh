#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running LcSkd need.
# Idempotent: quiet when everything is present; runs apt-get update only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  clang-19 libclang-rt-19-dev llvm-19
  qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libjpeg-dev libpng-dev
  libemf-dev libxlsxwriter-dev libzip-dev libcurl4-openssl-dev
  libshp-dev libfreexl-dev mdbtools mdbtools-dev libsqlite3-dev libglib2.0-dev
  fonts-wqy-microhei fonts-arphic-gbsn00lp fontconfig
  xvfb xauth
  python3 python3-openpyxl openssl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages; install them with:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
