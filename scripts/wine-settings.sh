#!/usr/bin/env bash
# Wine's per-program settings for Quorvindale (and the project's own Windows programs that make
# its main window), written into the prefix named by WINEPREFIX (Wine's default prefix if unset):
#   wine-settings.sh [EXE_NAME...]     (default: Quorvindale.exe)
#
# NOTE: Wine hands a top-level window to the X window manager ("managed") as soon as it is shown
# with activation or becomes the active window, and a managed window is placed and stacked by
# the window manager: under openbox the magnifier came back at (0, 0) after a hide while the
# program still drew it at its own place, and another program's window covered it although it
# is topmost. With Managed=N Wine keeps the program's windows as override-redirect X windows:
# exactly where the program puts them, without frame or taskbar entry, stacked by Wine above
# the windows the window manager raises, with the keyboard focus set by Wine itself. Windows
# needs no such setting: its shell never moves or frames a popup window.
set -euo pipefail
names=("$@")
if ((${#names[@]} == 0)); then
    names=(Quorvindale.exe)
fi
# One import for all of them: each start of Wine's reg tool costs about a second.
file=$(mktemp --suffix=.reg)
trap 'rm -f "$file"' EXIT
{
    printf 'REGEDIT4\r\n'
    for name in "${names[@]}"; do
        printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\r\n"Managed"="N"\r\n' "$name"
    done
} >"$file"
wine regedit /S "$(winepath -w "$file")" >/dev/null 2>&1
