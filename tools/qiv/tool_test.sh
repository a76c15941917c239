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

# uu: standard uuencode files both ways, and the system's tools when present.
check "uu known vector" "begin 644 cat.txt
#0V%T
\`
end" "$(printf 'Cat' | "$qiv" uu cat.txt)"
check "uu empty input" "begin 644 data
\`
end" "$("$qiv" uu </dev/null)"
check "uu round trip" "ok" "$("$qiv" uu r <"$work/random" | "$qiv" uu -d | cmp -s - "$work/random" && echo ok)"
printf '#0V%%T\n`\nend\n' | "$qiv" uu -d >/dev/null 2>&1
check "uu -d refuses a file without begin" "2" "$?"
printf 'begin 644 x\n#0V%%T\n' | "$qiv" uu -d >/dev/null 2>&1
check "uu -d refuses a cut file" "2" "$?"
if command -v uuencode >/dev/null && command -v uudecode >/dev/null; then
  check "uu encodes like uuencode" "ok" \
    "$(cmp -s <("$qiv" uu r <"$work/random") <(uuencode r <"$work/random") && echo ok)"
  check "uu decodes uuencode" "ok" \
    "$(uuencode r <"$work/random" | "$qiv" uu -d | cmp -s - "$work/random" && echo ok)"
fi

# html --to-text: the body's text with references resolved.
printf '<html><head><title>T</title></head><body><h1>Caf&eacute;</h1><p>a &lt;b&gt;<br>c</p></body></html>' >"$work/text.html"
check "html to text" "Café

a <b>
c" "$("$qiv" html --to-text "$work/text.html")"
"$qiv" html --to-text "$work/missing.html" >/dev/null 2>&1
check "html to text of a missing file" "2" "$?"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
