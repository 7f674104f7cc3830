#!/usr/bin/env bash
# CPU cost of the running program, side by side for two builds of Quorvindale.exe on one virtual
# display: CPU-seconds per second of the program, its wineserver and the X server, at 30 frames
# per second and zoom 2 (the start-up settings), for a window of 240 x 240 and one of the whole
# screen, each over a still desktop and over one that changes every frame; and Wine's own idle
# (the same session with the window hidden); and the floor of a still frame under Wine
# (bench/CaptureFloor.cpp: the timer, the cursor query and the capture of the source rectangle,
# nothing else), for the source of each window size.
#
#   bench/cpu_bench.sh [--seconds N] [--rounds N] BEFORE.exe AFTER.exe
#
# Each figure is the median (by total) of --rounds measurements of --seconds each (3 of 10 s), taken
# after 5 s of settling: the first seconds after a program starts or the pointer moves cost more.
#
# Each build runs in turn in one session (tests/harness/with-display.sh, its own Xvfb and Wine
# prefix build/wineprefix-cpu), driven like a user with real X input: the tray icon hides and
# shows it, a left drag moves the window to the top-left corner and a right drag makes it as
# large as the screen. The changing scenes come from bench/ScenePainter.c:
#  - 240 x 240: a rectangle of the desktop under the source is filled with a new colour every
#    15 ms, so every frame's capture differs;
#  - whole screen: the window covers the whole desktop and the program blanks its own area in
#    every frame, so nothing painted on the desktop can reach the picture. What changes it is the
#    pointer: it is moved every 15 ms a few pixels near the top-left corner, where the source
#    stops at the screen's edge, so the magnified cursor stands elsewhere in every frame.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=10
rounds=3
while [[ "${1:-}" == "--seconds" || "${1:-}" == "--rounds" ]]; do
    [[ "$1" == "--seconds" ]] && seconds=$2
    [[ "$1" == "--rounds" ]] && rounds=$2
    shift 2
done

if [[ "${1:-}" != "--inside" ]]; then
    if [[ $# -ne 2 ]]; then
        echo "usage: $0 [--seconds N] [--rounds N] BEFORE.exe AFTER.exe" >&2
        exit 2
    fi
    before=$(realpath "$1")
    after=$(realpath "$2")
    exec "$root/tests/harness/with-display.sh" --prefix "$root/build/wineprefix-cpu" -- \
        "$0" --inside "$seconds" "$rounds" "$before" "$after"
fi

# Inside the harness's session from here on.
seconds=$2
rounds=$3
before=$4
after=$5
floor_exe="$root/build/win/bin/capture_floor.exe"
xvfb=$(pgrep -P "$PPID" Xvfb)
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
painter_pid=
program_name=
trap '[[ -n "$painter_pid" ]] && kill "$painter_pid" 2>/dev/null; rm -rf "$work"' EXIT

cc -O2 -o "$work/scene_painter" "$root/bench/ScenePainter.c" -lX11 || exit 1
"$root/scripts/demo-desktop.sh"
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

# Processes of this prefix only (other Wine sessions may run on the machine), by command line,
# leaving out this script and its subshells, whose command line names the programs too.
prefix_pids() {
    local p out="" name
    for p in $(pgrep -f "$1"); do
        name=$(cat "/proc/$p/comm" 2>/dev/null) || continue
        [[ $name == bash || $name == cpu_bench.sh ]] && continue
        grep -qz "WINEPREFIX=$WINEPREFIX" "/proc/$p/environ" 2>/dev/null && out="$out $p"
    done
    echo "$out"
}
ticks() {
    local t=0 p f
    for p in "$@"; do
        read -r -a f <"/proc/$p/stat" 2>/dev/null || continue
        t=$((t + f[13] + f[14]))
    done
    echo "$t"
}

declare -A result
# measure LABEL: CPU-s/s of program, wineserver, Xvfb and their sum, the round of median total.
measure() {
    local prog ws a b c a2 b2 c2 i rounds_out=""
    prog=$(prefix_pids "$program_name")
    ws=$(prefix_pids wineserver)
    echo "    ($1: program$prog, wineserver $ws, Xvfb $xvfb)" >&2
    sleep 5
    for ((i = 0; i < rounds; i++)); do
        a=$(ticks $prog)
        b=$(ticks $ws)
        c=$(ticks $xvfb)
        sleep "$seconds"
        a2=$(ticks $prog)
        b2=$(ticks $ws)
        c2=$(ticks $xvfb)
        rounds_out+=$(awk -v a=$((a2 - a)) -v b=$((b2 - b)) -v c=$((c2 - c)) -v s="$seconds" -v hz="$hz" \
            'BEGIN {printf "%.3f %.3f %.3f %.3f", a/hz/s, b/hz/s, c/hz/s, (a+b+c)/hz/s}')$'\n'
    done
    echo "    rounds: $(echo -n "$rounds_out" | awk '{printf "%s%s", (NR > 1 ? ", " : ""), $4}')" >&2
    result[$1]=$(echo -n "$rounds_out" | sort -k4 -n | awk -v n="$rounds" 'NR == int((n + 1) / 2)')
    echo "  $1: ${result[$1]}"
}

painter() {
    "$work/scene_painter" "$@" &
    painter_pid=$!
    sleep 1
}
stop_painter() {
    kill "$painter_pid" 2>/dev/null
    wait "$painter_pid" 2>/dev/null
    painter_pid=
}

click_tray() {
    local tray X Y
    tray=$(xdotool search --name "Wine System Tray" | head -1)
    # Absolute place of the tray's own window (a window manager frames it; xdotool's geometry is
    # then that of the frame's position, not of the window).
    X=$(xwininfo -id "$tray" | awk '/Absolute upper-left X/ {print $4}')
    Y=$(xwininfo -id "$tray" | awk '/Absolute upper-left Y/ {print $4}')
    xdotool mousemove $((X + 8)) $((Y + 10)) click 1
}

drag() { # BUTTON FROM_X FROM_Y TO_X TO_Y
    xdotool mousemove "$2" "$3" mousedown "$1"
    sleep 0.3
    local i
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(($2 + ($4 - $2) * i / 8)) $(($3 + ($5 - $3) * i / 8))
        sleep 0.1
    done
    xdotool mouseup "$1"
    sleep 0.5
}

run_build() { # LABEL EXE
    local label=$1 exe=$2
    program_name=$(basename "$exe")
    echo "$label: $exe"
    wine "$exe" </dev/null >/dev/null 2>&1 &
    sleep 6
    # 240 x 240 at the top-right corner; the pointer rests left of it, over the desktop.
    xdotool mousemove 300 160
    sleep 2
    measure "$label 240 still"
    painter paint 200 60 200 200 15
    measure "$label 240 changing"
    stop_painter
    click_tray
    sleep 3
    xdotool mousemove 300 160
    sleep 1
    measure "$label hidden"
    click_tray
    sleep 3
    # Moved to the top-left corner by a left drag from its middle, then grown to the screen.
    drag 1 $((screen_w - 120)) 120 120 120
    drag 3 120 120 $((screen_w - 1)) $((screen_h - 1))
    xdotool mousemove 100 100
    sleep 2
    echo "  window: $(xdotool search --onlyvisible --name '^Quorvindale$' getwindowgeometry 2>/dev/null | tr '\n' ' ')"
    measure "$label screen still"
    painter pointer 100 100 15
    measure "$label screen changing"
    stop_painter
    local p
    for p in $(prefix_pids "$program_name"); do
        kill "$p" 2>/dev/null
    done
    sleep 3
}

echo "screen ${screen_w}x${screen_h}, ${seconds} s per figure; program wineserver Xvfb total (CPU-s/s)"
run_build before "$before"
run_build after "$after"

# The floor, with the pointer where each window size's still scene has it.
run_floor() { # LABEL WINDOW_W WINDOW_H POINTER_X POINTER_Y
    program_name=capture_floor.exe
    xdotool mousemove "$4" "$5"
    wine "$floor_exe" "$2" "$3" </dev/null >/dev/null 2>&1 &
    sleep 6
    measure "$1"
    local p
    for p in $(prefix_pids "$program_name"); do
        kill "$p" 2>/dev/null
    done
    sleep 3
}
if [[ -f "$floor_exe" ]]; then
    run_floor "floor 240" 240 240 300 160
    run_floor "floor screen" "$screen_w" "$screen_h" 100 100
else
    echo "no floor: $floor_exe is not built"
fi

echo
printf '%-16s | %-33s | %-33s\n' "" "before: prog  wsrv  Xvfb  total" "after:  prog  wsrv  Xvfb  total"
for scene in "240 still" "240 changing" "screen still" "screen changing" "hidden"; do
    printf '%-16s | %-33s | %-33s\n' "$scene" "${result[before $scene]}" "${result[after $scene]}"
done
printf '%-16s | %-33s |\n' "floor 240" "${result[floor 240]:-}" "floor screen" "${result[floor screen]:-}"
awk -v b="${result[before 240 still]}" -v a="${result[after 240 still]}" \
    -v bh="${result[before hidden]}" -v ah="${result[after hidden]}" -v f="${result[floor 240]:-}" 'BEGIN {
    split(b, B, " "); split(a, A, " "); split(bh, BH, " "); split(ah, AH, " ");
    over_b = B[4] - BH[4]; over_a = A[4] - AH[4];
    printf "\n240 still, beyond the hidden session: before %.3f, after %.3f CPU-s/s", over_b, over_a;
    if (over_a > 0) printf " (%.1f times lower)", over_b / over_a;
    if (f != "") { split(f, F, " "); printf "; the floor of a still frame, beyond it: %.3f", F[4] - AH[4]; }
    printf "\n" }'
