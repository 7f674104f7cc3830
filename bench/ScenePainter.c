/* A changing scene for the CPU benchmark (cpu_bench.sh): an X client that, every PERIOD ms until it
 * is ended, either fills a rectangle of the root window with a colour it has not used just
 * before (paint), or moves the pointer to the next of eight places a few pixels apart (pointer).
 *
 *   scene_painter paint X Y W H PERIOD_MS
 *   scene_painter pointer X Y PERIOD_MS
 */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void sleep_ms(long ms) {
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

int main(int argc, char** argv) {
    const int paint = argc == 7 && strcmp(argv[1], "paint") == 0;
    const int pointer = argc == 5 && strcmp(argv[1], "pointer") == 0;
    if (!paint && !pointer) {
        fprintf(stderr, "usage: %s paint X Y W H PERIOD_MS | pointer X Y PERIOD_MS\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "scene_painter: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const int x = atoi(argv[2]), y = atoi(argv[3]);
    const long period = atol(argv[paint ? 6 : 4]);
    GC gc = XCreateGC(display, root, 0, NULL);
    for (unsigned long i = 0;; ++i) {
        if (paint) {
            /* A new colour each time: the steps walk all three channels. */
            XSetForeground(display, gc, (i * 0x0F1D2Bu) & 0xFFFFFFu);
            XFillRectangle(display, root, gc, x, y, (unsigned)atoi(argv[4]), (unsigned)atoi(argv[5]));
        } else {
            XWarpPointer(display, None, root, 0, 0, 0, 0, x + (int)(i % 8) * 2, y + (int)(i % 8));
        }
        XSync(display, False);
        sleep_ms(period);
    }
}
