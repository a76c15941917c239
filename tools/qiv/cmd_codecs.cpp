// qiv a85 and qiv rle: ASCII85 and run-length coding as filters from a file
// or standard input to standard output.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "qiv/dstruct/ascii85.h"
#include "qiv/dstruct/ascii85_adobe.h"
#include "qiv/dstruct/rle_encoder.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/text.h"
#include "tools/qiv/codec_io.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

// The options and the input of both filters.
struct FilterOptions {
  bool decode = false;
  bool adobe = false;
  int32_t wrap = 76;  // a85 encoding: characters per line, 0 for one line
  bool wrapGiven = false;
  std::string file = "-";
};

// Parses the options of either filter (adobe and wrap only for a85); false
// after a usage error (status set).
bool ParseFilterOptions(const std::string& sub, const Args& args, FilterOptions& o, int& status) {
  const bool a85 = sub == "a85";
  bool named = false;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    std::string v;
    if (!w.IsOption() && !named) {
      o.file = a;
      named = true;
    } else if (w.IsOption() && (a == "-d" || a == "--decode")) {
      o.decode = true;
    } else if (a85 && w.IsOption() && a == "--adobe") {
      o.adobe = true;
    } else if (a85 && w.IsOption() && (a == "-w" || a == "--wrap" || a.compare(0, 2, "-w") == 0)) {
      // "-w0" as base64 takes it, beside "-w 0" and "--wrap=0".
      const bool attached = a.size() > 2 && a[1] == 'w';
      if (attached) v = a.substr(2);
      if ((!attached && !w.TakeValue(v)) || !qiv::TryStrToInt(qiv::Utf8ToString(v), o.wrap) ||
          o.wrap < 0) {
        status = qiv::tool::UsageError(sub, (attached ? std::string("-w") : a) +
                                                " needs a number of columns (0 for no wrapping)");
        return false;
      }
      o.wrapGiven = true;
    } else {
      status = qiv::tool::UsageError(
          sub, (w.IsOption() ? "unknown option '" : "unexpected argument '") + a + "'");
      return false;
    }
  }
  if (o.decode && o.wrapGiven) {
    status = qiv::tool::UsageError(sub, "-w goes with encoding only");
    return false;
  }
  return true;
}

// The input, reported to a progress bar, and standard output: the two ends
// of both filters.
struct FilterStreams {
  explicit FilterStreams(const std::string& file) : In(file), Bar(In.Remaining()) {
    In.SetProgress(&Bar);
  }
  qiv::tool::FdReadStream In;
  qiv::tool::ProgressBar Bar;
  qiv::tool::StdoutStream Out;
};

// Breaks encoded text into lines of at most `columns` characters and ends it
// with a line feed. The marks "<~" and "~>" are never split, so that
// decoders that look for them in one piece find them.
class WrappedOutput : public qiv::TStream {
 public:
  WrappedOutput(qiv::TStream& target, int32_t columns) : FTarget(target), FColumns(columns) {}
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void* buffer, int64_t count) override {
    const auto* p = static_cast<const char*>(buffer);
    for (int64_t i = 0; i < count; ++i) {
      const char c = p[i];
      const bool markEnd = (c == '>' && FLast == '~') || (c == '~' && FLast == '<');
      if (FColumns > 0 && !markEnd &&
          (FColumn >= FColumns || (c == '~' && FColumns > 1 && FColumn == FColumns - 1))) {
        Put('\n');
        FColumn = 0;
      }
      Put(c);
      ++FColumn;
      FLast = c;
    }
    return count;
  }
  int64_t Seek(int64_t, qiv::TSeekOrigin) override { return -1; }
  void SetSize(int64_t) override {}
  // Ends the last line and hands everything to the target.
  void Finish() {
    Put('\n');
    FTarget.WriteBuffer(FBuf.data(), static_cast<int64_t>(FBuf.size()));
    FBuf.clear();
  }

 private:
  void Put(char c) {
    FBuf.push_back(c);
    if (FBuf.size() >= 64 * 1024) {
      FTarget.WriteBuffer(FBuf.data(), static_cast<int64_t>(FBuf.size()));
      FBuf.clear();
    }
  }
  qiv::TStream& FTarget;
  int32_t FColumns;
  int32_t FColumn = 0;
  char FLast = 0;
  std::string FBuf;
};

// Blanks that may stand around the text: after the end mark they are no data.
bool IsBlank(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The source of both decoders. It passes over a leading "<~" (the start mark
// of the standard form, which other programs write; with `skipBlanks` also
// after blanks, as the standard form allows) and watches the text up to its
// first '~' as the decoder reads it: whether the end mark follows, where the
// first character that is no digit stands, and how many digits the last
// group has. Past the end mark it notes the first byte that is not a blank.
// The decoders themselves only say that something was wrong, take a text cut
// short for a complete one, and stop reading at the end mark.
class WatchedSource : public qiv::TStream {
 public:
  explicit WatchedSource(qiv::TStream& source, bool skipBlanks = false) : FSource(source) {
    char mark[2] = {0, 0};
    int64_t got = FSource.Read(mark, 1);
    while (skipBlanks && got == 1 && IsBlank(static_cast<unsigned char>(mark[0]))) {
      ++FSkipped;
      got = FSource.Read(mark, 1);
    }
    if (got == 1) got += FSource.Read(mark + 1, 1);
    FHasMark = got == 2 && mark[0] == '<' && mark[1] == '~';
    FOffset = FSkipped;
    if (FHasMark) {
      FOffset += 2;
    } else if (got > 0) {
      FHead.assign(mark, static_cast<size_t>(got));
    }
  }
  int64_t Read(void* buffer, int64_t count) override {
    if (count <= 0) return 0;
    int64_t n = 0;
    if (FPos < FHead.size()) {
      n = static_cast<int64_t>(std::min(FHead.size() - FPos, static_cast<size_t>(count)));
      std::memcpy(buffer, FHead.data() + FPos, static_cast<size_t>(n));
      FPos += static_cast<size_t>(n);
    } else {
      n = FSource.Read(buffer, count);
    }
    Watch(static_cast<const char*>(buffer), n);
    return n;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t, qiv::TSeekOrigin) override { return -1; }
  void SetSize(int64_t) override {}

  bool HasMark() const { return FHasMark; }
  // The text's end: no '~' met, '~' then '>', or '~' then something else.
  enum class End { Missing, Mark, LoneTilde };
  End Ending() const { return FState == State::Done ? FEnding : End::Missing; }
  // 1-based byte offset of the first character that is no digit, 0 if none.
  int64_t BadAt() const { return FBadAt; }
  // Digits in the last group when it is shorter than five, else 0.
  int LastGroupDigits() const { return static_cast<int>(FDigits % 5); }
  // Reads on after the end mark until a byte that is not a blank or the end
  // of the input; that byte's 1-based offset, 0 if there is none.
  int64_t DataAfterEnd() {
    char block[16 * 1024];
    while (FTrailingAt == 0 && Read(block, sizeof block) > 0) {
    }
    return FTrailingAt;
  }

 private:
  enum class State { Text, Tilde, Done };
  void Watch(const char* p, int64_t n) {
    for (int64_t i = 0; i < n && FTrailingAt == 0; ++i) {
      const auto c = static_cast<unsigned char>(p[i]);
      ++FOffset;
      if (FState == State::Done) {
        if (!IsBlank(c)) FTrailingAt = FOffset;
        continue;
      }
      if (c == '\r' || c == '\n') continue;
      if (FState == State::Tilde) {
        FState = State::Done;
        FEnding = c == '>' ? End::Mark : End::LoneTilde;
      } else if (c == '~') {
        FState = State::Tilde;
      } else if (c >= '!' && c <= 'u') {
        ++FDigits;
      } else if (c != 'z' && FBadAt == 0) {
        FBadAt = FOffset;
      }
    }
  }

  qiv::TStream& FSource;
  std::string FHead;
  size_t FPos = 0;
  bool FHasMark = false;
  State FState = State::Text;
  End FEnding = End::Missing;
  int64_t FOffset = 0;
  int64_t FBadAt = 0;
  int64_t FDigits = 0;
  int64_t FSkipped = 0;
  int64_t FTrailingAt = 0;
};

// The problem of bytes after the end mark, empty when there are none.
std::string DataAfterEndProblem(WatchedSource& source) {
  if (source.Ending() != WatchedSource::End::Mark) return std::string();
  const int64_t at = source.DataAfterEnd();
  if (at == 0) return std::string();
  return "invalid input: data after the end mark \"~>\" (byte " + std::to_string(at) + ")";
}

const char* AdobeDecodeError(int32_t result) {
  switch (result) {
    case qiv::kA85AdobeZInGroup:
      return "invalid input: 'z' inside a group";
    case qiv::kA85AdobeOverflow:
      return "invalid input: a group's value exceeds 32 bits";
    case qiv::kA85AdobeLoneDigit:
      return "invalid input: a final group of a single digit";
    case qiv::kA85AdobeNoEndMark:
      return "truncated input: the text ends without \"~>\"";
    default:
      return "invalid input: invalid character";
  }
}

// Passes bytes on to standard output but holds the last three back until the
// end, so that the bytes of a group cut off by the input's end can be left
// out.
class HeldTailOutput : public qiv::TStream {
 public:
  explicit HeldTailOutput(qiv::TStream& target) : FTarget(target) {}
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void* buffer, int64_t count) override {
    if (count <= 0) return 0;
    FTail.append(static_cast<const char*>(buffer), static_cast<size_t>(count));
    if (FTail.size() > kHeld) {
      const size_t pass = FTail.size() - kHeld;
      FTarget.WriteBuffer(FTail.data(), static_cast<int64_t>(pass));
      FTail.erase(0, pass);
    }
    return count;
  }
  int64_t Seek(int64_t, qiv::TSeekOrigin) override { return -1; }
  void SetSize(int64_t) override {}
  // Writes the held bytes but the last drop of them.
  void Release(size_t drop) {
    FTail.resize(FTail.size() - std::min(drop, FTail.size()));
    FTarget.WriteBuffer(FTail.data(), static_cast<int64_t>(FTail.size()));
    FTail.clear();
  }

 private:
  static constexpr size_t kHeld = 3;
  qiv::TStream& FTarget;
  std::string FTail;
};

// Decodes the library's form; the exit status, with the problem reported.
// A text cut off before its end mark keeps the bytes of its whole groups; a
// last group of fewer than five digits there may be a cut one, whose bytes
// would be wrong, so they are left out.
int DecodeLibraryForm(qiv::TStream& in, qiv::tool::StdoutStream& out, const std::string& shown) {
  WatchedSource source(in);
  HeldTailOutput held(out);
  const int32_t result = qiv::DecodeASCII85(source, held);
  const bool cut = source.Ending() == WatchedSource::End::Missing;
  const int cutDigits = cut ? source.LastGroupDigits() : 0;
  held.Release(cutDigits > 1 ? static_cast<size_t>(cutDigits - 1) : 0);
  out.Flush();
  std::string problem;
  if (cut) {
    problem = "truncated input: the text ends without \"~>\"";
    if (cutDigits > 0)
      problem += " (a last group of " + std::to_string(cutDigits) + " digit(s) is left out)";
  } else if (source.BadAt() > 0) {
    problem = "invalid input: invalid character at byte " + std::to_string(source.BadAt());
  } else if (source.Ending() == WatchedSource::End::LoneTilde) {
    problem = "invalid input: '~' not followed by '>'";
  } else if (result == -2) {
    problem = "invalid input: 'z' inside a group";
  } else if (result != 0) {
    problem = "invalid input: a group's value does not fit its bytes";
  } else if (source.HasMark() && source.LastGroupDigits() > 0) {
    // Whole groups read the same in both forms; a short last group does not.
    return qiv::tool::Fail("a85", shown +
                                      ": the text starts with \"<~\" like the standard form, "
                                      "whose last group decodes to other bytes: use --adobe");
  } else {
    problem = DataAfterEndProblem(source);
  }
  if (problem.empty()) return 0;
  if (source.HasMark())
    problem += "; the text starts with \"<~\": for the standard form use --adobe";
  return qiv::tool::Fail("a85", shown + ": " + problem);
}

int RunA85(const Args& args) {
  FilterOptions o;
  int status = 0;
  if (!ParseFilterOptions("a85", args, o, status)) return status;
  FilterStreams io(o.file);
  if (!io.In.Ok()) return qiv::tool::Fail("a85", io.In.Error());
  const std::string shown = qiv::tool::ShownName(o.file);
  try {
    if (!o.decode) {
      WrappedOutput wrapped(io.Out, o.wrap);
      if (o.adobe) {
        qiv::EncodeASCII85Adobe(io.In, wrapped);
      } else {
        qiv::EncodeASCII85(io.In, wrapped);
      }
      wrapped.Finish();
      io.Out.Flush();
      return 0;
    }
    if (!o.adobe) return DecodeLibraryForm(io.In, io.Out, shown);
    WatchedSource source(io.In, true);
    const int32_t result = qiv::DecodeASCII85Adobe(source, io.Out);
    io.Out.Flush();
    if (result != qiv::kA85AdobeOk)
      return qiv::tool::Fail("a85", shown + ": " + AdobeDecodeError(result));
    const std::string problem = DataAfterEndProblem(source);
    if (!problem.empty()) return qiv::tool::Fail("a85", shown + ": " + problem);
    return 0;
  } catch (const qiv::EReadError& e) {
    return qiv::tool::Fail("a85", shown + ": " + e.what());
  }
}

int RunRle(const Args& args) {
  FilterOptions o;
  int status = 0;
  if (!ParseFilterOptions("rle", args, o, status)) return status;
  FilterStreams io(o.file);
  if (!io.In.Ok()) return qiv::tool::Fail("rle", io.In.Error());
  const std::string shown = qiv::tool::ShownName(o.file);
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
  try {
    for (int64_t n; (n = in.Read(block.data(), static_cast<int64_t>(block.size()))) > 0;) {
      if (o.decode) {
        for (int64_t i = 0; i < n; ++i) rle.Decode(block[static_cast<size_t>(i)]);
      } else {
        rle.Encode(block, static_cast<int32_t>(n));
      }
      drain();
    }
  } catch (const qiv::EReadError& e) {
    return qiv::tool::Fail("rle", shown + ": " + e.what());
  }
  for (;;) {
    const int32_t n = o.decode ? rle.GetRest(result) : rle.Finish(result);
    out.Write(result.data(), n);
    if (n < rle.BufLeng()) break;
  }
  out.Flush();
  if (o.decode && rle.DecodeState() != qiv::TDecodeSt::rlData)
    return qiv::tool::Fail("rle", shown + ": truncated input: a run triple is cut off at the end");
  return 0;
}

void UsageA85(std::ostream& out) {
  out << "Usage: qiv a85 [-d] [--adobe] [-w COLS] [FILE]\n"
         "  ASCII85-encodes FILE (\"-\" or none: standard input) to standard output;\n"
         "  -d decodes.\n"
         "  Without --adobe the library's own form: no start mark, the text ends with\n"
         "  \"~>\", and a final group of n < 4 bytes is the n-byte value alone in n + 1\n"
         "  digits (stored data relies on it; whole groups agree with the standard form).\n"
         "  Decoding skips line breaks and a leading \"<~\"; a text without its closing\n"
         "  \"~>\" is reported as truncated, and anything but blanks and line breaks\n"
         "  after it as invalid input (exit 2 either way, the decoded bytes written).\n"
         "  --adobe       the standard form of PostScript and PDF: \"<~\" ... \"~>\", the\n"
         "                final group zero-padded; blanks, tabs and line breaks are\n"
         "                ignored on decoding.\n"
         "  -w, --wrap COLS  break encoded lines after COLS characters (default 76;\n"
         "                0 for one line); the output ends with a line feed.\n"
         "Examples:\n"
         "  printf 'Man is distinguished' | qiv a85 --adobe   # <~9jqo^BlbD-BleB1DJ+*+F(f,q~>\n"
         "  qiv a85 -w 0 data.bin | qiv a85 -d > copy.bin\n";
}

void UsageRle(std::ostream& out) {
  out << "Usage: qiv rle [-d] [FILE]\n"
         "  Run-length encodes FILE (\"-\" or none: standard input) to standard output\n"
         "  (a byte other than 165 stands for itself, 165 n b for n copies of b);\n"
         "  -d decodes.\n"
         "Example:\n  qiv rle image.raw > image.rle && qiv rle -d < image.rle | cmp - "
         "image.raw\n";
}

qiv::tool::CommandRegistrar regA85{"a85", "ASCII85 encode or decode (filter)", RunA85, UsageA85};
qiv::tool::CommandRegistrar regRle{"rle", "run-length encode or decode (filter)", RunRle, UsageRle};

}  // namespace
