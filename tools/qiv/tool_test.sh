#!/usr/bin/env bash
# End-to-end checks of the qiv tool: each subcommand on small inputs, compared
# with known results or with the standard tools where the machine has them.
# Usage: tool_test.sh QIV_BINARY SOURCE_DIR
set -u
qiv=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
  fi
}

printf 'abc' >"$work/abc"
printf '123456789' >"$work/check"
head -c 100000 /dev/urandom >"$work/random"

check "sha1 like sha1sum" "a9993e364706816aba3e25717850c26c9cd0d89d  $work/abc" "$("$qiv" sha1 "$work/abc")"
if command -v sha1sum >/dev/null; then
  check "sha1 of random data" "$(sha1sum "$work/random" | cut -c1-40)" \
    "$("$qiv" sha1 - <"$work/random" | cut -c1-40)"
fi
check "crc32 check value" "cbf43926" "$("$qiv" crc32 "$work/check")"
check "crc16 check value" "31c3" "$("$qiv" crc16 "$work/check")"
check "crc16 ccitt check value" "29b1" "$("$qiv" crc16 --ccitt "$work/check")"
check "a85 round trip" "ok" "$("$qiv" a85 <"$work/random" | "$qiv" a85 -d | cmp -s - "$work/random" && echo ok)"
check "rle round trip" "ok" "$("$qiv" rle <"$work/random" | "$qiv" rle -d | cmp -s - "$work/random" && echo ok)"
check "a85 text" "9jqo^BlbD-BleB1DJ+*+F(f,q~>" "$(printf 'Man is distinguished' | "$qiv" a85)"

check "fmt fixed" "     3.142" "$("$qiv" fmt 3.14159 --width 10 --decimals 3)"
check "fmt significant digits" " 1.235E+03" "$("$qiv" fmt 1234.5678 --sig 4)"
"$qiv" fmt abc >/dev/null 2>&1
check "fmt rejects text" "2" "$?"

printf 'name,score\nbob,10\nalice,9\ncarol,-2.5\ndan,n/a\n' >"$work/t.csv"
check "table numeric sort with header" "name   score
carol  -2.5
alice  9
bob    10
dan    n/a" "$("$qiv" table "$work/t.csv" --header --sort 2 --numeric)"
"$qiv" table "$work/t.csv" --xml "$work/t.xml" && \
  check "table xml" "ok" "$(grep -q '<cell col="1" row="2">bob</cell>' "$work/t.xml" && echo ok)"
if command -v xmllint >/dev/null; then
  check "table xml is well formed" "ok" "$(xmllint --noout "$work/t.xml" && echo ok)"
fi

page=$("$qiv" html "$src/tools/qiv/examples/page.html" title=Results author="A. Smith")
check "html fills given tags" "ok" "$(grep -q '<h1>Results</h1>' <<<"$page" && grep -q 'by A. Smith on' <<<"$page" && echo ok)"
check "html keeps other tags" "ok" "$(grep -q '<#footer>' <<<"$page" && echo ok)"

"$qiv" sha1 "$work/missing" >/dev/null 2>&1
check "missing file fails" "2" "$?"
"$qiv" nosuchcommand >/dev/null 2>&1
check "unknown command fails" "2" "$?"
check "tour runs" "0" "$("$qiv" tour >/dev/null 2>&1; echo $?)"

# ---- conventions: write errors, read errors, --help, --, nothing lost
status() { "$@" >/dev/null 2>&1; echo $?; }
if [ -w /dev/full ]; then
  for cmd in "sha1 $work/abc" "crc32 $work/abc" "crc16 $work/abc" "fmt 1.5" "table $work/t.csv" \
             "tour" "--help" "--version" "html $src/tools/qiv/examples/page.html" "sha1 --help"; do
    # shellcheck disable=SC2086
    check "write error: qiv $cmd" "2" "$("$qiv" $cmd >/dev/full 2>/dev/null; echo $?)"
  done
  check "write error: qiv a85" "2" "$("$qiv" a85 <"$work/random" >/dev/full 2>/dev/null; echo $?)"
  check "write error: qiv rle" "2" "$("$qiv" rle <"$work/random" >/dev/full 2>/dev/null; echo $?)"
  check "write error message" "qiv sha1: write error: No space left on device" \
    "$("$qiv" sha1 "$work/abc" 2>&1 >/dev/full)"
fi
mkdir -p "$work/dir"
check "directory on standard input" "qiv a85: standard input: Is a directory" \
  "$("$qiv" a85 <"$work/dir" 2>&1 >/dev/null)"
check "directory as table" "2" "$(status "$qiv" table "$work/dir")"
check "directory as template" "qiv html: $work/dir: Is a directory" \
  "$("$qiv" html "$work/dir" 2>&1 >/dev/null)"
check "directory as checksum input" "2" "$(status "$qiv" sha1 "$work/dir")"
for sub in $("$qiv" --help | awk '/^Commands:/{on=1; next} on && NF==0{exit} on{print $1}'); do
  check "$sub --help" "0" "$(status "$qiv" "$sub" --help)"
  check "$sub --help shows usage and an example" "ok" \
    "$("$qiv" "$sub" --help | grep -q '^Usage: qiv '"$sub" && "$qiv" "$sub" --help | grep -qi '^Example' && echo ok)"
done
check "-h is help too" "0" "$(status "$qiv" crc32 -h)"
printf 'dash' >"$work/-d"
check "-- ends the options" "$("$qiv" sha1 "$work/-d" | cut -c1-40)" "$(cd "$work" && "$qiv" sha1 -- -d | cut -c1-40)"
check "fmt takes a negative number after --" "-2.50" "$("$qiv" fmt -- -2.5)"
check "fmt inf, -inf, nan" "INF -INF NAN" "$("$qiv" fmt inf -inf nan | tr '\n' ' ' | sed 's/ $//')"
check "fmt refuses options it cannot honour" "2" "$(status "$qiv" fmt --auto 3 --width 5 1)"
check "unknown option" "2" "$(status "$qiv" crc32 --bogus)"

long=$(head -c 300 /dev/zero | tr '\0' x)
printf 'a,b\n%s,c\n' "$long" >"$work/long.csv"
check "table refuses a cell over 255 characters" \
  "qiv table: $work/long.csv: row 2, column 1: cell longer than 255 characters (--lossy cuts and replaces)" \
  "$("$qiv" table "$work/long.csv" 2>&1 >/dev/null)"
check "table refusal status" "2" "$(status "$qiv" table "$work/long.csv")"
printf 'x,\xc4\x81y\n' >"$work/wide.csv"
check "table refuses characters outside Windows-1252" "2" "$(status "$qiv" table "$work/wide.csv")"
check "table --lossy substitutes" "x  ?y" "$("$qiv" table --lossy "$work/wide.csv" 2>/dev/null)"
check "table --lossy warns once" "1" "$("$qiv" table --lossy "$work/wide.csv" 2>&1 >/dev/null | grep -c warning)"
printf '\xef\xbb\xbfk,v\n' >"$work/bom.csv"
check "table skips a byte-order mark" "k  v" "$("$qiv" table "$work/bom.csv")"
check "table keeps Windows-1252 text" "€  é" "$(printf '€,é\n' | "$qiv" table -)"

check "rle -d reports a cut triple" "2" "$(printf '\245\005' | "$qiv" rle -d >/dev/null 2>&1; echo $?)"
check "a85 --adobe known text" "<~9jqo^BlbD-BleB1DJ+*+F(f,q~>" \
  "$(printf 'Man is distinguished' | "$qiv" a85 --adobe)"
check "a85 --adobe round trip" "ok" \
  "$("$qiv" a85 --adobe <"$work/random" | "$qiv" a85 --adobe -d | cmp -s - "$work/random" && echo ok)"
if command -v python3 >/dev/null; then
  head -c 1001 "$work/random" >"$work/r1001"
  check "a85 --adobe equals a standard encoder" \
    "$(python3 -c 'import base64,sys; sys.stdout.write(base64.a85encode(open(sys.argv[1],"rb").read(), adobe=True).decode())' "$work/r1001")" \
    "$("$qiv" a85 --adobe <"$work/r1001")"
fi

# Pictures: the mark catalogue and the frame styles.
check "marks writes a PNG" "89 50 4e 47" "$("$qiv" marks -o "$work/marks.png"; head -c 4 "$work/marks.png" | od -An -tx1 | xargs)"
check "marks to standard output" "ok" \
  "$("$qiv" marks -o - | cmp -s - "$work/marks.png" && echo ok)"
check "marks --size enlarges" "ok" \
  "$("$qiv" marks -o "$work/big.png" --size 12 && [ "$(wc -c <"$work/big.png")" -gt "$(wc -c <"$work/marks.png")" ] && echo ok)"
check "marks --color" "0" "$(status "$qiv" marks -o "$work/red.png" --color '#C02020')"
check "marks as a PDF page" "%PDF" "$("$qiv" marks -o "$work/marks.pdf" --size 2; head -c 4 "$work/marks.pdf")"
check "frames as BMP" "BM" "$("$qiv" frames -o "$work/frames.bmp"; head -c 2 "$work/frames.bmp")"
check "marks needs -o" "2" "$(status "$qiv" marks)"
check "marks refuses --size 0" "2" "$(status "$qiv" marks -o "$work/x.png" --size 0)"
check "marks refuses a bad color" "2" "$(status "$qiv" marks -o "$work/x.png" --color red)"
check "frames takes no --color" "2" "$(status "$qiv" frames -o "$work/x.png" --color 000000)"
check "marks reports an unwritable file" \
  "qiv marks: cannot write the picture: $work/no/dir.png: No such file or directory" \
  "$("$qiv" marks -o "$work/no/dir.png" 2>&1)"
check "frames help" "0" "$(status "$qiv" frames --help)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
