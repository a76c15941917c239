#!/usr/bin/env bash
# Checks the built man page: it must be what gen_manpage.sh makes from the
# tool's current `--help` texts (so the two never disagree), give a section
# to every subcommand, and render without a single groff warning.
#   check_manpage.sh QIV-PROGRAM BUILT-PAGE
set -euo pipefail
qiv=$1
page=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

bash "$here/gen_manpage.sh" "$qiv" "$tmp/qiv.1"
if ! diff -u "$page" "$tmp/qiv.1" >"$tmp/diff"; then
  echo "the man page differs from the tool's --help texts:" >&2
  head -n 40 "$tmp/diff" >&2
  exit 1
fi
for c in $("$qiv" --help | awk '/^Commands:/ { on = 1; next } /^$/ { on = 0 } on { print $1 }'); do
  section=$(tr '[:lower:]' '[:upper:]' <<<"$c")
  grep -qx ".SH \"QIV $section\"" "$page" || { echo "no section for qiv $c" >&2; exit 1; }
done
groff -ww -z -man "$page" 2>"$tmp/groff"
if [ -s "$tmp/groff" ]; then
  echo "groff warns about the man page:" >&2
  cat "$tmp/groff" >&2
  exit 1
fi
echo "man page ok: matches --help, renders without warnings"
