#!/usr/bin/env bash
# Builds the game as it is shipped (Release with Debian's build flags, no
# developer fallback, nothing of this machine's folders compiled in), packs
# it with `cpack -G DEB` into two packages, varento-slots (the game, its time
# server and its data) and varento-slots-tools (the developer tools), and
# checks them: lintian reports nothing, the dependencies are the libraries'
# and the fonts' packages, the game as built finds its data beside itself,
# and once installed with `apt-get install ./<package>.deb` the game answers
# --version, says so without a display, and a scenario of the installed
# scenario tool draws with the installed art and fonts. The packages are
# removed again at the end unless --keep is given. Takes some minutes (the
# Release build); the packages are left in build/package.
# Usage: scripts/package-deb.sh [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
KEEP=no
[ "${1:-}" = "--keep" ] && KEEP=yes
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
scripts/install-deps.sh
# dpkg-shlibdeps works out the libraries' packages; lintian checks the result.
for tool in dpkg-dev lintian; do
  dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q "install ok installed" ||
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$tool"
done

BUILD=${BUILD:-build/package}
JOBS=${JOBS:-4}
fail() { echo "package-deb: $*" >&2; exit 1; }
# The flags and the whole hardening a distribution builds with (given to the
# cache, so that a build folder made before takes them too).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVS_DEVELOPER_BUILD=OFF -DVS_BUILD_TESTS=OFF \
  -DVS_BUILD_BENCH=OFF -DVS_GAMES_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$BUILD" -j"$JOBS" 2>&1 | tee "$BUILD/build.log"
if grep -q "warning:" "$BUILD/build.log"; then fail "the build printed warnings"; fi
rm -f "$BUILD"/varento-slots*_*.deb
(cd "$BUILD" && cpack -G DEB >cpack.log) || { cat "$BUILD/cpack.log"; fail "cpack failed"; }
abs() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
GAME=$(abs "$(ls "$BUILD"/varento-slots_*.deb)")
TOOLS=$(abs "$(ls "$BUILD"/varento-slots-tools_*.deb)")
for deb in "$GAME" "$TOOLS"; do
  echo "== $deb"
  dpkg-deb -I "$deb"
  # Every error and warning, none overridden without a reason in the package.
  lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian reports $(basename "$deb")"
done

DEPENDS=$(dpkg-deb -f "$GAME" Depends)
for need in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
  libsqlite3-0 libcurl4 libfontconfig1 fonts-dejavu-core; do
  echo "$DEPENDS" | grep -q "\b$need\b" || fail "Depends lacks $need: $DEPENDS"
done
for never in -dev libgtest libbenchmark; do
  if echo "$DEPENDS" | grep -q -- "$never"; then fail "Depends holds a build-only package ($never): $DEPENDS"; fi
done
dpkg-deb -f "$TOOLS" Depends | grep -q "varento-slots (= $(dpkg-deb -f "$GAME" Version))" ||
  fail "the tools do not depend on the game of their version"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vs-deb-XXXXXX")
trap 'cd /; rm -rf "$WORK"' EXIT
for deb in "$GAME" "$TOOLS"; do dpkg-deb -x "$deb" "$WORK/unpacked"; done
for program in "$WORK"/unpacked/usr/games/* "$WORK"/unpacked/usr/bin/*; do
  if grep -a -q -e "$PWD" "$program"; then fail "$(basename "$program") holds a path of the source tree ($PWD)"; fi
done
[ "$(ls "$WORK"/unpacked/usr/games)" = "$(printf 'varento-slots\nvarento-timeserver')" ] ||
  fail "the game's package holds other programs: $(ls "$WORK"/unpacked/usr/games)"

# The game as built, from its build tree: its data beside it.
set +e
env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$WORK/built-data" XDG_STATE_HOME="$WORK/built-state" \
  timeout -s TERM 3 "$BUILD/varento-slots" --time-server http://192.0.2.1/ >"$WORK/built.out" 2>&1
set -e
grep -q "game data from $(abs "$BUILD")/share/varento-slots" "$WORK/built.out" ||
  { cat "$WORK/built.out"; fail "the game in the build tree did not find its data"; }

DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$GAME"
[ "$KEEP" = yes ] ||
  trap 'cd /; rm -rf "$WORK"; DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -qq varento-slots-tools varento-slots >/dev/null' EXIT
cd "$WORK"
version=$(/usr/games/varento-slots --version)
echo "installed: $version"
[ "$version" = "varento-slots $(dpkg-deb -f "$GAME" Version | sed 's/-[^-]*$//')" ] || fail "--version says $version"

set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$WORK/data" XDG_STATE_HOME="$WORK/state" \
  SDL_AUDIODRIVER=dummy timeout 20 /usr/games/varento-slots >"$WORK/game.out" 2>&1
status=$?
set -e
[ "$status" = 1 ] || { cat "$WORK/game.out"; fail "the game without a display ended with $status, not 1"; }
grep -q "game data from /usr/share/varento-slots" "$WORK/state/varento-slots/varento-slots.log" ||
  { cat "$WORK/game.out"; fail "the installed game did not find its data"; }

DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$TOOLS"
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
echo "lintian found nothing; the installed game and a scenario ran; the packages are $GAME and $TOOLS"
