"""Pictures of the daily features: the daily bonus's day-7 gift and claimed tick, the lucky wheel
(its face, hub and pointer) and the VIP crown.

The wheel's eight sectors sit where the wheel popup places its slots: slot k is centred at
110 - 45k degrees (counter-clockwise from the right), so a wheel turned by the slot's angle brings
it under the pointer at the top.
"""

import math

from shelves import star_path
from svg import OUT, grad, rgrad, svg_doc

WHEEL_COLOURS = ["#ff8a65", "#ffd54f", "#81c784", "#64b5f6", "#ba68c8", "#4dd0e1", "#f06292", "#aed581"]


def _point(c, r, degrees):
    a = math.radians(degrees)
    return c + r * math.cos(a), c - r * math.sin(a)


def wheel():
    """The wheel's face, 440 x 440 (drawn at twice that size)."""
    c, r = 220, 206
    parts = [f'<circle cx="{c}" cy="{c}" r="216" fill="#c0392b" stroke="{OUT}" stroke-width="6"/>']
    for k, colour in enumerate(WHEEL_COLOURS):
        centre = 110 - 45 * k
        x1, y1 = _point(c, r, centre + 22.5)
        x2, y2 = _point(c, r, centre - 22.5)
        parts.append(f'<path d="M{c} {c} L{x1:.2f} {y1:.2f} A{r} {r} 0 0 1 {x2:.2f} {y2:.2f} Z" fill="{colour}" '
                     f'stroke="#fff8ea" stroke-width="4" stroke-linejoin="round"/>')
    for k in range(8):
        x, y = _point(c, 211, 132.5 - 45 * k)
        parts.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="6" fill="#ffe066" stroke="{OUT}" stroke-width="2"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{OUT}" stroke-width="3"/>')
    return svg_doc(440, 440, "", "".join(parts))


def hub():
    """The wheel's hub, 150 x 150."""
    defs = rgrad("g", "#fff3a0", "#f0a500", 0.4, 0.35)
    return svg_doc(150, 150, defs, "".join([
        f'<circle cx="75" cy="75" r="66" fill="url(#g)" stroke="{OUT}" stroke-width="5"/>',
        f'<path d="{star_path(75, 77, 36, 16)}" fill="#ffffff" fill-opacity="0.85" stroke="#c98200" '
        f'stroke-width="3" stroke-linejoin="round"/>',
    ]))


def pointer():
    """The pointer over the wheel's top, pointing down, 110 x 140."""
    defs = grad("g", [(0, "#ff7a6b"), (1, "#c62828")])
    return svg_doc(110, 140, defs, "".join([
        f'<path d="M55 134 L12 44 A46 46 0 1 1 98 44 Z" fill="url(#g)" stroke="{OUT}" stroke-width="5" '
        f'stroke-linejoin="round"/>',
        '<circle cx="55" cy="42" r="16" fill="#fff8ea" stroke="#8e1b1b" stroke-width="3"/>',
    ]))


def gift():
    """The day-7 gift: a big wrapped box with a bow and sparkles, 230 x 200."""
    defs = grad("g", [(0, "#b388ff"), (1, "#6a3fd1")]) + grad("l", [(0, "#c9a6ff"), (1, "#8c5ce6")])
    o = f'stroke="{OUT}" stroke-width="5" stroke-linejoin="round"'
    return svg_doc(230, 200, defs, "".join([
        f'<rect x="40" y="88" width="150" height="104" rx="10" fill="url(#g)" {o}/>',
        f'<rect x="30" y="62" width="170" height="36" rx="8" fill="url(#l)" {o}/>',
        f'<rect x="104" y="62" width="22" height="130" fill="#ffd54f" stroke="{OUT}" stroke-width="4"/>',
        f'<path d="M115 62 C92 20 56 26 66 50 C72 64 98 62 115 62 Z" fill="#ffca28" {o}/>',
        f'<path d="M115 62 C138 20 174 26 164 50 C158 64 132 62 115 62 Z" fill="#ffca28" {o}/>',
        f'<circle cx="115" cy="60" r="10" fill="#ffb300" stroke="{OUT}" stroke-width="4"/>',
        f'<path d="{star_path(28, 28, 14, 5)}" fill="#fff59d" stroke="#f9a825" stroke-width="2"/>',
        f'<path d="{star_path(205, 40, 11, 4)}" fill="#fff59d" stroke="#f9a825" stroke-width="2"/>',
        f'<path d="{star_path(200, 150, 9, 3.5)}" fill="#fff59d" stroke="#f9a825" stroke-width="2"/>',
        '<rect x="50" y="96" width="44" height="10" rx="5" fill="#ffffff" fill-opacity="0.45"/>',
    ]))


def tick():
    """The claimed tick, 120 x 120."""
    defs = rgrad("g", "#b9f6a0", "#3cb44b", 0.4, 0.35)
    return svg_doc(120, 120, defs, "".join([
        f'<circle cx="60" cy="60" r="52" fill="url(#g)" stroke="{OUT}" stroke-width="5"/>',
        f'<path d="M34 62 L52 80 L88 40" fill="none" stroke="{OUT}" stroke-width="16" stroke-linecap="round" '
        f'stroke-linejoin="round"/>',
        '<path d="M34 62 L52 80 L88 40" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
    ]))


def crown():
    """The VIP crown with its jewels, 360 x 300."""
    defs = grad("g", [(0, "#fff3a0"), (1, "#f0a500")])
    o = f'stroke="{OUT}" stroke-width="6" stroke-linejoin="round"'
    return svg_doc(360, 300, defs, "".join([
        f'<path d="M40 230 L26 80 L112 150 L180 40 L248 150 L334 80 L320 230 Z" fill="url(#g)" {o}/>',
        f'<rect x="36" y="222" width="288" height="48" rx="12" fill="#f0a500" {o}/>',
        f'<circle cx="26" cy="76" r="16" fill="#e53935" {o}/>',
        f'<circle cx="180" cy="36" r="18" fill="#1e88e5" {o}/>',
        f'<circle cx="334" cy="76" r="16" fill="#e53935" {o}/>',
        f'<circle cx="180" cy="176" r="26" fill="#43a047" {o}/>',
        f'<text x="180" y="258" font-family="DejaVu Sans" font-weight="bold" font-size="34" fill="{OUT}" '
        f'text-anchor="middle">VIP</text>',
        '<path d="M70 120 L84 200" stroke="#ffffff" stroke-opacity="0.55" stroke-width="10" stroke-linecap="round"/>',
    ]))


def feature_pictures():
    yield "Image/DailyBonus/combo_day7", gift()
    yield "Image/DailyBonus/tick", tick()
    yield "Image/SpinWheel/wheel", wheel(), 2
    yield "Image/SpinWheel/hub", hub()
    yield "Image/SpinWheel/pointer", pointer()
    yield "Image/Vip/vip_crown", crown()
