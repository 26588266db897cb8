#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tool need, and only
# those that are missing. Quiet and quick when everything is there.
#
#   scripts/install-deps.sh           what make build, run and test need
#   scripts/install-deps.sh windows   that and the Windows build's: MinGW-w64, NSIS, Wine,
#                                     and deb-src for Debian's Qt source
set -euo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-serialport-dev libgl-dev
    fonts-liberation fonts-dejavu-core qt6-translations-l10n
    xvfb xauth xdotool poppler-utils
    clang libclang-rt-14-dev clang-format
    desktop-file-utils dpkg-dev file lintian
)
if [ "${1:-}" = windows ]; then
    packages+=(g++-mingw-w64-x86-64-posix nsis wine64 xz-utils imagemagick python3)
    # apt-get source needs the archive's sources: a file of its own beside the configured
    # one, the same archive with deb-src.
    if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        echo "Enabling deb-src for Debian's Qt source"
        sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources |
            sed 's/^Types: .*/Types: deb-src/' |
            $sudo tee /etc/apt/sources.list.d/vesk01-deb-src.sources >/dev/null
        $sudo apt-get update -qq
    fi
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
