"""Writes every SVG drawing of the game's art, one file per picture at its resource path
(svg/Items/item_01.svg becomes data/Items/item_01.png), and the list of pictures to rasterise with
the zoom of each (list.txt: "PATH ZOOM" a line)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from features import feature_pictures  # noqa: E402
from duckrace import duck_race_pictures  # noqa: E402
from flags import flag_pictures  # noqa: E402
from home import home_pictures  # noqa: E402
from items import item_svgs, skin_svgs  # noqa: E402
from scenes import scene_pictures  # noqa: E402
from seasonal import seasonal_pictures  # noqa: E402
from shelves import shelf_pictures  # noqa: E402


def pictures():
    for number, visible, hidden in item_svgs():
        yield f"Items/item_{number:02d}", visible
        yield f"Items/Unknown/item_{number:02d}", hidden
    for skin_id, visible, hidden in skin_svgs():
        yield f"Items/Skins/skin_{skin_id:02d}", visible
        yield f"Items/Skins/Unknown/skin_{skin_id:02d}", hidden
    yield from shelf_pictures()
    yield from scene_pictures()
    yield from seasonal_pictures()
    yield from feature_pictures()
    yield from duck_race_pictures()
    yield from flag_pictures()
    yield from home_pictures()


def main(out_dir):
    listing = []
    for entry in pictures():
        path, text = entry[0], entry[1]
        zoom = entry[2] if len(entry) > 2 else 1
        file = os.path.join(out_dir, path + ".svg")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            f.write(text)
        listing.append(f"{path} {zoom}")
    with open(os.path.join(out_dir, "list.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(listing) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
