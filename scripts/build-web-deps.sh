#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, freetype, SQLite) as static WebAssembly libraries from Debian's
# source packages into build/web-deps/prefix, with a private emscripten
# configuration and a writable copy of its cache. Each library is built once
# for its source version, the compiler's version and this recipe's
# revision; a later run finds its stamp and skips it.
#
#   scripts/build-web-deps.sh            # prints nothing when all is cached
# Sourced by build-web.sh for EM_CONFIG, NODE_PATH and WEB_DEPS_PREFIX.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DEPS="$ROOT/build/web-deps"
PREFIX="$DEPS/prefix"
RECIPE=2   # raise to build every library again
mkdir -p "$DEPS/src" "$DEPS/build" "$DEPS/stamps" "$PREFIX/include" "$PREFIX/lib"

# Debian's emscripten keeps a frozen, read-only cache: a private configuration
# points at a writable copy so that its system libraries can be built on demand.
export EM_CONFIG="$DEPS/emscripten.config"
export EM_CACHE="$DEPS/em-cache"
if [ ! -f "$EM_CONFIG" ] || [ ! -d "$EM_CACHE" ]; then
  rm -rf "$EM_CACHE.tmp"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
  rm -f "$EM_CACHE.tmp/cache.lock"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
  sed -e 's/^FROZEN_CACHE.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$EM_CONFIG"
  printf '\nCACHE = %s\n' "'$EM_CACHE'" >> "$EM_CONFIG"
fi
# emscripten's JavaScript optimiser needs Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
export WEB_DEPS_PREFIX="$PREFIX"
EMVER=$(cat /usr/share/emscripten/emscripten-version.txt | tr -d '"')

srcver() { apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | head -1; }

# Unpacks the source package into src/<name>-<version> once; prints that folder.
fetch_source() {
  local pkg=$1 ver=$2 dir="$DEPS/src/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$DEPS/src/tmp-$pkg"
    mkdir -p "$DEPS/src/tmp-$pkg"
    (cd "$DEPS/src/tmp-$pkg" && apt-get source -qq "$pkg=$ver" >/dev/null 2>&1 ||
      apt-get source -qq "$pkg=$ver")
    local unpacked
    unpacked=$(find "$DEPS/src/tmp-$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$unpacked" "$dir"
    rm -rf "$DEPS/src/tmp-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# build_cmake NAME SOURCE-PACKAGE [cmake options...]
build_cmake() {
  local name=$1 pkg=$2; shift 2
  local ver; ver=$(srcver "$pkg")
  [ -n "$ver" ] || { echo "no source package $pkg (is the deb-src entry there?)" >&2; exit 1; }
  # The stamp names the flags too: a library whose flags change is built again alone.
  local flags; flags=$(echo "$RECIPE $*" | md5sum | cut -c1-8)
  local stamp="$DEPS/stamps/$name-$ver-em$EMVER-$flags"
  [ -f "$stamp" ] && return 0
  echo "Building $name $ver for the browser"
  local src; src=$(fetch_source "$pkg" "$ver")
  if [ "$name" = SDL2_image ]; then
    # Its installed configuration asks for libjpeg and libpng even when stb
    # decodes those formats.
    sed -i -E 's/if\((SDL2IMAGE_(JPG|PNG)) AND NOT SDL2IMAGE_VENDORED\)/if(\1 AND NOT SDL2IMAGE_VENDORED AND NOT SDL2IMAGE_BACKEND_STB)/' \
      "$src/SDL2_imageConfig.cmake.in"
  fi
  local bld="$DEPS/build/$name"
  rm -rf "$bld"
  emcmake cmake -S "$src" -B "$bld" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$bld.log" 2>&1 ||
    { tail -40 "$bld.log"; exit 1; }
  cmake --build "$bld" -j"$(nproc)" >>"$bld.log" 2>&1 || { tail -40 "$bld.log"; exit 1; }
  cmake --install "$bld" >>"$bld.log" 2>&1 || { tail -40 "$bld.log"; exit 1; }
  touch "$stamp"
}

build_sqlite() {
  local ver; ver=$(srcver sqlite3)
  local stamp="$DEPS/stamps/sqlite3-$ver-em$EMVER-r$RECIPE"
  [ -f "$stamp" ] && return 0
  echo "Building SQLite $ver for the browser"
  local src; src=$(fetch_source sqlite3 "$ver")
  local bld="$DEPS/build/sqlite3"
  rm -rf "$bld"; mkdir -p "$bld"
  # The amalgamation is made natively from the source tree, then compiled to wasm.
  (cd "$bld" && "$src/configure" >"$bld.log" 2>&1 && make sqlite3.c >>"$bld.log" 2>&1) || { tail -40 "$bld.log"; exit 1; }
  emcc -O2 -c "$bld/sqlite3.c" -o "$bld/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 >>"$bld.log" 2>&1 || { tail -40 "$bld.log"; exit 1; }
  rm -f "$PREFIX/lib/libsqlite3.a"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$bld/sqlite3.o"
  cp "$bld/sqlite3.h" "$bld/sqlite3ext.h" "$PREFIX/include/"
  touch "$stamp"
}

build_cmake SDL2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build_cmake freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# HarfBuzz shapes the texts as the desktop's SDL2_ttf does (kerning, advances);
# built for size, as it runs only when a text is drawn anew.
build_cmake harfbuzz harfbuzz -DCMAKE_BUILD_TYPE=MinSizeRel -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_INTROSPECTION=OFF
build_cmake SDL2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
build_cmake SDL2_image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=OFF
build_cmake SDL2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
build_sqlite

# Header-only libraries the sources use, from the machine's own packages.
for d in nlohmann CLI; do
  [ -d "$PREFIX/include/$d" ] || cp -a "/usr/include/$d" "$PREFIX/include/$d"
done
