#!/usr/bin/env bash
# Builds the library and then runs the tool's tour or every test.
#   bash scripts/build.sh tour   build the qiv tool and run `qiv tour`
#   bash scripts/build.sh test   build everything and run every test with CTest
# Environment: QIV_BUILD_DIR (default build), QIV_SANITIZE (e.g. address,undefined),
# QIV_BUILD_FUZZ (ON also builds the fuzz targets and runs them as tests),
# CMAKE_BUILD_TYPE (default RelWithDebInfo), QIV_JOBS (default: the core count).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
what=${1:-test}
build=${QIV_BUILD_DIR:-$root/build}
jobs=${QIV_JOBS:-$(nproc)}

bash "$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
  -DQIV_SANITIZE="${QIV_SANITIZE:-}" \
  -DQIV_BUILD_FUZZ="${QIV_BUILD_FUZZ:-OFF}" \
  -DQIV_BUILD_TESTS=ON -DQIV_BUILD_TOOLS=ON >/dev/null

case "$what" in
  tour)
    cmake --build "$build" --target qiv -j "$jobs"
    "$build/tools/qiv/qiv" tour
    ;;
  test)
    cmake --build "$build" -j "$jobs"
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: $0 tour|test" >&2
    exit 2
    ;;
esac
