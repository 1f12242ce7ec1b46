#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR the way a packager does and checks the tree: every
# file in its place, the desktop entry, AppStream data and man pages clean under their validators,
# the icons at their sizes, and each program's --version.
#   tests/install/check_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
usr="$dest/usr"
id=net.paleorchard.Quadrelon

# The shipped data is exactly what the build makes: dane/, a set for each block set source and the
# puzzle packs; no high-score file.
made=$(cd "$build/game/dane" && ls | sort)
[[ "$made" == "$(ls -A "$usr/share/quadrelon/dane" | sort)" ]] || fail "share/quadrelon/dane: $(ls -A "$usr/share/quadrelon/dane")"
sources="$(dirname "$0")/../../tools/datagen/block_sets"
made=$(cd "$sources" && ls *.txt | sed 's/\.txt$/.zkloc/' | sort)
[[ "$made" == "$(ls -A "$usr/share/quadrelon/Klocki" | sort)" ]] ||
    fail "share/quadrelon/Klocki: $(ls -A "$usr/share/quadrelon/Klocki")"

made=$(cd "$(dirname "$0")/../../tools/datagen/puzzles" && ls *.txt | sort)
[[ "$made" == "$(ls -A "$usr/share/quadrelon/Puzzles" | sort)" ]] ||
    fail "share/quadrelon/Puzzles: $(ls -A "$usr/share/quadrelon/Puzzles")"

# Only the Debian package carries these.
for unwanted in "$usr/share/doc/quadrelon/changelog.gz" "$usr/share/lintian"; do
    [[ ! -e $unwanted ]] || fail "$unwanted is installed by cmake --install"
done

for program in quadrelon quadrelon-setup quadrelon-assets quadrelon-sim quadrelon-puzzles; do
    [[ -x $usr/bin/$program ]] || { fail "bin/$program missing"; continue; }
    said=$("$usr/bin/$program" --version) || fail "$program --version ended with status $?"
    [[ "$said" == "$program $version" ]] || fail "$program --version said '$said'"
done
said=$("$build/game/quadrelon-bench-frame" --version)
[[ "$said" == "quadrelon-bench-frame $version" ]] || fail "quadrelon-bench-frame --version said '$said'"

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate: $(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml")"

for page in man6/quadrelon.6 man6/quadrelon-setup.6 man1/quadrelon-assets.1 man1/quadrelon-sim.1 man1/quadrelon-puzzles.1; do
    file="$usr/share/man/$page.gz"
    [[ -f $file ]] || { fail "$page.gz missing"; continue; }
    complaints=$(zcat "$file" | groff -man -ww -z 2>&1)
    [[ -z $complaints ]] || fail "groff on $page: $complaints"
    lexgrog "$file" >/dev/null || fail "lexgrog finds no NAME line in $page"
done

# Width and height are the big-endian words at bytes 16..23 of a PNG.
for size in 16 32 48 64 128 256 512; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f $icon ]] || { fail "icon ${size}x${size} missing"; continue; }
    read -r width height < <(od -An -j16 -N8 -tu1 "$icon" | awk '{print $3*256+$4, $7*256+$8}')
    [[ "$width $height" == "$size $size" ]] || fail "icon ${size}x${size} is ${width}x${height}"
done

[[ $failures -eq 0 ]] && echo "installed tree checked"
exit $((failures > 0))
