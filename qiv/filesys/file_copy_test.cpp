/*
 * Tests for FileCopyFeedBk and CopyFileTree: each test builds files, links, pipes or deep trees in
 * a TempDir, runs a copy with a lambda that records the feedback reports, then checks the reports,
 * the copied bytes, modes, times and the TTreeCopyOutcome. Small helpers below make varied data
 * and read back stat results without following links. Tests that change process-wide settings
 * (umask, RLIMIT_FSIZE, the SIGXFSZ handler) restore them before their assertions, and the first
 * tree test releases the tree copy's module state through the unit's Finalization.
 */
#include "qiv/filesys/file_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "qiv/filesys/dir_operations.h"
#include "qiv/filesys/file_scan.h"
#include "qiv/filesys/filesys_test_util.h"
#include "qiv/filesys/unit_lifecycle.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/file_utils.h"

namespace qiv {
namespace {

using testutil::Exists;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;
using Report = std::pair<int32_t, int32_t>;

// Bytes that change with position: i*7 repeats every 256 bytes, and adding i/251 breaks that
// period, so a block copied to the wrong offset or written twice yields different content.
std::string Pattern(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
  return s;
}

// Follows links; the result of ::stat is ignored, so a missing file yields an all-zero struct,
// with mtime 0.
struct stat StatOf(const String& name) {
  struct stat st {};
  ::stat(StringToFileName(name).c_str(), &st);
  return st;
}

TEST(FileCopyFeedBk, ReportsOneStepPerBlock) {
  // Each list is the opening report, one report per read with the bytes before it, and the closing
  // one. 20000 bytes take reads of 8192, 8192 and a short 3616, giving 0, 8192, 16384, then
  // (20000, 20000). A full 8192-byte block is followed by an empty read, which adds (8192, 8192)
  // before the closing report. Size 0 has one empty read.
  const std::pair<std::size_t, std::vector<Report>> cases[] = {
      {0, {{0, 0}, {0, 0}, {0, 0}}},
      {8192, {{0, 8192}, {0, 8192}, {8192, 8192}, {8192, 8192}}},
      {20000, {{0, 20000}, {0, 20000}, {8192, 20000}, {16384, 20000}, {20000, 20000}}},
  };
  // Each size gets its own TempDir, so no destination is left over from the case before.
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
    // Even with CopyAttribs false, a complete copy carries the source's modification time; only
    // seconds are compared.
    EXPECT_EQ(StatOf(tmp.File(u"dst.bin")).st_mtim.tv_sec,
              StatOf(tmp.File(u"src.bin")).st_mtim.tv_sec);
  }
}

TEST(FileCopyFeedBk, IntoDirectoryAndWithAttributes) {
  TempDir tmp;
  WriteFile(tmp.File(u"a.txt"), "abc");
  ::chmod(StringToUtf8(tmp.File(u"a.txt")).c_str(), 0444);
  ASSERT_TRUE(CreateDir(tmp.File(u"out")));
  // DestName is a directory, so the copy lands at out/a.txt.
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
        // The second report is the one after the first read (the first comes before opening), so
        // the abort lands after one 8192-byte block and the copy stops with status 0.
        if (reports.size() == 2) AbortAnyFileCopying();
      });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(tmp.File(u"part")).size(), 8192u);
  // The last report, sent after the abort, still shows fewer bytes than the size.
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

  // A missing source and, on the next line, a directory as source both raise before any report and
  // before b is created.
  EXPECT_THROW(FileCopyFeedBk(tmp.File(u"missing"), tmp.File(u"b"), false, record), EInOutError);
  EXPECT_THROW(FileCopyFeedBk(tmp.Path(), tmp.File(u"b"), false, record), EInOutError);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(Exists(tmp.File(u"b")));

  // The parent directories do not exist, so creation fails with -2. Only the opening report (0, 4)
  // and the closing one (0, 4) are sent.
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a"), tmp.File(u"no/such/dir/b"), false, record), -2);
  EXPECT_EQ(reports, (std::vector<Report>{{0, 4}, {0, 4}}));

  // Copying a file onto itself (or a hard link of it) must not truncate it;
  // a symbolic link in the destination is replaced, not written through.
  ASSERT_EQ(::link(StringToUtf8(tmp.File(u"a")).c_str(), StringToUtf8(tmp.File(u"hard")).c_str()),
            0);
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a"), tmp.File(u"a"), false, nullptr), -2);
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a"), tmp.File(u"hard"), false, nullptr), -2);
  testutil::MakeLink(tmp.File(u"a"), tmp.File(u"link"));
  // The symbolic link is replaced by a regular file holding the data; the file it pointed to is
  // unchanged.
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a"), tmp.File(u"link"), false, nullptr), 0);
  EXPECT_FALSE(std::filesystem::is_symlink(StringToUtf8(tmp.File(u"link"))));
  EXPECT_EQ(ReadFile(tmp.File(u"a")), "data");
  EXPECT_EQ(ReadFile(tmp.File(u"link")), "data");

  // A pipe as the source would block the copy for good; as the destination
  // it is replaced by the copy without ever being opened.
  ASSERT_EQ(::mkfifo(StringToUtf8(tmp.File(u"pipe")).c_str(), 0600), 0);
  // A pipe as source raises instead of blocking in open or read.
  EXPECT_THROW(FileCopyFeedBk(tmp.File(u"pipe"), tmp.File(u"c"), false, nullptr), EInOutError);
  EXPECT_EQ(FileCopyFeedBk(tmp.File(u"a"), tmp.File(u"pipe"), false, nullptr), 0);
  EXPECT_EQ(ReadFile(tmp.File(u"pipe")), "data");

  // A read that fails on a file whose size is 0 is still a failed read.
  reports.clear();
  // /proc/self/mem reports size 0 and its read fails, so the status is -4. Three (0, 0) reports
  // come: opening, after the failed read, and closing.
  EXPECT_EQ(FileCopyFeedBk(u"/proc/self/mem", tmp.File(u"mem"), false, record), -4);
  EXPECT_EQ(reports, (std::vector<Report>{{0, 0}, {0, 0}, {0, 0}}));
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
  // a.txt and sub/b.txt each get their three file-copy reports plus the tree's extra final one.
  // The count is 1 for a.txt and 2 for b.txt. The name order a.txt, emptydir, sub puts a.txt
  // first, and directories send no reports.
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
  // Both links point outside the source tree; following them would copy outside/secret.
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
  // sub does not exist, yet the refusal still applies: resolving ".." puts copy right inside src.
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
    // The abort is requested from the first report of a, so every later report still carries count
    // 1, and b and sub are never started.
    lastCount = c;
    AbortAnyFileCopying();
  });
  EXPECT_EQ(lastCount, 1);
  EXPECT_FALSE(Exists(tmp.File(u"dst/b")));
  EXPECT_FALSE(Exists(tmp.File(u"dst/sub")));
}

// Turns raw bytes into a String by the file-name conversion, so bytes that are not valid UTF-8
// reach the disk unchanged.
String Raw(const std::string& bytes) {
  return FileNameToString(bytes);
}

// lstat, so a link's own mode is read; 07777 keeps the set-id and sticky bits along with the
// permissions.
mode_t ModeOf(const String& name) {
  struct stat st {};
  ::lstat(StringToFileName(name).c_str(), &st);
  return st.st_mode & 07777;
}

bool IsLink(const String& name) {
  return std::filesystem::is_symlink(StringToFileName(name));
}

// lstat, so a link to a directory does not count as a directory.
bool IsDir(const String& name) {
  struct stat st {};
  return ::lstat(StringToFileName(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(CopyFileTree, KeepsNamesThatAreNotUtf8) {
  TempDir tmp;
  const String src = tmp.File(u"s");
  const String dst = tmp.File(u"d");
  ASSERT_TRUE(ForceDirectories(src + Raw("/d\xff")));
  ASSERT_TRUE(ForceDirectories(tmp.File(u"outside")));
  WriteFile(tmp.File(u"outside/secret"), "S");
  // Three names that a lossy decoding would turn into one, and a real
  // directory beside a link that a lossy decoding would confuse with it.
  WriteFile(src + Raw("/caf\xe9.txt"), "A");
  WriteFile(src + Raw("/caf\xe8.txt"), "B");
  WriteFile(src + Raw("/caf\xef\xbf\xbd.txt"), "C");
  WriteFile(src + Raw("/d\xff/in"), "D");
  testutil::MakeLink(tmp.File(u"outside"), src + Raw("/d\xef\xbf\xbd"));
  std::vector<String> names;
  CopyFileTree(src, dst, false, [&](int32_t, int32_t, const String& n, int32_t) {
    // Consecutive reports for one file are merged, so names holds one entry per copied entry: the
    // four files and the link make five.
    if (names.empty() || names.back() != n) names.push_back(n);
  });
  EXPECT_EQ(ReadFile(dst + Raw("/caf\xe9.txt")), "A");
  EXPECT_EQ(ReadFile(dst + Raw("/caf\xe8.txt")), "B");
  EXPECT_EQ(ReadFile(dst + Raw("/caf\xef\xbf\xbd.txt")), "C");
  EXPECT_EQ(ReadFile(dst + Raw("/d\xff/in")), "D");
  EXPECT_TRUE(IsDir(dst + Raw("/d\xff")));
  EXPECT_TRUE(IsLink(dst + Raw("/d\xef\xbf\xbd")));
  EXPECT_EQ(names.size(), 5u);
  // Every reported name must exist as given, so the names sent to the feedback keep the same bytes
  // as on disk.
  for (const String& n : names) EXPECT_TRUE(Exists(n)) << StringToFileName(n);
}

// Makes `levels` nested directories with names of 200 characters below dir,
// a file "f" holding its level in each, through descriptors: the whole path
// is longer than any the system takes.
void MakeDeepTree(const String& dir, int levels) {
  // 30 levels of 200-byte names plus separators give more than 6000 bytes, longer than any path
  // the system takes, so every step uses a descriptor.
  const std::string name(200, 'n');
  int fd = ::open(StringToFileName(dir).c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < levels && fd >= 0; ++i) {
    // An ASSERT failing here only returns from this helper; the test then fails on its own checks.
    ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
    const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    const int f = ::openat(sub, "f", O_WRONLY | O_CREAT, 0644);
    const std::string text = std::to_string(i);
    ASSERT_EQ(::write(f, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(f);
    ::close(fd);
    fd = sub;
  }
  ::close(fd);
}

// Descends level + 1 directories with O_NOFOLLOW, so a link in place of a directory makes the read
// fail. Any failure yields "(unreadable)" instead of throwing.
std::string ReadDeepFile(const String& dir, int level) {
  const std::string name(200, 'n');
  int fd = ::open(StringToFileName(dir).c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i <= level && fd >= 0; ++i) {
    const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    ::close(fd);
    fd = sub;
  }
  const int f = ::openat(fd, "f", O_RDONLY);
  ::close(fd);
  char buf[16] = {};
  const ssize_t n = f < 0 ? -1 : ::read(f, buf, sizeof buf);
  if (f >= 0) ::close(f);
  return n < 0 ? std::string("(unreadable)") : std::string(buf, static_cast<std::size_t>(n));
}

TEST(CopyFileTree, CopiesTreesDeeperThanAPathCanName) {
  TempDir tmp;
  const String src = tmp.File(u"src");
  const String dst = tmp.File(u"dst");
  ASSERT_TRUE(CreateDir(src));
  MakeDeepTree(src, 30);
  std::size_t longest = 0;
  int32_t files = 0;
  CopyFileTree(src, dst, false, [&](int32_t, int32_t, const String& n, int32_t c) {
    longest = std::max(longest, n.size());
    files = c;
  });
  EXPECT_EQ(files, 30);
  // The longest destination name reported exceeds 6000 characters, showing the feedback gets full
  // names even past the path limit.
  EXPECT_GT(longest, 6000u);
  // Level 29 is the 30th directory, whose f holds "29".
  EXPECT_EQ(ReadDeepFile(dst, 29), "29");
  EXPECT_EQ(CountFiles(dst + u"/*", true, nullptr), 30);
  // The tree removal walks the same way; the fixture could not remove it.
  EXPECT_EQ(DelDirTree(dst), u"");
  EXPECT_EQ(DelDirTree(src), u"");
  EXPECT_FALSE(Exists(src));
}

TEST(CopyFileTree, NeverWritesThroughTheDestination) {
  TempDir tmp;
  const String src = tmp.File(u"src");
  const String dst = tmp.File(u"dst");
  ASSERT_TRUE(ForceDirectories(src + u"/sub"));
  ASSERT_TRUE(ForceDirectories(dst));
  ASSERT_TRUE(ForceDirectories(tmp.File(u"outside")));
  WriteFile(src + u"/plain.txt", "p");
  WriteFile(src + u"/sub/inner.txt", "i");
  WriteFile(src + u"/fifo.txt", "f");
  // A dangling link pointing outside: writing through it would create outside/created.txt.
  testutil::MakeLink(tmp.File(u"outside/created.txt"), dst + u"/plain.txt");  // dangling
  testutil::MakeLink(tmp.File(u"outside"), dst + u"/sub");
  // A pipe at the destination name must be replaced, not opened, or the copy would block.
  ASSERT_EQ(::mkfifo(StringToUtf8(dst + u"/fifo.txt").c_str(), 0600), 0);
  CopyFileTree(src, dst, false, nullptr);
  EXPECT_FALSE(Exists(tmp.File(u"outside/created.txt")));
  EXPECT_FALSE(Exists(tmp.File(u"outside/inner.txt")));
  EXPECT_EQ(ReadFile(dst + u"/plain.txt"), "p");
  EXPECT_FALSE(IsLink(dst + u"/plain.txt"));
  EXPECT_TRUE(IsDir(dst + u"/sub"));
  EXPECT_EQ(ReadFile(dst + u"/sub/inner.txt"), "i");
  EXPECT_EQ(ReadFile(dst + u"/fifo.txt"), "f");

  // A file where a directory belongs is somebody's data: refused, not replaced.
  const String other = tmp.File(u"other");
  ASSERT_TRUE(CreateDir(other));
  WriteFile(other + u"/sub", "keep");
  // dst/sub there is a regular file; the copy raises instead of deleting it.
  EXPECT_THROW(CopyFileTree(src, other, false, nullptr), EInOutError);
  EXPECT_EQ(ReadFile(other + u"/sub"), "keep");
}

TEST(CopyFileTree, TellsWhatItLeftOut) {
  TempDir tmp;
  const String src = tmp.File(u"src");
  const String dst = tmp.File(u"dst");
  ASSERT_TRUE(ForceDirectories(src));
  // A directory named b.txt blocks the copy of b.txt. The file is skipped with -2 and EISDIR
  // instead of ending the tree copy.
  ASSERT_TRUE(ForceDirectories(dst + u"/b.txt"));  // a directory in the way of a file
  WriteFile(src + u"/a.txt", "a");
  WriteFile(src + u"/b.txt", "b");
  ASSERT_EQ(::mkfifo(StringToUtf8(src + u"/pipe").c_str(), 0600), 0);
  detail::TTreeCopyOutcome outcome;
  detail::CopyFileTreeWithOutcome(src, dst, false, nullptr, outcome);
  EXPECT_EQ(ReadFile(dst + u"/a.txt"), "a");
  EXPECT_EQ(outcome.Special, std::vector<String>{src + u"/pipe"});
  ASSERT_EQ(outcome.Failed.size(), 1u);
  EXPECT_EQ(outcome.Failed[0].Name, dst + u"/b.txt");
  EXPECT_EQ(outcome.Failed[0].Status, -2);
  EXPECT_EQ(outcome.Failed[0].ErrorCode, EISDIR);
  // StoppedAt stays empty because nothing raised.
  EXPECT_TRUE(outcome.StoppedAt.empty());
}

TEST(CopyFileTree, UnreadableSourcesRaiseAndCreateNothing) {
  TempDir tmp;
  EXPECT_THROW(CopyFileTree(tmp.File(u"nonexistent"), tmp.File(u"dst"), false, nullptr),
               EInOutError);
  EXPECT_FALSE(Exists(tmp.File(u"dst")));

  const String src = tmp.File(u"src");
  ASSERT_TRUE(ForceDirectories(src + u"/locked"));
  WriteFile(src + u"/locked/x", "x");
  ::chmod(StringToUtf8(tmp.Path()).c_str(), 0777);
  ::chmod(StringToUtf8(src + u"/locked").c_str(), 0);
  testutil::ScopedUnprivileged nobody;
  // Without a way to drop privileges the mode-0 directory would still be readable, so the test is
  // skipped.
  if (!nobody.Active()) GTEST_SKIP() << "permissions cannot be taken away here";
  detail::TTreeCopyOutcome outcome;
  // A directory that cannot be read must not pass for an empty one.
  EXPECT_THROW(detail::CopyFileTreeWithOutcome(src, tmp.File(u"out"), false, nullptr, outcome),
               EInOutError);
  // StoppedAt names the unreadable subdirectory with a trailing slash.
  EXPECT_EQ(outcome.StoppedAt, src + u"/locked/");
  EXPECT_EQ(outcome.StopError, EACCES);
}

TEST(CopyFileTree, AFailedWriteEndsTheCopyNamingTheFile) {
  TempDir tmp;
  const String src = tmp.File(u"src");
  ASSERT_TRUE(ForceDirectories(src));
  WriteFile(src + u"/a.bin", Pattern(20000));
  WriteFile(src + u"/b.bin", "b");
  // A file-size limit makes the second block's write fail, as a full disk would.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Ignoring SIGXFSZ turns the over-limit write into an EFBIG error; by default that signal would
  // end the test process.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // 10000 bytes admit the first 8192-byte block of a.bin; the second block would pass the limit
  // and fail.
  small.rlim_cur = 10000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  detail::TTreeCopyOutcome outcome;
  EXPECT_THROW(detail::CopyFileTreeWithOutcome(src, tmp.File(u"dst"), false, nullptr, outcome),
               EInOutError);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(outcome.StoppedAt, tmp.File(u"dst/a.bin"));
  EXPECT_EQ(outcome.StopError, EFBIG);
  // b.bin comes after a.bin in name order and is never started once the failed write ends the
  // copy.
  EXPECT_FALSE(Exists(tmp.File(u"dst/b.bin")));
}

TEST(CopyFileTree, CopiesAreNeverMoreOpenThanTheirSource) {
  struct Case {
    mode_t umask;
    bool attribs;
    mode_t priv, group, exec, readOnly, privDir, sharedDir;
  };
  // Without attributes the source mode is limited by the umask. Under 027, 0755 becomes 0750 and
  // 0444 becomes 0440. With attributes the umask 077 is ignored and 0444 becomes 0644.
  const Case cases[] = {
      {022, false, 0600, 0640, 0755, 0444, 0700, 0750},
      {027, false, 0600, 0640, 0750, 0440, 0700, 0750},
      // The source's own modes, made writable for the owner, whatever the umask.
      {077, true, 0600, 0640, 0755, 0644, 0700, 0750},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const String src = tmp.File(u"src");
    const String dst = tmp.File(u"dst");
    ASSERT_TRUE(ForceDirectories(src + u"/priv"));
    ASSERT_TRUE(ForceDirectories(src + u"/shared"));
    const std::pair<const char16_t*, mode_t> entries[] = {
        {u"/priv/p.txt", 0600}, {u"/g.txt", 0640}, {u"/run.sh", 0755},
        {u"/ro.txt", 0444},     {u"/priv", 0700},  {u"/shared", 0750},
    };
    for (const auto& [name, mode] : entries) {
      // Entries with mode 0700 or 0750 are the directories, which only get their mode set.
      if (mode != 0700 && mode != 0750) WriteFile(src + name, "data");
      ::chmod(StringToUtf8(src + name).c_str(), mode);
    }
    ::utimensat(AT_FDCWD, StringToUtf8(src + u"/shared").c_str(),
                std::array<timespec, 2>{timespec{0, UTIME_OMIT}, timespec{1000000, 0}}.data(), 0);
    // An existing copy that others may read is closed to them before the
    // private data goes in.
    ASSERT_TRUE(ForceDirectories(dst + u"/priv"));
    // An old copy readable by group and others; it must be closed to them before the private data
    // is written.
    WriteFile(dst + u"/priv/p.txt", "old");
    ::chmod(StringToUtf8(dst + u"/priv/p.txt").c_str(), 0644);

    const mode_t oldMask = ::umask(c.umask);
    bool exposed = false;
    String current;
    // The first report of a file comes before it is opened; the later ones
    // short of its size come while its data is written.
    CopyFileTree(src, dst, c.attribs, [&](int32_t b, int32_t s, const String& n, int32_t) {
      // Only reports after a file's first one and short of its size are checked, that is, while
      // its data is being written; any group or other bit there counts as exposed.
      if (n == current && b < s && (ModeOf(n) & 077) != 0) exposed = true;
      current = n;
    });
    ::umask(oldMask);
    EXPECT_FALSE(exposed) << c.umask;
    EXPECT_EQ(ModeOf(dst + u"/priv/p.txt"), c.priv) << c.umask;
    EXPECT_EQ(ModeOf(dst + u"/g.txt"), c.group) << c.umask;
    EXPECT_EQ(ModeOf(dst + u"/run.sh"), c.exec) << c.umask;
    EXPECT_EQ(ModeOf(dst + u"/ro.txt"), c.readOnly) << c.umask;
    // dst/priv existed before the copy; its mode is checked only when CopyAttribs should have set
    // it to the source's 0700.
    if (c.attribs) {
      EXPECT_EQ(ModeOf(dst + u"/priv"), c.privDir);  // existed before
    }
    EXPECT_EQ(ModeOf(dst + u"/shared"), c.sharedDir) << c.umask;
    // The directory's modification time is the source's 1000000 only with CopyAttribs.
    EXPECT_EQ(StatOf(dst + u"/shared").st_mtim.tv_sec == 1000000, c.attribs) << c.umask;
  }
}

TEST(FileCopyFeedBk, KeepsHoles) {
  TempDir tmp;
  const String src = tmp.File(u"sparse");
  constexpr off_t kSize = off_t{16} << 20;
  {
    const int fd = ::open(StringToUtf8(src).c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // 16 MiB with 4 bytes written at 4 MiB: the rest of the file, including its end, is holes.
    ASSERT_EQ(::ftruncate(fd, kSize), 0);  // ends in a hole
    ASSERT_EQ(::pwrite(fd, "data", 4, off_t{4} << 20), 4);
    ::close(fd);
  }
  // A file system that allocates at least half the size for this file keeps no holes, so there is
  // nothing to check.
  if (StatOf(src).st_blocks * 512 >= kSize / 2) GTEST_SKIP() << "no holes on this file system";
  std::size_t reports = 0;
  Report last;
  EXPECT_EQ(FileCopyFeedBk(src, tmp.File(u"copy"), false,
                           [&](int32_t b, int32_t s) {
                             ++reports;
                             last = {b, s};
                           }),
            0);
  // 16 MiB / 8192 gives 2048 full blocks. Adding the opening report, the empty read after the last
  // full block and the closing report gives 2051.
  EXPECT_EQ(reports, kSize / 8192 + 3);  // the same reports as for any file of this size
  EXPECT_EQ(last, Report(kSize, kSize));
  EXPECT_EQ(StatOf(tmp.File(u"copy")).st_size, kSize);
  // The copy may allocate no more than 64 KiB, so the holes, the one at the end included, stayed
  // holes.
  EXPECT_LE(StatOf(tmp.File(u"copy")).st_blocks * 512, 64 * 1024);
  EXPECT_EQ(ReadFile(tmp.File(u"copy")), ReadFile(src));
}

}  // namespace
}  // namespace qiv
