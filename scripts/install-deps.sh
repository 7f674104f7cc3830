#!/usr/bin/env bash
# Installs what building and testing Quorvindale needs on Debian, only where it is missing.
# Idempotent and non-interactive; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
    cmake make g++ python3 googletest libgtest-dev  # native build and unit tests
    mingw-w64                                      # Windows cross compilers, windres
    wine wine64                                    # runs the Windows programs
    xvfb x11-xserver-utils x11-utils xdotool        # virtual display for the program and the tests
    openbox                                        # window manager of the test display
    fluxbox trayer icewm jwm                       # real desktops with trays: the docked icon, plain Wine
    imagemagick                                    # screenshots for people (run.sh, screenshots.sh)
    libx11-dev libxtst-dev                         # end-to-end driver: real X input and screenshots
    xserver-xephyr libxinerama-dev                 # desktops of several monitors (Xinerama heads)
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
# sudo would drop the environment's DEBIAN_FRONTEND: it goes on apt-get's own command line.
sudo_cmd=(env DEBIAN_FRONTEND=noninteractive)
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo env DEBIAN_FRONTEND=noninteractive)
fi
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
