#include "qiv/qivbase/xml_element_reader.h"

#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_value_scan.h"

namespace qiv {

namespace {

// Reads characters up to and including `stop` into text (without `stop`);
// false when the file ends first.
template <typename Source>
bool ReadUntil(Source& f, Char stop, String* text) {
  while (!f.Eof()) {
    Char c;
    f.Read(c);
    if (c == stop) return true;
    if (text) *text += c;
  }
  return false;
}

int32_t IndexOfName(const String& name, std::span<const std::u16string_view> names) {
  const String lower = LowerCase(name);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == lower) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(names.size()) - 1;
}

template <typename Source>
int32_t ReadElement(Source& f, std::span<const std::u16string_view> names, TXmlElement& element) {
  element = TXmlElement();
  if (!ReadUntil(f, u'<', nullptr)) return -1;
  String tag;
  // A tag cut off by the end of the file is no element: a truncated file
  // must not pass for a complete one.
  if (!ReadUntil(f, u'>', &tag)) {
    element.Name = tag;
    return -1;
  }
  // The collection stops at the first ">", so "/>" can only end the tag.
  element.IsEmpty = !tag.empty() && tag.back() == u'/';
  if (element.IsEmpty) tag.pop_back();
  const size_t blank = tag.find(u' ');
  element.Name = tag.substr(0, blank);
  if (blank != String::npos) {
    element.Attributes = XmlStripBlanks(std::u16string_view(tag).substr(blank + 1));
  }
  if (!element.IsEmpty) {
    // The content runs to the next ">"; the end of the file ends it too,
    // which is normal after the last end tag of a file.
    ReadUntil(f, u'>', &element.Content);
    const size_t endTag = element.Content.find(u"</");
    if (endTag != String::npos) element.Content.resize(endTag);
  }
  return IndexOfName(element.Name, names);
}

}  // namespace

int32_t XmlReadElement(TTextFile& f, std::span<const std::u16string_view> names,
                       TXmlElement& element) {
  return ReadElement(f, names, element);
}

int32_t XmlReadElement(TXmlTextSource& src, std::span<const std::u16string_view> names,
                       TXmlElement& element) {
  return ReadElement(src, names, element);
}

String TXmlTextSource::ReadLn() {
  const std::size_t start = FPos;
  while (FPos < FText.size() && FText[FPos] != u'\n' && FText[FPos] != u'\r') ++FPos;
  String line(FText.substr(start, FPos - start));
  if (FPos < FText.size() && FText[FPos++] == u'\r' && FPos < FText.size() &&
      FText[FPos] == u'\n') {
    ++FPos;
  }
  return line;
}

}  // namespace qiv
