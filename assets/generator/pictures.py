"""Every separate picture of the game, by its file name.

PICTURES maps a file name to a function that returns the SVG document. Sizes are
in design points; the comments say where the game shows each one.
"""

import math

import svg
from svg import (
    BLUE, BLUE_DARK, CREAM, GOLD, GOLD_DARK, GREEN, GREEN_DARK, NAVY, NAVY_LIGHT, NAVY_MID, ORANGE,
    ORANGE_DARK, PURPLE, PURPLE_DARK, RED, RED_DARK, SHADE, WHITE, board, circle, doc, flat_button,
    outlined_text, path, polygon, rect, ribbon, star_points, text, centred_caps,
)

PICTURES = {}


def picture(name):
    def register(fn):
        PICTURES[name] = fn
        return fn

    return register


def many(names):
    def register(fn):
        for i, name in enumerate(names):
            PICTURES[name] = (lambda i=i: fn(i))
        return fn

    return register


# ---------------------------------------------------------------- shared pieces

def button_doc(w, h, face, lip, label=None, size=None, r=None):
    body = flat_button(w, h, face, lip, r)
    if label:
        body += outlined_text(w / 2, h / 2 - h * 0.05, label, size or h * 0.42, WHITE, lip)
    return doc(w, h, body)


def coin(cx, cy, r, label=None):
    body = circle(cx, cy + r * 0.1, r, GOLD_DARK) + circle(cx, cy, r, GOLD)
    body += circle(cx, cy, r * 0.76, "none", f'stroke="{GOLD_DARK}" stroke-width="{r * 0.1:.2f}"')
    if label:
        body += text(cx, cy, label, r * (0.72 if len(label) < 4 else 0.55), GOLD_DARK)
    else:
        body += polygon(star_points(cx, cy, r * 0.5, r * 0.22), GOLD_DARK)
    return body


def person(cx, cy, s, fill):
    """A head-and-shoulders figure centred on (cx, cy) with size s."""
    return circle(cx, cy - s * 0.18, s * 0.22, fill) + path(
        f"M {cx - s * 0.4:.2f} {cy + s * 0.42:.2f} Q {cx - s * 0.4:.2f} {cy + s * 0.08:.2f} {cx:.2f} {cy + s * 0.08:.2f} "
        f"Q {cx + s * 0.4:.2f} {cy + s * 0.08:.2f} {cx + s * 0.4:.2f} {cy + s * 0.42:.2f} Z",
        fill,
    )


def pawn(cx, cy, s, fill, edge):
    """A token: round head on a flared body, outlined so it reads on any square."""
    head = circle(cx, cy - s * 0.2, s * 0.19, fill, f'stroke="{edge}" stroke-width="{s * 0.05:.2f}"')
    body = path(
        f"M {cx - s * 0.3:.2f} {cy + s * 0.4:.2f} L {cx - s * 0.12:.2f} {cy - s * 0.04:.2f} "
        f"L {cx + s * 0.12:.2f} {cy - s * 0.04:.2f} L {cx + s * 0.3:.2f} {cy + s * 0.4:.2f} Z",
        fill,
        f'stroke="{edge}" stroke-width="{s * 0.05:.2f}" stroke-linejoin="round"',
    )
    base = rect(cx - s * 0.36, cy + s * 0.34, s * 0.72, s * 0.13, fill, s * 0.06, f'stroke="{edge}" stroke-width="{s * 0.05:.2f}"')
    shine = circle(cx - s * 0.06, cy - s * 0.26, s * 0.06, WHITE, 'fill-opacity="0.8"')
    return body + base + head + shine


def icon_cross(cx, cy, s, fill=WHITE, width=None):
    width = width or s * 0.22
    d = s / 2
    return path(f"M {cx - d:.2f} {cy - d:.2f} L {cx + d:.2f} {cy + d:.2f} M {cx + d:.2f} {cy - d:.2f} L {cx - d:.2f} {cy + d:.2f}", "none",
                f'stroke="{fill}" stroke-width="{width:.2f}" stroke-linecap="round"')


def arrow_left(cx, cy, s, fill=WHITE):
    return path(f"M {cx + s * 0.35:.2f} {cy:.2f} L {cx - s * 0.3:.2f} {cy:.2f} M {cx - s * 0.05:.2f} {cy - s * 0.3:.2f} "
                f"L {cx - s * 0.35:.2f} {cy:.2f} L {cx - s * 0.05:.2f} {cy + s * 0.3:.2f}", "none",
                f'stroke="{fill}" stroke-width="{s * 0.16:.2f}" stroke-linecap="round" stroke-linejoin="round"')


def tick(cx, cy, s, fill=WHITE):
    return path(f"M {cx - s * 0.32:.2f} {cy + s * 0.02:.2f} L {cx - s * 0.08:.2f} {cy + s * 0.26:.2f} L {cx + s * 0.34:.2f} {cy - s * 0.24:.2f}",
                "none", f'stroke="{fill}" stroke-width="{s * 0.17:.2f}" stroke-linecap="round" stroke-linejoin="round"')


def trophy(cx, cy, s, fill=GOLD, edge=GOLD_DARK):
    cup = path(f"M {cx - s * 0.3:.2f} {cy - s * 0.38:.2f} L {cx + s * 0.3:.2f} {cy - s * 0.38:.2f} "
               f"Q {cx + s * 0.3:.2f} {cy + s * 0.08:.2f} {cx:.2f} {cy + s * 0.1:.2f} "
               f"Q {cx - s * 0.3:.2f} {cy + s * 0.08:.2f} {cx - s * 0.3:.2f} {cy - s * 0.38:.2f} Z", fill)
    handles = path(f"M {cx - s * 0.3:.2f} {cy - s * 0.3:.2f} Q {cx - s * 0.48:.2f} {cy - s * 0.3:.2f} {cx - s * 0.42:.2f} {cy - s * 0.12:.2f} "
                   f"Q {cx - s * 0.36:.2f} {cy - s * 0.02:.2f} {cx - s * 0.22:.2f} {cy - s * 0.02:.2f} "
                   f"M {cx + s * 0.3:.2f} {cy - s * 0.3:.2f} Q {cx + s * 0.48:.2f} {cy - s * 0.3:.2f} {cx + s * 0.42:.2f} {cy - s * 0.12:.2f} "
                   f"Q {cx + s * 0.36:.2f} {cy - s * 0.02:.2f} {cx + s * 0.22:.2f} {cy - s * 0.02:.2f}", "none",
                   f'stroke="{fill}" stroke-width="{s * 0.07:.2f}"')
    stem = rect(cx - s * 0.06, cy + s * 0.08, s * 0.12, s * 0.18, edge) + rect(cx - s * 0.22, cy + s * 0.26, s * 0.44, s * 0.12, fill, s * 0.03)
    return handles + cup + stem + polygon(star_points(cx, cy - s * 0.16, s * 0.12, s * 0.05), edge)


def gear(cx, cy, s, fill=WHITE):
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(rect(-s * 0.09, -s * 0.5, s * 0.18, s * 0.2, fill, s * 0.03,
                          f'transform="translate({cx:.2f},{cy:.2f}) rotate({math.degrees(a):.1f})"'))
    return "".join(teeth) + circle(cx, cy, s * 0.36, fill) + circle(cx, cy, s * 0.14, "#000", 'fill-opacity="0.35"')


def share_glyph(cx, cy, s, fill=WHITE):
    pts = [(cx + s * 0.28, cy - s * 0.3), (cx - s * 0.28, cy), (cx + s * 0.28, cy + s * 0.3)]
    lines = path(f"M {pts[0][0]:.2f} {pts[0][1]:.2f} L {pts[1][0]:.2f} {pts[1][1]:.2f} L {pts[2][0]:.2f} {pts[2][1]:.2f}", "none",
                 f'stroke="{fill}" stroke-width="{s * 0.09:.2f}"')
    return lines + "".join(circle(x, y, s * 0.14, fill) for x, y in pts)


def globe(cx, cy, r, fill, line):
    body = circle(cx, cy, r, fill)
    stroke = f'stroke="{line}" stroke-width="{r * 0.07:.2f}"'
    body += f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{r * 0.45:.2f}" ry="{r:.2f}" fill="none" {stroke}/>'
    body += f'<line x1="{cx - r:.2f}" y1="{cy:.2f}" x2="{cx + r:.2f}" y2="{cy:.2f}" {stroke}/>'
    body += f'<line x1="{cx:.2f}" y1="{cy - r:.2f}" x2="{cx:.2f}" y2="{cy + r:.2f}" {stroke}/>'
    body += path(f"M {cx - r * 0.87:.2f} {cy - r * 0.5:.2f} Q {cx:.2f} {cy - r * 0.35:.2f} {cx + r * 0.87:.2f} {cy - r * 0.5:.2f} "
                 f"M {cx - r * 0.87:.2f} {cy + r * 0.5:.2f} Q {cx:.2f} {cy + r * 0.35:.2f} {cx + r * 0.87:.2f} {cy + r * 0.5:.2f}", "none", stroke)
    return body + circle(cx, cy, r, "none", stroke)


def dotted_ring(cx, cy, r, n, dot, fill):
    """Evenly spaced dots: a decoration that may turn about its centre."""
    return "".join(circle(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n), dot, fill) for k in range(n))


def sunburst(cx, cy, r_in, r_out, n, fill, opacity):
    parts = []
    half = math.pi / n / 2
    for k in range(n):
        a = 2 * math.pi * k / n
        parts.append(polygon([(cx + r_in * math.cos(a - half), cy + r_in * math.sin(a - half)),
                              (cx + r_out * math.cos(a - half * 1.6), cy + r_out * math.sin(a - half * 1.6)),
                              (cx + r_out * math.cos(a + half * 1.6), cy + r_out * math.sin(a + half * 1.6)),
                              (cx + r_in * math.cos(a + half), cy + r_in * math.sin(a + half))], fill, f'fill-opacity="{opacity}"'))
    return "".join(parts)


# ---------------------------------------------------------------- screens

SCREEN_W, SCREEN_H = 480, 854


def backdrop(w, h):
    """The menu's ground: navy with large soft rings of the four colours."""
    body = rect(0, 0, w, h, NAVY)
    # A gradient, not a half-height band: a band's edge reads as a seam across every page.
    body += (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{NAVY_MID}" '
             f'stop-opacity="0.35"/><stop offset="1" stop-color="{NAVY_MID}" stop-opacity="0"/></linearGradient></defs>')
    body += f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky)"/>'
    for (x, y, r), c in zip([(0.0, 0.12, 0.45), (1.0, 0.3, 0.38), (0.05, 0.78, 0.4), (1.0, 0.95, 0.5)], svg.PLAYER_RGB):
        body += circle(x * w, y * h, r * w, svg.rgb(c), 'fill-opacity="0.10"')
        body += circle(x * w, y * h, r * w * 0.62, svg.rgb(c), 'fill-opacity="0.08"')
    return body


@picture("background.png")
def _background():
    return doc(SCREEN_W, SCREEN_H, backdrop(SCREEN_W, SCREEN_H))


def logo(cx, cy, s):
    """The game's mark: a square board of the four colours with a token on it, and its name."""
    body = ""
    q = s * 0.32
    for i, c in enumerate(svg.PLAYER_RGB):
        x = cx - q + (i in (1, 2)) * q
        y = cy - s * 0.55 + (i in (2, 3)) * q
        body += rect(x, y, q, q, svg.rgb(c), q * 0.2)
    body += rect(cx - q, cy - s * 0.55, 2 * q, 2 * q, "none", q * 0.2, f'stroke="{WHITE}" stroke-width="{s * 0.03:.2f}"')
    body += pawn(cx, cy - s * 0.23, q * 1.2, WHITE, NAVY)
    body += outlined_text(cx, cy + s * 0.32, "PAWNLOOM", s * 0.2, GOLD, NAVY, s * 0.03)
    body += text(cx, cy + s * 0.52, "LUDO", s * 0.12, WHITE, extra='letter-spacing="6"')
    return body


@picture("splashScreen.png")
def _splash():
    body = backdrop(SCREEN_W, SCREEN_H) + logo(SCREEN_W / 2, SCREEN_H * 0.45, 300)
    return doc(SCREEN_W, SCREEN_H, body)


@picture("theme-logo.png")  # the search screen's logo
def _theme_logo():
    return doc(300, 230, logo(150, 117, 190))


# ---------------------------------------------------------------- boards and headers

def board_doc(w, h, **kw):
    return doc(w, h, board(w, h, **kw))


PICTURES["exitgameboard.png"] = lambda: board_doc(420, 250)  # alerts, quit and bonus dialogs
PICTURES["LoginBoard.png"] = lambda: board_doc(420, 330)  # login and private-room pages
PICTURES["selectcolor_bg.png"] = lambda: board_doc(460, 320)  # colour choice, quit dialog
PICTURES["help_board.png"] = lambda: board_doc(440, 690)  # help page behind the rule cards
PICTURES["select_room_layout.png"] = lambda: board_doc(450, 580)  # the six stake rooms
PICTURES["freecoin_bg.png"] = lambda: board_doc(420, 360)  # free coins and settings
# local players set-up: its header stands on its top edge, tall enough that the header clears the first
# name row of the four-player page and meets the close button
PICTURES["selectplayer3_bg.png"] = lambda: board_doc(440, 506)
PICTURES["selectplayer_bg.png"] = lambda: board_doc(470, 400, face="#16395f", edge=NAVY, frame=NAVY_LIGHT)  # chat panel
# the winner list; centred at 0.4 of its yellow panel's height, so no taller than 0.8 of it
PICTURES["winner-borad-plain.png"] = lambda: board_doc(400, 330, face="#16395f", edge=GOLD_DARK, frame=GOLD)


def header(w=280, h=60, face=BLUE, lip=BLUE_DARK):
    return doc(w, h, ribbon(w, h, face, lip))


PICTURES["Login_bg.png"] = lambda: header()
PICTURES["selectcolor_board.png"] = lambda: header(face=PURPLE, lip=PURPLE_DARK)
PICTURES["helplbl_board.png"] = lambda: header(face=GREEN, lip=GREEN_DARK)
PICTURES["selectRoom_label_bg.png"] = lambda: header(face=ORANGE, lip=ORANGE_DARK)
PICTURES["freecoinlabel_bg.png"] = lambda: header(face=GOLD, lip=GOLD_DARK)
PICTURES["selectplayerlabel_bg.png"] = lambda: header(face=RED, lip=RED_DARK)


@picture("Rules_1.png")  # a help card: heading at the top, white rule text in the middle
def _rules():
    w, h = 340, 290
    body = rect(0, 0, w, h, NAVY_LIGHT, 14) + rect(3, 3, w - 6, h - 6, NAVY_MID, 12)
    body += rect(3, 3, w - 6, 26, NAVY, 12) + rect(3, 17, w - 6, 12, NAVY)
    return doc(w, h, body)


@picture("winner_board_round.png")  # the winner panel's turning glow
def _winner_glow():
    # It turns, so its box reaches its diagonal: small enough that the turned box stays on the screen.
    s = 330
    c = s / 2
    body = sunburst(c, c, 43, 163, 24, GOLD, 0.28) + circle(c, c, 86, GOLD, 'fill-opacity="0.12"')
    body += dotted_ring(c, c, 147, 36, 2.6, WHITE)
    return doc(s, s, body)


@picture("Congratulation.png")
def _congratulation():
    # Thin: the WINNER title stands 30 points below its middle and must stay clear of it.
    w, h = 320, 26
    body = ribbon(w, h, RED, RED_DARK) + outlined_text(w / 2, h * 0.42, "CONGRATULATIONS", 15, WHITE, RED_DARK, 2)
    return doc(w, h, body)


@picture("winnerStar.png")
def _winner_star():
    w, h = 160, 80
    body = polygon(star_points(w / 2, h * 0.55, 34, 15), GOLD, f'stroke="{GOLD_DARK}" stroke-width="3"')
    for dx in (-48, 48):
        body += polygon(star_points(w / 2 + dx, h * 0.66, 20, 9), GOLD, f'stroke="{GOLD_DARK}" stroke-width="2.5"')
    return doc(w, h, body)


@picture("crown.png")
def _crown():
    w, h = 44, 34
    body = polygon([(3, 30), (3, 9), (13, 18), (22, 4), (31, 18), (41, 9), (41, 30)], GOLD, f'stroke="{GOLD_DARK}" stroke-width="2" stroke-linejoin="round"')
    body += "".join(circle(x, y, 3, WHITE) for x, y in [(3, 9), (22, 4), (41, 9)])
    return doc(w, h, body)


# ---------------------------------------------------------------- buttons

PICTURES["yes.png"] = lambda: button_doc(150, 56, GREEN, GREEN_DARK)  # titled YES, OK, Get it!
PICTURES["no.png"] = lambda: button_doc(150, 56, RED, RED_DARK)  # titled NO
PICTURES["Guest_Bg.png"] = lambda: button_doc(290, 62, ORANGE, ORANGE_DARK)  # Guest Login, CREATE ROOM, templates
PICTURES["Facebook_Bg.png"] = lambda: button_doc(290, 62, BLUE, BLUE_DARK)  # JOIN ROOM, the room-code plate
PICTURES["blue_round_btn.png"] = lambda: button_doc(160, 56, BLUE, BLUE_DARK, r=28)  # VIEW AD!, FB POST
PICTURES["winnerBack.png"] = lambda: button_doc(140, 52, RED, RED_DARK)  # Back
PICTURES["winnerShare.png"] = lambda: button_doc(140, 52, GREEN, GREEN_DARK)  # Replay
PICTURES["usergo.png"] = lambda: button_doc(160, 58, GREEN, GREEN_DARK)  # GO
PICTURES["userback.png"] = lambda: button_doc(160, 58, RED, RED_DARK)  # BACK
# 2P, 3P, 4P: narrower than their 73-point spacing, and dark enough for white words
PICTURES["selectplayercount_bg.png"] = lambda: button_doc(70, 46, ORANGE, ORANGE_DARK)
# FREE COINS, the balance, Rate; narrow enough that Rate clears the close button at the bar's left end
PICTURES["button_top1.png"] = lambda: button_doc(112, 48, NAVY_LIGHT, NAVY)
PICTURES["btn_red_bg.png"] = lambda: button_doc(86, 64, RED, RED_DARK, r=16)  # the menu's icon buttons
PICTURES["10_INR_board.png"] = lambda: button_doc(92, 28, GREEN, GREEN_DARK, r=10)  # PLAY on a room
PICTURES["MultiPlayerLabelBoard.png"] = lambda: button_doc(260, 56, PURPLE, PURPLE_DARK)
PICTURES["SearchingBoard.png"] = lambda: button_doc(470, 72, NAVY_LIGHT, NAVY, r=20)
PICTURES["playerNameBoard.png"] = lambda: button_doc(180, 42, NAVY_LIGHT, NAVY, r=12)
PICTURES["button2.png"] = lambda: button_doc(150, 44, NAVY_LIGHT, NAVY, r=14)  # the match's pot frame


@picture("Play_yellow.png")  # dark words centred on the face (the lip below is not part of it)
def _play_yellow():
    w, h = 200, 64
    face = h - max(2.0, h * 0.09)
    return doc(w, h, flat_button(w, h, GOLD, GOLD_DARK) + centred_caps(w / 2, face / 2, "PLAY", 32, NAVY))


@picture("player.png")  # balance panel; the coin icon sits 25 from its left edge
def _player_panel():
    w, h = 200, 50
    return doc(w, h, rect(0, 0, w, h, NAVY, 25) + rect(3, 3, w - 6, h - 6, NAVY_LIGHT, 22))


@picture("selectshopoption_bg.png")  # a stake room: coins, prize, fee and the PLAY plate
def _room():
    w, h = 180, 160
    body = rect(0, 0, w, h, GOLD_DARK, 18) + rect(0, 0, w, h - 5, CREAM, 18)
    body += rect(0, 0, w, h - 5, "none", 18, f'stroke="{GOLD}" stroke-width="4"')
    return doc(w, h, body)


@picture("setting_display.png")  # a settings row; red captions on the left, a control on the right
def _setting_row():
    w, h = 320, 60
    return doc(w, h, rect(0, 0, w, h, "#e7c98a", 16) + rect(3, 3, w - 6, h - 8, CREAM, 14))


@picture("Back.png")
def _back():
    s = 50
    return doc(s, s, flat_button(s, s, BLUE, BLUE_DARK, r=14) + arrow_left(s / 2, s / 2 - 2, 30))


@picture("Close.png")  # the menu's top bar: leaves the game
def _close():
    s = 44
    return doc(s, s, flat_button(s, s, RED, RED_DARK, r=12) + icon_cross(s / 2, s / 2 - 2, 16))


@picture("Cancel_Icon.png")  # closes a page; sits on the page header's right end
def _cancel_icon():
    s = 44
    return doc(s, s, circle(s / 2, s / 2 + 1.5, s / 2 - 1, RED_DARK) + circle(s / 2, s / 2, s / 2 - 2.5, RED)
               + circle(s / 2, s / 2, s / 2 - 2.5, "none", f'stroke="{WHITE}" stroke-width="2.5"') + icon_cross(s / 2, s / 2, 14))


@picture("cancel.png")  # icon on a red button
def _cancel():
    return doc(28, 28, icon_cross(14, 14, 16, WHITE, 4.5))


@picture("spin_btn.png")  # the hub of the wheel
def _spin_btn():
    s = 56
    body = circle(s / 2, s / 2 + 1.5, s / 2 - 1, RED_DARK) + circle(s / 2, s / 2, s / 2 - 2.5, RED)
    body += circle(s / 2, s / 2, s / 2 - 2.5, "none", f'stroke="{GOLD}" stroke-width="3"')
    return doc(s, s, body + outlined_text(s / 2, s / 2, "SPIN", 15, WHITE, RED_DARK, 2))


@picture("blankRadio.png")
def _radio():
    s = 36
    return doc(s, s, circle(s / 2, s / 2, s / 2 - 1, NAVY) + circle(s / 2, s / 2, s / 2 - 4, WHITE))


@picture("Edit_icon.png")  # the edit button (tinted red) and the mask of the on/off switches
def _edit():
    # The page writes "Edit" across it in orange: a dark face under the red tint, a light rim round it, and
    # no glyph of its own under the word.
    w, h = 80, 36
    body = rect(0, 0, w, h, WHITE, h / 2) + rect(2.5, 2.5, w - 5, h - 5, "#6e6e6e", h / 2 - 2.5)
    return doc(w, h, body)


def switch_doc(on):
    w, h = 80, 36
    face, lip = (GREEN, GREEN_DARK) if on else ("#9aa3ad", "#6f7882")
    body = rect(0, 0, w, h, lip, h / 2) + rect(2, 2, w - 4, h - 4, face, h / 2 - 2)
    body += centred_caps(w / 2, h / 2, "ON" if on else "OFF", 15, WHITE)
    return doc(w, h, body)


PICTURES["On.png"] = lambda: switch_doc(True)
PICTURES["Off.png"] = lambda: switch_doc(False)


@picture("switch_white-1.png")  # the switches' thumb
def _thumb():
    s = 36
    return doc(s, s, circle(s / 2, s / 2 + 1, s / 2 - 2, "#b8c0c8") + circle(s / 2, s / 2, s / 2 - 3, WHITE))


@picture("text-box1.png")  # the room-code field
def _text_box():
    w, h = 300, 50
    return doc(w, h, rect(0, 0, w, h, NAVY_LIGHT, 12) + rect(3, 3, w - 6, h - 6, WHITE, 10))


def name_plate(w, h):
    return doc(w, h, rect(0, 0, w, h, NAVY, 12) + rect(2.5, 2.5, w - 5, h - 5, NAVY_LIGHT, 10))


PICTURES["change_username.png"] = lambda: name_plate(180, 40)  # white name fields of the 4P page
PICTURES["change_username2p&3p.png"] = lambda: name_plate(150, 40)
PICTURES["username.png"] = lambda: name_plate(260, 50)  # the profile's name box
PICTURES["flag_bg.png"] = lambda: name_plate(220, 46)  # the country button; its flag sits to the left


@picture("bg1.jpg")  # a country row of the picker
def _country_row():
    w, h = 372, 20
    return doc(w, h, rect(0, 0, w, h, "#001d39") + rect(0, h - 2, w, 2, NAVY_LIGHT))


# ---------------------------------------------------------------- icons

@picture("winner.png")
def _winner_icon():
    return doc(40, 40, trophy(20, 21, 38, WHITE, "#f3d3d3"))


@picture("setting_icon.png")
def _setting_icon():
    return doc(40, 40, gear(20, 20, 36))


@picture("help.png")
def _help_icon():
    ring = circle(20, 20, 16, "none", f'stroke="{WHITE}" stroke-width="3.5"')
    return doc(40, 40, ring + text(20, 21, "?", 24, WHITE))


@picture("shareImg.png")
def _share_icon():
    return doc(40, 40, share_glyph(20, 20, 36))


@picture("like.png")
def _like():
    s = 30
    heart = path("M 15 26 C 4 18 2 12 4 8 C 6 3 12 3 15 8 C 18 3 24 3 26 8 C 28 12 26 18 15 26 Z", RED, f'stroke="{WHITE}" stroke-width="2"')
    return doc(s, s, heart)


@picture("freeCoin.png")
def _free_coin():
    s = 34
    return doc(s, s, coin(15, 16, 13) + circle(26, 9, 7, GREEN) + text(26, 9.5, "+", 12, WHITE))


@picture("no internet icon.png")
def _no_internet():
    s = 64
    stroke = f'stroke="{NAVY}" stroke-width="5" stroke-linecap="round"'
    body = "".join(path(f"M {32 - r:.1f} {40 - r * 0.55:.1f} Q 32 {40 - r * 1.25:.1f} {32 + r:.1f} {40 - r * 0.55:.1f}", "none", stroke) for r in (10, 19, 28))
    body += circle(32, 44, 4.5, NAVY)
    body += path("M 12 12 L 52 52", "none", f'stroke="{RED}" stroke-width="6" stroke-linecap="round"')
    return doc(s, s, body)


@picture("down_arrow.png")  # the turn arrow over the dice; tinted with the player's colour
def _down_arrow():
    w, h = 40, 40
    return doc(w, h, polygon([(12, 2), (28, 2), (28, 18), (38, 18), (20, 38), (2, 18), (12, 18)], WHITE, f'stroke="{SHADE}" stroke-width="2" stroke-linejoin="round"'))


@picture("star.png")  # a skipped-turn marker
def _star():
    return doc(16, 16, polygon(star_points(8, 8.6, 7.6, 3.4), WHITE, f'stroke="{SHADE}" stroke-width="1"'))


@picture("chat-icon.png")  # the chat bubble, stretched around its text and tinted
def _chat_bubble():
    w, h = 60, 44
    body = rect(0, 0, w, h - 8, WHITE, 12) + polygon([(12, h - 10), (26, h - 10), (14, h)], WHITE)
    return doc(w, h, body)


@picture("chat_img2.png")  # the chat button
def _chat_button():
    s = 50
    body = circle(s / 2, s / 2 + 1.5, s / 2 - 1, GREEN_DARK) + circle(s / 2, s / 2, s / 2 - 2.5, GREEN)
    body += rect(12, 14, 26, 17, WHITE, 6) + polygon([(17, 29), (24, 29), (16, 37)], WHITE)
    body += "".join(circle(x, 22.5, 2.2, GREEN_DARK) for x in (19, 25, 31))
    return doc(s, s, body)


@picture("AD1.png")  # the cross-promotion button
def _promo():
    s = 70
    body = flat_button(s, s, PURPLE, PURPLE_DARK, r=16)
    body += polygon(star_points(35, 28, 17, 7), GOLD) + text(35, 54, "GAMES", 12, WHITE)
    return doc(s, s, body)


# ---------------------------------------------------------------- coins

PICTURES["coin.png"] = lambda: doc(48, 48, coin(24, 23, 21))  # the search screen's middle coin
PICTURES["coin1.png"] = lambda: doc(30, 30, coin(15, 14, 13))  # balance icon and flying coins
PICTURES["coin50.png"] = lambda: doc(20, 20, coin(10, 9.5, 8.5))  # a seat's coins
PICTURES["coin100.png"] = lambda: doc(30, 30, coin(15, 14, 13))  # the match pot
PICTURES["1000.png"] = lambda: doc(44, 44, coin(22, 21, 19, "1000"))  # a player's stake


@picture("coin 2.png")  # the free-coins picture
def _coin_pile():
    w, h = 130, 100
    body = "".join(coin(x, y, 22) for x, y in [(32, 66), (65, 72), (98, 66), (48, 44), (82, 44), (65, 24)])
    return doc(w, h, body)


@picture("coins.png")  # the coins of a stake room
def _coins():
    w, h = 70, 50
    body = "".join(coin(x, y, 15) for x, y in [(18, 33), (52, 33), (35, 20)])
    return doc(w, h, body)


@picture("CoinStack.png")  # the daily bonus
def _coin_stack():
    w, h = 110, 100
    body = ""
    for col, (x, n) in enumerate([(28, 3), (56, 5), (84, 4)]):
        for k in range(n):
            y = 86 - k * 11
            body += f'<ellipse cx="{x}" cy="{y + 3}" rx="17" ry="7" fill="{GOLD_DARK}"/>'
            body += f'<ellipse cx="{x}" cy="{y}" rx="17" ry="7" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.5"/>'
    return doc(w, h, body)


# ---------------------------------------------------------------- avatars and frames

AVATAR = 64
# The players' own avatars are drawn on the 64-point grid and shown at 70: the menu's name and its caption
# stand by the avatar's height and need that much to clear each other, and the menu's round clip is 70 across.
SHOWN_AVATAR = 70


def shown_avatar(body):
    k = SHOWN_AVATAR / AVATAR
    return doc(SHOWN_AVATAR, SHOWN_AVATAR, f'<g transform="scale({k:.6f})">{body}</g>')

AVATAR_COLOURS = [
    ("#3a8ef6", "#ffd7b0"), ("#ee4a4a", "#f1c08f"), ("#34c26a", "#c68c5a"), ("#ffc83d", "#8d5a3b"),
    ("#7b55e0", "#ffd7b0"), ("#ff8a2a", "#f1c08f"), ("#17b7b0", "#c68c5a"), ("#e0559b", "#8d5a3b"),
    ("#5b6bd8", "#f1c08f"), ("#8bc34a", "#ffd7b0"), ("#d4572b", "#8d5a3b"), ("#2fa4e7", "#c68c5a"),
    ("#9c6ade", "#f1c08f"), ("#f0b429", "#ffd7b0"), ("#20a86b", "#8d5a3b"), ("#c53b6b", "#c68c5a"),
]
HAIR = ["#2b1b10", "#5a3a1a", "#111111", "#a0522d"]


def avatar(bg, skin, hair, style):
    s = AVATAR
    body = circle(s / 2, s / 2, s / 2, bg) + circle(s / 2, s / 2, s / 2 - 3, WHITE, 'fill-opacity="0.18"')
    body += path(f"M 12 {s} Q 12 40 32 40 Q 52 40 52 {s} Z", WHITE, 'fill-opacity="0.9"')
    body += circle(32, 27, 13, skin)
    if style % 4 == 0:
        body += path("M 19 25 Q 20 11 32 12 Q 44 11 45 25 Q 40 17 32 18 Q 24 17 19 25 Z", hair)
    elif style % 4 == 1:
        body += path("M 18 30 Q 16 10 32 11 Q 48 10 46 30 L 43 22 Q 32 16 21 22 Z", hair)
    elif style % 4 == 2:
        body += circle(32, 15, 7, hair) + path("M 19 25 Q 21 13 32 14 Q 43 13 45 25 Q 38 19 32 19 Q 26 19 19 25 Z", hair)
    else:
        body += path("M 19 24 Q 22 12 32 12 Q 42 12 45 24 Z", hair) + rect(18, 22, 28, 4, hair, 2)
    body += circle(27, 28, 1.8, NAVY) + circle(37, 28, 1.8, NAVY)
    body += path("M 27 33 Q 32 37 37 33", "none", f'stroke="{NAVY}" stroke-width="1.8" stroke-linecap="round"')
    return shown_avatar(f'<clipPath id="c"><circle cx="32" cy="32" r="32"/></clipPath><g clip-path="url(#c)">{body}</g>')


@many([f"usr{n}.png" for n in range(1, 17)])
def _avatars(i):
    bg, skin = AVATAR_COLOURS[i]
    return avatar(bg, skin, HAIR[(i // 4) % 4], i)


@picture("user.png")  # the default avatar
def _user():
    return shown_avatar(circle(32, 32, 32, NAVY_LIGHT) + person(32, 34, 50, WHITE))


@picture("user_fb.png")  # shown while a web picture downloads
def _user_web():
    return shown_avatar(circle(32, 32, 32, BLUE) + person(32, 34, 50, "#d6e6ff") + globe(47, 47, 10, BLUE_DARK, WHITE))


@many([f"{n}.png" for n in range(1, 22)])
def _search_frames(i):
    """The opponent search's placeholder: a figure under a sweeping arc, one frame in 21."""
    s = AVATAR
    a = 360.0 * i / 21
    body = circle(32, 32, 32, NAVY_MID) + person(32, 35, 46, "#5f86b3")
    arc = path("M 32 5 A 27 27 0 0 1 59 32", "none", f'stroke="{GOLD}" stroke-width="5" stroke-linecap="round" transform="rotate({a:.2f} 32 32)"')
    tail = path("M 32 5 A 27 27 0 0 0 5 32", "none", f'stroke="{GOLD}" stroke-opacity="0.3" stroke-width="5" stroke-linecap="round" transform="rotate({a:.2f} 32 32)"')
    return doc(s, s, body + tail + arc)


@picture("goldenFrame.png")  # frames an avatar in the search screen
def _golden_frame():
    s = 76
    body = rect(2, 2, s - 4, s - 4, GOLD_DARK, 14) + rect(5, 5, s - 10, s - 10, GOLD, 12) + rect(10, 10, s - 20, s - 20, NAVY, 9)
    return doc(s, s, body)


def ring_doc(fill, width):
    s = 64
    return doc(s, s, circle(s / 2, s / 2, s / 2 - width / 2 - 0.5, "none", f'stroke="{fill}" stroke-width="{width}"'))


PICTURES["Multi_player_turnindicator_back.png"] = lambda: ring_doc(WHITE, 8)  # the turn ring's stencil
PICTURES["Multi_player_turnindicator_forth.png"] = lambda: ring_doc(GREEN, 8)  # the turn ring's bar


# ---------------------------------------------------------------- tokens, dice, badges

TOKEN_W, TOKEN_H = 26, 30  # inside one 30-point tile


@many([f"playtoken_Game_User{n}.png" for n in range(1, 5)])
def _tokens(i):
    fill = svg.rgb(svg.PLAYER_RGB[i])
    edge = svg.rgb(svg.PLAYER_DARK_RGB[i])
    shadow = f'<ellipse cx="13" cy="27.4" rx="10" ry="2.3" fill="#000" fill-opacity="0.25"/>'
    return doc(TOKEN_W, TOKEN_H, shadow + pawn(13, 14.5, 26, fill, NAVY) + circle(13, 11.2, 2.3, edge))


DIE = 48
PIPS = {
    1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
    5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
}


def die_body(value, angle=0.0, squash=1.0):
    """A white die (the match tints it) with dark pips."""
    c = DIE / 2
    face = rect(-19, -19, 38, 38, WHITE, 8, f'stroke="{SHADE}" stroke-width="2"')
    pips = "".join(circle(dx * 10.5, dy * 10.5, 3.8, NAVY) for dx, dy in PIPS[value])
    shade = rect(-19, 11, 38, 8, SHADE, 4, 'fill-opacity="0.7"') + rect(-19, 11, 38, 4, WHITE)
    return f'<g transform="translate({c},{c}) rotate({angle:.1f}) scale(1,{squash:.3f})">{shade}{face}{pips}</g>'


@many([f"dice{n}.png" for n in range(1, 7)])
def _dice(i):
    return doc(DIE, DIE, die_body(i + 1))


ROLL = [(3, 18, 0.86), (5, 42, 0.92), (2, 66, 0.8), (6, 100, 0.9), (1, 130, 0.84), (4, 160, 0.94), (5, 200, 0.82), (2, 240, 0.9)]


@many([f"diceSide_{n}.png" for n in range(1, 9)])
def _roll(i):
    value, angle, squash = ROLL[i]
    blur = "".join(circle(DIE / 2 + 16 * math.cos(math.radians(angle + 90 + k * 25)), DIE / 2 + 16 * math.sin(math.radians(angle + 90 + k * 25)),
                          1.4, WHITE, 'fill-opacity="0.6"') for k in range(3))
    return doc(DIE, DIE, die_body(value, angle, squash) + blur)


@many([f"winner{n}.png" for n in range(1, 5)])
def _rank(i):
    # Drawn one and a half times the size it shows at: the board shows it at half size on a badge square,
    # the winner panel at 0.4 beside a finisher's token, and at this size neither use looks tiny.
    s, drawn = 56, 84
    fills = [(GOLD, GOLD_DARK), ("#d7dde4", "#8f9aa6"), ("#e39a5c", "#a3612b"), (BLUE, BLUE_DARK)]
    face, lip = fills[i]
    body = polygon([(16, 30), (10, 54), (20, 48), (26, 56), (28, 34)], RED_DARK) + polygon([(40, 30), (46, 54), (36, 48), (30, 56), (28, 34)], RED)
    body += circle(28, 24, 21, lip) + circle(28, 23, 18.5, face) + circle(28, 23, 14, "none", f'stroke="{WHITE}" stroke-width="2" stroke-opacity="0.7"')
    body += outlined_text(28, 23.5, str(i + 1), 22, WHITE, lip, 3)
    return doc(drawn, drawn, f'<g transform="scale({drawn / s})">{body}</g>')


@many([f"select{n}.png" for n in range(1, 5)])
def _badge(i):
    s = 44
    fill = svg.rgb(svg.PLAYER_RGB[i])
    body = circle(22, 22, 21, WHITE) + circle(22, 22, 18, fill) + pawn(22, 22, 24, WHITE, NAVY)
    return doc(s, s, body)


@many([f"select_Game_User{n}.png" for n in range(1, 5)])
def _colour_button(i):
    # 44 points: four of them fit the local players' rows, 0.14 of the row apart, and each seat's marker,
    # placed in the button's own coordinates from the button's place in the row, lands on its button.
    s = 44
    fill = svg.rgb(svg.PLAYER_RGB[i])
    dark = svg.rgb(svg.PLAYER_DARK_RGB[i])
    body = rect(2, 3, s - 4, s - 4, dark, 10) + rect(2, 2, s - 4, s - 6, fill, 10) + pawn(22, 21, 26, WHITE, NAVY)
    return doc(s, s, body)


@many([f"Game_User{n}_selected_single.png" for n in range(1, 5)])
def _chosen(i):
    s = 30
    dark = svg.rgb(svg.PLAYER_DARK_RGB[i])
    return doc(s, s, circle(15, 15, 14, WHITE) + circle(15, 15, 11.5, dark) + tick(15, 15, 16))


@picture("Player_Selection.png")  # the turn marker behind a colour badge
def _turn_marker():
    s = 60
    return doc(s, s, circle(30, 30, 28, GOLD, 'fill-opacity="0.35"') + circle(30, 30, 25, "none", f'stroke="{GOLD}" stroke-width="4"'))


# ---------------------------------------------------------------- menu mode buttons

MODE = 190


def mode_card(face, lip, title, icon):
    body = flat_button(MODE, MODE, face, lip, r=26)
    body += circle(MODE / 2, MODE * 0.42, MODE * 0.3, WHITE, 'fill-opacity="0.16"')
    body += icon
    body += outlined_text(MODE / 2, MODE * 0.84, title, 21, WHITE, lip, 3)
    return doc(MODE, MODE, body)


@picture("Computer.png")
def _computer():
    icon = rect(60, 42, 70, 48, WHITE, 6) + rect(66, 48, 58, 36, NAVY_MID, 3) + rect(86, 90, 18, 10, WHITE) + rect(72, 100, 46, 6, WHITE, 3)
    icon += circle(85, 66, 5, GOLD) + circle(105, 66, 5, GOLD)
    return mode_card(BLUE, BLUE_DARK, "VS COMPUTER", icon)


@picture("Local-Mode.png")
def _local():
    icon = person(75, 72, 56, WHITE) + person(115, 72, 56, "#ffe7ad")
    return mode_card(GREEN, GREEN_DARK, "LOCAL MODE", icon)


@picture("play_online_1.png")  # the online button; its globe turns over it
def _online():
    return mode_card(PURPLE, PURPLE_DARK, "ONLINE", "")


@picture("play_online_4.png")  # turns forever over the online button
def _online_ring():
    s = 120
    return doc(s, s, dotted_ring(60, 60, 54, 16, 3.6, GOLD) + circle(60, 60, 46, "none", f'stroke="{WHITE}" stroke-width="2" stroke-dasharray="5 6"'))


@picture("play_online_3.png")
def _online_globe():
    s = MODE
    return doc(s, s, globe(s / 2, s * 0.42, 38, BLUE, WHITE))


@picture("play_with_friend_green.png")
def _friend():
    people = person(MODE / 2 - 15, MODE * 0.42 + 2, 38, WHITE) + person(MODE / 2 + 15, MODE * 0.42 + 2, 38, GOLD)
    return mode_card(ORANGE, ORANGE_DARK, "PLAY FRIEND", people)


@picture("privateFriend2.png")  # turns forever over the friend button, about its centre
def _friend_ring():
    s = MODE
    c = s / 2
    # It pulses to 1.2 times its size; at that size its rim still ends above the card's caption.
    body = dotted_ring(c, c, 40, 12, 3.4, WHITE) + circle(c, c, 33, "none", f'stroke="{GOLD}" stroke-width="2" stroke-dasharray="4 6"')
    return doc(s, s, body)


# ---------------------------------------------------------------- spin wheel

# Prizes by sector: sector k holds the turned angle a with 20k < a <= 20(k + 1).
WHEEL_PRIZES = [5500, 3200, 5000, 2400, 4000, 4200, 2800, 2200, 4800, 1200, 4200, 1800, 2000, 1000, 5200, 1500, 3600, 3000]
WHEEL = 250
WHEEL_FACES = ["#ee4a4a", "#ffc83d", "#3a8ef6", "#34c26a", "#7b55e0", "#ff8a2a"]


def wheel_body(cx, cy, r, labels):
    """The wheel turns clockwise by a; the pointer at the top then shows the sector that
    was a degrees anticlockwise of the top, so sector k spans 20k..20(k+1) anticlockwise."""
    parts = []
    for k in range(18):
        a0 = -90 - 20 * (k + 1)
        a1 = -90 - 20 * k
        x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
        x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
        parts.append(path(f"M {cx:.2f} {cy:.2f} L {x0:.2f} {y0:.2f} A {r:.2f} {r:.2f} 0 0 1 {x1:.2f} {y1:.2f} Z", WHEEL_FACES[k % 6],
                          f'stroke="{WHITE}" stroke-width="1.5"'))
        if labels:
            mid = -20 * k - 10
            # Read along the radius, so four digits fit a 20-degree sector.
            ly = cy - r * 0.66
            parts.append(f'<g transform="rotate({mid:.2f} {cx:.2f} {cy:.2f}) rotate(-90 {cx:.2f} {ly:.2f})">'
                         + outlined_text(cx, ly, str(WHEEL_PRIZES[k]), 17, WHITE, NAVY, 2.6) + "</g>")
    return "".join(parts)


@picture("wheel2.png")
def _wheel():
    c = WHEEL / 2
    return doc(WHEEL, WHEEL, wheel_body(c, c, c - 1, True) + circle(c, c, 30, NAVY))


@picture("wheel_ring.png")  # the rim around the wheel, with lights
def _wheel_ring():
    s = 276
    c = s / 2
    body = circle(c, c, c - 9, "none", f'stroke="{NAVY}" stroke-width="18"') + circle(c, c, c - 9, "none", f'stroke="{GOLD}" stroke-width="3"')
    body += dotted_ring(c, c, c - 9, 18, 3.6, "#fff3c4")
    return doc(s, s, body)


@picture("wheel_stand.png")
def _wheel_stand():
    w, h = 160, 130
    body = polygon([(80, 10), (128, 118), (32, 118)], NAVY_LIGHT, f'stroke="{NAVY}" stroke-width="4" stroke-linejoin="round"')
    body += rect(14, 112, 132, 16, NAVY, 8)
    return doc(w, h, body)


@picture("spinArrow.png")  # the pointer above the wheel
def _spin_arrow():
    w, h = 40, 52
    body = path("M 20 50 L 4 18 A 16 16 0 1 1 36 18 Z", RED, f'stroke="{WHITE}" stroke-width="3" stroke-linejoin="round"') + circle(20, 17, 6, WHITE)
    return doc(w, h, body)


@picture("spin100.png")  # the menu's small wheel, turning forever
def _small_wheel():
    s = 60
    c = s / 2
    body = wheel_body(c, c, c - 4, False) + circle(c, c, c - 3, "none", f'stroke="{NAVY}" stroke-width="4"') + circle(c, c, 7, GOLD)
    return doc(s, s, body)


@picture("small_wheel_stand.png")
def _small_stand():
    w, h = 40, 32
    return doc(w, h, polygon([(20, 2), (34, 28), (6, 28)], NAVY_LIGHT, f'stroke="{NAVY}" stroke-width="2"') + rect(2, 26, 36, 6, NAVY, 3))


@many(["blue.png", "red.png", "green.png", "yellow.png"])
def _player_panel_background(i):
    """A player's corner panel; white so that the match tints it with the player's colour."""
    # The names stand in a band along the top or the bottom edge: both bands are darker, so that white
    # words read on every tint, yellow and lime too.
    w, h = 180, 76
    band = 19
    face = h - 4
    bands = rect(0, 0, w, band, "#000000", 0, 'fill-opacity="0.4"') + rect(0, face - band, w, band, "#000000", 0, 'fill-opacity="0.4"')
    body = rect(0, 0, w, h, SHADE, 16) + rect(0, 0, w, face, WHITE, 16)
    body += f'<clipPath id="face"><rect x="0" y="0" width="{w}" height="{face}" rx="16"/></clipPath><g clip-path="url(#face)">{bands}</g>'
    return doc(w, h, body)
