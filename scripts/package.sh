#!/usr/bin/env bash
# Builds the three programs in build/ (what is built already is reused) and makes the
# Debian package build/packages/qalmotor_<version>_amd64.deb. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2 --target qalmotor qalmotor-basic qalmotor-setup qalmotor_manpages >&2
rm -rf build/packages
(cd build && cpack -G DEB -B "$PWD/packages" >&2)
rm -rf build/packages/_CPack_Packages
ls "$PWD"/build/packages/qalmotor_*_amd64.deb
