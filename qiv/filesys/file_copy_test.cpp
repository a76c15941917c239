#include "qiv/filesys/file_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "qiv/filesys/filesys_test_util.h"
#include "qiv/filesys/unit_lifecycle.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

using testutil::Exists;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;
using Report = std::pair<int32_t, int32_t>;

std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
  return s;
}

struct stat StatOf(const String& name) {
  struct stat st {};
  ::stat(StringToUtf8(name).c_str(), &st);
  return st;
}

TEST(FileCopyFeedBk, ReportsOneStepPerBlock) {
  const std::pair<std::size_t, std::vector<Report>> cases[] = {
      {0, {{0, 0}, {0, 0}, {0, 0}}},
      {8192, {{0, 8192}, {0, 8192}, {8192, 8192}, {8192, 8192}}},
      {20000, {{0, 20000}, {0, 20000}, {8192, 20000}, {16384, 20000}, {20000, 20000}}},
  };
  for (const auto& [size, expected] : cases) {
    TempDir tmp;
    const std::string data = Pattern(size);
    WriteFile(tmp.File(u"src.bin"), data);
    std::vector<Report> reports;
    const int32_t status =
        FileCopyFeedBk(tmp.File(u"src.bin"), tmp.File(u"dst.bin"), false,
                       [&](int32_t b, int32_t s) { reports.emplace_back(b, s); });
    EXPECT_EQ(status, 0) << size;
    EXPECT_EQ(reports, expected) << size;
    EXPECT_EQ(ReadFile(tmp.File(u"dst.bin")), data) << size;
    EXPECT_EQ(StatOf(tmp.File(u"dst.bin")).st_mtim.tv_sec,
              StatOf(tmp.File(u"src.bin")).st_mtim.tv_sec);
  }
}

TEST(FileCopyFeedBk, IntoDirectoryAndWithAttributes) {
  TempDir tmp;
  WriteFile(tmp.File(u"a.txt"), "abc");
  ::chmod(StringToUtf8(tmp.File(u"a.txt")).c_str(), 0444);
  ASSERT_TRUE(CreateDir(tmp.File(u"out")));
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a.txt"), tmp.File(u"out"), true, nullptr), 0);
  EXPECT_EQ(ReadFile(tmp.File(u"out/a.txt")), "abc");
  // The permissions come along, made writable so that the copy can be replaced.
  EXPECT_EQ(StatOf(tmp.File(u"out/a.txt")).st_mode & 0777, 0644u);
  // A second copy over the first works because the copy is writable.
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a.txt"), tmp.File(u"out/"), true, nullptr), 0);
}

TEST(FileCopyFeedBk, AbortStopsAfterTheBlockAndLeavesTheDateAlone) {
  TempDir tmp;
  WriteFile(tmp.File(u"big"), Pattern(20000));
  ::utimensat(AT_FDCWD, StringToUtf8(tmp.File(u"big")).c_str(),
              std::array<timespec, 2>{timespec{0, UTIME_OMIT}, timespec{1000000, 0}}.data(), 0);
  std::vector<Report> reports;
  const int32_t status =
      FileCopyFeedBk(tmp.File(u"big"), tmp.File(u"part"), false, [&](int32_t b, int32_t s) {
        reports.emplace_back(b, s);
        if (reports.size() == 2) AbortAnyFileCopying();
      });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(tmp.File(u"part")).size(), 8192u);
  EXPECT_LT(reports.back().first, reports.back().second);
  // An incomplete copy must not carry the source's date, or it would pass
  // for an up-to-date copy.
  EXPECT_NE(StatOf(tmp.File(u"part")).st_mtim.tv_sec, 1000000);

  // An abort requested while nothing copies has no effect on the next copy.
  AbortAnyFileCopying();
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"big"), tmp.File(u"full"), false, nullptr), 0);
  EXPECT_EQ(ReadFile(tmp.File(u"full")).size(), 20000u);
}

TEST(FileCopyFeedBk, Failures) {
  TempDir tmp;
  WriteFile(tmp.File(u"a"), "data");
  std::vector<Report> reports;
  auto record = [&](int32_t b, int32_t s) { reports.emplace_back(b, s); };

  EXPECT_THROW(FileCopyFeedBk(tmp.File(u"missing"), tmp.File(u"b"), false, record), EInOutError);
  EXPECT_THROW(FileCopyFeedBk(tmp.Path(), tmp.File(u"b"), false, record), EInOutError);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(Exists(tmp.File(u"b")));

  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a"), tmp.File(u"no/such/dir/b"), false, record), -2);
  EXPECT_EQ(reports, (std::vector<Report>{{0, 4}, {0, 4}}));

  // Copying a file onto itself, directly or through a link, must not
  // truncate it.
  testutil::MakeLink(tmp.File(u"a"), tmp.File(u"link"));
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a"), tmp.File(u"a"), false, nullptr), -2);
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a"), tmp.File(u"link"), false, nullptr), -2);
  EXPECT_EQ(ReadFile(tmp.File(u"a")), "data");

  // A pipe on either side would block the copy for good.
  ASSERT_EQ(::mkfifo(StringToUtf8(tmp.File(u"pipe")).c_str(), 0600), 0);
  EXPECT_THROW(FileCopyFeedBk(tmp.File(u"pipe"), tmp.File(u"c"), false, nullptr), EInOutError);
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a"), tmp.File(u"pipe"), false, nullptr), -2);
}

using TreeReport = std::tuple<int32_t, int32_t, String, int32_t>;

TEST(CopyFileTree, RelaysEveryReportAndCopiesTheTree) {
  TempDir tmp;
  const String src = tmp.File(u"src");
  ASSERT_TRUE(ForceDirectories(src + u"/sub"));
  ASSERT_TRUE(ForceDirectories(src + u"/emptydir"));
  WriteFile(src + u"/a.txt", "abc");
  WriteFile(src + u"/sub/b.txt", "");
  std::vector<TreeReport> reports;
  CopyFileTree(src, tmp.File(u"dst"), false, [&](int32_t b, int32_t s, const String& n, int32_t c) {
    reports.emplace_back(b, s, n, c);
  });
  const String a = tmp.File(u"dst/a.txt");
  const String b = tmp.File(u"dst/sub/b.txt");
  const std::vector<TreeReport> expected = {
      {0, 3, a, 1}, {0, 3, a, 1}, {3, 3, a, 1}, {3, 3, a, 1},
      {0, 0, b, 2}, {0, 0, b, 2}, {0, 0, b, 2}, {0, 0, b, 2},
  };
  EXPECT_EQ(reports, expected);
  EXPECT_EQ(ReadFile(a), "abc");
  EXPECT_TRUE(DirectoryExists(tmp.File(u"dst/emptydir")));
  filesys::Finalization();  // releases the state of the finished copy
}

TEST(CopyFileTree, NeverLeavesTheSourceTree) {
  TempDir tmp;
  const String src = tmp.File(u"src");
  ASSERT_TRUE(ForceDirectories(src));
  ASSERT_TRUE(ForceDirectories(tmp.File(u"outside")));
  WriteFile(tmp.File(u"outside/secret"), "x");
  WriteFile(src + u"/f", "1");
  testutil::MakeLink(tmp.File(u"outside"), src + u"/dirlink");
  testutil::MakeLink(tmp.File(u"outside/secret"), src + u"/filelink");
  ASSERT_EQ(::mkfifo(StringToUtf8(src + u"/pipe").c_str(), 0600), 0);
  CopyFileTree(src, tmp.File(u"dst"), false, nullptr);
  EXPECT_FALSE(Exists(tmp.File(u"dst/pipe")));  // special files are left out
  // Links are copied as links; nothing behind them is read.
  EXPECT_TRUE(std::filesystem::is_symlink(StringToUtf8(tmp.File(u"dst/dirlink"))));
  EXPECT_TRUE(std::filesystem::is_symlink(StringToUtf8(tmp.File(u"dst/filelink"))));
  EXPECT_EQ(ReadFile(tmp.File(u"dst/f")), "1");

  // The same directory, or a destination inside the source, is refused.
  CopyFileTree(src, src + u"/", false, nullptr);
  CopyFileTree(src, src + u"/sub/../copy", false, nullptr);
  EXPECT_FALSE(Exists(src + u"/copy"));
  CopyFileTree(src, tmp.File(u"src/../src/deeper"), false, nullptr);
  EXPECT_FALSE(Exists(src + u"/deeper"));
  // A name that merely begins like the source is no subdirectory of it.
  CopyFileTree(src, tmp.File(u"src2"), false, nullptr);
  EXPECT_EQ(ReadFile(tmp.File(u"src2/f")), "1");
}

TEST(CopyFileTree, AbortFromTheCallbackEndsTheTree) {
  TempDir tmp;
  const String src = tmp.File(u"src");
  ASSERT_TRUE(ForceDirectories(src + u"/sub"));
  for (const char16_t* name : {u"/a", u"/b", u"/sub/c"}) WriteFile(src + name, "data");
  int32_t lastCount = 0;
  CopyFileTree(src, tmp.File(u"dst"), false, [&](int32_t, int32_t, const String&, int32_t c) {
    lastCount = c;
    AbortAnyFileCopying();
  });
  EXPECT_EQ(lastCount, 1);
  EXPECT_FALSE(Exists(tmp.File(u"dst/b")));
  EXPECT_FALSE(Exists(tmp.File(u"dst/sub")));
}

}  // namespace
}  // namespace qiv
