"""Level backgrounds (one per theme, 540 x 960, drawn stretched over the 1080 x 1920 canvas), the
jigsaw pieces of each theme, and the interface pictures: popup panels, buttons, currency and
booster icons.

The backgrounds stay soft and low in contrast so that the shelves and goods stand out on them.
"""

import random

from shelves import star_path
from svg import OUT, clock_face, grad, plus_badge, rgrad, svg_doc

BW, BH = 540, 960


def _scatter(seed, count, shape):
    rnd = random.Random(seed)
    return "".join(shape(rnd.uniform(0, BW), rnd.uniform(0, BH), rnd) for _ in range(count))


def theme_grocery():
    defs = grad("sky", [(0, "#ffe9c7"), (1, "#f7c99a")])
    tiles = "".join(f'<rect x="{x}" y="{y}" width="52" height="52" rx="10" fill="#ffffff" fill-opacity="0.13"/>'
                    for x in range(-10, BW, 64) for y in range(-10, 820, 64))
    return svg_doc(BW, BH, defs, "".join([
        f'<rect width="{BW}" height="{BH}" fill="url(#sky)"/>', tiles,
        '<rect y="0" width="540" height="70" fill="#e76f51" fill-opacity="0.35"/>',
        "".join(f'<path d="M{x} 70 q 22 26 44 0 Z" fill="#fff3e0" fill-opacity="0.7"/>' for x in range(0, BW, 44)),
        '<rect y="830" width="540" height="130" fill="#c98a55" fill-opacity="0.55"/>',
        "".join(f'<rect x="{x}" y="830" width="4" height="130" fill="#8a5a2b" fill-opacity="0.25"/>'
                for x in range(0, BW, 90)),
    ]))


def theme_beach():
    defs = grad("sky", [(0, "#8fd8ff"), (0.62, "#d8f3ff"), (0.63, "#52b6e0"), (0.78, "#7fd0ee"),
                        (0.79, "#f7e2b0"), (1, "#f1d08c")])
    waves = "".join(f'<path d="M{x} 700 q 15 -10 30 0 t 30 0" fill="none" stroke="#ffffff" stroke-opacity="0.6" '
                    f'stroke-width="4"/>' for x in range(-20, BW, 60))
    clouds = "".join(f'<g fill="#ffffff" fill-opacity="0.7"><circle cx="{x}" cy="{y}" r="28"/>'
                     f'<circle cx="{x + 30}" cy="{y - 12}" r="34"/><circle cx="{x + 64}" cy="{y}" r="26"/></g>'
                     for x, y in ((40, 180), (330, 120), (250, 380)))
    return svg_doc(BW, BH, defs, "".join([
        f'<rect width="{BW}" height="{BH}" fill="url(#sky)"/>',
        '<circle cx="450" cy="90" r="56" fill="#fff3a0" fill-opacity="0.9"/>', clouds, waves,
        '<path d="M0 780 q 60 -12 120 0 t 120 0 t 120 0 t 120 0 t 120 0 L540 800 L0 800 Z" fill="#f7e2b0"/>',
    ]))


def theme_night():
    defs = grad("sky", [(0, "#2d2a5a"), (1, "#5b3f78")])
    bulbs = ""
    for row, (y0, sag) in enumerate(((60, 40), (250, 30))):
        bulbs += (f'<path d="M0 {y0} Q 270 {y0 + sag * 2} 540 {y0}" fill="none" stroke="#1b1838" '
                  f'stroke-width="3"/>')
        for i in range(1, 12):
            t = i / 12
            x = 540 * t
            y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (y0 + sag * 2) + t * t * y0
            colour = ("#ffd23f", "#ff7eb0", "#7fe0ff")[(i + row) % 3]
            bulbs += (f'<circle cx="{x:.0f}" cy="{y + 10:.0f}" r="14" fill="{colour}" fill-opacity="0.25"/>'
                      f'<circle cx="{x:.0f}" cy="{y + 10:.0f}" r="6" fill="{colour}"/>')
    stars = _scatter(3, 50, lambda x, y, r: f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r.uniform(1, 2.5):.1f}" '
                                            f'fill="#ffffff" fill-opacity="0.5"/>')
    return svg_doc(BW, BH, defs, f'<rect width="{BW}" height="{BH}" fill="url(#sky)"/>' + stars + bulbs)


def theme_garden():
    defs = grad("sky", [(0, "#dff7d8"), (1, "#a9dfa0")])
    leaf = lambda x, y, r: (f'<path d="M{x:.0f} {y:.0f} q 18 -22 36 0 q -18 22 -36 0 Z" fill="#5fb35a" '
                            f'fill-opacity="0.22" transform="rotate({r.uniform(0, 360):.0f} {x:.0f} {y:.0f})"/>')
    return svg_doc(BW, BH, defs, f'<rect width="{BW}" height="{BH}" fill="url(#sky)"/>' + _scatter(4, 70, leaf)
                   + '<path d="M0 860 q 135 -60 270 0 t 270 0 L540 960 L0 960 Z" fill="#7cc46f" fill-opacity="0.6"/>')


def theme_winter():
    defs = grad("sky", [(0, "#1f5a78"), (1, "#7fb8d6")])
    flake = lambda x, y, r: (f'<g stroke="#ffffff" stroke-opacity="0.45" stroke-width="2.5" stroke-linecap="round" '
                             f'transform="translate({x:.0f} {y:.0f}) scale({r.uniform(0.5, 1.2):.2f})">'
                             '<path d="M-10 0 L10 0 M-5 -8.7 L5 8.7 M-5 8.7 L5 -8.7"/></g>')
    return svg_doc(BW, BH, defs, f'<rect width="{BW}" height="{BH}" fill="url(#sky)"/>' + _scatter(5, 60, flake)
                   + '<path d="M0 850 q 135 -50 270 0 t 270 0 L540 960 L0 960 Z" fill="#ffffff" fill-opacity="0.85"/>')


THEMES = {1: ("Corner shop", theme_grocery), 2: ("Beach", theme_beach), 3: ("Night market", theme_night),
          4: ("Garden", theme_garden), 5: ("Winter", theme_winter)}


def jigsaw_piece(theme_svg, piece):
    """Quarter `piece` (1 top left, 2 top right, 3 bottom left, 4 bottom right) of a theme picture."""
    col, row = (piece - 1) % 2, (piece - 1) // 2
    inner = theme_svg.split(">", 1)[1].rsplit("</svg>", 1)[0]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="270" height="480" '
            f'viewBox="{col * 270} {row * 480} 270 480">{inner}'
            f'<rect x="{col * 270 + 2}" y="{row * 480 + 2}" width="266" height="476" rx="12" fill="none" '
            f'stroke="{OUT}" stroke-width="4"/></svg>\n')


# --- interface ----------------------------------------------------------------------------------

def panel():
    """Popup panel, 192 x 192, nine-sliced with a 64 pixel border."""
    defs = grad("g", [(0, "#fff8ea"), (1, "#f6e2c0")])
    return svg_doc(192, 192, defs, "".join([
        f'<rect x="3" y="7" width="186" height="182" rx="40" fill="#9c5e2a" stroke="{OUT}" stroke-width="4"/>',
        f'<rect x="3" y="3" width="186" height="180" rx="40" fill="#e6a862" stroke="{OUT}" stroke-width="4"/>',
        '<rect x="15" y="15" width="162" height="156" rx="30" fill="url(#g)"/>',
        '<rect x="24" y="20" width="144" height="10" rx="5" fill="#ffffff" fill-opacity="0.7"/>',
    ]))


def panel_inner():
    """An inset box inside a panel (lists, reward rows), 96 x 96, border 32."""
    return svg_doc(96, 96, "", '<rect x="2" y="2" width="92" height="92" rx="22" fill="#ecd3a8" '
                               'stroke="#c99a62" stroke-width="3"/><rect x="6" y="6" width="84" height="10" rx="5" '
                               'fill="#d8b683"/>')


def ribbon():
    """The title ribbon of a popup, 520 x 120, border 120 left and right."""
    defs = grad("g", [(0, "#ff7a6b"), (1, "#d63a3a")])
    return svg_doc(520, 120, defs, "".join([
        f'<path d="M4 40 L70 40 L70 104 L4 104 L28 72 Z" fill="#b02a30" stroke="{OUT}" stroke-width="4" '
        f'stroke-linejoin="round"/>',
        f'<path d="M516 40 L450 40 L450 104 L516 104 L492 72 Z" fill="#b02a30" stroke="{OUT}" stroke-width="4" '
        f'stroke-linejoin="round"/>',
        f'<rect x="40" y="10" width="440" height="84" rx="18" fill="url(#g)" stroke="{OUT}" stroke-width="4"/>',
        '<rect x="54" y="18" width="412" height="14" rx="7" fill="#ffffff" fill-opacity="0.4"/>',
    ]))


BUTTON_COLOURS = {"green": ("#8ee06a", "#3fae3a", "#257a25"), "blue": ("#7cc8ff", "#2f86d9", "#1c5a9e"),
                  "orange": ("#ffc15c", "#f28a1a", "#b65e08"), "red": ("#ff8a80", "#e23d3d", "#9e2020"),
                  "grey": ("#d9dde3", "#a3abb6", "#6d7580")}


def button(colour, pressed):
    """A button, 240 x 112, border 48: a lip below the face; pressed, the face sits on the lip."""
    top, mid, lip = BUTTON_COLOURS[colour]
    defs = grad("g", [(0, top), (1, mid)])
    face_y = 18 if pressed else 4
    face_h = 88 if pressed else 90
    shade = (f'<rect x="4" y="{face_y}" width="232" height="{face_h}" rx="34" fill="#000000" fill-opacity="0.12"/>'
             if pressed else "")
    return svg_doc(240, 112, defs, "".join([
        f'<rect x="4" y="14" width="232" height="94" rx="34" fill="{lip}" stroke="{OUT}" stroke-width="4"/>',
        f'<rect x="4" y="{face_y}" width="232" height="{face_h}" rx="34" fill="url(#g)" stroke="{OUT}" '
        f'stroke-width="4"/>',
        f'<rect x="24" y="{face_y + 10}" width="192" height="16" rx="8" fill="#ffffff" fill-opacity="0.45"/>',
        shade,
    ]))


def close_button(pressed):
    defs = grad("g", [(0, "#ff8a80"), (1, "#e23d3d")])
    dy = 6 if pressed else 0
    return svg_doc(100, 104, defs, "".join([
        f'<circle cx="50" cy="54" r="44" fill="#9e2020" stroke="{OUT}" stroke-width="4"/>',
        f'<circle cx="50" cy="{48 + dy}" r="44" fill="url(#g)" stroke="{OUT}" stroke-width="4"/>',
        f'<path d="M34 {32 + dy} L66 {64 + dy} M66 {32 + dy} L34 {64 + dy}" stroke="{OUT}" stroke-width="14" '
        f'stroke-linecap="round"/>',
        f'<path d="M34 {32 + dy} L66 {64 + dy} M66 {32 + dy} L34 {64 + dy}" stroke="#ffffff" stroke-width="8" '
        f'stroke-linecap="round"/>',
    ]))


def coin():
    defs = rgrad("g", "#fff3a0", "#f0a500", 0.4, 0.35)
    return svg_doc(96, 96, defs, "".join([
        f'<circle cx="48" cy="52" r="42" fill="#c27c00" stroke="{OUT}" stroke-width="4"/>',
        f'<circle cx="48" cy="46" r="42" fill="url(#g)" stroke="{OUT}" stroke-width="4"/>',
        '<circle cx="48" cy="46" r="29" fill="none" stroke="#c98200" stroke-width="4"/>',
        f'<path d="{star_path(48, 47, 17, 8)}" fill="#ffe066" stroke="#c98200" stroke-width="3" '
        f'stroke-linejoin="round"/>',
        '<ellipse cx="32" cy="28" rx="9" ry="5" fill="#ffffff" fill-opacity="0.7" transform="rotate(-30 32 28)"/>',
    ]))


def piggy_bank():
    """A pink piggy bank seen from the side, with the coin slot on its back."""
    defs = rgrad("g", "#ffd1dc", "#f27a9b", 0.4, 0.35)
    o = f'stroke="{OUT}" stroke-width="5" stroke-linejoin="round"'
    return svg_doc(240, 210, defs, "".join([
        f'<rect x="62" y="150" width="30" height="46" rx="10" fill="#e0607f" {o}/>',
        f'<rect x="150" y="150" width="30" height="46" rx="10" fill="#e0607f" {o}/>',
        f'<path d="M206 104 q24 -6 20 -26 q-3 -12 -14 -6" fill="none" stroke="{OUT}" stroke-width="6" '
        f'stroke-linecap="round"/>',
        f'<path d="M70 46 L82 8 L110 38 Z" fill="#f27a9b" {o}/>',
        f'<ellipse cx="120" cy="106" rx="92" ry="72" fill="url(#g)" {o}/>',
        f'<rect x="14" y="88" width="40" height="46" rx="16" fill="#f79bb3" {o}/>',
        '<circle cx="28" cy="111" r="5" fill="#a8405c"/><circle cx="41" cy="111" r="5" fill="#a8405c"/>',
        f'<circle cx="74" cy="84" r="8" fill="{OUT}"/><circle cx="77" cy="81" r="2.5" fill="#ffffff"/>',
        f'<rect x="106" y="38" width="50" height="10" rx="5" fill="#8c2f4a" stroke="{OUT}" stroke-width="3"/>',
        '<ellipse cx="98" cy="66" rx="22" ry="11" fill="#ffffff" fill-opacity="0.6" transform="rotate(-20 98 66)"/>',
    ]))


def star_icon():
    defs = rgrad("g", "#fff3a0", "#f5a400", 0.4, 0.35)
    return svg_doc(96, 96, defs, f'<path d="{star_path(48, 52, 44, 20)}" fill="url(#g)" stroke="{OUT}" '
                                 f'stroke-width="4" stroke-linejoin="round"/><ellipse cx="36" cy="36" rx="7" ry="4" '
                                 f'fill="#ffffff" fill-opacity="0.7" transform="rotate(-30 36 36)"/>')


def clock_icon():
    return svg_doc(96, 96, grad("g", [(0, "#8fd4ff"), (1, "#2f86d9")]), clock_face(48, 50, 42))


def hand_icon():
    """The tutorials' pointing hand, 150 x 190, pointing up: the fingertip at (53, 8)."""
    defs = grad("g", [(0, "#ffe6cc"), (1, "#f2b287")])
    return svg_doc(150, 190, defs, "".join([
        f'<rect x="30" y="72" width="106" height="88" rx="30" fill="url(#g)" stroke="{OUT}" stroke-width="5"/>',
        f'<path d="M74 96 q14 -9 28 0 M104 96 q13 -9 26 0" fill="none" stroke="{OUT}" stroke-width="4" '
        f'stroke-linecap="round"/>',
        f'<path d="M36 116 q-28 0 -28 -22 q0 -16 20 -13 l16 5" fill="url(#g)" stroke="{OUT}" stroke-width="5" '
        f'stroke-linejoin="round"/>',
        f'<rect x="36" y="6" width="34" height="104" rx="17" fill="url(#g)" stroke="{OUT}" stroke-width="5"/>',
        f'<rect x="46" y="154" width="80" height="32" rx="9" fill="#5aa0e6" stroke="{OUT}" stroke-width="5"/>',
        '<rect x="45" y="16" width="8" height="44" rx="4" fill="#ffffff" fill-opacity="0.65"/>',
    ]))


def hole_frame():
    """The light rim around the hole of a tutorial's mask, 96 x 96, border 32."""
    return svg_doc(96, 96, "", "".join([
        '<rect x="5" y="5" width="86" height="86" rx="26" fill="none" stroke="#ffe066" stroke-width="10" '
        'stroke-opacity="0.35"/>',
        '<rect x="8" y="8" width="80" height="80" rx="22" fill="none" stroke="#fff6c8" stroke-width="5"/>',
    ]))


def hud_bar():
    """The HUD's top bar, 192 x 120, border 48."""
    return svg_doc(192, 120, grad("g", [(0, "#8a5a3a"), (1, "#5a3620")]), "".join([
        f'<rect x="3" y="3" width="186" height="114" rx="36" fill="url(#g)" stroke="{OUT}" stroke-width="4" '
        f'fill-opacity="0.92"/>',
        '<rect x="18" y="10" width="156" height="10" rx="5" fill="#ffffff" fill-opacity="0.18"/>',
    ]))


def pill(fill_top, fill_bottom, width, height):
    """A pill (timer, counters, bars): nine-sliced with a border of half its height."""
    r = height / 2 - 3
    return svg_doc(width, height, grad("g", [(0, fill_top), (1, fill_bottom)]), "".join([
        f'<rect x="3" y="3" width="{width - 6}" height="{height - 6}" rx="{r}" fill="url(#g)" stroke="{OUT}" '
        f'stroke-width="4"/>',
        f'<rect x="{r}" y="8" width="{width - 2 * r}" height="{height / 6:.0f}" rx="3" fill="#ffffff" '
        f'fill-opacity="0.35"/>',
    ]))


def booster_slot():
    """The round-cornered well a HUD booster button sits in, 150 x 150."""
    return svg_doc(150, 150, grad("g", [(0, "#fff4dc"), (1, "#e8cfa3")]), "".join([
        f'<rect x="3" y="9" width="144" height="138" rx="38" fill="#b9773a" stroke="{OUT}" stroke-width="4"/>',
        f'<rect x="3" y="3" width="144" height="138" rx="38" fill="url(#g)" stroke="{OUT}" stroke-width="4"/>',
        '<rect x="14" y="14" width="122" height="116" rx="30" fill="#000000" fill-opacity="0.06"/>',
    ]))


def switch_knob():
    """The round knob of a settings switch, 72 x 76: white with a soft shadow under it."""
    return svg_doc(72, 76, grad("g", [(0, "#ffffff"), (1, "#e9e4dc")]), "".join([
        '<circle cx="36" cy="40" r="32" fill="#000000" fill-opacity="0.25"/>',
        f'<circle cx="36" cy="36" r="32" fill="url(#g)" stroke="{OUT}" stroke-width="4"/>',
        '<ellipse cx="26" cy="24" rx="10" ry="6" fill="#ffffff" fill-opacity="0.8"/>',
    ]))


def badge(fill, plus):
    body = (f'<circle cx="28" cy="30" r="24" fill="{fill}" stroke="{OUT}" stroke-width="4"/>'
            '<ellipse cx="20" cy="20" rx="7" ry="4" fill="#ffffff" fill-opacity="0.5"/>')
    if plus:
        body += '<path d="M28 18 L28 42 M16 30 L40 30" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'
    return svg_doc(56, 58, "", body)


def booster_frame(colour, art):
    """A booster icon, 128 x 128: a rounded tile of the booster's colour and its symbol."""
    top, bottom = colour
    defs = grad("tile", [(0, top), (1, bottom)])
    return svg_doc(128, 128, defs, "".join([
        f'<rect x="4" y="8" width="120" height="116" rx="30" fill="{bottom}" stroke="{OUT}" stroke-width="4"/>',
        f'<rect x="4" y="4" width="120" height="112" rx="30" fill="url(#tile)" stroke="{OUT}" stroke-width="4"/>',
        '<rect x="18" y="12" width="92" height="12" rx="6" fill="#ffffff" fill-opacity="0.4"/>',
        art,
    ]))


def _snowflake():
    arms = "".join(f'<g transform="rotate({a} 64 62)"><path d="M64 62 L64 24 M64 34 L54 26 M64 34 L74 26 '
                   f'M64 46 L56 40 M64 46 L72 40"/></g>' for a in range(0, 360, 60))
    return (f'<g fill="none" stroke="{OUT}" stroke-width="10" stroke-linecap="round">{arms}</g>'
            f'<g fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round">{arms}</g>')


def _hammer():
    return (f'<g transform="rotate(-35 64 62)"><rect x="58" y="46" width="12" height="58" rx="5" fill="#b9773a" '
            f'stroke="{OUT}" stroke-width="4"/><rect x="32" y="22" width="64" height="30" rx="8" fill="#b0bccb" '
            f'stroke="{OUT}" stroke-width="4"/><rect x="38" y="27" width="52" height="7" rx="3" fill="#ffffff" '
            f'fill-opacity="0.6"/></g>')


def _wand():
    return (f'<path d="M30 100 L78 52" stroke="{OUT}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M30 100 L78 52" stroke="#6a3fd1" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="{star_path(84, 44, 24, 10)}" fill="#ffe066" stroke="{OUT}" stroke-width="4" '
            f'stroke-linejoin="round"/><circle cx="40" cy="40" r="5" fill="#ffffff"/>'
            f'<circle cx="100" cy="90" r="4" fill="#ffffff"/>')


def _quake():
    return (f'<path d="M18 66 L38 66 L46 40 L58 90 L70 30 L80 76 L88 60 L110 60" fill="none" stroke="{OUT}" '
            f'stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M18 66 L38 66 L46 40 L58 90 L70 30 L80 76 L88 60 L110 60" fill="none" stroke="#ffffff" '
            f'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')


def _star_plus():
    return (f'<path d="{star_path(56, 66, 38, 17)}" fill="#ffe066" stroke="{OUT}" stroke-width="4" '
            f'stroke-linejoin="round"/>' + plus_badge(94, 36, 18))


def _time_plus():
    return clock_face(58, 66, 36, "#ffffff") + plus_badge(96, 34, 18)


def _eye():
    return (f'<path d="M16 64 Q64 14 112 64 Q64 112 16 64 Z" fill="#ffffff" stroke="{OUT}" stroke-width="5"/>'
            f'<circle cx="64" cy="64" r="20" fill="#2f86d9" stroke="{OUT}" stroke-width="4"/>'
            f'<circle cx="64" cy="64" r="8" fill="{OUT}"/><circle cx="57" cy="57" r="5" fill="#ffffff"/>')


def _key():
    return (f'<g transform="rotate(-40 64 64)"><circle cx="40" cy="64" r="20" fill="#ffd23f" stroke="{OUT}" '
            f'stroke-width="5"/><circle cx="40" cy="64" r="8" fill="#b4730c"/>'
            f'<path d="M58 58 L108 58 L108 70 L100 70 L100 80 L90 80 L90 70 L58 70 Z" fill="#ffd23f" '
            f'stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/></g>')


def _shuffle():
    arrow = (lambda d: f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="13" stroke-linecap="round"/>'
             f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>')
    heads = (f'<path d="M96 22 L112 38 L96 54 Z M32 74 L16 90 L32 106 Z" fill="#ffffff" stroke="{OUT}" '
             f'stroke-width="4" stroke-linejoin="round"/>')
    return arrow("M24 62 Q24 38 52 38 L100 38") + arrow("M104 66 Q104 90 76 90 L28 90") + heads


def _box_plus():
    return (f'<path d="M22 50 L64 34 L106 50 L64 66 Z" fill="#f0c27a" stroke="{OUT}" stroke-width="4" '
            f'stroke-linejoin="round"/><path d="M22 50 L64 66 L64 110 L22 94 Z" fill="#d99a55" stroke="{OUT}" '
            f'stroke-width="4" stroke-linejoin="round"/><path d="M106 50 L64 66 L64 110 L106 94 Z" fill="#b9773a" '
            f'stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>' + plus_badge(100, 30, 18))


# Booster kind name: (tile colours, symbol).
BOOSTERS = {
    "Freeze": (("#a8e6ff", "#3aa3e0"), _snowflake),
    "Strike": (("#ffb27a", "#e8632b"), _hammer),
    "Transformation": (("#d6b4ff", "#8a5ae0"), _wand),
    "Earthquake": (("#e0b48a", "#a0683a"), _quake),
    "StarAdder": (("#8fb8ff", "#3f6fe0"), _star_plus),
    "ExtraTime": (("#9fe8a8", "#3cb44b"), _time_plus),
    "Reveal": (("#a0f0e8", "#22a99a"), _eye),
    "Key": (("#ffd9a0", "#e89a2b"), _key),
    "Refresh": (("#ffb0d0", "#e0508a"), _shuffle),
    "BoxAdder": (("#d9e4f0", "#7d93ab"), _box_plus),
}


def scene_pictures():
    for theme_id, (_, draw) in THEMES.items():
        picture = draw()
        yield f"Backgrounds/theme_{theme_id}", picture
        # Cards and pieces are shown small: half size.
        yield f"Image/ShelfAndBgReward/THEME_GAME_{theme_id}", picture, 0.5
        yield f"Image/JigsawPieces/jigsaw_puzzle_{theme_id}", picture, 0.5
        for piece in (1, 2, 3, 4):
            yield f"Image/JigsawPieces/jigsaw_piece_{theme_id}_{piece}", jigsaw_piece(picture, piece), 0.5
    yield "UI/Panels/panel", panel()
    yield "UI/Panels/panel_inner", panel_inner()
    yield "UI/Panels/ribbon", ribbon()
    for colour in BUTTON_COLOURS:
        yield f"UI/Buttons/button_{colour}", button(colour, False)
        yield f"UI/Buttons/button_{colour}_pressed", button(colour, True)
    yield "UI/Buttons/button_close", close_button(False)
    yield "UI/Buttons/button_close_pressed", close_button(True)
    yield "UI/HUD/top_bar", hud_bar()
    yield "UI/HUD/timer_frame", pill("#fff8ea", "#f1dcb6", 260, 96)
    yield "UI/HUD/bar_back", pill("#6b4128", "#4a2a18", 400, 44)
    yield "UI/HUD/bar_fill", pill("#9ff07a", "#3cb44b", 400, 44)
    yield "UI/HUD/booster_slot", booster_slot()
    yield "UI/Settings/switch_on", pill("#9ff07a", "#3cb44b", 180, 84)
    yield "UI/Settings/switch_off", pill("#e4ddd2", "#b3aa9c", 180, 84)
    yield "UI/Settings/switch_knob", switch_knob()
    yield "UI/HUD/count_badge", badge("#e23d3d", False)
    yield "UI/HUD/plus_badge", badge("#3cb44b", True)
    yield "Image/Shop/goldIcon", coin()
    yield "Image/Shop/icon_piggybank", piggy_bank()
    yield "UI/Icons/star", star_icon()
    yield "UI/Icons/clock", clock_icon()
    yield "UI/Tutorial/hand", hand_icon()
    yield "UI/Tutorial/hole_frame", hole_frame()
    for name, (colours, art) in BOOSTERS.items():
        picture = booster_frame(colours, art())
        yield f"Image/Boosters/{name}", picture
        yield f"Image/Shop/Shop_{name}", picture
        yield f"Image/IconBoosters/icon-booster-{name.lower()}", picture

