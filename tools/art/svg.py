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
