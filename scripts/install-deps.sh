#!/usr/bin/env bash
# Installs the Debian packages the game needs; with --test also those its tests need.
set -euo pipefail

# xfonts-base: the message boxes of the game window draw their text with X core fonts.
packages=(cmake ninja-build ccache g++ make xfonts-base libsdl2-dev libopenal-dev libgl-dev libglu1-mesa-dev libpng-dev zlib1g-dev libgtest-dev libbenchmark-dev)
if [[ "${1:-}" == "--test" ]]; then
    # clang: the fuzz build; openbox: a window manager for the full-screen window test
    packages+=(xvfb xauth x11-utils xdotool imagemagick sox clang libclang-rt-14-dev openbox)
    # the checks of the installed tree and the package: validators of the desktop entry, the
    # AppStream data and the man pages; dpkg-shlibdeps for cpack; lintian for the package
    packages+=(desktop-file-utils appstream groff man-db dpkg-dev lintian)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
