"""The duck race's pictures: the racing duck, the water lane and its finish flag, the medals and rank
badges of the first three places, the three prize chests, the race clock's face and arms, and the
home screen's race button."""

from shelves import star_path
from svg import OUT, grad, rgrad, svg_doc

# Gold, silver and bronze: (light, dark) of each place.
PLACES = {1: ("#fff3a0", "#e8a200"), 2: ("#ffffff", "#a9b4c2"), 3: ("#ffd7b0", "#c0773a")}
CHESTS = {"gold": PLACES[1], "silver": PLACES[2], "bronze": PLACES[3]}


def duck():
    """A yellow rubber duck swimming to the right, 140 x 120."""
    defs = rgrad("g", "#fff7a8", "#f7c619", 0.4, 0.35)
    o = f'stroke="{OUT}" stroke-width="5" stroke-linejoin="round"'
    return svg_doc(140, 120, defs, "".join([
        f'<path d="M12 66 q0 44 58 44 q56 0 60 -40 q-18 8 -34 2 q-8 -22 -34 -22 q-28 0 -50 16 z" '
        f'fill="url(#g)" {o}/>',
        f'<circle cx="92" cy="38" r="26" fill="url(#g)" {o}/>',
        f'<path d="M114 40 q22 -2 24 8 q-10 10 -26 4 z" fill="#ff8a1e" {o}/>',
        f'<circle cx="98" cy="32" r="5" fill="{OUT}"/><circle cx="100" cy="30" r="1.8" fill="#ffffff"/>',
        f'<path d="M34 76 q18 14 40 0" fill="none" stroke="#d99e00" stroke-width="5" stroke-linecap="round"/>',
        '<ellipse cx="84" cy="24" rx="8" ry="4" fill="#ffffff" fill-opacity="0.7" transform="rotate(-25 84 24)"/>',
    ]))


def lane():
    """One lane of water, 880 x 120, with a few ripples."""
    defs = grad("w", [(0, "#8fdcf5"), (1, "#3aa6d8")])
    ripples = "".join(
        f'<path d="M{x} {y} q12 -8 24 0 q12 8 24 0" fill="none" stroke="#ffffff" stroke-opacity="0.55" '
        f'stroke-width="4" stroke-linecap="round"/>'
        for x, y in ((90, 40), (260, 84), (430, 36), (600, 80), (760, 44)))
    return svg_doc(880, 120, defs, "".join([
        f'<rect x="3" y="3" width="874" height="114" rx="40" fill="url(#w)" stroke="{OUT}" stroke-width="5"/>',
        ripples,
    ]))


def finish_flag():
    """The checkered finish post, 60 x 140."""
    cells = "".join(
        f'<rect x="{14 + 14 * c}" y="{10 + 14 * r}" width="14" height="14" fill="{OUT if (r + c) % 2 else "#ffffff"}"/>'
        for r in range(3) for c in range(3))
    return svg_doc(60, 140, "", "".join([
        f'<rect x="8" y="6" width="8" height="130" rx="3" fill="#8a5a3a" stroke="{OUT}" stroke-width="3"/>',
        cells,
        f'<rect x="14" y="10" width="42" height="42" fill="none" stroke="{OUT}" stroke-width="3"/>',
    ]))


def medal(place):
    """A medal on its ribbon with the place's number, 160 x 200."""
    light, dark = PLACES[place]
    defs = rgrad("g", light, dark, 0.4, 0.35)
    o = f'stroke="{OUT}" stroke-width="5" stroke-linejoin="round"'
    return svg_doc(160, 200, defs, "".join([
        f'<path d="M40 6 L70 6 L92 92 L62 92 Z" fill="#e23d3d" {o}/>',
        f'<path d="M120 6 L90 6 L68 92 L98 92 Z" fill="#2f86d9" {o}/>',
        f'<circle cx="80" cy="128" r="62" fill="url(#g)" {o}/>',
        f'<circle cx="80" cy="128" r="46" fill="none" stroke="{dark}" stroke-width="5"/>',
        f'<text x="80" y="150" font-family="DejaVu Sans" font-weight="bold" font-size="60" text-anchor="middle" '
        f'fill="{OUT}">{place}</text>',
    ]))


def rank_badge(place):
    """The small place badge at the end of a lane, 90 x 90."""
    light, dark = PLACES[place]
    defs = rgrad("g", light, dark, 0.4, 0.35)
    return svg_doc(90, 90, defs, "".join([
        f'<path d="{star_path(45, 47, 42, 30, points=10)}" fill="url(#g)" stroke="{OUT}" stroke-width="4" '
        f'stroke-linejoin="round"/>',
        f'<text x="45" y="62" font-family="DejaVu Sans" font-weight="bold" font-size="40" text-anchor="middle" '
        f'fill="{OUT}">{place}</text>',
    ]))


def chest(colours):
    """A prize chest with metal bands of the place's colour, 180 x 150."""
    light, dark = colours
    defs = grad("wood", [(0, "#c9804a"), (1, "#8a4f2a")]) + grad("band", [(0, light), (1, dark)])
    o = f'stroke="{OUT}" stroke-width="5" stroke-linejoin="round"'
    return svg_doc(180, 150, defs, "".join([
        f'<path d="M14 60 q0 -52 76 -52 q76 0 76 52 z" fill="url(#wood)" {o}/>',
        f'<rect x="14" y="60" width="152" height="80" rx="8" fill="url(#wood)" {o}/>',
        f'<rect x="34" y="10" width="20" height="130" fill="url(#band)" {o}/>',
        f'<rect x="126" y="10" width="20" height="130" fill="url(#band)" {o}/>',
        f'<rect x="74" y="48" width="32" height="40" rx="6" fill="url(#band)" {o}/>',
        f'<circle cx="90" cy="66" r="5" fill="{OUT}"/>',
    ]))


def clock_face():
    """The race clock's face, 220 x 220, without its arms."""
    defs = grad("rim", [(0, "#ffe07a"), (1, "#e8a200")])
    ticks = "".join(
        f'<rect x="107" y="30" width="6" height="{18 if i % 3 == 0 else 10}" rx="3" fill="{OUT}" '
        f'transform="rotate({i * 30} 110 110)"/>' for i in range(12))
    return svg_doc(220, 220, defs, "".join([
        f'<circle cx="110" cy="110" r="104" fill="url(#rim)" stroke="{OUT}" stroke-width="5"/>',
        '<circle cx="110" cy="110" r="84" fill="#ffffff"/>', ticks,
        f'<circle cx="110" cy="110" r="9" fill="{OUT}"/>',
    ]))


def clock_arm(colour, length):
    """A clock arm pointing up from the bottom centre, 16 wide."""
    return svg_doc(16, length, "", f'<rect x="2" y="2" width="12" height="{length - 4}" rx="6" fill="{colour}" '
                                   f'stroke="{OUT}" stroke-width="2"/>')


def race_button():
    """The home screen's race button: the duck on a blue disc, 200 x 200."""
    defs = rgrad("b", "#a9e4ff", "#2f86d9", 0.4, 0.35)
    inner = duck().split("\n")[2]  # the duck's drawing without its frame
    return svg_doc(200, 200, defs + rgrad("g", "#fff7a8", "#f7c619", 0.4, 0.35), "".join([
        f'<circle cx="100" cy="100" r="94" fill="url(#b)" stroke="{OUT}" stroke-width="5"/>',
        f'<g transform="translate(30 44)">{inner}</g>',
    ]))


def duck_race_pictures():
    yield "UI/DuckRace/duck", duck()
    yield "UI/DuckRace/lane", lane()
    yield "UI/DuckRace/finish", finish_flag()
    for place in PLACES:
        yield f"UI/DuckRace/medal_{place}", medal(place)
        yield f"UI/DuckRace/rank_{place}", rank_badge(place)
    for name, colours in CHESTS.items():
        yield f"UI/DuckRace/chest_{name}", chest(colours)
    yield "UI/DuckRace/clock", clock_face()
    yield "UI/DuckRace/arm_minutes", clock_arm("#4a2e22", 78)
    yield "UI/DuckRace/arm_seconds", clock_arm("#e23d3d", 92)
    yield "UI/DuckRace/button", race_button()
