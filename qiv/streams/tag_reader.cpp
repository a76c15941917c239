#include "qiv/streams/tag_reader.h"

#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_value_scan.h"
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

String ScanForXMLAttrib(const String& attributes, const String& name) {
  // The same attribute syntax as the suite's XML values.
  return XmlAttributeValue(attributes, name);
}

}  // namespace qiv
