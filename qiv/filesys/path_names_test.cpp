/*
 * Checks the path functions. Tables drive the pure string splitters for drive-letter and POSIX
 * names; the probes then run against real files in a temporary directory. Each table pairs an
 * input with its expected result, converted with U and StringToUtf8.
 */
#include "qiv/filesys/path_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/platform_test_util.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

// Writes n 'x' bytes, so that the size probes have a known answer.
void WriteBytes(const String& name, std::size_t n) {
  std::ofstream(StringToUtf8(name), std::ios::binary) << std::string(n, 'x');
}

TEST(PathNames, SplittingNames) {
  const TextCase strip[] = {
      {"C:\\data\\run.2024.csv", "C:\\data\\run"},
      {"C:\\x.y\\name.tar.gz", "C:\\x.y\\name"},
      {"noext", "noext"},
      {"/home/a.b/c", "/home/a.b/c"},
      {"d:.profile", "d:"},
      {"", ""},
  };
  // "d:.profile" gives "d:" because ':' ends the path part, and the whole name from its first dot
  // counts as extension.
  for (const TextCase& c : strip) EXPECT_EQ(StringToUtf8(StripExtension(U(c.input))), c.expected);

  const TextCase path[] = {{"C:\\a\\b.txt", "b.txt"}, {"a/b", "b"}, {"d:x", "x"}, {"C:\\", ""}};
  for (const TextCase& c : path) EXPECT_EQ(StringToUtf8(StripPath(U(c.input))), c.expected);

  // A single trailing separator is dropped before the search, so both spellings of C:\a\b agree;
  // "C:\" gives "" because no separator is left before "C:".
  const TextCase parent[] = {{"C:\\a\\b\\", "C:\\a\\"},
                             {"C:\\a\\b", "C:\\a\\"},
                             {"a/b", "a/"},
                             {"/usr/lib/", "/usr/"},
                             {"C:\\", ""},
                             {"name", ""},
                             {"", ""}};
  for (const TextCase& c : parent) EXPECT_EQ(StringToUtf8(ParentDir(U(c.input))), c.expected);
}

TEST(PathNames, ExtensionsInsertedAndDefaulted) {
  EXPECT_EQ(InsertBeforeFileExt(u"_old", u"C:\\d\\a.b.txt"), u"C:\\d\\a_old.b.txt");
  EXPECT_EQ(InsertBeforeFileExt(u"_old", u"C:\\d.x\\readme"), u"C:\\d.x\\readme_old");
  // "a." keeps its bare dot as the extension; in "d.x/a" the dot belongs to the directory, so the
  // default is still added.
  const char* const cases[][3] = {
      {"a", ".txt", "a.txt"}, {"a", "txt", "a.txt"}, {"a.", "txt", "a."},
      {"a.c", "txt", "a.c"},  {"a", "", "a"},        {"d.x/a", "txt", "d.x/a.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringToUtf8(EnsureDefaultFileExt(U(c[0]), U(c[1]))), c[2]) << c[0] << " " << c[1];
  }
}

TEST(PathNames, RootsAndDrives) {
  EXPECT_TRUE(IsRootDir(u"c:\\"));
  EXPECT_TRUE(IsRootDir(u" C:\\ "));
  EXPECT_TRUE(IsRootDir(u"/"));
  // A bare drive, a doubled backslash, a tab in front of the root and a POSIX subdirectory are
  // none of them roots.
  for (const char16_t* s : {u"C:", u"C:\\x", u"\\\\", u"", u"\tC:\\", u"/usr"}) {
    EXPECT_FALSE(IsRootDir(s)) << StringToUtf8(s);
  }
  EXPECT_EQ(ExtractDrive(u"d:\\data"), 3);
  EXPECT_EQ(ExtractDrive(u"Z:"), 25);
  EXPECT_EQ(ExtractDrive(u"data"), -1);
  EXPECT_EQ(ExtractDrive(u"/x:"), -1);
  // A character that is not a letter maps to 0, the same number as drive A.
  EXPECT_EQ(ExtractDrive(u"1:"), 0);
}

TEST(PathNames, AbridgeReplacesDirectoriesFromTheLeft) {
  // The 29 characters shrink to 23, then 21, then 20; at 20 the loop goes on, but only the file
  // name is left, so it stops at length 20.
  EXPECT_EQ(AbridgeFilePath(u"C:\\Programs\\Data\\Sub\\file.txt", 20), u"C:\\..\\..\\..\\file.txt");
  EXPECT_EQ(AbridgeFilePath(u"C:\\Programs\\Data\\Sub\\file.txt", 24),
            u"C:\\..\\Data\\Sub\\file.txt");
  EXPECT_EQ(AbridgeFilePath(u"/a/bcdef/g.txt", 100), u"/a/bcdef/g.txt");
  EXPECT_EQ(AbridgeFilePath(u"averyveryverylongname.txt", 3), u"averyveryverylongname.txt");
  // Exactly MaxLength characters is still abridged; a one-letter name grows.
  EXPECT_EQ(AbridgeFilePath(u"/abc/x", 6), u"/../x");
  // "/a/x" has 4 characters, so it is abridged to the 5 characters of "/../x", and then no
  // directory is left to replace.
  EXPECT_EQ(AbridgeFilePath(u"/a/x", 4), u"/../x");
  // A trailing separator makes the last directory abridgeable too.
  EXPECT_EQ(AbridgeFilePath(u"c:\\abc\\def\\", 8), u"c:\\..\\..\\");
}

TEST(PathNames, Dos83Test) {
  const std::pair<const char*, bool> cases[] = {
      {"", true},
      {"C:\\DOCUME~1\\FILE.TXT", true},
      {"C:\\Documents\\x", false},
      {"A B", false},
      {"ABCDEFGHI", true},
      {"ABCDEFGHIJ", false},
      {"FILE.LONGEXT", true},
      {"a/b", false},
      {"x;y", false},
      {"\x7f", false},
  };
  // Segments end after '\' or '.': "FILE." is 5 and "LONGEXT" 7, which passes, while "Documents\"
  // is 10, over the limit of 9.
  for (const auto& [path, expected] : cases) EXPECT_EQ(IsDOS83Path(U(path)), expected) << path;
  // é lies above 126, outside printable ASCII.
  EXPECT_FALSE(IsDOS83Path(u"caf\u00e9"));
}

TEST(PathNames, DirectoryProbes) {
  testutil::TempDir tmp;
  EXPECT_FALSE(DirExists(u""));
  EXPECT_TRUE(DirExists(tmp.Path()));
  EXPECT_TRUE(DirEmpty(tmp.Path()));
  // A missing directory counts as empty, because no entries are found in it.
  EXPECT_TRUE(DirEmpty(tmp.File(u"missing")));
  WriteBytes(tmp.File(u".hidden"), 3);
  EXPECT_FALSE(DirEmpty(tmp.Path()));
  EXPECT_FALSE(DirEmpty(tmp.Path() + u"/"));
  EXPECT_FALSE(DirExists(tmp.File(u".hidden")));

  EXPECT_FALSE(DirIsReadOnly(tmp.Path()));
  // The probe cannot be created in a missing directory, so it counts as read-only.
  EXPECT_TRUE(DirIsReadOnly(tmp.File(u"missing")));
  // After a successful probe the probe file has been removed.
  EXPECT_FALSE(FileExists(tmp.File(u"$%$LO%$.$$$")));
}

TEST(PathNames, ReadOnlyProbeKeepsAnExistingFileOfItsName) {
  testutil::TempDir tmp;
  const String probe = tmp.File(u"$%$LO%$.$$$");
  WriteBytes(probe, 5);
  // An existing probe file is opened for appending only, so its 5 bytes are left in place.
  EXPECT_FALSE(DirIsReadOnly(tmp.Path()));
  EXPECT_EQ(GetFileSize(probe), 5);
}

TEST(PathNames, ReadOnlyDirectory) {
  // Permission bits do not stop root, so the probe would succeed.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  testutil::TempDir tmp;
  const String dir = tmp.File(u"ro");
  ASSERT_TRUE(CreateDir(dir));
  ::chmod(StringToUtf8(dir).c_str(), 0555);
  EXPECT_TRUE(DirIsReadOnly(dir));
  ::chmod(StringToUtf8(dir).c_str(), 0755);
}

TEST(PathNames, FileSizes) {
  testutil::TempDir tmp;
  WriteBytes(tmp.File(u"empty.dat"), 0);
  WriteBytes(tmp.File(u"b.dat"), 1234);
  EXPECT_EQ(GetFileSize(tmp.File(u"missing")), -1);
  EXPECT_EQ(GetFileSize(tmp.File(u"empty.dat")), 0);
  EXPECT_EQ(GetFileSize(tmp.File(u"b.dat")), 1234);
  EXPECT_EQ(GetFileSize(tmp.File(u"b*")), 1234);
  EXPECT_EQ(GetFileSize(tmp.File(u"*.dat")), 1234);  // "b.dat" sorts first
  // With no match, the size stays -1.
  EXPECT_EQ(GetFileSize(tmp.File(u"*.none")), -1);
  EXPECT_EQ(GetFileSize(u""), -1);
}

TEST(PathNames, DosToWinPathFindsStoredSpelling) {
  testutil::TempDir tmp;
  ASSERT_TRUE(ForceDirectories(tmp.File(u"MyApp/Sub Dir")));
  WriteBytes(tmp.File(u"MyApp/Sub Dir/Data.txt"), 1);
  // Each component is looked up without regard to case and returned as stored.
  EXPECT_EQ(DOSToWinPath(tmp.File(u"MYAPP/sub dir/DATA.TXT")), tmp.File(u"MyApp/Sub Dir/Data.txt"));
  // The dot components are resolved before the look-up, and the trailing separator comes back as
  // the empty last component.
  EXPECT_EQ(DOSToWinPath(tmp.File(u"myapp/./SUB DIR/../sub dir/")), tmp.File(u"MyApp/Sub Dir/"));
  // The first component that is missing stops the look-up; the unresolved tail is returned,
  // without a leading '/'.
  EXPECT_EQ(DOSToWinPath(tmp.File(u"myapp/missing/data.txt")), u"missing/data.txt");
  // Once the root's separator is removed, the first component is empty, so the result is the
  // separator alone.
  EXPECT_EQ(DOSToWinPath(u"/"), u"/");
}

}  // namespace
}  // namespace qiv
