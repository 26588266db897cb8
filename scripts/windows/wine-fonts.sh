#!/usr/bin/env bash
# Prints the folder of the fonts that stand in for Windows' own Arial and Courier New under
# Wine, fetching them once: Debian's Liberation fonts 2 (fonts-liberation2), because Wine
# draws Liberation Sans 1.07 (fonts-liberation) without the capital I at the window's 11
# pixels. The system's own fonts stay as they are.
#
#   VESK_WINE_FONTS=DIR   the folder (default ~/.cache/vesk01/wine-fonts)
set -euo pipefail

fonts=${VESK_WINE_FONTS:-$HOME/.cache/vesk01/wine-fonts}
if ! ls "$fonts"/LiberationSans-*.ttf >/dev/null 2>&1; then
    echo "wine-fonts: fetching Debian's fonts-liberation2 into $fonts" >&2
    download=$(mktemp -d)
    trap 'rm -rf "$download"' EXIT
    # apt-get download runs as the user _apt where it can, which needs to write here.
    chmod 777 "$download"
    (cd "$download" && apt-get download -qq fonts-liberation2 >/dev/null 2>&1) ||
        { echo "wine-fonts: apt-get download fonts-liberation2 failed" >&2; exit 1; }
    dpkg-deb -x "$download"/fonts-liberation2_*.deb "$download/x"
    mkdir -p "$fonts"
    find "$download/x" -name 'Liberation*.ttf' -exec cp {} "$fonts" \;
fi
echo "$fonts"
