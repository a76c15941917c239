// qiv a85 and qiv rle: ASCII85 and run-length coding as filters from standard
// input to standard output.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "qiv/dstruct/ascii85.h"
#include "qiv/dstruct/ascii85_adobe.h"
#include "qiv/dstruct/rle_encoder.h"
#include "tools/qiv/codec_io.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

// Hands out bytes already taken from a source, then the rest of the source.
class PeekedStream : public qiv::TStream {
 public:
  PeekedStream(qiv::TStream& source, std::string head) : FSource(source), FHead(std::move(head)) {}
  int64_t Read(void* buffer, int64_t count) override {
    if (count <= 0) return 0;
    if (FPos < FHead.size()) {
      const size_t n = std::min(FHead.size() - FPos, static_cast<size_t>(count));
      std::memcpy(buffer, FHead.data() + FPos, n);
      FPos += n;
      return static_cast<int64_t>(n);
    }
    return FSource.Read(buffer, count);
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, qiv::TSeekOrigin) override { return -1; }
  void SetSize(int64_t) override {}

 private:
  qiv::TStream& FSource;
  std::string FHead;
  size_t FPos = 0;
};

// The options of both filters; false after a usage error (status set).
bool ParseFilterOptions(const std::string& sub, const Args& args, bool& decode, bool* adobe,
                        int& status) {
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    if (a == "-d" || a == "--decode") {
      decode = true;
    } else if (adobe && a == "--adobe") {
      *adobe = true;
    } else {
      status = qiv::tool::UsageError(
          sub, (w.IsOption() ? "unknown option '" : "unexpected argument '") + a + "'");
      return false;
    }
  }
  return true;
}

// Standard input, reported to a progress bar, and standard output: the two
// ends of both filters.
struct FilterStreams {
  qiv::tool::FdReadStream In{"-"};
  qiv::tool::ProgressBar Bar{In.Remaining()};
  qiv::tool::StdoutStream Out;
  FilterStreams() { In.SetProgress(&Bar); }
};

const char* AdobeDecodeError(int32_t result) {
  switch (result) {
    case qiv::kA85AdobeZInGroup:
      return "'z' inside a group";
    case qiv::kA85AdobeOverflow:
      return "a group's value exceeds 32 bits";
    case qiv::kA85AdobeLoneDigit:
      return "a final group of a single digit";
    case qiv::kA85AdobeNoEndMark:
      return "the text ends without \"~>\"";
    default:
      return "invalid character";
  }
}

int RunA85(const Args& args) {
  bool decode = false, adobe = false;
  int status = 0;
  if (!ParseFilterOptions("a85", args, decode, &adobe, status)) return status;
  FilterStreams io;
  if (!io.In.Ok()) return qiv::tool::Fail("a85", io.In.Error());
  qiv::tool::FdReadStream& in = io.In;
  qiv::tool::StdoutStream& out = io.Out;
  if (adobe) {
    if (!decode) {
      qiv::EncodeASCII85Adobe(in, out);
      out.Flush();
      return 0;
    }
    const int32_t result = qiv::DecodeASCII85Adobe(in, out);
    out.Flush();
    if (result != qiv::kA85AdobeOk)
      return qiv::tool::Fail("a85", std::string("invalid input: ") + AdobeDecodeError(result));
    return 0;
  }
  if (!decode) {
    qiv::EncodeASCII85(in, out);
    out.Flush();
    return 0;
  }
  // Texts made by other programs often start with the mark "<~"; it is no
  // part of the digits, so it is passed over.
  char mark[2] = {0, 0};
  int64_t got = in.Read(mark, 2);
  if (got == 1) got += in.Read(mark + 1, 1);
  const bool hasMark = got == 2 && mark[0] == '<' && mark[1] == '~';
  PeekedStream source(in, hasMark || got <= 0 ? std::string() : std::string(mark, got));
  const int32_t result = qiv::DecodeASCII85(source, out);
  out.Flush();
  if (result != 0)
    return qiv::tool::Fail("a85", result == -2 ? "invalid input: 'z' inside a group"
                                               : "invalid input: invalid character");
  return 0;
}

int RunRle(const Args& args) {
  bool decode = false;
  int status = 0;
  if (!ParseFilterOptions("rle", args, decode, nullptr, status)) return status;
  FilterStreams io;
  if (!io.In.Ok()) return qiv::tool::Fail("rle", io.In.Error());
  qiv::tool::FdReadStream& in = io.In;
  qiv::tool::StdoutStream& out = io.Out;
  qiv::TRLEncoder rle(nullptr);
  rle.SetBufLeng(64 * 1024);
  qiv::TBytes block(64 * 1024), result;
  auto drain = [&] {
    while (rle.Pending() >= rle.BufLeng()) {
      rle.GetResult(result);
      out.Write(result.data(), rle.BufLeng());
    }
  };
  for (int64_t n; (n = in.Read(block.data(), static_cast<int64_t>(block.size()))) > 0;) {
    if (decode) {
      for (int64_t i = 0; i < n; ++i) rle.Decode(block[static_cast<size_t>(i)]);
    } else {
      rle.Encode(block, static_cast<int32_t>(n));
    }
    drain();
  }
  for (;;) {
    const int32_t n = decode ? rle.GetRest(result) : rle.Finish(result);
    out.Write(result.data(), n);
    if (n < rle.BufLeng()) break;
  }
  out.Flush();
  if (decode && rle.DecodeState() != qiv::TDecodeSt::rlData)
    return qiv::tool::Fail("rle", "invalid input: a run triple is cut off at the end");
  return 0;
}

void UsageA85(std::ostream& out) {
  out << "Usage: qiv a85 [-d] [--adobe]\n"
         "  ASCII85-encodes standard input to standard output; -d decodes.\n"
         "  Without --adobe the library's own form: no start mark, the text ends with\n"
         "  \"~>\", and a final group of n < 4 bytes is the n-byte value alone in n + 1\n"
         "  digits (stored data relies on it; whole groups agree with the standard form).\n"
         "  A leading \"<~\" is skipped on decoding.\n"
         "  --adobe  the standard form of PostScript and PDF: \"<~\" ... \"~>\", the final\n"
         "           group zero-padded; blanks, tabs and line breaks are ignored on decoding.\n"
         "Examples:\n"
         "  printf 'Man is distinguished' | qiv a85 --adobe   # <~9jqo^BlbD-BleB1DJ+*+F(f,q~>\n"
         "  qiv a85 < data.bin | qiv a85 -d > copy.bin\n";
}

void UsageRle(std::ostream& out) {
  out << "Usage: qiv rle [-d]\n"
         "  Run-length encodes standard input to standard output (a byte other than\n"
         "  165 stands for itself, 165 n b for n copies of b); -d decodes.\n"
         "Example:\n  qiv rle < image.raw > image.rle && qiv rle -d < image.rle | cmp - "
         "image.raw\n";
}

qiv::tool::CommandRegistrar regA85{"a85", "ASCII85 encode or decode (filter)", RunA85, UsageA85};
qiv::tool::CommandRegistrar regRle{"rle", "run-length encode or decode (filter)", RunRle, UsageRle};

}  // namespace
