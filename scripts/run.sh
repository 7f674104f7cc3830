#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it under Wine on the current X display.
# With no display, it starts a virtual one, lets the magnifier run a few seconds, saves a
# screenshot and prints its path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --program
exe="$root/build/win/bin/Quorvindale.exe"

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    export WINEDEBUG=${WINEDEBUG:--all}
    "$root/scripts/wine-settings.sh" Quorvindale.exe
    exec wine "$exe"
fi

shot="$root/build/quorvindale-screenshot.png"
seconds=${QV_RUN_SECONDS:-8}
"$root/tests/harness/with-display.sh" --prefix "$root/build/wineprefix" -- bash -c '
    "$4"
    wine "$1" </dev/null &
    sleep "$2"
    xdotool mousemove 300 160
    sleep 1
    import -window root "$3"
' run "$exe" "$seconds" "$shot" "$root/scripts/demo-desktop.sh"
echo "No X display: ran Quorvindale on a virtual display for ${seconds} s."
echo "Screenshot: $shot"
