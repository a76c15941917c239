// qiv grep: prints the lines of files (or of standard input) that hold a
// match of a TGrep pattern, with the usual grep options -i -v -n -c -l -H -h.
//
// Lines are UTF-8; a byte that does not start a valid sequence is taken as
// the 8-bit character of the same code, so any file can be searched. When the
// pattern holds a literal that every match needs and that literal is ASCII,
// whole blocks are scanned for it first and only the lines that contain it are
// decoded and matched: an ASCII literal has the same bytes in every line
// whatever the line's other bytes are, so this changes no result.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/text.h"
#include "qiv/stringl/grep.h"
#include "tools/qiv/codec_io.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

struct Options {
  bool ignoreCase = false, invert = false, numbers = false, count = false, filesOnly = false;
  int names = -1;  // -1: when several files, 0: never (-h), 1: always (-H)
};

// UTF-8 bytes to UTF-16; a byte that does not begin a well-formed sequence
// becomes the character of its own code.
void DecodeLine(std::string_view bytes, qiv::String& out) {
  out.clear();
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<qiv::Char>(b);
      ++i;
      continue;
    }
    uint32_t cp = 0;
    const int len = qiv::DecodeUtf8At(bytes, i, cp);
    if (len > 0) {
      qiv::AppendUtf16(out, cp);
      i += static_cast<size_t>(len);
    } else {
      out += static_cast<qiv::Char>(b);
      ++i;
    }
  }
}

class Searcher {
 public:
  Searcher(const Options& opt, qiv::TGrep& grep) : FOpt(opt), FGrep(grep) {
    const qiv::String lit = grep.RequiredLiteral();
    if (!lit.empty() &&
        std::all_of(lit.begin(), lit.end(), [](qiv::Char c) { return c < 0x80 && c != u'\n'; }))
      for (qiv::Char c : lit) FLiteral += static_cast<char>(c);
    // A pattern that is nothing but that literal matches every line that
    // holds it: such lines need no decoding.
    FLiteralDecides = !FLiteral.empty() && grep.NrOfRegExpTokens() == 1 &&
                      grep.GetRegExpToken(1).Action == qiv::TGrepTokenAct::taNormal;
  }

  // Searches one file ("-" = standard input); false when it could not be
  // read in full (a message is on stderr then).
  bool SearchFile(const std::string& name, bool showName) {
    FName = name == "-" ? "(standard input)" : name;
    FShowName = showName;
    FLineNo = 0;
    FSelected = 0;
    FDone = false;
    qiv::tool::FdReadStream in(name);
    if (!in.Ok()) return Trouble(in.Error());
    // Blocks are read straight behind the unfinished line of the block
    // before; only what follows the last line end is carried over, and only
    // the new bytes are searched for that line end, so that a file without
    // line ends costs no more than one with them.
    constexpr size_t kBlock = size_t{1} << 20;
    std::string buf;
    size_t used = 0;
    try {
      while (!FDone) {
        if (buf.size() < used + kBlock) buf.resize(used + kBlock);
        const int64_t n = in.Read(buf.data() + used, static_cast<int64_t>(kBlock));
        if (n <= 0) break;
        const size_t fresh = used;
        used += static_cast<size_t>(n);
        const void* lastNl = memrchr(buf.data() + fresh, '\n', static_cast<size_t>(n));
        if (!lastNl) continue;
        const size_t lineEnd =
            static_cast<size_t>(static_cast<const char*>(lastNl) - buf.data()) + 1;
        SearchLines(std::string_view(buf.data(), lineEnd));
        std::memmove(buf.data(), buf.data() + lineEnd, used - lineEnd);
        used -= lineEnd;
      }
    } catch (const qiv::EReadError& e) {
      return Trouble(qiv::tool::ShownName(name) + ": " + e.what());
    }
    if (!FDone && used > 0) {
      buf.resize(used);
      buf += '\n';
      SearchLines(buf);
    }
    if (FOpt.filesOnly) return true;
    if (FOpt.count) {
      if (FShowName) Put(FName + ":");
      Put(std::to_string(FSelected) + "\n");
    }
    return true;
  }

  bool AnySelected() const { return FAnySelected; }
  bool WriteFailed() const { return FWriteFailed; }

  // Hands the gathered output to standard output. The driver reports a
  // failed write once the command returns; the search stops at the first.
  void Flush() {
    std::cout.write(FPending.data(), static_cast<std::streamsize>(FPending.size()));
    std::cout.flush();
    FPending.clear();
    if (!std::cout) FWriteFailed = FDone = true;
  }

 private:
  // What is known of a line before it is matched.
  enum class Verdict : uint8_t { kNoMatch, kMatch, kTest };

  static bool Trouble(const std::string& message) {
    qiv::tool::Fail("grep", message);
    return false;
  }

  // Output is gathered here and handed to standard output in large pieces.
  void Put(std::string_view s) {
    FPending.append(s);
    if (FPending.size() >= (size_t{64} << 10)) Flush();
  }

  // The lines of text, each ending with '\n'.
  void SearchLines(std::string_view text) {
    FLowerFor = nullptr;  // the block's bytes are new even where its address is not
    size_t pos = 0;
    while (pos < text.size() && !FDone) {
      if (FLiteral.empty()) {
        const size_t nl = text.find('\n', pos);
        Decide(text.substr(pos, nl - pos), Verdict::kTest);
        pos = nl + 1;
        continue;
      }
      // Lines before the next occurrence of the literal cannot match.
      const size_t hit = FindLiteral(text, pos);
      const size_t nl = text.find('\n', pos);
      if (hit < nl) {
        Decide(text.substr(pos, nl - pos), FLiteralDecides ? Verdict::kMatch : Verdict::kTest);
        pos = nl + 1;
        continue;
      }
      const size_t lineStart =
          hit == std::string_view::npos ? text.size() : text.rfind('\n', hit) + 1;
      if (FOpt.invert) {
        EmitRange(text.substr(pos, lineStart - pos));
      } else {
        FLineNo += static_cast<int64_t>(std::count(text.begin() + static_cast<ptrdiff_t>(pos),
                                                   text.begin() + static_cast<ptrdiff_t>(lineStart),
                                                   '\n'));
      }
      pos = lineStart;
    }
  }

  size_t FindLiteral(std::string_view text, size_t from) {
    if (!FOpt.ignoreCase) {
      const void* at =
          memmem(text.data() + from, text.size() - from, FLiteral.data(), FLiteral.size());
      return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data())
                : std::string_view::npos;
    }
    // The pattern's literal is lower-case already; search a lower-cased copy
    // of the rest of the block, which keeps every offset.
    if (FLowerFor != text.data() || FLowerFrom > from) {
      FLower.resize(text.size());
      // Plain pointers, so that the loop does not reload the string's own
      // fields after every byte stored and can run on vector registers.
      const auto* src = reinterpret_cast<const uint8_t*>(text.data());
      auto* dst = reinterpret_cast<uint8_t*>(FLower.data());
      const size_t end = text.size();
      for (size_t i = from; i < end; ++i) {
        const uint8_t c = src[i];
        dst[i] = static_cast<uint8_t>(c | (static_cast<uint8_t>(c - 'A') < 26 ? 0x20 : 0));
      }
      FLowerFor = text.data();
      FLowerFrom = from;
    }
    const void* at =
        memmem(FLower.data() + from, text.size() - from, FLiteral.data(), FLiteral.size());
    return at ? static_cast<size_t>(static_cast<const char*>(at) - FLower.data())
              : std::string_view::npos;
  }

  // Every line of range is not a match; with -v each is selected.
  void EmitRange(std::string_view range) {
    size_t pos = 0;
    while (pos < range.size() && !FDone) {
      const size_t nl = range.find('\n', pos);
      Decide(range.substr(pos, nl - pos), Verdict::kNoMatch);
      pos = nl + 1;
    }
  }

  // One line, and what is known of it already.
  void Decide(std::string_view line, Verdict verdict) {
    ++FLineNo;
    bool matched = verdict == Verdict::kMatch;
    if (verdict == Verdict::kTest) {
      DecodeLine(line, FText);
      int32_t pos = 0;
      matched = FGrep.MatchString(FText, pos);
    }
    if (matched == FOpt.invert) return;
    ++FSelected;
    FAnySelected = true;
    if (FOpt.filesOnly) {
      Put(FName + "\n");
      FDone = true;
      return;
    }
    if (FOpt.count) return;
    if (FShowName) {
      Put(FName);
      Put(":");
    }
    if (FOpt.numbers) Put(std::to_string(FLineNo) + ":");
    Put(line);
    Put("\n");
  }

  const Options& FOpt;
  qiv::TGrep& FGrep;
  std::string FPending;
  std::string FLiteral;  // an ASCII literal every match holds, or empty
  bool FLiteralDecides = false;
  std::string FName;
  bool FShowName = false;
  int64_t FLineNo = 0;
  int64_t FSelected = 0;
  bool FDone = false;
  bool FAnySelected = false;
  bool FWriteFailed = false;
  qiv::String FText;
  std::string FLower;
  const char* FLowerFor = nullptr;
  size_t FLowerFrom = 0;
};

void UsageGrep(std::ostream& out) {
  out << "Usage: qiv grep [-i] [-v] [-n] [-c] [-l] [-H|-h] PATTERN [FILE...]\n"
         "  Prints the lines that hold a match of PATTERN (standard input without FILE or\n"
         "  for \"-\"), with the file name in front when there are several files.\n"
         "  -i  ignore the case of A-Z      -v  select the lines without a match\n"
         "  -n  number the lines            -c  print only how many lines were selected\n"
         "  -l  print only the file names   -H / -h  always / never show file names\n"
         "  Exit status 0 when a line was selected, 1 when none was, 2 on a bad pattern,\n"
         "  an unreadable file (the others are still searched) or a write error.\n"
         "  PATTERN: literal characters, \\x for x itself, \\#hh for code hh, . any\n"
         "  character, ^ and $ the line's start and end, [a-z0-9] and [^...] sets of\n"
         "  codes 0-255, (abc) a literal group; *, + and ? repeat the character, set, .\n"
         "  or group before them. Lines are UTF-8; other bytes count as 8-bit characters.\n"
         "Example:\n  qiv grep -n 'colou?r' notes.txt\n";
}

int RunGrep(const Args& args) {
  Options opt;
  std::vector<std::string> operands;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    if (!w.IsOption()) {
      operands.push_back(a);
      continue;
    }
    // Single-letter options, also run together as in "-in".
    for (size_t i = 1; i < a.size(); ++i) {
      switch (a[i]) {
        case 'i':
          opt.ignoreCase = true;
          break;
        case 'v':
          opt.invert = true;
          break;
        case 'n':
          opt.numbers = true;
          break;
        case 'c':
          opt.count = true;
          break;
        case 'l':
          opt.filesOnly = true;
          break;
        case 'H':
          opt.names = 1;
          break;
        case 'h':
          opt.names = 0;
          break;
        default:
          return qiv::tool::UsageError("grep", "unknown option '" + a + "'");
      }
    }
  }
  if (operands.empty()) return qiv::tool::UsageError("grep", "no PATTERN given");
  qiv::TGrep grep(nullptr);
  grep.SetStopOnError(false);
  grep.SetIgnoreCase(opt.ignoreCase);
  qiv::String pattern;
  DecodeLine(operands[0], pattern);
  grep.SetRegExp(pattern);
  if (grep.LastError() != 0)
    return qiv::tool::Fail(
        "grep", "invalid pattern: " + qiv::StringToUtf8(qiv::GrepErrorText(grep.LastError())));
  std::vector<std::string> files(operands.begin() + 1, operands.end());
  if (files.empty()) files.push_back("-");
  const bool showNames = opt.names == 1 || (opt.names == -1 && files.size() > 1);
  bool trouble = false;
  Searcher searcher(opt, grep);
  for (const std::string& f : files) {
    trouble |= !searcher.SearchFile(f, showNames);
    if (searcher.WriteFailed()) break;
  }
  searcher.Flush();
  if (trouble || searcher.WriteFailed()) return qiv::tool::kExitTrouble;
  return searcher.AnySelected() ? qiv::tool::kExitOk : qiv::tool::kExitNo;
}

// grep gives -h a meaning of its own (no file names), so only --help asks for the usage.
qiv::tool::CommandRegistrar regGrep{"grep", "print the lines that match a pattern", RunGrep,
                                    UsageGrep, false};

}  // namespace
