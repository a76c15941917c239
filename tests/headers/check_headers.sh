#!/usr/bin/env bash
# Compiles the public headers the way a consumer program meets them:
#  1. qiv/qiv.h alone under strict warnings (-Wall -Wextra -Wpedantic
#     -Wconversion -Wsign-conversion -Wshadow), as errors, with every compiler
#     given;
#  2. every public header alone, with a handler for each exception class its
#     comments name, so that what a header says it raises can be caught with
#     that header alone (first compiler only).
# usage: check_headers.sh SOURCE_DIR WORK_DIR CXX [CXX...]
set -u
src=$1
work=$2
shift 2
mkdir -p "$work"
failed=0

strict=(-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror)
echo '#include "qiv/qiv.h"' >"$work/strict.cpp"
for cxx in "$@"; do
  if "$cxx" -std=c++20 -fsyntax-only -I"$src" "${strict[@]}" "$work/strict.cpp"; then
    echo "ok: qiv/qiv.h strict with $cxx"
  else
    echo "FAILED: qiv/qiv.h strict with $cxx"
    failed=1
  fi
done

errors='\bE(QIV[A-Za-z]*|InOut|Convert|FOpen|Read|Write|Stream)Error\b|\bEIntOverflow\b'
cd "$src" || exit 2
while IFS= read -r header; do
  names=$(grep -oE "$errors" "$header" | sort -u)
  {
    echo "#include \"$header\""
    echo "void Work();"
    echo "int Caught() {"
    # One try block per class: a base class first would hide its descendants.
    for name in $names; do
      echo "  try {"
      echo "    Work();"
      echo "  } catch (const qiv::$name&) {"
      echo "    return 1;"
      echo "  }"
    done
    echo "  return 0;"
    echo "}"
  } >"$work/alone.cpp"
  if ! "$1" -std=c++20 -fsyntax-only -I"$src" -Wall -Wextra "$work/alone.cpp"; then
    echo "FAILED: $header alone, catching:" $names
    failed=1
  fi
done < <(find qiv -name '*.h' ! -name '*_test*' ! -name '*test_util.h' | sort)
[ "$failed" = 0 ] && echo "ok: every public header alone, with its exceptions caught"
exit "$failed"
