#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds the Debian package,
# then checks what a user's system would get.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for f in bin/vesk01 share/man/man1/vesk01.1.gz bin/vesk01-cli share/man/man1/vesk01-cli.1.gz \
         share/applications/vesk01.desktop \
         share/mime/packages/vesk01.xml share/doc/vesk01/copyright share/doc/vesk01/changelog.gz \
         share/icons/hicolor/scalable/apps/vesk01.svg share/icons/hicolor/32x32/apps/vesk01.png; do
    [ -e "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
"$work/prefix/bin/vesk01-cli" --help | grep '^Usage: vesk01-cli' >/dev/null ||
    { echo "the installed vesk01-cli does not run"; exit 1; }
# Only the commands that draw pages load QtGui, through the installed drawing library.
if readelf -d "$work/prefix/bin/vesk01-cli" | grep -q 'NEEDED.*libQt6Gui'; then
    echo "the installed vesk01-cli links QtGui"; exit 1
fi
XDG_DATA_HOME=$work/data "$work/prefix/bin/vesk01-cli" read SIM -o "$work/site.rt1"
"$work/prefix/bin/vesk01-cli" sheet "$work/site.rt1" -o "$work/site.pdf"
[ "$(head -c 5 "$work/site.pdf")" = "%PDF-" ] ||
    { echo "the installed vesk01-cli draws no sheet"; exit 1; }
desktop-file-validate "$work/prefix/share/applications/vesk01.desktop"
file "$work/prefix/share/icons/hicolor/32x32/apps/vesk01.png" | grep -q '32 x 32' ||
    { echo "the PNG icon is not 32 x 32"; exit 1; }

# A double-click on an .rt1 file opens it with the tool.
mime_type=$(sed -n 's/.*mime-type type="\([^"]*\)".*/\1/p' "$work/prefix/share/mime/packages/vesk01.xml")
grep -q '<glob pattern="\*.rt1"/>' "$work/prefix/share/mime/packages/vesk01.xml" ||
    { echo "the file type does not cover *.rt1"; exit 1; }
grep -qx "MimeType=$mime_type;" "$work/prefix/share/applications/vesk01.desktop" ||
    { echo "the desktop entry does not open $mime_type"; exit 1; }
grep -qx 'Exec=vesk01 %f' "$work/prefix/share/applications/vesk01.desktop" ||
    { echo "the desktop entry does not pass the file"; exit 1; }
if command -v update-mime-database >/dev/null; then
    update-mime-database "$work/prefix/share/mime"
    grep -q "^$mime_type:\*\.rt1" "$work/prefix/share/mime/globs" ||
        { echo "the MIME database does not know *.rt1"; exit 1; }
fi

(cd "$build_dir" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/vesk01_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation qt6-translations-l10n libqt6widgets6 libqt6serialport6; do
    case "$depends" in *"$needed"*) ;; *) echo "package does not depend on $needed: $depends"; exit 1 ;; esac
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/vesk01 ./usr/share/mime/packages/vesk01.xml ./usr/share/man/man1/vesk01.1.gz \
         ./usr/bin/vesk01-cli ./usr/share/man/man1/vesk01-cli.1.gz /vesk01/vesk01-sheet.so; do
    case "$contents" in *"$f"*) ;; *) echo "package lacks ${f#.}"; exit 1 ;; esac
done
# Debian's own rules for a package, where the checker is installed.
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb"
fi
echo "installed and packaged: $(basename "$deb")"
