#!/usr/bin/env bash
# Makes the Debian packages of the built tree $1 with `cpack -G DEB`, checks
# their names, dependencies, SONAME and contents, unpacks them into a scratch
# root with `dpkg-deb -x` (as installing them would lay them out) and builds
# the consumer against that root: with CMake (archive and shared library)
# and with the README's pkg-config line.
#   run_packages.sh BUILD-DIR SCRATCH-DIR VERSION
set -euo pipefail
built=$1
work=$2
version=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$work"
mkdir -p "$work/debs" "$work/root"
fail() { echo "packages: $*" >&2; exit 1; }

(cd "$built" && cpack -G DEB -B "$work/debs" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
major=${version%%.*}
lib=$(ls "$work"/debs/libqiv"$major"_*.deb)
dev=$(ls "$work"/debs/libqiv-dev_*.deb)
tool=$(ls "$work"/debs/qiv_*.deb)

# The library's dependencies come from dpkg-shlibdeps; -dev pins the library.
dpkg-deb -f "$lib" Depends | grep -q 'libfreetype6' || fail "libqiv$major does not depend on libfreetype6"
dpkg-deb -f "$dev" Depends | grep -q "libqiv$major (= $version" || fail "libqiv-dev does not pin libqiv$major"
dpkg-deb -f "$tool" Depends | grep -q 'libc6' || fail "qiv has no shared-library dependencies"
for deb in "$lib" "$dev" "$tool"; do dpkg-deb -x "$deb" "$work/root"; done
root=$work/root/usr

so=$(find "$root" -name "libqiv.so.$major" | head -n 1)
[ -n "$so" ] || fail "libqiv.so.$major missing"
readelf -d "$so" | grep -q "SONAME.*\[libqiv.so.$major\]" || fail "libqiv.so has no SONAME libqiv.so.$major"
for f in include/qiv/qiv.h bin/qiv share/man/man1/qiv.1 share/bash-completion/completions/qiv; do
  [ -e "$root/$f" ] || fail "/usr/$f missing"
done
for f in libqiv.so libqivbase.a pkgconfig/qiv.pc cmake/qiv/qivConfig.cmake; do
  [ -n "$(find "$root" -path "*/$f")" ] || fail "$f missing"
done
libdir=$(dirname "$so")
LD_LIBRARY_PATH=$libdir "$root/bin/qiv" --version >/dev/null || fail "the packaged qiv does not run"
# bash-completion finds the packaged completion on demand, as it would in
# /usr/share once installed.
loaded=$(XDG_DATA_DIRS=$root/share bash -c \
  '. /usr/share/bash-completion/bash_completion && __load_completion qiv && complete -p qiv')
[ "$loaded" = "complete -F _qiv qiv" ] || fail "bash-completion does not load the qiv completion"

for target in qiv::base qiv::shared; do
  dir=$work/cmake-${target#qiv::}
  cmake -S "$here" -B "$dir" -G Ninja -DQIV_CONSUMER_MODE=package -DCMAKE_PREFIX_PATH="$root" \
    -DQIV_CONSUMER_TARGET="$target" >/dev/null
  cmake --build "$dir" >/dev/null
  LD_LIBRARY_PATH=$libdir "$dir/consumer"
done

# The README's line, word for word, against the unpacked root.
mkdir -p "$work/pkgconfig" && cp "$here/main.cpp" "$work/pkgconfig/app.cpp"
(
  cd "$work/pkgconfig"
  export PKG_CONFIG_PATH
  PKG_CONFIG_PATH=$(dirname "$(find "$root" -name qiv.pc | head -n 1)")
  # shellcheck disable=SC2046
  g++ app.cpp $(pkg-config --cflags --libs qiv)
  readelf -d a.out | grep -q "NEEDED.*\[libqiv.so.$major\]" || fail "a.out does not link libqiv.so.$major"
  LD_LIBRARY_PATH=$libdir ./a.out
)
echo "packages ok: libqiv$major, libqiv-dev and qiv unpack, link and run"
