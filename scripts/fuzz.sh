#!/usr/bin/env bash
# Runs the fuzz targets under libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, so that anyone can fuzz longer than CI does (CI
# fuzzes each target for a few seconds).
#
#   scripts/fuzz.sh [TARGET] [SECONDS]
#
# TARGET is a name like rle_decode_fuzz (default or "all": every
# fuzz/*_fuzz.cpp, one after the other); SECONDS is the run time per target
# (default 600; 0 only builds). The
# targets are built with clang in build-fuzz/. Each run starts from
# fuzz/corpus/TARGET/; inputs that reach new code are merged back into it
# (-merge=1 keeps only those, judged by edges alone, so the corpus stays
# small). A line
# "// libFuzzer: OPTIONS" in a target's source adds options (e.g. -max_len);
# fuzz/TARGET.dict is used as its dictionary when present. Crashes are kept in
# build-fuzz/artifacts/. Exits non-zero when a target failed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${QIV_FUZZ_BUILD_DIR:-$root/build-fuzz}
target=${1:-all}
seconds=${2:-600}

# clang and its libFuzzer runtime (libclang-rt-dev on Debian).
if ! command -v clang++ >/dev/null ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  QIV_WITH_CLANG=1 "$root/scripts/install-deps.sh"
fi

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  "${launcher[@]}" -DQIV_BUILD_FUZZ=ON -DQIV_FUZZ_ENGINE=libfuzzer -DQIV_SANITIZE=address,undefined \
  -DQIV_BUILD_TESTS=OFF -DQIV_BUILD_TOOLS=OFF >/dev/null

if [ "$target" = all ]; then
  targets=()
  for src in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
else
  [ -f "$root/fuzz/$target.cpp" ] || { echo "fuzz.sh: no such target: $target" >&2; exit 2; }
  targets=("$target")
fi
ninja -C "$build" -j"${QIV_FUZZ_BUILD_JOBS:-2}" "${targets[@]}"
[ "$seconds" -gt 0 ] || exit 0

mkdir -p "$build/artifacts"
failed=()
summary=()
for t in "${targets[@]}"; do
  corpus=$root/fuzz/corpus/$t
  work=$build/work/$t
  mkdir -p "$corpus"
  rm -rf "$work"
  mkdir -p "$work"
  options=()
  read -r -a options <<<"$(sed -n 's|^// libFuzzer: ||p' "$root/fuzz/$t.cpp" | head -n1)"
  if [ -f "$root/fuzz/$t.dict" ]; then options+=("-dict=$root/fuzz/$t.dict"); fi
  echo "== $t: ${seconds} s ${options[*]}"
  start=$(date +%s)
  status=0
  # New inputs go to the work folder; the committed corpus is only read here.
  "$build/fuzz/$t" "$work" "$corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "${options[@]}" \
    >"$build/work/$t.log" 2>&1 || status=$?
  end=$(date +%s)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/work/$t.log" | tail -n1)
  if [ "$status" -ne 0 ]; then
    failed+=("$t")
    tail -n 40 "$build/work/$t.log"
  else
    # Keep only the new inputs that reach code (edges, not hit counts) the
    # corpus does not, which keeps it small.
    before=$(find "$corpus" -type f | wc -l)
    "$build/fuzz/$t" -merge=1 -use_counters=0 "$corpus" "$work" "${options[@]}" \
      >>"$build/work/$t.log" 2>&1
    after=$(find "$corpus" -type f | wc -l)
  fi
  summary+=("$t: ran $((end - start)) s, ${runs:-?} inputs, $([ "$status" -eq 0 ] &&
    echo "clean, corpus ${before} -> ${after} files" || echo "FAILED (status $status)")")
done

echo
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
