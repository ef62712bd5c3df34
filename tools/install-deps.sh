#!/usr/bin/env bash
# Installs every Debian package the client, its tools and its tests need.
# With --list it only prints the package names. Runs as root or elevates
# itself with sudo; when every package is already there it changes nothing
# (and needs neither).
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config clang lld
  libsqlite3-dev libcurl4-openssl-dev libasio-dev libcpp-httplib-dev nlohmann-json3-dev
  libutfcpp-dev libssl-dev libfmt-dev libspdlog-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-wqy-microhei libvorbis-dev
  libcairo2-dev libpango1.0-dev zlib1g-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev libprotobuf-dev protobuf-compiler libsimdjson-dev
  xvfb xauth imagemagick ca-certificates
)
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: every package is installed"
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: run as root (or install sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
fi
# sudo drops the environment: the front end is passed through env.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
