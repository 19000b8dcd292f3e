#!/usr/bin/env bash
# Makes the game's art and sound: draws the SVG pictures (tools/art/svg/), rasterises them into
# data/<path>.png, synthesises data/Sounds/, and puts together the contact sheet
# docs/art/contact-sheet.png. Installs the Debian packages it needs when they are missing
# (librsvg2-bin, sox, imagemagick). The results are committed; the game itself needs none of this.
# Usage: tools/art/build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

missing=()
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
command -v sox >/dev/null || missing+=(sox libsox-fmt-base)
{ command -v montage >/dev/null && [ -x /usr/bin/convert ]; } || missing+=(imagemagick)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
IM=/usr/bin/convert

svg=tools/art/svg
rm -rf "$svg"
python3 tools/art/draw.py "$svg"
count=0
while read -r path zoom; do
    mkdir -p "data/$(dirname "$path")"
    rsvg-convert -z "$zoom" -o "data/$path.png" "$svg/$path.svg"
    count=$((count + 1))
done <"$svg/list.txt"
echo "pictures: $count"

tools/art/sounds.sh data/Sounds

# The contact sheet: items (visible and hidden), shelf skins, the shelf kinds (skin 1 with each
# kind's marks), the interface pieces and the backgrounds.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
font=data/Fonts/DejaVuSans.ttf
label() { # label OUT TITLE FILES...: one labelled block of the sheet
    local out=$1 title=$2
    shift 2
    montage -font "$font" -pointsize 13 -background '#f3e6cf' -fill '#4a2e22' "$@" -geometry +8+8 \
        -tile ${cols:-10}x "$tmp/$out.body.png"
    $IM "$tmp/$out.body.png" -background '#f3e6cf' -font "$font" -pointsize 24 -fill '#4a2e22' \
        -gravity north -splice 0x40 -annotate +0+8 "$title" "$tmp/$out.png"
}
items=()
for f in data/Items/item_*.png; do
    n=$(basename "$f" .png)
    items+=(-label "$n" "$f")
done
hidden=()
for f in data/Items/Unknown/item_*.png; do
    hidden+=(-label "hidden $(basename "$f" .png)" "$f")
done
label items "Items" "${items[@]}"
label hidden "Hidden items" "${hidden[@]}"
skins=()
for f in data/Items/Skins/skin_*.png; do skins+=(-label "$(basename "$f" .png)" "$f"); done
label itemskins "Item skins" "${skins[@]}"

g=data/Grids
shelf=data/Shelves/shelf_1_mid.png
kind() { # kind NAME [OVERLAY GEOMETRY]...: skin 1 with the kind's marks laid over it
    local name=$1
    shift
    local args=("$shelf")
    while [ $# -gt 0 ]; do
        args+=("$1" -geometry "$2" -composite)
        shift 2
    done
    $IM "${args[@]}" "$tmp/kind_$name.png"
}
kind Normal
kind Locked $g/Locked/backdrop.png +0+0 $g/Locked/chain_3.png +0+0 $g/Locked/padlock.png +117+30
kind Limited $g/Limited/bar.png +55+126 $g/Limited/node.png +70+133 $g/Limited/node.png +100+133 \
    $g/Limited/node.png +130+133
kind Bonus $g/Bonus/marker.png +232+0
kind Extra $g/Extra/marker.png +232+0
kind Ads $g/Ads/marker.png +212+0
kind Roller $g/Roller/door_closed.png +0+0
kinds=()
for k in Normal Locked Limited Bonus Extra Ads Roller; do kinds+=(-label "$k" "$tmp/kind_$k.png"); done
skins=()
for f in data/Shelves/shelf_*_mid.png; do skins+=(-label "$(basename "$f" .png)" "$f"); done
cols=4 label kinds "Shelf kinds" "${kinds[@]}"
cols=6 label skins "Shelf skins" "${skins[@]}"

group() { # group OUT TITLE FILES...: a block of pictures labelled with their names
    local out=$1 title=$2 args=()
    shift 2
    for f in "$@"; do args+=(-label "$(basename "$f" .png)" "$f"); done
    label "$out" "$title" "${args[@]}"
}
cols=7 group icons "Boosters and icons" data/Image/Boosters/*.png data/Image/Shop/goldIcon.png data/UI/Icons/*.png
cols=6 group buttons "Buttons (and pressed)" data/UI/Buttons/*.png
cols=4 group panels "Panels and the level's HUD" data/UI/Panels/*.png data/UI/HUD/*.png
cols=5 group marks "Shelf marks and effects" $g/*/*.png data/Effects/*.png
bgs=()
for f in data/Backgrounds/*.png; do
    $IM "$f" -resize 50% "$tmp/bg_$(basename "$f")"
    bgs+=(-label "$(basename "$f" .png)" "$tmp/bg_$(basename "$f")")
done
cols=5 label bgs "Backgrounds" "${bgs[@]}"

mkdir -p docs/art
$IM "$tmp/items.png" "$tmp/hidden.png" "$tmp/itemskins.png" "$tmp/kinds.png" "$tmp/skins.png" "$tmp/icons.png" "$tmp/buttons.png" \
    "$tmp/panels.png" "$tmp/marks.png" "$tmp/bgs.png" \
    -background '#f3e6cf' -gravity center -append -strip docs/art/contact-sheet.png
echo "contact sheet: docs/art/contact-sheet.png"
