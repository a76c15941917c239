/*
 * Covers the environment lookup, the temporary and system directories, and the
 * extension-to-program lookup. The last runs against a private XDG tree under a TempDir, with the
 * four XDG variables pointed at it through ScopedEnv objects, so that no installed MIME data or
 * desktop entries take part.
 */
#include "qiv/filesys/system_queries.h"

#include <gtest/gtest.h>

#include "qiv/filesys/filesys_test_util.h"
#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

using testutil::ScopedEnv;
using testutil::TempDir;
using testutil::WriteFile;

TEST(SystemQueries, EnvironmentVariables) {
  ScopedEnv var("QIV_FS_TEST_VAR", "some value=1");
  EXPECT_EQ(GetEnviroVar(u"qiv_fs_test_var"), u"some value=1");
  // The name must be followed directly by '=' in the environment entry, so a prefix of a set name
  // finds nothing.
  EXPECT_EQ(GetEnviroVar(u"QIV_FS_TEST_VA"), u"");  // a prefix is no match
  EXPECT_EQ(GetEnviroVar(u"QIV_FS_NO_SUCH_VAR"), u"");
  EXPECT_EQ(GetEnviroVar(u""), u"");
}

TEST(SystemQueries, Directories) {
  TempDir tmp;
  {
    ScopedEnv t("TMPDIR", tmp.Path());
    // GetTempDir adds the trailing separator to the value of $TMPDIR.
    EXPECT_EQ(GetTempDir(), tmp.Path() + u"/");
  }
  {
    ScopedEnv t("TMPDIR", nullptr);
    EXPECT_EQ(GetTempDir(), u"/tmp/");
  }
  EXPECT_EQ(GetWindowsDir(), u"/usr");
  EXPECT_EQ(GetSystemDir(), u"/usr/lib");
}

TEST(SystemQueries, ProgramAssociationThroughXdgMime) {
  TempDir tmp;
  ASSERT_TRUE(ForceDirectories(tmp.File(u"data/mime")));
  ASSERT_TRUE(ForceDirectories(tmp.File(u"data/applications")));
  ASSERT_TRUE(ForceDirectories(tmp.File(u"config")));
  // Lines are weight:type:glob with optional flags; the two *.qvt globs make weight 50 beat 40, so
  // qvt maps to text/x-qivtest.
  WriteFile(tmp.File(u"data/mime/globs2"),
            "# comment\n"
            "40:text/x-weak:*.qvt\n"
            "50:text/x-qivtest:*.qvt\n"
            "50:application/x-qivother:*.QVO:cs\n"
            "50:application/x-qivpacked:*.tar.qvt\n");
  WriteFile(
      tmp.File(u"data/applications/qivview.desktop"),
      "[Desktop Action New]\nExec=wrong\n[Desktop Entry]\nName=Viewer\nExec=qivview --open %f\n");
  // missing.desktop has no installed entry and is skipped, so the Exec of qivview.desktop's
  // [Desktop Entry] group is returned; the [Added Associations] group is never read.
  WriteFile(tmp.File(u"config/mimeapps.list"),
            "[Added Associations]\ntext/x-qivtest=other.desktop;\n"
            "[Default Applications]\ntext/x-qivtest=missing.desktop;qivview.desktop;\n");
  ScopedEnv dataHome("XDG_DATA_HOME", tmp.File(u"data"));
  // A directory that does not exist, so only the files written here are consulted.
  ScopedEnv dataDirs("XDG_DATA_DIRS", tmp.File(u"none"));
  ScopedEnv configHome("XDG_CONFIG_HOME", tmp.File(u"config"));
  ScopedEnv configDirs("XDG_CONFIG_DIRS", tmp.File(u"none"));

  EXPECT_EQ(GetProgAssoc(u"qvt"), u"qivview --open %f");
  EXPECT_EQ(GetProgAssoc(u"QVT"), u"qivview --open %f");
  EXPECT_EQ(GetProgAssoc(u"QVO"), u"application/x-qivother");       // no application registered
  EXPECT_EQ(GetProgAssoc(u"tar.qvt"), u"application/x-qivpacked");  // an extension of two parts
  EXPECT_EQ(GetProgAssoc(u"qvo"), u"");                             // the glob is case-sensitive
  EXPECT_EQ(GetProgAssoc(u"unregistered"), u"");
  EXPECT_EQ(GetProgAssoc(u""), u"");
}

}  // namespace
}  // namespace qiv
