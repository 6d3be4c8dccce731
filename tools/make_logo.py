#!/usr/bin/env python3
"""Draw the logo of Pelk's About box: a night sky over a hill, a telescope
on its tripod pointed at a variable star, and the star's light curve drawn
across the sky.

The picture is 137 x 199 pixels with at most 32 colours.  Every shape is a
signed distance function (negative inside) painted in order onto a
supersampled grid; each output pixel is the average of its samples reduced
to the nearest colour of the palette, so edges are smoothed with the
palette's own colours.

Run:  python3 tools/make_logo.py   (writes src/resources/about_logo.xpm)
"""

import math
import os
import random

W, H = 137, 199
SS = 4
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources", "about_logo.xpm")

# Sky from the zenith down to the glow over the horizon.
SKY = ["#050A1C", "#060D23", "#08112B", "#0A1633", "#0D1B3C", "#112146", "#152850", "#1A305A",
       "#213A65", "#2A4570", "#34517B", "#405E86"]
PALETTE = SKY + [
    "#FFFFFF",  # star white
    "#FFF6C8",  # star pale
    "#FFD75A",  # variable star
    "#F29A2E",  # variable star rim
    "#9FB4D8",  # faint star
    "#5E7BAA",  # fainter star
    "#061008",  # hill shadow
    "#0F2415",  # hill
    "#1C3A22",  # hill rim
    "#E8ECF2",  # tube light
    "#AEB8C6",  # tube mid
    "#6C7788",  # tube dark
    "#2A303A",  # metal black
    "#8A5A2B",  # wood
    "#C28A4E",  # wood light
    "#4F3218",  # wood dark
    "#7FD0FF",  # light curve
    "#3C8FD0",  # light curve dim
]
assert len(PALETTE) <= 32


def rgb(hexcol):
    return tuple(int(hexcol[i:i + 2], 16) for i in (1, 3, 5))


RGB = [rgb(c) for c in PALETTE]


def idx(hexcol):
    return PALETTE.index(hexcol)


# --- shapes ---------------------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def segment(ax, ay, bx, by, r):
    def f(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - t * dx, py - t * dy) - r
    return f


def tube(ax, ay, bx, by, r0, r1):
    """A tapered rod from A (radius r0) to B (radius r1)."""
    def f(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - t * dx, py - t * dy) - (r0 + (r1 - r0) * t)
    return f


def star4(cx, cy, r, thin):
    """A four-pointed sparkle."""
    def f(x, y):
        dx, dy = abs(x - cx), abs(y - cy)
        return min(dx * r / thin + dy, dy * r / thin + dx) - r
    return f


def below(fn):
    return lambda x, y: fn(x) - y


# --- the picture ----------------------------------------------------------

HILL = lambda x: 160 + 9 * math.sin(x / 23.0 + 0.6) + 4 * math.sin(x / 9.0)
# The telescope: eyepiece end low at the left, objective high at the right,
# pointing at the variable star.
VAR = (104.0, 42.0)
MOUNT = (50.0, 128.0)
AIM = math.atan2(VAR[1] - MOUNT[1], VAR[0] - MOUNT[0])
BACK = (MOUNT[0] - 18 * math.cos(AIM), MOUNT[1] - 18 * math.sin(AIM))
FRONT = (MOUNT[0] + 34 * math.cos(AIM), MOUNT[1] + 34 * math.sin(AIM))
NX, NY = -math.sin(AIM), math.cos(AIM)  # across the tube, downwards

random.seed(20030517)
STARS = []
while len(STARS) < 46:
    x, y = random.uniform(3, W - 3), random.uniform(3, 150)
    if math.hypot(x - VAR[0], y - VAR[1]) < 16 or HILL(x) - y < 10:
        continue
    STARS.append((x, y, random.choice(["#FFFFFF", "#FFF6C8", "#9FB4D8", "#9FB4D8", "#5E7BAA", "#5E7BAA"]),
                  random.choice([0.5, 0.6, 0.7, 0.9, 1.1])))


def curve_y(x):
    """The light curve of a long-period variable across the upper sky."""
    return 14 - 7 * math.cos((x - 104) / 137.0 * 2 * math.pi * 1.15)


def layers():
    """(colour, distance function) pairs, painted in this order."""
    out = []
    for x, y, col, r in STARS:
        out.append((col, circle(x, y, r)))
    for x, y, col, r in STARS[:5]:
        out.append((col, star4(x, y, 2.6, 0.45)))
    # The light curve: dots along it, the part before the star dimmer.
    for i in range(0, 34):
        x = 4 + i * 4.0
        out.append(("#3C8FD0" if x < VAR[0] - 8 else "#7FD0FF", circle(x, curve_y(x), 0.9)))
    # The variable star at its brightest, with a rim and long rays.
    out.append(("#F29A2E", star4(VAR[0], VAR[1], 13.0, 1.4)))
    out.append(("#FFD75A", star4(VAR[0], VAR[1], 11.0, 0.8)))
    out.append(("#F29A2E", circle(VAR[0], VAR[1], 4.2)))
    out.append(("#FFD75A", circle(VAR[0], VAR[1], 3.2)))
    out.append(("#FFFFFF", circle(VAR[0], VAR[1], 1.6)))
    # The hill.
    out.append(("#1C3A22", below(HILL)))
    out.append(("#0F2415", lambda x, y: HILL(x) + 1.6 - y))
    out.append(("#061008", lambda x, y: 178 + 6 * math.sin(x / 17.0) - y))
    # The tripod: three legs from the mount down to the hill.
    for fx, wood in ((30.0, "#8A5A2B"), (72.0, "#4F3218"), (49.0, "#C28A4E")):
        out.append(("#2A303A", segment(MOUNT[0], MOUNT[1] + 4, fx, HILL(fx) + 2, 2.4)))
        out.append((wood, segment(MOUNT[0], MOUNT[1] + 4, fx, HILL(fx) + 2, 1.5)))
    out.append(("#2A303A", circle(MOUNT[0], MOUNT[1] + 3, 4.0)))
    # The tube: outline, body, shading along its lower side, the dew cap and
    # the focuser with its eyepiece.
    out.append(("#2A303A", tube(BACK[0], BACK[1], FRONT[0], FRONT[1], 6.2, 7.4)))
    out.append(("#AEB8C6", tube(BACK[0], BACK[1], FRONT[0], FRONT[1], 5.0, 6.2)))
    out.append(("#E8ECF2", tube(BACK[0] - 2.2 * NX, BACK[1] - 2.2 * NY,
                               FRONT[0] - 2.6 * NX, FRONT[1] - 2.6 * NY, 1.6, 2.0)))
    out.append(("#6C7788", tube(BACK[0] + 3.6 * NX, BACK[1] + 3.6 * NY,
                               FRONT[0] + 4.4 * NX, FRONT[1] + 4.4 * NY, 1.0, 1.2)))
    cap0 = (FRONT[0] - 8 * math.cos(AIM), FRONT[1] - 8 * math.sin(AIM))
    out.append(("#2A303A", tube(cap0[0], cap0[1], FRONT[0], FRONT[1], 7.6, 8.0)))
    out.append(("#6C7788", tube(cap0[0], cap0[1], FRONT[0], FRONT[1], 6.6, 7.0)))
    out.append(("#2A303A", circle(MOUNT[0], MOUNT[1], 2.6)))
    eye0 = (BACK[0] + 4 * math.cos(AIM) - 6 * NX, BACK[1] + 4 * math.sin(AIM) - 6 * NY)
    eye1 = (eye0[0] - 8 * NX, eye0[1] - 8 * NY)
    out.append(("#2A303A", segment(eye0[0], eye0[1], eye1[0], eye1[1], 2.6)))
    out.append(("#6C7788", segment(eye0[0], eye0[1], eye1[0], eye1[1], 1.6)))
    return out


LAYERS = layers()


def sky_colour(y):
    band = min(len(SKY) - 1, int(len(SKY) * (y / 170.0) ** 1.6))
    return RGB[band]


def sample(x, y):
    col = sky_colour(y)
    for hexcol, fn in LAYERS:
        if fn(x, y) <= 0:
            col = RGB[idx(hexcol)]
    return col


def nearest(c):
    best, bi = None, 0
    for i, p in enumerate(RGB):
        d = sum((a - b) ** 2 for a, b in zip(c, p))
        if best is None or d < best:
            best, bi = d, i
    return bi


def render():
    pixels = []
    for py in range(H):
        row = []
        for px in range(W):
            acc = [0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    c = sample(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    for k in range(3):
                        acc[k] += c[k]
            row.append(nearest(tuple(a / (SS * SS) for a in acc)))
        pixels.append(row)
    return pixels


def write(pixels):
    keys = "abcdefghijklmnopqrstuvwxyzABCDEF"
    used = sorted({i for row in pixels for i in row})
    lines = ["/* XPM */", "/* The About box logo of Pelk, drawn by tools/make_logo.py. */",
             "static const char* const about_logo_xpm[] = {",
             '"%d %d %d 1",' % (W, H, len(used))]
    for i in used:
        lines.append('"%s c %s",' % (keys[i], PALETTE[i]))
    for n, row in enumerate(pixels):
        lines.append('"%s"%s' % ("".join(keys[i] for i in row), "," if n < H - 1 else ""))
    lines.append("};")
    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")
    return len(used)


if __name__ == "__main__":
    n = write(render())
    print("wrote %s: %d x %d, %d colours" % (os.path.normpath(OUT), W, H, n))
