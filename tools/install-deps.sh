#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Used by .ci/run and by a developer on a fresh machine; safe to run again.
# With "aarch64" it also installs what the cross-built aarch64 stage of tools/test.sh needs:
# the cross compiler, qemu-user and the arm64 multiarch libraries of the shared logic.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache clang lld libclang-rt-14-dev clang-format python3
  libprotobuf-dev protobuf-compiler
  nlohmann-json3-dev libzip-dev libcurl4-openssl-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-wqy-microhei xvfb xauth xdotool
  libsecret-1-dev gnome-keyring dbus
  python3-cairo python3-gi python3-gi-cairo gir1.2-pango-1.0 python3-pil
)

if [ "${1:-}" = aarch64 ]; then
  packages+=(g++-aarch64-linux-gnu qemu-user libprotobuf-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  if [[ " ${missing[*]}" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
