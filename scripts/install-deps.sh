#!/usr/bin/env bash
# Installs the Debian packages a target needs, and only those that are missing. Quiet and
# quick when everything is there. Each target takes what the one before it takes:
#
#   scripts/install-deps.sh [run]    building and starting the tool (make build, make run)
#   scripts/install-deps.sh test     and the tests: Xvfb, xdotool, pdftotext, clang-format, the
#                                    package tools and lintian (make test)
#   scripts/install-deps.sh fuzz     and clang with libFuzzer (make fuzz)
#   scripts/install-deps.sh windows  and the Windows build's: MinGW-w64, NSIS, Wine, and deb-src
#                                    for Debian's Qt source (make windows, make test-windows)
set -euo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

target=${1:-run}
run=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-serialport-dev libgl-dev
    fonts-liberation fonts-dejavu-core qt6-translations-l10n
    qt6-tools-dev qt6-l10n-tools
)
test=(
    xvfb xauth xdotool poppler-utils clang-format
    desktop-file-utils dpkg-dev file lintian
)
fuzz=(clang libclang-rt-14-dev)
windows=(g++-mingw-w64-x86-64-posix nsis wine64 xz-utils imagemagick python3)
case $target in
run) packages=("${run[@]}") ;;
test) packages=("${run[@]}" "${test[@]}") ;;
fuzz) packages=("${run[@]}" "${test[@]}" "${fuzz[@]}") ;;
windows) packages=("${run[@]}" "${test[@]}" "${windows[@]}") ;;
*)
    echo "install-deps: unknown target '$target' (run, test, fuzz or windows)" >&2
    exit 2
    ;;
esac

# apt-get source needs the archive's sources with deb-src: a file of its own beside the
# configured one, from either form of the configuration (deb822 or the classic one-line list).
enable_deb_src() {
    grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
    echo "Enabling deb-src for Debian's Qt source"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources |
            sed 's/^Types: .*/Types: deb-src/' |
            $sudo tee /etc/apt/sources.list.d/vesk01-deb-src.sources >/dev/null
    elif grep -qsE '^deb ' /etc/apt/sources.list; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
            $sudo tee /etc/apt/sources.list.d/vesk01-deb-src.list >/dev/null
    else
        echo "install-deps: no Debian archive found in /etc/apt/sources.list or" \
            "/etc/apt/sources.list.d/debian.sources to take deb-src from" >&2
        exit 1
    fi
    $sudo apt-get update -qq
}
[ "$target" = windows ] && enable_deb_src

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
