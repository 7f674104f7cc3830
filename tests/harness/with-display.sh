#!/usr/bin/env bash
# Runs one command against a virtual X display and a Wine prefix of its own:
#   with-display.sh [--size WxH] [--prefix DIR] -- COMMAND [ARGS...]
# Starts Xvfb on a free display number (chosen by the server itself through -displayfd),
# initialises the Wine prefix once (under a lock, reused afterwards), runs the command with
# DISPLAY, WINEPREFIX and WINEDEBUG set, then ends that prefix's Wine processes and the Xvfb it
# started, and exits with the command's exit code. It touches no other display or process.
set -uo pipefail

size=1280x800
prefix=${QV_WINEPREFIX:-}
while [[ $# -gt 0 ]]; do
    case "$1" in
        --size) size=$2; shift 2 ;;
        --prefix) prefix=$2; shift 2 ;;
        --) shift; break ;;
        *) break ;;
    esac
done
if [[ $# -eq 0 ]]; then
    echo "usage: $0 [--size WxH] [--prefix DIR] -- COMMAND [ARGS...]" >&2
    exit 2
fi
if [[ -z "$prefix" ]]; then
    prefix="$(cd "$(dirname "$0")/../.." && pwd)/build/wineprefix"
fi
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

workdir=$(mktemp -d)
xvfb_pid=
cleanup() {
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
    WINEPREFIX="$prefix" timeout 20 wineserver -w >/dev/null 2>&1
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb writes the display number it took to the pipe once it is ready.
mkfifo "$workdir/displayfd"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$workdir/displayfd" \
    >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! read -r -t 20 display_number <"$workdir/displayfd"; then
    echo "with-display: Xvfb did not start" >&2
    cat "$workdir/xvfb.log" >&2
    exit 3
fi
export DISPLAY=":$display_number"
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

(
    flock 9
    if [[ ! -f "$prefix/.qv-ready" ]]; then
        wineboot -i >/dev/null 2>&1
        # A crash must end the process for the test to see it, not wait on a dialog.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        wineserver -w
        touch "$prefix/.qv-ready"
    fi
) 9>"$prefix.lock"

"$@"
status=$?
exit $status
