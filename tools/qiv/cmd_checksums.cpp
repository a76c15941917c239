// qiv crc32, qiv crc16 and qiv sha1: checksums of files or standard input,
// printed the way the common command-line tools print them.
#include <cctype>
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

// How a file name stands in a checksum line: a backslash, a line feed and a
// carriage return are escaped (and escaped set), so that every line stays one
// entry; such a line then starts with a backslash, as sha1sum writes it.
std::string EscapedName(const std::string& name, bool& escaped) {
  std::string shown;
  escaped = false;
  for (char c : name) {
    if (c == '\\' || c == '\n' || c == '\r') {
      shown += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : "\\r";
      escaped = true;
    } else {
      shown += c;
    }
  }
  return shown;
}

// The inverse of EscapedName; false for an escape it does not write.
bool UnescapeName(const std::string& shown, std::string& name) {
  name.clear();
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] != '\\') {
      name += shown[i];
      continue;
    }
    const char e = i + 1 < shown.size() ? shown[++i] : '\0';
    if (e != '\\' && e != 'n' && e != 'r') return false;
    name += e == 'n' ? '\n' : e == 'r' ? '\r' : '\\';
  }
  return true;
}

// One checksum line. With a tag: "TAG (NAME) = VALUE"; without: the value,
// then sep and the name when withName.
std::string ChecksumLine(const std::string& value, const std::string& name, const char* tag,
                         bool withName, const char* sep) {
  bool escaped = false;
  const std::string shown = EscapedName(name, escaped);
  if (tag) return (escaped ? "\\" : "") + std::string(tag) + " (" + shown + ") = " + value;
  if (!withName) return value;
  return (escaped ? "\\" : "") + value + sep + shown;
}

// Runs one checksum over every named file (none: standard input) and prints
// its text: in the tagged form with tag, else followed by a tab and the name
// when there are several files.
int RunPerFile(const std::vector<std::string>& files, const char* tag,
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
    std::cout << ChecksumLine(text, name, tag, names.size() > 1, "\t") << '\n';
  }
  return status;
}

std::string HexWord(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*" PRIx32, digits, v);
  return buf;
}

struct ChecksumOptions {
  std::vector<std::string> files;
  bool ccitt = false;  // crc16
  bool tag = false;
  bool check = false, quiet = false, statusOnly = false;  // sha1
};

// Splits the arguments into files and the options that are set; false after a
// usage error (status set).
bool ParseFiles(const std::string& sub, const Args& args, ChecksumOptions& o, int& status) {
  qiv::tool::ArgWalker w(args);
  while (w.Next()) {
    const std::string& a = w.Current();
    if (!w.IsOption()) {
      o.files.push_back(a);
    } else if (sub == "crc16" && a == "--ccitt") {
      o.ccitt = true;
    } else if (a == "--tag") {
      o.tag = true;
    } else if (sub == "sha1" && (a == "-c" || a == "--check")) {
      o.check = true;
    } else if (sub == "sha1" && a == "--quiet") {
      o.quiet = true;
    } else if (sub == "sha1" && a == "--status") {
      o.statusOnly = true;
    } else {
      status = qiv::tool::UsageError(sub, "unknown option '" + a + "'");
      return false;
    }
  }
  if (o.check && o.tag) {
    status = qiv::tool::UsageError(sub, "--tag goes with computing, not with -c");
    return false;
  }
  if (!o.check && (o.quiet || o.statusOnly)) {
    status = qiv::tool::UsageError(sub, "--quiet and --status go with -c");
    return false;
  }
  return true;
}

int RunCrc32(const Args& args) {
  ChecksumOptions o;
  int status = 0;
  if (!ParseFiles("crc32", args, o, status)) return status;
  return RunPerFile(o.files, o.tag ? "CRC32" : nullptr, [](const std::string& name, bool& ok) {
    int32_t crc = -1;
    ok = ForEachBlock("crc32", name,
                      [&](const uint8_t* p, size_t n) { crc = qiv::CalcCRC32ofBlock(p, n, crc); });
    return HexWord(~static_cast<uint32_t>(crc), 8);
  });
}

int RunCrc16(const Args& args) {
  ChecksumOptions o;
  int status = 0;
  if (!ParseFiles("crc16", args, o, status)) return status;
  const bool ccitt = o.ccitt;
  const char* tag = o.tag ? (ccitt ? "CRC16-CCITT" : "CRC16") : nullptr;
  return RunPerFile(o.files, tag, [ccitt](const std::string& name, bool& ok) {
    uint16_t crc = ccitt ? 0xFFFF : 0;
    ok = ForEachBlock("crc16", name,
                      [&](const uint8_t* p, size_t n) { crc = qiv::CalcCRC16ofBlock(p, n, crc); });
    return HexWord(crc, 4);
  });
}

// The SHA-1 of a file as 40 lower-case hexadecimal digits; false (with a
// message) when it cannot be read.
bool Sha1Hex(const std::string& name, std::string& hex) {
  qiv::TSHA1Context ctx;
  if (!ForEachBlock("sha1", name, [&](const uint8_t* p, size_t n) { ctx.Update(p, n); }))
    return false;
  hex = qiv::StringToUtf8(qiv::LowerCase(qiv::SHA1DigestToHex(ctx.Final())));
  return true;
}

// Reads one line of a checksum list, as sha1sum writes it ("DIGEST  NAME",
// "DIGEST *NAME") or in the tagged form ("SHA1 (NAME) = DIGEST"), a leading
// backslash marking an escaped name. False when the line is neither.
bool ParseCheckLine(std::string line, std::string& digest, std::string& name) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const bool escaped = !line.empty() && line[0] == '\\';
  if (escaped) line.erase(0, 1);
  std::string shown;
  if (line.compare(0, 6, "SHA1 (") == 0) {
    const size_t close = line.rfind(") = ");
    if (close == std::string::npos || close < 6) return false;
    shown = line.substr(6, close - 6);
    digest = line.substr(close + 4);
  } else {
    if (line.size() < 43 || line[40] != ' ' || (line[41] != ' ' && line[41] != '*')) return false;
    digest = line.substr(0, 40);
    shown = line.substr(42);
  }
  if (digest.size() != 40 ||
      digest.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (shown.empty()) return false;
  if (!escaped) {
    name = shown;
    return true;
  }
  return UnescapeName(shown, name);
}

// sha1 -c: checks every file named in the lists against its digest, as
// sha1sum -c does. Exit 1 when a digest differs, 2 when a file or list
// cannot be read or a list holds no digest line.
int CheckSha1Lists(const ChecksumOptions& o) {
  const std::vector<std::string> lists = o.files.empty() ? std::vector<std::string>{"-"} : o.files;
  int mismatched = 0, unreadable = 0, malformed = 0;
  bool trouble = false;
  for (const std::string& list : lists) {
    std::string text, error;
    if (!qiv::tool::ReadAllBytes(list, text, error)) {
      qiv::tool::Fail("sha1", error);
      trouble = true;
      continue;
    }
    int valid = 0;
    size_t lineNo = 0;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      at = end + 1;
      ++lineNo;
      std::string digest, name, hex;
      if (!ParseCheckLine(line, digest, name)) {
        ++malformed;
        continue;
      }
      ++valid;
      const bool read = Sha1Hex(name, hex);
      const char* verdict = !read ? "FAILED open or read" : hex == digest ? "OK" : "FAILED";
      if (!read) ++unreadable;
      if (read && hex != digest) ++mismatched;
      if (o.statusOnly || (o.quiet && read && hex == digest)) continue;
      bool escaped = false;
      const std::string shown = EscapedName(name, escaped);
      std::cout << (escaped ? "\\" : "") << shown << ": " << verdict << '\n';
    }
    if (valid == 0) {
      qiv::tool::Fail("sha1", qiv::tool::ShownName(list) + ": no SHA-1 checksum lines found");
      trouble = true;
    }
  }
  auto plural = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  if (!o.statusOnly) {
    if (malformed > 0)
      qiv::tool::Warn("sha1", plural(malformed, "line is", "lines are") + " improperly formatted");
    if (unreadable > 0)
      qiv::tool::Warn("sha1",
                      plural(unreadable, "listed file", "listed files") + " could not be read");
    if (mismatched > 0)
      qiv::tool::Warn(
          "sha1", plural(mismatched, "computed checksum", "computed checksums") + " did NOT match");
  }
  if (trouble || unreadable > 0) return qiv::tool::kExitTrouble;
  return mismatched > 0 ? qiv::tool::kExitNo : qiv::tool::kExitOk;
}

int RunSha1(const Args& args) {
  ChecksumOptions o;
  int status = 0;
  if (!ParseFiles("sha1", args, o, status)) return status;
  if (o.check) return CheckSha1Lists(o);
  if (o.files.empty()) o.files.push_back("-");
  for (const std::string& name : o.files) {
    std::string hex;
    if (!Sha1Hex(name, hex)) {
      status = qiv::tool::kExitTrouble;
      continue;
    }
    std::cout << ChecksumLine(hex, name, o.tag ? "SHA1" : nullptr, true, "  ") << '\n';
  }
  return status;
}

void UsageCrc32(std::ostream& out) {
  out << "Usage: qiv crc32 [--tag] [FILE...]\n"
         "  CRC-32 (ISO-HDLC) of each file, or of standard input without FILE or for \"-\",\n"
         "  as 8 hexadecimal digits (followed by a tab and the name for several files).\n"
         "  --tag  name every file, also a single one: \"CRC32 (NAME) = DIGITS\"\n"
         "  A name with a line break, carriage return or backslash is written escaped\n"
         "  (\\n, \\r, \\\\) on a line that starts with a backslash, as sha1sum does.\n"
         "Examples:\n  printf 123456789 | qiv crc32        # cbf43926\n"
         "  qiv crc32 --tag data.bin            # CRC32 (data.bin) = ...\n";
}

void UsageCrc16(std::ostream& out) {
  out << "Usage: qiv crc16 [--ccitt] [--tag] [FILE...]\n"
         "  CRC-16 (XMODEM; with --ccitt the variant that starts at FFFF) of each file,\n"
         "  or of standard input, as 4 hexadecimal digits (followed by a tab and the\n"
         "  name for several files).\n"
         "  --tag  name every file, also a single one: \"CRC16 (NAME) = DIGITS\"\n"
         "         (\"CRC16-CCITT\" with --ccitt); names are escaped as by crc32.\n"
         "Examples:\n  printf 123456789 | qiv crc16 --ccitt   # 29b1\n"
         "  qiv crc16 --tag data.bin               # CRC16 (data.bin) = ...\n";
}

void UsageSha1(std::ostream& out) {
  out << "Usage: qiv sha1 [--tag] [FILE...]\n"
         "       qiv sha1 -c [--quiet | --status] [LIST...]\n"
         "  SHA-1 of each file (\"-\" or none: standard input), one \"DIGEST  NAME\" line\n"
         "  each, as sha1sum prints them (a name with a line break, carriage return or\n"
         "  backslash escaped, the line then starting with a backslash).\n"
         "  --tag         lines of the form \"SHA1 (NAME) = DIGEST\"\n"
         "  -c, --check   read such lines from each LIST (none or \"-\": standard input)\n"
         "                and check every file: \"NAME: OK\", \"NAME: FAILED\" or\n"
         "                \"NAME: FAILED open or read\"; exit 1 when a digest differs,\n"
         "                2 when a file cannot be read or a list holds no digest line\n"
         "  --quiet       with -c: leave out the OK lines\n"
         "  --status      with -c: print nothing, only the exit status tells\n"
         "Examples:\n"
         "  qiv sha1 data.bin > data.sha1\n"
         "  qiv sha1 -c data.sha1          # data.bin: OK\n"
         "  qiv sha1 --tag data.bin        # SHA1 (data.bin) = ...\n";
}

qiv::tool::CommandRegistrar regCrc32{"crc32", "CRC-32 of files or standard input", RunCrc32,
                                     UsageCrc32};
qiv::tool::CommandRegistrar regCrc16{"crc16", "CRC-16 of files or standard input", RunCrc16,
                                     UsageCrc16};
qiv::tool::CommandRegistrar regSha1{"sha1", "SHA-1 digests of files or standard input", RunSha1,
                                    UsageSha1};

}  // namespace
