#!/usr/bin/env bash
# Makes the README's screenshots of the real program on a virtual display: the live view, the
# open menu and the lens view, over a made-up desktop. Writes docs/screenshots/*.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --windows-only
out="$root/docs/screenshots"
mkdir -p "$out"

"$root/tests/harness/with-display.sh" --size 1280x800 --prefix "$root/build/wineprefix" -- bash -s \
    "$root/build/win/bin/Quorvindale.exe" "$out" <<'SCRIPT'
set -euo pipefail
exe=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A desktop with a text window and colour swatches, so there is something to magnify.
convert -size 1280x800 gradient:'#1d4e6e'-'#3b2f5e' \
    -fill '#f4f4f4' -draw "rectangle 60,70 700,520" \
    -fill '#2a5caa' -draw "rectangle 60,70 700,100" \
    -fill white -font DejaVu-Sans -pointsize 15 -annotate +72+91 'Notes.txt' \
    -fill '#202020' -pointsize 14 \
    -annotate +80+140 'Quorvindale keeps the region around the mouse pointer enlarged' \
    -annotate +80+165 'in a small window that stays above the others.' \
    -annotate +80+205 'Small print: 0123456789 abcdefghijklmnopqrstuvwxyz' \
    -pointsize 11 -annotate +80+235 'Even smaller print is easy to read at 2x, 3x or 4x.' \
    -fill '#d62828' -draw "rectangle 80,280 160,360" \
    -fill '#f77f00' -draw "rectangle 170,280 250,360" \
    -fill '#fcbf49' -draw "rectangle 260,280 340,360" \
    -fill '#2a9d8f' -draw "rectangle 350,280 430,360" \
    -fill '#264653' -draw "circle 540,320 580,360" \
    "$work/desktop.png"
# display exits with 1 after setting the root window background.
display -window root "$work/desktop.png" || true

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
