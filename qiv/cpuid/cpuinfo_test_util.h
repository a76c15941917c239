// qiv/cpuid/cpuinfo_test_util.h
//
// Test helper: what Linux reports about the processor in /proc/cpuinfo, the
// reference the unit's results are compared with.
#pragma once

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace qiv::testutil {

struct TCpuInfo {
  bool Present = false;
  // The "key : value" lines of the first processor, keys without padding.
  std::map<std::string, std::string> Fields;
  std::set<std::string> Flags;
  int ProcessorLines = 0;
};

inline TCpuInfo ReadCpuInfo() {
  TCpuInfo info;
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    info.Present = true;
    if (line.empty()) {
      if (info.ProcessorLines > 0) first = false;
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
    if (key == "processor") ++info.ProcessorLines;
    if (first && !info.Fields.count(key)) info.Fields[key] = value;
  }
  std::istringstream flags(info.Fields["flags"]);
  for (std::string f; flags >> f;) info.Flags.insert(f);
  return info;
}

// The first line of a small text file, or "" when it cannot be read.
inline std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace qiv::testutil
