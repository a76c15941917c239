/*
 * Checks the CRC-16, CRC-32 and SHA-1 routines against fixed check values, through buffers,
 * strings, streams and files, and checks the hex form of a digest. The parameterised suite sets
 * detail::ForcePortableKernels from its parameter, so both dispatch paths must reach the same
 * fixed values. The plain tests run on whatever path the switch leaves, which TearDown resets. A
 * separate test compares each accelerated loop directly with its portable loop, but only where the
 * processor reports the needed feature.
 */
#include "qiv/dstruct/checksums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "qiv/dstruct/checksum_kernels.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// Copies each char as one byte with no encoding step, so the cases below use ASCII text.
TBytes Bytes(const std::string& s) {
  return TBytes(s.begin(), s.end());
}

// A fixed seed gives the same data on every run, so a failing length or offset can be repeated;
// each byte keeps only the low 8 bits of a 32-bit draw.
TBytes RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  TBytes b(n);
  for (auto& x : b) x = static_cast<uint8_t>(rng());
  return b;
}

// Converted to UTF-8 so that it compares directly with the narrow digest literals.
std::string Hex(const TSHACode& code) {
  return StringToUtf8(SHA1DigestToHex(code));
}

// Hashes the whole vector in one Update; the stream and split-input results are compared against
// this.
TSHACode Sha1(const TBytes& b) {
  TSHA1Context ctx;
  ctx.Update(b.data(), b.size());
  return ctx.Final();
}

// Binary mode keeps newline translation from changing the bytes; the unnamed stream closes at the
// end of the statement, so the file is complete before its path is returned. An older file of the
// same name is overwritten.
std::filesystem::path TempFile(const std::string& name, const std::string& content) {
  const auto path = std::filesystem::temp_directory_path() / ("qiv_checksums_" + name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

String PathString(const std::filesystem::path& p) {
  return Utf8ToString(p.string());
}

// Runs each test once on the fastest loops and once on the portable ones.
class ChecksumsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { detail::ForcePortableKernels(GetParam()); }
  // The switch is one process-wide atomic, so it is cleared here; otherwise the portable setting
  // would carry into later tests.
  void TearDown() override { detail::ForcePortableKernels(false); }
};

TEST_P(ChecksumsTest, Crc16CheckValues) {
  const TBytes digits = Bytes("123456789");
  EXPECT_EQ(CRC16ofBuffer(digits, 9, TCRC16Mode::crcZModem), 0x31C3);
  EXPECT_EQ(CRC16ofBuffer(digits, 9, TCRC16Mode::crcCCITT), 0x29B1);
  // A zero count returns the mode's start value without reading: 0 for ZModem and 0xFFFF for
  // CCITT, as the -3 case shows too.
  EXPECT_EQ(CRC16ofBuffer(digits, 0, TCRC16Mode::crcZModem), 0);
  EXPECT_EQ(CRC16ofBuffer(digits, -3, TCRC16Mode::crcCCITT), 0xFFFF);
  // A count beyond the buffer is cut to its size.
  EXPECT_EQ(CRC16ofBuffer(digits, 1000, TCRC16Mode::crcZModem), 0x31C3);
}

TEST_P(ChecksumsTest, Crc32CheckValuesAndChaining) {
  const TBytes digits = Bytes("123456789");
  EXPECT_EQ(static_cast<uint32_t>(CRC32ofBuffer(digits, 9)), 0xCBF43926u);
  // A zero count returns 0 directly.
  EXPECT_EQ(CRC32ofBuffer(digits, 0), 0);
  // A positive count on an empty buffer is cut to 0 bytes: the register stays 0xFFFFFFFF and its
  // complement is 0.
  EXPECT_EQ(CRC32ofBuffer(TBytes{}, 5), 0);
  EXPECT_EQ(static_cast<uint32_t>(CRC32ofBuffer(digits, 1000)), 0xCBF43926u);

  const TBytes data = RandomBytes(1000, 7);
  // Chaining starts from the all-ones register (-1) and takes the complement only at the end, as
  // CRC32ofBuffer does. At 1000 bytes the buffer call may take the carry-less loop while the byte
  // steps use the table, so the two paths are checked against each other.
  int32_t crc = -1;
  for (uint8_t b : data) crc = CalcNextCRC32(b, crc);
  EXPECT_EQ(~crc, CRC32ofBuffer(data, 1000));
}

TEST_P(ChecksumsTest, Sha1KnownDigests) {
  const struct {
    std::string input;
    const char* digest;
  } cases[] = {
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
      // Lengths around the block boundaries of the final padding.
      {std::string(55, 'a'), "C1C8BBDC22796E28C0E15163D20899B65621D65A"},
      {std::string(56, 'a'), "C2DB330F6083854C99D4B5BFB6E8F29F201BE699"},
      {std::string(63, 'a'), "03F09F5B158A7A8CDAD920BDDC29B81C18A551F5"},
      {std::string(64, 'a'), "0098BA824B5C16427BD7A1122A5A442A25EC644D"},
      {std::string(65, 'a'), "11655326C708D70319BE2610E8A57D9A5B959D3B"},
      {std::string(119, 'a'), "EE971065AAA017E0632A8CA6C77BB3BF8B1DFC56"},
      {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
  };
  for (const auto& c : cases) {
    // Traces the length, since some inputs are too long to print.
    SCOPED_TRACE(c.input.size());
    TStringStream stream(c.input);
    EXPECT_EQ(Hex(SHA1FromStream(stream)), c.digest);
    // The stream must be read to its end, not only to the last full block.
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(c.input.size()));
    EXPECT_EQ(Hex(Sha1(Bytes(c.input))), c.digest);
  }
}

// Every cut from 0 to 200 is tried, including an empty first or second part. Data of 200 bytes
// spans more than three 64-byte blocks, so the cuts fall both inside blocks and on their edges.
TEST_P(ChecksumsTest, Sha1ContextGivesTheSameDigestForAnySplit) {
  const TBytes data = RandomBytes(200, 3);
  const TSHACode whole = Sha1(data);
  TSHA1Context ctx;
  for (size_t cut = 0; cut <= data.size(); ++cut) {
    ctx.Update(data.data(), cut);
    ctx.Update(data.data() + cut, data.size() - cut);
    // ASSERT ends the test at the first cut that gives a wrong digest.
    ASSERT_EQ(ctx.Final(), whole) << "cut at " << cut;  // Final also restarts the context
  }
}

// The false parameter is named Fastest and the true one Portable, matching what SetUp does with
// it.
INSTANTIATE_TEST_SUITE_P(Paths, ChecksumsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portable" : "Fastest"; });

TEST(Sha1FromString, HashesTheUtf8Form) {
  // Each of these inputs is ASCII, so its UTF-8 form is the same bytes as the narrow case above.
  EXPECT_EQ(Hex(SHA1FromString(u"abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(Hex(SHA1FromString(u"")), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  // U+00E9 takes 2 bytes in UTF-8 and U+20AC takes 3, so 5 bytes are hashed.
  EXPECT_EQ(Hex(SHA1FromString(u"\u00E9\u20AC")), "F299A77642B6437431ADA56C0643F7B8E99B5622");
}

TEST(Sha1FromStream, StartsAtTheStreamPosition) {
  TStringStream stream(std::string("xyzabc"));
  stream.SetPosition(3);
  // Only "abc" after position 3 is hashed, so the result equals the digest of "abc".
  EXPECT_EQ(Hex(SHA1FromStream(stream)), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

// Hands out its bytes in short pieces and records the largest request.
class PiecewiseStream : public TStringStream {
 public:
  using TStringStream::TStringStream;
  // Returns at most 7 bytes per call, so the hasher must keep reading after short reads. It must
  // stop only when a read gives nothing.
  int64_t Read(void* buffer, int64_t count) override {
    LargestRequest = std::max(LargestRequest, count);
    return TStringStream::Read(buffer, std::min<int64_t>(count, 7));
  }
  // The largest count any caller asked Read for.
  int64_t LargestRequest = 0;
};

TEST(Sha1FromStream, ReadsFixedBlocksUntilAReadGivesNothing) {
  PiecewiseStream stream(std::string(5000, 'a'));
  const TBytes bytes(5000, 'a');
  EXPECT_EQ(SHA1FromStream(stream), Sha1(bytes));
  // 5000 bytes at 7 per read take 715 reads with data, the last of them 2 bytes, and then one
  // empty read.
  EXPECT_EQ(stream.Position(), 5000);
  EXPECT_LE(stream.LargestRequest, 1024);
}

TEST(ChecksumFiles, CrcAndSha1OfFiles) {
  const auto digits = TempFile("digits", "123456789");
  const auto empty = TempFile("empty", "");
  const auto missing = std::filesystem::temp_directory_path() / "qiv_checksums_missing";
  // Removed first so that a file left over from an earlier run cannot make the path exist.
  std::filesystem::remove(missing);

  EXPECT_EQ(static_cast<uint32_t>(CalcCRC32ofFile(PathString(digits))), 0xCBF43926u);
  // An empty file leaves the register at all ones, whose complement is 0. It therefore gives the
  // same result as a missing file.
  EXPECT_EQ(CalcCRC32ofFile(PathString(empty)), 0);
  EXPECT_EQ(CalcCRC32ofFile(PathString(missing)), 0);
  // A directory also gives 0, whether the open fails or nothing is read.
  EXPECT_EQ(CalcCRC32ofFile(PathString(std::filesystem::temp_directory_path())), 0);

  EXPECT_EQ(Hex(SHA1FromFile(PathString(digits))), "F7C3BC1D808E04732ADF679965CCC34CA7AE3441");
  // Unlike the CRC routine, SHA1FromFile reports a missing file by throwing.
  EXPECT_THROW(SHA1FromFile(PathString(missing)), EFOpenError);
  std::filesystem::remove(digits);
  std::filesystem::remove(empty);
}

TEST(Sha1DigestToHex, UpperCaseDigitsHighNibbleFirst) {
  TSHACode code{};
  code[0] = 0x0F;
  code[1] = 0xA0;
  code[19] = 0xFF;
  // Each byte becomes two upper-case digits, high nibble first: 0x0F gives "0F" and 0xA0 gives
  // "A0". The zero bytes give "00", for 40 digits in all.
  EXPECT_EQ(SHA1DigestToHex(code), u"0FA00000000000000000000000000000000000FF");
}

// Every accelerated loop against the portable one, over lengths that cover
// each fold and tail case and over unaligned starts.
TEST(ChecksumKernels, AcceleratedLoopsMatchThePortableOnes) {
  // The extra 64 bytes keep the reads in range at offset 7 with length 700.
  const TBytes data = RandomBytes(4096 + 64, 11);
  for (size_t offset : {0u, 1u, 7u}) {
    // Every length below 300 is tested, so every remainder of the 16-byte and 64-byte steps is
    // covered. Lengths from 300 up are tested in steps of 37.
    for (size_t len = 0; len <= 700; len += (len < 300 ? 1 : 37)) {
      const uint8_t* p = data.data() + offset;
      SCOPED_TRACE(testing::Message() << "offset " << offset << " len " << len);
      // The start value changes with len, so the loops are not only checked from one register.
      const uint32_t seed = 0xFFFFFFFFu ^ static_cast<uint32_t>(len * 2654435761u);
      if (detail::HaveCarrylessMultiply()) {
        ASSERT_EQ(detail::CRC32UpdateClmul(seed, p, len),
                  detail::CRC32UpdatePortable(seed, p, len));
      }
      // This comparison needs no processor feature, so it runs everywhere.
      ASSERT_EQ(detail::CRC16UpdateSliced(static_cast<uint16_t>(seed), p, len),
                detail::CRC16UpdateBytewise(static_cast<uint16_t>(seed), p, len));
    }
  }
  if (detail::HaveCarrylessMultiply()) {
    // A longer run from an aligned start, with a start value other than all ones.
    EXPECT_EQ(detail::CRC32UpdateClmul(0x12345678u, data.data(), 4096),
              detail::CRC32UpdatePortable(0x12345678u, data.data(), 4096));
  }

  if (detail::HaveShaInstructions()) {
    for (size_t blocks = 1; blocks <= 9; ++blocks) {
      uint32_t a[5] = {1, 2, 3, 4, 5}, b[5] = {1, 2, 3, 4, 5};
      // The input starts at offset 3, so the block loads are unaligned. The state starts from
      // arbitrary words, and 1 to 9 blocks are compressed.
      detail::SHA1CompressShaNi(a, data.data() + 3, blocks);
      detail::SHA1CompressPortable(b, data.data() + 3, blocks);
      ASSERT_TRUE(std::equal(a, a + 5, b)) << blocks << " blocks";
    }
  }
}

}  // namespace
}  // namespace qiv
