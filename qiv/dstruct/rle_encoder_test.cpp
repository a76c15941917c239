#include "qiv/dstruct/rle_encoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace qiv {
namespace {

constexpr uint8_t M = 165;  // the run marker

// Encodes input in portions of the given size, taking each full block out when
// Encode says so, then finishes; returns everything delivered.
TBytes EncodeAll(TRLEncoder& rle, const TBytes& input, size_t portion) {
  TBytes out, block;
  for (size_t i = 0; i < input.size(); i += portion) {
    const TBytes piece(input.begin() + static_cast<long>(i),
                       input.begin() + static_cast<long>(std::min(input.size(), i + portion)));
    if (rle.Encode(piece, static_cast<int32_t>(piece.size())))
      while (rle.Pending() >= rle.BufLeng()) {
        rle.GetResult(block);
        out.insert(out.end(), block.begin(), block.begin() + rle.BufLeng());
      }
  }
  for (;;) {
    const int32_t n = rle.Finish(block);
    out.insert(out.end(), block.begin(), block.begin() + n);
    if (n < rle.BufLeng()) return out;
  }
}

TBytes DecodeAll(TRLEncoder& rle, const TBytes& coded) {
  TBytes out, block;
  for (uint8_t b : coded)
    if (rle.Decode(b)) {
      rle.GetResult(block);
      out.insert(out.end(), block.begin(), block.begin() + rle.BufLeng());
    }
  while (const int32_t n = rle.GetRest(block))
    out.insert(out.end(), block.begin(), block.begin() + n);
  return out;
}

TEST(TRLEncoder, EncodesRunsAsDescribed) {
  const struct {
    TBytes input;
    TBytes coded;
  } cases[] = {
      {{}, {M, 0, 0}},
      {{'A', 'A', 'A', 'A'}, {M, 4, 'A'}},
      {{'A', 'B'}, {'A', M, 1, 'B'}},
      {{'A', 'A', 'B'}, {'A', 'A', M, 1, 'B'}},
      {{M, 'B'}, {M, 1, M, M, 1, 'B'}},
      {{M, M, 'B', 'B', 'B', 'C'}, {M, 2, M, M, 3, 'B', M, 1, 'C'}},
      {TBytes(300, 'b'), {M, 255, 'b', M, 45, 'b'}},
      {TBytes(255, 'b'), {M, 255, 'b', M, 0, 'b'}},
  };
  for (const auto& c : cases) {
    TRLEncoder rle(nullptr);
    EXPECT_EQ(EncodeAll(rle, c.input, 1000), c.coded);
    EXPECT_EQ(DecodeAll(rle, c.coded), c.input);
  }
}

TEST(TRLEncoder, DecodesCountZeroToNothing) {
  TRLEncoder rle(nullptr);
  EXPECT_EQ(DecodeAll(rle, {'x', M, 0, 'b', 'y'}), (TBytes{'x', 'y'}));
}

// Small block lengths, large portions and long runs once overran the fixed
// buffer; every combination must now round-trip.
TEST(TRLEncoder, RoundTripsAnyPortionAndBlockLength) {
  std::mt19937 rng(9);
  TBytes input(20000);
  for (size_t i = 0; i < input.size();) {
    const uint8_t b = rng() % 4 == 0 ? M : static_cast<uint8_t>(rng() % 3);
    for (size_t n = 1 + rng() % (rng() % 8 == 0 ? 600 : 4); n > 0 && i < input.size(); --n)
      input[i++] = b;
  }
  for (int32_t bufLeng : {1, 3, 256, 4096}) {
    for (size_t portion : {size_t{1}, size_t{7}, input.size()}) {
      SCOPED_TRACE(testing::Message() << "BufLeng " << bufLeng << " portion " << portion);
      TRLEncoder rle(nullptr);
      rle.SetBufLeng(bufLeng);
      const TBytes coded = EncodeAll(rle, input, portion);
      rle.Reset();
      EXPECT_EQ(DecodeAll(rle, coded), input);
    }
  }
}

// Decoding with the output taken out at random moments, a block or the rest at
// a time, against a plain queue of the expected bytes: every block, every
// pending count and every return value must match, however far the output
// has piled up or been drained in between.
TEST(TRLEncoder, HandsOutExactlyWhatAQueueWould) {
  std::mt19937 rng(5);
  for (int32_t bufLeng : {1, 2, 7, 300}) {
    SCOPED_TRACE(bufLeng);
    TRLEncoder rle(nullptr);
    rle.SetBufLeng(bufLeng);
    std::deque<uint8_t> want;
    TBytes block;
    const auto take = [&](int32_t n) {
      ASSERT_LE(static_cast<size_t>(n), want.size());
      for (int32_t i = 0; i < n; ++i) {
        ASSERT_EQ(block[static_cast<size_t>(i)], want.front());
        want.pop_front();
      }
    };
    for (int step = 0; step < 20000; ++step) {
      const uint32_t r = rng() % 16;
      if (r < 3) {  // a run of up to 255
        const uint8_t n = static_cast<uint8_t>(rng()), b = static_cast<uint8_t>(rng());
        rle.Decode(M);
        rle.Decode(n);
        const bool full = rle.Decode(b);
        want.insert(want.end(), n, b);
        EXPECT_EQ(full, want.size() >= static_cast<size_t>(bufLeng));
      } else if (r < 10) {
        const uint8_t b = static_cast<uint8_t>(rng() % 2 ? 'a' : 'b');
        rle.Decode(b);
        want.push_back(b);
      } else if (r < 15) {
        const bool full = want.size() >= static_cast<size_t>(bufLeng);
        rle.GetResult(block);
        if (full) take(bufLeng);
      } else {
        const int32_t n = rle.GetRest(block);
        EXPECT_EQ(n, static_cast<int32_t>(std::min(want.size(), static_cast<size_t>(bufLeng))));
        take(n);
      }
      ASSERT_EQ(rle.Pending(), static_cast<int32_t>(want.size()));
    }
  }
}

TEST(TRLEncoder, HandsOutFullBlocksThenTheRest) {
  TRLEncoder rle(nullptr);
  rle.SetBufLeng(4);
  TBytes out;
  EXPECT_FALSE(rle.Decode('a'));
  rle.GetResult(out);  // fewer than BufLeng pending: nothing happens
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(rle.Decode(M));
  EXPECT_FALSE(rle.Decode(5));
  EXPECT_TRUE(rle.Decode('b'));
  rle.GetResult(out);
  EXPECT_EQ(out, (TBytes{'a', 'b', 'b', 'b'}));
  EXPECT_EQ(rle.Pending(), 2);
  EXPECT_EQ(rle.GetRest(out), 2);
  EXPECT_EQ(TBytes(out.begin(), out.begin() + 2), (TBytes{'b', 'b'}));
  EXPECT_EQ(rle.GetRest(out), 0);
}

TEST(TRLEncoder, BlockLengthChangesAndReset) {
  TRLEncoder rle(nullptr);
  EXPECT_EQ(rle.BufLeng(), 256);
  rle.SetBufLeng(0);
  rle.SetBufLeng(-5);
  EXPECT_EQ(rle.BufLeng(), 256);

  rle.Decode('a');
  rle.SetBufLeng(2);  // discards what was pending
  EXPECT_EQ(rle.BufLeng(), 2);
  EXPECT_EQ(rle.Pending(), 0);

  rle.Decode(M);  // leaves the decoder waiting for a count
  rle.Reset();
  TBytes out;
  rle.Decode('x');
  EXPECT_EQ(rle.GetRest(out), 1);
  EXPECT_EQ(out[0], 'x');
  // Encode counts beyond the input are cut to it.
  EXPECT_FALSE(rle.Encode({'q'}, 99));
  EXPECT_EQ(rle.Finish(out), 2);
  EXPECT_EQ(TBytes(out.begin(), out.begin() + 2), (TBytes{M, 1}));
  // Later calls only deliver: with a block length below 3, a closing triple
  // per call would never let the output run dry.
  EXPECT_EQ(rle.Finish(out), 1);
  EXPECT_EQ(out[0], 'q');
  EXPECT_EQ(rle.Finish(out), 0);
}

}  // namespace
}  // namespace qiv
