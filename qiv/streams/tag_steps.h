// qiv/streams/tag_steps.h
//
// The steps of the tag reader, written once over any source of characters so
// that the stream, text-file and string readers (and the scanners built on
// them) split and identify tags the same way. Internal to the library.
//
// A source has `bool Next(Char& c)`, false at the end of the input, and
// `void Finish()`, called once the reader is done with it.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/platform/types.h"
#include "qiv/qivbase/xml_value_scan.h"

namespace qiv::detail {

// Removes leading and trailing blanks of s[from, to); tabs and line ends are
// kept, as in the tag syntax only the blank separates.
inline String TrimBlanks(const String& s, size_t from, size_t to) {
  return XmlStripBlanks(std::u16string_view(s).substr(from, to - from));
}

// The 0-based index of name in tagList, or the last index when it is not
// listed (-1 for an empty list).
inline int32_t IndexInTagList(const std::vector<String>& tagList, const String& name) {
  for (size_t i = 0; i < tagList.size(); ++i)
    if (tagList[i] == name) return static_cast<int32_t>(i);
  return static_cast<int32_t>(tagList.size()) - 1;
}

// Reads up to and including the next "<", then the tag text up to and
// including the next ">" (unfinished at the end of the input). With
// skipBang, tags whose text starts with "!" (comments, declarations) are
// passed over.
template <typename TSource>
String ReadTagText(TSource& src, bool skipBang = true) {
  Char c = 0;
  for (;;) {
    String tag;
    while (src.Next(c) && c != u'<') {
    }
    while (src.Next(c)) {
      tag.push_back(c);
      if (c == u'>') break;
    }
    if (!skipBang || tag.empty() || tag.front() != u'!') return tag;
  }
}

// A tag text (what follows "<", up to and including ">") taken apart.
struct TTagParts {
  String Name;           // lower-cased, "/name" for a closing tag
  String Attributes;     // after the first blank, trimmed, without ">" or "/>"
  bool Opening = false;  // neither closing, empty-element nor nameless
};

inline TTagParts SplitTagText(const String& tag) {
  TTagParts parts;
  size_t nameEnd = tag.size();
  const size_t emptyElement = tag.find(u"/>");
  const size_t blank = tag.find(u' ');
  if (emptyElement != String::npos) {
    if (blank != String::npos && blank < emptyElement) {
      parts.Attributes = TrimBlanks(tag, blank + 1, emptyElement);
      nameEnd = blank;
    } else {
      nameEnd = emptyElement;
    }
  } else {
    size_t end = tag.size();
    if (end > 0 && tag[end - 1] == u'>') --end;
    nameEnd = end;
    if (blank != String::npos && blank < end) {
      parts.Attributes = TrimBlanks(tag, blank + 1, end);
      nameEnd = blank;
    }
    parts.Opening = nameEnd > 0 && tag.front() != u'/';
  }
  parts.Name = LowerCase(tag.substr(0, nameEnd));
  return parts;
}

inline bool EndsWithIgnoringCase(const String& text, const String& lowerTail) {
  if (text.size() < lowerTail.size()) return false;
  const size_t offset = text.size() - lowerTail.size();
  for (size_t i = 0; i < lowerTail.size(); ++i)
    if (LoCase(text[offset + i]) != lowerTail[i]) return false;
  return true;
}

// Reads the contents of the opening tag `name` up to the first "</name>"
// (ASCII case ignored, nesting not counted), which is consumed and cut off;
// the end of the input also ends the contents. Returns the closing tag as it
// was read, "" when the input ended first.
template <typename TSource>
String ReadTagContents(TSource& src, const String& name, String& contents) {
  const String closing = u"</" + name + u">";
  Char c = 0;
  while (src.Next(c)) {
    contents.push_back(c);
    // The first closing tag always ends right at the ">" just read.
    if (c == u'>' && EndsWithIgnoringCase(contents, closing)) {
      String tail = contents.substr(contents.size() - closing.size());
      contents.resize(contents.size() - closing.size());
      return tail;
    }
  }
  return String();
}

// The whole step of the tag readers: the next tag (comments skipped), its
// attributes, the contents of an opening tag, and its index in tagList.
template <typename TSource>
int32_t ReadNextTag(TSource& src, const std::vector<String>& tagList, String& attributes,
                    String& contents) {
  attributes.clear();
  contents.clear();
  TTagParts parts = SplitTagText(ReadTagText(src));
  attributes = std::move(parts.Attributes);
  if (parts.Opening) ReadTagContents(src, parts.Name, contents);
  src.Finish();
  return IndexInTagList(tagList, parts.Name);
}

}  // namespace qiv::detail
