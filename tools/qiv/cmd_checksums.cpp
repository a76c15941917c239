// qiv crc32, qiv crc16 and qiv sha1: checksums of files or standard input,
// printed the way the common command-line tools print them.
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "qiv/dstruct/checksums.h"
#include "qiv/platform/text.h"
#include "tools/qiv/codec_io.h"
#include "tools/qiv/command.h"

namespace {

using qiv::tool::Args;

// Feeds a file ("-" = standard input) block by block to consume; false with a
// message on stderr when it cannot be read.
bool ForEachBlock(const std::string& name,
                  const std::function<void(const uint8_t*, size_t)>& consume) {
  qiv::tool::FdReadStream in(name);
  if (!in.Ok()) {
    qiv::tool::Fail(in.Error());
    return false;
  }
  qiv::tool::ProgressBar bar(in.Remaining());
  in.SetProgress(&bar);
  std::vector<uint8_t> block(256 * 1024);
  try {
    for (;;) {
      const int64_t n = in.Read(block.data(), static_cast<int64_t>(block.size()));
      if (n <= 0) return true;
      consume(block.data(), static_cast<size_t>(n));
    }
  } catch (const std::exception& e) {
    qiv::tool::Fail(name + ": " + e.what());
    return false;
  }
}

// Runs one checksum over every named file (none: standard input) and prints
// its text, followed by a tab and the name when there are several files.
int RunPerFile(const std::vector<std::string>& files,
               const std::function<std::string(const std::string&, bool&)>& checksum) {
  const std::vector<std::string> names = files.empty() ? std::vector<std::string>{"-"} : files;
  int status = 0;
  for (const std::string& name : names) {
    bool ok = true;
    const std::string text = checksum(name, ok);
    if (!ok) {
      status = 1;
      continue;
    }
    std::cout << text;
    if (names.size() > 1) std::cout << '\t' << name;
    std::cout << '\n';
  }
  return status;
}

std::string HexWord(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*" PRIx32, digits, v);
  return buf;
}

int RunCrc32(const Args& args) {
  for (const std::string& a : args)
    if (a.size() > 1 && a[0] == '-') return qiv::tool::UsageError("crc32: unknown option " + a);
  return RunPerFile(args, [](const std::string& name, bool& ok) {
    int32_t crc = -1;
    ok = ForEachBlock(name,
                      [&](const uint8_t* p, size_t n) { crc = qiv::CalcCRC32ofBlock(p, n, crc); });
    return HexWord(~static_cast<uint32_t>(crc), 8);
  });
}

int RunCrc16(const Args& args) {
  qiv::TCRC16Mode mode = qiv::TCRC16Mode::crcZModem;
  std::vector<std::string> files;
  for (const std::string& a : args) {
    if (a == "--ccitt")
      mode = qiv::TCRC16Mode::crcCCITT;
    else if (a.size() > 1 && a[0] == '-')
      return qiv::tool::UsageError("crc16: unknown option " + a);
    else
      files.push_back(a);
  }
  return RunPerFile(files, [mode](const std::string& name, bool& ok) {
    uint16_t crc = mode == qiv::TCRC16Mode::crcCCITT ? 0xFFFF : 0;
    ok = ForEachBlock(name,
                      [&](const uint8_t* p, size_t n) { crc = qiv::CalcCRC16ofBlock(p, n, crc); });
    return HexWord(crc, 4);
  });
}

int RunSha1(const Args& args) {
  const std::vector<std::string> files = args.empty() ? std::vector<std::string>{"-"} : args;
  for (const std::string& a : files)
    if (a.size() > 1 && a[0] == '-') return qiv::tool::UsageError("sha1: unknown option " + a);
  int status = 0;
  for (const std::string& name : files) {
    qiv::TSHA1Context ctx;
    if (!ForEachBlock(name, [&](const uint8_t* p, size_t n) { ctx.Update(p, n); })) {
      status = 1;
      continue;
    }
    const std::string hex = qiv::StringToUtf8(qiv::LowerCase(qiv::SHA1DigestToHex(ctx.Final())));
    // Names with a backslash or a line break are escaped and the line marked
    // with a leading backslash, so that every line stays one entry.
    std::string shown;
    bool escaped = false;
    for (char c : name) {
      if (c == '\\' || c == '\n') {
        shown += c == '\\' ? "\\\\" : "\\n";
        escaped = true;
      } else {
        shown += c;
      }
    }
    std::cout << (escaped ? "\\" : "") << hex << "  " << shown << '\n';
  }
  return status;
}

void UsageCrc32(std::ostream& out) {
  out << "qiv crc32 [FILE...]\n"
         "  CRC-32 (ISO-HDLC) of each file, or of standard input without FILE or for \"-\",\n"
         "  as 8 hexadecimal digits (followed by a tab and the name for several files)\n";
}

void UsageCrc16(std::ostream& out) {
  out << "qiv crc16 [--ccitt] [FILE...]\n"
         "  CRC-16 (XMODEM; with --ccitt the variant that starts at FFFF) of each file\n";
}

void UsageSha1(std::ostream& out) {
  out << "qiv sha1 [FILE...]\n"
         "  SHA-1 of each file (\"-\" or none: standard input), one \"DIGEST  NAME\" line each\n";
}

qiv::tool::CommandRegistrar regCrc32{"crc32", "CRC-32 of files or standard input", RunCrc32,
                                     UsageCrc32};
qiv::tool::CommandRegistrar regCrc16{"crc16", "CRC-16 of files or standard input", RunCrc16,
                                     UsageCrc16};
qiv::tool::CommandRegistrar regSha1{"sha1", "SHA-1 digests of files or standard input", RunSha1,
                                    UsageSha1};

}  // namespace
