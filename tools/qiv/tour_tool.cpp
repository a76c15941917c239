// The last tour section: the qiv tool itself at work, a few real command lines
// run in-process with the output they print.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/qiv/command.h"

namespace {

// Runs one subcommand with standard output captured.
std::string RunCaptured(const qiv::tool::Args& line) {
  for (const qiv::tool::Command& c : qiv::tool::Commands()) {
    if (c.Name != line[0]) continue;
    std::ostringstream captured;
    std::streambuf* const original = std::cout.rdbuf(captured.rdbuf());
    try {
      c.Run(qiv::tool::Args(line.begin() + 1, line.end()));
    } catch (...) {
      std::cout.rdbuf(original);
      throw;
    }
    std::cout.rdbuf(original);
    return captured.str();
  }
  return "";
}

void ShowTool(std::ostream& out) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("qiv-tour-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string csv = (dir / "scores.csv").string();
  std::ofstream(csv) << "name,score\nbob,10\nalice,9\ncarol,-2.5\ndan,n/a\n";
  const std::string check = (dir / "check.txt").string();
  std::ofstream(check) << "123456789";

  out << "Each subcommand answers --help; here are a few at work (files made by the tour):\n";
  const std::vector<qiv::tool::Args> lines = {
      {"fmt", "--width", "10", "--decimals", "3", "3.14159"},
      {"fmt", "--sig", "4", "--", "-1234.5678", "inf"},
      {"crc32", check},
      {"sha1", check},
      {"table", csv, "--header", "--sort", "2", "--numeric"},
      {"grep", "-n", "^[a-c][a-z]*,[0-9]", csv},
      {"color", "#FF8000"},
  };
  for (const qiv::tool::Args& line : lines) {
    out << "\n$ qiv";
    for (const std::string& word : line) {
      const std::string shownWord =
          word.rfind(dir.string(), 0) == 0 ? fs::path(word).filename().string() : word;
      // Words the shell would change are shown quoted, ready to copy.
      const bool quote = shownWord.find_first_of("^[]*?#$|&;<>() '\"") != std::string::npos;
      out << ' ' << (quote ? "'" + shownWord + "'" : shownWord);
    }
    // Show the made files by their names alone, in the output as well.
    std::string shown = RunCaptured(line);
    const std::string prefix = dir.string() + "/";
    for (size_t at; (at = shown.find(prefix)) != std::string::npos;) shown.erase(at, prefix.size());
    out << "\n" << shown;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// After every unit's section.
qiv::tool::TourRegistrar tour{1000, "the qiv tool", ShowTool};

}  // namespace
