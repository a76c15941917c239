// Feeds arbitrary bytes as file names: the name mapping must give every byte
// string back unchanged, and a file created under such a name must be listed
// under a name that leads back to it, match "*" and be removable by it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "qiv/platform/dir_fd.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"

namespace {

// One scratch directory for the whole run, removed at exit.
class TScratch {
 public:
  TScratch() : FPath(qiv::CreateTempDirectory(u"qiv_file_names_fuzz_")) {}
  ~TScratch() {
    std::error_code ec;
    std::filesystem::remove_all(qiv::StringToFileName(FPath), ec);
  }
  const qiv::String& Path() const { return FPath; }

 private:
  qiv::String FPath;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const qiv::String name = qiv::FileNameToString(bytes);
  if (qiv::StringToFileName(name) != bytes) __builtin_trap();
  if (qiv::PathToString(qiv::StringToPath(name)) != name) __builtin_trap();

  // The same bytes as one entry of a directory: no '/' or NUL, at most 255.
  std::string entry = bytes.substr(0, 255);
  for (char& c : entry) {
    if (c == '/' || c == '\0') c = '_';
  }
  if (entry.empty() || entry == "." || entry == "..") return 0;
  static const TScratch scratch;
  const qiv::TFd dir = qiv::OpenDirectory(scratch.Path());
  if (!dir.Valid()) return 0;
  const int fd = ::openat(dir.Get(), entry.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  ::close(fd);
  const auto found = qiv::FindFilesAt(dir.Get(), u"*", qiv::faAnyFile);
  if (found.size() != 1 || qiv::StringToFileName(found[0].Name) != entry) __builtin_trap();
  if (!qiv::MatchesMask(found[0].Name, u"*.*")) __builtin_trap();
  if (!qiv::DeleteFile(scratch.Path() + u"/" + found[0].Name)) __builtin_trap();
  return 0;
}
