#!/usr/bin/env bash
# Makes the browser build in DIR (build/web by default) an installable app:
# the manifest, the icons (the desktop's icon, drawn from the game's own art,
# at 192 and 512 px) and the service worker that keeps this build's files for
# offline play. Run after scripts/build-web.sh; running it again on the same
# build changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
DIR=${1:-build/web}
[ -f "$DIR/index.html" ] || { echo "web-pwa: no browser build in $DIR (scripts/build-web.sh makes it)" >&2; exit 1; }
command -v rsvg-convert >/dev/null || { echo "web-pwa: rsvg-convert is missing (package librsvg2-bin)" >&2; exit 1; }

cmake -DSYMBOL=assets/art/lumarel/sym_08.svg -DTEMPLATE=desktop/icon.svg.in -DOUT="$DIR/icon.svg" \
  -P cmake/MakeIcon.cmake
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$DIR/icon.svg" -o "$DIR/icon-$size.png"
done
# The maskable icon a phone's launcher crops to its own shape: the icon
# inside the middle 80 %, on the plate's dark colour out to the edges.
cat > "$DIR/icon-maskable.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="512" height="512" viewBox="0 0 512 512">
<rect width="512" height="512" fill="#0c0410"/>
<image x="51" y="51" width="410" height="410" xlink:href="icon.svg"/>
</svg>
SVG
(cd "$DIR" && rsvg-convert -w 512 -h 512 icon-maskable.svg -o icon-maskable-512.png)
rm "$DIR/icon-maskable.svg"
cp web/pwa/manifest.webmanifest web/pwa/pwa.js "$DIR/"

# Every file of the build but the worker itself, and the build's name: a
# digest of all of them, so any change to any file makes a new cache.
mapfile -t files < <(cd "$DIR" && find . -type f ! -name sw.js ! -name '*.map' -printf '%P\n' | LC_ALL=C sort)
build=$(cd "$DIR" && sha256sum "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s",' "${files[@]}")
sed -e "s/@BUILD@/$build/" -e "s|@FILES@|[${list%,}]|" web/pwa/sw.js.in > "$DIR/sw.js"
echo "web-pwa: $DIR keeps ${#files[@]} files as build $build"
