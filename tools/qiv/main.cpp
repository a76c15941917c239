// The qiv command-line tool: a tour of the library and small utilities built
// from its routines.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/qivbasepack/package.h"
#include "tools/qiv/codec_io.h"
#include "tools/qiv/command.h"
#include "tools/qiv/fd_output.h"

namespace qiv::tool {

// A function-local static is built on first use, so registrars in other files can push during
// static initialization whatever order the files are initialized in.
std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

std::vector<TourSection>& TourSections() {
  static std::vector<TourSection> sections;
  return sections;
}

// Registrars run during static initialization in no fixed order across files, so the help text and
// the tour sort their own copies rather than relying on registration order.
CommandRegistrar::CommandRegistrar(std::string name, std::string summary, int (*run)(const Args&),
                                   void (*usage)(std::ostream&), bool shortHelp) {
  Commands().push_back({std::move(name), std::move(summary), run, usage, shortHelp});
}

TourRegistrar::TourRegistrar(int order, std::string unit, void (*show)(std::ostream&)) {
  TourSections().push_back({order, std::move(unit), show});
}

namespace {
// An empty sub gives "qiv: ", otherwise e.g. "qiv tour: ".
std::string Prefix(const std::string& sub) {
  return sub.empty() ? "qiv: " : "qiv " + sub + ": ";
}
}  // namespace

// Returns kExitTrouble so that a command can end with "return Fail(...)".
int Fail(const std::string& sub, const std::string& message) {
  std::cerr << Prefix(sub) << message << "\n";
  return kExitTrouble;
}

int UsageError(const std::string& sub, const std::string& message) {
  std::cerr << Prefix(sub) << message << "\nTry 'qiv " << (sub.empty() ? "" : sub + " ")
            << "--help'.\n";
  return kExitTrouble;
}

void Warn(const std::string& sub, const std::string& message) {
  std::cerr << Prefix(sub) << "warning: " << message << "\n";
}

qiv::String FileArg(const std::string& arg) {
  return qiv::FileNameToString(arg);
}

std::string FileNameBytes(const qiv::String& name) {
  return qiv::StringToFileName(name);
}

std::string ShownName(const std::string& fileName) {
  return fileName == "-" ? "standard input" : fileName;
}

// Reserves the size when the stream reports one, then appends 64 KiB blocks until Read returns 0
// or less; an exception from Read becomes "NAME: reason", with "-" shown as standard input.
bool ReadAllBytes(const std::string& fileName, std::string& bytes, std::string& error) {
  FdReadStream in(fileName);
  if (!in.Ok()) {
    error = in.Error();
    return false;
  }
  bytes.clear();
  if (in.Remaining() > 0) bytes.reserve(static_cast<size_t>(in.Remaining()));
  char block[64 * 1024];
  try {
    for (int64_t n; (n = in.Read(block, sizeof block)) > 0;)
      bytes.append(block, static_cast<size_t>(n));
  } catch (const std::exception& e) {
    error = ShownName(fileName) + ": " + e.what();
    return false;
  }
  return true;
}

bool WriteAllBytes(const std::string& fileName, const std::string& bytes, std::string& error) {
  if (fileName == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;  // the driver checks standard output at the end
  }
  FILE* f = std::fopen(fileName.c_str(), "wb");
  if (!f) {
    error = fileName + ": " + std::strerror(errno);
    return false;
  }
  // errno is cleared so that the first failure among fwrite, fflush and fclose is the one
  // reported; a short write that leaves errno at 0 is reported as EIO.
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int code = errno;
  if (std::fflush(f) != 0 && code == 0) code = errno;
  if (std::fclose(f) != 0 && code == 0) code = errno;
  if (!written || code != 0) {
    error = fileName + ": " + std::strerror(code != 0 ? code : EIO);
    return false;
  }
  return true;
}

// Call Next for each argument and, for an option that takes a value, TakeValue right after it; an
// inline value not taken by then throws on the following Next.
bool ArgWalker::Next() {
  // A value given as "--flag=value" to an option that takes none must not
  // vanish unnoticed.
  if (FHasInline) {
    FHasInline = false;
    throw UsageProblem("option '" + FCurrent + "' doesn't allow an argument");
  }
  FIndex = FNext;
  // Only the first "--" ends the options; everything after it, including a later "--", is an
  // operand.
  if (!FOptionsEnded && FIndex < FArgs.size() && FArgs[FIndex] == "--") {
    FOptionsEnded = true;
    ++FIndex;
  }
  if (FIndex >= FArgs.size()) return false;
  FNext = FIndex + 1;
  const std::string& a = FArgs[FIndex];
  // A lone "-" is not an option, so it can name standard input.
  FIsOption = !FOptionsEnded && a.size() > 1 && a[0] == '-';
  FCurrent = a;
  const size_t eq = a.find('=');
  // Only long options are split, and eq > 2 requires a non-empty name: "--color=red" gives
  // FCurrent "--color" and FInline "red", while "-x=1" stays whole.
  if (FIsOption && a.size() > 2 && a[1] == '-' && eq != std::string::npos && eq > 2) {
    FCurrent = a.substr(0, eq);
    FInline = a.substr(eq + 1);
    FHasInline = true;
  }
  return true;
}

bool ArgWalker::TakeValue(std::string& value) {
  if (FHasInline) {
    value = FInline;
    FHasInline = false;
    return true;
  }
  if (FNext >= FArgs.size()) return false;
  // Takes the next argument even when it starts with '-', and advances FNext so that Next does not
  // visit it again.
  value = FArgs[FNext++];
  return true;
}

namespace {

void PrintHelp(std::ostream& out) {
  out << "Usage: qiv COMMAND [ARGS...]\n\n"
         "The qiv base library's command-line tool.\n\n"
         "Commands:\n";
  // Sorts a copy, leaving the registry as it was.
  auto commands = Commands();
  std::sort(commands.begin(), commands.end(),
            [](const Command& a, const Command& b) { return a.Name < b.Name; });
  for (const Command& c : commands) {
    std::string name = c.Name;
    // Pads the name to 15 columns with at least one blank after it, so "tour" is followed by 11
    // blanks and a long name still gets one.
    name.resize(std::max<size_t>(name.size() + 1, 15), ' ');
    out << "  " << name << c.Summary << "\n";
  }
  out << "\nOptions:\n  -h, --help     show this help\n  --version      show the version\n"
         "\n'qiv COMMAND --help' shows a command's options and an example.\n"
         "Exit status: 0 success, 1 a \"no\" answer (no match, mismatch), 2 trouble.\n";
}

void UsageTour(std::ostream& out) {
  out << "Usage: qiv tour\n"
         "  Shows, unit by unit, what the library does, and then a few qiv command\n"
         "  lines with their output.\n"
         "Example:\n  qiv tour | less\n";
}

int RunTour(const Args& args) {
  ArgWalker w(args);
  // The tour takes no arguments, options included.
  if (w.Next()) return UsageError("tour", "unexpected argument '" + w.Current() + "'");
  auto sections = TourSections();
  // stable_sort keeps sections with equal Order in registration order.
  std::stable_sort(sections.begin(), sections.end(),
                   [](const TourSection& a, const TourSection& b) { return a.Order < b.Order; });
  std::cout << "qiv " << qiv::PackageVersion() << ": a tour of the base library\n";
  for (const TourSection& s : sections) {
    std::cout << "\n[" << s.Unit << "]\n";
    s.Show(std::cout);
  }
  return kExitOk;
}

CommandRegistrar tourCommand{"tour", "show what the library does, then the tool at work", RunTour,
                             UsageTour};

// Asks for help before "--" ends the options.
bool WantsHelp(const Command& c, const Args& args) {
  // "-h" counts only for commands marked ShortHelp, which leaves "-h" free for commands that use
  // it for something else.
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--help" || (c.ShortHelp && a == "-h")) return true;
  }
  return false;
}

// Set once a write error has been reported, so that the end check does not
// report it a second time.
bool writeErrorReported = false;

// Runs the subcommand named by args[0].
int Dispatch(const Args& args, std::string& sub) {
  // main calls this only with a non-empty args.
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "help") {
    PrintHelp(std::cout);
    return kExitOk;
  }
  if (first == "--version") {
    std::cout << "qiv " << qiv::PackageVersion() << "\n";
    return kExitOk;
  }
  const auto& commands = Commands();
  const auto it = std::find_if(commands.begin(), commands.end(),
                               [&](const Command& c) { return c.Name == first; });
  if (it == commands.end()) return UsageError("", "unknown command '" + first + "'");
  sub = it->Name;
  const Args rest(args.begin() + 1, args.end());
  if (WantsHelp(*it, rest)) {
    it->Usage(std::cout);
    return kExitOk;
  }
  // The specific handlers come before std::exception, which would otherwise catch any of them that
  // derive from it.
  try {
    return it->Run(rest);
  } catch (const UsageProblem& e) {
    return UsageError(sub, e.what());
  } catch (const qiv::EWriteError& e) {
    writeErrorReported = true;
    return Fail(sub, std::string("write error: ") + e.what());
  } catch (const std::exception& e) {
    return Fail(sub, e.what());
  }
}

}  // namespace
}  // namespace qiv::tool

int main(int argc, char** argv) {
  using namespace qiv::tool;
  const Args args(argv + 1, argv + argc);
  // Standard output goes through out so that write failures are recorded in out.Error(); the
  // original buffer is put back before out is destroyed at the end of main.
  FdOutputBuffer out(STDOUT_FILENO);
  std::streambuf* const original = std::cout.rdbuf(&out);
  // Stays kExitTrouble when no command is given and only the help is printed to standard error.
  int status = kExitTrouble;
  std::string sub;
  if (args.empty()) {
    PrintHelp(std::cerr);
  } else {
    qiv::Initialize();
    status = Dispatch(args, sub);
    qiv::Finalize();
  }
  // Nothing counts as done until it has reached standard output.
  std::cout.flush();
  std::cout.rdbuf(original);
  // A write failure found only at the final flush still turns a success into kExitTrouble.
  if (out.Error() != 0) {
    if (!writeErrorReported) Fail(sub, std::string("write error: ") + std::strerror(out.Error()));
    status = kExitTrouble;
  }
  return status;
}
