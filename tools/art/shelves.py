"""The shelves: one picture per shelf skin (330 x 170 pixels, the board's shelf size at 100 pixels a
unit) and the marks that the special shelf kinds lay over a shelf.

A shelf is a cubby seen a little from above: a light back wall on which the layer behind stands
(its items' feet at y 97), a floor in perspective, and the front plank on which the front items
stand (their feet at y 152). The light back wall keeps the darkened layer behind readable.
"""

import math

from svg import OUT, clock_face, grad, plus_badge, rgrad, svg_doc

W, H = 330, 170

# id: (name, frame, frame dark, wall top, wall bottom, floor, plank)
SKINS = {
    1: ("Honey oak", "#dc9d58", "#9c5e2a", "#fbefd8", "#efd9b0", "#d9a86a", "#e6a862"),
    2: ("Chalk white", "#f7f4ee", "#b3ab9e", "#e3eef3", "#cddde6", "#e4ddd0", "#ffffff"),
    3: ("Walnut", "#8f5e3c", "#573420", "#f0e0cb", "#dcc3a3", "#a87450", "#a06a45"),
    4: ("Mint", "#86d6be", "#3f9a80", "#effcf6", "#d6f2e7", "#a8e3cf", "#95dfc8"),
    5: ("Candy", "#f7aac7", "#c4648a", "#fff3f8", "#fcdfeb", "#f5bcd3", "#fab8d1"),
    6: ("Steel", "#b0bccb", "#66778a", "#f1f4f8", "#dce3eb", "#bcc7d3", "#c0cbd8"),
}


def shelf(skin_id):
    _, frame, dark, wall_top, wall_bottom, floor, plank = SKINS[skin_id]
    defs = (grad("wall", [(0, wall_top), (1, wall_bottom)]) + grad("frame", [(0, frame), (1, dark)]) +
            grad("plank", [(0, plank), (1, dark)]) +
            grad("floor", [(0, floor), (1, wall_bottom)]))
    grain = "".join(f'<path d="M{x} 158 q 12 -3 24 0" fill="none" stroke="{dark}" stroke-opacity="0.35" '
                    f'stroke-width="1.6"/>' for x in range(30, 300, 58))
    body = "".join([
        f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="14" fill="url(#frame)" stroke="{OUT}" '
        f'stroke-width="3"/>',
        # The cubby: ceiling and side walls in shade, the back wall light, the floor in perspective.
        f'<path d="M14 12 L316 12 L316 150 L14 150 Z" fill="{dark}"/>',
        '<path d="M32 22 L298 22 L298 98 L32 98 Z" fill="url(#wall)"/>',
        f'<path d="M14 12 L32 22 L32 98 L14 150 Z" fill="{dark}" fill-opacity="0.55"/>',
        f'<path d="M316 12 L298 22 L298 98 L316 150 Z" fill="{dark}" fill-opacity="0.55"/>',
        f'<path d="M14 12 L316 12 L298 22 L32 22 Z" fill="{dark}" fill-opacity="0.8"/>',
        '<path d="M32 98 L298 98 L316 150 L14 150 Z" fill="url(#floor)"/>',
        f'<path d="M32 98 L298 98" stroke="{dark}" stroke-opacity="0.5" stroke-width="2"/>',
        '<path d="M36 26 L294 26 L294 34 L36 34 Z" fill="#ffffff" fill-opacity="0.25"/>',
        # The front plank.
        f'<rect x="1.5" y="146" width="{W - 3}" height="{H - 147.5}" rx="8" fill="url(#plank)" stroke="{OUT}" '
        f'stroke-width="3"/>',
        '<path d="M10 150.5 L320 150.5" stroke="#ffffff" stroke-opacity="0.55" stroke-width="2.5" '
        'stroke-linecap="round"/>',
        grain,
        f'<rect x="14" y="12" width="302" height="138" fill="none" stroke="{OUT}" stroke-opacity="0.5" '
        f'stroke-width="2"/>',
    ])
    return svg_doc(W, H, defs, body)


def chain(x1, y1, x2, y2, step=15):
    """Steel links along a line, alternating face-on and edge-on."""
    length = math.hypot(x2 - x1, y2 - y1)
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    n = int(length // step)
    links = []
    for i in range(n + 1):
        t = i / n
        x, y = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
        if i % 2 == 0:
            links.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="11" ry="7" fill="none" stroke="{OUT}" '
                         f'stroke-width="7" transform="rotate({ang:.1f} {x:.1f} {y:.1f})"/>'
                         f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="11" ry="7" fill="none" stroke="url(#steel)" '
                         f'stroke-width="3.6" transform="rotate({ang:.1f} {x:.1f} {y:.1f})"/>')
        else:
            links.append(f'<rect x="{x - 11:.1f}" y="{y - 3:.1f}" width="22" height="6" rx="3" fill="url(#steel)" '
                         f'stroke="{OUT}" stroke-width="2" transform="rotate({ang:.1f} {x:.1f} {y:.1f})"/>')
    return "".join(links)


STEEL = grad("steel", [(0, "#f4f7fb"), (0.5, "#a9b4c2"), (1, "#6d7a8b")])


def chains(count):
    """The chain over a locked shelf: one, two or three chains for one, two or three turns left."""
    lines = [(20, 30, 310, 140), (20, 140, 310, 30), (10, 86, 320, 86)][:count]
    return svg_doc(W, H, STEEL, "".join(chain(*seg) for seg in lines))


def lock_backdrop():
    return svg_doc(W, H, "", '<rect x="14" y="12" width="302" height="138" rx="4" fill="#2b2442" '
                             'fill-opacity="0.55"/>')


def padlock():
    defs = grad("gold", [(0, "#ffe27a"), (1, "#e09a12")])
    return svg_doc(96, 110, defs + STEEL, "".join([
        f'<path d="M26 50 L26 34 C26 8 70 8 70 34 L70 50" fill="none" stroke="{OUT}" stroke-width="14"/>',
        '<path d="M26 50 L26 34 C26 8 70 8 70 34 L70 50" fill="none" stroke="url(#steel)" stroke-width="8"/>',
        f'<rect x="8" y="44" width="80" height="62" rx="14" fill="url(#gold)" stroke="{OUT}" stroke-width="3.5"/>',
        '<circle cx="48" cy="75" r="21" fill="#fff6dc" stroke="#b4730c" stroke-width="3"/>',
        '<path d="M16 52 L80 52" stroke="#ffffff" stroke-opacity="0.6" stroke-width="3" stroke-linecap="round"/>',
    ]))


def limited_bar():
    return svg_doc(220, 40, "", f'<rect x="2" y="2" width="216" height="36" rx="18" fill="#5a3620" '
                                f'stroke="{OUT}" stroke-width="3"/><rect x="8" y="7" width="204" height="10" '
                                f'rx="5" fill="#ffffff" fill-opacity="0.15"/>')


def limited_node():
    defs = grad("g", [(0, "#9ff07a"), (1, "#3cb44b")])
    return svg_doc(26, 26, defs, f'<rect x="2" y="2" width="22" height="22" rx="7" fill="url(#g)" '
                                 f'stroke="{OUT}" stroke-width="2.5"/><rect x="6" y="5" width="9" height="5" '
                                 f'rx="2.5" fill="#ffffff" fill-opacity="0.7"/>')


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def bonus_marker():
    defs = rgrad("g", "#fff3a0", "#f5a400", cx=0.4, cy=0.35)
    return svg_doc(100, 100, defs, f'<path d="{star_path(50, 53, 46, 22)}" fill="url(#g)" stroke="{OUT}" '
                                   f'stroke-width="4" stroke-linejoin="round"/>'
                                   f'<circle cx="50" cy="55" r="17" fill="#fff7d6" fill-opacity="0.6"/>')


def extra_marker():
    defs = grad("g", [(0, "#8fd4ff"), (1, "#2f86d9")])
    return svg_doc(100, 100, defs, "".join([
        f'<rect x="42" y="4" width="16" height="12" rx="3" fill="#ffd23f" stroke="{OUT}" stroke-width="3"/>',
        clock_face(50, 56, 38),
        '<circle cx="50" cy="56" r="4" fill="#e63946"/>',
        plus_badge(80, 26, 15),
    ]))


def ads_marker():
    defs = grad("g", [(0, "#b58cff"), (1, "#6a3fd1")]) + rgrad("coin", "#fff3a0", "#f0a500", 0.4, 0.35)
    return svg_doc(120, 96, defs, "".join([
        f'<rect x="6" y="8" width="92" height="66" rx="14" fill="url(#g)" stroke="{OUT}" stroke-width="4"/>',
        '<path d="M42 26 L70 41 L42 56 Z" fill="#ffffff"/>',
        f'<circle cx="96" cy="70" r="20" fill="url(#coin)" stroke="{OUT}" stroke-width="3.5"/>',
        '<circle cx="96" cy="70" r="12" fill="none" stroke="#c98200" stroke-width="3"/>',
    ]))


def roller_closed():
    defs = grad("slat", [(0, "#eef2f6"), (1, "#97a3b3")])
    slats = "".join(f'<rect x="14" y="{y}" width="302" height="13" fill="url(#slat)" stroke="{OUT}" '
                    f'stroke-opacity="0.6" stroke-width="1.5"/>' for y in range(28, 148, 13))
    return svg_doc(W, H, defs, "".join([
        slats,
        f'<rect x="6" y="6" width="318" height="24" rx="8" fill="#e63946" stroke="{OUT}" stroke-width="3"/>',
        '<path d="M14 12 L316 12" stroke="#ffffff" stroke-opacity="0.5" stroke-width="3" stroke-linecap="round"/>',
        f'<rect x="140" y="128" width="50" height="12" rx="6" fill="#4a5566" stroke="{OUT}" stroke-width="2"/>',
    ]))


def roller_open():
    return svg_doc(W, 34, "", f'<rect x="6" y="4" width="318" height="24" rx="8" fill="#e63946" stroke="{OUT}" '
                              f'stroke-width="3"/><path d="M14 10 L316 10" stroke="#ffffff" stroke-opacity="0.5" '
                              f'stroke-width="3" stroke-linecap="round"/>')


def smoke():
    puffs = [(40, 70, 26), (70, 56, 30), (92, 76, 22), (60, 88, 24), (30, 92, 16)]
    body = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" fill-opacity="0.85" stroke="#c9c2d6" '
                   f'stroke-width="3"/>' for x, y, r in puffs)
    return svg_doc(128, 128, "", body)


def sparkle():
    defs = rgrad("g", "#ffffff", "#ffd23f", 0.5, 0.5)
    body = (f'<path d="{star_path(70, 70, 66, 14, 4, -90)}" fill="url(#g)"/>'
            f'<path d="{star_path(70, 70, 40, 10, 4, -45)}" fill="#fff6c0"/>'
            '<circle cx="70" cy="70" r="12" fill="#ffffff"/>')
    return svg_doc(140, 140, defs, body)


def slot_highlight():
    """The light of a slot that would take the held item: a soft warm glow in a rounded frame."""
    defs = rgrad("h", "#fff8d8", "#ffd23f", 0.5, 0.5, 0.15)
    body = ('<rect x="8" y="8" width="98" height="112" rx="24" fill="url(#h)" fill-opacity="0.55"/>'
            '<rect x="8" y="8" width="98" height="112" rx="24" fill="none" stroke="#ffffff" '
            'stroke-opacity="0.95" stroke-width="6"/>'
            '<rect x="3" y="3" width="108" height="122" rx="28" fill="none" stroke="#ffc83d" '
            'stroke-opacity="0.6" stroke-width="4"/>')
    return svg_doc(114, 128, defs, body)


def circle_glow():
    """The pulsing ring of light that a hint puts over a place: a soft warm halo with a bright rim."""
    defs = ('<radialGradient id="c" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#fff8d8" stop-opacity="0"/>'
            '<stop offset="0.55" stop-color="#fff1a8" stop-opacity="0.25"/>'
            '<stop offset="0.8" stop-color="#ffd23f" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffb300" stop-opacity="0"/></radialGradient>')
    body = ('<circle cx="110" cy="110" r="108" fill="url(#c)"/>'
            '<circle cx="110" cy="110" r="84" fill="none" stroke="#ffffff" stroke-opacity="0.9" '
            'stroke-width="6"/>')
    return svg_doc(220, 220, defs, body)


def shelf_pictures():
    for skin_id in SKINS:
        yield f"Shelves/shelf_{skin_id}_mid", shelf(skin_id)
        yield f"Image/ShelfAndBgReward/SHELF_GAME_{skin_id}", shelf(skin_id)
    for turns in (1, 2, 3):
        yield f"Grids/Locked/chain_{turns}", chains(turns)
    yield "Grids/Locked/backdrop", lock_backdrop()
    yield "Grids/Locked/padlock", padlock()
    yield "Grids/Limited/bar", limited_bar()
    yield "Grids/Limited/node", limited_node()
    yield "Grids/Bonus/marker", bonus_marker()
    yield "Grids/Extra/marker", extra_marker()
    yield "Grids/Ads/marker", ads_marker()
    yield "Grids/Roller/door_closed", roller_closed()
    yield "Grids/Roller/door_open", roller_open()
    yield "Effects/smoke", smoke()
    yield "Effects/match_sparkle", sparkle()
    yield "Effects/slot_highlight", slot_highlight()
    yield "Effects/circle_glow", circle_glow()
