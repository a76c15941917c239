/*
 * Tests the standard ASCII85 codec against known encoder outputs, round trips on both encoder
 * kernels, and each decoder result code, all through string streams.
 */
#include "qiv/dstruct/ascii85_adobe.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "qiv/dstruct/cpu_dispatch.h"

namespace qiv {
namespace {

std::string Encode(const std::string& bytes) {
  TStringStream in(bytes), out;
  EncodeASCII85Adobe(in, out);
  return out.DataString();
}

// Returns the bytes together with the result, so output kept before an error can be checked.
std::pair<std::string, int32_t> Decode(const std::string& text) {
  TStringStream in(text), out;
  const int32_t result = DecodeASCII85Adobe(in, out);
  return {out.DataString(), result};
}

// Known outputs of standard encoders.
TEST(Ascii85Adobe, MatchesStandardEncoders) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"", "<~~>"},
      {std::string(4, '\0'), "<~z~>"},
      {std::string(5, '\0'), "<~z!!~>"},
      {"A", "<~5l~>"},
      {"Man is distinguished", "<~9jqo^BlbD-BleB1DJ+*+F(f,q~>"},
      {"hello world!!", "<~BOu!rD]j7BEbo80+T~>"},
      {"\xff\xff\xff\xff", "<~s8W-!~>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(c.bytes), c.text) << c.text;
    EXPECT_EQ(Decode(c.text), std::make_pair(c.bytes, kA85AdobeOk)) << c.text;
  }
}

TEST(Ascii85Adobe, RoundTripsEveryLengthOnBothKernels) {
  std::mt19937 rng(7);
  // Each length runs once with the dispatched kernel and once with the portable one.
  for (bool portable : {false, true}) {
    detail::ForcePortableKernels(portable);
    // Lengths cover every tail size, and 49153 and 100003 go past the 48 KiB encoder block.
    for (size_t n : {1u, 2u, 3u, 4u, 5u, 1000u, 49153u, 100003u}) {
      std::string bytes(n, '\0');
      // About a third of the bytes are zero, so 'z' groups occur.
      for (char& b : bytes) b = static_cast<char>(rng() % 3 == 0 ? 0 : rng());
      EXPECT_EQ(Decode(Encode(bytes)), std::make_pair(bytes, kA85AdobeOk)) << n;
    }
  }
  // Restores normal dispatch for later tests.
  detail::ForcePortableKernels(false);
}

TEST(Ascii85Adobe, SkipsBlanksAndReportsBadText) {
  EXPECT_EQ(Decode(" <~9jq\to^\r\nBl bD-BleB1DJ+*+F(f,q ~>"),
            std::make_pair(std::string("Man is distinguished"), kA85AdobeOk));
  // The leading "<~" is optional.
  EXPECT_EQ(Decode("9jqo^~>"), std::make_pair(std::string("Man "), kA85AdobeOk));
  EXPECT_EQ(Decode("<~9jqo^").second, kA85AdobeNoEndMark);
  // Decoding stops at 'v', keeping "Man ".
  EXPECT_EQ(Decode("<~9jqo^v~>"), std::make_pair(std::string("Man "), kA85AdobeBadDigit));
  EXPECT_EQ(Decode("<~9jqzo~>").second, kA85AdobeZInGroup);
  EXPECT_EQ(Decode("<~uuuuu~>").second, kA85AdobeOverflow);
  // A final lone digit is an error, but the whole group before it is kept.
  EXPECT_EQ(Decode("<~9jqo^B~>"), std::make_pair(std::string("Man "), kA85AdobeLoneDigit));
  // A '~' must be followed by '>'.
  EXPECT_EQ(Decode("<~9j~x").second, kA85AdobeBadDigit);
}

}  // namespace
}  // namespace qiv
