// qiv uu: uuencoding as a filter from standard input to standard output. The
// encoder writes a complete uuencoded file ("begin 644 NAME", the lines, "`"
// and "end"); the decoder reads any such file and writes the bytes it holds.
#include <cstring>
#include <iostream>
#include <string>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/text.h"
#include "qiv/stringl/uu_coding.h"
#include "tools/qiv/codec_io.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

void UsageUu(std::ostream& out) {
  out << "qiv uu [NAME]\n"
         "qiv uu -d\n"
         "  Uuencodes standard input to standard output as a file named NAME in its\n"
         "  \"begin 644 NAME\" line (default \"data\"); -d decodes a uuencoded file.\n"
         "  Example: qiv uu report.pdf <report.pdf >report.uu; qiv uu -d <report.uu\n";
}

int Trouble(const std::string& message) {
  std::cerr << "qiv uu: " << message << "\n";
  return 2;
}

int UsageTrouble(const std::string& message) {
  std::cerr << "qiv uu: " << message << "\nTry 'qiv uu --help'.\n";
  return 2;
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

int Decode(qiv::TStream& in, qiv::TStream& out) {
  std::string text;
  char block[64 * 1024];
  for (int64_t n; (n = in.Read(block, sizeof block)) > 0;)
    text.append(block, static_cast<size_t>(n));
  qiv::String data, problem;
  if (!qiv::TryUUDecodeStr(qiv::BytesToString(text), true, data, problem))
    return Trouble("cannot decode standard input: " + qiv::StringToUtf8(problem));
  const std::string bytes = qiv::StringToBytes(data);
  out.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return 0;
}

int RunUu(const Args& args) {
  bool decode = false;
  bool options = true;
  std::string name;
  bool named = false;
  for (const std::string& a : args) {
    if (options && (a == "-h" || a == "--help")) {
      UsageUu(std::cout);
      std::cout.flush();
      return std::cout ? 0 : Trouble("cannot write standard output");
    } else if (options && a == "--") {
      options = false;
    } else if (options && (a == "-d" || a == "--decode")) {
      decode = true;
    } else if (options && a.size() > 1 && a[0] == '-') {
      return UsageTrouble("unknown option " + a);
    } else if (!named) {
      name = a;
      named = true;
    } else {
      return UsageTrouble("unexpected argument " + a);
    }
  }
  if (decode && named) return UsageTrouble("-d takes no NAME");
  if (!named) name = "data";
  if (name.empty() || name.find_first_of("\r\n") != std::string::npos)
    return UsageTrouble("NAME must be one non-empty line");

  qiv::tool::FdReadStream in{"-"};
  if (!in.Ok()) return Trouble("cannot read standard input: " + in.Error());
  qiv::tool::ProgressBar bar{in.Remaining()};
  in.SetProgress(&bar);
  qiv::tool::StdoutStream out;
  try {
    int status = 0;
    if (decode)
      status = Decode(in, out);
    else
      Encode(in, out, name);
    out.Flush();
    return status;
  } catch (const qiv::EReadError& e) {
    return Trouble(std::string("cannot read standard input: ") + e.what());
  } catch (const qiv::EWriteError& e) {
    return Trouble(std::string("cannot write standard output: ") + e.what());
  }
}

qiv::tool::CommandRegistrar regUu{"uu", "uuencode or uudecode (filter)", RunUu, UsageUu};

}  // namespace
