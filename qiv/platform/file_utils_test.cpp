/*
 * Tests the file-name helpers, DOS-style mask matching and the file-system wrappers, each
 * file-system test working inside its own testutil::TempDir. The name and mask tests are
 * table-driven and print the input name when an expectation fails. The path test uses names that
 * are not valid UTF-8 to check that the std::filesystem::path overloads pass the bytes through
 * unchanged, while the String overloads are still chosen for u"..." literals.
 */
#include "qiv/platform/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "qiv/platform/image_files.h"
#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"

namespace qiv {
namespace {

TEST(FileNames, SplitAndChange) {
  // Columns: input name, directory part with its trailing slash, file part, extension (only the
  // last dot counts, so x.tar.gz gives .gz), and the name after ChangeFileExt with .dat.
  const struct {
    const char16_t *name, *path, *file, *ext, *changed;
  } cases[] = {
      {u"/a/b/c.txt", u"/a/b/", u"c.txt", u".txt", u"/a/b/c.dat"},
      {u"c", u"", u"c", u"", u"c.dat"},
      {u"/a.d/c", u"/a.d/", u"c", u"", u"/a.d/c.dat"},
      {u"x.tar.gz", u"", u"x.tar.gz", u".gz", u"x.tar.dat"},
      {u"dir/", u"dir/", u"", u"", u"dir/.dat"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << StringToUtf8(c.name);
    EXPECT_EQ(ExtractFileName(c.name), c.file) << StringToUtf8(c.name);
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << StringToUtf8(c.name);
    EXPECT_EQ(ChangeFileExt(c.name, u".dat"), c.changed) << StringToUtf8(c.name);
  }
  // An empty extension drops the old one.
  EXPECT_EQ(ChangeFileExt(u"a/b.txt", u""), u"a/b");
  EXPECT_EQ(ExpandFileName(u"/x/./y/../z"), u"/x/z");
  // A relative name is resolved against the current directory.
  EXPECT_EQ(ExpandFileName(u"rel"), GetCurrentDir() + u"/rel");
}

TEST(MatchesMask, FollowsDosRules) {
  // Matching ignores case, including non-ASCII letters; *.* also matches a name without a dot; a
  // mask without wildcards must match the whole name.
  const struct {
    const char16_t *name, *mask;
    bool match;
  } cases[] = {
      {u"Data.TXT", u"*.txt", true}, {u"data.txt", u"*.*", true},
      {u"noext", u"*.*", true},      {u"noext", u"*", true},
      {u"noext", u"noext.*", true},  {u"noext.c", u"noext.*", true},
      {u"abc.txt", u"abc", false},   {u"abc.txt", u"abc*", true},
      {u"abc", u"a?c", true},        {u"ac", u"a?c", false},
      {u"aXbXc", u"a*b*c", true},    {u"aXbX", u"a*b*c", false},
      {u"x.txt", u"*.tx", false},    {u"", u"*", true},
      {u"ÄBC", u"äb?", true},        {u"file.txt.bak", u"*.txt", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesMask(U(StringToUtf8(c.name)), c.mask), c.match)
        << StringToUtf8(c.name) << " vs " << StringToUtf8(c.mask);
  }
}

TEST(FileSystem, CreatesQueriesAndRemoves) {
  testutil::TempDir dir;
  const String sub = dir.File(u"a/b/c");
  EXPECT_TRUE(ForceDirectories(sub));
  EXPECT_TRUE(DirectoryExists(sub));
  EXPECT_FALSE(FileExists(sub));
  const String f = sub + u"/f.bin";
  // The temporary stream is flushed and closed at the end of the statement, so the file holds 5
  // bytes on the next line.
  std::ofstream(StringToUtf8(f)) << "12345";
  EXPECT_TRUE(FileExists(f));
  EXPECT_EQ(FileSizeOf(f), 5);
  // A directory has no file size and reports -1.
  EXPECT_EQ(FileSizeOf(sub), -1);
  const String g = sub + u"/g.bin";
  EXPECT_TRUE(RenameFile(f, g));
  // Recreates f so that the rename target already exists.
  std::ofstream(StringToUtf8(f)) << "x";
  EXPECT_FALSE(RenameFile(f, g));  // never overwrites another file
  EXPECT_EQ(FileSizeOf(g), 5);
  // sub still holds f and g at this point.
  EXPECT_FALSE(RemoveDir(sub));  // not empty
  EXPECT_FALSE(DeleteFile(sub));
  EXPECT_TRUE(DeleteFile(f));
  EXPECT_TRUE(DeleteFile(g));
  EXPECT_FALSE(DeleteFile(g));
  EXPECT_TRUE(RemoveDir(sub));
  EXPECT_TRUE(CreateDir(sub));
  EXPECT_FALSE(CreateDir(sub));
}

TEST(FileSystem, PathFormsReachTheSameBytesAsTheStringForms) {
  namespace fs = std::filesystem;
  testutil::TempDir dir;
  // A name that is not UTF-8: the path forms must not recode it.
  const fs::path base = StringToPath(dir.Path());
  const fs::path odd = base / std::string("caf\xE9.bin");
  const fs::path moved = base / std::string("m\xFF.bin");
  WriteFileBytes(odd, TBytes{1, 2, 3});
  EXPECT_TRUE(fs::exists(odd));
  EXPECT_TRUE(FileExists(odd));
  EXPECT_EQ(FileSizeOf(odd), 3);
  EXPECT_TRUE(RenameFile(odd, moved));
  EXPECT_TRUE(fs::exists(moved));
  {
    TFileStream in(moved, fmOpenRead);
    EXPECT_EQ(in.Size(), 3);
  }
  const fs::path text = base / std::string("t\xE9.txt");
  TTextFile t(text);
  t.Rewrite();
  t.WriteLn(u"line");
  t.Close();
  // "line" is 4 bytes, so the expected 5 allows for a one-byte line ending.
  EXPECT_EQ(fs::file_size(text), 5u);
  const fs::path sub = base / std::string("d\xFE") / "e";
  EXPECT_TRUE(ForceDirectories(sub));
  EXPECT_TRUE(DirectoryExists(sub));
  // Only the renamed .bin file remains; the text file and the new directory do not match the mask.
  ASSERT_EQ(FindFiles(base, u"*.bin", faAnyFile).size(), 1u);
  EXPECT_EQ(FindFiles(base, u"*.bin", faAnyFile)[0].Name, FileNameToString("m\xFF.bin"));
  EXPECT_TRUE(DeleteFile(moved));
  EXPECT_FALSE(fs::exists(moved));
  // String forms and u"..." literals still choose the String overloads.
  EXPECT_FALSE(FileExists(u"/nonexistent/qiv"));
  EXPECT_FALSE(FileExists(dir.File(u"none")));
}

TEST(FindFiles, FiltersByMaskAndAttribute) {
  testutil::TempDir dir;
  // The set covers an upper-case extension, a dot-file, a read-only file and, below, a directory
  // whose name matches *.txt.
  for (const char* n : {"a.txt", "b.TXT", "c.dat", ".hidden.txt", "ro.txt"}) {
    std::ofstream(StringToUtf8(dir.File(U(n)))) << n;
  }
  ::chmod(StringToUtf8(dir.File(u"ro.txt")).c_str(), 0444);
  CreateDir(dir.File(u"sub.txt"));
  auto names = [&](const String& mask, int32_t attr) {
    std::vector<std::string> r;
    for (const TSearchRec& s : FindFiles(dir.Path(), mask, attr)) r.push_back(StringToUtf8(s.Name));
    return r;
  };
  using V = std::vector<std::string>;
  // An attribute of 0 leaves out hidden, read-only and directory entries; the expected vectors
  // also fix the order of the results.
  EXPECT_EQ(names(u"*.txt", 0), (V{"a.txt", "b.TXT"}));
  EXPECT_EQ(names(u"*.txt", faHidden), (V{".hidden.txt", "a.txt", "b.TXT"}));
  EXPECT_EQ(names(u"*.txt", faReadOnly), (V{"a.txt", "b.TXT", "ro.txt"}));
  EXPECT_EQ(names(u"*.txt", faDirectory), (V{"a.txt", "b.TXT", "sub.txt"}));
  // Six entries: the five files plus the sub.txt directory.
  EXPECT_EQ(names(u"*", faAnyFile).size(), 6u);
  const auto all = FindFiles(dir.Path(), u"*", faAnyFile);
  for (const TSearchRec& s : all) {
    if (s.Name == u"sub.txt") {
      EXPECT_NE(s.Attr & faDirectory, 0);
    } else if (s.Name == u"ro.txt") {
      EXPECT_NE(s.Attr & faReadOnly, 0);
    } else if (s.Name == u"a.txt") {
      // a.txt holds its own 5-character name.
      EXPECT_EQ(s.Size, 5);
    }
  }
  // A missing directory yields an empty list rather than an error.
  EXPECT_TRUE(FindFiles(dir.File(u"missing"), u"*", faAnyFile).empty());
}

}  // namespace
}  // namespace qiv
