// qiv/dstruct/simple_xml.h
//
// A small XML writer and pull reader for the XML forms of the unit's data
// structures. The writer produces plain ASCII that any XML 1.0 tool accepts:
// one element per line, double-quoted attributes, escaped text. The reader
// walks elements, attributes and text of a document held in memory and never
// reads outside it; malformed input gives an error node, never a crash.
//
// Text encoding (both directions):
// - '<', '>', '&', '"' and '\'' are written as &lt; &gt; &amp; &quot; &apos;.
// - Tab, line feed and carriage return are written as &#9; &#10; &#13;, so
//   they survive attribute-value and line-end normalisation.
// - Every other character above 126 is written as a character reference
//   &#xHHHH; of its Unicode code point (8-bit text: of its Windows-1252
//   character; the five unassigned codes stand for the C1 controls of the
//   same number).
// - XML 1.0 cannot hold the control characters 0..31 other than tab, line
//   feed and carriage return, not even as references. They are written as the
//   private-use characters U+E000 + code (&#xE000; .. &#xE01F;), and the reader
//   turns U+E000..U+E01F back into the control characters. So any 8-bit text
//   round-trips exactly; UTF-16 text round-trips unless it holds those 32
//   private-use characters itself.
// Raw bytes above 127 in a document are read as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qiv/platform/text_file.h"
#include "qiv/platform/types.h"

namespace qiv {

// Appends text (UTF-16) in the escaped form above; usable as element text and
// inside double-quoted attribute values. Unpaired surrogates become U+FFFD.
void XmlAppendEscaped(std::string& out, std::u16string_view text);
// Appends 8-bit code-page text (Windows-1252 bytes) in the escaped form.
void XmlAppendEscapedAnsi(std::string& out, std::string_view bytes);

// Decodes escaped character data (entities, character references, the
// control-character scheme; CR LF and lone CR become LF, and with
// `attribute` tab, LF and CR written literally become blanks as XML
// prescribes). False on an unknown entity, a malformed or non-XML character
// reference; `out` is then unspecified.
bool XmlUnescape(std::string_view raw, bool attribute, String& out);
// The same into 8-bit code-page text; also false when a character has no
// Windows-1252 byte.
bool XmlUnescapeAnsi(std::string_view raw, bool attribute, std::string& out);

// Builds an XML text in memory, one element per line, indented two blanks
// per level. Use: Start(name), any Attr(...), then one of Empty(), Text...()
// or Open() (children follow, closed by Close()). The caller hands the text
// on with Out() or FlushTo().
class TSimpleXmlWriter {
 public:
  // Writes <?xml version="1.0" encoding="UTF-8"?> and a line end.
  void Declaration();
  // Begins the start tag of element name on a new, indented line.
  TSimpleXmlWriter& Start(std::string_view name);
  // Adds an attribute to the started element: text (written as UTF-8) or an
  // integer; values are escaped.
  TSimpleXmlWriter& Attr(std::string_view name, std::u16string_view value);
  TSimpleXmlWriter& Attr(std::string_view name, int64_t value);
  // Adds an attribute with 8-bit text, converted from the code page.
  TSimpleXmlWriter& AttrAnsi(std::string_view name, std::string_view value);
  // "/>": the started element has no content.
  void Empty();
  // The started element holds just this text: "<name ...>text</name>".
  void Text(std::u16string_view text);
  // The same with 8-bit text, converted from the code page.
  void TextAnsi(std::string_view bytes);
  // The started element holds just this integer.
  void Text(int64_t value);
  // ">": children follow; Close() writes the matching end tag.
  void Open();
  // Writes the end tag of the element opened last.
  void Close();

  // The text built so far (UTF-8).
  std::string& Out() { return FOut; }
  // Writes what has been built to an open text file and empties the buffer.
  void FlushTo(TTextFile& f);

 private:
  void Indent();
  void EndText();

  std::string FOut;
  std::vector<std::string> FOpen;  // names of the elements opened with Open()
  std::string FStarted;            // name of the element being started
};

// What TSimpleXmlReader::Next found.
enum class TXmlNodeKind : uint8_t {
  xnEnd,           // the document has ended (all elements closed)
  xnStartElement,  // <name ...> or <name .../>
  xnEndElement,    // </name>, also reported after <name .../>
  xnText,          // character data or a CDATA section between tags
  xnError          // malformed input; sticky
};

// Pulls the nodes of a document one by one. Declarations, processing
// instructions, comments and DOCTYPE are skipped. Element names must match
// their end tags; a document that ends inside an element is an error. The
// document must outlive the reader: names and raw texts are views into it.
class TSimpleXmlReader {
 public:
  // A reader before the document's first node.
  explicit TSimpleXmlReader(std::string_view document) : FDoc(document) {}

  // Moves to the next node and returns its kind; xnEnd and xnError repeat.
  TXmlNodeKind Next();
  // The kind of the current node.
  TXmlNodeKind Kind() const { return FKind; }
  // Name of the current start or end element.
  std::string_view Name() const { return FName; }
  // Number of elements open after the current node (a start element counts).
  int32_t Depth() const { return static_cast<int32_t>(FStack.size()); }
  // Byte offset just past the current node.
  size_t Position() const { return FPos; }

  // Attributes of the current start element. The raw form is still escaped.
  bool RawAttribute(std::string_view name, std::string_view& raw) const;
  // Number of attributes of the current start element, and the name of the
  // ix-th (0-based, in document order; "" outside the range).
  int32_t AttributeCount() const { return static_cast<int32_t>(FAttrs.size()); }
  // The name of attribute ix (0-based, in document order); "" outside.
  std::string_view AttributeName(int32_t ix) const {
    return ix >= 0 && ix < AttributeCount() ? FAttrs[static_cast<size_t>(ix)].Name
                                            : std::string_view();
  }
  // Decoded; false when missing or malformed.
  bool Attribute(std::string_view name, String& value) const;
  // The same as 8-bit text, converted to the code page.
  bool AttributeAnsi(std::string_view name, std::string& value) const;
  // A decimal integer (optional sign, surrounding blanks allowed); false
  // when missing, not a number or out of the 64-bit range.
  bool AttributeInt(std::string_view name, int64_t& value) const;

  // Decoded text of the current text node.
  bool Text(String& value) const;
  // The same as 8-bit text, converted to the code page.
  bool TextAnsi(std::string& value) const;

  // After a start element: reads its text content up to and including the
  // matching end tag (comments skipped, CDATA taken literally). False when
  // the element holds a child element or the input is malformed.
  bool ReadElementText(String& value);
  // The same as 8-bit text, converted to the code page.
  bool ReadElementTextAnsi(std::string& value);
  // The same as a decimal integer; false also when the text is not one.
  bool ReadElementInt(int64_t& value);
  // After a start element: skips everything up to and including its end tag.
  // False on malformed input.
  bool SkipElement();

 private:
  struct TRawAttr {
    std::string_view Name;
    std::string_view Value;
  };
  TXmlNodeKind Fail();
  TXmlNodeKind ReadTag();
  bool SkipMarkup();
  template <typename Decode>
  bool ReadElementWith(Decode&& decode);

  std::string_view FDoc;
  size_t FPos = 0;
  TXmlNodeKind FKind = TXmlNodeKind::xnEnd;
  std::string_view FName;
  std::string_view FText;
  bool FTextIsCData = false;
  bool FPendingEnd = false;  // <name/> still owes its end node
  std::vector<TRawAttr> FAttrs;
  std::vector<std::string_view> FStack;
};

// Parses a decimal integer (optional sign, blanks around it); false on
// anything else or outside the 64-bit range.
bool XmlParseInt(std::string_view text, int64_t& value);

// Pulls nodes until the start tag of the first `rootTag` element whose
// "dataid" attribute (missing counts as empty) equals dataID, skipping other
// such elements whole. False when none follows or the document is malformed.
bool XmlFindDataSet(TSimpleXmlReader& rd, std::string_view rootTag, const String& dataID);

}  // namespace qiv
