"""The board picture "borad-2.png", the tile map "NewTileMap_64.tmx" and its tileset.

Both are laid out from the same tables as the game's board model. The match
scene shows the 960-pixel tile map (450 points) over the 480-point board
picture: the picture is stretched vertically to 0.96 and the map to 1.0176 on
a 9:16 screen, so one tile shows as 30 x 30.5 points, which is 30 x 31.8
points of the unstretched picture. A token rests a quarter of a tile right of
its tile's left edge and 0.45 of a tile above its bottom edge, so each square
is drawn around the point where tokens rest, not around the tile's centre.
"""

import svg
from svg import circle, path, polygon, rect, star_points

TILES = 15
TILE_PX = 64
PICTURE_PT = 480.0
MAP_LEFT_PT = (PICTURE_PT - TILES * 30.0) / 2.0  # the map is centred on the picture
TILE_W_PT = 30.0
TILE_H_PT = 477.0 / TILES  # 457.92 shown points over the picture's 0.96 stretch
MAP_TOP_PT = (PICTURE_PT - TILES * TILE_H_PT) / 2.0
REST_X, REST_Y = 0.25, 0.45  # a token's resting offset from the tile's lower-left corner

RING = (
    [(1, 6), (2, 6), (3, 6), (4, 6), (5, 6)]
    + [(6, 5), (6, 4), (6, 3), (6, 2), (6, 1), (6, 0)]
    + [(7, 0), (8, 0)]
    + [(8, 1), (8, 2), (8, 3), (8, 4), (8, 5)]
    + [(9, 6), (10, 6), (11, 6), (12, 6), (13, 6), (14, 6)]
    + [(14, 7), (14, 8)]
    + [(13, 8), (12, 8), (11, 8), (10, 8), (9, 8)]
    + [(8, 9), (8, 10), (8, 11), (8, 12), (8, 13), (8, 14)]
    + [(7, 14), (6, 14)]
    + [(6, 13), (6, 12), (6, 11), (6, 10), (6, 9)]
    + [(5, 8), (4, 8), (3, 8), (2, 8), (1, 8), (0, 8)]
    + [(0, 7), (0, 6)]
)
YARDS = [
    [(4, 3), (2, 3), (2, 1), (4, 1)],
    [(11, 1), (13, 1), (11, 3), (13, 3)],
    [(11, 10), (13, 10), (13, 12), (11, 12)],
    [(4, 12), (2, 12), (2, 10), (4, 10)],
]
HOME_COLUMNS = [
    [(1, 7), (2, 7), (3, 7), (4, 7), (5, 7)],
    [(7, 1), (7, 2), (7, 3), (7, 4), (7, 5)],
    [(13, 7), (12, 7), (11, 7), (10, 7), (9, 7)],
    [(7, 13), (7, 12), (7, 11), (7, 10), (7, 9)],
]
HOMES = [(6, 7), (7, 6), (8, 7), (7, 8)]
BADGES = [(3, 3), (12, 3), (12, 12), (3, 12)]
SAFE = [(6, 13), (2, 8), (1, 6), (6, 2), (8, 1), (12, 6), (13, 8), (8, 12)]
YARD_BLOCKS = [(0, 0), (9, 0), (9, 9), (0, 9)]  # top-left tile of each colour's 6 x 6 yard

# Tile kinds of the map's tileset, in tileset order (gid = index + 1).
KINDS = (
    ["field", "track", "safe", "centre"]
    + [f"start{c}" for c in range(4)]
    + [f"column{c}" for c in range(4)]
    + [f"home{c}" for c in range(4)]
    + [f"yard{c}" for c in range(4)]
    + [f"token{c}" for c in range(4)]
    + [f"badge{c}" for c in range(4)]
)


def path_of(colour):
    """The 57 squares of a colour's path: 51 ring squares, its home column, its home."""
    ring = [RING[(13 * colour + p) % 52] for p in range(51)]
    return ring + HOME_COLUMNS[colour] + [HOMES[colour]]


def tile_kinds():
    kinds = {(c, r): "field" for c in range(TILES) for r in range(TILES)}
    for colour, (bc, br) in enumerate(YARD_BLOCKS):
        for c in range(bc, bc + 6):
            for r in range(br, br + 6):
                kinds[(c, r)] = f"yard{colour}"
    for c in range(6, 9):
        for r in range(6, 9):
            kinds[(c, r)] = "centre"
    for tile in RING:
        kinds[tile] = "track"
    for tile in SAFE:
        kinds[tile] = "safe"
    for colour in range(4):
        kinds[RING[13 * colour]] = f"start{colour}"
        for tile in HOME_COLUMNS[colour]:
            kinds[tile] = f"column{colour}"
        kinds[HOMES[colour]] = f"home{colour}"
        for tile in YARDS[colour]:
            kinds[tile] = f"token{colour}"
        kinds[BADGES[colour]] = f"badge{colour}"
    return kinds


def rest_point(tile, dx=REST_X, dy=REST_Y):
    """Where a node placed at the tile's point plus (dx, dy) tiles shows on the picture."""
    c, r = tile
    return MAP_LEFT_PT + (c + dx) * TILE_W_PT, MAP_TOP_PT + (r + 1 - dy) * TILE_H_PT


def square(tile):
    """The drawn square of a tile: centred where a token on it rests."""
    x, y = rest_point(tile)
    return x - TILE_W_PT / 2, y - TILE_H_PT / 2, TILE_W_PT, TILE_H_PT


def board_svg():
    light = [svg.rgb(c) for c in svg.PLAYER_RGB]
    dark = [svg.rgb(c) for c in svg.PLAYER_DARK_RGB]
    body = [rect(0, 0, PICTURE_PT, PICTURE_PT, svg.NAVY, 22)]
    gx, gy, _, _ = square((0, 0))
    body.append(rect(gx - 2, gy - 2, TILES * TILE_W_PT + 4, TILES * TILE_H_PT + 4, svg.WHITE, 6))
    kinds = tile_kinds()
    for tile, kind in kinds.items():
        x, y, w, h = square(tile)
        if kind in ("track", "safe"):
            body.append(rect(x + 0.6, y + 0.6, w - 1.2, h - 1.2, svg.WHITE, 2, 'stroke="#b9c4d2" stroke-width="1.2"'))
        elif kind.startswith("start") or kind.startswith("column"):
            colour = int(kind[-1])
            body.append(rect(x + 0.6, y + 0.6, w - 1.2, h - 1.2, light[colour], 2, f'stroke="{dark[colour]}" stroke-width="1.2"'))
    for colour, (bc, br) in enumerate(YARD_BLOCKS):
        x, y, _, _ = square((bc, br))
        body.append(rect(x + 0.6, y + 0.6, 6 * TILE_W_PT - 1.2, 6 * TILE_H_PT - 1.2, light[colour], 10, f'stroke="{dark[colour]}" stroke-width="1.5"'))
        body.append(yard_court(colour, light[colour], dark[colour]))
    body.append(centre(light, dark))
    for tile in SAFE:
        x, y, w, h = square(tile)
        fill = svg.WHITE if kinds[tile].startswith("start") else "#9aa7b8"
        outline = svg.NAVY if kinds[tile].startswith("start") else "none"
        body.append(polygon(star_points(x + w / 2, y + h / 2, 11.5, 5.2), fill, f'stroke="{outline}" stroke-width="1.2"'))
    for colour in range(4):
        body.append(start_arrow(colour, dark[colour]))
    return svg.doc(PICTURE_PT, PICTURE_PT, "".join(body))


def yard_court(colour, light, dark):
    """The white court of a yard with a seat for each token and the rank badge's place."""
    seats = [rest_point(t, 0.05, 0.3) for t in YARDS[colour]]
    xs = [p[0] for p in seats]
    ys = [p[1] for p in seats]
    pad = 22.0
    left, top = min(xs) - pad, min(ys) - pad
    right, bottom = max(xs) + pad, max(ys) + pad
    parts = [rect(left, top, right - left, bottom - top, svg.WHITE, 16, f'stroke="{dark}" stroke-width="2"')]
    for x, y in seats:
        parts.append(circle(x, y, 13.5, light, f'stroke="{dark}" stroke-width="2"'))
        parts.append(circle(x, y, 7.5, svg.WHITE, 'fill-opacity="0.55"'))
    bx, by = rest_point(BADGES[colour], 0.15, 0.35)
    parts.append(circle(bx, by, 7.0, "none", f'stroke="{dark}" stroke-width="1.6" stroke-dasharray="2.4 2"'))
    return "".join(parts)


def centre(light, dark):
    """The home triangles: each colour's triangle faces its home column."""
    x0, y0, _, _ = square((6, 6))
    x1, y1 = x0 + 3 * TILE_W_PT, y0 + 3 * TILE_H_PT
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    corners = {
        0: [(x0, y0), (x0, y1)],
        1: [(x1, y0), (x0, y0)],
        2: [(x1, y1), (x1, y0)],
        3: [(x0, y1), (x1, y1)],
    }
    parts = []
    for colour in range(4):
        a, b = corners[colour]
        parts.append(polygon([a, b, (cx, cy)], light[colour], f'stroke="{dark[colour]}" stroke-width="1.2" stroke-linejoin="round"'))
    parts.append(circle(cx, cy, 9, svg.WHITE, f'stroke="{svg.NAVY}" stroke-width="1.5"'))
    parts.append(polygon(star_points(cx, cy, 6.5, 2.8), svg.GOLD))
    return "".join(parts)


def start_arrow(colour, dark):
    """A small arrow on the last ring square of each colour, pointing into the home column."""
    entry = RING[(13 * colour - 2) % 52]
    column = HOME_COLUMNS[colour][0]
    x, y, w, h = square(entry)
    cx, cy = x + w / 2, y + h / 2
    dx, dy = column[0] - entry[0], column[1] - entry[1]
    tip = (cx + dx * 9, cy + dy * 9)
    side = (-dy * 6.5, dx * 6.5)
    back = (cx - dx * 5, cy - dy * 5)
    return polygon([tip, (back[0] + side[0], back[1] + side[1]), (back[0] - side[0], back[1] - side[1])], dark)


def tileset_svg():
    """The map's tileset: one transparent tile per kind; the map only places things."""
    columns = 8
    rows = (len(KINDS) + columns - 1) // columns
    w, h = columns * TILE_PX, rows * TILE_PX
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
        f'<rect width="{w}" height="{h}" fill="#000000" fill-opacity="0"/></svg>'
    ), columns, w, h


TILESET_IMAGE = "NewTileMap_64_tiles.png"


def tmx_text(columns, width, height):
    kinds = tile_kinds()
    gid = {kind: i + 1 for i, kind in enumerate(KINDS)}
    rows = []
    for r in range(TILES):
        rows.append(",".join(str(gid[kinds[(c, r)]]) for c in range(TILES)))
    data = ",\n".join(rows)
    tiles = "\n".join(
        f'  <tile id="{i}"><properties><property name="kind" value="{kind}"/></properties></tile>'
        for i, kind in enumerate(KINDS)
    )
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<map version="1.2" orientation="orthogonal" renderorder="right-down" width="{TILES}" height="{TILES}" '
        f'tilewidth="{TILE_PX}" tileheight="{TILE_PX}" infinite="0" nextlayerid="2" nextobjectid="1">\n'
        f' <tileset firstgid="1" name="board" tilewidth="{TILE_PX}" tileheight="{TILE_PX}" '
        f'tilecount="{len(KINDS)}" columns="{columns}">\n'
        f'  <image source="{TILESET_IMAGE}" width="{width}" height="{height}"/>\n'
        f"{tiles}\n"
        " </tileset>\n"
        f' <layer id="1" name="Tile Layer 1" width="{TILES}" height="{TILES}">\n'
        f'  <data encoding="csv">\n{data}\n</data>\n'
        " </layer>\n"
        "</map>\n"
    )
