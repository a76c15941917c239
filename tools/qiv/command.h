// The qiv tool's command table. Each subcommand and each unit's tour section
// lives in a file of its own and registers itself with a static registrar:
//
//   static qiv::tool::CommandRegistrar reg{"fmt", "format numbers", RunFmt, UsageFmt};
//   static qiv::tool::TourRegistrar tour{40, "stringl", ShowStringlTour};
//
// A command returns the process exit status; errors go to stderr.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace qiv::tool {

using Args = std::vector<std::string>;

struct Command {
  std::string Name;
  std::string Summary;
  int (*Run)(const Args& args);
  // Prints the command's usage lines (may be null).
  void (*Usage)(std::ostream& out);
};

struct TourSection {
  int Order;  // sections print by ascending order (the package order of the units)
  std::string Unit;
  void (*Show)(std::ostream& out);
};

std::vector<Command>& Commands();
std::vector<TourSection>& TourSections();

struct CommandRegistrar {
  CommandRegistrar(std::string name, std::string summary, int (*run)(const Args&),
                   void (*usage)(std::ostream&) = nullptr);
};
struct TourRegistrar {
  TourRegistrar(int order, std::string unit, void (*show)(std::ostream&));
};

// Prints "qiv: <message>" to stderr and returns the failure status 1; usage
// errors return 2 through UsageError.
int Fail(const std::string& message);
int UsageError(const std::string& message);

// Reads a whole file ("-" = standard input) as bytes; false when it cannot.
bool ReadAllBytes(const std::string& fileName, std::string& bytes, std::string& error);

}  // namespace qiv::tool
