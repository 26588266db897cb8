#!/usr/bin/env bash
# Builds, once, the Qt that the Windows programs link: Qt Base and Qt Serial Port 6.4.2 for
# x86_64-w64-mingw32, into a cache folder outside the repository. A stamp of the inputs'
# checksums makes a second run a no-op; a changed input builds afresh. When the shared cache
# beside the repository holds a tarball of the tree built from the same inputs
# (qt6-mingw64-<stamp>.tar.xz, listed with its checksum in SHA256SUMS), that tree is unpacked
# instead of built.
#
#   scripts/windows/build-qt.sh            prints the Qt prefix on its last line
#   scripts/windows/build-qt.sh --check    exits 0 when a Qt is cached, can be unpacked or can
#                                          be built here, otherwise 1 with the reason on
#                                          standard error
#   VESK_QT_CACHE=DIR                      cache folder (default ~/.cache/vesk01/qt6-mingw64)
#   VESK_VENDOR=DIR                        Qt Serial Port's source (default ../shared/vendor)
#   VESK_QT_TARBALLS=DIR                   built trees to unpack (default ../shared/cache)
#   JOBS=N                                 parallel jobs (default: all cores, under nice)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
vendor=${VESK_VENDOR:-$(cd "$repo/.." && pwd)/shared/vendor}
tarballs=${VESK_QT_TARBALLS:-$(cd "$repo/.." && pwd)/shared/cache}
prefix=${VESK_QT_CACHE:-$HOME/.cache/vesk01/qt6-mingw64}
work=$prefix.work
jobs=${JOBS:-$(nproc)}
qt_version=6.4.2
serialport=qtserialport-everywhere-src-$qt_version.tar.xz
serialport_sha=682626d3ae07074df0f707dab880f1eab1c133a04d5bed688a3ec63af305ae89

die() { echo "build-qt: $*" >&2; exit 1; }
log() { echo "build-qt: $*" >&2; }

# Qt Serial Port's source is needed only to build; a cached Qt goes on without it.
check_vendor() {
    [ -f "$vendor/$serialport" ] || {
        echo "build-qt: $vendor/$serialport is missing: the Windows build needs Qt Serial Port's source in the vendor folder ../shared/vendor beside the repository (or VESK_VENDOR)" >&2
        return 1
    }
    echo "$serialport_sha  $vendor/$serialport" | sha256sum --quiet -c - ||
        die "$vendor/$serialport does not have the expected checksum"
}

# The built trees of the shared cache whose checksum SHA256SUMS confirms, one name a line.
verified_tarballs() {
    [ -f "$tarballs/SHA256SUMS" ] || return 0
    (cd "$tarballs" && sha256sum --quiet -c --ignore-missing SHA256SUMS >/dev/null 2>&1 &&
        sed -n 's/^[0-9a-f]\{64\}  \*\{0,1\}\(qt6-mingw64-[0-9a-f]\{64\}\.tar\.xz\)$/\1/p' SHA256SUMS |
        while read -r name; do [ -f "$name" ] && echo "$name"; done)
}

if [ "${1:-}" = --check ]; then
    [ -f "$prefix/.stamp" ] && ls "$work"/src/qt6-base_*.dsc >/dev/null 2>&1 && exit 0
    if [ -n "$(verified_tarballs)" ]; then
        echo "build-qt: a built Qt for Windows can be unpacked from $tarballs" >&2
        exit 0
    fi
    check_vendor
    exit
fi

mkdir -p "$work/src"
# Two builds in the same folders would spoil each other: a second one waits.
exec 9>"$work/lock"
flock -n 9 || { log "waiting for another build of Qt for Windows in $work"; flock 9; }
cd "$work/src"
# Qt Base as Debian ships it, so that it matches the host Qt that runs moc, rcc and uic.
# The stamp needs only the source's description; the 46 MB of sources come when Qt is built.
if ! ls qt6-base_$qt_version+dfsg-*.dsc >/dev/null 2>&1; then
    log "fetching the description of Debian's qt6-base source"
    read -r uri name _ hash < <(apt-get source --print-uris qt6-base 2>/dev/null |
        sed -n "s/^'\([^']*\.dsc\)' /\1 /p") ||
        die "apt-get source qt6-base found no source: is deb-src enabled (scripts/install-deps.sh windows)?"
    /usr/lib/apt/apt-helper download-file "$uri" "$name" "$hash" >"$work/fetch.log" 2>&1 ||
        { cat "$work/fetch.log" >&2; die "could not fetch $name"; }
fi
dsc=$(ls qt6-base_$qt_version+dfsg-*.dsc | sort -V | tail -n 1)
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
[ "${dsc#qt6-base_}" = "$host_version.dsc" ] ||
    log "warning: $dsc differs from the host Qt $host_version"

# A small Qt: no OpenGL (dynamic GL would still be on with FEATURE_opengl=OFF alone), no
# Direct2D painting, no tablet events (Debian's source lacks wintab), no SQL, network, D-Bus
# or ICU; the third-party libraries come from Qt's own copies.
qtbase_options=(
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=no -DFEATURE_direct2d1_1=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
)
# Raise when the steps below change in a way the options do not show.
recipe=1

# What the result depends on: the sources, the compiler, the toolchain file and the options.
stamp=$( (cat "$dsc" "$here/mingw64.cmake"
    echo "$serialport"
    echo "$serialport_sha"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    printf '%s\n' "$recipe" "${qtbase_options[@]}") | sha256sum | cut -d' ' -f1)
if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp" ]; then
    echo "$prefix"
    exit 0
fi

# The prefix the built trees of the shared cache name in their text files (see its README).
cached_prefix=/root/.cache/vesk01/qt6-mingw64

# Unpacks the shared cache's tree for this stamp into the prefix; fails, with the reason on
# standard error and the prefix left absent, when there is none or it is not sound.
unpack_cached() {
    local name=qt6-mingw64-$stamp.tar.xz unpacked=$prefix.unpack
    [ -f "$tarballs/$name" ] || { log "no built Qt for this stamp in $tarballs: building from source"; return 1; }
    local sum
    sum=$(sed -n "s/^\([0-9a-f]\{64\}\)  \*\{0,1\}$name\$/\1/p" "$tarballs/SHA256SUMS" 2>/dev/null)
    if [ -z "$sum" ] || ! echo "$sum  $tarballs/$name" | sha256sum --quiet -c - >/dev/null 2>&1; then
        log "$tarballs/$name does not match its checksum in SHA256SUMS: building from source"
        return 1
    fi
    rm -rf "$unpacked" "$prefix"
    mkdir -p "$unpacked"
    if ! tar -xJf "$tarballs/$name" -C "$unpacked" 2>"$work/unpack.log" ||
        [ "$(cat "$unpacked/qt6-mingw64/.stamp" 2>/dev/null)" != "$stamp" ]; then
        log "$tarballs/$name does not unpack to a tree of stamp $stamp: building from source"
        rm -rf "$unpacked"
        return 1
    fi
    if [ "$prefix" != "$cached_prefix" ]; then
        # Qt's CMake files, .prl, .pc and mkspecs name the prefix they were installed to.
        grep -rlIF -e "$cached_prefix" "$unpacked/qt6-mingw64" |
            while read -r file; do sed -i "s|$cached_prefix|$prefix|g" "$file"; done
        log "rewrote the prefix $cached_prefix to $prefix in the unpacked tree's text files"
    fi
    mkdir -p "$(dirname "$prefix")"
    mv "$unpacked/qt6-mingw64" "$prefix"
    rm -rf "$unpacked"
}

start=$SECONDS
if unpack_cached; then
    log "unpacked the built Qt for Windows from $tarballs in $((SECONDS - start)) s"
    echo "$prefix"
    exit 0
fi

check_vendor || exit 1
if ! ls qt6-base_$qt_version+dfsg.orig.tar.* >/dev/null 2>&1; then
    log "fetching Debian's qt6-base source"
    apt-get source --download-only qt6-base >/dev/null ||
        die "apt-get source qt6-base failed: is deb-src enabled (scripts/install-deps.sh windows)?"
fi
# A build of the same inputs that was cut short goes on where it stopped.
rm -rf "$prefix"
if [ "$(cat "$work/pending" 2>/dev/null)" != "$stamp" ]; then
    rm -rf "$work/qtbase" "$work/qtserialport" "$work/build-qtbase" "$work/build-qtserialport"
    dpkg-source --no-check -x "$dsc" "$work/qtbase" >/dev/null 2>&1
    mkdir -p "$work/qtserialport"
    tar -xf "$vendor/$serialport" -C "$work/qtserialport" --strip-components=1
    echo "$stamp" >"$work/pending"
fi

# The toolchain file lives on in the cache: Qt's own toolchain file loads it from there.
mkdir -p "$prefix"
cp "$here/mingw64.cmake" "$prefix/mingw64.cmake"

# Runs one step under nice with its output in a log; on failure shows the log's end.
step() {
    local what=$1 out=$work/$2.log start=$SECONDS
    shift 2
    log "$what (log: $out)"
    if ! nice -n 19 "$@" >"$out" 2>&1; then
        tail -n 30 "$out" >&2
        die "$what failed"
    fi
    log "$what took $((SECONDS - start)) s"
}

step "configuring Qt Base" configure-qtbase \
    cmake -G Ninja -S "$work/qtbase" -B "$work/build-qtbase" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${qtbase_options[@]}"
step "building Qt Base" build-qtbase cmake --build "$work/build-qtbase" -j "$jobs"
step "installing Qt Base" install-qtbase cmake --install "$work/build-qtbase"

step "configuring Qt Serial Port" configure-qtserialport \
    cmake -G Ninja -S "$work/qtserialport" -B "$work/build-qtserialport" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
step "building Qt Serial Port" build-qtserialport cmake --build "$work/build-qtserialport" -j "$jobs"
step "installing Qt Serial Port" install-qtserialport cmake --install "$work/build-qtserialport"

echo "$stamp" >"$prefix/.stamp"
echo "$prefix"
