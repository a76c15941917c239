/*
 * Implements trimming, padding and end-character helpers on two index scanners. One finds the
 * first kept character from the front, the other one past the last kept character from the back,
 * and the results are substrings between these bounds. A keep bound stops the backward scan, which
 * is how some routines retain a character or avoid crossing the leading bound.
 */
#include "qiv/stringl/trimming.h"

namespace qiv {
namespace {

// The only blank character is the space; tabs and other whitespace are kept.
constexpr Char kBlank = u' ';

// Index of the first character other than c at or after from, or the size.
size_t SkipLeading(const String& text, Char c, size_t from = 0) {
  while (from < text.size() && text[from] == c) ++from;
  return from;
}

// One past the last character other than c, but not below keep.
size_t SkipTrailing(const String& text, Char c, size_t keep = 0) {
  // The backward scan stops at keep even if text[keep - 1] is c.
  size_t end = text.size();
  while (end > keep && text[end - 1] == c) --end;
  return end;
}

}  // namespace

String StripLTBlanks(const String& text) {
  const size_t first = SkipLeading(text, kBlank);
  // Passing first as the keep bound stops the trailing scan at the leading bound; for "   " first
  // = 3 and end = 3, giving "".
  return text.substr(first, SkipTrailing(text, kBlank, first) - first);
}

String StripLeadingBlanks(const String& text) {
  if (text.empty()) return text;
  size_t first = SkipLeading(text, kBlank);
  // For an all-blank text first equals the size, so it is moved back one to keep the last blank.
  if (first == text.size()) first = text.size() - 1;
  return text.substr(first);
}

String StripTrailingBlanks(const String& text) {
  if (text.empty()) return text;
  // keep = 1 retains the first character, so "   " gives " ".
  return text.substr(0, SkipTrailing(text, kBlank, 1));
}

String StripLeadingChars(Char c, const String& text) {
  return text.substr(SkipLeading(text, c));
}

String StripTrailingChars(Char c, const String& text) {
  if (text.empty()) return text;
  return text.substr(0, SkipTrailing(text, c, 1));
}

String LeftString(const String& text, uint8_t width) {
  // width is at most 255, and a longer text is cut, not padded.
  if (text.size() >= width) return text.substr(0, width);
  String s = text;
  s.resize(width, kBlank);
  return s;
}

String RightString(const String& text, uint8_t width) {
  if (text.size() >= width) return text.substr(0, width);
  return String(width - text.size(), kBlank) + text;
}

String CenterString(const String& text, uint8_t width) {
  if (text.size() >= width) return text.substr(0, width);
  // For "ab" in width 5, n = 3: one blank goes before and two after.
  const size_t n = width - text.size();
  String s(n / 2, kBlank);
  s += text;
  s.append(n - n / 2, kBlank);
  return s;
}

String AbbrevString(const String& text, int32_t maxLength) {
  // The comparison is done in 64 bits so that a negative maxLength is not turned into a huge
  // unsigned size, which would return the text unchanged.
  if (static_cast<int64_t>(maxLength) >= static_cast<int64_t>(text.size())) return text;
  if (maxLength < 2) return u"..";
  // "abcdef" with maxLength 5 keeps 3 characters and gives "abc..".
  return text.substr(0, static_cast<size_t>(maxLength) - 2) + u"..";
}

String EnsureTrailingBkSlash(const String& text) {
  return EnsureTrailingChar(u'\\', text);
}

String EnsureTrailingChar(Char c, const String& text) {
  // An empty text is returned as is, so no lone c is produced.
  if (text.empty() || text.back() == c) return text;
  return text + c;
}

String EnsureLeadingChar(Char c, const String& text) {
  if (text.empty() || text.front() == c) return text;
  return c + text;
}

}  // namespace qiv
