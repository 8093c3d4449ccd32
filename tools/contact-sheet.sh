#!/bin/sh
# Puts every coin (at 100 % and 300 %), every banknote and the icon on one
# sheet for looking over the artwork.  Needs ImageMagick.
#   tools/contact-sheet.sh [assets directory] [output png]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
assets=${1:-$here/assets}
out=${2:-$here/build/contact-sheet.png}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$(dirname "$out")"

coins=$(ls "$assets"/coins/coin[0-9][0-9].gif)
# GIF frames are shown on the coin viewer's white background.
montage $coins -background white -tile 12x -geometry +2+2 "$tmp/coins1.png"
for f in $coins; do
    convert "$f" -background white -flatten -filter point -resize 300% "$tmp/$(basename "$f" .gif)-3.png"
done
montage "$tmp"/coin*-3.png -tile 9x -geometry +3+3 -background white "$tmp/coins3.png"
montage $(ls "$assets"/banknotes/note[0-9].jpg) -tile 4x -geometry +4+4 -background '#888' "$tmp/notes.png"
montage "$assets"/icon/presidents-quiz-32.png "$assets"/icon/presidents-quiz-256.png \
    -background '#ccc' -geometry +4+4 "$tmp/icon.png"
convert "$tmp/coins1.png" "$tmp/coins3.png" "$tmp/notes.png" "$tmp/icon.png" \
    -background white -gravity west -append +repage -depth 8 "$out"
echo "$out"
