#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Runs as
# root (or through sudo when it is available); does nothing when all are there.
set -euo pipefail

# The fonts last: DejaVu, the fallback of every name, and the Liberation faces, the
# metric-compatible twins of Arial, Times New Roman and Courier New that ported
# programs name (same advance widths, so texts keep their widths and breaks).
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          zlib1g-dev libssl-dev libxml2-utils sharutils
          doxygen groff-base bash-completion dpkg-dev file
          libfreetype-dev libfontconfig-dev libpng-dev libcairo2-dev
          fonts-dejavu-core fonts-dejavu-extra fonts-liberation2)
# clang with its sanitizer and libFuzzer runtimes (scripts/fuzz.sh).
if [ "${QIV_WITH_CLANG:-0}" = 1 ]; then packages+=(clang libclang-rt-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
