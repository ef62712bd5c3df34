#!/usr/bin/env bash
# Installs every Debian package the client, its tools and its tests need.
# With --list it only prints the package names.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config clang
  libsqlite3-dev libcurl4-openssl-dev libasio-dev libcpp-httplib-dev nlohmann-json3-dev
  libutfcpp-dev libssl-dev libfmt-dev libspdlog-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev libprotobuf-dev protobuf-compiler libsimdjson-dev
  xvfb xauth imagemagick ca-certificates
)
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}"
