/*
 * Tests the directory scan on a small tree built in a temporary directory: the order of the
 * listing, the feedback call for each directory, counts with and without recursion, and the
 * depth-first search of FileDetect. Hidden directories and symbolic links to directories must
 * never be searched. A second tree, with names built from raw bytes, checks that entries are
 * listed as stored and that a link is never followed.
 */
#include "qiv/filesys/file_scan.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qiv/filesys/filesys_test_util.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

using testutil::TempDir;
using testutil::WriteFile;

// a.txt, b.dat, sub/c.txt, sub/deep/d.TXT, a hidden directory and a link to
// a directory, both holding matches that must not be found.
class FileScanTree : public ::testing::Test {
 protected:
  // zlink points at sub, so a scan that followed links would list c.txt twice; e.txt sits only in
  // the hidden directory and must never turn up.
  void SetUp() override {
    ASSERT_TRUE(ForceDirectories(Dir(u"sub/deep")));
    ASSERT_TRUE(ForceDirectories(Dir(u".hid")));
    for (const char16_t* n : {u"a.txt", u"b.dat", u"sub/c.txt", u"sub/deep/d.TXT", u".hid/e.txt"}) {
      WriteFile(Dir(n), "x");
    }
    testutil::MakeLink(Dir(u"sub"), Dir(u"zlink"));
  }
  String Dir(const String& rel = String()) const { return tmp.Path() + u"/" + rel; }
  TempDir tmp;
};

TEST_F(FileScanTree, ListsOwnFilesBeforeSubdirectoriesAndReportsEachDirectory) {
  TStringList list;
  list.Add(u"kept");
  std::vector<std::pair<String, int32_t>> visits;
  // The upper-case mask still matches a.txt, c.txt and d.TXT, but not b.dat; "kept" stays first
  // because the list is not cleared.
  ScanFilesToStrList(Dir(u"*.TXT"), true, &list,
                     [&](const String& d, int32_t n) { visits.emplace_back(d, n); });
  EXPECT_EQ(
      std::vector<String>(list.begin(), list.end()),
      (std::vector<String>{u"kept", Dir(u"a.txt"), Dir(u"sub/c.txt"), Dir(u"sub/deep/d.TXT")}));
  // Each directory reports the files found before it: 0 at the root, 1 at sub (after a.txt) and 2
  // at sub/deep (after c.txt).
  EXPECT_EQ(visits, (std::vector<std::pair<String, int32_t>>{
                        {Dir(), 0}, {Dir(u"sub/"), 1}, {Dir(u"sub/deep/"), 2}}));
  EXPECT_EQ(CountFiles(Dir(u"*.txt"), true, nullptr), 3);
  EXPECT_EQ(CountFiles(Dir(u"*.txt"), false, nullptr), 1);
}

TEST_F(FileScanTree, NoListOrNoMatch) {
  int calls = 0;
  // A null list returns before any scanning, so the feedback is never called.
  ScanFilesToStrList(Dir(u"*.txt"), true, nullptr, [&](const String&, int32_t) { ++calls; });
  EXPECT_EQ(calls, 0);
  TStringList list;
  ScanFilesToStrList(Dir(u"*.none"), true, &list, [&](const String&, int32_t) { ++calls; });
  EXPECT_EQ(list.Count(), 0);
  // With no match, the three searched directories (root, sub, sub/deep) are still reported, and
  // .hid and zlink are not.
  EXPECT_EQ(calls, 3);
}

TEST_F(FileScanTree, FileDetectSearchesDepthFirst) {
  // D.txt matches d.TXT only two levels down, reached through sub.
  EXPECT_EQ(FileDetect(Dir(u"D.txt")), Dir(u"sub/deep/d.TXT"));
  EXPECT_EQ(FileDetect(Dir(u"*.dat")), Dir(u"b.dat"));
  EXPECT_EQ(FileDetect(Dir(u"e.txt")), u"");  // only in the hidden directory
  // A directory that does not exist cannot be opened, so the result is "".
  EXPECT_EQ(FileDetect(Dir(u"missing/x")), u"");
}

TEST(FileScan, ListsNameBytesAndNothingBehindLookAlikeLinks) {
  TempDir tmp;
  const String s = tmp.Path() + u"/s";
  ASSERT_TRUE(ForceDirectories(s + FileNameToString("/d\xff")));
  ASSERT_TRUE(ForceDirectories(tmp.Path() + u"/outside"));
  WriteFile(s + FileNameToString("/caf\xe9.txt"), "x");
  WriteFile(s + FileNameToString("/d\xff/in.txt"), "x");
  WriteFile(tmp.Path() + u"/outside/secret.txt", "x");
  // The link leads to outside under a name close to that of the raw-byte directory; neither the
  // scan nor FileDetect may reach secret.txt through it.
  testutil::MakeLink(tmp.Path() + u"/outside", s + FileNameToString("/d\xef\xbf\xbd"));
  TStringList list;
  ScanFilesToStrList(s + u"/*.txt", true, &list, nullptr);
  EXPECT_EQ(std::vector<String>(list.begin(), list.end()),
            (std::vector<String>{s + FileNameToString("/caf\xe9.txt"),
                                 s + FileNameToString("/d\xff/in.txt")}));
  EXPECT_EQ(FileDetect(s + u"/secret.txt"), u"");
}

}  // namespace
}  // namespace qiv
