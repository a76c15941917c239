/*
 * Tests both forms of ReadHeaderOfASC, from a memory stream and from a temporary file, against the
 * same inputs. Header starts every output at a sentinel value, so an output the reader leaves
 * alone shows up. ExpectHeader checks the status, both numbers and as many flags as are listed,
 * always expecting the title "Title line". The cases cover line ends, keyword faults, number
 * faults, over-long lines, endless streams and non-regular files.
 */
#include "qiv/filesys/asc_header.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <utility>

#include "qiv/filesys/filesys_test_util.h"
#include "qiv/platform/exceptions.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/streams.h"

namespace qiv {
namespace {

struct Header {
  // Sentinels: an output left unset keeps status 99, number -7 or flag true.
  int32_t status = 99;
  String first;
  int32_t n1 = -7, n2 = -7;
  bool f[4] = {true, true, true, true};
};

Header FromStream(const std::string& bytes, int64_t* endPos = nullptr) {
  TMemoryStream s;
  s.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  s.SetPosition(0);
  Header h;
  h.status = ReadHeaderOfASC(s, h.first, h.n1, h.n2, h.f[0], h.f[1], h.f[2], h.f[3]);
  // The position after the call shows where the reader left the stream.
  if (endPos != nullptr) *endPos = s.Position();
  return h;
}

Header FromFile(const std::string& bytes) {
  testutil::TempDir tmp;
  testutil::WriteFile(tmp.File(u"h.asc"), bytes);
  Header h;
  h.status =
      ReadHeaderOfASC(tmp.File(u"h.asc"), h.first, h.n1, h.n2, h.f[0], h.f[1], h.f[2], h.f[3]);
  return h;
}

void ExpectHeader(const Header& h, int32_t status, int32_t n1, int32_t n2,
                  std::initializer_list<bool> flags, const std::string& what) {
  EXPECT_EQ(h.status, status) << what;
  EXPECT_EQ(h.first, u"Title line") << what;
  EXPECT_EQ(h.n1, n1) << what;
  EXPECT_EQ(h.n2, n2) << what;
  int i = 0;
  // Only the listed flags are checked; i is incremented before the failure message is built, so
  // the reported flag number counts from 1.
  for (bool f : flags) EXPECT_EQ(h.f[i++], f) << what << " flag " << i;
}

TEST(AscHeader, SameHeaderFromFileAndStreamWithAnyLineEnd) {
  for (const char* eol : {"\n", "\r\n", "\r"}) {
    const std::string e = eol;
    // "maybe" as the fourth keyword reads as false without an error, and "40 points" shows that
    // the rest of a number line is ignored.
    const std::string text = "Title line" + e + "  12" + e + "40 points" + e +
                             "true   FALSE TRUE maybe" + e + "1 2 3" + e;
    // The data line "1 2 3" and its line end are the last 5 + e.size() bytes, so end must point at
    // the first byte of that line.
    int64_t end = 0;
    ExpectHeader(FromStream(text, &end), 0, 12, 40, {true, false, true, false}, "stream " + e);
    ExpectHeader(FromFile(text), 0, 12, 40, {true, false, true, false}, "file " + e);
    // The stream is left where the data begins.
    EXPECT_EQ(end, static_cast<int64_t>(text.size() - 5 - e.size()));
  }
}

TEST(AscHeader, KeywordFaults) {
  const std::string head = "Title line\n1\n2\n";
  // Parsing stops at "maybe": the first flag is set, the rest stay false, and the status is -3.
  ExpectHeader(FromFile(head + "true maybe TRUE TRUE\n"), -3, 1, 2, {true, false, false, false},
               "file");
  ExpectHeader(FromStream(head + "true maybe TRUE TRUE\n"), -3, 1, 2, {true, false, false, false},
               "stream");
  // Prefix matching: "TRUEX" is TRUE followed by an unknown keyword.
  ExpectHeader(FromFile(head + "TRUEX FALSE FALSE TRUE"), -3, 1, 2, {true, false}, "prefix");
  // Tabs separate keywords in files only.
  ExpectHeader(FromFile(head + "\tfalse\tfalse\tfalse\ttrue"), 0, 1, 2, {false, false, false, true},
               "tabs");
  // The stream form does not treat a tab as a separator, so the second keyword fails.
  ExpectHeader(FromStream(head + "false\tfalse false true"), -3, 1, 2, {false}, "stream tabs");
  // The fourth keyword is never an error, and missing lines read as empty.
  ExpectHeader(FromStream(head + "FALSE FALSE FALSE"), 0, 1, 2, {false, false, false, false},
               "three");
  // With only a title, both numbers scan as 0 and the empty fourth line fails at the first
  // keyword.
  ExpectHeader(FromStream("Title line"), -3, 0, 0, {false}, "truncated");
}

TEST(AscHeader, NumberFaultsInFiles) {
  // The file form rejects "abc" as an integer with -1 and returns before touching the flags.
  Header h = FromFile("Title line\nabc\n2\nTRUE TRUE TRUE TRUE\n");
  EXPECT_EQ(h.status, -1);
  EXPECT_TRUE(h.f[0] && h.f[3]);  // flags untouched
  // An empty third line gives -2, while the first number keeps its value.
  h = FromFile("Title line\n1\n\n");
  EXPECT_EQ(h.status, -2);
  EXPECT_EQ(h.n1, 1);
  String first;
  int32_t n1, n2;
  bool f1, f2, f3, f4;
  EXPECT_THROW(ReadHeaderOfASC(u"/nonexistent/h.asc", first, n1, n2, f1, f2, f3, f4), EInOutError);
}

// A stream that never ends: the same byte for ever.
class TEndlessStream : public TStream {
 public:
  // Read always delivers the full count, so only the reader's own bound can end a line or a
  // number.
  explicit TEndlessStream(char fill) : FFill(fill) {}
  int64_t Read(void* buffer, int64_t count) override {
    std::memset(buffer, FFill, static_cast<std::size_t>(count));
    FPos += count;
    return count;
  }
  int64_t Write(const void*, int64_t) override { return 0; }
  int64_t Seek(int64_t offset, TSeekOrigin origin) override {
    FPos = origin == TSeekOrigin::soCurrent ? FPos + offset : offset;
    return FPos;
  }
  void SetSize(int64_t) override {}

 private:
  char FFill;
  int64_t FPos = 0;
};

// A header line has a bound: an over-long line gives that line's status
// instead of reading on without end, from files and streams alike.
TEST(AscHeader, OverLongLinesStop) {
  const std::string longLine(kMaxAscHeaderLine + 1, 'x');
  const std::string fits(kMaxAscHeaderLine, ' ');
  // Each case puts the over-long text on a different header line and expects that line's status.
  const std::pair<std::string, int32_t> cases[] = {
      {longLine + "\n1\n2\nTRUE TRUE TRUE TRUE\n", -4},
      {"Title line\n1" + longLine + "\n2\nTRUE TRUE TRUE TRUE\n", -1},
      {"Title line\n1\n2 " + longLine + "\nTRUE TRUE TRUE TRUE\n", -2},
      {"Title line\n1\n2\nTRUE TRUE TRUE TRUE" + longLine + "\n", -3},
      {"Title line\n1\n2\n" + fits.substr(19) + "TRUE TRUE TRUE TRUE\n", 0},
  };
  for (const auto& [text, status] : cases) {
    EXPECT_EQ(FromFile(text).status, status) << text.substr(0, 20);
    EXPECT_EQ(FromStream(text).status, status) << text.substr(0, 20);
  }
  for (char fill : {'x', ' ', '\0', '7'}) {
    TEndlessStream endless(fill);
    Header h;
    h.status = ReadHeaderOfASC(endless, h.first, h.n1, h.n2, h.f[0], h.f[1], h.f[2], h.f[3]);
    EXPECT_NE(h.status, 0) << int{fill};
  }
}

TEST(AscHeader, RefusesFifosAndDevices) {
  testutil::TempDir tmp;
  const String fifo = tmp.File(u"fifo");
  // A FIFO with no writer would block an open for reading, so the reader must raise EInOutError
  // instead, as it must for /dev/zero, which never ends.
  ASSERT_EQ(::mkfifo(StringToFileName(fifo).c_str(), 0600), 0);
  Header h;
  for (const String& name : {fifo, String(u"/dev/zero")}) {
    EXPECT_THROW(ReadHeaderOfASC(name, h.first, h.n1, h.n2, h.f[0], h.f[1], h.f[2], h.f[3]),
                 EInOutError);
  }
}

}  // namespace
}  // namespace qiv
