// qiv/platform/platform_test_util.h
//
// Test helper: a fresh temporary directory that is removed with its contents
// when the fixture object goes out of scope.
#pragma once

#include <filesystem>
#include <string>

#include "qiv/platform/file_utils.h"
#include "qiv/platform/text.h"

namespace qiv::testutil {

class TempDir {
 public:
  TempDir() : FPath(CreateTempDirectory(u"qiv_platform_test_")) {}
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(StringToUtf8(FPath), ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The directory, and a name inside it.
  const String& Path() const { return FPath; }
  String File(const String& name) const { return FPath + u"/" + name; }

 private:
  String FPath;
};

}  // namespace qiv::testutil
