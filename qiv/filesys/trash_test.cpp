#include "qiv/filesys/trash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "qiv/filesys/filesys_test_util.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

using testutil::Exists;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Points the user's trash at a temporary folder for the test's lifetime, so
// that the real one is never touched.
class TrashTest : public ::testing::Test {
 protected:
  String Trash(const String& rel) const { return tmp.File(u"data/Trash/" + rel); }
  TempDir tmp;
  testutil::ScopedEnv dataHome{"XDG_DATA_HOME", tmp.File(u"data")};
};

TEST_F(TrashTest, MovesMatchingFilesWithTheirRecords) {
  ASSERT_TRUE(CreateDir(tmp.File(u"work")));
  WriteFile(tmp.File(u"work/old data.bak"), "1");
  WriteFile(tmp.File(u"work/.hidden.bak"), "2");
  WriteFile(tmp.File(u"work/keep.txt"), "3");
  EXPECT_EQ(MoveToRecycleBin(tmp.File(u"work/*.bak")), 1);
  EXPECT_FALSE(Exists(tmp.File(u"work/old data.bak")));
  EXPECT_TRUE(Exists(tmp.File(u"work/.hidden.bak")));
  EXPECT_EQ(ReadFile(Trash(u"files/old data.bak")), "1");

  const std::string record = ReadFile(Trash(u"info/old data.bak.trashinfo"));
  const std::string path = StringToUtf8(tmp.File(u"work/old%20data.bak"));
  EXPECT_TRUE(std::regex_match(record, std::regex("\\[Trash Info\\]\nPath=" + path +
                                                  "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT"
                                                  "\\d\\d:\\d\\d:\\d\\d\n")))
      << record;
}

TEST_F(TrashTest, SameNameGetsANewEntry) {
  for (const char* content : {"first", "second"}) {
    WriteFile(tmp.File(u"a.txt"), content);
    EXPECT_TRUE(MoveFileToTrash(tmp.File(u"a.txt")));
  }
  EXPECT_EQ(ReadFile(Trash(u"files/a.txt")), "first");
  EXPECT_EQ(ReadFile(Trash(u"files/a.2.txt")), "second");
  EXPECT_TRUE(Exists(Trash(u"info/a.2.txt.trashinfo")));
  EXPECT_FALSE(MoveFileToTrash(tmp.File(u"a.txt")));
  for (const String& name : {String(), String(u"."), String(u".."), String(u"/")}) {
    EXPECT_FALSE(MoveFileToTrash(name)) << StringToUtf8(name);
  }
}

// Names as bytes: the entry and its record name the exact file, not a
// look-alike whose name holds U+FFFD.
TEST_F(TrashTest, NamesThatAreNotUtf8) {
  const std::string dir = StringToFileName(tmp.Path());
  std::ofstream(dir + "/caf\xE9.txt") << "latin";
  std::ofstream(dir + "/caf\xEF\xBF\xBD.txt") << "look-alike";
  EXPECT_TRUE(MoveFileToTrash(FileNameToString(dir + "/caf\xE9.txt")));
  EXPECT_EQ(ReadBytes(dir + "/data/Trash/files/caf\xE9.txt"), "latin");
  EXPECT_EQ(ReadBytes(dir + "/caf\xEF\xBF\xBD.txt"), "look-alike");
  EXPECT_NE(ReadBytes(dir + "/data/Trash/info/caf\xE9.txt.trashinfo").find("/caf%E9.txt\n"),
            std::string::npos);
}

// A name of up to 255 bytes fits the file system but not with ".trashinfo"
// after it: the entry is shortened, keeping the extension and whole UTF-8
// characters, and the record keeps the full name for restoring.
TEST_F(TrashTest, LongNamesAreShortenedKeepingTheExtension) {
  const std::string dir = StringToFileName(tmp.Path());
  std::string umlauts;
  while (umlauts.size() < 250) umlauts += "\xC3\xA4";  // "ä" in UTF-8
  const std::string names[] = {std::string(246, 'a') + ".txt", std::string(251, 'b') + ".txt",
                               std::string(255, 'c'), umlauts + ".csv"};
  for (const std::string& name : names) {
    for (int copy = 0; copy < 2; ++copy) {
      std::ofstream(dir + "/" + name) << name.size();
      ASSERT_TRUE(MoveFileToTrash(FileNameToString(dir + "/" + name))) << name.size();
    }
  }
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(dir + "/data/Trash/files")) {
    entries.push_back(e.path().filename().string());
  }
  ASSERT_EQ(entries.size(), 8u);
  for (const std::string& entry : entries) {
    EXPECT_LE(entry.size() + 10, 255u) << entry;
    EXPECT_EQ(StringToFileName(FileNameToString(entry)), entry);  // still valid UTF-8
    EXPECT_FALSE(HasEscapedBytes(FileNameToString(entry))) << entry;
    const std::string info = ReadBytes(dir + "/data/Trash/info/" + entry + ".trashinfo");
    EXPECT_NE(info.find("Path="), std::string::npos) << entry;
    const char first = entry[0];
    const std::string ext = first == 'a' || first == 'b' ? ".txt" : first == 'c' ? "" : ".csv";
    if (!ext.empty()) {
      EXPECT_EQ(entry.substr(entry.size() - 4), ext);
    }
  }
  const std::string record =
      ReadBytes(dir + "/data/Trash/info/" + std::string(241, 'a') + ".txt.trashinfo");
  EXPECT_NE(record.find("/" + std::string(246, 'a') + ".txt\n"), std::string::npos);
}

// Directories go to the trash whole; the mask form still leaves them.
TEST_F(TrashTest, Directories) {
  ASSERT_TRUE(CreateDir(tmp.File(u"results")));
  WriteFile(tmp.File(u"results/run1.csv"), "1");
  EXPECT_EQ(MoveToRecycleBin(tmp.File(u"*")), 0);
  EXPECT_TRUE(MoveFileToTrash(tmp.File(u"results/")));
  EXPECT_FALSE(Exists(tmp.File(u"results")));
  EXPECT_EQ(ReadFile(Trash(u"files/results/run1.csv")), "1");
  EXPECT_TRUE(Exists(Trash(u"info/results.trashinfo")));
}

// The directory is resolved before the trash is chosen: through a link to
// another mount the file goes to that mount's trash, recorded by its real
// place there.
TEST_F(TrashTest, ThroughALinkToAnotherMount) {
  const std::string shm = "/dev/shm";
  struct stat a, b;
  if (::stat(shm.c_str(), &a) != 0 || ::stat(StringToFileName(tmp.Path()).c_str(), &b) != 0 ||
      a.st_dev == b.st_dev || ::access(shm.c_str(), W_OK) != 0) {
    GTEST_SKIP() << "needs a writable /dev/shm on another file system";
  }
  std::string real = shm + "/qiv_trash_test_XXXXXX";
  ASSERT_NE(::mkdtemp(real.data()), nullptr);
  std::ofstream(real + "/far.txt") << "far";
  std::filesystem::create_symlink(real, StringToFileName(tmp.File(u"link")));
  const std::string trash = shm + "/.Trash-" + std::to_string(::getuid());
  const bool hadTrash = ::access(trash.c_str(), F_OK) == 0;

  EXPECT_TRUE(MoveFileToTrash(tmp.File(u"link/far.txt")));
  EXPECT_FALSE(Exists(FileNameToString(real + "/far.txt")));
  const std::string record = ReadBytes(trash + "/info/far.txt.trashinfo");
  EXPECT_EQ(ReadBytes(trash + "/files/far.txt"), "far");
  EXPECT_NE(record.find("\nPath=" + real.substr(shm.size() + 1) + "/far.txt\n"), std::string::npos)
      << record;
  ::unlink((trash + "/files/far.txt").c_str());
  ::unlink((trash + "/info/far.txt.trashinfo").c_str());
  if (!hadTrash) std::filesystem::remove_all(trash);
  std::filesystem::remove_all(real);
}

}  // namespace
}  // namespace qiv
