#!/usr/bin/env bash
# The Qt Test programs that need no pseudo-terminal, built for 64-bit Windows in build-windows/
# (the one tree of the Windows programs) and run there under Wine, each on Qt's offscreen
# platform with its results in build-windows/unit-tests/results/<name>.txt; then the fuzz
# targets' replays of their seeds. Prints each program's name and its Totals line (a replay's count); fails when a
# program fails, crashes or runs out of time.
#
#   scripts/windows/unit-tests.sh [NAME...]   only the named programs (tst_display, fuzz_rt1_seeds ...)
#   VESK_QT_PREFIX=DIR  the Qt for Windows (default: the one build-qt.sh prints)
#   WINEPREFIX=DIR      the Wine prefix to run in (default: build-windows/unit-tests/wine-prefix)
#   TEST_TIMEOUT=S      seconds for each program (default 300, as CTest gives them)
#   JOBS=N              parallel build jobs (default: all cores, under nice)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$repo/scripts/windows/tree.sh"
build=$windows_build
bin=$build/tests/bin
results=$build/unit-tests/results
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
limit=${TEST_TIMEOUT:-300}
jobs=${JOBS:-$(nproc)}

log() { echo "unit-tests: $*"; }
# A Linux path as Wine's programs name it: drive Z: is the root folder.
winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

qt=${VESK_QT_PREFIX:-$("$repo/scripts/windows/build-qt.sh" | tail -n 1)}

start=$SECONDS
windows_tree "$qt"
mkdir -p "$build/unit-tests"
nice -n 19 cmake --build "$build" -j "$jobs" >"$build/unit-tests/build.log" 2>&1 ||
    { tail -n 40 "$build/unit-tests/build.log" >&2; exit 1; }
log "test programs built ($((SECONDS - start)) s)"

# Wine's own messages on standard error are no failure; no Mono or Gecko (the tests need
# neither, and their installers would ask).
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX=$build/unit-tests/wine-prefix
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    start=$SECONDS
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
    log "Wine prefix made in $((SECONDS - start)) s ($WINEPREFIX)"
fi

if [ $# -gt 0 ]; then
    programs=()
    for name in "$@"; do
        case $name in
        fuzz_*) programs+=("$build/$name.exe") ;;
        *) programs+=("$bin/$name.exe") ;;
        esac
    done
else
    programs=("$bin"/tst_*.exe "$build"/fuzz_*_seeds.exe)
fi

fonts=$("$repo/scripts/windows/wine-fonts.sh")
rm -rf "$results"
mkdir -p "$results"
failed=()
start=$SECONDS
for program in "${programs[@]}"; do
    name=$(basename "$program" .exe)
    txt=$results/$name.txt
    status=0
    if [[ $name == fuzz_* ]]; then
        # A replay prints each seed's name, then how many it replayed.
        args=("$(winpath "$repo/fuzz/corpus/${name%_seeds}")")
        output=$txt
    else
        # Under Wine, Qt Test writes its results only into a file of its own.
        args=(-o "$(winpath "$txt"),txt")
        output=$results/$name.out
    fi
    # Wine hands no variable beginning with QT_ to its programs, but WINEQT_... as QT_....
    # Qt's offscreen platform on Windows takes its fonts from a folder, not from Windows.
    (cd "$bin" && WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="$(winpath "$fonts")" \
        timeout -k 10 "$limit" \
        "$wine" "$program" "${args[@]}") >"$output" 2>"$results/$name.err" </dev/null || status=$?
    [ -f "$txt" ] && sed -i 's/\r$//' "$txt"
    totals=$(grep -m 1 -E '^Totals:|inputs replayed$' "$txt" 2>/dev/null || true)
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        verdict="timed out after $limit s"
    elif [ "$status" -ne 0 ] || [ -z "$totals" ]; then
        verdict="failed (exit $status)"
    else
        verdict=""
    fi
    echo "$name: ${totals:-no Totals line}${verdict:+ -- $verdict}"
    if [ -n "$verdict" ]; then
        failed+=("$name")
        # The failing cases with their places; without any, the end of what it wrote.
        if grep -qE '^(FAIL!|XPASS)' "$txt" 2>/dev/null; then
            grep -A 2 -E '^(FAIL!|XPASS)' "$txt" | sed 's/^/    /'
        else
            tail -n 15 "$txt" 2>/dev/null | sed 's/^/    /'
        fi
    fi
done
log "${#programs[@]} programs run under Wine in $((SECONDS - start)) s; results in $results"

if [ "${#failed[@]}" -ne 0 ]; then
    log "failed: ${failed[*]}" >&2
    exit 1
fi
