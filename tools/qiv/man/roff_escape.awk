# Escapes plain text for roff: a backslash becomes \e, a minus sign \-, a line
# that starts with "." or "'" gets \& in front (else it would be a request),
# and a character beyond ASCII (UTF-8) becomes \[uXXXX], so that groff needs
# no input-encoding guess. The requests that gen_manpage.sh writes (".TP",
# ".B text") keep their request and have their text escaped.
BEGIN {
  for (i = 0; i < 256; i++) code[sprintf("%c", i)] = i
}

$0 == ".TP" { print; next }

{
  text = $0
  request = ""
  if (text ~ /^\.B /) {
    request = ".B "
    text = substr(text, 4)
  }
  out = ""
  n = length(text)
  for (i = 1; i <= n; i++) {
    c = substr(text, i, 1)
    b = code[c]
    if (c == "\\") out = out "\\e"
    else if (c == "-") out = out "\\-"
    else if (b < 128) out = out c
    else {
      # A UTF-8 sequence: the lead byte says how many continuation bytes follow.
      if (b >= 240) { cp = b - 240; more = 3 }
      else if (b >= 224) { cp = b - 224; more = 2 }
      else if (b >= 192) { cp = b - 192; more = 1 }
      else { cp = b; more = 0 }
      for (k = 0; k < more && i < n; k++) {
        i++
        cp = cp * 64 + (code[substr(text, i, 1)] - 128)
      }
      out = out sprintf("\\[u%04X]", cp)
    }
  }
  if (request == "" && out ~ /^[.']/) out = "\\&" out
  print request out
}
