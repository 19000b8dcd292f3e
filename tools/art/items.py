"""The goods on the shelves: one drawing per item id, 100 x 100 pixels, standing on the bottom edge.

Every drawing keeps the same look: a warm dark outline, a soft vertical gradient on each body and a
white gloss on the upper left. The shapes differ as much as the colours, so two kinds are told
apart by their outline alone (see the hidden pictures, which are the outlines).
"""

from svg import OUT, grad, rgrad, svg_doc

SW = 3.2  # outline width
GLOSS = 'fill="#ffffff" fill-opacity="0.55"'


def body(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{OUT}" stroke-width="{SW}" stroke-linejoin="round" {extra}/>'


def line(d, color=OUT, width=SW, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def rect(x, y, w, h, r, fill, stroke=True):
    s = f'stroke="{OUT}" stroke-width="{SW}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" {s}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=True, extra=""):
    s = f'stroke="{OUT}" stroke-width="{SW}"' if stroke else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {s} {extra}/>'


def gloss(x, y, rx, ry, rot=-20):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" {GLOSS} transform="rotate({rot} {x} {y})"/>'


def cyl_shade(gid, dark, light):
    """A horizontal gradient that makes a flat body read as a cylinder."""
    return grad(gid, [(0, dark), (0.35, light), (0.7, light), (1, dark)], horizontal=True)


# --- the thirty kinds -------------------------------------------------------------------------

def apple():
    defs = rgrad("g", "#ff7a66", "#d3212b", cx=0.38, cy=0.4)
    p = ("M50 30 C38 18 12 24 12 52 C12 78 30 96 42 96 C46 96 48 93 50 93 C52 93 54 96 58 96 "
         "C70 96 88 78 88 52 C88 24 62 18 50 30 Z")
    return defs, "".join([
        body(p, "url(#g)"),
        line("M50 31 C50 22 52 16 56 10", "#6b3d1f", 5),
        body("M55 20 C60 8 76 6 84 12 C78 22 64 26 55 20 Z", "#5cc94f"),
        gloss(30, 46, 6, 11),
    ])


def banana():
    defs = grad("g", [(0, "#fff27a"), (1, "#f2b705")])
    one = ("M20 26 C14 60 40 90 84 82 C90 81 90 73 84 72 C50 74 32 56 30 28 C30 22 21 21 20 26 Z")
    parts = []
    for ang in (-26, -8, 10):
        parts.append(f'<g transform="rotate({ang} 24 26)">{body(one, "url(#g)")}'
                     f'{line("M30 36 C34 58 50 70 76 74", "#d99a00", 2)}</g>')
    art = "".join(parts) + rect(16, 14, 14, 14, 4, "#7a4a22") + gloss(40, 62, 4, 9, -40)
    return defs, f'<g transform="translate(10 12) scale(0.84)">{art}</g>'


def orange_juice():
    defs = grad("g", [(0, "#ffc04d"), (1, "#f07b0c")])
    jug = ("M30 36 L30 88 Q30 96 38 96 L64 96 Q72 96 72 88 L72 36 Q72 28 63 24 L61 16 L41 16 "
           "L39 24 Q30 28 30 36 Z")
    return defs, "".join([
        line("M71 42 C92 42 92 76 71 76", OUT, 12),
        line("M71 42 C92 42 92 76 71 76", "#f59a1c", 6),
        body(jug, "url(#g)"),
        rect(38, 6, 26, 12, 3, "#3cb44b"),
        rect(36, 50, 30, 30, 8, "#fffbe8"),
        ellipse(51, 65, 11, 11, "#ff9a1f"),
        line("M51 55 L51 75 M41 65 L61 65 M44 58 L58 72 M58 58 L44 72", "#ffe0a0", 1.6),
        gloss(36, 40, 3, 8, 0),
    ])


def milk():
    defs = grad("g", [(0, "#ffffff"), (1, "#dfe9f5")])
    return defs, "".join([
        body("M26 42 L50 20 L74 42 Z", "#f4f8ff"),
        rect(44, 8, 12, 14, 2, "#f4f8ff"),
        body("M26 42 L74 42 L74 96 L26 96 Z", "url(#g)"),
        '<rect x="27.6" y="56" width="44.8" height="22" fill="#3f8ee8"/>',
        body("M50 60 C56 68 58 72 50 76 C42 72 44 68 50 60 Z", "#ffffff"),
        gloss(34, 50, 3, 6, 0),
    ])


def cola_can():
    defs = cyl_shade("g", "#a5111d", "#f23a3a") + cyl_shade("s", "#8d96a3", "#eef2f6")
    return defs, "".join([
        rect(30, 12, 40, 84, 9, "url(#g)"),
        '<path d="M31.6 50 C44 40 56 62 68.4 48 L68.4 60 C56 74 44 52 31.6 62 Z" fill="#ffffff"/>',
        rect(32, 10, 36, 8, 4, "url(#s)"),
        rect(32, 88, 36, 8, 4, "url(#s)"),
        line("M44 8 L56 8", OUT, 3),
        gloss(38, 32, 2.5, 12, 0),
    ])


def lemon_soda():
    defs = grad("g", [(0, "#8be07a"), (1, "#2f9a3a")])
    b = ("M28 60 Q28 46 42 40 L43 18 L57 18 L58 40 Q72 46 72 60 L72 90 Q72 96 66 96 L34 96 "
         "Q28 96 28 90 Z")
    return defs, "".join([
        body(b, "url(#g)"),
        rect(41, 6, 18, 14, 3, "#ffd21f"),
        line("M43 9 L43 17 M48 9 L48 17 M53 9 L53 17", "#c99a00", 1.5),
        rect(28, 60, 44, 26, 4, "#fff6a8"),
        ellipse(48, 73, 12, 8, "#ffd21f"),
        '<path d="M58 67 C64 60 70 62 70 62 C68 69 62 70 58 67 Z" fill="#3cb44b"/>',
        gloss(36, 52, 3, 8, 0),
    ])


def cheese():
    return grad("g", [(0, "#ffe066"), (1, "#f7b500")]), "".join([
        body("M84 34 L94 42 L94 96 L84 92 Z", "#e9a100"),
        body("M8 92 L84 34 L84 92 Z", "url(#g)"),
        line("M8 92 L84 34", "#fff3a8", 2.5),
        ellipse(66, 70, 7, 6, "#e09600", False),
        ellipse(48, 82, 5, 4, "#e09600", False),
        ellipse(74, 50, 4, 4, "#e09600", False),
        ellipse(30, 86, 3, 2.5, "#e09600", False),
        ellipse(89, 70, 2, 4, "#c98800", False),
    ])


def bread():
    defs = grad("g", [(0, "#f0a54a"), (0.6, "#d9822b"), (1, "#f6d29a")])
    p = "M10 90 L10 60 C10 28 90 28 90 60 L90 90 Q90 96 84 96 L16 96 Q10 96 10 90 Z"
    return defs, "".join([
        body(p, "url(#g)"),
        line("M28 48 L38 40 M44 44 L56 36 M62 46 L72 40", "#a35a16", 3.5),
        line("M14 74 L86 74", "#f8dcae", 2.5),
        gloss(26, 50, 4, 8, 30),
    ])


def chocolate():
    sq = "".join(rect(33 + 17 * c, 12 + 15 * r, 14, 12, 2, "#7a4524") for r in range(2) for c in range(2))
    return grad("g", [(0, "#9b59c6"), (1, "#6a2d93")]), (
        '<g transform="rotate(-8 50 54)">'
        + rect(28, 8, 44, 50, 4, "#5a301a") + sq
        + body("M28 44 L34 40 L40 46 L46 40 L52 46 L58 40 L64 46 L72 42 L72 94 L28 94 Z", "#d8dde4")
        + body("M28 50 L72 50 L72 94 Q72 96 70 96 L30 96 Q28 96 28 94 Z", "url(#g)")
        + '<rect x="29.6" y="66" width="40.8" height="8" fill="#f2c94c"/>'
        + gloss(36, 20, 2, 6, 0) + '</g>')


def jam():
    gingham = "".join(f'<rect x="{18 + 8 * i}" y="22" width="4" height="20" fill="#ffffff" opacity="0.6"/>'
                      for i in range(8))
    return grad("g", [(0, "#e8415e"), (1, "#a3102e")]), "".join([
        rect(24, 40, 52, 56, 12, "url(#g)"),
        body("M16 36 Q18 22 50 22 Q82 22 84 36 L80 44 Q50 50 20 44 Z", "#e63946"),
        f'<clipPath id="c"><path d="M16 36 Q18 22 50 22 Q82 22 84 36 L80 44 Q50 50 20 44 Z"/></clipPath>'
        f'<g clip-path="url(#c)">{gingham}</g>',
        line("M20 42 Q50 48 80 42", "#fff2d6", 3),
        rect(32, 56, 36, 28, 6, "#fff4dc"),
        body("M50 62 C58 60 62 66 58 74 C56 78 52 80 50 80 C48 80 44 78 42 74 C38 66 42 60 50 62 Z",
             "#e63946"),
        '<path d="M44 62 L50 66 L56 62 L50 58 Z" fill="#3cb44b"/>',
        gloss(30, 54, 3, 8, 0),
    ])


def honey():
    defs = rgrad("g", "#ffd15c", "#d68a00", cx=0.35, cy=0.35)
    return defs, "".join([
        line("M64 40 L84 10", "#8a5a2b", 5),
        ellipse(84, 12, 6, 5, "#c88a3a"),
        ellipse(50, 70, 36, 26, "url(#g)"),
        rect(26, 34, 48, 14, 5, "#e8a317"),
        body("M28 36 Q30 30 50 30 Q70 30 72 36 L72 42 Q66 48 62 42 Q56 52 50 42 Q42 50 38 42 "
             "Q32 46 28 42 Z", "#ffc93c"),
        '<path d="M50 60 L59 65 L59 75 L50 80 L41 75 L41 65 Z" fill="#fff1c1" stroke="#b46d00" '
        'stroke-width="2"/>',
        gloss(28, 64, 4, 8, 20),
    ])


def cereal():
    return grad("g", [(0, "#ffd23f"), (1, "#ff9f1c")]), "".join([
        body("M66 10 L80 18 L80 92 L66 96 Z", "#d97b00"),
        body("M22 10 L36 4 L80 18 L66 10 Z", "#ffe38a"),
        rect(22, 10, 44, 86, 3, "url(#g)"),
        '<rect x="23.6" y="14" width="40.8" height="14" fill="#e63946"/>',
        body("M28 60 L60 60 Q60 80 44 80 Q28 80 28 60 Z", "#3f8ee8"),
        ellipse(36, 56, 5, 4, "#f7b500"), ellipse(46, 54, 5, 4, "#e76f51"), ellipse(54, 57, 5, 4, "#f7b500"),
        line("M44 80 L44 86 M38 86 L50 86", OUT, 2),
        gloss(28, 40, 2, 8, 0),
    ])


def coffee():
    defs = cyl_shade("g", "#2e1a10", "#6b4128") + cyl_shade("l", "#5f3a22", "#a8744a")
    return defs, "".join([
        rect(26, 22, 48, 74, 8, "url(#g)"),
        rect(22, 14, 56, 14, 6, "url(#l)"),
        '<rect x="27.6" y="44" width="44.8" height="30" fill="#f3e3c3"/>',
        line("M27.6 44 L72.4 44 M27.6 74 L72.4 74", "#d4a017", 3),
        ellipse(50, 59, 9, 11, "#6b3d1f", True, 'transform="rotate(25 50 59)"'),
        line("M46 50 C54 56 46 62 54 68", "#f3e3c3", 2.2),
        gloss(34, 34, 2, 7, 0),
    ])


def tea():
    return grad("g", [(0, "#7bd88f"), (1, "#2e9e4f")]), "".join([
        line("M70 44 C78 52 80 60 82 66", "#f7f2e7", 2),
        body("M14 52 L26 40 L88 40 L76 52 Z", "#a6e8b3"),
        body("M76 52 L88 40 L88 84 L76 96 Z", "#22803e"),
        rect(14, 52, 62, 44, 3, "url(#g)"),
        body("M32 66 L56 66 L54 82 Q44 88 34 82 Z", "#ffffff"),
        line("M56 70 C64 70 62 78 55 78", OUT, 2.4),
        line("M40 60 C38 56 42 54 40 50 M48 60 C46 56 50 54 48 50", "#ffffff", 2),
        rect(78, 64, 10, 12, 2, "#f4d35e"),
    ])


def ketchup():
    b = "M34 96 L66 96 Q72 96 72 88 L70 42 Q68 30 58 28 L42 28 Q32 30 30 42 L28 88 Q28 96 34 96 Z"
    return grad("g", [(0, "#ff4d3d"), (1, "#b3121e")]), "".join([
        body("M40 30 L60 30 L54 10 L46 10 Z", "#fdfdfd"),
        rect(45, 4, 10, 8, 3, "#e63946"),
        body(b, "url(#g)"),
        rect(34, 52, 32, 28, 6, "#fff7e6"),
        ellipse(50, 68, 9, 8, "#e63946"),
        '<path d="M44 60 L50 63 L56 60 L50 57 Z" fill="#3cb44b"/>',
        gloss(36, 40, 2.5, 8, 0),
    ])


def mustard():
    return grad("g", [(0, "#ffe14d"), (1, "#e0a800")]), '<g transform="rotate(8 50 54)">' + "".join([
        body("M24 18 L76 18 L62 82 L38 82 Z", "url(#g)"),
        rect(22, 8, 56, 12, 2, "#ffe96b"),
        line("M28 11 L28 17 M36 11 L36 17 M44 11 L44 17 M52 11 L52 17 M60 11 L60 17 M68 11 L68 17",
             "#c99700", 1.8),
        rect(38, 80, 24, 16, 4, "#e63946"),
        '<path d="M30 40 L70 40 L66 58 L34 58 Z" fill="#8b4513"/>',
        gloss(34, 30, 2.5, 7, 10),
    ]) + '</g>'


def soup():
    defs = cyl_shade("s", "#8d96a3", "#eef2f6")
    return defs, "".join([
        rect(16, 44, 68, 52, 8, "#e63946"),
        '<path d="M17.6 50 L82.4 50 L82.4 70 L17.6 70 Z" fill="#fff8ec"/>',
        rect(16, 40, 68, 10, 5, "url(#s)"),
        rect(16, 88, 68, 8, 4, "url(#s)"),
        ellipse(50, 72, 12, 10, "#ff5a3c"),
        '<path d="M43 63 L50 67 L57 63 L50 60 Z" fill="#3cb44b"/>',
        line("M26 58 L40 58 M60 58 L74 58", "#d4a017", 3),
        gloss(24, 80, 2, 5, 0),
    ])


def sardines():
    fish = ('<path d="M30 66 C40 56 58 56 66 66 C58 76 40 76 30 66 Z M66 66 L76 58 L76 74 Z" '
            'fill="#dfe8f2" stroke="#2b5d8a" stroke-width="2"/>')
    return cyl_shade("s", "#8d96a3", "#eef2f6"), "".join([
        rect(8, 60, 84, 34, 16, "url(#s)"),
        rect(8, 50, 84, 34, 16, "#3a86c8"),
        fish,
        '<circle cx="38" cy="64" r="1.8" fill="#2b5d8a"/>',
        ellipse(14, 52, 9, 7, "none", True),
        ellipse(14, 52, 9, 7, "none", False, 'stroke="#d9dee6" stroke-width="2"'),
        gloss(70, 56, 8, 2, 0),
    ])


def pasta():
    tops = [(30 + 5 * i, 8 + (i * 7) % 12) for i in range(9)]
    sticks_out = "".join(line(f"M{x} {y} L{x} 30", OUT, 4.6) for x, y in tops)
    sticks = "".join(line(f"M{x} {y} L{x} 62", "#f4c542", 2.8) for x, y in tops)
    return "", "".join([
        sticks_out, sticks,
        rect(26, 26, 48, 70, 5, "#ffffff", True).replace('fill="#ffffff"', 'fill="#ffffff" fill-opacity="0.35"'),
        '<rect x="27.6" y="64" width="44.8" height="30" fill="#2f6fd1"/>',
        line("M26 64 L74 64", OUT, 2),
        ellipse(50, 79, 13, 7, "#ffd23f", False),
        line("M38 79 L62 79", "#2f6fd1", 1.6),
        gloss(32, 36, 1.6, 7, 0),
    ])


def rice():
    sack = ("M24 96 Q12 96 14 80 L20 48 Q22 38 34 36 L40 28 L34 16 Q50 24 66 16 L60 28 L66 36 "
            "Q78 38 80 48 L86 80 Q88 96 76 96 Z")
    grains = "".join(ellipse(x, y, 2.6, 1.6, "#ffffff", False, f'transform="rotate({r} {x} {y})"')
                     for x, y, r in ((8, 94, 20), (14, 96, -10), (90, 95, 30), (84, 97, -20)))
    return grad("g", [(0, "#f1d9a7"), (1, "#c9a266")]), "".join([
        body(sack, "url(#g)"),
        line("M36 30 Q50 36 64 30", "#8a5a2b", 4),
        rect(32, 54, 36, 28, 6, "#ffffff"),
        body("M38 66 L62 66 Q62 78 50 78 Q38 78 38 66 Z", "#e07a5f"),
        ellipse(50, 64, 10, 4, "#ffffff"),
        grains,
        gloss(26, 56, 3, 8, 10),
    ])


def cookie_jar():
    cookie = lambda x, y: (ellipse(x, y, 11, 7, "#d08a3c") + f'<circle cx="{x - 4}" cy="{y - 1}" r="1.6" fill="#4a2a12"/>'
                           f'<circle cx="{x + 3}" cy="{y + 2}" r="1.6" fill="#4a2a12"/>')
    return "", "".join([
        rect(16, 36, 68, 60, 16, "#dff3fb"),
        cookie(36, 84), cookie(62, 84), cookie(50, 72), cookie(34, 62), cookie(64, 62),
        rect(16, 36, 68, 60, 16, "#bfe6f7").replace('fill="#bfe6f7"', 'fill="#bfe6f7" fill-opacity="0.35"'),
        body("M14 40 Q14 26 50 26 Q86 26 86 40 Z", "#e63946"),
        ellipse(50, 20, 8, 6, "#e63946"),
        gloss(24, 56, 3, 12, 0),
    ])


def popcorn():
    puffs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff6d8" stroke="{OUT}" stroke-width="2.4"/>'
                    for x, y, r in ((28, 38, 9), (42, 30, 10), (58, 30, 10), (72, 38, 9), (50, 20, 9),
                                    (36, 22, 7), (64, 22, 7)))
    stripes = "".join(f'<path d="M{24 + 14 * i} 42 L{34 + 10 * i} 96 L{39 + 10 * i} 96 L{31 + 14 * i} 42 Z" '
                      f'fill="#ffffff"/>' for i in range(4))
    return "", "".join([
        puffs,
        body("M20 42 L80 42 L70 96 L30 96 Z", "#e63946"),
        f'<clipPath id="c"><path d="M20 42 L80 42 L70 96 L30 96 Z"/></clipPath><g clip-path="url(#c)">{stripes}</g>',
        body("M20 42 L80 42 L70 96 L30 96 Z", "none"),
        rect(18, 40, 64, 8, 3, "#ffd23f"),
    ])


def ice_cream():
    return grad("g", [(0, "#ffd1e3"), (1, "#f28ab2")]), "".join([
        body("M22 40 L78 40 L74 96 L26 96 Z", "url(#g)"),
        rect(16, 30, 68, 14, 6, "#ff7eb0"),
        rect(30, 56, 40, 30, 8, "#fff8fb"),
        '<path d="M40 70 L50 86 L60 70 Z" fill="#e0a060" stroke="#9a5a22" stroke-width="1.6"/>',
        '<circle cx="50" cy="66" r="9" fill="#8b5a3c"/>',
        '<circle cx="47" cy="63" r="3" fill="#b88566"/>',
        gloss(28, 50, 2.5, 7, 0),
    ])


def yogurt():
    return "", "".join([
        line("M60 40 L82 8", OUT, 7), line("M60 40 L82 8", "#dfe5ec", 3.5),
        ellipse(84, 7, 5, 4, "#dfe5ec"),
        body("M30 46 L70 46 L64 96 L36 96 Z", "#ffffff"),
        '<path d="M32 62 L68 62 L66.4 76 L33.6 76 Z" fill="#5aa9e6"/>',
        '<circle cx="50" cy="69" r="5" fill="#e63946"/>',
        rect(26, 42, 48, 8, 3, "#c9d3de"),
        body("M26 44 C20 34 30 24 44 28 C40 34 38 40 36 44 Z", "#c9d3de"),
    ])


def soap():
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e6f6ff" fill-opacity="0.7" stroke="#4a8fc4" '
                      f'stroke-width="2"/><circle cx="{x - r / 3}" cy="{y - r / 3}" r="{r / 4}" fill="#ffffff"/>'
                      for x, y, r in ((30, 40, 9), (54, 26, 12), (74, 44, 7), (44, 12, 6)))
    return grad("g", [(0, "#ffb3d1"), (1, "#ff7eb0")]), "".join([
        bubbles,
        rect(10, 64, 80, 32, 14, "#e05a93"),
        rect(10, 56, 80, 30, 14, "url(#g)"),
        ellipse(50, 71, 20, 7, "#ffd1e3", False),
        gloss(24, 62, 6, 2, 0),
    ])


def shampoo():
    return grad("g", [(0, "#9b7bea"), (1, "#5b3cc4")]), "".join([
        rect(46, 12, 8, 22, 2, "#f0f0f0"),
        body("M46 12 L72 12 L72 18 L46 18 Z", "#f0f0f0"),
        rect(40, 30, 20, 12, 3, "#f0f0f0"),
        rect(28, 40, 44, 56, 16, "url(#g)"),
        rect(34, 56, 32, 26, 6, "#f4efff"),
        body("M50 60 C56 68 58 72 50 78 C42 72 44 68 50 60 Z", "#5ec8e5"),
        gloss(36, 52, 3, 8, 0),
    ])


def toothpaste():
    return "", '<g transform="rotate(-18 50 62)">' + "".join([
        line("M84 48 C90 40 84 34 78 38 C72 42 76 30 86 30", OUT, 8),
        line("M84 48 C90 40 84 34 78 38 C72 42 76 30 86 30", "#ffffff", 4.5),
        line("M84 48 C90 40 84 34 78 38 C72 42 76 30 86 30", "#4aa3df", 1.5),
        body("M8 56 L70 50 L70 78 L8 72 Z", "#ffffff"),
        '<path d="M10 62 L68 58 L68 66 L10 68 Z" fill="#2f6fd1"/>',
        rect(4, 52, 8, 24, 1, "#e3ecf7"),
        rect(68, 54, 14, 20, 3, "#2f6fd1"),
        line("M12 56 L12 72", "#9fb3c8", 1.5),
    ]) + '</g>'


def sponge():
    holes = "".join(ellipse(x, y, rx, ry, "#e0a800", False)
                    for x, y, rx, ry in ((38, 50, 4, 3), (58, 44, 3, 2.5), (48, 66, 5, 3.5), (64, 72, 3, 3),
                                         (36, 80, 3.5, 2.5), (56, 86, 3, 2)))
    wavy = "M28 30 Q24 46 28 62 Q32 78 28 96 L74 96 Q70 78 74 62 Q78 46 74 30 Z"
    return grad("g", [(0, "#fff07a"), (1, "#f5c400")]), "".join([
        body(wavy, "url(#g)"),
        body("M24 14 L78 14 L76 32 L26 32 Z", "#3cb44b"),
        line("M30 20 L40 26 M44 20 L54 26 M58 20 L68 26", "#2a8a37", 2),
        holes,
    ])


def candle():
    return rgrad("glow", "#fff3a0", "#fff3a0", cx=0.5, cy=0.5, o2=0), "".join([
        '<circle cx="50" cy="22" r="20" fill="url(#glow)"/>',
        body("M50 6 C58 18 60 26 50 34 C40 26 42 18 50 6 Z", "#ff9f1c"),
        '<path d="M50 16 C54 22 54 28 50 31 C46 28 46 22 50 16 Z" fill="#ffe14d"/>',
        line("M50 34 L50 40", OUT, 2.5),
        rect(30, 40, 40, 56, 6, "#fff3d6"),
        body("M30 46 Q30 40 36 40 L64 40 Q70 40 70 46 L70 52 Q66 58 62 50 Q58 62 54 50 Q48 56 44 50 "
             "Q38 60 34 50 Q32 54 30 52 Z", "#fffaf0"),
        '<rect x="31.6" y="76" width="36.8" height="8" fill="#e07a5f"/>',
        gloss(36, 64, 2.5, 8, 0),
    ])


def duck():
    defs = rgrad("g", "#fff27a", "#f5c400", cx=0.4, cy=0.35)
    return defs, "".join([
        body("M12 70 C12 56 26 52 40 58 C44 58 50 58 60 56 C78 52 90 62 88 76 C86 90 70 96 50 96 "
             "C26 96 12 86 12 70 Z", "url(#g)"),
        ellipse(38, 38, 20, 19, "url(#g)"),
        body("M56 40 C66 36 74 40 72 46 C66 48 60 48 55 46 Z", "#ff8c1a"),
        '<circle cx="44" cy="34" r="3.5" fill="#2a1a10"/><circle cx="45.2" cy="32.8" r="1.2" fill="#fff"/>',
        line("M52 68 C60 64 72 66 76 74", "#e0a800", 3),
        gloss(28, 30, 3, 6, -30),
    ])


ITEMS = [apple, banana, orange_juice, milk, cola_can, lemon_soda, cheese, bread, chocolate, jam, honey,
         cereal, coffee, tea, ketchup, mustard, soup, sardines, pasta, rice, cookie_jar, popcorn, ice_cream,
         yogurt, soap, shampoo, toothpaste, sponge, candle, duck]

# The hidden look: the item's outline filled in one dusky colour with a light rim, and a question mark.
HIDDEN_FILTER = """<filter id="hide" x="-5%" y="-5%" width="110%" height="110%">
<feMorphology in="SourceAlpha" operator="dilate" radius="2" result="wide"/>
<feFlood flood-color="#f6ead2" result="rimColour"/><feComposite in="rimColour" in2="wide" operator="in" result="rim"/>
<feFlood flood-color="#5a4c8c" result="fillColour"/><feComposite in="fillColour" in2="SourceAlpha" operator="in" result="fill"/>
<feMerge><feMergeNode in="rim"/><feMergeNode in="fill"/></feMerge></filter>"""

QUESTION_MARK = (
    '<circle cx="50" cy="62" r="17" fill="#fff6e0" stroke="#3b2f63" stroke-width="2.5"/>'
    '<path d="M43 57 C43 48 57 48 57 56 C57 62 50 62 50 68" fill="none" stroke="#5a4c8c" '
    'stroke-width="5" stroke-linecap="round"/><circle cx="50" cy="74.5" r="3.2" fill="#5a4c8c"/>')


def item_svgs():
    """(item number, visible picture, hidden picture) for every kind, numbered from 1."""
    out = []
    for number, draw in enumerate(ITEMS, start=1):
        defs, art = draw()
        visible = svg_doc(100, 100, defs, art)
        hidden = svg_doc(100, 100, defs + HIDDEN_FILTER, f'<g filter="url(#hide)">{art}</g>' + QUESTION_MARK)
        out.append((number, visible, hidden))
    return out


# Item skins: another look for one kind of goods, the same outline in other colours and a sparkle
# at the top right that marks it as a collected look. skin id: (item number, hue turn in degrees,
# saturation).
SKINS = {
    1: (1, 95, 1.0),     # green apple
    2: (5, 200, 1.0),    # berry cola
    3: (6, 170, 1.1),    # rose soda
    4: (30, 300, 1.0),   # pink duck
    5: (22, 210, 1.0),   # blue-striped popcorn
    6: (26, 280, 1.0),   # teal shampoo
    7: (23, 120, 1.0),   # mint ice cream
    8: (13, 180, 1.6),   # ocean coffee tin
    9: (9, 160, 1.0),    # mint chocolate
    10: (25, 120, 1.0),  # lime soap
    11: (12, 200, 1.0),  # blueberry cereal
    12: (29, 260, 1.2),  # lilac candle
}

SKIN_SPARKLE = ('<path d="M88 4 L91 13 L100 16 L91 19 L88 28 L85 19 L76 16 L85 13 Z" fill="#fff6c0" '
                f'stroke="{OUT}" stroke-width="2" stroke-linejoin="round"/>')


def skin_svgs():
    """(skin id, picture, hidden picture) for every item skin."""
    out = []
    for skin_id, (number, hue, saturation) in SKINS.items():
        defs, art = ITEMS[number - 1]()
        recolour = (f'<filter id="skin" color-interpolation-filters="sRGB"><feColorMatrix type="hueRotate" '
                    f'values="{hue}"/><feColorMatrix type="saturate" values="{saturation}"/></filter>')
        look = f'<g filter="url(#skin)">{art}</g>'
        out.append((skin_id, svg_doc(100, 100, defs + recolour, look + SKIN_SPARKLE),
                    svg_doc(100, 100, defs + recolour + HIDDEN_FILTER, f'<g filter="url(#hide)">{look}</g>' + QUESTION_MARK)))
    return out
