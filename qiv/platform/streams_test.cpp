/*
 * Runs the shared read, write, seek and size checks over a memory, string and file stream through
 * one parameterized fixture, then tests each kind's own behaviour: piecewise transfers through a
 * pipe-like stream, file open errors, modes and device errors, memory-stream loading and saving,
 * byte conversion in string streams and the iostream adapters. ReadAll rewinds and reads exactly
 * Size() bytes, so it fails whenever Size and the readable bytes disagree.
 */
#include "qiv/platform/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "qiv/platform/platform_test_util.h"

namespace qiv {
namespace {

std::string ReadAll(TStream& s) {
  s.SetPosition(0);
  std::string out(static_cast<std::size_t>(s.Size()), '\0');
  s.ReadBuffer(out.data(), static_cast<int64_t>(out.size()));
  return out;
}

// The behaviour every seekable stream shares, run over each kind.
class SeekableStreamTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Each parameter matches one branch; the file stream is opened with fmCreate, so it starts empty
  // and readable as well as writable.
  void SetUp() override {
    const std::string kind = GetParam();
    if (kind == "memory") FStream = std::make_unique<TMemoryStream>();
    if (kind == "string") FStream = std::make_unique<TStringStream>();
    if (kind == "file") FStream = std::make_unique<TFileStream>(FDir.File(u"s.bin"), fmCreate);
  }
  // Declared before FStream, so the stream is destroyed, closing its file, before FDir is.
  testutil::TempDir FDir;
  std::unique_ptr<TStream> FStream;
};

TEST_P(SeekableStreamTest, ReadsWhatWasWritten) {
  TStream& s = *FStream;
  EXPECT_EQ(s.Write("hello", 5), 5);
  EXPECT_EQ(s.Position(), 5);
  EXPECT_EQ(s.Size(), 5);
  s.SetPosition(1);
  char buf[8] = {};
  EXPECT_EQ(s.Read(buf, 8), 4);  // a short read returns what there is
  EXPECT_EQ(std::string(buf, 4), "ello");
  // At the end a read gives 0; negative counts move nothing and leave the size at 5.
  EXPECT_EQ(s.Read(buf, 8), 0);
  EXPECT_EQ(s.Read(buf, -3), 0);
  EXPECT_EQ(s.Write("x", -1), 0);
  EXPECT_EQ(s.Size(), 5);
}

TEST_P(SeekableStreamTest, ShortTransfersRaise) {
  TStream& s = *FStream;
  s.WriteBuffer("abc", 3);
  // Two bytes remain from position 1, so the four-byte ReadBuffer gets 2 and then 0, and raises.
  s.SetPosition(1);
  char buf[4];
  try {
    s.ReadBuffer(buf, 4);
    FAIL() << "no exception";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), u"Stream read error");
  }
  s.ReadBuffer(buf, 0);  // nothing asked, nothing raised
  s.ReadBuffer(buf, -1);
}

// A stream that moves at most three bytes per call, like a pipe.
class TPieceStream : public TStream {
 public:
  int64_t Read(void* buffer, int64_t count) override {
    const int64_t n = std::min<int64_t>({count, 3, static_cast<int64_t>(FData.size() - FPos)});
    FData.copy(static_cast<char*>(buffer), static_cast<size_t>(n), FPos);
    FPos += static_cast<size_t>(n);
    return n;
  }
  int64_t Write(const void* buffer, int64_t count) override {
    const int64_t n = std::min<int64_t>(count, 3);
    FData.append(static_cast<const char*>(buffer), static_cast<size_t>(n));
    return n;
  }
  // Seek returns -1, so Size would report -1 and CopyFrom would copy this stream until it runs
  // dry.
  int64_t Seek(int64_t, TSeekOrigin) override { return -1; }
  void SetSize(int64_t) override {}

 private:
  std::string FData;
  size_t FPos = 0;
};

TEST(TStream, BufferTransfersGatherPieces) {
  TPieceStream s;
  // Eight bytes go in as 3 + 3 + 2 and come out the same way; once all are read, a one-byte
  // ReadBuffer gets 0 and raises.
  s.WriteBuffer("abcdefgh", 8);
  char buf[8];
  s.ReadBuffer(buf, 8);
  EXPECT_EQ(std::string(buf, 8), "abcdefgh");
  EXPECT_THROW(s.ReadBuffer(buf, 1), EReadError);
}

TEST_P(SeekableStreamTest, SeekClampsBeforeStartAndAllowsPastEnd) {
  TStream& s = *FStream;
  s.WriteBuffer("abcd", 4);
  // From position 4, -10 clamps to 0; from the end 4, -1 gives 3 and +2 gives 6, so writing there
  // makes bytes 4 and 5 zero.
  EXPECT_EQ(s.Seek(-10, TSeekOrigin::soCurrent), 0);
  EXPECT_EQ(s.Seek(-1, TSeekOrigin::soEnd), 3);
  EXPECT_EQ(s.Seek(2, TSeekOrigin::soEnd), 6);
  s.WriteBuffer("Z", 1);  // the gap is filled with zero bytes
  EXPECT_EQ(ReadAll(s), std::string("abcd\0\0Z", 7));
}

TEST_P(SeekableStreamTest, SetSizeTruncatesAndExtends) {
  TStream& s = *FStream;
  s.WriteBuffer("abcdef", 6);
  // Position 6 is past the new end 3, so each stream pulls it back.
  s.SetSize(3);
  EXPECT_EQ(s.Size(), 3);
  EXPECT_LE(s.Position(), 3);
  s.SetSize(5);
  EXPECT_EQ(ReadAll(s), std::string("abc\0\0", 5));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeekableStreamTest, ::testing::Values("memory", "string", "file"));

TEST(FileStream, OpenErrorsNameTheFileAndReason) {
  testutil::TempDir dir;
  const String missing = dir.File(u"missing.bin");
  try {
    TFileStream f(missing, fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& e) {
    // The reason is the C library's text for ENOENT.
    EXPECT_EQ(e.Message(), u"Cannot open file \"" + missing + u"\". No such file or directory");
  }
  const String inMissingDir = dir.File(u"no/such.bin");
  try {
    TFileStream f(inMissingDir, fmCreate);
    FAIL() << "created a file in a missing directory";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(),
              u"Cannot create file \"" + inMissingDir + u"\". No such file or directory");
  }
  // A directory is not a file to stream, even though POSIX would open it.
  EXPECT_THROW(TFileStream(dir.Path(), fmOpenRead), EFOpenError);
}

// /proc/self/mem fails with EIO at address 0: a device error, which must not
// read as the end of the file.
TEST(FileStream, DeviceErrorsRaiseInsteadOfEndingTheFile) {
  std::unique_ptr<TFileStream> mem;
  try {
    mem = std::make_unique<TFileStream>(u"/proc/self/mem", fmOpenRead);
  } catch (const EFOpenError&) {
    GTEST_SKIP() << "/proc/self/mem cannot be opened here";
  }
  char buf[16];
  // With no byte read before the error, Read raises rather than returning a short count.
  EXPECT_THROW(mem->Read(buf, sizeof buf), EReadError);
}

TEST(FileStream, ModesControlAccessAndPersistence) {
  testutil::TempDir dir;
  const String name = dir.File(u"m.bin");
  { TFileStream(name, fmCreate | fmShareExclusive).WriteBuffer("12345", 5); }
  {
    // The share flags set no bits of mode & 3 or of fmCreate, so they change nothing.
    TFileStream rd(name, fmOpenRead | fmShareDenyNone);
    EXPECT_EQ(rd.Size(), 5);
    EXPECT_EQ(rd.Write("x", 1), 0);  // read-only handle
    EXPECT_THROW(rd.WriteBuffer("x", 1), EWriteError);
  }
  {
    TFileStream rw(name, fmOpenReadWrite);
    // Seeking to the end before writing appends, making the file 123456.
    rw.Seek(0, TSeekOrigin::soEnd);
    rw.WriteBuffer("6", 1);
  }
  TMemoryStream m;
  m.LoadFromFile(name);
  EXPECT_EQ(std::string(m.Bytes().begin(), m.Bytes().end()), "123456");
  EXPECT_EQ(m.Position(), 0);
}

TEST(MemoryStream, SavesAndCopies) {
  testutil::TempDir dir;
  TMemoryStream m;
  m.WriteBuffer("payload", 7);
  m.SaveToFile(dir.File(u"p.bin"));
  TFileStream f(dir.File(u"p.bin"), fmOpenRead);
  TStringStream s;
  EXPECT_EQ(s.CopyFrom(f, 0), 7);  // 0 copies the whole source from its start
  EXPECT_EQ(s.DataString(), "payload");
  f.SetPosition(0);
  // Only 7 bytes exist, so the known-count copy's ReadBuffer raises EReadError.
  EXPECT_THROW(s.CopyFrom(f, 8), EReadError);
  // Loading a stream from itself keeps its bytes and rewinds it.
  m.LoadFromStream(m);
  EXPECT_EQ(std::string(m.Bytes().begin(), m.Bytes().end()), "payload");
  EXPECT_EQ(m.Position(), 0);
}

TEST(StringStream, HoldsBytes) {
  // 0x20AC does not fit a byte and comes out as '?', while 0xE9 keeps its code.
  TStringStream s(String{u'A', 0xE9, 0x20AC});
  EXPECT_EQ(s.DataString(), "A\xE9?");
  s.Seek(0, TSeekOrigin::soEnd);
  s.WriteString("\xFF");
  EXPECT_EQ(s.DataText(), (String{u'A', 0xE9, u'?', 0xFF}));
}

TEST(StdStreamAdapters, ReadAndWriteStandardStreams) {
  std::istringstream in("abcdef");
  TStdIStreamAdapter rd(in);
  // Size seeks the istringstream to its end and back.
  EXPECT_EQ(rd.Size(), 6);
  char buf[8];
  EXPECT_EQ(rd.Read(buf, 8), 6);
  EXPECT_EQ(rd.Seek(2, TSeekOrigin::soBeginning), 2);  // still seekable after hitting the end
  EXPECT_EQ(rd.Read(buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "cd");
  EXPECT_EQ(rd.Write("x", 1), 0);

  std::ostringstream out;
  TStdOStreamAdapter wr(out);
  wr.WriteBuffer("xyz", 3);
  EXPECT_EQ(wr.Read(buf, 1), 0);
  EXPECT_EQ(out.str(), "xyz");

  TMemoryStream m;
  std::istringstream src("copied");
  TStdIStreamAdapter srcAdapter(src);
  // LoadFromStream copies through the adapter from position 0 using its seek-based Size.
  m.LoadFromStream(srcAdapter);
  EXPECT_EQ(m.Size(), 6);
}

}  // namespace
}  // namespace qiv
