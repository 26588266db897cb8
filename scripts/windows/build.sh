#!/usr/bin/env bash
# `make windows`: vesk01.exe and vesk01-cli.exe for 64-bit Windows in build-windows/, with
# everything they need beside them, an installer (vesk01-<version>-setup.exe) and a zip for
# users without the right to install (vesk01-<version>-windows.zip).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$repo/scripts/windows/tree.sh"
build=$windows_build
jobs=${JOBS:-$(nproc)}

log() { echo "windows: $*" >&2; }

start=$SECONDS
qt=$("$repo/scripts/windows/build-qt.sh" | tail -n 1)
log "Qt for Windows in $qt ($((SECONDS - start)) s)"

start=$SECONDS
windows_tree "$qt"
cmake --build "$build" -j "$jobs" --target vesk01 vesk01-cli
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
log "programs built ($((SECONDS - start)) s)"

# One folder as the user gets it; the installer and the zip take it as it stands.
start=$SECONDS
name=vesk01-$version
stage=$build/stage/$name
rm -rf "$build/stage"
cmake --install "$build" --prefix "$stage" --strip >/dev/null
# --strip leaves the libraries copied beside the programs as they are; the MinGW runtime
# comes with its symbols.
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
(cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|') \
    >"$build/stage/files.nsh"
setup=$build/$name-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$build/stage/files.nsh" \
    -DICON="$repo/data/windows/vesk01.ico" -DOUTFILE="$setup" "$repo/scripts/windows/vesk01.nsi"
zip=$build/$name-windows.zip
rm -f "$zip"
(cd "$build/stage" && cmake -E tar cf "$zip" --format=zip "$name")
log "installer and zip made ($((SECONDS - start)) s)"
log "$setup ($(du -h "$setup" | cut -f1))"
log "$zip ($(du -h "$zip" | cut -f1))"
