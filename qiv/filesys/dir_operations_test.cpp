/*
 * Tests the tree removal, mask deletion and case-change routines on real files in a temporary
 * directory. Links are planted to check that nothing behind a link is deleted or renamed, and that
 * a rename never replaces another file. NamesIn lists a directory through FindFiles, and the
 * expected vectors depend on the order it returns.
 */
#include "qiv/filesys/dir_operations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "qiv/filesys/filesys_test_util.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

using testutil::Exists;
using testutil::TempDir;
using testutil::WriteFile;

std::vector<String> NamesIn(const String& dir) {
  std::vector<String> names;
  for (const TSearchRec& rec : FindFiles(dir, u"*", faAnyFile)) names.push_back(rec.Name);
  return names;
}

TEST(DelDirTree, RemovesTheTreeButNothingBehindLinks) {
  TempDir tmp;
  const String root = tmp.File(u"tree");
  ASSERT_TRUE(ForceDirectories(root + u"/a/b"));
  ASSERT_TRUE(ForceDirectories(tmp.File(u"outside")));
  // A dot file inside the tree must go too. DelDirTree removes every entry, unlike DeleteFiles,
  // which leaves such names.
  WriteFile(root + u"/.hidden", "h");
  WriteFile(root + u"/a/b/f", "f");
  WriteFile(tmp.File(u"outside/keep"), "k");
  // The link inside the tree is removed as a link. The check on outside/keep fails if the removal
  // descended through it.
  testutil::MakeLink(tmp.File(u"outside"), root + u"/a/link");
  EXPECT_EQ(DelDirTree(root), u"");
  EXPECT_FALSE(Exists(root));
  EXPECT_TRUE(Exists(tmp.File(u"outside/keep")));

  // A link named as the tree itself is refused, not followed.
  testutil::MakeLink(tmp.File(u"outside"), tmp.File(u"dirlink"));
  // The refused link is reported as its name with a separator appended, the same form a missing
  // directory gets.
  EXPECT_EQ(DelDirTree(tmp.File(u"dirlink")), tmp.File(u"dirlink/"));
  EXPECT_TRUE(Exists(tmp.File(u"outside/keep")));
}

TEST(DelDirTree, StopsAtTheFirstFailure) {
  TempDir tmp;
  const String root = tmp.File(u"tree");
  ASSERT_TRUE(ForceDirectories(root + u"/sub"));
  WriteFile(root + u"/sub/locked", "x");
  ::chmod(StringToUtf8(root + u"/sub/locked").c_str(), 0444);
  // The read-only file stops the removal, and the name reported is the file's full name. The
  // trailing separator on the argument is trimmed before the parent is split off.
  EXPECT_EQ(DelDirTree(root + u"/"), root + u"/sub/locked");
  EXPECT_TRUE(Exists(root + u"/sub/locked"));

  EXPECT_EQ(DelDirTree(tmp.File(u"missing")), tmp.File(u"missing/"));
  EXPECT_EQ(DelDirTree(u""), u"");
}

TEST(DeleteFiles, DeletesMatchingPlainFilesOnly) {
  TempDir tmp;
  for (const char16_t* n : {u"/a.tmp", u"/B.TMP", u"/.x.tmp", u"/c.txt", u"/ro.tmp"}) {
    WriteFile(tmp.Path() + n, "x");
  }
  ::chmod(StringToUtf8(tmp.File(u"ro.tmp")).c_str(), 0444);
  ASSERT_TRUE(CreateDir(tmp.File(u"dir.tmp")));
  // Five files and one directory exist here. The count of 2 means a.tmp and B.TMP were deleted, so
  // the mask matches regardless of case. The dot file, the read-only ro.tmp and the directory
  // dir.tmp stay.
  EXPECT_EQ(DeleteFiles(tmp.File(u"*.tmp")), 2);
  EXPECT_EQ(NamesIn(tmp.Path()), (std::vector<String>{u".x.tmp", u"c.txt", u"dir.tmp", u"ro.tmp"}));
  EXPECT_EQ(DeleteFiles(tmp.File(u"*.none")), 0);
}

TEST(SetAllFilenameCase, RenamesEntriesAndDescendsIntoPlainDirectories) {
  TempDir tmp;
  ASSERT_TRUE(ForceDirectories(tmp.File(u"Sub/Deeper")));
  ASSERT_TRUE(ForceDirectories(tmp.File(u".Hidden")));
  WriteFile(tmp.File(u"Abc.TXT"), "1");
  WriteFile(tmp.File(u"Sub/Inner.Txt"), "2");
  WriteFile(tmp.File(u".Hidden/Keep.TXT"), "3");
  SetAllFilenameCase(tmp.Path() + u"/*", false);
  // .Hidden is renamed because it matches "*", but it is not descended into, unlike sub.
  EXPECT_EQ(NamesIn(tmp.Path()), (std::vector<String>{u".hidden", u"abc.txt", u"sub"}));
  EXPECT_EQ(NamesIn(tmp.File(u"sub")), (std::vector<String>{u"deeper", u"inner.txt"}));
  EXPECT_EQ(NamesIn(tmp.File(u".hidden")),
            std::vector<String>{u"Keep.TXT"});  // hidden: not visited

  SetAllFilenameCase(tmp.File(u"*.txt"), true);
  EXPECT_EQ(NamesIn(tmp.Path()), (std::vector<String>{u".hidden", u"ABC.TXT", u"sub"}));

  // A rename that would replace another file fails instead.
  WriteFile(tmp.File(u"abc.txt"), "other");
  // The mask also matches ABC.TXT, which is already upper-case and is skipped. Renaming abc.txt
  // onto that name must fail rather than overwrite it.
  EXPECT_THROW(SetAllFilenameCase(tmp.File(u"abc.txt"), true), EInOutError);
  EXPECT_EQ(testutil::ReadFile(tmp.File(u"ABC.TXT")), "1");
}

TEST(DeleteFiles, DeletesWhereItListed) {
  // "work/link/.." is work/ by name but another directory to the kernel.
  TempDir tmp;
  ASSERT_TRUE(ForceDirectories(tmp.File(u"work")));
  ASSERT_TRUE(ForceDirectories(tmp.File(u"other/deep")));
  WriteFile(tmp.File(u"work/a.tmp"), "w");
  WriteFile(tmp.File(u"other/a.tmp"), "o");
  testutil::MakeLink(tmp.File(u"other/deep"), tmp.File(u"work/link"));
  EXPECT_EQ(DeleteFiles(tmp.File(u"work/link/../*.tmp")), 1);
  EXPECT_FALSE(Exists(tmp.File(u"work/a.tmp")));
  EXPECT_TRUE(Exists(tmp.File(u"other/a.tmp")));
}

TEST(SetAllFilenameCase, KeepsNameBytesAndStaysInTheTree) {
  TempDir tmp;
  const String t = tmp.File(u"t");
  // A real directory "d\xff" beside a link whose name a lossy decoding would
  // make the same, pointing outside.
  ASSERT_TRUE(ForceDirectories(t + FileNameToString("/d\xff")));
  ASSERT_TRUE(ForceDirectories(tmp.File(u"outside")));
  WriteFile(t + FileNameToString("/d\xff/inner"), "1");
  WriteFile(tmp.File(u"outside/secret"), "2");
  testutil::MakeLink(tmp.File(u"outside"), t + FileNameToString("/d\xef\xbf\xbd"));
  // Each entry is renamed under its own bytes. In the real directory only the ASCII letter changes
  // and its contents are upper-cased, while the link is renamed as a link.
  SetAllFilenameCase(t + u"/*", true);
  EXPECT_EQ(testutil::ReadFile(t + FileNameToString("/D\xff/INNER")), "1");
  EXPECT_TRUE(Exists(t + FileNameToString("/D\xef\xbf\xbd")));
  // Unchanged names inside outside/ show the renamed link was not followed.
  EXPECT_EQ(NamesIn(tmp.File(u"outside")), std::vector<String>{u"secret"});
}

}  // namespace
}  // namespace qiv
