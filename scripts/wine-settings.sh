#!/usr/bin/env bash
# Wine's per-program settings for Quorvindale (and the project's own Windows programs that make
# its main window), written into the prefix named by WINEPREFIX (Wine's default prefix if unset):
#   wine-settings.sh [--remove] [EXE_NAME...]     (default: Quorvindale.exe)
# --remove takes them out again.
#
# The program keeps its main window out of the window manager's hands itself (README, "Under
# Wine"), but not yet every window in every case, so run.sh still writes the setting; the test
# harness writes it into its default prefix and leaves it out with --plain-wine, so that both ways
# are tested.
#
# NOTE: with Managed=N Wine keeps every window of the program as an override-redirect X window:
# exactly where the program puts it, without frame or taskbar entry, stacked by Wine above the
# windows the window manager raises, with the keyboard focus set by Wine itself.
set -euo pipefail
remove=
if [[ "${1:-}" == "--remove" ]]; then
    remove=-
    shift
fi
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
        if [[ -n "$remove" ]]; then
            printf '\r\n[-HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\r\n' "$name"
        else
            printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\r\n"Managed"="N"\r\n' "$name"
        fi
    done
} >"$file"
wine regedit /S "$(winepath -w "$file")" >/dev/null 2>&1
