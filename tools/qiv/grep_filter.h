// The line filter behind `qiv grep`: which lines of a block of text hold a
// match of one or more TGrep patterns, and where the matches lie in a line.
//
// Lines are UTF-8; a byte that does not begin a well-formed sequence is taken
// as the 8-bit character of the same code, so any file can be searched. Most
// lines are never decoded: when the pattern holds an ASCII literal that every
// match needs, whole blocks are searched for that literal first, and only the
// lines that hold it are looked at. An ASCII literal has the same bytes in a
// line whatever the line's other bytes are, so this changes no result. A line
// that is looked at goes through the pattern's bit-parallel automaton, as
// bytes when it is ASCII; the backtracking walk runs only where match
// positions are asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qiv/platform/types.h"
#include "qiv/stringl/grep.h"
#include "tools/qiv/grep_literal.h"

namespace qiv::tool {

struct GrepSettings {
  bool ignoreCase = false;  // "A".."Z" and "a".."z" match each other
  bool invert = false;      // select the lines without a match
  bool fixed = false;       // the patterns are plain strings
  bool words = false;       // a match must be a whole word
};

// UTF-8 bytes to UTF-16; a byte that does not begin a well-formed sequence
// becomes the character of its own code. With bounds, bounds[i] is the byte
// offset where character i begins, and bounds[size] the end.
void DecodeGrepText(std::string_view bytes, String& out, std::vector<uint32_t>* bounds = nullptr);

class GrepFilter {
 public:
  // Compiles the patterns (UTF-8; at least one). False with error set to
  // "invalid pattern: REASON" for a pattern with an error or an unclosed set.
  bool Compile(const std::vector<std::string>& patterns, const GrepSettings& settings,
               std::string& error);

  // text holds whole lines, each ending with '\n', and from is the start of
  // one of them. Returns the start of the first run of consecutive selected
  // lines at or after from and sets end just past the run's last '\n';
  // npos when no line from there on is selected. Without invert the run is
  // one line, the next that holds a match.
  size_t NextSelected(std::string_view text, size_t from, size_t& end);

  // The matches in line (its bytes without the '\n'), as byte ranges
  // [first, second): left to right, not overlapping, none empty.
  void FindMatches(std::string_view line, std::vector<std::pair<size_t, size_t>>& out);

 private:
  bool NextMatching(std::string_view text, size_t from, size_t& lineStart, size_t& lineEnd);
  // Does line hold a match? None starts in its first skip bytes.
  bool LineMatches(std::string_view line, size_t skip);
  bool PatternMatches(TGrep& grep, std::string_view line, size_t skip);
  // The next match of grep in FText from start s on that -w accepts, or
  // false; s moves past it.
  bool NextMatch(TGrep& grep, int32_t& s, int32_t& first, int32_t& last);
  void ChooseLiteral();

  GrepSettings FSettings;
  std::vector<std::unique_ptr<TGrep>> FGreps;
  // The literal every match holds, as bytes; with FFromBol it is preceded by
  // the '\n' that ends the line before (FHead: the same without it, for the
  // first line of a block). FDecides: every line holding it is a match.
  bool FPrefilter = false, FFromBol = false, FDecides = false;
  // Without such a literal: the rare bytes a match can begin with, when the
  // pattern takes only ASCII characters (so bytes are characters).
  bool FStartScan = false;
  ByteSetFinder FStarts;
  int32_t FMaxBefore = -1;  // how far before its literal a match may start, -1: any
  LiteralFinder FFinder, FHead;
  String FText;
  std::vector<uint32_t> FBounds;
  std::vector<std::pair<int32_t, int32_t>> FFound;
};

}  // namespace qiv::tool
