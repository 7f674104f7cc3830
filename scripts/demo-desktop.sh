#!/usr/bin/env bash
# Paints a made-up desktop (a text window and colour swatches) on the root window of the
# current X display, so that a virtual display has something to magnify.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size "$(xdpyinfo | awk '/dimensions:/ {print $2}')" gradient:'#1d4e6e'-'#3b2f5e' \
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
# display exits with 1 after setting the root window's background.
display -window root "$work/desktop.png" || true
