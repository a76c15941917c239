#!/usr/bin/env bash
# End-to-end checks of the qiv tool: each subcommand on small inputs, compared
# with known results or with the standard tools where the machine has them.
# Usage: tool_test.sh QIV_BINARY SOURCE_DIR
set -u
qiv=$1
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
check "missing file fails" "1" "$?"
"$qiv" nosuchcommand >/dev/null 2>&1
check "unknown command fails" "2" "$?"
check "tour runs" "0" "$("$qiv" tour >/dev/null 2>&1; echo $?)"

printf 'the color red\nno match\nThe COLOUR blue\ncaf\xc3\xa9 and \xe9 alone\nlast without newline' >"$work/g1"
printf 'color\n' >"$work/g2"
check "grep prints matching lines" "the color red" "$("$qiv" grep 'colou?r' "$work/g1")"
check "grep -i -n with file names" "$work/g1:1:the color red
$work/g1:3:The COLOUR blue
$work/g2:1:color" "$("$qiv" grep -in 'colou?r' "$work/g1" "$work/g2")"
check "grep -c -v" "4" "$("$qiv" grep -c -v colo "$work/g1")"
check "grep -l -h on stdin" "(standard input)" "$(printf 'x\ncolor\n' | "$qiv" grep -l color)"
check "grep -H names stdin" "(standard input):color" "$(printf 'color\n' | "$qiv" grep -H color)"
check "grep takes invalid UTF-8 bytes as characters" "$(printf 'caf\xc3\xa9 and \xe9 alone')" \
  "$("$qiv" grep "$(printf '\xc3\xa9 alone')" "$work/g1")"
check "grep ends the last line" "last without newline" "$("$qiv" grep 'newline$' "$work/g1")"
"$qiv" grep zzz "$work/g1" >/dev/null
check "grep without a match" "1" "$?"
err=$("$qiv" grep 'ab)' "$work/g1" 2>&1 >/dev/null)
check "grep bad pattern" "2 qiv grep: invalid pattern: mismatch of group brackets" "$? $err"
"$qiv" grep color "$work/missing" "$work/g2" >"$work/gout" 2>/dev/null
check "grep goes on after an unreadable file" "2 $work/g2:color" "$? $(cat "$work/gout")"
if [ -w /dev/full ]; then
  "$qiv" grep color "$work/g2" >/dev/full 2>/dev/null
  check "grep reports a write error" "2" "$?"
fi
if command -v grep >/dev/null; then
  for i in $(seq 1 300); do printf 'line %d of the colour test, colour %d\n' "$i" "$((i * 7))"; done >"$work/g3"
  for p in 'colou?r' '^line 1[0-9]* ' '[0-9][0-9]*$' 'of.*test'; do
    check "grep like grep -E: $p" "$(grep -cE "$p" "$work/g3")" "$("$qiv" grep -c "$p" "$work/g3")"
  done
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
