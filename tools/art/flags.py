"""The flags of the language choice, 96 x 64 with rounded corners and a thin rim: simple, bold
shapes that read at the size of the settings' drop-down."""

from svg import svg_doc

W, H = 96, 64
RIM = "#4a2e22"


def _flag(body):
    clip = f'<clipPath id="c"><rect width="{W}" height="{H}" rx="8"/></clipPath>'
    return svg_doc(W, H, clip, f'<g clip-path="url(#c)">{body}</g>'
                               f'<rect x="1.5" y="1.5" width="{W - 3}" height="{H - 3}" rx="7" fill="none" '
                               f'stroke="{RIM}" stroke-width="3"/>')


def _bands(colours, vertical=True):
    n = len(colours)
    if vertical:
        return "".join(f'<rect x="{W * i / n:.2f}" width="{W / n + 0.5:.2f}" height="{H}" fill="{c}"/>'
                       for i, c in enumerate(colours))
    return "".join(f'<rect y="{H * i / n:.2f}" width="{W}" height="{H / n + 0.5:.2f}" fill="{c}"/>'
                   for i, c in enumerate(colours))


def _star(cx, cy, r, fill):
    from math import cos, pi, sin
    points = []
    for k in range(10):
        radius = r if k % 2 == 0 else r * 0.4
        angle = -pi / 2 + k * pi / 5
        points.append(f"{cx + radius * cos(angle):.2f},{cy + radius * sin(angle):.2f}")
    return f'<polygon points="{" ".join(points)}" fill="{fill}"/>'


def _cross(background, colour, x, width):
    return (f'<rect width="{W}" height="{H}" fill="{background}"/>'
            f'<rect x="{x}" width="{width}" height="{H}" fill="{colour}"/>'
            f'<rect y="{(H - width) / 2}" width="{W}" height="{width}" fill="{colour}"/>')


def flag_pictures():
    flags = {
        "english": (f'<rect width="{W}" height="{H}" fill="#1f3f8f"/>'
                    f'<path d="M0 0L{W} {H}M{W} 0L0 {H}" stroke="#ffffff" stroke-width="12"/>'
                    f'<path d="M0 0L{W} {H}M{W} 0L0 {H}" stroke="#d8232a" stroke-width="4"/>'
                    f'<rect x="38" width="20" height="{H}" fill="#ffffff"/><rect y="22" width="{W}" height="20" '
                    f'fill="#ffffff"/><rect x="42" width="12" height="{H}" fill="#d8232a"/>'
                    f'<rect y="26" width="{W}" height="12" fill="#d8232a"/>'),
        "vietnamese": f'<rect width="{W}" height="{H}" fill="#da251d"/>' + _star(48, 33, 20, "#ffdd00"),
        "japanese": f'<rect width="{W}" height="{H}" fill="#ffffff"/><circle cx="48" cy="32" r="18" fill="#bc002d"/>',
        "french": _bands(["#1f3f8f", "#ffffff", "#e1242c"]),
        "chinese": f'<rect width="{W}" height="{H}" fill="#de2910"/>' + _star(22, 20, 12, "#ffde00"),
        "danish": _cross("#c8102e", "#ffffff", 28, 10),
        "korean": (f'<rect width="{W}" height="{H}" fill="#ffffff"/><circle cx="48" cy="32" r="16" fill="#003478"/>'
                   f'<path d="M32 32a16 16 0 0 1 32 0a8 8 0 0 1-16 0a8 8 0 0 0-16 0z" fill="#cd2e3a"/>'),
        "german": _bands(["#1a1a1a", "#dd0000", "#ffce00"], vertical=False),
        "italian": _bands(["#009246", "#ffffff", "#ce2b37"]),
        "spanish": (f'<rect width="{W}" height="{H}" fill="#aa151b"/>'
                    f'<rect y="16" width="{W}" height="32" fill="#f1bf00"/>'),
        "portuguese": (f'<rect width="{W}" height="{H}" fill="#da291c"/><rect width="38" height="{H}" fill="#046a38"/>'
                       f'<circle cx="38" cy="32" r="12" fill="#ffe900" stroke="#1a1a1a" stroke-width="1.5"/>'),
        "russian": _bands(["#ffffff", "#0039a6", "#d52b1e"], vertical=False),
    }
    for name, body in flags.items():
        yield f"UI/Flags/{name}", _flag(body)
