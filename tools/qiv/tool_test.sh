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
err=$("$qiv" fmt abc 2>&1 >/dev/null)
check "fmt rejects text" "2 qiv fmt: abc: not a number" "$? $(head -n 1 <<<"$err")"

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
  check "a filter reports a write error once" "qiv a85: write error: No space left on device" \
    "$("$qiv" a85 <"$work/random" 2>&1 >/dev/full)"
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
# The options people look for, each shown in an example of its subcommand's help.
for pair in "a85 -w" "a85 --adobe" "sha1 -c" "sha1 --tag" "crc32 --tag" "crc16 --tag" "table --encoding" \
            "fmt --lossy" "html --lossy" "html --to-text" "marks --printer" "save-as --print-index" \
            "palette --levels" "uu -d"; do
  check "help of ${pair% *} shows ${pair#* } in an example" "ok" \
    "$("$qiv" ${pair% *} --help | sed -n '/^Example/,$p' | grep -q -- "qiv ${pair% *} .*${pair#* }" && echo ok)"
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
    "$("$qiv" a85 --adobe -w 0 <"$work/r1001")"
fi

"$qiv" label --write "$work/l.xml" --caption 'Peak 1' --pos 12.5,-3 --layer 4 --shadow 2,-1 \
  --border 0000FF --transparent --align left --valign top --attach both --style shadow \
  --font 'Arial Black' --font-size 12 --font-style bold,strikeout --id p1
check "label written line" "    <posxy x= 1.250E+0001 y=-3.000E+0000 />" "$(sed -n 5p "$work/l.xml")"
"$qiv" label --write "$work/l.xml" --append --caption second --id p2
check "label reads back every setting" "caption: Peak 1
pos: 12.5,-3
layer: 4
shadow: 2,-1
border: 0000FF
background: C0C0C0
shadow-color: 808080
transparent: yes
visible: yes
align: left
valign: top
attach: both
style: shadow
font: Arial Black
font-size: 12
font-color: 000000
font-style: bold,strikeout" "$("$qiv" label --read "$work/l.xml" --id P1)"
check "label by id" "caption: second" "$("$qiv" label --read - --id p2 <"$work/l.xml" | head -1)"
check "label missing id" "1" "$("$qiv" label --read "$work/l.xml" --id none >/dev/null 2>&1; echo $?)"
head -c 200 "$work/l.xml" >"$work/cut.xml"
check "label truncated" "1" "$("$qiv" label --read "$work/cut.xml" >/dev/null 2>&1; echo $?)"
check "label refuses a lossy position" "2" "$("$qiv" label --write - --pos 1234.5,0 >/dev/null 2>&1; echo $?)"
check "label refuses markup in the caption" "2" "$("$qiv" label --write - --caption 'a<b' >/dev/null 2>&1; echo $?)"
# filesys: tree copy, find, trash (in a private XDG data folder), ASC headers,
# text-file types and passwords.
mkdir -p "$work/fs/src/sub/deep" "$work/fs/src/empty" "$work/fs/outside"
head -c 50000 "$work/random" >"$work/fs/src/big"
printf 'one\n' >"$work/fs/src/sub/a.txt"
printf 'two\n' >"$work/fs/src/sub/deep/B.TXT"
printf 'secret\n' >"$work/fs/outside/secret.txt"
ln -s "$work/fs/outside" "$work/fs/src/link"
check "copytree" "0" "$(status "$qiv" copytree "$work/fs/src" "$work/fs/dst")"
check "copytree copies the files" "ok" \
  "$(cmp -s "$work/fs/src/big" "$work/fs/dst/big" && cmp -s "$work/fs/src/sub/deep/B.TXT" "$work/fs/dst/sub/deep/B.TXT" && echo ok)"
check "copytree keeps empty directories" "ok" "$([ -d "$work/fs/dst/empty" ] && echo ok)"
check "copytree copies links as links" "$work/fs/outside" "$(readlink "$work/fs/dst/link")"
check "copytree --abort-after stops early" "2" \
  "$(status "$qiv" copytree --abort-after 1000 "$work/fs/src" "$work/fs/part")"
check "copytree --abort-after leaves a partial copy" "16384" "$(wc -c <"$work/fs/part/big" | tr -d ' ')"
check "copytree refuses a destination inside the source" \
  "qiv copytree: $work/fs/src/sub/copy: destination lies inside the source $work/fs/src" \
  "$("$qiv" copytree "$work/fs/src" "$work/fs/src/sub/copy" 2>&1)"
check "copytree of a missing source" "qiv copytree: $work/fs/none: No such file or directory" \
  "$("$qiv" copytree "$work/fs/none" "$work/fs/x" 2>&1)"
check "find -r in order, not through links" "$work/fs/src/sub/a.txt $work/fs/src/sub/deep/B.TXT" \
  "$("$qiv" find -r "$work/fs/src/*.txt" | tr '\n' ' ' | sed 's/ $//')"
check "find without -r" "1" "$(status "$qiv" find "$work/fs/src/*.txt")"
printf 'Title\r\n 12\r\n40\r\ntrue FALSE true maybe\r\n1 2\r\n' >"$work/fs/h.asc"
check "asc" "title: Title|number1: 12|number2: 40|flags: TRUE FALSE TRUE FALSE" \
  "$("$qiv" asc "$work/fs/h.asc" | tr '\n' '|' | sed 's/|$//')"
check "asc from standard input with LF line ends" "number2: 40" \
  "$(tr -d '\r' <"$work/fs/h.asc" | "$qiv" asc - | sed -n 3p)"
printf 'Title\n12\nx\n' >"$work/fs/bad.asc"
check "asc reports a bad header" "qiv asc: $work/fs/bad.asc: line 3 holds no integer" \
  "$("$qiv" asc "$work/fs/bad.asc" 2>&1)"
printf '\xff\xfeA\0' >"$work/fs/u16"
check "filetype" "$work/fs/u16: tftUnicode_le (UTF-16, little-endian mark)" "$("$qiv" filetype "$work/fs/u16")"
check "password shape" "ok" "$("$qiv" password 7 | grep -qE '^[aeiouy]([b-df-hj-np-tv-xz][aeiouy]){2}[b-df-hj-np-tv-xz][0-9]{2}[aeiouy]$' && echo ok)"
check "password --mixed --specials length" "16" "$("$qiv" password 14 --mixed --specials | tr -d '\n' | wc -c | tr -d ' ')"
printf 'junk\n' >"$work/fs/old file.bak"
check "trash" "0" "$(XDG_DATA_HOME="$work/fs/xdg" status "$qiv" trash "$work/fs/old file.bak")"
check "trash moves the file with its record" "ok" \
  "$([ ! -e "$work/fs/old file.bak" ] && [ -f "$work/fs/xdg/Trash/files/old file.bak" ] &&
     grep -qx "Path=${work// /%20}/fs/old%20file.bak" "$work/fs/xdg/Trash/info/old file.bak.trashinfo" && echo ok)"
if command -v gio >/dev/null && XDG_DATA_HOME="$work/fs/xdg" gio trash --list >/dev/null 2>&1; then
  check "gio sees the trashed file" "ok" \
    "$(XDG_DATA_HOME="$work/fs/xdg" gio trash --list | grep -q "old file.bak" && echo ok)"
fi
check "trash of a missing file" "qiv trash: $work/fs/none: No such file or directory" \
  "$(XDG_DATA_HOME="$work/fs/xdg" "$qiv" trash "$work/fs/none" 2>&1)"

# asc, filetype, password, trash: FIFOs and devices refused without waiting,
# one answer from a file and from standard input, names as bytes.
m="$work/misc"
mkdir -p "$m/xdg/mime" "$m/xdg/applications" "$m/config"
mkfifo "$m/fifo"
for sub in asc filetype; do
  check "$sub refuses a FIFO without waiting" "2|qiv $sub: $m/fifo: Not a regular file|" \
    "$(timeout 10 "$qiv" $sub "$m/fifo" 2>"$m/err" >"$m/out"; echo "$?|$(cat "$m/err")|$(cat "$m/out")")"
done
check "asc refuses a device" "qiv asc: /dev/zero: Not a regular file" "$(timeout 10 "$qiv" asc /dev/zero 2>&1)"
check "asc stops an endless header line" "2" "$(timeout 10 "$qiv" asc - </dev/zero >/dev/null 2>&1; echo $?)"
printf 'Title\nabc\n40\nTRUE TRUE TRUE TRUE\n' >"$m/bad.asc"
check "asc gives one answer from a file and from standard input" \
  "qiv asc: $m/bad.asc: line 2 holds no integer|2|qiv asc: standard input: line 2 holds no integer|2" \
  "$("$qiv" asc "$m/bad.asc" 2>&1 | tr -d '\n'; echo "|${PIPESTATUS[0]}|")$(
     "$qiv" asc - <"$m/bad.asc" 2>&1 | tr -d '\n'; echo "|${PIPESTATUS[0]}")"
printf 'Title\n12\n40\nTRUE\tFALSE\tTRUE\tTRUE\n' >"$m/tabs.asc"
check "asc reads tabs alike from a file and from standard input" "ok" \
  "$(cmp -s <("$qiv" asc "$m/tabs.asc") <("$qiv" asc - <"$m/tabs.asc") && echo ok)"
check "filetype of standard input" "-: tftUnicode_le (UTF-16, little-endian mark)" \
  "$("$qiv" filetype - <"$work/fs/u16")"
check "filetype of a missing file says nothing on standard output" \
  "2|qiv filetype: $m/none: No such file or directory|" \
  "$("$qiv" filetype "$m/none" 2>"$m/err" >"$m/out"; echo "$?|$(cat "$m/err")|$(cat "$m/out")")"
latin=$'caf\xe9.txt'
printf '\xef\xbb\xbfx' >"$m/$latin"
printf 'x' >"$m/caf"$'\xef\xbf\xbd'".txt"
check "filetype prints a name as its bytes" "$m/$latin: tftUTF8" \
  "$(XDG_DATA_HOME="$m/xdg" XDG_DATA_DIRS="$m/none" "$qiv" filetype "$m/$latin" | cut -d' ' -f1-2)"
printf '50:application/gzip:*.gz\n50:application/x-compressed-tar:*.tar.gz\n' >"$m/xdg/mime/globs2"
printf '[Desktop Entry]\nExec=unpacker --into %%%%HOME --all --title=%%c \"%%F\"\n' >"$m/xdg/applications/unpacker.desktop"
printf '[Default Applications]\napplication/x-compressed-tar=unpacker.desktop;\n' >"$m/config/mimeapps.list"
: >"$m/x.tar.gz"
: >"$m/y.gz"
check "filetype: longest extension, command without field codes" \
  "$m/x.tar.gz: tftUnknown (no mark); opens with unpacker --into %HOME --all|$m/y.gz: tftUnknown (no mark); application/gzip, no application registered" \
  "$(XDG_DATA_HOME="$m/xdg" XDG_DATA_DIRS="$m/none" XDG_CONFIG_HOME="$m/config" XDG_CONFIG_DIRS="$m/none" \
     "$qiv" filetype "$m/x.tar.gz" "$m/y.gz" | tr '\n' '|' | sed 's/|$//')"
for len in 3 15 100; do
  check "password refuses length $len" "2|" "$("$qiv" password $len 2>/dev/null; echo "$?|")"
done
mkdir -p "$m/results/run1"
printf 'r\n' >"$m/results/run1/data.csv"
long=$(printf 'n%.0s' {1..246}).csv
printf 'long\n' >"$m/$long"
check "trash takes a directory, a name that is not UTF-8 and a 250-byte name" "0" \
  "$(XDG_DATA_HOME="$m/xdg" status "$qiv" trash "$m/results" "$m/$latin" "$m/$long")"
check "trash moved exactly those" "ok|ok|ok|ok" \
  "$([ -f "$m/xdg/Trash/files/results/run1/data.csv" ] && [ ! -e "$m/results" ] && echo ok)|$(
     [ -f "$m/xdg/Trash/files/$latin" ] && [ -f "$m/caf"$'\xef\xbf\xbd'".txt" ] && echo ok)|$(
     grep -qx "Path=${m// /%20}/caf%E9.txt" "$m/xdg/Trash/info/$latin.trashinfo" && echo ok)|$(
     ls "$m/xdg/Trash/files" | grep -q '^nnnn*\.csv$' && [ ! -e "$m/$long" ] && echo ok)"

# palette and color
"$qiv" palette rainbow -o "$work/rainbow.col"
check "palette file form" "1 1000|00400020|00000040|1001" \
  "$(sed -n 1p "$work/rainbow.col")|$(sed -n 2p "$work/rainbow.col")|$(tail -n 1 "$work/rainbow.col")|$(wc -l <"$work/rainbow.col" | tr -d ' ')"
check "palette to standard output" "ok" \
  "$("$qiv" palette rainbow | cmp -s - "$work/rainbow.col" && echo ok)"
check "palette bands mirrored and inverted" "1 4
0000FF00
0000FF00
00FF00FF
00FFFF00" "$("$qiv" palette circle --size 4 --levels 2 --mirror --invert)"
check "palette --levels 8 gives the bands its help describes" "9 bands: 2 3 5 3 5 3 5 3 3" \
  "$("$qiv" palette rainbow --size 32 --levels 8 | tail -n +2 | uniq -c | awk '{w = w " " $1} END {print NR " bands:" w}')"
check "palette help describes N + 1 bands" "ok" \
  "$("$qiv" palette --help | grep -q 'N + 1 bands' && echo ok)"
"$qiv" palette nosuchpalette >/dev/null 2>&1
check "palette rejects unknown names" "2" "$?"
"$qiv" palette rainbow --size 0 >/dev/null 2>&1
check "palette rejects size 0" "2" "$?"
check "color from web hex" "value  004763FF
rgb    255,99,71
web    #FF6347
hsi    9.1304,0.7216,1
cmyk   0,0.6118,0.7216,0
gray   143
x11    tomato" "$("$qiv" color '#FF6347')"
check "color from R,G,B names the nearest" "value  00FF8000|x11    dodgerblue (distance 0.077)" \
  "$("$qiv" color 0,128,255 | sed -n '1p;7p' | paste -sd'|')"
check "color value keeps the system byte" "value  FF00000F (top byte ignored below)" \
  "$("$qiv" color '$FF00000F' | head -n 1)"
if [ -w /dev/full ]; then
  check "write error: qiv palette" "2" "$("$qiv" palette rainbow >/dev/full 2>/dev/null; echo $?)"
  check "write error: qiv color" "2" "$("$qiv" color red >/dev/full 2>/dev/null; echo $?)"
fi
for name in grey lightgrey 'Light Grey' DarkSlateGrey 'dim gray' webgrey; do
  gray=$(tr -d ' ' <<<"$name" | tr 'A-Z' 'a-z' | sed 's/grey/gray/')
  check "color accepts the X11 spelling '$name'" "$("$qiv" color "$gray" | head -n 1)" \
    "$("$qiv" color "$name" 2>&1 | head -n 1)"
done
for bad in '#12' 256,0,0 hsi:360,1,1 cmyk:2,0,0,0 nosuchcolor 123456789 greyish gre; do
  "$qiv" color "$bad" >/dev/null 2>&1
  check "color rejects $bad" "2" "$?"
done

# save-as needs a person to answer; without a display or a terminal it must
# fail loudly (errnum $FFFF) instead of passing for a cancel.
check "save-as help" "0" "$("$qiv" save-as --help >/dev/null; echo $?)"
msg=$(env -u DISPLAY -u WAYLAND_DISPLAY "$qiv" save-as --name x.txt </dev/null 2>&1 >/dev/null)
check "save-as without anyone to ask" "2 qiv save-as: cannot show the save dialog: Component \"SaveDialog\": Error in standard dialog (errnum = \$FFFF)." "$? $msg"
check "save-as unknown option" "2" "$("$qiv" save-as --bogus 2>/dev/null; echo $?)"
check "save-as takes no arguments" "2" "$("$qiv" save-as -- extra 2>/dev/null; echo $?)"
check "save-as help write error" "2" "$("$qiv" save-as --help 2>/dev/null >/dev/full; echo $?)"

# save-as through a stand-in zenity (a display is pretended): it answers file
# selections and questions line by line from $sa/answers and logs each call.
sa=$work/sa
mkdir -p "$sa/bin" "$sa/dir.csv" "$sa/secret"
printf 'x' >"$sa/file.txt"
cat >"$sa/bin/zenity" <<ZENITY
#!/bin/sh
echo "\$*" >>"$sa/log"
[ "\$1" = --error ] && exit 0
n=\$(( \$(cat "$sa/count" 2>/dev/null || echo 0) + 1 )); echo \$n >"$sa/count"
line=\$(sed -n "\${n}p" "$sa/answers")
case "\$line" in ''|cancel|no) exit 1 ;; yes) exit 0 ;; esac
printf '%s\n' "\$line"
ZENITY
chmod +x "$sa/bin/zenity"
save_as() {  # save_as ANSWER... -- QIV-ARGS...: prints the status and the output
  rm -f "$sa/log" "$sa/count" "$sa/answers"
  while [ "$1" != -- ]; do printf '%s\n' "$1" >>"$sa/answers"; shift; done
  shift
  local out
  out=$(cd "$sa" && DISPLAY=:99 PATH="$sa/bin:$PATH" "$qiv" save-as "$@" 2>/dev/null)
  echo "$? $out"
}
for bad in "$sa/newdir/" "$sa/dir" "$sa/nodir/deeper/x" "$sa/file.txt/x"; do
  check "save-as asks again after ${bad#"$sa/"}" "0 $sa/good.csv" \
    "$(save_as "$bad" "$sa/good" -- --params ext=csv --name start.csv)"
  check "save-as says why ${bad#"$sa/"} was refused" "1" "$(grep -c '^--error .*Cannot save as' "$sa/log")"
done
check "save-as: folder reason" "ok" \
  "$(save_as "$sa/dir" cancel -- --params ext=csv >/dev/null; grep -q "dir.csv: it is a folder" "$sa/log" && echo ok)"
check "save-as: cancel after a refusal" "1 " "$(save_as "$sa/file.txt/x" cancel -- --name a.txt)"
check "save-as --print-index follows the chosen name's type" "0 2
$sa/r.csv" "$(save_as "$sa/r.csv" -- --print-index --params 'filter="Text|*.txt|CSV|*.csv"')"
check "save-as --print-index keeps the type of a name without extension" "0 1
$sa/r" "$(save_as "$sa/r" -- --print-index --params 'filter="Text|*.txt|CSV|*.csv"')"
check "save-as after a forbidden folder restarts in the first folder" "0 $sa/y.txt" \
  "$(save_as "$sa/secret/x.txt" yes "$sa/y.txt" -- --forbidden "$sa/secret" --name run.txt)"
check "save-as reopens with the chosen name in the first folder" "--filename=$sa/x.txt" \
  "$(grep -- '--file-selection' "$sa/log" | sed -n 2p | grep -o -- "--filename=[^ ]*")"
check "save-as forbidden folder, then cancel" "1 " \
  "$(save_as "$sa/secret/x.txt" no -- --forbidden "$sa/secret")"
check "save-as asks before replacing" "0 $sa/file.txt" "$(save_as "$sa/file.txt" yes -- )"
latin=$'caf\xe9'
mkdir -p "$sa/$latin"
check "save-as hands back a name that is not UTF-8 byte for byte" "0 $sa/$latin/$latin.txt" \
  "$(save_as "$sa/$latin/$latin.txt" -- --name "$latin.txt" --params "initialdir=$sa/$latin")"
check "save-as proposes such a name byte for byte" "--filename=$sa/$latin/$latin.txt" \
  "$(LC_ALL=C grep -o -- "--filename=[^ ]*" "$sa/log")"
check "save-as knows a forbidden folder that is not UTF-8" "1 |1" \
  "$(save_as "$sa/$latin/x.txt" no -- --forbidden "$sa/$latin")|$(grep -c -- '^--question' "$sa/log")"

# uu: standard uuencode files both ways, and the system's tools when present.
check "uu known vector" "begin 644 cat.txt
#0V%T
\`
end" "$(printf 'Cat' | "$qiv" uu cat.txt)"
check "uu empty input" "begin 644 data
\`
end" "$("$qiv" uu </dev/null)"
check "uu round trip" "ok" "$("$qiv" uu r <"$work/random" | "$qiv" uu -d | cmp -s - "$work/random" && echo ok)"
check "uu -d refuses a file without begin" "qiv uu: standard input: invalid input: no begin line" \
  "$(printf '#0V%%T\n`\nend\n' | "$qiv" uu -d 2>&1 >/dev/null)"
check "uu -d refuses a cut file" "2" "$(printf 'begin 644 x\n#0V%%T\n' | status "$qiv" uu -d)"
check "uu FILE NAME and uu -d FILE read the file, as uuencode and uudecode do" "ok" \
  "$("$qiv" uu "$work/random" r >"$work/r.uu" && "$qiv" uu r <"$work/random" | cmp -s - "$work/r.uu" &&
     "$qiv" uu -d "$work/r.uu" | cmp -s - "$work/random" && "$qiv" uu -d - <"$work/r.uu" | cmp -s - "$work/random" && echo ok)"
err=$("$qiv" uu -d "$work/abc" 2>&1 >/dev/null)
check "uu -d names its input" "2 qiv uu: $work/abc: invalid input: no begin line" "$? $err"
check "uu -d takes one file" "2" "$(status "$qiv" uu -d x y)"
if command -v uuencode >/dev/null && command -v uudecode >/dev/null; then
  check "uu encodes like uuencode" "ok" \
    "$(cmp -s <("$qiv" uu r <"$work/random") <(uuencode r <"$work/random") && echo ok)"
  check "uu decodes uuencode" "ok" \
    "$(uuencode r <"$work/random" | "$qiv" uu -d | cmp -s - "$work/random" && echo ok)"
fi
if [ -w /dev/full ]; then
  check "write error: qiv uu" "2" "$("$qiv" uu <"$work/random" >/dev/full 2>/dev/null; echo $?)"
fi

# html --to-text: the body's text with references resolved.
printf '<html><head><title>T</title></head><body><h1>Caf&eacute;</h1><p>a &lt;b&gt;<br>c</p></body></html>' >"$work/text.html"
check "html to text" "Café

a <b>
c" "$("$qiv" html --to-text "$work/text.html")"
check "html to text decodes the HTML5 names" "€ … — ≂̸ 𝔄 &euro; &unknown; &copy <b>" \
  "$(printf '<p>&euro; &hellip; &mdash; &NotEqualTilde; &Afr; &amp;euro; &unknown; &copy &lt;b&gt;</p>' |
     "$qiv" html --to-text -)"
if command -v python3 >/dev/null; then
  # Every name that ends in ";", each between brackets in a paragraph of its own;
  # a tab or a line end in text shows as a blank, as a browser shows it.
  python3 -c 'import html.entities as e
print("<body>" + "".join("<p>[&%s]</p>" % k for k in sorted(e.html5) if k.endswith(";")) + "</body>")' \
    >"$work/entities.html"
  check "html to text decodes every HTML5 name as Python does" "ok" \
    "$(python3 -c 'import html.entities as e, sys
v = [e.html5[k].replace("\t", " ").replace("\n", " ") for k in sorted(e.html5) if k.endswith(";")]
sys.stdout.write("\n\n".join("[%s]" % x for x in v) + "\n")' |
       cmp -s - <("$qiv" html --to-text "$work/entities.html") && echo ok)"
fi
check "html to text of a missing file" "2" "$(status "$qiv" html --to-text "$work/missing.html")"
check "html --to-text takes no values" "2" "$(status "$qiv" html --to-text "$work/text.html" a=b)"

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
for name in m.jpg m.JPEG m.gif m.; do
  check "marks refuses to write $name" "2" "$(status "$qiv" marks -o "$work/$name")"
  check "marks wrote no $name" "no" "$([ -e "$work/$name" ] && echo yes || echo no)"
done
check "marks names the formats it writes" \
  "qiv marks: $work/m.jpg: cannot write .jpg pictures (the name must end in .png, .bmp or .pdf)" \
  "$("$qiv" marks -o "$work/m.jpg" 2>&1 | head -n 1)"
check "frames refuses a .jpg name" "2" "$(status "$qiv" frames -o "$work/f.jpg")"
check "palette --png refuses a .pdf name" "2" "$(status "$qiv" palette rainbow --png "$work/p.pdf")"
check "marks takes an upper-case .PNG and a bare name" "0 0" \
  "$(status "$qiv" marks -o "$work/M.PNG") $(status "$qiv" marks -o "$work/bare")"
check "marks PDF page is A4 in points" "/MediaBox [ 0 0 595.275591 841.889764 ]" \
  "$(grep -ao '/MediaBox \[[^]]*\]' "$work/marks.pdf" | head -n 1)"
"$qiv" marks -o "$work/printer.png" --printer
check "marks --printer writes a PNG" "89 50 4e 47" "$(head -c 4 "$work/printer.png" | od -An -tx1 | xargs)"
check "marks --printer shows other forms than the screen" "differ" \
  "$(cmp -s "$work/printer.png" "$work/marks.png" && echo same || echo differ)"
check "marks --printer as a PDF page" "%PDF" "$("$qiv" marks -o "$work/printer.pdf" --printer --size 2; head -c 4 "$work/printer.pdf")"
check "frames takes no --printer" "2" "$(status "$qiv" frames -o "$work/x.png" --printer)"
check "tour draws frames" "  111111111111   333333333333" \
  "$("$qiv" tour | grep -A2 '^Frames fsRaised' | tail -n 1)"

"$qiv" palette rainbow --size 300 --png "$work/strip.png" >"$work/strip.out"
check "palette --png writes a PNG and nothing else" "PNG 0" \
  "$(head -c 4 "$work/strip.png" | tail -c 3) $(wc -c <"$work/strip.out")"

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

# qiv cpu against what Linux reports in /proc/cpuinfo.
if [ -r /proc/cpuinfo ] && grep -q '^vendor_id' /proc/cpuinfo; then
  cpu=$("$qiv" cpu --delay 50)
  check "cpu exits 0" "0" "$?"
  field() { sed -n "s/^$1[[:space:]]*: *//p" /proc/cpuinfo | head -n1; }
  check "cpu vendor" "vendor:       $(field vendor_id)" "$(grep '^vendor:' <<<"$cpu")"
  check "cpu family as shown by the system" "$(field 'cpu family')" \
    "$(sed -n 's/^family:.*shown by the system as \([0-9]*\))$/\1/p' <<<"$cpu")"
  check "cpu model as shown by the system" "$(field model)" \
    "$(sed -n 's/^model:.*shown by the system as \([0-9]*\))$/\1/p' <<<"$cpu")"
  check "cpu processors" "processors:   $(grep -c '^processor' /proc/cpuinfo)" \
    "$(grep '^processors:' <<<"$cpu")"
  check "cpu speed line" "ok" "$(grep -Eq '^speed: +[0-9]+\.[0-9] MHz' <<<"$cpu" && echo ok)"
fi
"$qiv" cpu --delay 0 >/dev/null 2>&1
check "cpu rejects a zero delay" "2" "$?"
check "cpu help" "0" "$("$qiv" cpu --help >/dev/null 2>&1; echo $?)"
if [ -w /dev/full ]; then
  check "write error: qiv cpu" "2" "$("$qiv" cpu --delay 1 >/dev/full 2>/dev/null; echo $?)"
fi

# ---- codecs, text and table commands; shared option parsing
check "--opt=value is the same as --opt value" "     3.142" "$("$qiv" fmt --width=10 --decimals=3 3.14159)"
err=$("$qiv" crc16 --ccitt=yes "$work/check" 2>&1 >/dev/null)
check "a flag given a value is refused" "2 qiv crc16: option '--ccitt' doesn't allow an argument" "$? $(head -n1 <<<"$err")"
check "--opt=value after -- is an operand" "qiv sha1: --x=1: No such file or directory" \
  "$(cd "$work" && "$qiv" sha1 -- --x=1 2>&1 >/dev/null)"

# a85 and rle: whole input or a clear report, names in messages, "-" and FILE
out=$(printf '87cURD_*#T' | "$qiv" a85 -d 2>"$work/err")
check "a85 -d without ~> is truncated input" "2 Hello, w qiv a85: standard input: truncated input: the text ends without \"~>\"" \
  "$? $out $(cat "$work/err")"
out=$(printf '87cURD_*#TDf' | "$qiv" a85 -d 2>"$work/err")
check "a85 -d leaves a cut group out and does not call it invalid" \
  "2 Hello, w qiv a85: standard input: truncated input: the text ends without \"~>\" (a last group of 2 digit(s) is left out)" \
  "$? $out $(cat "$work/err")"
err=$(printf '<~9jqo~>' | "$qiv" a85 -d 2>&1 >/dev/null)
check "a85 -d points at the standard form" \
  "2 qiv a85: standard input: the text starts with \"<~\" like the standard form, whose last group decodes to other bytes: use --adobe" \
  "$? $err"
check "a85 --adobe -d decodes the standard form" "Man" "$(printf '<~9jqo~>' | "$qiv" a85 --adobe -d)"
while IFS='|' read -r args text decoded at; do
  # shellcheck disable=SC2086
  check "a85 $args takes blanks and line breaks after ~>" "0" \
    "$(printf '%s \r\n\n' "$text" | status "$qiv" a85 $args)"
  # shellcheck disable=SC2086
  out=$(printf '%s\nrest' "$text" | "$qiv" a85 $args 2>"$work/err")
  check "a85 $args refuses data after ~>, the decoded bytes written" \
    "2 $decoded qiv a85: standard input: invalid input: data after the end mark \"~>\" (byte $at)" \
    "$? $out $(cat "$work/err")"
done <<'CASES'
-d|87cURD_*#T";~>|Hello, wo|16
--adobe -d| <~9jqo~>|Man|11
CASES
check "a85 -d names the first bad character" "qiv a85: standard input: invalid input: invalid character at byte 3" \
  "$(printf 'ab c~>' | "$qiv" a85 -d 2>&1 >/dev/null)"
check "a85 --adobe -d without ~> is truncated input" "qiv a85: standard input: truncated input: the text ends without \"~>\"" \
  "$(printf '<~9jqo' | "$qiv" a85 --adobe -d 2>&1 >/dev/null)"
check "a85 output ends with a line feed" "$(printf '9jqo^BlbD-BleB1DJ+*+F(f,q~>\n' | od -An -c)" \
  "$(printf 'Man is distinguished' | "$qiv" a85 | od -An -c)"
check "a85 -w wraps" "9jqo^|BlbD-|BleB1|DJ+*+|F(f,q|~>" \
  "$(printf 'Man is distinguished' | "$qiv" a85 -w 5 | paste -sd'|')"
check "a85 -w keeps <~ whole" "<~|9j" "$(printf 'Man' | "$qiv" a85 --adobe -w 2 | head -n 2 | paste -sd'|')"
check "a85 -w keeps ~> whole" "9jqo^BlbD-Ble|B1DJ+*+F(f,q|~>" \
  "$(printf 'Man is distinguished' | "$qiv" a85 -w 13 | paste -sd'|')"
check "a85 wraps at 76 by default" "76 76" \
  "$("$qiv" a85 <"$work/random" | awk 'NR == 1 { a = length($0) } { m = length($0) > m ? length($0) : m } END { print a, m }')"
check "a85 wrapped text decodes" "ok" "$("$qiv" a85 -w 7 --adobe "$work/random" | "$qiv" a85 --adobe -d - | cmp -s - "$work/random" && echo ok)"
check "a85 -w takes no negative width" "2" "$(status "$qiv" a85 -w -1)"
check "a85 -w0 and --wrap=0 are -w 0" "ok" \
  "$(cmp -s <("$qiv" a85 -w0 "$work/random") <("$qiv" a85 -w 0 "$work/random") &&
     cmp -s <("$qiv" a85 --wrap=0 "$work/random") <("$qiv" a85 -w 0 "$work/random") && echo ok)"
check "a85 and rle read a named file" "ok" \
  "$("$qiv" a85 "$work/random" | "$qiv" a85 -d - | cmp -s - "$work/random" && "$qiv" rle "$work/random" | "$qiv" rle -d - | cmp -s - "$work/random" && echo ok)"
if [ -r /proc/self/mem ]; then
  check "a85 read error names the input" "qiv a85: /proc/self/mem: Input/output error" "$("$qiv" a85 /proc/self/mem 2>&1 >/dev/null)"
  check "rle read error names the input" "qiv rle: /proc/self/mem: Input/output error" "$("$qiv" rle /proc/self/mem 2>&1 >/dev/null)"
  check "uu read error names the input" "qiv uu: /proc/self/mem: Input/output error" "$("$qiv" uu -d /proc/self/mem 2>&1 >/dev/null)"
fi
check "rle -d names a cut triple as truncated input" "qiv rle: standard input: truncated input: a run triple is cut off at the end" \
  "$(printf '\245\005' | "$qiv" rle -d 2>&1 >/dev/null)"

# uu -d streams: its memory does not grow with the input
if [ -x /usr/bin/time ]; then
  head -c 30000000 /dev/urandom >"$work/uu30"
  "$qiv" uu r <"$work/uu30" >"$work/uu30.uu"
  same=$(/usr/bin/time -o "$work/rss" -f %M "$qiv" uu -d <"$work/uu30.uu" | cmp -s - "$work/uu30" && echo same)
  check "uu -d of 30 MB decodes in under 64 MB" "same ok" \
    "$same $([ "$(cat "$work/rss")" -lt 65536 ] && echo ok || cat "$work/rss")"
  rm -f "$work/uu30" "$work/uu30.uu"
fi
sp=$(head -c 2000 /dev/zero | tr '\0' ' ')
check "uu -d reads long lines as they are" "0 2" \
  "$(printf 'begin 644 x\n#0V%%T\n`\nend%s\r\n' "$sp" | status "$qiv" uu -d) $(printf 'begin 644 x\n#0V%%T\n`\nend%sx\n' "$sp" | status "$qiv" uu -d)"
check "uu -d ignores what follows the end line" "Cat" "$(printf 'begin 644 x\n#0V%%T\n`\nend\nrest\n' | "$qiv" uu -d)"
out=$(printf 'begin 644 x\n#0V%%T\n#0V\n`\nend\n' | "$qiv" uu -d 2>/dev/null)
check "uu -d writes the lines before a bad one" "2 Cat" "$? $out"

# sha1 -c checks a list as sha1sum -c does; names with line breaks escaped
mkdir -p "$work/ck"
printf 'abc' >"$work/ck/a"
printf 'x' >"$work/ck/n
l"
printf 'y' >"$work/ck/b\\s"
(cd "$work/ck" && "$qiv" sha1 a "n
l" 'b\s' >list)
check "sha1 escapes names as sha1sum does" "a9993e364706816aba3e25717850c26c9cd0d89d  a|\\11f6ad8ec52a2984abaafd7c3b516503785c2072  n\\nl|\\95cb0bfd2977c761298d9624e4b4d4c72a39974a  b\\\\s" \
  "$(paste -sd'|' "$work/ck/list")"
check "sha1 -c" "0 a: OK|\\n\\nl: OK|\\b\\\\s: OK" "$(cd "$work/ck" && "$qiv" sha1 -c list >out; echo "$? $(paste -sd'|' out)")"
printf 'abd' >"$work/ck/a"
out=$(cd "$work/ck" && "$qiv" sha1 -c --quiet list 2>/dev/null)
check "sha1 -c reports a mismatch with 1" "1 a: FAILED" "$? $out"
err=$(cd "$work/ck" && rm a && "$qiv" sha1 -c --status list 2>&1 >/dev/null)
check "sha1 -c: an unreadable file is trouble" "2 qiv sha1: a: No such file or directory" "$? $err"
check "sha1 -c refuses a list without digests" "2" "$(echo garbage | status "$qiv" sha1 -c)"
check "sha1 --tag and -c of it" "SHA1 (abc) = a9993e364706816aba3e25717850c26c9cd0d89d
abc: OK" \
  "$(cd "$work" && "$qiv" sha1 --tag abc | tee "$work/ck/tagged" && "$qiv" sha1 -c - <"$work/ck/tagged" | paste -sd'|')"
if command -v sha1sum >/dev/null; then
  printf 'z' >"$work/ck/$(printf 'r\rx')"
  check "sha1 -c reads sha1sum's lists" "ok" \
    "$(cd "$work/ck" && sha1sum "n
l" 'b\s' "$(printf 'r\rx')" | "$qiv" sha1 -c --status && echo ok)"
  check "sha1 escapes a carriage return as sha1sum does" "ok" \
    "$(cd "$work/ck" && cmp -s <("$qiv" sha1 "$(printf 'r\rx')") <(sha1sum "$(printf 'r\rx')") && echo ok)"
fi
check "crc32 --tag names a single file" "CRC32 ($work/check) = cbf43926" "$("$qiv" crc32 --tag "$work/check")"
check "crc16 --tag escapes a name with a line break" "\\CRC16-CCITT ($work/ck/n\\nl) = 1e6f" \
  "$("$qiv" crc16 --ccitt --tag "$work/ck/n
l")"
check "crc32 escapes names in its list of files" "\\8cdc1683	$work/ck/n\\nl" \
  "$("$qiv" crc32 "$work/check" "$work/ck/n
l" | tail -n 1)"

# fmt refuses what the library cannot show, or prints it with --lossy and a warning
check "fmt refuses a text over 255 characters" \
  "2 qiv fmt: 1e253: its text would have 257 characters, more than the 255 the library holds (--sci shows it; --lossy prints it cut)" \
  "$("$qiv" fmt 1e253 2>"$work/err" >"$work/out"; echo "$? $(cat "$work/err")")"
check "fmt refuses before printing anything" "0" "$(wc -c <"$work/out" | tr -d ' ')"
check "fmt refuses a three-digit exponent" \
  "2 qiv fmt: 1e200: its exponent has more than two digits, which the field cannot show (--lossy prints the asterisks)" \
  "$("$qiv" fmt --sci 1e200 2>"$work/err"; echo "$? $(cat "$work/err")")"
for args in "1e260" "--width 100000 1" "--width -256 1" "--decimals 1000 1" "--decimals -1 1" \
            "--sig 0 1" "--sig 300 1" "--auto 40 1" "--auto 1 1" "--sig 3 1e300" "--sig 3 1e400"; do
  # shellcheck disable=SC2086
  check "fmt refuses $args" "2" "$(status "$qiv" fmt $args)"
done
check "fmt --lossy prints the cut text and warns" "255 qiv fmt: warning: 1 number(s) shown cut or as asterisks" \
  "$("$qiv" fmt --lossy 1e253 2>"$work/err" | tr -d '\n' | wc -c | tr -d ' ') $(cat "$work/err")"
check "fmt keeps what fits" "1.00|-000000003.50| 1.500E+12" \
  "$("$qiv" fmt --decimals 2 1 | paste -sd'|')|$("$qiv" fmt --width=-13 -- -3.5)|$("$qiv" fmt --sci --width 10 1.5e12)"

# html reads UTF-8 and says where it is not
err=$(printf 'caf\xe9 <#x>\n' | "$qiv" html - x=1 2>&1 >/dev/null)
check "html refuses a byte that is not UTF-8" \
  "2 qiv html: standard input: line 1, column 4: byte 0xE9 is not UTF-8 (--lossy replaces it with U+FFFD)" "$? $err"
check "html --lossy replaces and warns" "$(printf 'caf\xef\xbf\xbd') 1|qiv html: warning: 1 byte sequence(s) that are not UTF-8 replaced with U+FFFD" \
  "$(printf 'caf\xe9 <#x>\n' | "$qiv" html --lossy - x=1 2>"$work/err")|$(cat "$work/err")"
check "html refuses a value that is not UTF-8" "2" "$(printf '<#x>\n' | status "$qiv" html - "x=$(printf 'a\xff')")"
check "html keeps UTF-8 as it is" "café €" "$(printf 'caf\xc3\xa9 <#x>\n' | "$qiv" html - x=€)"

# table: input that is not UTF-8, Windows-1252 files, escaped cells, the separator, columns
err=$(printf 'caf\xe9,b\n' | "$qiv" table - 2>&1 >/dev/null)
check "table names input that is not UTF-8" \
  "2 qiv table: standard input: line 1, column 4: byte 0xE9 is not UTF-8 (--encoding cp1252 reads Windows-1252 text)" "$? $err"
check "table --encoding cp1252" "café  b|€     x|\\x81  y" \
  "$(printf 'caf\xe9,b\n\x80,x\n\x81,y\n' | "$qiv" table --encoding=cp1252 - | paste -sd'|')"
check "table --encoding refuses an unknown name" "2" "$(printf 'a\n' | status "$qiv" table --encoding latin9 -)"
check "table shows line breaks and tabs in cells escaped" "multi\\nline  x|y\\tz         w" \
  "$(printf '"multi\nline",x\n"y\tz",w\n' | "$qiv" table - | paste -sd'|')"
check "table: a quoted tab does not make the file tab-separated" "a\\tb  c|d     e" \
  "$(printf '"a\tb",c\nd,e\n' | "$qiv" table - | paste -sd'|')"
check "table: a tab outside quotes does" "a,b  c" "$(printf 'a,b\tc\n' | "$qiv" table -)"
check "table refuses --sort 0" "2" "$(status "$qiv" table --sort 0 "$work/t.csv")"
check "table names a missing column after the file" "qiv table: $work/t.csv: no column 3 (the table has 2)" \
  "$("$qiv" table --sort 3 "$work/t.csv" 2>&1 >/dev/null)"

if [ -w /dev/full ]; then
  check "label --write names a write error" "qiv label: write error: /dev/full: No space left on device" \
    "$("$qiv" label --write /dev/full --caption x 2>&1)"
fi
check "table names the XML file before the reason" "qiv table: write error: $work/no/t.xml: No such file or directory" \
  "$("$qiv" table "$work/t.csv" --xml "$work/no/t.xml" 2>&1)"
# File trees as Linux has them: names that are not UTF-8, links on both
# sides, trees deeper than PATH_MAX, modes, FIFOs and sparse files.
ft="$work/ft"
mkdir -p "$ft/s" "$ft/outside/dir"
printf 'A' >"$ft/s/caf"$'\xe9'".txt"
printf 'B' >"$ft/s/caf"$'\xe8'".txt"
printf 'C' >"$ft/s/caf"$'\xef\xbf\xbd'".txt"
mkdir "$ft/s/d"$'\xff'
printf 'D' >"$ft/s/d"$'\xff'"/in.txt"
printf 'secret' >"$ft/outside/secret.txt"
ln -s "$ft/outside" "$ft/s/d"$'\xef\xbf\xbd'
check "copytree keeps names that are not UTF-8" "0 ABCD" \
  "$(status "$qiv" copytree "$ft/s" "$ft/d") $(cat "$ft/d/caf"$'\xe9'".txt" "$ft/d/caf"$'\xe8'".txt" \
     "$ft/d/caf"$'\xef\xbf\xbd'".txt" "$ft/d/d"$'\xff'"/in.txt")"
check "copytree copies the look-alike link as a link" "$ft/outside" "$(readlink "$ft/d/d"$'\xef\xbf\xbd')"
check "find prints names as their bytes, nothing behind links" \
  "$ft/s/caf"$'\xe8'".txt|$ft/s/caf"$'\xe9'".txt|$ft/s/caf"$'\xef\xbf\xbd'".txt|$ft/s/d"$'\xff'"/in.txt" \
  "$("$qiv" find -r "$ft/s/*.txt" | sort | paste -sd'|')"
printf 'Title\n1\n2\nTRUE TRUE TRUE TRUE\n' >"$ft/h"$'\xe9'".asc"
printf 'x' >"$ft/h"$'\xef\xbf\xbd'".asc"
check "asc opens a name that is not UTF-8" "title: Title" "$("$qiv" asc "$ft/h"$'\xe9'".asc" 2>&1 | head -n 1)"
check "filetype opens a name that is not UTF-8" "0" "$(status "$qiv" filetype "$ft/h"$'\xe9'".asc")"
"$qiv" table "$work/t.csv" --xml "$ft/t"$'\xe9'".xml" 2>/dev/null
check "table --xml writes the name given" "ok" "$([ -s "$ft/t"$'\xe9'".xml" ] && echo ok)"
XDG_DATA_HOME="$ft/xdg" "$qiv" trash "$ft/h"$'\xe9'".asc" >/dev/null 2>&1
check "trash takes the file named, not its look-alike" "gone kept" \
  "$([ -e "$ft/h"$'\xe9'".asc" ] || echo gone) $([ -e "$ft/h"$'\xef\xbf\xbd'".asc" ] && echo kept)"

mkdir -p "$ft/deep"
long=$(printf 'n%.0s' $(seq 200))
(cd "$ft/deep" && for i in $(seq 1 30); do mkdir "$long" && cd "$long" && printf '%s' "$i" >f; done)
check "copytree copies a tree deeper than PATH_MAX" "0" "$(status "$qiv" copytree "$ft/deep" "$ft/deepcopy")"
check "copytree copies every level of it" "30 30" \
  "$(cd "$ft/deepcopy" && n=0 && for i in $(seq 1 30); do cd "$long" && n=$((n + 1)); done && echo "$n $(cat f)")"

mkdir -p "$ft/src/sub" "$ft/dst" "$ft/target"
printf 'p' >"$ft/src/plain.txt"
printf 'i' >"$ft/src/sub/inner.txt"
printf 'f' >"$ft/src/fifo.txt"
ln -s "$ft/target/created.txt" "$ft/dst/plain.txt"
ln -s "$ft/target" "$ft/dst/sub"
mkfifo "$ft/dst/fifo.txt"
check "copytree into links and a FIFO" "0" "$(timeout 20 "$qiv" copytree "$ft/src" "$ft/dst" >/dev/null 2>&1; echo $?)"
check "copytree writes nothing through destination links" "" "$(ls "$ft/target")"
check "copytree replaces links and FIFOs in the destination" "p i f" \
  "$([ -f "$ft/dst/plain.txt" ] && [ ! -L "$ft/dst/sub" ] && [ -f "$ft/dst/fifo.txt" ] &&
     echo "$(cat "$ft/dst/plain.txt") $(cat "$ft/dst/sub/inner.txt") $(cat "$ft/dst/fifo.txt")")"

mkdir -p "$ft/modes/private"
printf 's' >"$ft/modes/private/key"
chmod 600 "$ft/modes/private/key"
chmod 700 "$ft/modes/private"
touch -d '2001-02-03 04:05:06' "$ft/modes/private"
(umask 022 && "$qiv" copytree "$ft/modes" "$ft/modes1" && "$qiv" copytree --attribs "$ft/modes" "$ft/modes2")
check "copytree keeps private files and directories private" "600 700 600 700" \
  "$(stat -c %a "$ft/modes1/private/key" "$ft/modes1/private" "$ft/modes2/private/key" "$ft/modes2/private" | xargs)"
check "copytree --attribs keeps directory times" "$(stat -c %Y "$ft/modes/private")" \
  "$(stat -c %Y "$ft/modes2/private")"

mkdir -p "$ft/sparse"
truncate -s 256M "$ft/sparse/big"
printf 'data' | dd of="$ft/sparse/big" bs=1 seek=100000 conv=notrunc 2>/dev/null
if [ "$(du -k "$ft/sparse/big" | cut -f1)" -lt 1024 ]; then
  "$qiv" copytree "$ft/sparse" "$ft/sparse2"
  check "copytree keeps holes" "ok" \
    "$([ "$(du -k "$ft/sparse2/big" | cut -f1)" -lt 1024 ] && cmp -s "$ft/sparse/big" "$ft/sparse2/big" && echo ok)"
fi

mkdir -p "$ft/cwd" "$ft/one"
printf 'keep' >"$ft/cwd/notes.txt"
printf 'new' >"$ft/one/notes.txt"
check "copytree refuses an empty destination" "2 keep" \
  "$(cd "$ft/cwd" && "$qiv" copytree "$ft/one" "" 2>/dev/null; echo "$? $(cat "$ft/cwd/notes.txt")")"
mkfifo "$ft/one/pipe"
check "copytree counts what it left out" \
  "qiv copytree: warning: left out 1 special file(s) (FIFOs, sockets, devices), e.g. $ft/one/pipe" \
  "$("$qiv" copytree "$ft/one" "$ft/two" 2>&1)"
mkdir -p "$ft/three/notes.txt"
msg=$("$qiv" copytree "$ft/one" "$ft/three" 2>&1)
check "copytree names a file it could not copy" \
  "2 qiv copytree: $ft/three/notes.txt: not copied: Is a directory" "$? $(grep -v warning <<<"$msg")"
check "copytree --abort-after names the partial file" \
  "qiv copytree: $work/fs/part2/big: partial copy, aborted after 16384 bytes (--abort-after 1000)" \
  "$("$qiv" copytree --abort-after 1000 "$work/fs/src" "$work/fs/part2" 2>&1 | head -n 1)"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  mkdir -p "$ft/priv/src/locked" && printf 'x' >"$ft/priv/src/locked/x" && printf 'a' >"$ft/priv/src/a"
  chmod 711 "$work" "$ft" && chmod 777 "$ft/priv" && chmod 000 "$ft/priv/src/locked"
  msg=$(setpriv --reuid=nobody --regid=nogroup --clear-groups "$qiv" copytree "$ft/priv/src" "$ft/priv/dst" 2>&1)
  check "copytree stops at an unreadable directory and says so" \
    "2 qiv copytree: $ft/priv/src/locked/: Permission denied; the rest of the tree was not copied" "$? $msg"
  chmod 755 "$ft/priv/src/locked" && chmod 700 "$work"
fi
msg=$("$qiv" find "$ft/nodir/*" 2>&1)
check "find reports a missing directory" "2 qiv find: $ft/nodir/: No such file or directory" "$? $msg"

# qiv grep: the everyday options, checked against GNU grep where it answers the same.
gd=$work/grepd
mkdir -p "$gd/tree/sub" "$gd/outside"
printf 'the color red\ncolors of a.b\nno match here\nERROR: disk full\nThe Color blue, color\n' >"$gd/tree/a.txt"
printf 'axb\ncolor\n' >"$gd/tree/sub/b.txt"
printf 'color outside\n' >"$gd/outside/c.txt"
printf 'color in an odd name\n' >"$gd/tree/$(printf 'odd\xffname')"
ln -s "$gd/outside" "$gd/tree/link"
check "grep -q finds quietly" "0:" "$("$qiv" grep -q color "$gd/tree/a.txt"; echo "$?:")"
check "grep -q without a match" "1:" "$("$qiv" grep -q zzz "$gd/tree/a.txt"; echo "$?:")"
check "grep -e twice selects either" "colors of a.b
ERROR: disk full" "$("$qiv" grep -e ERROR -e 'a\.b' "$gd/tree/a.txt")"
check "grep -e takes a pattern that looks like an option" "" "$("$qiv" grep -e -v "$gd/tree/a.txt")"
check "grep -F takes the pattern as it stands" "colors of a.b" "$("$qiv" grep -F 'a.b' "$gd/tree/a.txt" "$gd/tree/sub/b.txt" -h)"
check "grep -F keeps backslash and #" "x\\#41" "$(printf 'x\\#41\nxA\n' | "$qiv" grep -F '\#41')"
check "grep -w needs whole words" "the color red
The Color blue, color" "$("$qiv" grep -w color "$gd/tree/a.txt")"
check "grep -o -n prints each match" "1:color
2:color
5:color" "$("$qiv" grep -on 'colo[a-z]' "$gd/tree/a.txt" | sed 's/colors/color/')"
check "grep -o -i" "Color
color" "$("$qiv" grep -o -i 'c.lor' <<<'The Color blue, color')"
check "grep --color=always marks matches" "$(printf 'the \033[01;31m\033[Kcolor\033[m\033[K red')" \
  "$("$qiv" grep --color=always 'colou?r' "$gd/tree/a.txt" | head -1)"
check "grep --color=auto is off in a pipe" "the color red" "$("$qiv" grep --color=auto color "$gd/tree/a.txt" | head -1)"
check "grep --color=sometimes is refused" "2" "$(status "$qiv" grep --color=sometimes x "$gd/tree/a.txt")"
check "grep -r walks the tree, links left alone, names as bytes" "$gd/tree/a.txt:3
$gd/tree/$(printf 'odd\xffname'):1
$gd/tree/sub/b.txt:1" "$("$qiv" grep -rc color "$gd/tree" | LC_ALL=C grep -av ':0$')"
check "grep -r without a directory searches the working one" "sub/b.txt:axb" "$(cd "$gd/tree" && "$qiv" grep -r axb)"
err=$("$qiv" grep color "$gd/tree" 2>&1 >/dev/null)
check "grep on a directory without -r" "2 qiv grep: $gd/tree: Is a directory" "$? $err"
err=$("$qiv" grep '[a-z' "$gd/tree/a.txt" 2>&1 >/dev/null)
check "grep refuses an unclosed set" "2 qiv grep: invalid pattern: mismatch of set brackets" "$? $err"
check "grep --help says -i folds A-Z only" "ok" "$("$qiv" grep --help | grep -q 'A-Z only' && echo ok)"
# A line must come out while the input is still open: a watcher of a log sees it at once.
{ printf 'ERROR one\nquiet\n'; sleep 4; } | "$qiv" grep --line-buffered ERROR >"$gd/live" &
for _ in $(seq 1 30); do [ -s "$gd/live" ] && break; sleep 0.1; done
check "grep --line-buffered writes at once" "ERROR one" "$(cat "$gd/live")"
wait
if command -v grep >/dev/null; then
  for i in $(seq 1 400); do
    printf 'Line %d: the colour of %d quick foxes, x%d\n' "$i" "$((i * 7))" "$((i % 13))"
    [ $((i % 7)) -eq 0 ] && printf 'the end %d\n' "$i"
    [ $((i % 11)) -eq 0 ] && printf 'caf\xc3\xa9 %d \xe9t\xe9\n' "$i"
  done >"$gd/g4"
  for args in "-c the" "-c ^the" "-c '1\$'" "-c -v the" "-ci LINE" "-n quick" "-c '[aeiou]x'" \
    "-cw x1" "-cF ." "-o '[0-9][0-9]*'" "-c 'qu[a-z]*k f'" "-c -e end -e colour" "-cv ^Line" \
    "-c 'caf. '" "-c 'é'" "-o -w 'x[0-9]'"; do
    eval "set -- $args"
    check "grep like GNU grep: $args" "$(LC_ALL=C.UTF-8 grep "$@" "$gd/g4")" "$("$qiv" grep "$@" "$gd/g4")"
  done
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
