// Tour lines of the streams unit: 8-bit text and binary numbers in byte
// streams, number scanning and the tag reader.
#include <iomanip>
#include <ostream>

#include "qiv/platform/text.h"
#include "qiv/streams.h"
#include "tools/qiv/command.h"

namespace {

// Writes one tour section about streams. Every example builds its own in-memory stream: an
// extended float is written and its bytes dumped, and numbers are scanned in turn from one text.
// Lines and a tag are read, and a search-and-replace runs from one memory stream into another. The
// position left by each call matters because the next call on that stream starts there.
void ShowStreams(std::ostream& out) {
  qiv::TStringStream bin;
  qiv::WriteExtendedToStream(bin, 1.0L);
  out << "WriteExtendedToStream(1.0) stores the x87 bytes";
  for (const char b : bin.DataString())
    out << " " << std::hex << std::uppercase << std::setw(2) << std::setfill('0')
        << (static_cast<unsigned>(b) & 0xFF);
  // std::hex and setfill persist on the stream, so they are reset here or every later number in
  // the tour would print in hex with zero padding.
  out << std::dec << std::setfill(' ') << "\n";

  qiv::TStringStream nums{std::string("  -42; 3,5e2 next")};
  const int32_t i = qiv::ScanStreamDecimal(nums);
  // The floating-point scan starts where the decimal scan stopped, after "-42", so the two calls
  // read successive numbers from the same text.
  const double x = qiv::ScanStreamFPNum(nums, true, 3);
  out << "Scanning \"  -42; 3,5e2 next\": ScanStreamDecimal = " << i
      << ", ScanStreamFPNum(comma or point) = " << x << "\n";

  qiv::TStringStream lines{std::string("first\r\nsecond\r\n")};
  bool atEnd = false;
  out << "ReadLnStream in CR LF mode:";
  for (int n = 0; n < 2; ++n)
    out << " \"" << qiv::StringToUtf8(qiv::ReadLnStream(lines, atEnd, 4)) << "\"";
  out << "\n";

  qiv::TStringStream xml{std::string("<!-- cfg --><Axis min=\"0\" max=\"10 V\">x</axis>")};
  qiv::String attrs, contents;
  // The tag in the text is written "Axis" but listed as "axis", and the returned value is that
  // tag's index in the list.
  const int32_t ix = qiv::ReadNextTagInStream(xml, {u"scale", u"axis", u"other"}, attrs, contents);
  out << "ReadNextTagInStream finds tag #" << ix << " with contents \""
      << qiv::StringToUtf8(contents) << "\"; its max attribute is \""
      << qiv::StringToUtf8(qiv::ScanForXMLAttrib(attrs, u"MAX")) << "\"\n";

  qiv::TMemoryStream text, replaced;
  qiv::WriteStringStream(text, u"Cat, cat and CAT");
  // Writing left the position at the end, so the stream is rewound before SearchAndReplace reads
  // it.
  text.SetPosition(0);
  const int32_t n =
      qiv::SearchAndReplace(text, replaced, u"cat", u"dog", true, 1, 0, u"keepcase", nullptr);
  // The output stream is rewound the same way after the replacements, before its text is read
  // back.
  replaced.SetPosition(0);
  out << "SearchAndReplace(\"Cat, cat and CAT\", cat -> dog, keepcase) makes " << n
      << " replacements: \"" << qiv::StringToUtf8(qiv::StreamAsString(replaced)) << "\"\n";
}

qiv::tool::TourRegistrar streamsTour{50, "streams", ShowStreams};

}  // namespace
