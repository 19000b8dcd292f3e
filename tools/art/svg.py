"""Small helpers shared by the drawings: the document frame, gradients and the outline colour."""

OUT = "#4a2e22"  # the warm dark outline every picture uses


def svg_doc(width, height, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def grad(gid, stops, horizontal=False):
    """A linear gradient, top to bottom (or left to right); stops are (offset, colour) pairs."""
    x2, y2 = ("1", "0") if horizontal else ("0", "1")
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rgrad(gid, inner, outer, cx=0.5, cy=0.5, o2=1):
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="0.7">'
            f'<stop offset="0" stop-color="{inner}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="{o2}"/></radialGradient>')


def plus_badge(cx, cy, r):
    """The green "more" badge with a white plus."""
    a = r * 0.58
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#3cb44b" stroke="{OUT}" stroke-width="{3 if r < 17 else 4}"/>'
            f'<path d="M{cx} {cy - a:.1f} L{cx} {cy + a:.1f} M{cx - a:.1f} {cy} L{cx + a:.1f} {cy}" stroke="#ffffff" '
            f'stroke-width="{5 if r < 17 else 6}" stroke-linecap="round"/>')


def clock_face(cx, cy, r, rim="url(#g)"):
    """A clock: a rim (a fill or gradient), a white face and two hands."""
    face = r * 0.74
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{rim}" stroke="{OUT}" stroke-width="4"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{face:.1f}" fill="#ffffff"/>'
            f'<path d="M{cx} {cy} L{cx} {cy - face * 0.68:.1f} M{cx} {cy} L{cx + face * 0.48:.1f} {cy + face * 0.26:.1f}" '
            f'stroke="{OUT}" stroke-width="6" stroke-linecap="round"/>')
