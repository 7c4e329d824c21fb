"""Small SVG building blocks shared by every picture, and the renderer call.

Pictures are authored in design points and rendered at PX_PER_PT pixels per
point, so a picture of 480 points spans 1024 pixels.
"""

import base64
import math
import os
import subprocess

PX_PER_PT = 1024.0 / 480.0
FONT = "font-family=\"Liberation Sans\" font-weight=\"bold\""

# One palette for the whole game: deep navy grounds, warm gold highlights,
# bright flat accents, cream boards that dark text reads on.
NAVY = "#0b2545"
NAVY_MID = "#13406f"
NAVY_LIGHT = "#1f5b94"
CREAM = "#fff7e6"
CREAM_EDGE = "#f0d9a8"
GOLD = "#ffc83d"
GOLD_DARK = "#d9950b"
GREEN = "#34c26a"
GREEN_DARK = "#1f8a48"
RED = "#ee4a4a"
RED_DARK = "#aa2727"
BLUE = "#3a8ef6"
BLUE_DARK = "#1f5fbf"
PURPLE = "#7b55e0"
PURPLE_DARK = "#5534a8"
ORANGE = "#ff8a2a"
ORANGE_DARK = "#c95c0c"
WHITE = "#ffffff"
SHADE = "#d9dee6"

# The four token colours of the board, colour index order.
PLAYER_RGB = [(0, 191, 255), (255, 51, 51), (0, 255, 0), (255, 255, 0)]
PLAYER_DARK_RGB = [(0, 102, 204), (153, 0, 0), (102, 204, 0), (153, 153, 0)]


def rgb(c):
    return "#%02x%02x%02x" % c


def doc(w, h, body):
    """A document of w x h points; the viewBox keeps drawing code in points."""
    pw, ph = px(w), px(h)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{pw}" height="{ph}" viewBox="0 0 {w} {h}">{body}</svg>'
    )


def px(pt):
    return max(1, int(round(pt * PX_PER_PT)))


def rect(x, y, w, h, fill, r=0, extra=""):
    return f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" rx="{r:.2f}" fill="{fill}" {extra}/>'


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="{fill}" {extra}/>'


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def text(x, y, s, size, fill=WHITE, anchor="middle", extra="", baseline="central"):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (
        f'<text x="{x:.2f}" y="{y:.2f}" font-size="{size}" {FONT} fill="{fill}" '
        f'text-anchor="{anchor}" dominant-baseline="{baseline}" {extra}>{s}</text>'
    )


# Capital letters of the bold face stand about 0.72 of the font size above their baseline.
CAP_HEIGHT = 0.72


def centred_caps(x, y, s, size, fill=WHITE):
    """Capitals whose ink is centred on y: the renderer sets "central" by the em box, not by the ink."""
    return text(x, y + CAP_HEIGHT * size / 2, s, size, fill, baseline="alphabetic")


def outlined_text(x, y, s, size, fill=WHITE, stroke=NAVY, width=None):
    width = width if width is not None else size * 0.12
    return text(x, y, s, size, fill, extra=f'stroke="{stroke}" stroke-width="{width:.2f}" paint-order="stroke" stroke-linejoin="round"')


def polygon(points, fill, extra=""):
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {extra}/>'


def star_points(cx, cy, outer, inner, n=5, start=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def flat_button(w, h, face, lip, r=None, inset=0.0):
    """A flat two-tone slab: the face sits on a darker lip along its bottom edge."""
    r = h * 0.28 if r is None else r
    d = max(2.0, h * 0.09)
    return rect(inset, inset, w - 2 * inset, h - 2 * inset, lip, r) + rect(
        inset, inset, w - 2 * inset, h - 2 * inset - d, face, r
    )


def board(w, h, face=CREAM, edge=CREAM_EDGE, frame=NAVY_LIGHT, r=18):
    """A dialog board: a framed light card that dark text reads on."""
    return (
        rect(0, 0, w, h, frame, r)
        + rect(5, 5, w - 10, h - 10, edge, r - 4)
        + rect(8, 8, w - 16, h - 16, face, r - 6)
    )


def ribbon(w, h, face=BLUE, lip=BLUE_DARK):
    """A header strip that sits across a board's top edge."""
    notch = h * 0.35
    tail = polygon([(0, h * 0.2), (notch + 6, h * 0.2), (notch + 6, h), (0, h), (notch * 0.6, h * 0.6)], lip)
    tail += polygon([(w, h * 0.2), (w - notch - 6, h * 0.2), (w - notch - 6, h), (w, h), (w - notch * 0.6, h * 0.6)], lip)
    face_part = flat_button(w - 2 * notch, h * 0.86, face, lip, r=h * 0.2)
    return tail + f'<g transform="translate({notch:.2f},0)">{face_part}</g>'


def png_data_uri(path_):
    with open(path_, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def image(x, y, w, h, href):
    return f'<image x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" xlink:href="{href}" preserveAspectRatio="none"/>'


def render(svg_text, out_path, work_dir, size_px=None, background=None):
    """Renders an SVG document to a PNG and optimises it losslessly."""
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    src = os.path.join(work_dir, "picture.svg")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    cmd = ["rsvg-convert", "--format=png", "-o", out_path]
    if size_px:
        cmd += ["-w", str(size_px[0]), "-h", str(size_px[1])]
    if background:
        cmd += ["-b", background]
    cmd.append(src)
    subprocess.run(cmd, check=True)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", out_path], check=True)
