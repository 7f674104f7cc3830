#!/usr/bin/env bash
# Runs one command against a virtual X display and a Wine prefix of its own:
#   with-display.sh [--size WxH | --heads WxH+X+Y,WxH+X+Y...] [--prefix DIR] [--dpi N]
#                   [--wm openbox|fluxbox|icewm|jwm] [--no-wm] [--plain-wine] -- COMMAND [ARGS...]
# Starts Xvfb on a free display number (chosen by the server itself through -displayfd) and, as
# on any desktop, a window manager on it (openbox, with the configuration beside this script and
# no user's configuration; or fluxbox, icewm or jwm, whose toolbar / taskbar holds a system tray, with
# their default configuration in a home folder of the run's own); --no-wm leaves the server bare.
# --plain-wine keeps the prefix as plain `wine` leaves a user's: without the program's
# per-program settings. Initialises the Wine prefix once
# (under a lock, reused afterwards), runs the command with DISPLAY, WINEPREFIX and WINEDEBUG set,
# then ends that prefix's Wine processes, the window manager and the Xvfb it started, and exits
# with the command's exit code. It touches no other display or process. --dpi sets the prefix's
# screen scale (LogPixels: 144 is 150 %, 192 is 200 %) and tells the command in QV_DPI; give such a
# prefix of its own, so that the runs at 96 DPI never see another scale.
#
# --heads gives a desktop of several monitors instead: Xephyr, on an Xvfb just large enough to
# hold its windows, with one head per WxH+X+Y (in X root coordinates; the first is the primary
# monitor) under Xinerama, and the window manager and the command on Xephyr's display. Wine
# reports the heads as monitors only with its X11 driver's UseXRandR = N (with RandR it sees one),
# so the prefix gets that setting for such a run and loses it again for a run of one monitor;
# give such a run a prefix of its own. The command gets the heads in QV_HEADS.
#
# When the harness itself fails (the X server, the window manager or the Wine prefix does not come
# up) it prints a line beginning "QV-HARNESS-FAILURE:" and exits with 75; so does a test that finds
# the environment, not the program, at fault (the e2e fixture prints the same line). The test
# command runs a test again only for that line, never for a failed check of the program.
set -uo pipefail

harness_failure() {
    echo "QV-HARNESS-FAILURE: $*" >&2
    exit 75
}

size=1280x800
heads=
prefix=${QV_WINEPREFIX:-}
window_manager=openbox
dpi=
program_settings=1
here=$(cd "$(dirname "$0")" && pwd)
while [[ $# -gt 0 ]]; do
    case "$1" in
        --size) size=$2; shift 2 ;;
        --heads) heads=$2; shift 2 ;;
        --prefix) prefix=$2; shift 2 ;;
        --dpi) dpi=$2; shift 2 ;;
        --wm) window_manager=$2; shift 2 ;;
        --no-wm) window_manager=; shift ;;
        --plain-wine) program_settings=; shift ;;
        --) shift; break ;;
        *) break ;;
    esac
done
if [[ $# -eq 0 ]]; then
    echo "usage: $0 [--size WxH | --heads WxH+X+Y,WxH+X+Y...] [--prefix DIR] [--dpi N] [--wm openbox|fluxbox|icewm|jwm] [--no-wm] [--plain-wine] -- COMMAND [ARGS...]" >&2
    exit 2
fi
# The heads' options for Xephyr, and the X screen that holds them all (from 0,0, as X's is).
xephyr_heads=()
if [[ -n "$heads" ]]; then
    screen_width=0
    screen_height=0
    IFS=, read -r -a head_list <<<"$heads"
    for head in "${head_list[@]}"; do
        if [[ ! "$head" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
            echo "with-display: a head is WxH+X+Y, not $head" >&2
            exit 2
        fi
        w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
        # -origin places the head in the X screen; the offset of -screen places Xephyr's window
        # for it on the Xvfb at the same spot, so that no two of them overlap there.
        xephyr_heads+=(-origin "$x,$y" -screen "${w}x${h}+${x}+${y}")
        ((x + w > screen_width)) && screen_width=$((x + w))
        ((y + h > screen_height)) && screen_height=$((y + h))
    done
    if ((${#head_list[@]} < 2)); then
        echo "with-display: --heads needs two heads or more, not $heads" >&2
        exit 2
    fi
    size=${screen_width}x${screen_height}
fi
if [[ -z "$prefix" ]]; then
    prefix="$(cd "$(dirname "$0")/../.." && pwd)/build/wineprefix"
fi
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

workdir=$(mktemp -d)
xvfb_pid=
xephyr_pid=
wm_pid=
cleanup() {
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1
    WINEPREFIX="$prefix" timeout 20 wineserver -w >/dev/null 2>&1
    if [[ -n "$wm_pid" ]]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
    fi
    if [[ -n "$xephyr_pid" ]]; then
        kill "$xephyr_pid" 2>/dev/null
        wait "$xephyr_pid" 2>/dev/null
    fi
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
    cat "$workdir/xvfb.log" >&2
    harness_failure "with-display: Xvfb did not start"
fi
export DISPLAY=":$display_number"

if [[ -n "$heads" ]]; then
    # Xephyr is a client of the Xvfb and the server of the desktop; it too tells its number
    # through -displayfd once it is ready. It grabs nothing of the Xvfb's input.
    mkfifo "$workdir/xephyr-displayfd"
    Xephyr -displayfd 3 +xinerama -no-host-grab -nolisten tcp -noreset "${xephyr_heads[@]}" \
        3>"$workdir/xephyr-displayfd" >"$workdir/xephyr.log" 2>&1 &
    xephyr_pid=$!
    if ! read -r -t 20 display_number <"$workdir/xephyr-displayfd"; then
        cat "$workdir/xephyr.log" >&2
        harness_failure "with-display: Xephyr did not start on the Xvfb $DISPLAY"
    fi
    export DISPLAY=":$display_number"
    found_heads=$(xdpyinfo -ext XINERAMA 2>/dev/null | grep -c '^  head #')
    if [[ "$found_heads" != "${#head_list[@]}" ]]; then
        xdpyinfo -ext XINERAMA >&2
        harness_failure "with-display: Xephyr shows $found_heads heads under Xinerama, not ${#head_list[@]}"
    fi
fi

if [[ -n "$window_manager" ]]; then
    # Its own configuration folder too, so that no user's window manager settings are read.
    mkdir -p "$workdir/config" "$workdir/home"
    case "$window_manager" in
        openbox)
            XDG_CONFIG_HOME="$workdir/config" openbox --sm-disable --config-file "$here/openbox-rc.xml" \
                >"$workdir/wm.log" 2>&1 &
            ;;
        fluxbox)
            # It writes its default configuration into ~/.fluxbox on its first start, around the
            # one setting given here: its toolbar (with the tray) in the top-left corner, a third
            # of the screen wide, away from the bottom-right corner where the tests' pointer rests
            # and the magnifier's top-right start.
            mkdir -p "$workdir/home/.fluxbox"
            printf '%s\n' 'session.screen0.toolbar.placement: TopLeft' 'session.screen0.toolbar.widthPercent: 30' \
                >"$workdir/home/.fluxbox/init"
            # And the root window left to the tests' own picture.
            printf '%s\n' 'background: none' >"$workdir/home/.fluxbox/overlay"
            HOME="$workdir/home" fluxbox >"$workdir/wm.log" 2>&1 &
            ;;
        jwm)
            # Its default configuration (Debian's /etc/jwm/system.jwmrc): a tray at the bottom.
            mkdir -p "$workdir/home"
            HOME="$workdir/home" jwm >"$workdir/wm.log" 2>&1 &
            ;;
        icewm)
            # Its taskbar (with the tray) at the top, a third of the screen wide on the left, for
            # the same reason; no session manager, no start-up programs.
            mkdir -p "$workdir/home/.icewm"
            printf '%s\n' 'TaskBarAtTop=1' 'TaskBarWidthPercentage=30' 'TaskBarShowWorkspaces=0' \
                'TaskBarShowClock=0' 'TaskBarShowAPMStatus=0' 'TaskBarShowMailboxStatus=0' >"$workdir/home/.icewm/preferences"
            HOME="$workdir/home" icewm >"$workdir/wm.log" 2>&1 &
            ;;
        *)
            echo "with-display: unknown window manager $window_manager" >&2
            exit 2
            ;;
    esac
    wm_pid=$!
    # The window manager is up once it names its check window on the root (EWMH).
    wm_ready=
    for _ in $(seq 1 200); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            wm_ready=1
            break
        fi
        if ! kill -0 "$wm_pid" 2>/dev/null; then
            break
        fi
        sleep 0.05
    done
    if [[ -z "$wm_ready" ]]; then
        cat "$workdir/wm.log" >&2
        harness_failure "with-display: $window_manager did not start"
    fi
fi
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

# One run at a time per prefix, from its set-up to the end of its clean-up: every run of a prefix
# shares one wineserver and its Wine desktop, so a second run at the same time would see the
# first one's display and settings (the likely cause of a start that once saw a 1024-wide screen
# while another run changed the resolution) and its clean-up would end the other's programs. The lock is released when this
# script's process ends, after the clean-up.
exec 9>"$prefix.lock"
flock 9
# NOTE: Wine keeps the display mode in volatile registry keys of the prefix's wineserver, filled
# from the X screen when a wineserver starts. A test killed after it changed the resolution leaves
# its Wine processes and their wineserver running (seen after a SIGKILL of this script: the
# program and wineserver stayed), and the next run would start at that run's screen size. So
# whatever is left of an earlier run of this prefix is ended first, and every run starts at --size.
# No Wine process is given the lock's descriptor (9>&- below), so a leftover cannot hold the lock.
wineserver -k >/dev/null 2>&1
timeout 20 wineserver -w >/dev/null 2>&1
(
    if [[ ! -f "$prefix/.qv-ready" ]]; then
        wineboot -i >/dev/null 2>&1 || harness_failure "with-display: the Wine prefix $prefix could not be set up"
        # A crash must end the process for the test to see it, not wait on a dialog.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        wineserver -w
        touch "$prefix/.qv-ready"
    fi
    # The program's per-program Wine settings, as the run command writes them for users; also for
    # the Windows test programs that make its main window. With --plain-wine the prefix is a
    # user's own as plain `wine` leaves it: none of them (taken out again if a run wrote them).
    # Checked at every start: a test may have changed the prefix's settings.
    settings_for=(Quorvindale.exe app_tests.exe frame_timer_tests.exe magnifier_tests.exe commands_tests.exe
        classlib_tests.exe soak.exe soak_short.exe frame_bench.exe)
    # Any of them written, and all of them (a prefix made before a program joined the list lacks it).
    has_settings=
    has_all_settings=1
    for program in "${settings_for[@]}"; do
        if grep -qi "AppDefaults\\\\\\\\${program}\\\\\\\\X11 Driver" "$prefix/user.reg" 2>/dev/null; then
            has_settings=1
        else
            has_all_settings=
        fi
    done
    if [[ -n "$program_settings" && -z "$has_all_settings" ]]; then
        "$here/../../scripts/wine-settings.sh" "${settings_for[@]}"
        wineserver -w
    elif [[ -z "$program_settings" && -n "$has_settings" ]]; then
        "$here/../../scripts/wine-settings.sh" --remove "${settings_for[@]}"
        wineserver -w
    fi
    # NOTE: a program that dies of an unhandled exception starts the debugger named in the prefix's
    # AeDebug key, and Wine's own (winedbg --auto) prints the crash and ends the program with exit
    # code 0 (measured, Wine 8), which a test would take for a clean end. With no debugger to start
    # the program ends at once with another code. Checked at every start, as above.
    if grep -q '^"Debugger"="winedbg' "$prefix/system.reg" 2>/dev/null; then
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d '' /f \
            >/dev/null 2>&1 || harness_failure "with-display: the crash debugger could not be turned off in $prefix"
        wineserver -w
    fi
    # Several monitors as Wine reports them: from Xinerama, which it reads only with RandR off;
    # a run of one monitor keeps RandR, which the display-change tests use. Checked at every
    # start, as above.
    has_heads_setting=
    if grep -q '"UseXRandR"="N"' "$prefix/user.reg" 2>/dev/null; then
        has_heads_setting=1
    fi
    if [[ -n "$heads" && -z "$has_heads_setting" ]]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1 ||
            harness_failure "with-display: UseXRandR could not be set in $prefix"
        wineserver -k >/dev/null 2>&1
        timeout 20 wineserver -w >/dev/null 2>&1
    elif [[ -z "$heads" && -n "$has_heads_setting" ]]; then
        wine reg delete 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /f >/dev/null 2>&1 ||
            harness_failure "with-display: UseXRandR could not be taken out of $prefix"
        wineserver -k >/dev/null 2>&1
        timeout 20 wineserver -w >/dev/null 2>&1
    fi
    # The scale as Windows keeps it for the user. Wine reads it when its processes start, so the
    # prefix's processes are ended once it is written.
    if [[ -n "$dpi" ]] && ! grep -qi "$(printf '"LogPixels"=dword:%08x' "$dpi")" "$prefix/user.reg" 2>/dev/null; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
            harness_failure "with-display: LogPixels could not be set in $prefix"
        wineserver -k >/dev/null 2>&1
        timeout 20 wineserver -w >/dev/null 2>&1
    fi
) 9>&- || exit $?
if [[ -n "$dpi" ]]; then
    export QV_DPI=$dpi
fi
if [[ -n "$heads" ]]; then
    export QV_HEADS=$heads
fi

# Without the lock: a process the command leaves behind must not keep the prefix from the next run.
"$@" 9>&-
status=$?
exit $status
