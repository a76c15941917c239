/*
 * Three scanners over a byte stream, each reading through one TStreamChars source.
 * ScanStreamForXMLTag and ExtractFromStream read whole tags with ReadTagText, compare the
 * lower-cased name from SplitTagText, and fetch an opening tag's contents with ReadTagContents.
 * ReadStreamUntilTagList instead walks character by character, so that everything it passes can be
 * kept as text.
 */
#include "qiv/streams/tag_search.h"

#include "qiv/platform/text.h"
#include "qiv/streams/byte_reader.h"
#include "qiv/streams/stream_text.h"
#include "qiv/streams/tag_steps.h"

namespace qiv {

bool ScanStreamForXMLTag(TStream& stream, const String& tagName, String& attributes,
                         String& contents) {
  // Cleared first, so a false return leaves both texts empty.
  attributes.clear();
  contents.clear();
  // SplitTagText lower-cases names, so the wanted name must be lower case too; "/A" becomes "/a"
  // and matches a closing tag.
  const String wanted = LowerCase(tagName);
  detail::TStreamChars src(stream);
  for (;;) {
    const String tag = detail::ReadTagText(src);
    // Only a finished tag counts; an unfinished one is the end of the input.
    if (tag.empty() || tag.back() != u'>') return false;
    detail::TTagParts parts = detail::SplitTagText(tag);
    // The contents of a non-matching element are not read, so the next ReadTagText goes on inside
    // it and finds nested tags.
    if (parts.Name != wanted) continue;
    attributes = std::move(parts.Attributes);
    if (parts.Opening) detail::ReadTagContents(src, parts.Name, contents);
    src.Finish();
    return true;
  }
}

String ReadStreamUntilTagList(TStream& stream, const std::vector<String>& tagList,
                              int32_t& tagIndex) {
  tagIndex = -1;
  int64_t start = -1;
  try {
    // Position may throw for a stream that cannot seek; start then stays -1, and the final
    // repositioning is skipped.
    start = stream.Position();
  } catch (const Exception&) {
    start = -1;
  }
  String text;
  {
    // The block ends the source's lifetime before the stream is repositioned below.
    detail::TStreamChars src(stream);
    Char c = 0;
    bool more = src.Next(c);
    while (more) {
      if (c != u'<') {
        text.push_back(c);
        more = src.Next(c);
        continue;
      }
      // Where the "<" lands in text, so the text can be cut back to it if the tag is listed.
      const size_t tagStart = text.size();
      text.push_back(c);
      String tag;
      more = src.Next(c);
      while (more && c != u'>' && c != u'<') {
        tag.push_back(c);
        text.push_back(c);
        more = src.Next(c);
        // A comment is text up to its "-->", whatever tags it holds.
        if (tag == u"!--") {
          while (more && !(c == u'>' && text.ends_with(u"--"))) {
            text.push_back(c);
            more = src.Next(c);
          }
          break;
        }
      }
      if (tag == u"!--") {
        // Keeps the comment's closing ">" and reads on past it.
        if (more) text.push_back(c);
        more = more && src.Next(c);
        continue;
      }
      // On a second "<" the loop restarts with c still "<", so "a < b <h1>" keeps "< b " as text
      // and still finds "<h1>".
      if (!more || c == u'<') continue;  // unfinished, or a new "<" restarts
      tag.push_back(c);
      text.push_back(c);
      // Closing tags come out as "/name", so "/body" in tagList matches "</BODY>"; list entries
      // are compared exactly and must be lower case.
      const String name = detail::SplitTagText(tag).Name;
      for (size_t i = 0; i < tagList.size(); ++i) {
        if (tagList[i] == name) {
          tagIndex = static_cast<int32_t>(i);
          break;
        }
      }
      if (tagIndex >= 0) {
        // Drops the listed tag from the result.
        text.resize(tagStart);
        break;
      }
      more = src.Next(c);
    }
  }
  // The reader has put the stream after the last byte it handed out; go back
  // to the "<" of the tag found (one byte per character).
  if (tagIndex >= 0 && start >= 0) stream.SetPosition(start + static_cast<int64_t>(text.size()));
  return text;
}

int32_t ExtractFromStream(TStream& stream, TMemoryStream& target, const TStringList& names) {
  std::vector<String> wanted;
  for (const String& n : names) wanted.push_back(LowerCase(n));
  int32_t copied = 0;
  detail::TStreamChars src(stream);
  for (;;) {
    const String tag = detail::ReadTagText(src);
    if (tag.empty() || tag.back() != u'>') break;
    const detail::TTagParts parts = detail::SplitTagText(tag);
    bool listed = false;
    for (const String& w : wanted) listed = listed || w == parts.Name;
    // Closing tags are never copied on their own, even when "/x" is listed, and nameless tags are
    // skipped.
    if (!listed || parts.Name.empty() || parts.Name.front() == u'/') continue;
    // ReadTagText leaves out the "<", so it is put back to copy the tag byte for byte.
    String element = u"<" + tag;
    if (parts.Opening) {
      String contents;
      // The returned closing tag keeps its case as read, for example "</ITEM>"; it is empty when
      // the stream ended first.
      const String closing = detail::ReadTagContents(src, parts.Name, contents);
      element += contents + closing;
    }
    WriteStringStream(target, element);
    ++copied;
  }
  // Called once, after the last element.
  src.Finish();
  return copied;
}

}  // namespace qiv
