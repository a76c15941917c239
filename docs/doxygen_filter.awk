# Turns the plain "//" comments of a public header into Doxygen comments, so
# that the reference is generated from the contract comments the headers
# already carry, without a second comment syntax in the sources.
#
#   - The header comment at the top becomes the file's documentation; in a
#     unit header (qiv/<unit>/<topic>.h) it also files the header under its
#     unit. The umbrella header qiv/<unit>.h defines the unit's group, whose
#     page shows the unit overview; qiv/qiv.h is left out (the main page is
#     docs/index.md).
#   - A comment on lines of its own documents the declaration below it; a
#     comment after a member or enumerator on the same line documents that.
#   - Defaulted and deleted special members and inherited constructors
#     inside a class are left out.
#   - A std::filesystem::path overload without a comment is described as the
#     path form of the String routine it forwards to.
#   - Characters that Doxygen would take as commands or markup (\ @ < > & % #
#     $ ") are escaped, so the comments read as their authors wrote them.
#
# Usage (Doxygen's INPUT_FILTER): awk -f doxygen_filter.awk FILE

function escape(text,    out, i, c, code) {
  # Character by character: awk versions differ in how gsub treats "\\".
  # A double quote is escaped too: Doxygen would show the text between two
  # of them unprocessed, escapes included. Code spans (`...`) stay as they
  # are: Doxygen shows them literally.
  out = ""
  code = 0
  for (i = 1; i <= length(text); i++) {
    c = substr(text, i, 1)
    if (c == "`") code = !code
    else if (!code && index("\\@<>&%#$\"", c)) out = out "\\"
    out = out c
    # The dot of "e.g." or "i.e." does not end the brief description.
    if (!code && c == "." && substr(text, i + 1, 1) == " " &&
        (substr(text, i - 3, 4) == "e.g." || substr(text, i - 3, 4) == "i.e.")) out = out "\\"
    # "*/" would end the comment block and "/*" open a nested one: a
    # zero-width joiner keeps the two characters apart.
    if (index("*/", c) && index("*/", substr(text, i + 1, 1)) &&
        c != substr(text, i + 1, 1)) out = out "&zwj;"
  }
  return out
}

BEGIN {
  file = ARGV[1]
  unit = ""
  umbrella = 0
  if (match(file, /qiv\/[a-z0-9_]+\/[^\/]+\.h$/)) {
    path = substr(file, RSTART, RLENGTH)
    split(path, parts, "/")
    unit = parts[2]
  } else if (match(file, /qiv\/[a-z0-9_]+\.h$/)) {
    path = substr(file, RSTART + 4, RLENGTH - 6)
    if (path != "qiv") { unit = path; umbrella = 1 }
  }
  inHeader = 1
  pending = ""
}

# The header comment: every "//" line from the first one on.
inHeader && /^\/\// {
  text = $0
  sub(/^\/\/ ?/, "", text)
  if (NR == 1) {
    # The first line names the file; an umbrella header may add a summary.
    summary = text
    if (!sub(/^[^:]*: */, "", summary)) summary = ""
    if (umbrella) {
      print "/** \\defgroup " unit " Unit " unit
      if (summary != "") print escape(summary)
    } else {
      print "/** \\file"
      if (unit != "") print "\\ingroup " unit
      if (summary != "") print escape(summary)
    }
    opened = 1
    next
  }
  print escape(text)
  next
}

inHeader {
  inHeader = 0
  if (opened) {
    print "*/"
    opened = 0
  }
}

# Brace depth of the code before the current line; strings, characters and
# comments do not count.
function braces(line,    code) {
  code = line
  gsub(/\\./, "", code)
  gsub(/"[^"]*"/, "", code)
  gsub(/'[^']*'/, "", code)
  sub(/\/\/.*/, "", code)
  return gsub(/{/, "{", code) - gsub(/}/, "}", code)
}

function isComment(line) {
  return line ~ /^[ \t]*\/\/([^\/]|$)/
}

# Sets declName and declKind for a declaration line: the name of the
# function or variable it declares, and its kind: "set" (a setter), "get" (a
# const member function), "fn" (another function) or "var".
function declare(line,    code, p, e, head) {
  code = line
  sub(/\/\/.*/, "", code)
  p = index(code, "(")
  e = index(code, "=")
  if (p == 0 || (e > 0 && e < p)) {
    declName = ""
    declKind = "var"
    declParams = ""
    return
  }
  head = substr(code, 1, p - 1)
  declParams = substr(code, p)
  sub(/\).*/, ")", declParams)
  if (head ~ /operator/) {
    declName = "operator"
  } else {
    match(head, /[~A-Za-z_][A-Za-z0-9_]*[ \t]*$/)
    declName = substr(head, RSTART, RLENGTH)
    gsub(/[ \t]/, "", declName)
  }
  # A described reader GetX pairs with its writer SetX like a plain X does.
  if (declName ~ /^Get[A-Z]/) declName = substr(declName, 4)
  if (declName ~ /^Set[A-Z]/) declKind = "set"
  else if (code ~ /\)[ \t]*const/) declKind = "get"
  else declKind = "fn"
}

# Whether the declaration just read (declName, declKind) belongs to the run
# of the group: an overload of the first or the previous member, the setter
# (getter) of the previous member,
# one more of a run that holds only setters or only variables (not getters:
# a run of them usually follows a comment that belongs to its first alone),
# a function that takes the same parameters as the previous one (a family of
# queries), end() after begin(), a height after its width, rows after
# columns, or the y of an x.
function related() {
  if (declName != "" && (declName == prevName || declName == "Set" prevName ||
                         "Set" declName == prevName || declName == firstName)) {
    if (declKind != groupKind) groupKind = "pair"
    return 1
  }
  if (declKind == "fn" && groupKind == "fn" && declParams == prevParams) return 1
  # A height after its width (Width, Height; PageWidth, PageHeight).
  if (prevName ~ /Width$/ && declName == substr(prevName, 1, length(prevName) - 5) "Height") return 1
  # Rows after columns (NrOfColumns, NrOfRows).
  if (prevName ~ /Columns$/ && declName == substr(prevName, 1, length(prevName) - 7) "Rows") return 1
  # end() after begin().
  if (prevName == "begin" && declName == "end") return 1
  # The y of a coordinate pair after its x (PosX, PosY; ShadowDx, ShadowDy).
  if (prevName ~ /[Xx]$/ && declName == substr(prevName, 1, length(prevName) - 1) \
      (prevName ~ /X$/ ? "Y" : "y")) return 1
  return declKind == groupKind && (declKind == "set" || declKind == "var")
}

# Whether a using-declaration names a base's constructors (using B::B;).
function inheritsCtor(line,    a, b) {
  a = line
  sub(/^[ \t]*using /, "", a)
  sub(/;.*/, "", a)
  b = a
  sub(/::.*/, "", a)
  sub(/.*::/, "", b)
  return a == b
}

# Prints the comment lines held back, opening a member group first when they
# document a run of declarations.
function flush(group,    i, line) {
  # One Javadoc-style block, so that its first sentence is the brief
  # description (JAVADOC_AUTOBRIEF), however many lines it has.
  for (i = 1; i <= held; i++) {
    line = heldIndent[i] (i == 1 ? "/** " : "   ") heldText[i]
    if (i == 1 && group) line = "/** @{ */ " line
    if (i == held) line = line " */"
    print line
  }
  held = 0
}

# A comment on a line of its own is held back until the line after it shows
# what it documents.
isComment($0) {
  indent = $0
  sub(/\/\/.*/, "", indent)
  text = $0
  sub(/^[ \t]*\/\/ ?/, "", text)
  if (inGroup && depth == groupDepth) {
    printf "/** @} */ "
    inGroup = 0
  }
  held++
  heldIndent[held] = indent
  heldText[held] = escape(text)
  next
}

# Defaulted and deleted special members, and inherited constructors, say all
# there is to say about themselves; the reference leaves them out (the line
# stays, empty).
/^[ \t]*[^\/]*\)( const)?( noexcept)? = (default|delete);/ && depth > 0 ||
/^[ \t]*using [A-Za-z_][A-Za-z0-9_]*::[A-Za-z_][A-Za-z0-9_]*;/ && depth > 0 && inheritsCtor($0) {
  flush(0)
  print ""
  next
}

# The std::filesystem::path overloads (template <FileSystemPath P>) forward
# to the String form of the same routine; one without a comment of its own
# is described as that.
/^[ \t]*template <FileSystemPath P>[ \t]*$/ && !held && !inGroup && !tplPending {
  tplPending = 1
  tplLine = $0
  next
}

tplPending {
  tplPending = 0
  declare($0)
  indent = tplLine
  sub(/template.*/, "", indent)
  print indent "/** The std::filesystem::path form of " declName ": the name goes through"
  print indent "    PathToString, so every byte reaches the disk as given. */"
  print tplLine
}

{
  line = $0
  # A comment after a member or an enumerator documents it.
  if (line ~ /[;,][ \t]+\/\/ /) {
    code = line
    sub(/[ \t]+\/\/ .*/, "", code)
    text = line
    sub(/^.*[;,][ \t]+\/\/ /, "", text)
    line = code "  ///< " escape(text)
  }
  ends = inGroup && depth == groupDepth &&
         ($0 ~ /^[ \t]*$/ || $0 ~ /^[ \t]*}/ || $0 ~ /^[ \t]*(public|private|protected):/ ||
          $0 ~ /^#/ || $0 ~ /[ \t)]override[ \t;{]/)
  # A new declaration in the run that is not related to the one before ends
  # the group: one comment covers a getter and its setter, overloads, and a
  # run of setters, getters or constants, but not unrelated routines.
  # A template head belongs to the declaration on the next line: that one
  # decides (an overload set often adds a template for other argument types).
  isTemplate = $0 ~ /^[ \t]*template[ \t]*</
  if (inGroup && !ends && depth == groupDepth && stmtDone && !isTemplate) {
    declare($0)
    if (related()) {
      prevName = declName
      prevParams = declParams
    } else {
      ends = 1
    }
  }
  if (ends) {
    line = "/** @} */ " line
    inGroup = 0
  }
  # A comment right above declarations documents the run of them up to the
  # next blank line, as far as they are related (see above). Doxygen gives
  # the members of a group the comment of its first member. An override ends
  # the run: it takes the documentation of what it overrides.
  starts = held && !inGroup && $0 !~ /^[ \t]*$/ && $0 !~ /^#/ &&
           $0 !~ /^[ \t]*(class|struct|union|enum|namespace|template|}|public:|private:|protected:)/
  if (starts) {
    inGroup = 1
    groupDepth = depth
    declare($0)
    prevName = declName
    firstName = declName
    prevParams = declParams
    groupKind = declKind
  }
  flush(starts)
  print line
  depth += braces($0)
  # Whether the line completes a statement, so that the next line begins a
  # new declaration rather than continuing this one.
  code = $0
  sub(/[ \t]*\/\/.*/, "", code)
  sub(/[ \t]+$/, "", code)
  if (code != "" && !isTemplate) stmtDone = (code ~ /[;{}]$/)
}

END {
  flush(0)
  if (inGroup) print "/** @} */"
  if (opened) print "*/"
}
