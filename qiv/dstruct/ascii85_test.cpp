#include "qiv/dstruct/ascii85.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "qiv/dstruct/ascii85_kernels.h"

namespace qiv {
namespace {

std::string Encode(const std::string& bytes) {
  TStringStream in(bytes), out;
  EncodeASCII85(in, out);
  return out.DataString();
}

struct Decoded {
  std::string Bytes;
  int32_t Result;
};

Decoded Decode(const std::string& text) {
  TStringStream in(text), out;
  const int32_t result = DecodeASCII85(in, out);
  return {out.DataString(), result};
}

TEST(Ascii85, EncodesGroupsShortGroupsAndZeroGroups) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", "~>"},
      {std::string(4, '\0'), "z~>"},
      {"A", "!b~>"},
      {"Man ", "9jqo^~>"},
      {"\xFF\xFF\xFF\xFF", "s8W-!~>"},
      {std::string(8, '\0') + "A", "zz!b~>"},
      // A short final group is its own value (no zero filling), and never 'z'.
      {std::string(1, '\0'), "!!~>"},
      {"Man a", "9jqo^\"-~>"},
      {"\xFF\xFF\xFF", "<<*!~>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Encode(c.bytes), c.text);
    const Decoded d = Decode(c.text);
    EXPECT_EQ(d.Bytes, c.bytes);
    EXPECT_EQ(d.Result, 0);
  }
}

TEST(Ascii85, RoundTripsEveryLengthAndLargeInputs) {
  std::mt19937 rng(5);
  for (size_t len : {1u, 2u, 3u, 5u, 6u, 7u, 13u, 49151u, 49152u, 49153u, 200003u}) {
    std::string bytes(len, '\0');
    // Mostly random, with runs of zeros so that 'z' groups occur too.
    for (auto& b : bytes) b = static_cast<char>(rng() % 3 == 0 ? 0 : rng());
    const Decoded d = Decode(Encode(bytes));
    EXPECT_EQ(d.Bytes, bytes) << len;
    EXPECT_EQ(d.Result, 0) << len;
  }
}

// The vector path must write exactly what the portable one writes, including
// zero groups inside a step of eight, values at the ends of the range and
// group counts that leave a tail.
TEST(Ascii85, VectorEncoderAgreesWithThePortableOne) {
  if (!detail::HaveAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(85);
  std::vector<uint8_t> in(4 * 1000);
  for (auto& b : in) b = static_cast<uint8_t>(rng());
  for (size_t i = 0; i < 16; ++i) in[i] = 0xFF;  // 85^5 - 1 neighbourhood
  for (size_t i = 40; i < 44; ++i) in[i] = 0;    // one 'z' inside a step
  for (size_t i = 64; i < 96; ++i) in[i] = 0;    // a whole step of 'z'
  in[200] = in[201] = in[202] = 0, in[203] = 1;  // the smallest non-zero group
  for (size_t groups : {0u, 1u, 7u, 8u, 9u, 17u, 1000u}) {
    std::vector<uint8_t> a(5 * groups + 8), b(5 * groups + 8);
    const size_t na = detail::EncodeASCII85GroupsPortable(in.data(), groups, a.data()) - a.data();
    const size_t nb = detail::EncodeASCII85GroupsAvx2(in.data(), groups, b.data()) - b.data();
    ASSERT_EQ(na, nb) << groups;
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + na, b.begin())) << groups;
  }
}

TEST(Ascii85, SkipsLineBreaksAnywhere) {
  const std::string text = Encode(std::string("Man is distinguished\0\0\0\0!", 25));
  std::string broken;
  for (size_t i = 0; i < text.size(); ++i) broken += text.substr(i, 1) + (i % 2 ? "\r\n" : "\n");
  const Decoded d = Decode(broken);
  EXPECT_EQ(d.Bytes, Decode(text).Bytes);
  EXPECT_EQ(d.Result, 0);
}

TEST(Ascii85, ReportsBadDigitsButKeepsDecoding) {
  const struct {
    std::string text;
    int32_t result;
    size_t bytes;
  } cases[] = {
      {"9jq o^9jqo^~>", -1, 8},    // a blank is no digit
      {"9jqz^~>", -2, 4},          // 'z' only stands alone between groups
      {"9jqz^9j\x80o^~>", -1, 8},  // the last event decides
      {"9j\x80o^9jqz^~>", -2, 8},
      {"uuuuu~>", -1, 4},  // more than 32 bits
      {"uu~>", -1, 1},     // more than one byte
      {"s8W-!~>", 0, 4},
      // A '~' ends the text inside its group; the last one there sets the
      // digits, so one without '>' before it is itself a bad digit.
      {"!~!~>", -1, 2},
      {"9jqo^!!~!!~>", 0, 5},
      {"9jqo^!!~\n!~!~>", -1, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Decoded d = Decode(c.text);
    EXPECT_EQ(d.Result, c.result);
    EXPECT_EQ(d.Bytes.size(), c.bytes);
  }
}

TEST(Ascii85, StopsAtTheEndMark) {
  TStringStream in(std::string("9jqo^!b~>rest")), out;
  EXPECT_EQ(DecodeASCII85(in, out), 0);
  EXPECT_EQ(out.DataString(), "Man A");
  EXPECT_EQ(in.Position(), 9);

  // Without the end mark the text ends with the source; a final group of k
  // digits still gives k - 1 bytes.
  EXPECT_EQ(Decode("9jqo^!b").Bytes, "Man A");
  EXPECT_EQ(Decode("9jqo^!").Bytes, "Man ");
  EXPECT_EQ(Decode("~>9jqo^").Bytes, "");
}

}  // namespace
}  // namespace qiv
