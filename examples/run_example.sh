#!/usr/bin/env bash
# Runs one example program in a scratch folder (which is also its HOME and
# XDG data folder, so a trash the example uses is a scratch one), compares its
# standard output with the expected text when there is one, and runs a check
# script in the scratch folder.
#   run_example.sh PROGRAM EXPECTED-OUTPUT [CHECK-SCRIPT]
set -euo pipefail
program=$1
expected=$2
check=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
HOME=$work XDG_DATA_HOME=$work/.local/share "$program" >"$work/stdout"
if [ -f "$expected" ]; then
  if ! diff -u "$expected" "$work/stdout"; then
    echo "$(basename "$program"): output differs from $expected" >&2
    exit 1
  fi
fi
if [ -n "$check" ]; then
  bash "$check" "$work"
fi
echo "$(basename "$program") ok"
