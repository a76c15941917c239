#include "qiv/streams/tag_reader.h"

#include "qiv/platform/text.h"
#include "qiv/streams/byte_reader.h"
#include "qiv/streams/tag_steps.h"

namespace qiv {

namespace {

// The text-file source of the tag reader steps (the stream one is
// detail::TStreamChars).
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

}  // namespace

int32_t ReadNextTagInStream(TStream& stream, const std::vector<String>& tagList, String& attributes,
                            String& contents) {
  detail::TStreamChars src(stream);
  return detail::ReadNextTag(src, tagList, attributes, contents);
}

int32_t ReadNextTagInTextFile(TTextFile& file, const std::vector<String>& tagList,
                              String& attributes, String& contents) {
  TFileChars src(file);
  return detail::ReadNextTag(src, tagList, attributes, contents);
}

namespace {

enum class TAttribEnd { atDone, atNoValue, atTwoEquals, atEqualsInValue, atPastEnd };

// Parses one name=value pair starting at pos (0-based), leaving pos after it.
TAttribEnd ParseAttribute(const String& text, size_t& pos, String& name, String& value) {
  name.clear();
  value.clear();
  if (pos >= text.size()) return TAttribEnd::atPastEnd;
  int state = 0;  // 0 name, 1 after "=", 2 quoted value, 3 plain value
  while (pos < text.size()) {
    const Char c = text[pos++];
    switch (state) {
      case 0:
        if (c == u'"') return TAttribEnd::atNoValue;
        if (c == u'=')
          state = 1;
        else
          name.push_back(c);
        break;
      case 1:
        if (c == u'"')
          state = 2;
        else if (c == u'=')
          return TAttribEnd::atTwoEquals;
        else if (c != u' ') {
          value.push_back(c);
          state = 3;
        }
        break;
      case 2:
        if (c == u'"') return TAttribEnd::atDone;
        value.push_back(c);
        break;
      default:
        if (c == u' ' || c == u'"') return TAttribEnd::atDone;
        if (c == u'=') return TAttribEnd::atEqualsInValue;
        value.push_back(c);
        break;
    }
  }
  return TAttribEnd::atDone;
}

}  // namespace

String ScanForXMLAttrib(const String& attributes, const String& name) {
  const String wanted = LowerCase(name);
  size_t pos = 0;
  String attrName;
  String value;
  while (ParseAttribute(attributes, pos, attrName, value) == TAttribEnd::atDone) {
    if (LowerCase(detail::TrimBlanks(attrName, 0, attrName.size())) == wanted) return value;
  }
  return String();
}

}  // namespace qiv
