"""Sprite sheets: one PNG holding many frames, and the XML property list that names them."""

import math

import svg

PAD = 2  # transparent pixels around each frame, so smoothed sampling never bleeds


def pack(frames, columns):
    """Lays equally sized frames out in rows; returns {name: (x, y, w, h)} and the sheet size."""
    w, h = frames[0][1], frames[0][2]
    rows = math.ceil(len(frames) / columns)
    places = {}
    for i, (name, _, _) in enumerate(frames):
        col, row = i % columns, i // columns
        places[name] = (PAD + col * (w + 2 * PAD), PAD + row * (h + 2 * PAD), w, h)
    return places, (columns * (w + 2 * PAD), rows * (h + 2 * PAD))


def sheet_svg(places, size, sources):
    """An SVG that places each frame's PNG at its place, pixel for pixel."""
    body = "".join(svg.image(*places[name], svg.png_data_uri(sources[name])) for name in places)
    w, h = size
    return f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>'


def plist_text(places, size, texture):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for name, (x, y, w, h) in places.items():
        out += [f"        <key>{name}</key>", "        <dict>",
                "            <key>frame</key>", f"            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                "            <key>offset</key>", "            <string>{0,0}</string>",
                "            <key>rotated</key>", "            <false/>",
                "            <key>sourceColorRect</key>", f"            <string>{{{{0,0}},{{{w},{h}}}}}</string>",
                "            <key>sourceSize</key>", f"            <string>{{{w},{h}}}</string>",
                "        </dict>"]
    out += ["    </dict>", "    <key>metadata</key>", "    <dict>",
            "        <key>format</key>", "        <integer>2</integer>",
            "        <key>realTextureFileName</key>", f"        <string>{texture}</string>",
            "        <key>size</key>", f"        <string>{{{size[0]},{size[1]}}}</string>",
            "        <key>textureFileName</key>", f"        <string>{texture}</string>",
            "    </dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)


SPINNER = 48


def spinner_frame(step):
    """A waiting spinner: twelve dots, the bright one a step further round each frame."""
    c = SPINNER / 2
    body = ""
    for k in range(12):
        age = (step - k) % 12
        a = math.radians(k * 30 - 90)
        opacity = max(0.18, 1.0 - age * 0.11)
        r = 4.6 if age == 0 else 3.6
        body += svg.circle(c + 17 * math.cos(a), c + 17 * math.sin(a), r, svg.WHITE, f'fill-opacity="{opacity:.2f}"')
    return svg.doc(SPINNER, SPINNER, svg.circle(c, c, 23, svg.NAVY, 'fill-opacity="0.55"') + body)
