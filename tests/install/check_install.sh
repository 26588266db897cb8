#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the Debian package,
# then checks what a user's system would get.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for f in bin/vesk01 share/applications/vesk01.desktop \
         share/icons/hicolor/scalable/apps/vesk01.svg share/icons/hicolor/32x32/apps/vesk01.png; do
    [ -e "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$work/prefix/share/applications/vesk01.desktop"
file "$work/prefix/share/icons/hicolor/32x32/apps/vesk01.png" | grep -q '32 x 32' ||
    { echo "the PNG icon is not 32 x 32"; exit 1; }

(cd "$build_dir" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/vesk01_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation libqt6widgets6 libqt6serialport6; do
    case "$depends" in *"$needed"*) ;; *) echo "package does not depend on $needed: $depends"; exit 1 ;; esac
done
contents=$(dpkg-deb -c "$deb")
case "$contents" in *"./usr/bin/vesk01"*) ;; *) echo "package lacks /usr/bin/vesk01"; exit 1 ;; esac
echo "installed and packaged: $(basename "$deb")"
