// qiv a85 and qiv rle: ASCII85 and run-length coding as filters from standard
// input to standard output.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

#include "qiv/dstruct/ascii85.h"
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

// Parses the only option of both filters.
bool ParseDecodeFlag(const std::string& command, const Args& args, bool& decode, int& status) {
  decode = false;
  for (const std::string& a : args) {
    if (a == "-d" || a == "--decode") {
      decode = true;
    } else {
      status = qiv::tool::UsageError(command + ": unknown argument " + a);
      return false;
    }
  }
  return true;
}

// Standard input, reported to a progress bar, and buffered standard output:
// the two ends of both filters.
struct FilterStreams {
  qiv::tool::FdReadStream In{"-"};
  qiv::tool::ProgressBar Bar{In.Remaining()};
  qiv::tool::StdoutStream Out;
  FilterStreams() { In.SetProgress(&Bar); }
};

int RunA85(const Args& args) {
  bool decode = false;
  int status = 0;
  if (!ParseDecodeFlag("a85", args, decode, status)) return status;
  FilterStreams io;
  qiv::tool::FdReadStream& in = io.In;
  qiv::tool::StdoutStream& out = io.Out;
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
    return qiv::tool::Fail(result == -2 ? "a85: 'z' inside a group" : "a85: invalid input");
  return 0;
}

int RunRle(const Args& args) {
  bool decode = false;
  int status = 0;
  if (!ParseDecodeFlag("rle", args, decode, status)) return status;
  FilterStreams io;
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
  return 0;
}

void UsageA85(std::ostream& out) {
  out << "qiv a85 [-d]\n"
         "  ASCII85-encodes standard input to standard output (ending with \"~>\");\n"
         "  -d decodes (a leading \"<~\" is skipped). Fails on invalid digits.\n";
}

void UsageRle(std::ostream& out) {
  out << "qiv rle [-d]\n"
         "  Run-length encodes standard input to standard output; -d decodes.\n";
}

qiv::tool::CommandRegistrar regA85{"a85", "ASCII85 encode or decode (filter)", RunA85, UsageA85};
qiv::tool::CommandRegistrar regRle{"rle", "run-length encode or decode (filter)", RunRle, UsageRle};

}  // namespace
