// qiv/qivbase/xml_element_reader.h
//
// Reads the suite's small XML elements from an open text file (or text in
// memory) one at a time,
// character by character, so that the caller can continue reading the file
// right after an element. The reader is deliberately simple: it knows empty
// elements (`<name attributes />`), elements with text content
// (`<name>text</name>`) and end tags; comments and declarations are not
// special.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "qiv/platform/text_file.h"
#include "qiv/platform/types.h"

namespace qiv {

// One element as the element reader found it.
struct TXmlElement {
  String Name;           // as written, e.g. u"posxy" or u"/custtextlbl"
  String Attributes;     // the attribute text, stripped of blanks at both ends
  String Content;        // the text up to the first "</" (elements that are not empty)
  bool IsEmpty = false;  // written as <name ... />
};

// Reads the next element:
//  1. skips up to and including the next "<" and collects the tag up to and
//     including the next ">";
//  2. an empty element (the tag holds "/>") has the name before the first
//     blank (or before "/>") and the attributes between that blank and "/>";
//  3. any other tag, end tags included, has the name before the first blank
//     and the attributes after it; then its content is collected up to and
//     including the next ">" of the file, cut at the first "</". So after an
//     end tag the file stands just past the next ">" that follows it.
// Returns the 0-based index of the first entry of `names` (lower case, not
// empty) that equals the element name in lower case, or the last index when
// none does (so a list ends with a placeholder for unknown elements).
// Returns -1 when the file ends before a complete tag ("<" ... ">"); element
// then holds what was read. Raises EInOutError when the file cannot be read.
int32_t XmlReadElement(TTextFile& f, std::span<const std::u16string_view> names,
                       TXmlElement& element);

// Text in memory, read the way an open text file is read: line by line
// (lines end with LF, CR LF or CR) or character by character.
class TXmlTextSource {
 public:
  // The text must outlive the source.
  explicit TXmlTextSource(std::u16string_view text) : FText(text) {}
  // True when no character is left.
  bool Eof() const { return FPos >= FText.size(); }
  // The next character; #26 (Ctrl-Z) at the end, as a text file gives.
  void Read(Char& c) { c = Eof() ? Char{26} : FText[FPos++]; }
  // Up to the next line end, which is consumed; "" at the end.
  String ReadLn();

 private:
  std::u16string_view FText;
  std::size_t FPos = 0;
};

// The same element reader on text in memory.
int32_t XmlReadElement(TXmlTextSource& src, std::span<const std::u16string_view> names,
                       TXmlElement& element);

}  // namespace qiv
