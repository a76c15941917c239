#include "qiv/stringl/string_tag_reader.h"

#include <algorithm>

#include "qiv/streams/tag_steps.h"

namespace qiv {
namespace {

// The characters of a string from a 0-based index, as a tag reader source.
class TStringChars {
 public:
  TStringChars(const String& text, size_t from) : FText(text), FPos(from) {}
  bool Next(Char& c) {
    if (FPos >= FText.size()) return false;
    c = FText[FPos++];
    return true;
  }
  void Finish() {}
  size_t Pos() const { return FPos; }

 private:
  const String& FText;
  size_t FPos;
};

}  // namespace

int32_t ReadNextTagInString(const String& text, int32_t& position,
                            const std::vector<String>& tagList, String& attributes,
                            String& contents) {
  const size_t from = position < 1 ? 0 : std::min<size_t>(position - 1, text.size());
  TStringChars src(text, from);
  const int32_t ix = detail::ReadNextTag(src, tagList, attributes, contents);
  position = static_cast<int32_t>(std::min<size_t>(src.Pos() + 1, INT32_MAX));
  return ix;
}

int32_t DetectNextTagInString(const String& text, int32_t& startPos, int32_t& endPos,
                              const std::vector<String>& tagList, String& attributes,
                              bool& isClosing) {
  attributes.clear();
  isClosing = false;
  const size_t limit =
      endPos < 1 ? text.size() : std::min(static_cast<size_t>(endPos), text.size());
  size_t open = startPos < 1 ? 0 : static_cast<size_t>(startPos) - 1;
  for (;;) {
    open = text.find(u'<', open);
    if (open == String::npos || open >= limit) return -1;
    const size_t close = text.find(u'>', open + 1);
    if (close == String::npos || close >= limit) return -1;
    // Everything after "<" up to and including ">", as the other readers see it.
    const String tag = text.substr(open + 1, close - open);
    if (tag.front() == u'!') {
      open = close + 1;
      continue;
    }
    detail::TTagParts parts = detail::SplitTagText(tag);
    // The name is looked at in place: g++ 12 at -O2 takes a moved-to string's
    // inline buffer for uninitialised here.
    isClosing = parts.Name.starts_with(u'/');
    const String name = isClosing ? parts.Name.substr(1) : parts.Name;
    attributes = std::move(parts.Attributes);
    startPos = static_cast<int32_t>(open + 1);
    endPos = static_cast<int32_t>(close + 1);
    return detail::IndexInTagList(tagList, name);
  }
}

}  // namespace qiv
