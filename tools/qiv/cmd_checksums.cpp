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
bool ForEachBlock(const std::string& sub, const std::string& name,
                  const std::function<void(const uint8_t*, size_t)>& consume) {
  qiv::tool::FdReadStream in(name);
  if (!in.Ok()) {
    qiv::tool::Fail(sub, in.Error());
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
    qiv::tool::Fail(sub, qiv::tool::ShownName(name) + ": " + e.what());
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
      status = qiv::tool::kExitTrouble;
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

// Splits the arguments into files and the options that are set; false after a
// usage error (status set).
bool ParseFiles(const std::string& sub, const Args& args, std::vector<std::string>& files,
                bool* ccitt, int& status) {
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    if (ccitt && w.IsOption() && w.Current() == "--ccitt") {
      *ccitt = true;
    } else if (w.IsOption()) {
      status = qiv::tool::UsageError(sub, "unknown option '" + w.Current() + "'");
      return false;
    } else {
      files.push_back(w.Current());
    }
  }
  return true;
}

int RunCrc32(const Args& args) {
  std::vector<std::string> files;
  int status = 0;
  if (!ParseFiles("crc32", args, files, nullptr, status)) return status;
  return RunPerFile(files, [](const std::string& name, bool& ok) {
    int32_t crc = -1;
    ok = ForEachBlock("crc32", name,
                      [&](const uint8_t* p, size_t n) { crc = qiv::CalcCRC32ofBlock(p, n, crc); });
    return HexWord(~static_cast<uint32_t>(crc), 8);
  });
}

int RunCrc16(const Args& args) {
  std::vector<std::string> files;
  bool ccitt = false;
  int status = 0;
  if (!ParseFiles("crc16", args, files, &ccitt, status)) return status;
  return RunPerFile(files, [ccitt](const std::string& name, bool& ok) {
    uint16_t crc = ccitt ? 0xFFFF : 0;
    ok = ForEachBlock("crc16", name,
                      [&](const uint8_t* p, size_t n) { crc = qiv::CalcCRC16ofBlock(p, n, crc); });
    return HexWord(crc, 4);
  });
}

int RunSha1(const Args& args) {
  std::vector<std::string> files;
  int status = 0;
  if (!ParseFiles("sha1", args, files, nullptr, status)) return status;
  if (files.empty()) files.push_back("-");
  for (const std::string& name : files) {
    qiv::TSHA1Context ctx;
    if (!ForEachBlock("sha1", name, [&](const uint8_t* p, size_t n) { ctx.Update(p, n); })) {
      status = qiv::tool::kExitTrouble;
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
  out << "Usage: qiv crc32 [FILE...]\n"
         "  CRC-32 (ISO-HDLC) of each file, or of standard input without FILE or for \"-\",\n"
         "  as 8 hexadecimal digits (followed by a tab and the name for several files).\n"
         "Example:\n  printf 123456789 | qiv crc32        # cbf43926\n";
}

void UsageCrc16(std::ostream& out) {
  out << "Usage: qiv crc16 [--ccitt] [FILE...]\n"
         "  CRC-16 (XMODEM; with --ccitt the variant that starts at FFFF) of each file,\n"
         "  or of standard input, as 4 hexadecimal digits.\n"
         "Example:\n  printf 123456789 | qiv crc16 --ccitt   # 29b1\n";
}

void UsageSha1(std::ostream& out) {
  out << "Usage: qiv sha1 [FILE...]\n"
         "  SHA-1 of each file (\"-\" or none: standard input), one \"DIGEST  NAME\" line\n"
         "  each, as sha1sum prints them.\n"
         "Example:\n  qiv sha1 data.bin\n";
}

qiv::tool::CommandRegistrar regCrc32{"crc32", "CRC-32 of files or standard input", RunCrc32,
                                     UsageCrc32};
qiv::tool::CommandRegistrar regCrc16{"crc16", "CRC-16 of files or standard input", RunCrc16,
                                     UsageCrc16};
qiv::tool::CommandRegistrar regSha1{"sha1", "SHA-1 digests of files or standard input", RunSha1,
                                    UsageSha1};

}  // namespace
