#include "qiv/streams/tag_reader.h"

#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_value_scan.h"
#include "qiv/streams/byte_reader.h"

namespace qiv {

namespace {

// Both reader variants run the same steps over a source of characters whose
// Next(c) gives false at the end of the input.
class TStreamChars {
 public:
  explicit TStreamChars(TStream& stream) : FReader(stream) {}
  bool Next(Char& c) {
    uint8_t b = 0;
    if (!FReader.Next(b)) return false;
    c = static_cast<Char>(b);
    return true;
  }
  void Finish() { FReader.Finish(); }

 private:
  detail::TByteReader FReader;
};

class TFileChars {
 public:
  explicit TFileChars(TTextFile& file) : FFile(file) {}
  bool Next(Char& c) {
    if (FFile.Eof()) return false;
    FFile.Read(c);
    return true;
  }
  void Finish() {}

 private:
  TTextFile& FFile;
};

// Tag names and attributes are separated by blanks only; tabs and line ends
// stay part of them.
String Trimmed(const String& s, size_t from, size_t to) {
  return XmlStripBlanks(std::u16string_view(s).substr(from, to - from));
}

bool EndsWithIgnoringCase(const String& text, const String& lowerTail) {
  if (text.size() < lowerTail.size()) return false;
  const size_t offset = text.size() - lowerTail.size();
  for (size_t i = 0; i < lowerTail.size(); ++i)
    if (LoCase(text[offset + i]) != lowerTail[i]) return false;
  return true;
}

int32_t IndexInTagList(const std::vector<String>& tagList, const String& name) {
  for (size_t i = 0; i < tagList.size(); ++i)
    if (tagList[i] == name) return static_cast<int32_t>(i);
  return static_cast<int32_t>(tagList.size()) - 1;
}

// Reads up to and including the next "<", then the tag text up to and
// including the next ">" (unfinished at the end of the input); skips tags
// whose text starts with "!".
template <typename TSource>
String ReadTagText(TSource& src) {
  Char c = 0;
  for (;;) {
    String tag;
    while (src.Next(c) && c != u'<') {
    }
    while (src.Next(c)) {
      tag.push_back(c);
      if (c == u'>') break;
    }
    if (tag.empty() || tag.front() != u'!') return tag;
  }
}

template <typename TSource>
int32_t ReadNextTag(TSource& src, const std::vector<String>& tagList, String& attributes,
                    String& contents) {
  attributes.clear();
  contents.clear();
  const String tag = ReadTagText(src);
  size_t nameEnd = tag.size();
  const size_t emptyElement = tag.find(u"/>");
  const size_t blank = tag.find(u' ');
  bool opening = false;
  if (emptyElement != String::npos) {
    if (blank != String::npos && blank < emptyElement) {
      attributes = Trimmed(tag, blank + 1, emptyElement);
      nameEnd = blank;
    } else {
      nameEnd = emptyElement;
    }
  } else {
    size_t end = tag.size();
    if (end > 0 && tag[end - 1] == u'>') --end;
    nameEnd = end;
    if (blank != String::npos && blank < end) {
      attributes = Trimmed(tag, blank + 1, end);
      nameEnd = blank;
    }
    opening = nameEnd > 0 && tag.front() != u'/';
  }
  const String name = LowerCase(tag.substr(0, nameEnd));
  if (opening) {
    const String closing = u"</" + name + u">";
    Char c = 0;
    while (src.Next(c)) {
      contents.push_back(c);
      // The first closing tag always ends right at the ">" just read.
      if (c == u'>' && EndsWithIgnoringCase(contents, closing)) {
        contents.resize(contents.size() - closing.size());
        break;
      }
    }
  }
  src.Finish();
  return IndexInTagList(tagList, name);
}

}  // namespace

int32_t ReadNextTagInStream(TStream& stream, const std::vector<String>& tagList, String& attributes,
                            String& contents) {
  TStreamChars src(stream);
  return ReadNextTag(src, tagList, attributes, contents);
}

int32_t ReadNextTagInTextFile(TTextFile& file, const std::vector<String>& tagList,
                              String& attributes, String& contents) {
  TFileChars src(file);
  return ReadNextTag(src, tagList, attributes, contents);
}

String ScanForXMLAttrib(const String& attributes, const String& name) {
  // The same attribute syntax as the suite's XML values.
  return XmlAttributeValue(attributes, name);
}

}  // namespace qiv
