#include "qiv/filesys/trash.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "qiv/filesys/filesys_test_util.h"
#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

using testutil::Exists;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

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
  EXPECT_FALSE(MoveFileToTrash(tmp.Path()));
}

}  // namespace
}  // namespace qiv
