// qiv/streams/tag_reader.h
//
// A light reader for XML- and HTML-like markup without a document model:
// find the next tag in a byte stream or an open text file, identify it in a
// list of lower-case tag names, and take its attribute text and contents;
// then pick single attribute values out of the attribute text.
#pragma once

#include <cstdint>
#include <vector>

#include "qiv/platform/streams.h"
#include "qiv/platform/text_file.h"
#include "qiv/platform/types.h"

namespace qiv {

// Reads the next tag, skipping "<!...>" (comments, declarations). attributes
// gets the trimmed text after the tag name's first blank; for an opening tag
// contents gets the text up to the first matching closing tag (ASCII case
// ignored, nesting not counted), which is consumed. Returns the 0-based index
// of the lower-cased tag name in tagList, or the last index when it is not
// listed (-1 for an empty list). Missing ">" or closing tags end the reading
// at the end of the input. The stream is read as 8-bit characters.
int32_t ReadNextTagInStream(TStream& stream, const std::vector<String>& tagList, String& attributes,
                            String& contents);

// The same over an open text file (neither opened nor closed here).
int32_t ReadNextTagInTextFile(TTextFile& file, const std::vector<String>& tagList,
                              String& attributes, String& contents);

// The value of the attribute `name` (ASCII case ignored) in an attribute text
// of name=value pairs separated by blanks, values either in double quotes or
// ending at a blank. "" when the attribute is missing or the text is
// malformed before it.
String ScanForXMLAttrib(const String& attributes, const String& name);

}  // namespace qiv
