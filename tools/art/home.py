"""The home screen's pictures: the bottom bar's tab icons and the shop's bundle icons."""

import math

from scenes import coin
from shelves import star_path
from svg import OUT, grad, rgrad, svg_doc

O = f'stroke="{OUT}" stroke-width="6" stroke-linejoin="round"'


def tab_home():
    defs = grad("r", [(0, "#ff7a6b"), (1, "#d9412f")]) + grad("w", [(0, "#fff6e0"), (1, "#f3d9a8")])
    return svg_doc(192, 192, defs, "".join([
        f'<rect x="42" y="86" width="108" height="86" rx="10" fill="url(#w)" {O}/>',
        f'<path d="M20 96 L96 26 L172 96 Z" fill="url(#r)" {O}/>',
        f'<rect x="126" y="34" width="20" height="40" rx="4" fill="#b8562f" {O}/>',
        f'<rect x="80" y="118" width="34" height="54" rx="8" fill="#9c5e2a" {O}/>',
        '<circle cx="106" cy="146" r="4" fill="#ffd166"/>',
        '<path d="M52 92 L96 52" stroke="#ffffff" stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>',
    ]))


def tab_shop():
    defs = grad("b", [(0, "#ffb347"), (1, "#f07b16")])
    return svg_doc(192, 192, defs, "".join([
        f'<path d="M66 70 q0 -44 30 -44 q30 0 30 44" fill="none" stroke="{OUT}" stroke-width="12" stroke-linecap="round"/>',
        '<path d="M66 70 q0 -44 30 -44 q30 0 30 44" fill="none" stroke="#ffe0a8" stroke-width="5" stroke-linecap="round"/>',
        f'<path d="M30 68 L162 68 L150 172 L42 172 Z" fill="url(#b)" {O}/>',
        f'<path d="{star_path(96, 120, 30, 13)}" fill="#fff3a0" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>',
        '<path d="M44 82 L56 160" stroke="#ffffff" stroke-opacity="0.5" stroke-width="8" stroke-linecap="round"/>',
    ]))


def tab_skin():
    defs = grad("p", [(0, "#e6a862"), (1, "#9c5e2a")])
    return svg_doc(192, 192, defs, "".join([
        f'<rect x="18" y="30" width="156" height="140" rx="14" fill="#f6e3c2" {O}/>',
        f'<rect x="18" y="92" width="156" height="16" fill="url(#p)" {O}/>',
        f'<rect x="18" y="156" width="156" height="16" fill="url(#p)" {O}/>',
        f'<rect x="34" y="46" width="34" height="46" rx="6" fill="#5aa0e6" {O}/>',
        f'<circle cx="98" cy="70" r="22" fill="#ff6b6b" {O}/>',
        f'<rect x="126" y="56" width="32" height="36" rx="6" fill="#8bd45b" {O}/>',
        f'<rect x="40" y="118" width="44" height="38" rx="8" fill="#ffd166" {O}/>',
        f'<path d="M104 156 L122 114 L140 156 Z" fill="#c08ae8" {O}/>',
    ]))


def tab_collection():
    defs = grad("c", [(0, "#9d8cff"), (1, "#5b46d6")])
    return svg_doc(192, 192, defs, "".join([
        f'<rect x="34" y="22" width="128" height="150" rx="14" fill="#3d2f9e" {O}/>',
        f'<rect x="28" y="18" width="128" height="150" rx="14" fill="url(#c)" {O}/>',
        f'<rect x="28" y="18" width="24" height="150" rx="8" fill="#4836b8" {O}/>',
        f'<path d="{star_path(100, 90, 38, 16)}" fill="#ffd84a" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>',
        '<rect x="70" y="140" width="60" height="10" rx="5" fill="#ffffff" fill-opacity="0.6"/>',
    ]))


def tab_leaderboard():
    defs = rgrad("g", "#fff3a0", "#f0a500", 0.4, 0.3)
    return svg_doc(192, 192, defs, "".join([
        f'<path d="M52 44 q-40 0 -34 34 q6 26 40 30" fill="none" stroke="{OUT}" stroke-width="14" stroke-linecap="round"/>',
        f'<path d="M140 44 q40 0 34 34 q-6 26 -40 30" fill="none" stroke="{OUT}" stroke-width="14" stroke-linecap="round"/>',
        '<path d="M52 44 q-40 0 -34 34 q6 26 40 30" fill="none" stroke="#f5b400" stroke-width="7" stroke-linecap="round"/>',
        '<path d="M140 44 q40 0 34 34 q-6 26 -40 30" fill="none" stroke="#f5b400" stroke-width="7" stroke-linecap="round"/>',
        f'<path d="M44 26 L148 26 L140 96 q-8 36 -44 40 q-36 -4 -44 -40 Z" fill="url(#g)" {O}/>',
        f'<rect x="84" y="132" width="24" height="20" fill="#d08a00" {O}/>',
        f'<rect x="56" y="150" width="80" height="26" rx="8" fill="#9c5e2a" {O}/>',
        f'<path d="{star_path(96, 74, 22, 10)}" fill="#ffffff" fill-opacity="0.85"/>',
    ]))


def gear_path(cx, cy, outer, inner, teeth):
    """A gear's outline: `teeth` flat-topped teeth between the radii `inner` and `outer`."""
    points = []
    for i in range(teeth):
        base = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for frac, r in ((0.0, inner), (0.12, outer), (0.38, outer), (0.5, inner)):
            a = base + frac * step
            points.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(points) + " Z"


def settings_icon():
    defs = grad("g", [(0, "#c9d3e0"), (1, "#7d8ba1")])
    return svg_doc(192, 192, defs, "".join([
        f'<path d="{gear_path(96, 96, 84, 62, 8)}" fill="url(#g)" {O}/>',
        f'<circle cx="96" cy="96" r="30" fill="#f6e3c2" {O}/>',
        '<path d="M52 60 q20 -26 52 -30" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>',
    ]))


def account_icon():
    defs = grad("a", [(0, "#7fe0d8"), (1, "#1f9e96")]) + grad("f", [(0, "#ffe2c4"), (1, "#f4bf8f")])
    return svg_doc(192, 192, defs, "".join([
        f'<path d="M26 176 q0 -66 70 -66 q70 0 70 66 Z" fill="url(#a)" {O}/>',
        f'<circle cx="96" cy="66" r="40" fill="url(#f)" {O}/>',
        '<path d="M70 50 q10 -16 30 -18" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="7" stroke-linecap="round"/>',
        '<path d="M50 150 q8 -18 26 -24" fill="none" stroke="#ffffff" stroke-opacity="0.5" stroke-width="7" stroke-linecap="round"/>',
    ]))


def gift(top, bottom, ribbon):
    defs = grad("b", [(0, top), (1, bottom)])
    return svg_doc(192, 192, defs, "".join([
        f'<rect x="30" y="80" width="132" height="94" rx="10" fill="url(#b)" {O}/>',
        f'<rect x="20" y="56" width="152" height="34" rx="8" fill="url(#b)" {O}/>',
        f'<rect x="84" y="56" width="24" height="118" fill="{ribbon}" {O}/>',
        f'<path d="M96 56 q-46 -40 -52 -6 q-2 14 52 6 Z" fill="{ribbon}" {O}/>',
        f'<path d="M96 56 q46 -40 52 -6 q2 14 -52 6 Z" fill="{ribbon}" {O}/>',
        '<path d="M40 98 L40 160" stroke="#ffffff" stroke-opacity="0.45" stroke-width="8" stroke-linecap="round"/>',
    ]))


def no_ads():
    defs = grad("s", [(0, "#7fd0ff"), (1, "#2f86d9")])
    return svg_doc(192, 192, defs, "".join([
        f'<rect x="22" y="40" width="148" height="104" rx="14" fill="url(#s)" {O}/>',
        f'<rect x="70" y="144" width="52" height="20" fill="#6b4128" {O}/>',
        '<text x="96" y="112" font-family="DejaVu Sans" font-weight="bold" font-size="52" text-anchor="middle" '
        'fill="#ffffff">AD</text>',
        '<circle cx="96" cy="92" r="70" fill="none" stroke="#e23d3d" stroke-width="14"/>',
        '<path d="M46 142 L146 42" stroke="#e23d3d" stroke-width="14" stroke-linecap="round"/>',
    ]))


def flash():
    return svg_doc(192, 192, "", "".join([
        f'<path d="M112 10 L44 106 L90 106 L72 182 L150 78 L102 78 Z" fill="#ffd84a" {O}/>',
        '<path d="M104 30 L62 96" stroke="#ffffff" stroke-opacity="0.7" stroke-width="8" stroke-linecap="round"/>',
    ]))


def coin_pile(count):
    """One to four coins stacked a little apart."""
    one = coin()
    inner = one[one.index("<circle"):one.rindex("</svg>")]
    defs = rgrad("g", "#fff3a0", "#f0a500", 0.4, 0.35)
    places = [(48, 60), (0, 60), (96, 60), (48, 10)][:count] if count > 1 else [(48, 48)]
    body = "".join(f'<g transform="translate({x} {y})">{inner}</g>' for x, y in places)
    return svg_doc(192, 192, defs, body)


def frame_title():
    defs = grad("t", [(0, "#ff8a5c"), (1, "#e0503a")])
    return svg_doc(600, 90, defs, "".join([
        f'<rect x="3" y="3" width="594" height="84" rx="30" fill="url(#t)" stroke="{OUT}" stroke-width="5"/>',
        '<rect x="24" y="12" width="552" height="16" rx="8" fill="#ffffff" fill-opacity="0.35"/>',
    ]))


def frame_bg():
    defs = grad("f", [(0, "#fff4d6"), (1, "#ffd98a")])
    dots = "".join(f'<circle cx="{40 + 80 * i}" cy="{60 + 80 * j}" r="10" fill="#ffffff" fill-opacity="0.35"/>'
                   for i in range(12) for j in range(3))
    return svg_doc(960, 280, defs, "".join([
        f'<rect x="3" y="3" width="954" height="274" rx="28" fill="url(#f)" stroke="#e0a040" stroke-width="5"/>',
        dots,
    ]))


def home_pictures():
    yield "Image/Shop/frame_title", frame_title()
    yield "Image/Shop/frame_bg", frame_bg()
    yield "UI/Icons/tab_home", tab_home()
    yield "UI/Icons/tab_shop", tab_shop()
    yield "UI/Icons/tab_skin", tab_skin()
    yield "UI/Icons/tab_collection", tab_collection()
    yield "UI/Icons/tab_leaderboard", tab_leaderboard()
    yield "UI/Icons/settings", settings_icon()
    yield "UI/Icons/account", account_icon()
    yield "Image/Shop/icon_removeads", no_ads()
    yield "Image/Shop/icon_flashsale1", flash()
    for number in range(1, 5):
        yield f"Image/Shop/icon_coinpack{number}", coin_pile(number)
    gifts = {"generalpack1": ("#8fd4ff", "#2f86d9", "#ffd84a"), "generalpack2": ("#ff9ab0", "#e0506f", "#ffd84a"),
             "generalpack3": ("#b6f07a", "#3cb44b", "#ff6b6b"), "generalpack4": ("#c9a8ff", "#7b52d9", "#ffd84a"),
             "generalpack5": ("#ffd166", "#f07b16", "#e23d3d"), "generalpack6": ("#7fe0d8", "#1f9e96", "#ffd84a"),
             "timeuppack": ("#8fd4ff", "#2f86d9", "#ff6b6b"), "welcomepack": ("#ff9ab0", "#e0506f", "#7fe0d8")}
    for pack, (top, bottom, ribbon) in gifts.items():
        yield f"Image/Shop/icon_{pack}", gift(top, bottom, ribbon)
