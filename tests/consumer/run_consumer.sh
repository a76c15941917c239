#!/usr/bin/env bash
# Builds the consumer both ways against the checkout given as $1, in the
# scratch folder $2: as a subdirectory, and after `cmake --install` of the
# already built tree $3.
set -euo pipefail
src=$1
work=$2
built=$3
rm -rf "$work"
mkdir -p "$work"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

cmake -S "$here" -B "$work/subdir" -G Ninja -DQIV_CONSUMER_MODE=subdir -DQIV_SOURCE="$src" >/dev/null
cmake --build "$work/subdir" >/dev/null
"$work/subdir/consumer"

cmake --install "$built" --prefix "$work/prefix" >/dev/null
cmake -S "$here" -B "$work/package" -G Ninja -DQIV_CONSUMER_MODE=package \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/package" >/dev/null
"$work/package/consumer"
# The installed tree is moved before pkg-config is asked: its flags must
# follow the files, not the prefix the build was configured with. The line
# is the README's, word for word; it links the shared library.
mv "$work/prefix" "$work/moved"
pc_dir=$(dirname "$(find "$work/moved" -name qiv.pc | head -n 1)")
mkdir -p "$work/pkgconfig" && cp "$here/main.cpp" "$work/pkgconfig/app.cpp"
(
  cd "$work/pkgconfig"
  export PKG_CONFIG_PATH=$pc_dir
  # shellcheck disable=SC2046
  g++ app.cpp $(pkg-config --cflags --libs qiv)
  LD_LIBRARY_PATH=$(pkg-config --variable=libdir qiv) ./a.out
)
echo "consumer builds: subdirectory, installed package and pkg-config all work"
