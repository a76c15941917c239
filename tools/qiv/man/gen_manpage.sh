#!/usr/bin/env bash
# Writes the qiv(1) man page from the tool's own help texts, so that the page
# and `--help` never disagree: the command list and the exit status come from
# `qiv --help`, and each subcommand's section is its `qiv SUB --help`, shown
# as it prints.
#   gen_manpage.sh QIV-PROGRAM OUTPUT
set -euo pipefail
qiv=$1
out=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

help=$("$qiv" --help)
version=$("$qiv" --version)
commands=$(awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }' <<<"$help")
[ -n "$commands" ] || { echo "gen_manpage.sh: no commands in '$qiv --help'" >&2; exit 1; }

# roff text: awk -f roff_escape.awk turns help text into lines groff shows as
# they are (backslashes, leading dots, minus signs, characters beyond ASCII).
esc() { awk -f "$here/roff_escape.awk"; }

{
  printf '.TH QIV 1 "" "%s" "User Commands"\n' "$version"
  echo '.SH NAME'
  echo 'qiv \- command-line tool of the qiv base library'
  echo '.SH SYNOPSIS'
  echo '.B qiv'
  echo '.I COMMAND'
  echo '.RI [ ARGS ...]'
  echo '.br'
  echo '.B qiv'
  echo '.I COMMAND'
  echo '.B \-\-help'
  echo '.SH DESCRIPTION'
  # The lines between the usage line and the command list.
  awk 'NR > 1 && /^Commands:/ { exit } NR > 1 && NF' <<<"$help" | esc
  echo '.PP'
  echo 'Each command runs one part of the library on files or standard input.'
  echo '.B \-\-'
  echo 'ends the options,'
  echo '.B \-'
  echo 'names standard input or output, and messages go to standard error as'
  echo '.IR "qiv COMMAND: what went wrong: reason" .'
  echo '.SH COMMANDS'
  awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 }
       on { name = $1; sub(/^ *[^ ]+ +/, ""); print ".TP\n.B " name "\n" $0 }' <<<"$help" | esc
  echo '.SH OPTIONS'
  awk '/^Options:/ { on = 1; next } /^$/ { on = 0 } on' <<<"$help" |
    sed -E 's/^ +//; s/ {2,}/\n/' | awk 'NR % 2 == 1 { print ".TP\n.B " $0; next } { print }' | esc
  for c in $commands; do
    echo ".SH \"QIV $(tr '[:lower:]' '[:upper:]' <<<"$c")\""
    echo '.nf'
    "$qiv" "$c" --help | esc
    echo '.fi'
  done
  echo '.SH "EXIT STATUS"'
  grep -E '^Exit status' <<<"$help" | esc
  echo '.SH "SEE ALSO"'
  echo 'The guides and the API reference of the qiv library; each'
  echo '.B qiv'
  echo '.I COMMAND'
  echo '.B \-\-help'
  echo 'prints the same text as its section above.'
} >"$out.tmp"
mv "$out.tmp" "$out"
