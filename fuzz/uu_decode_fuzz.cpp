// Decodes arbitrary bytes as uuencoded text, as a body and as a whole file,
// and checks that encoding the bytes and decoding them again gives them back:
// as a body, as a whole file with its "begin" and "end" lines (with LF and
// with CR LF line ends), and for characters above U+00FF, which encode as
// their low 8 bits. A whole file without its "end" line must be refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_text.h"
#include "qiv/platform/text.h"
#include "qiv/stringl/uu_coding.h"

namespace {

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

qiv::String WithCrLf(const qiv::String& text) {
  qiv::String out;
  for (qiv::Char c : text) {
    if (c == u'\n') out.push_back(u'\r');
    out.push_back(c);
  }
  return out;
}

void CheckWholeFile(const qiv::String& data) {
  const qiv::String body = qiv::UUEncodeStr(data);
  const qiv::String file = u"begin 644 data.bin\n" + body + u"end\n";
  for (const qiv::String& f : {file, WithCrLf(file)}) {
    qiv::String back, problem;
    MustHold(qiv::TryUUDecodeStr(f, true, back, problem) && problem.empty() && back == data);
  }
  qiv::String back, problem;
  MustHold(!qiv::TryUUDecodeStr(u"begin 644 data.bin\n" + body, true, back, problem) &&
           !problem.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qiv::String text =
      qiv::BytesToString(std::string(reinterpret_cast<const char*>(data), size));
  const qiv::String decoded = qiv::UUDecodeStr(text);
  // Every 4 characters give at most 3 bytes.
  MustHold(decoded.size() <= text.size());
  qiv::String whole, problem;
  const bool ok = qiv::TryUUDecodeStr(text, true, whole, problem);
  MustHold(ok == problem.empty());
  // A complete file holds the same data as its body.
  if (ok) MustHold(whole == decoded);
  MustHold(qiv::UUDecodeStr(qiv::UUEncodeStr(text)) == text);
  CheckWholeFile(text);

  // Characters above 255 are stored as their low 8 bits.
  const qiv::String wide = qiv::fuzz::ToText(data, size);
  qiv::String low;
  for (qiv::Char c : wide) low.push_back(static_cast<qiv::Char>(c & 0xFF));
  MustHold(qiv::UUDecodeStr(qiv::UUEncodeStr(wide)) == low);
  return 0;
}
