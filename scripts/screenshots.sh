#!/usr/bin/env bash
# Makes the README's screenshots of the real program on a virtual display: the live view, the
# open menu and the lens view, over a made-up desktop. Writes docs/screenshots/*.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --program
out="$root/docs/screenshots"
mkdir -p "$out"

"$root/tests/harness/with-display.sh" --size 1280x800 --prefix "$root/build/wineprefix" -- bash -s \
    "$root/build/win/bin/Quorvindale.exe" "$out" "$root/scripts/demo-desktop.sh" <<'SCRIPT'
set -euo pipefail
exe=$1
out=$2
desktop=$3
"$desktop"

wine "$exe" </dev/null &
sleep 8

# Live view: the window in the top-right corner magnifies the text around the pointer.
xdotool mousemove 300 160
sleep 2
import -window root "$out/live-view.png"

# The menu opens on a right click on the window that does not move the pointer.
xdotool mousemove 1160 120 click 3
sleep 2
import -window root "$out/menu.png"

# View Modes > Inside, chosen with the keyboard: the menu's eighth selectable item.
for _ in 1 2 3 4 5 6 7 8; do xdotool key Down; sleep 0.2; done
xdotool key Right; sleep 0.5
xdotool key Return
sleep 3

# Lens view: drag the window over the text with the left button.
xdotool mousemove 1160 120 mousedown 1
for step in $(seq 1 40); do
    xdotool mousemove $((1160 - step * 20)) $((120 + step * 2))
    sleep 0.05
done
xdotool mouseup 1
xdotool mousemove 1270 790
sleep 2
import -window root "$out/lens-view.png"
SCRIPT
echo "Screenshots in $out:"
ls "$out"
