#!/usr/bin/env bash
# Installs a build into a fresh prefix and runs what was installed from
# outside the build tree, as a player's machine would: every file is in its
# place and the desktop files validate; the installed game answers --version,
# finds its data through the prefix and, without a display, says so and ends
# with status 1; the installed scenario tool draws the lobby with its art and
# its texts. Where a mount namespace can be had (root, as in CI), the source
# and build trees are hidden from the installed programs altogether.
# Usage: scripts/check-install.sh BUILD
set -euo pipefail
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vs-install-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || { cat "$WORK/install.log"; fail "cmake --install failed"; }

DESKTOP=$(ls "$PREFIX"/share/applications/*.desktop 2>/dev/null | head -1)
[ -n "$DESKTOP" ] || fail "no desktop file installed"
ID=$(basename "$DESKTOP" .desktop)
for f in bin/varento-slots bin/varento-scenario bin/varento-timeserver bin/varento-clipshot bin/varento-figures \
  bin/varento-soundgen bin/varento-parsheet bin/varento-history share/varento-slots/art/lobby/lobby_bg.svg \
  share/varento-slots/sounds/SoundReeling.wav share/varento-slots/icon.svg share/metainfo/$ID.metainfo.xml \
  share/icons/hicolor/scalable/apps/$ID.svg share/icons/hicolor/48x48/apps/$ID.png \
  share/icons/hicolor/128x128/apps/$ID.png share/icons/hicolor/256x256/apps/$ID.png \
  share/man/man6/varento-slots.6.gz share/man/man6/varento-timeserver.6.gz share/man/man1/varento-scenario.1.gz \
  share/man/man1/varento-clipshot.1.gz share/man/man1/varento-figures.1.gz share/man/man1/varento-soundgen.1.gz \
  share/man/man1/varento-parsheet.1.gz share/man/man1/varento-history.1.gz share/doc/varento-slots/copyright \
  share/doc/varento-slots/changelog.Debian.gz; do
  [ -e "$PREFIX/$f" ] || fail "$f is not installed"
done
[ -z "$(find "$PREFIX/share/varento-slots" -type l)" ] || fail "the installed data holds links into the build"
grep -qx "StartupWMClass=$ID" "$DESKTOP" || fail "the desktop file names another window class"
grep -qx "Icon=$ID" "$DESKTOP" || fail "the desktop file names another icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$DESKTOP" || fail "the desktop file does not validate"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    { cat "$WORK/appstream.log"; fail "the metainfo does not validate"; }
fi
zcat "$PREFIX/share/man/man6/varento-slots.6.gz" >"$WORK/man.6"
grep -q 'fullscreen' "$WORK/man.6" || fail "the man page lacks the options"
# Every installed program has a man page.
for program in "$PREFIX"/bin/*; do
  name=$(basename "$program")
  ls "$PREFIX"/share/man/man[16]/"$name".[16].gz >/dev/null 2>&1 || fail "$name has no man page"
done

# Runs an installed program from the work folder, the trees it was built from
# out of reach when a mount namespace allows it.
HIDDEN=no
if unshare -m --propagation private sh -c 'mount -t tmpfs none "$1"' probe "$BUILD" 2>/dev/null; then HIDDEN=yes; fi
installed() {
  if [ "$HIDDEN" = yes ]; then
    # The build tree first: it may lie inside the source tree.
    unshare -m --propagation private sh -c 'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 && exec "$@"' \
      hide "$BUILD" "$SRC" "$@"
  else
    "$@"
  fi
}
cd "$WORK"

VERSION=$(sed -n 's/^project(VarentoSlots VERSION \([0-9.]*\).*/\1/p' "$SRC/CMakeLists.txt")
[ "$(installed "$PREFIX/bin/varento-slots" --version)" = "varento-slots $VERSION" ] || fail "--version does not answer"

set +e
installed timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$WORK/data" \
  XDG_STATE_HOME="$WORK/state" SDL_AUDIODRIVER=dummy "$PREFIX/bin/varento-slots" >"$WORK/game.out" 2>&1
status=$?
set -e
[ "$status" = 1 ] || { cat "$WORK/game.out"; fail "the game without a display ended with $status, not 1"; }
LOG="$WORK/state/varento-slots/varento-slots.log"
grep -q "game data from $PREFIX/share/varento-slots" "$LOG" || { cat "$LOG"; fail "the game did not find its data in the prefix"; }
grep -q "could not start: no display" "$LOG" || { cat "$LOG"; fail "the log does not say why the game ended"; }

cat >"$WORK/installed.scn" <<'SCN'
server 1700000000
wait 2500
expect-text balance_txt 1000.00
shot installed.png
SCN
installed "$PREFIX/bin/varento-scenario" "$WORK/installed.scn" --out "$WORK/shots" >"$WORK/scenario.out" 2>&1 ||
  { cat "$WORK/scenario.out"; fail "the installed scenario tool failed"; }
grep -qx "assets: $PREFIX/share/varento-slots" "$WORK/scenario.out" || { cat "$WORK/scenario.out"; fail "the scenario tool took its data from elsewhere"; }
[ -s "$WORK/shots/installed.png" ] || fail "no shot"
echo "installed into $PREFIX and ran from $WORK (source and build trees hidden: $HIDDEN)"
