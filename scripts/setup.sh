#!/usr/bin/env bash
# Installs what the build, the program and the tests need on a Debian bookworm
# machine. Idempotent: says nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  firebird-dev libfbclient2 libib-util
  firebird3.0-server-core firebird3.0-server firebird3.0-utils
  libcrypto++-dev libfreexl-dev libxlsxwriter-dev
  fonts-liberation2 fonts-dejavu-core poppler-utils zlib1g-dev
  python3-xlwt clang-format
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # The server package must not start a system-wide service here: policy-rc.d
  # says no for the duration of the install.
  policy=/usr/sbin/policy-rc.d
  made_policy=0
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
    $SUDO chmod +x "$policy"
    made_policy=1
  fi
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  if [ $made_policy -eq 1 ]; then $SUDO rm -f "$policy"; fi
fi
