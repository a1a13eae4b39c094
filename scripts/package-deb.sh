#!/usr/bin/env bash
# Builds the game as it is shipped (Release, no developer fallback, nothing of
# this machine's folders compiled in), packs it with `cpack -G DEB`, checks the
# package's dependencies, installs it with `apt-get install ./<package>.deb`
# and runs what was installed: `varento-slots --version`, the game without a
# display, and a scenario drawn with the installed art and fonts. The package
# is removed again at the end unless --keep is given. Takes some minutes (the
# Release build); the package is left in build/package.
# Usage: scripts/package-deb.sh [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
KEEP=no
[ "${1:-}" = "--keep" ] && KEEP=yes
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
scripts/install-deps.sh
# dpkg-shlibdeps works out the libraries' packages.
dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed" ||
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends dpkg-dev

BUILD=${BUILD:-build/package}
JOBS=${JOBS:-4}
fail() { echo "package-deb: $*" >&2; exit 1; }
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVS_DEVELOPER_BUILD=OFF -DVS_BUILD_TESTS=OFF \
  -DVS_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$JOBS"
rm -f "$BUILD"/varento-slots_*.deb
(cd "$BUILD" && cpack -G DEB >cpack.log) || { cat "$BUILD/cpack.log"; fail "cpack failed"; }
DEB=$(ls "$BUILD"/varento-slots_*.deb)
DEB=$(cd "$(dirname "$DEB")" && pwd)/$(basename "$DEB")
echo "== $DEB"
dpkg-deb -I "$DEB"

DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for need in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
  libsqlite3-0 libcurl4 libfontconfig1 fonts-dejavu-core; do
  echo "$DEPENDS" | grep -q "\b$need\b" || fail "Depends lacks $need: $DEPENDS"
done
for never in -dev libgtest libbenchmark; do
  if echo "$DEPENDS" | grep -q -- "$never"; then fail "Depends holds a build-only package ($never): $DEPENDS"; fi
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vs-deb-XXXXXX")
trap 'cd /; rm -rf "$WORK"' EXIT
dpkg-deb -x "$DEB" "$WORK/unpacked"
for program in "$WORK"/unpacked/usr/bin/*; do
  if grep -a -q -e "$PWD" "$program"; then fail "$(basename "$program") holds a path of the source tree ($PWD)"; fi
done

DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$DEB"
[ "$KEEP" = yes ] || trap 'cd /; rm -rf "$WORK"; DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq varento-slots >/dev/null' EXIT
cd "$WORK"
version=$(/usr/bin/varento-slots --version)
echo "installed: $version"
[ "$version" = "varento-slots $(dpkg-deb -f "$DEB" Version)" ] || fail "--version says $version"

set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$WORK/data" XDG_STATE_HOME="$WORK/state" \
  SDL_AUDIODRIVER=dummy timeout 20 /usr/bin/varento-slots >"$WORK/game.out" 2>&1
status=$?
set -e
[ "$status" = 1 ] || { cat "$WORK/game.out"; fail "the game without a display ended with $status, not 1"; }
grep -q "game data from /usr/share/varento-slots" "$WORK/state/varento-slots/varento-slots.log" ||
  { cat "$WORK/game.out"; fail "the installed game did not find its data"; }

cat >"$WORK/lobby.scn" <<'SCN'
server 1700000000
wait 2500
expect-text balance_txt 1000.00
click game_btn_1
wait 1500
shot game.png
SCN
/usr/bin/varento-scenario "$WORK/lobby.scn" --out "$WORK" >"$WORK/scenario.out" 2>&1 ||
  { cat "$WORK/scenario.out"; fail "the installed scenario tool failed"; }
grep -qx "assets: /usr/share/varento-slots" "$WORK/scenario.out" || { cat "$WORK/scenario.out"; fail "data from elsewhere"; }
echo "the installed game and a scenario ran; the package is $DEB"
