// qiv uu: uuencoding as a filter from a file or standard input to standard
// output. The
// encoder writes a complete uuencoded file ("begin 644 NAME", the lines, "`"
// and "end"); the decoder reads any such file and writes the bytes it holds.
// Both stream: memory does not grow with the input.
#include <iostream>
#include <string>
#include <vector>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/text.h"
#include "qiv/stringl/uu_coding.h"
#include "tools/qiv/codec_io.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

void UsageUu(std::ostream& out) {
  out << "Usage: qiv uu [FILE] [NAME]\n"
         "       qiv uu -d [FILE]\n"
         "  Uuencodes FILE (with one argument, or \"-\": standard input) to standard\n"
         "  output as a file named NAME in its \"begin 644 NAME\" line (default\n"
         "  \"data\"), as uuencode takes them; -d decodes a uuencoded FILE (none or\n"
         "  \"-\": standard input) and writes its bytes to standard output.\n"
         "Examples:\n"
         "  qiv uu report.pdf report.pdf > report.uu\n"
         "  qiv uu -d report.uu | cmp - report.pdf\n";
}

// Encodes whole lines' worth of bytes at a time, so that any input size
// streams through in fixed memory.
constexpr size_t kEncodeBlock = 45 * 1024;

void Encode(qiv::TStream& in, qiv::TStream& out, const std::string& name) {
  const std::string begin = "begin 644 " + name + "\n";
  out.WriteBuffer(begin.data(), static_cast<int64_t>(begin.size()));
  std::string block(kEncodeBlock, '\0');
  for (;;) {
    size_t filled = 0;
    while (filled < block.size()) {
      const int64_t n = in.Read(block.data() + filled, static_cast<int64_t>(block.size() - filled));
      if (n <= 0) break;
      filled += static_cast<size_t>(n);
    }
    if (filled == 0) break;
    qiv::String lines =
        qiv::UUEncodeStr(qiv::BytesToString(std::string_view(block.data(), filled)));
    lines.resize(lines.size() - 2);  // the closing "`" line comes once, at the end
    const std::string bytes = qiv::StringToBytes(lines);
    out.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    if (filled < block.size()) break;
  }
  const std::string end = "`\nend\n";
  out.WriteBuffer(end.data(), static_cast<int64_t>(end.size()));
}

// Longest part of a line that decoding needs: a data line holds at most 85
// characters that count, a "begin " or "end" line is told by its start.
constexpr size_t kLineKept = 1024;

// Decodes a uuencoded file line by line as it arrives, so that memory does
// not grow with the input; bytes are written as their lines are decoded.
int Decode(qiv::TStream& in, qiv::TStream& out, const std::string& shown) {
  qiv::TUULineDecoder decoder(true, true);
  std::string line, data;
  // A line longer than kLineKept keeps its start; of the rest only whether it
  // holds something other than blanks and a line-ending CR can matter (an
  // "end" line is "end" and blanks), so such a rest stands as one 'x'.
  size_t cutNonBlank = 0;  // characters other than ' ' past kLineKept
  char cutLast = 0;
  auto endLine = [&]() {
    const bool cut = cutLast != 0;
    // A CR at the end of the kept start does not end this line.
    if (cut && (cutNonBlank > (cutLast == '\r' ? 1u : 0u) || line.back() == '\r')) line += 'x';
    const bool ok = decoder.AddLine(line, data);
    line.clear();
    cutNonBlank = 0;
    cutLast = 0;
    return ok;
  };
  auto flushData = [&]() {
    out.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    data.clear();
  };
  std::string block(64 * 1024, '\0');
  bool ok = true;
  bool pending = false;  // a line without its line feed so far
  for (int64_t n; ok && !decoder.Complete() &&
                  (n = in.Read(block.data(), static_cast<int64_t>(block.size()))) > 0;) {
    for (size_t i = 0; i < static_cast<size_t>(n) && ok && !decoder.Complete(); ++i) {
      const char c = block[i];
      if (c == '\n') {
        ok = endLine();
        pending = false;
      } else if (line.size() < kLineKept) {
        line += c;
        pending = true;
      } else {
        if (c != ' ') ++cutNonBlank;
        cutLast = c;
      }
    }
    if (data.size() >= 64 * 1024) flushData();
  }
  if (ok && pending && !decoder.Complete()) ok = endLine();
  if (ok) ok = decoder.Finish();
  flushData();
  if (!ok)
    return qiv::tool::Fail("uu",
                           shown + ": invalid input: " + qiv::StringToUtf8(decoder.Problem()));
  return 0;
}

int RunUu(const Args& args) {
  bool decode = false;
  std::vector<std::string> operands;
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    if (w.IsOption() && (a == "-d" || a == "--decode")) {
      decode = true;
    } else if (w.IsOption()) {
      return qiv::tool::UsageError("uu", "unknown option '" + a + "'");
    } else if (operands.size() < 2) {
      operands.push_back(a);
    } else {
      return qiv::tool::UsageError("uu", "unexpected argument '" + a + "'");
    }
  }
  // uuencode's order: one operand is the name, two are the input and the name.
  std::string file = "-";
  std::string name = "data";
  if (decode) {
    if (operands.size() > 1) return qiv::tool::UsageError("uu", "-d takes one FILE at most");
    if (!operands.empty()) file = operands[0];
  } else if (!operands.empty()) {
    if (operands.size() == 2) file = operands[0];
    name = operands.back();
  }
  if (name.empty() || name.find_first_of("\r\n") != std::string::npos)
    return qiv::tool::UsageError("uu", "NAME must be one non-empty line");

  qiv::tool::StdoutStream out;
  qiv::tool::FdReadStream in{file};
  if (!in.Ok()) return qiv::tool::Fail("uu", in.Error());
  const std::string shown = qiv::tool::ShownName(file);
  qiv::tool::ProgressBar bar{in.Remaining()};
  in.SetProgress(&bar);
  int status = 0;
  try {
    if (decode) {
      status = Decode(in, out, shown);
    } else {
      Encode(in, out, name);
    }
  } catch (const qiv::EReadError& e) {
    return qiv::tool::Fail("uu", shown + ": " + e.what());
  }
  out.Flush();
  return status;
}

qiv::tool::CommandRegistrar regUu{"uu", "uuencode or uudecode (filter)", RunUu, UsageUu};

}  // namespace
