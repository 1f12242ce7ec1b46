#!/usr/bin/env bash
# Makes the Debian package from a build of the game alone, without the tests, in build-package/:
# build-package/quadrelon_VERSION_ARCH.deb, for /usr. cpack needs dpkg-shlibdeps (dpkg-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/configure.sh build-package -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DQUADRELON_TESTS=OFF
cmake --build build-package -j"$(nproc)"
cd build-package
cpack -G DEB
