// qiv/filesys/filesys_test_util.h
//
// Test helpers for the file-system unit: writing and reading small files and
// making links, by names that go to the disk through the library's lossless
// file-name mapping (so a String from FileNameToString names any bytes), and
// running a step as an unprivileged user.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qiv/platform/file_names.h"
#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/text.h"

namespace qiv::testutil {

inline void WriteFile(const String& name, const std::string& bytes) {
  std::ofstream(StringToFileName(name), std::ios::binary) << bytes;
}

inline std::string ReadFile(const String& name) {
  std::ifstream in(StringToFileName(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const String& name) {
  struct stat st;
  return ::lstat(StringToFileName(name).c_str(), &st) == 0;
}

inline void MakeLink(const String& target, const String& link) {
  std::filesystem::create_symlink(StringToFileName(target), StringToFileName(link));
}

// Runs as the unprivileged user "nobody" (uid 65534) while it exists when
// the test runs as root, whom permissions do not stop; Active() tells whether
// permission checks apply at all.
class ScopedUnprivileged {
 public:
  ScopedUnprivileged() : FWasRoot(::geteuid() == 0) {
    if (FWasRoot) FSwitched = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
  }
  ScopedUnprivileged(const ScopedUnprivileged&) = delete;
  ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;
  ~ScopedUnprivileged() {
    if (FWasRoot) {
      (void)::seteuid(0);
      (void)::setegid(0);
    }
  }
  bool Active() const { return !FWasRoot || FSwitched; }

 private:
  bool FWasRoot;
  bool FSwitched = false;
};

// Sets an environment variable (nullptr unsets it) and restores the old
// value when it goes out of scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : FName(name) {
    const char* old = std::getenv(name);
    FHadOld = old != nullptr;
    if (FHadOld) FOld = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ScopedEnv(const char* name, const String& value) : ScopedEnv(name, StringToUtf8(value).c_str()) {}
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (FHadOld) {
      ::setenv(FName.c_str(), FOld.c_str(), 1);
    } else {
      ::unsetenv(FName.c_str());
    }
  }

 private:
  std::string FName;
  std::string FOld;
  bool FHadOld = false;
};

}  // namespace qiv::testutil
