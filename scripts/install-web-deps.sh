#!/usr/bin/env bash
# Installs the Debian packages the browser build needs (emscripten, the
# browser the tests drive, the source-package tools) and makes the source
# packages of the libraries reachable: the entry that lists them is added
# beside the machine's own package sources, for the same archives.
# Does nothing when everything is already there.
set -euo pipefail

# gcc and tcl make SQLite's amalgamation natively; the JSON and command-line headers are copied.
PACKAGES=(emscripten chromium dpkg-dev nodejs fonts-dejavu-core cmake make gcc python3 tcl xz-utils
  nlohmann-json3-dev libcli11-dev)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The source entry: one stanza per archive the machine already uses, with
# Types: deb-src. Written once; an existing deb-src line anywhere is enough.
SRC_LIST=/etc/apt/sources.list.d/varento-web-src.sources
need_update=0
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp=$(mktemp)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$tmp"
  else
    grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' > "$tmp"
    SRC_LIST=/etc/apt/sources.list.d/varento-web-src.list
  fi
  $SUDO install -m 0644 "$tmp" "$SRC_LIST"
  rm -f "$tmp"
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
