"""The winter festival's pictures: the track's chests and level badges, the passes' reward cards
(the winter theme, shelf 6 and skin 4 dressed for the festival) and the mart's products."""

from items import skin_svgs
from scenes import badge, theme_winter
from shelves import shelf
from svg import OUT, grad, rgrad, svg_doc

BULBS = ["#e23d3d", "#ffd23f", "#3cb44b", "#3f8efc"]


def _dress(picture, extra):
    """A finished picture with `extra` drawn over it."""
    end = picture.rindex("</svg>")
    return picture[:end] + extra + "\n" + picture[end:]


def _garland(x1, x2, y, sag, count):
    """A dark wire from x1 to x2 sagging by `sag`, with `count` coloured bulbs on it."""
    wire = f'<path d="M{x1} {y} Q{(x1 + x2) / 2} {y + 2 * sag} {x2} {y}" fill="none" stroke="{OUT}" stroke-width="3"/>'
    bulbs = []
    for i in range(count):
        t = (i + 0.5) / count
        x = (1 - t) ** 2 * x1 + 2 * (1 - t) * t * (x1 + x2) / 2 + t ** 2 * x2
        yy = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + 2 * sag) + t ** 2 * y
        bulbs.append(f'<ellipse cx="{x:.1f}" cy="{yy + 7:.1f}" rx="6" ry="8" fill="{BULBS[i % 4]}" '
                     f'stroke="{OUT}" stroke-width="2"/>')
    return wire + "".join(bulbs)


def _tree(cx, base, height):
    """A fir with three tiers, baubles and a star."""
    tiers = []
    for k in range(3):
        top = base - height + k * height * 0.28
        half = height * (0.22 + 0.1 * k)
        bottom = top + height * 0.42
        tiers.append(f'<path d="M{cx} {top:.0f} L{cx + half:.0f} {bottom:.0f} L{cx - half:.0f} {bottom:.0f} Z" '
                     f'fill="#2e8b57" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')
    baubles = "".join(f'<circle cx="{cx + dx:.0f}" cy="{base - height * dy:.0f}" r="9" fill="{BULBS[i % 4]}" '
                      f'stroke="{OUT}" stroke-width="2"/>'
                      for i, (dx, dy) in enumerate([(-40, 0.2), (30, 0.3), (-15, 0.5), (25, 0.62), (-5, 0.8)]))
    trunk = (f'<rect x="{cx - 16}" y="{base - 6}" width="32" height="40" fill="#8a5a2b" stroke="{OUT}" '
             f'stroke-width="4"/>')
    star = (f'<path d="M{cx} {base - height - 26} l9 18 l20 3 l-15 14 l4 20 l-18 -10 l-18 10 l4 -20 l-15 -14 '
            f'l20 -3 Z" fill="#ffd23f" stroke="{OUT}" stroke-width="3" stroke-linejoin="round"/>')
    return trunk + "".join(tiers) + baubles + star


def festival_theme():
    return _dress(theme_winter(), _garland(0, 540, 90, 40, 12) + _tree(270, 820, 330))


def festival_shelf():
    return _dress(shelf(6), _garland(10, 320, 8, 10, 9))


def festival_skin():
    skin = next(visible for skin_id, visible, _ in skin_svgs() if skin_id == 4)
    hat = (f'<path d="M30 26 Q52 -6 78 16 L70 30 Z" fill="#e23d3d" stroke="{OUT}" stroke-width="3" '
           f'stroke-linejoin="round"/><rect x="26" y="24" width="50" height="10" rx="5" fill="#ffffff" '
           f'stroke="{OUT}" stroke-width="2"/><circle cx="80" cy="15" r="6" fill="#ffffff" stroke="{OUT}" '
           f'stroke-width="2"/>')
    return _dress(skin, hat)


def chest(open_lid):
    """The track's chest of several rewards: red with gold bands; opened, its lid stands up."""
    defs = grad("wood", [(0, "#e8544f"), (1, "#a82424")]) + rgrad("glow", "#fff6b0", "#fff6b0", 0.5, 0.5, 0)
    body = (f'<rect x="14" y="66" width="132" height="74" rx="10" fill="url(#wood)" stroke="{OUT}" stroke-width="5"/>'
            f'<rect x="70" y="66" width="20" height="74" fill="#f5c542" stroke="{OUT}" stroke-width="4"/>')
    if open_lid:
        lid = (f'<ellipse cx="80" cy="62" rx="70" ry="30" fill="url(#glow)"/>'
               f'<path d="M18 60 L30 10 L130 10 L142 60 Z" fill="#7a1717" stroke="{OUT}" stroke-width="5" '
               f'stroke-linejoin="round"/><rect x="16" y="56" width="128" height="14" rx="6" fill="#3a1a10"/>')
    else:
        lid = (f'<path d="M14 70 Q14 24 80 22 Q146 24 146 70 Z" fill="url(#wood)" stroke="{OUT}" stroke-width="5"/>'
               f'<path d="M70 23 L90 23 L90 70 L70 70 Z" fill="#f5c542" stroke="{OUT}" stroke-width="4"/>'
               f'<rect x="68" y="58" width="24" height="26" rx="5" fill="#ffe27a" stroke="{OUT}" stroke-width="4"/>')
    return svg_doc(160, 150, defs, body + lid)


def mart_sack():
    return svg_doc(180, 170, grad("g", [(0, "#f2f6fb"), (1, "#b8c8da")]), "".join([
        f'<path d="M40 60 Q20 160 90 160 Q160 160 140 60 Z" fill="url(#g)" stroke="{OUT}" stroke-width="5"/>',
        f'<path d="M60 62 L50 22 L90 44 L130 22 L120 62 Z" fill="#dfe8f2" stroke="{OUT}" stroke-width="5" '
        'stroke-linejoin="round"/>',
        f'<rect x="52" y="56" width="76" height="14" rx="7" fill="#e23d3d" stroke="{OUT}" stroke-width="3"/>',
        '<path d="M70 110 l10 0 M75 105 l0 10 M105 125 l12 0 M111 119 l0 12" stroke="#7fa4c8" stroke-width="4" '
        'stroke-linecap="round"/>',
    ]))


def mart_crate():
    return svg_doc(180, 170, grad("g", [(0, "#c58a4f"), (1, "#8a5a2b")]), "".join([
        f'<rect x="20" y="50" width="140" height="106" rx="8" fill="url(#g)" stroke="{OUT}" stroke-width="5"/>',
        f'<path d="M20 86 L160 86 M20 120 L160 120" stroke="{OUT}" stroke-width="4"/>',
        f'<ellipse cx="62" cy="44" rx="24" ry="14" fill="#6b3b1f" stroke="{OUT}" stroke-width="4"/>',
        f'<ellipse cx="118" cy="44" rx="24" ry="14" fill="#6b3b1f" stroke="{OUT}" stroke-width="4"/>',
        '<path d="M54 38 q8 -14 16 0 M110 38 q8 -14 16 0" fill="none" stroke="#ffffff" stroke-width="4" '
        'stroke-linecap="round"/>',
    ]))


def mart_sleigh():
    return svg_doc(180, 170, grad("g", [(0, "#e8544f"), (1, "#a82424")]), "".join([
        f'<rect x="40" y="30" width="40" height="40" fill="#3cb44b" stroke="{OUT}" stroke-width="4"/>',
        f'<rect x="84" y="40" width="44" height="30" fill="#3f8efc" stroke="{OUT}" stroke-width="4"/>',
        f'<path d="M24 70 L150 70 Q160 110 120 118 L40 118 Q24 110 24 70 Z" fill="url(#g)" stroke="{OUT}" '
        'stroke-width="5" stroke-linejoin="round"/>',
        f'<path d="M20 140 L150 140 Q172 140 168 118" fill="none" stroke="#f5c542" stroke-width="8" '
        'stroke-linecap="round"/>',
        f'<path d="M50 118 L46 140 M120 118 L124 140" stroke="{OUT}" stroke-width="5"/>',
    ]))


def mart_stocking():
    return svg_doc(180, 170, grad("g", [(0, "#e8544f"), (1, "#a82424")]), "".join([
        f'<path d="M70 40 L120 40 L118 110 Q118 150 80 156 Q40 160 36 134 Q34 114 70 108 Z" fill="url(#g)" '
        f'stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>',
        f'<rect x="62" y="22" width="66" height="26" rx="8" fill="#ffffff" stroke="{OUT}" stroke-width="4"/>',
        f'<path d="M84 72 l8 -8 l8 8 l-8 8 Z" fill="#ffd23f" stroke="{OUT}" stroke-width="3"/>',
        f'<circle cx="140" cy="40" r="12" fill="#3cb44b" stroke="{OUT}" stroke-width="3"/>',
    ]))


def seasonal_pictures():
    yield "Image/ChristmasEvent/chest_close", chest(False)
    yield "Image/ChristmasEvent/chest_open", chest(True)
    yield "Image/ChristmasEvent/badge_passed", badge("#3cb44b", False), 2
    yield "Image/ChristmasEvent/badge_upcoming", badge("#a0703f", False), 2
    # The cards are shown small: half size, like the other reward cards.
    yield "Image/ChristmasShelfAndBg/THEME_GAME_CHRISTMAS_5", festival_theme(), 0.5
    yield "Image/ChristmasShelfAndBg/SHELF_GAME_CHRISTMAS_6", festival_shelf()
    yield "Image/ChristmasShelfAndBg/SKIN_GAME_CHRISTMAS_4", festival_skin(), 1.2
    for number, draw in enumerate([mart_sack, mart_crate, mart_sleigh, mart_stocking], start=1):
        yield f"Image/ChristmasEventMart/mart_{number}", draw()
