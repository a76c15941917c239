#!/usr/bin/env bash
# Loads the bash completion for qiv as bash-completion would and checks what
# it offers: subcommands, a subcommand's options, file names where a file is
# expected, nothing for other option values, no options after "--".
#   completion_test.sh QIV-PROGRAM COMPLETION-SCRIPT
set -uo pipefail
qiv=$1
script=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
PATH=$(dirname "$qiv"):$PATH
# shellcheck source=/dev/null
source "$script"
complete -p qiv >/dev/null || { echo "no completion registered for qiv" >&2; exit 1; }

cd "$tmp" && touch report.xml results.csv && mkdir runs
failures=0
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  _qiv 2>/dev/null
}
# expect "WANTED WORDS" word...: the completion of the words typed so far (the
# last one is being completed) must be exactly WANTED.
expect() {
  local wanted=$1
  shift
  complete_words "$@"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" != "$wanted" ]; then
    echo "FAIL: '$*' completes to '$got', expected '$wanted'" >&2
    failures=$((failures + 1))
  fi
}
# expect_has "WORDS" word...: the completion holds each of WORDS (for option
# lists that grow as subcommands gain options).
expect_has() {
  local wanted=$1 w
  shift
  complete_words "$@"
  for w in $wanted; do
    if ! printf '%s\n' "${COMPREPLY[@]}" | grep -qx -- "$w"; then
      echo "FAIL: '$*' does not offer '$w' (offers: ${COMPREPLY[*]})" >&2
      failures=$((failures + 1))
    fi
  done
}
expect_has "filetype find fmt frames" qiv f
expect "--help --version" qiv --
expect_has "--width" qiv fmt --wi
expect_has "--header" qiv table --he
expect_has "-h -i -n -v --help" qiv grep -
expect "report.xml results.csv" qiv table --xml re
expect "runs" qiv save-as --forbidden r
expect "" qiv fmt --width ""
expect "report.xml results.csv runs" qiv crc32 r
expect "" qiv fmt -- --w
[ $failures = 0 ] && echo "completion ok" || exit 1
