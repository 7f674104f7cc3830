#!/usr/bin/env python3
"""Draws Quorvindale's icons and writes them as .ico files.

    make_icons.py OUTPUT_DIR

Writes OUTPUT_DIR/Quorvindale.ico (the application icon: a magnifying glass) and
OUTPUT_DIR/About.ico (the About window's icon: an information badge). Each file holds 48x48,
32x32 and 16x16 images at 32 bits per pixel with an alpha channel, stored as bitmaps with an AND
mask, which every Windows version and Wine read; no PNG entries.

The pictures are built from signed distance functions sampled on a grid inside each pixel, so
edges get smooth alpha. Only the standard library is used and the output is the same byte for
byte on every run.
"""

import math
import os
import struct
import sys

SIZES = (48, 32, 16)
SUBSAMPLES = 6  # per axis, per pixel


# --- Shapes: signed distance in icon units (the icon spans 0..1), negative inside. ---

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r_outer, r_inner):
    return lambda x, y: max(math.hypot(x - cx, y - cy) - r_outer, r_inner - math.hypot(x - cx, y - cy))


def capsule(ax, ay, bx, by, r):
    """A segment from a to b thickened by r, with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def sdf(x, y):
        t = ((x - ax) * dx + (y - ay) * dy) / length2
        t = min(1.0, max(0.0, t))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) - r

    return sdf


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


# --- Paints: colour (r, g, b, a) with components 0..1 at a point. ---

def solid(r, g, b, a=1.0):
    colour = (r / 255.0, g / 255.0, b / 255.0, a)
    return lambda x, y: colour


def linear(x0, y0, c0, x1, y1, c1):
    """Blends from colour c0 at (x0, y0) to c1 at (x1, y1), clamped beyond them."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    c0 = tuple(v / 255.0 for v in c0[:3]) + (c0[3] if len(c0) > 3 else 1.0,)
    c1 = tuple(v / 255.0 for v in c1[:3]) + (c1[3] if len(c1) > 3 else 1.0,)

    def paint(x, y):
        t = min(1.0, max(0.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))

    return paint


# --- Pictures: lists of (shape, paint) layers, bottom first, for one pixel size. ---

def magnifying_glass(size):
    # Strokes keep at least about one pixel at the small sizes.
    px = 1.0 / size
    cx, cy = 0.40, 0.40
    radius = 0.33
    rim = max(0.08, 1.4 * px)
    handle_r = max(0.085, 1.5 * px)
    angle = math.radians(45.0)
    ux, uy = math.cos(angle), math.sin(angle)
    handle_start = radius - rim * 0.5
    hx0, hy0 = cx + ux * handle_start, cy + uy * handle_start
    hx1, hy1 = 0.94 - handle_r * 0.7, 0.94 - handle_r * 0.7
    # A grey collar joins the handle to the rim; the grip beyond it is dark wood.
    collar_end = radius + max(0.09, 1.5 * px)
    cx1, cy1 = cx + ux * collar_end, cy + uy * collar_end
    layers = [
        (capsule(cx1, cy1, hx1, hy1, handle_r),
         linear(0.70, 0.55, (120, 72, 40), 0.55, 0.70, (58, 32, 18))),
        (capsule(hx0, hy0, cx1, cy1, handle_r * 0.9),
         linear(0.62, 0.50, (190, 195, 205), 0.50, 0.62, (90, 96, 108))),
        (circle(cx, cy, radius - rim * 0.5),
         linear(cx - radius, cy - radius, (225, 242, 255, 0.55), cx + radius, cy + radius, (120, 175, 230, 0.70))),
    ]
    if size >= 32:
        # A glint on the glass, upper left.
        glint_r = radius * 0.62
        layers.append((intersect(ring(cx, cy, glint_r + 0.045, glint_r - 0.015), lambda x, y: (x - cx) + (y - cy) + 0.12),
                       solid(255, 255, 255, 0.85)))
    layers.append((ring(cx, cy, radius, radius - rim),
                   linear(cx - radius, cy - radius, (150, 160, 178), cx + radius, cy + radius, (45, 52, 66))))
    return layers


def information_badge(size):
    px = 1.0 / size
    edge = max(0.05, 1.0 * px)
    stem_half = max(0.07, 1.1 * px)
    dot_r = max(0.08, 1.25 * px)
    return [
        (circle(0.5, 0.5, 0.47), solid(20, 60, 130)),
        (circle(0.5, 0.5, 0.47 - edge), linear(0.5, 0.05, (90, 160, 235), 0.5, 0.95, (25, 90, 185))),
        (circle(0.5, 0.28, dot_r), solid(255, 255, 255)),
        (capsule(0.5, 0.44 + stem_half, 0.5, 0.76 - stem_half * 0.5, stem_half), solid(255, 255, 255)),
    ]


ICONS = {
    "Quorvindale.ico": magnifying_glass,
    "About.ico": information_badge,
}


def render(layers, size):
    """Returns rows of straight (not premultiplied) RGBA bytes, top row first."""
    n = SUBSAMPLES
    offsets = [(i + 0.5) / n for i in range(n)]
    rows = []
    for py in range(size):
        row = []
        for px_ in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied sum over the samples
            for oy in offsets:
                y = (py + oy) / size
                for ox in offsets:
                    x = (px_ + ox) / size
                    r = g = b = a = 0.0  # premultiplied, composited bottom to top
                    for shape, paint in layers:
                        if shape(x, y) <= 0.0:
                            lr, lg, lb, la = paint(x, y)
                            keep = 1.0 - la
                            r = lr * la + r * keep
                            g = lg * la + g * keep
                            b = lb * la + b * keep
                            a = la + a * keep
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            count = n * n
            alpha = acc[3] / count
            if alpha <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            colour = tuple(min(255, int(round(c / count / alpha * 255.0))) for c in acc[:3])
            row.append(colour + (min(255, int(round(alpha * 255.0))),))
        rows.append(row)
    return rows


def bitmap_image(rows):
    """One icon image: BITMAPINFOHEADER, BGRA pixels bottom-up, then the 1-bit AND mask."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    # The mask marks fully transparent pixels; rows are padded to 32 bits.
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(pixels) + bytes(mask)


def ico_file(images):
    """images: list of (size, image bytes), written in that order."""
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return bytes(out)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icons.py OUTPUT_DIR\n")
        return 2
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, picture in ICONS.items():
        images = [(size, bitmap_image(render(picture(size), size))) for size in SIZES]
        path = os.path.join(out_dir, name)
        # Written beside and renamed, so an interrupted run leaves no half file for the build.
        with open(path + ".tmp", "wb") as f:
            f.write(ico_file(images))
        os.replace(path + ".tmp", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
