// The qiv tool's command table and the conventions every subcommand shares.
// Each subcommand and each unit's tour section lives in a file of its own and
// registers itself with a static registrar:
//
//   static qiv::tool::CommandRegistrar reg{"fmt", "format numbers", RunFmt, UsageFmt};
//   static qiv::tool::TourRegistrar tour{40, "stringl", ShowStringlTour};
//
// The driver answers `qiv SUB --help` (and `-h`, unless the subcommand uses
// `-h` itself) with the subcommand's usage, runs the subcommand, and checks
// that everything written to standard output reached it: a subcommand only
// writes to std::cout (or StdoutStream) and returns its exit status.
//
// Exit status: 0 success; 1 the "no" answer of a check-like command (no match,
// mismatch); 2 usage errors and trouble (unreadable input, unwritable output).
// Messages go to stderr as "qiv SUB: what went wrong: reason".
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "qiv/platform/types.h"

namespace qiv::tool {

using Args = std::vector<std::string>;

inline constexpr int kExitOk = 0;
inline constexpr int kExitNo = 1;
inline constexpr int kExitTrouble = 2;

struct Command {
  std::string Name;
  std::string Summary;
  int (*Run)(const Args& args);
  // Prints "Usage: qiv SUB ...", the options and one example.
  void (*Usage)(std::ostream& out);
  // False for subcommands that give "-h" a meaning of their own (grep's -h).
  bool ShortHelp = true;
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
                   void (*usage)(std::ostream&), bool shortHelp = true);
};
struct TourRegistrar {
  TourRegistrar(int order, std::string unit, void (*show)(std::ostream&));
};

// Prints "qiv SUB: message" to stderr and returns kExitTrouble.
int Fail(const std::string& sub, const std::string& message);
// Prints "qiv SUB: message" and "Try 'qiv SUB --help'." and returns kExitTrouble.
int UsageError(const std::string& sub, const std::string& message);
// Prints "qiv SUB: warning: message" to stderr.
void Warn(const std::string& sub, const std::string& message);

// A file name from the command line as library text. A Linux name is bytes,
// not always UTF-8: every byte survives (qiv/platform/file_names.h), so the
// library acts on exactly the file the user named.
qiv::String FileArg(const std::string& arg);
// A library file name as the bytes of the name on disk, for output and
// messages: the inverse of FileArg.
std::string FileNameBytes(const qiv::String& name);

// How a file name reads in messages: "standard input" for "-".
std::string ShownName(const std::string& fileName);

// Reads a whole file ("-" = standard input) as bytes. False with error set to
// "NAME: reason" (the system's reason, "Is a directory" for a directory) when
// it cannot be read in full.
bool ReadAllBytes(const std::string& fileName, std::string& bytes, std::string& error);

// Writes bytes to a file ("-" = standard output), replacing it. False with
// error set to "NAME: reason" when they could not all be written.
bool WriteAllBytes(const std::string& fileName, const std::string& bytes, std::string& error);

// A usage error found while walking the arguments; the driver reports it as
// "qiv SUB: message" with the hint to try --help, and exits with 2.
class UsageProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks a subcommand's arguments: options (words beginning with "-", other
// than "-" itself) until "--", which ends them; everything after "--" is an
// operand. A long option may carry its value as "--name=value": Current()
// is then "--name" and TakeValue() yields "value". An option that does not
// take the value it was given that way is a usage error (UsageProblem,
// thrown by the next call of Next()).
class ArgWalker {
 public:
  explicit ArgWalker(const Args& args) : FArgs(args) {}
  // Moves to the next argument, skipping the "--" that ends the options;
  // false when none is left.
  bool Next();
  // The current argument; for "--name=value" just "--name".
  const std::string& Current() const { return FCurrent; }
  // True when the current argument is an option.
  bool IsOption() const { return FIsOption; }
  // True when the current option was written as "--name=value" (for options
  // whose value may be left out, such as "--color[=WHEN]").
  bool HasInlineValue() const { return FHasInline; }
  // Takes the current option's value: the part after "=" when it was given
  // that way, else the next argument; false when there is none.
  bool TakeValue(std::string& value);

 private:
  const Args& FArgs;
  std::string FCurrent;
  std::string FInline;
  size_t FIndex = 0;
  size_t FNext = 0;
  bool FIsOption = false;
  bool FHasInline = false;
  bool FOptionsEnded = false;
};

}  // namespace qiv::tool
