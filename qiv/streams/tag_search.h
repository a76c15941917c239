// qiv/streams/tag_search.h
//
// Searching byte streams of XML- or HTML-like markup for particular tags:
// the next element of a given name, the text up to the first of several
// tags, and the elements of given names copied out. They split tags exactly
// like ReadNextTagInStream (the name ends at the first blank, names compare
// in lower case) and read the stream as 8-bit characters.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/streams.h"
#include "qiv/platform/string_list.h"
#include "qiv/platform/types.h"

namespace qiv {

// Reads tag after tag until one named tagName (ASCII case ignored; "/x" finds
// the closing tag of x) and returns true, with its attribute text and, for an
// opening tag, its contents up to the first matching closing tag, which is
// consumed. Unlike ReadNextTagInStream it does not jump over the contents of
// other elements, so an element nested in another is found. Comments and
// other "<!...>" tags are skipped. False, with both texts empty and the
// stream at its end, when no complete tag of that name follows.
bool ScanStreamForXMLTag(TStream& stream, const String& tagName, String& attributes,
                         String& contents);

// Returns the text before the first tag whose lower-cased name (closing tags
// as "/x") is an entry of tagList, and sets tagIndex to the 0-based index of
// that entry; the stream is left at the "<" of the tag, so that
// ReadNextTagInStream can read it next (a stream that cannot seek is left just
// after it). Other tags are part of the text, and so are comments ("<!--" up
// to "-->") with any tags inside them. When no
// listed tag follows, tagIndex is -1, the result holds the rest of the stream
// and the stream is left at its end. A "<" inside a tag starts the tag anew,
// so stray "<" characters in the text do not hide the tag after them.
String ReadStreamUntilTagList(TStream& stream, const std::vector<String>& tagList,
                              int32_t& tagIndex);

// Copies every element whose name is in names (ASCII case ignored) from the
// stream to target, at target's position: the opening tag, its contents and
// the first matching closing tag, byte for byte, elements one after the other
// without separators, so that target can be read with the tag reader again.
// An element with no closing tag runs to the end of the stream; an empty-
// element tag ("<x/>") is copied alone. Elements nested in other, unlisted
// elements are found; listed elements inside a copied one are copied with it,
// not again. Comments are skipped. Returns the number of elements copied.
int32_t ExtractFromStream(TStream& stream, TMemoryStream& target, const TStringList& names);

}  // namespace qiv
