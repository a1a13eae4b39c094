#!/usr/bin/env bash
# Installs what the browser tests need: the system's Chromium, node and npm,
# nginx (a test serves the build through it), and playwright-core, pinned in
# tests/web/package-lock.json, into tests/web/node_modules (ignored by git).
# Does nothing when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(chromium nginx librsvg2-bin)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# A node that comes with its own npm (as some builds of it do) is kept as it is.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # The package starts its own service on port 80; the tests run private instances only.
  if printf '%s\n' "${missing[@]}" | grep -qx nginx && command -v systemctl >/dev/null; then
    $SUDO systemctl disable --now nginx >/dev/null 2>&1 || true
  fi
fi

want=$(sed -n 's/.*"playwright-core": *"\([^"]*\)".*/\1/p' tests/web/package.json)
have=$(sed -n 's/.*"version": *"\([^"]*\)".*/\1/p' tests/web/node_modules/playwright-core/package.json 2>/dev/null || true)
if [ "$want" != "$have" ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
