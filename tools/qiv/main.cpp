// The qiv command-line tool: a tour of the library and small utilities built
// from its routines.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "qiv/qivbasepack/package.h"
#include "tools/qiv/command.h"

namespace qiv::tool {

std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

std::vector<TourSection>& TourSections() {
  static std::vector<TourSection> sections;
  return sections;
}

CommandRegistrar::CommandRegistrar(std::string name, std::string summary, int (*run)(const Args&),
                                   void (*usage)(std::ostream&)) {
  Commands().push_back({std::move(name), std::move(summary), run, usage});
}

TourRegistrar::TourRegistrar(int order, std::string unit, void (*show)(std::ostream&)) {
  TourSections().push_back({order, std::move(unit), show});
}

int Fail(const std::string& message) {
  std::cerr << "qiv: " << message << "\n";
  return 1;
}

int UsageError(const std::string& message) {
  std::cerr << "qiv: " << message << "\nTry 'qiv --help'.\n";
  return 2;
}

bool ReadAllBytes(const std::string& fileName, std::string& bytes, std::string& error) {
  if (fileName == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = fileName + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

namespace {

void PrintHelp(std::ostream& out) {
  out << "Usage: qiv COMMAND [ARGS...]\n\n"
         "The qiv base library's command-line tool.\n\n"
         "Commands:\n"
         "  tour           show, unit by unit, what the library does\n";
  auto commands = Commands();
  std::sort(commands.begin(), commands.end(),
            [](const Command& a, const Command& b) { return a.Name < b.Name; });
  for (const Command& c : commands) {
    std::string name = c.Name;
    name.resize(std::max<size_t>(name.size() + 1, 15), ' ');
    out << "  " << name << c.Summary << "\n";
  }
  out << "\nOptions:\n  --help         show this help\n  --version      show the version\n";
  for (const Command& c : commands) {
    if (c.Usage) {
      out << "\n";
      c.Usage(out);
    }
  }
}

int RunTour() {
  auto sections = TourSections();
  std::stable_sort(sections.begin(), sections.end(),
                   [](const TourSection& a, const TourSection& b) { return a.Order < b.Order; });
  std::cout << "qiv " << qiv::PackageVersion() << ": a tour of the base library\n";
  for (const TourSection& s : sections) {
    std::cout << "\n[" << s.Unit << "]\n";
    s.Show(std::cout);
  }
  return 0;
}

}  // namespace
}  // namespace qiv::tool

int main(int argc, char** argv) {
  using namespace qiv::tool;
  Args args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp(std::cerr);
    return 2;
  }
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "help") {
    PrintHelp(std::cout);
    return 0;
  }
  if (first == "--version") {
    std::cout << "qiv " << qiv::PackageVersion() << "\n";
    return 0;
  }
  qiv::Initialize();
  int status = 0;
  try {
    if (first == "tour") {
      status = RunTour();
    } else {
      auto& commands = Commands();
      auto it = std::find_if(commands.begin(), commands.end(),
                             [&](const Command& c) { return c.Name == first; });
      if (it == commands.end()) {
        status = UsageError("unknown command '" + first + "'");
      } else {
        status = it->Run(Args(args.begin() + 1, args.end()));
      }
    }
  } catch (const std::exception& e) {
    status = Fail(e.what());
  }
  qiv::Finalize();
  return status;
}
