#!/usr/bin/env bash
# `make test-windows`: the Windows programs of build-windows/ under Wine, in a Wine prefix of
# their own, against a simulated device.
#
#   1. vesk01-cli.exe: --help, read SIM, program SIM and show --json, each compared with what
#      the Linux build of the same sources does; a sheet drawn as a PDF.
#   2. A Wine COM port (com5) that leads to a pseudo-terminal with a simulated device on its far
#      side: the bytes on the wire, the line settings, and an honest failure (see below).
#   2b. The installer, silently, for the user who runs it, and its uninstaller.
#   3. vesk01.exe under Xvfb: the window maps at 938 x 577 below its menu bar; a screenshot.
#   4. The Qt Test programs that need no pseudo-terminal (scripts/windows/unit-tests.sh).
#
# Wine's own noise on standard error is not a failure; a wrong result is.
#
# Under Wine 8, Qt Serial Port learns of received bytes from a WaitCommEvent whose end Wine
# does not always report to Qt's completion port. Stage 2 checks everything up to the first
# answer (the port opens, takes 19200 8N1, the wake-up bytes and the first request go out
# exactly), and then either end honestly: the whole read came through and the file holds the
# device's image, or no answer reached the program, which ends with the watchdog's message and
# writes nothing. (Since the watchdog waits to the microsecond, with short rounds of the event
# loop for the rest, the whole read has come through in every run seen.)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tree.sh
. "$repo/scripts/windows/tree.sh"
build=$windows_build
native=$repo/build
work=$build/wine-test
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

stage=$(find "$build/stage" -mindepth 1 -maxdepth 1 -type d -name 'vesk01-*' 2>/dev/null | head -n 1)
[ -n "$stage" ] && [ -f "$stage/vesk01-cli.exe" ] ||
    { echo "test-windows: no programs in $build/stage: run make windows first" >&2; exit 1; }
for helper in vesk01-cli tests/wine/vesk_ptydevice tests/wine/libvesk_winemodemlines.so; do
    [ -e "$native/$helper" ] ||
        { echo "test-windows: $native/$helper is missing: run make build first" >&2; exit 1; }
done

failures=0
log() { echo "test-windows: $*"; }
pass() { echo "test-windows: ok   $*"; }
fail() {
    echo "test-windows: FAIL $*" >&2
    failures=$((failures + 1))
}
# A Linux path as Wine's programs name it: drive Z: is the root folder.
winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

device_pid=""
xvfb_pid=""
cleanup() {
    "$wineserver" -k >/dev/null 2>&1 || true
    [ -n "$device_pid" ] && kill "$device_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# A fresh prefix each run, so nothing a former run left changes this one; no Mono or Gecko
# (the programs need neither, and their installers would ask).
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Liberation Sans 2 stands in for Windows' own Arial (see wine-fonts.sh).
fonts=$("$repo/scripts/windows/wine-fonts.sh")

start=$SECONDS
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
cp "$fonts"/Liberation*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
"$wineserver" -w
log "Wine prefix made in $((SECONDS - start)) s ($WINEPREFIX)"

# Runs a Windows program with standard output and error in files of $work named after $1, their
# lines ended as on Linux (a Windows console ends them with CR LF).
run() {
    local name=$1 status=0
    shift
    "$wine" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
    sed -i 's/\r$//' "$work/$name.out" "$work/$name.err"
    return "$status"
}
# Standard error without Wine's own lines (they start with a thread number and a channel).
program_errors() { grep -vE '^[0-9a-f]{4}:(err|fixme|warn|trace):' "$work/$1.err" || true; }

# --- 1. The command-line program against the simulator ---------------------------------------
cli=$stage/vesk01-cli.exe

if run help "$cli" --help && grep -q '^Usage: vesk01-cli COMMAND' "$work/help.out" &&
    grep -qE '^  read ' "$work/help.out"; then
    pass "vesk01-cli --help"
else
    fail "vesk01-cli --help: $(head -n 3 "$work/help.out" "$work/help.err")"
fi

# The same simulator on both systems gives the same file, byte for byte.
"$native/vesk01-cli" read SIM -o "$work/linux.rt1" >/dev/null 2>&1
if run read "$cli" read SIM -o "$(winpath "$work/windows.rt1")" &&
    cmp -s "$work/linux.rt1" "$work/windows.rt1"; then
    pass "vesk01-cli read SIM: the file Linux writes"
else
    fail "vesk01-cli read SIM: $(program_errors read)"
fi

# The backup's path as Windows writes one, under the user's local application data.
if run program "$cli" program SIM "$(winpath "$work/windows.rt1")" &&
    grep -q '^SIM: programmed and verified$' "$work/program.out" &&
    grep -qE '^SIM: backup in C:\\users\\[^/]*\\vesk01\\history\\[^/]*_SIM\.rt1$' "$work/program.out"; then
    pass "vesk01-cli program SIM: a backup in the history folder, programmed and verified"
else
    fail "vesk01-cli program SIM: $(cat "$work/program.out"; program_errors program)"
fi

# The fields (everything but the file's name) as Linux shows them.
"$native/vesk01-cli" show --json "$work/linux.rt1" >"$work/linux.json"
if run show "$cli" show --json "$(winpath "$work/windows.rt1")" &&
    python3 - "$work/linux.json" "$work/show.out" <<'EOF'; then
import json, sys
linux, windows = (json.load(open(p, encoding="utf-8")) for p in sys.argv[1:])
sys.exit(0 if linux["fields"] == windows["fields"] and windows["source"] else 1)
EOF
    pass "vesk01-cli show --json: the fields Linux shows"
else
    fail "vesk01-cli show --json: $(head -c 300 "$work/show.out"; program_errors show)"
fi

# The pages are drawn by vesk01-sheet.dll on the offscreen platform, both beside the program.
if run sheet "$cli" sheet "$(winpath "$work/windows.rt1")" -o "$(winpath "$work/windows.pdf")" &&
    [ "$(head -c 5 "$work/windows.pdf")" = "%PDF-" ]; then
    pass "vesk01-cli sheet: a PDF"
else
    fail "vesk01-cli sheet: $(program_errors sheet)"
fi

# --- 2. A COM port that leads to a pseudo-terminal ---------------------------------------------
# The device serves until its standard input ends, then tells what it took off the line.
mkfifo "$work/device.in"
"$native/tests/wine/vesk_ptydevice" <"$work/device.in" >"$work/device.out" &
device_pid=$!
exec {device_in}>"$work/device.in"
for _ in $(seq 50); do [ -s "$work/device.out" ] && break; sleep 0.1; done
pty=$(head -n 1 "$work/device.out")
ln -sfn "$pty" "$WINEPREFIX/dosdevices/com5"
log "COM5 leads to $pty"
LD_PRELOAD=$native/tests/wine/libvesk_winemodemlines.so \
    "$wine" "$cli" read COM5 -o "$(winpath "$work/com5.rt1")" \
    >"$work/com5.out" 2>"$work/com5.err" </dev/null {device_in}>&- && com5_status=0 || com5_status=$?
sed -i 's/\r$//' "$work/com5.out" "$work/com5.err"
exec {device_in}>&-
wait "$device_pid" || true
device_pid=""
received=$(sed -n 's/^received //p' "$work/device.out")
line=$(sed -n 's/^line //p' "$work/device.out")

# Four wake-up bytes, then the request for byte 0.
if [[ "$received" == "00 00 00 00 e3 00"* ]]; then
    pass "COM5: wake-up bytes and the first read request on the wire"
else
    fail "COM5: the device took \"$received\", not 00 00 00 00 e3 00 first"
fi
if [ "$line" = "19200 8N1" ]; then
    pass "COM5: the line set to 19200 8N1"
else
    fail "COM5: the line was left at $line, not 19200 8N1"
fi
# A name of a port is a device on Windows in any folder: the file is COM5_.rt1.
com5_file=$work/com5_.rt1
image=$(sed -n 's/^image //p' "$work/device.out")
if [ "$com5_status" -eq 0 ]; then
    # The whole read came through: the file holds the device's image, byte for byte but for
    # the version stamp (bytes 124 and 125), which the tool writes as its own.
    if [ -f "$com5_file" ] && python3 - "$com5_file" "$image" <<'EOF'; then
import sys
lines = open(sys.argv[1], encoding="cp1252").read().splitlines()
read, device = bytes(int(v) for v in lines[:128]), bytes.fromhex(sys.argv[2])
sys.exit(0 if len(read) == 128 and read[:124] + read[126:] == device[:124] + device[126:] else 1)
EOF
        pass "COM5: the whole read reaches the program under Wine, and the file holds the device's image"
    else
        fail "COM5: exit 0, but $com5_file does not hold the device's image"
    fi
elif [ ! -e "$com5_file" ] &&
    program_errors com5 | grep -q '^COM5: read failed at byte 0: no answer within 1000 ms'; then
    pass "COM5: no answer reaches Qt Serial Port under Wine, and the read says so and writes nothing"
else
    fail "COM5: exit $com5_status, $(program_errors com5 | head -n 3)"
fi

# --- 2b. The installer, for the user who runs it -----------------------------------------------

# Silent install and uninstall in the prefix's user profile: the files land under
# %LOCALAPPDATA%\Programs, the file type and the uninstall entry in the user's own hive, and the
# uninstaller leaves a file of the user's in the folder alone.
setup=$(find "$build" -maxdepth 1 -name 'vesk01-*-setup.exe' | head -n 1)
appdata=$("$wine" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
installed=$("$wine" winepath -u "$appdata\\Programs\\VESK-01" 2>/dev/null | tr -d '\r')
registry_value() { "$wine" reg query "$1" /ve 2>/dev/null | tr -d '\r' | grep -c "$2" || true; }
if [ -z "$setup" ] || [ -z "$installed" ]; then
    fail "installer: no setup program in $build or no user profile in the prefix"
elif run setup "$setup" /S && "$wineserver" -w && [ -f "$installed/vesk01.exe" ] &&
    [ -f "$installed/vesk01-cli.exe" ] &&
    [ "$(registry_value 'HKCU\Software\Classes\.rt1' VESK01.rt1)" -eq 1 ] &&
    [ "$(registry_value 'HKLM\Software\Classes\.rt1' VESK01.rt1)" -eq 0 ] &&
    "$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\vesk01' \
        >/dev/null 2>&1; then
    echo "kept" >"$installed/own.rt1"
    # _?= runs the uninstaller in place, so the run ends when it has finished.
    run uninstall "$installed/uninstall.exe" /S "_?=$("$wine" winepath -w "$installed" | tr -d '\r')" || true
    "$wineserver" -w
    if [ ! -e "$installed/vesk01.exe" ] && [ -f "$installed/own.rt1" ] &&
        [ "$(registry_value 'HKCU\Software\Classes\.rt1' VESK01.rt1)" -eq 0 ]; then
        pass "installer: installs for the user in $appdata\\Programs\\VESK-01 and uninstalls only its own files"
    else
        fail "installer: the uninstaller left $(ls "$installed" | tr '\n' ' ') or the file type"
    fi
else
    fail "installer: not installed for the user ($(program_errors setup | head -n 3))"
fi

# --- 3. The window ------------------------------------------------------------------------------

# Wine's session of the stages above has no display; the window needs a new one that has.
"$wineserver" -k >/dev/null 2>&1 || true
"$wineserver" -w
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
# Starts the window on the file read above, waits for it to map and to finish painting (two
# pictures a second apart alike), and leaves the picture in $1 and the window's geometry in
# WIDTH and HEIGHT; false when no window maps within a minute.
picture_window() {
    local picture=$1 next=${1%.png}-next.png window=""
    "$wine" "$stage/vesk01.exe" "$(winpath "$work/windows.rt1")" >"$work/window.out" 2>&1 \
        </dev/null &
    for _ in $(seq 120); do
        window=$(xdotool search --onlyvisible --name '^VESK-01' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || return 1
    rm -f "$picture"
    for _ in $(seq 30); do
        sleep 1
        import -window root "$next"
        cmp -s "$next" "$picture" 2>/dev/null && break
        mv "$next" "$picture"
    done
    rm -f "$next"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    "$wineserver" -k >/dev/null 2>&1 || true
}
if ! picture_window "$work/window.png"; then
    fail "vesk01.exe: no window within 60 s"
else
    # Without a window manager Wine draws no frame: the X window is the client area with the
    # menu bar on top (one line of Arial 8 pt); the picture shows the painted part of it.
    painted=$(convert "$work/window.png" -trim +repage -format '%wx%h' info: 2>/dev/null) || painted=none
    if [ "$WIDTH" -eq 938 ] && [ "$HEIGHT" -gt 577 ] && [ "$HEIGHT" -le $((577 + 30)) ] &&
        [ "$painted" = "${WIDTH}x${HEIGHT}" ]; then
        pass "vesk01.exe: the window maps at 938 x 577 below a $((HEIGHT - 577)) px menu bar ($work/window.png)"
    else
        fail "vesk01.exe: the window maps at ${WIDTH} x ${HEIGHT} (painted: $painted), not 938 x 577 below its menu bar"
    fi
fi

# --- 4. The Qt Test programs --------------------------------------------------------------------
if [ -x "$repo/scripts/windows/unit-tests.sh" ]; then
    "$repo/scripts/windows/unit-tests.sh" || fail "the Qt Test programs under Wine"
fi

if [ "$failures" -ne 0 ]; then
    echo "test-windows: $failures check(s) failed; the programs' output is in $work" >&2
    exit 1
fi
log "all checks passed"
