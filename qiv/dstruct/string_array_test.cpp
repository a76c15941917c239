#include "qiv/dstruct/string_array.h"

#include <gtest/gtest.h>

#include "qiv/platform/text.h"
#include "qiv/qivbase/errors.h"

namespace qiv {
namespace {

// Reads the whole table row by row as "a|b;c|d" (columns 0..n).
std::string Dump(const TStringArray& t) {
  std::string s;
  for (int32_t r = 1; r <= t.NrOfRows(); ++r) {
    if (r > 1) s += ';';
    for (int32_t c = 0; c <= t.NrOfColumns(); ++c) {
      if (c > 0) s += '|';
      s += t.GetString(c, r);
    }
  }
  return s;
}

TEST(StringArray, NewTableAndOutOfRangeAccess) {
  TStringArray t(nullptr);
  int changes = 0;
  t.SetOnChange([&](TObject*) { ++changes; });
  EXPECT_EQ(t.NrOfColumns(), 1);
  EXPECT_EQ(t.NrOfRows(), 1);
  EXPECT_EQ(t.NumBuffers(), 1);
  EXPECT_EQ(t.AllocatedRows(), 10);
  EXPECT_EQ(t.GetString(0, 1), "");
  EXPECT_EQ(t.GetString(1, 1), "");
  for (auto [c, r] : {std::pair{2, 1}, {-1, 1}, {1, 0}, {1, 2}}) {
    t.SetString(c, r, "x");
    EXPECT_EQ(t.GetString(c, r), "");
  }
  t.SetRowAttrib(2, 5);
  t.SetColAttrib(0, 5);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(t.GetRowAttrib(2), 0);
  EXPECT_EQ(t.GetColAttrib(0), 0);
  t.SetString(0, 1, "zero");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(t.GetString(0, 1), "zero");
}

TEST(StringArray, PoolReusesSpaceAndFillsBlocksFirstFit) {
  TStringArray t(nullptr);
  t.SetString(1, 1, "abc");
  EXPECT_EQ(t.FirstFreeOffset(1), 5);
  t.SetString(1, 1, "ab");  // shorter: in place
  EXPECT_EQ(t.FirstFreeOffset(1), 5);
  EXPECT_EQ(t.GetString(1, 1), "ab");
  t.SetString(1, 1, "abcd");  // longer than the 3 bytes first stored: new space
  EXPECT_EQ(t.FirstFreeOffset(1), 10);

  // Fill block 1 with 255-byte texts until the next one no longer fits:
  // a text of length L fits while L < 32768 - firstfree.
  TStringArray u(nullptr);
  u.Resize(1, 200);
  const std::string big(255, 'x');
  int32_t r = 1;
  while (255 < 32768 - u.FirstFreeOffset(1)) u.SetString(1, r++, big);
  EXPECT_EQ(u.NumBuffers(), 1);
  const int32_t q = u.FirstFreeOffset(1);
  u.SetString(1, r, big);
  EXPECT_EQ(u.NumBuffers(), 2);
  EXPECT_EQ(u.FirstFreeOffset(2), 255 + 2);
  // A short text still goes into the gap at the end of block 1.
  const std::string shortText(static_cast<size_t>(32767 - q), 's');
  u.SetString(0, 1, shortText);
  EXPECT_EQ(u.FirstFreeOffset(1), 32768);
  EXPECT_EQ(u.GetString(0, 1), shortText);
  EXPECT_EQ(u.GetString(1, r), big);
}

TEST(StringArray, LongTextsAreCutAt255Bytes) {
  TStringArray t(nullptr);
  t.SetString(1, 1, std::string(300, 'y'));
  EXPECT_EQ(t.GetString(1, 1), std::string(255, 'y'));
}

TEST(StringArray, TextCellsConvertWithoutSilentLoss) {
  TStringArray t(nullptr);
  t.Resize(2, 2);
  int changes = 0;
  t.SetOnChange([&](TObject*) { ++changes; });
  // UTF-16 text is stored as Windows-1252 bytes and read back as it was.
  t.SetString(1, 1, U("temp °C"));
  t.SetText(2, 1, U("5 €"));
  EXPECT_EQ(t.GetString(1, 1),
            "temp \xB0"
            "C");
  EXPECT_EQ(t.GetText(1, 1), U("temp °C"));
  EXPECT_EQ(t.GetText(2, 1), U("5 €"));
  EXPECT_EQ(t.GetText(9, 9), u"");
  int32_t col = 0, row = 0;
  EXPECT_TRUE(t.FindCellExact(U("5 €"), true, -1, -1, -1, -1, col, row));
  EXPECT_EQ(changes, 2);
  // What a cell cannot hold raises and leaves the cell as it was.
  const String tooLong(256, u'x');
  for (const String& bad : {U("x\u4E2D"), tooLong, String{u'a', 0xD800}}) {
    EXPECT_THROW(t.SetString(1, 1, bad), EConvertError);
    EXPECT_THROW(t.SetText(2, 2, bad), EConvertError);
    EXPECT_THROW(t.Fill(bad), EConvertError);
  }
  EXPECT_EQ(t.GetText(1, 1), U("temp °C"));
  EXPECT_EQ(changes, 2);
  try {
    t.SetText(1, 1, tooLong);
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"Text of 256 characters does not fit a cell of 255");
  }
  t.SetText(1, 1, String(255, u'y'));
  EXPECT_EQ(t.GetString(1, 1), std::string(255, 'y'));
  t.Fill(U("ä"));
  EXPECT_EQ(Dump(t), "\xE4|\xE4|\xE4;\xE4|\xE4|\xE4");
}

TEST(StringArray, PoolRefusesToGrowPastTheBlockLimit) {
  detail::TCellPool pool(2);
  const std::string big(255, 'p');
  uint32_t last = 0;
  int stored = 0;
  while ((last = pool.Store(0, big)) != 0) ++stored;
  EXPECT_EQ(pool.NumBlocks(), 2);
  EXPECT_EQ(stored, 2 * 127);  // 127 texts of 256 bytes leave no room for another
  // The refused store changed nothing; texts that fit still go in.
  EXPECT_EQ(pool.FirstFree(2), 127 * 256 + 1);
  EXPECT_NE(pool.Store(0, ""), 0u);
}

TEST(StringArray, GarbageCollectionKeepsTextsAndPacksBlocks) {
  TStringArray t(nullptr);
  // Enough rows for dozens of blocks, so that the blocks are packed in
  // several batches.
  constexpr int32_t kRows = 3000;
  t.Resize(3, kRows);
  // Grow every text a few times so that dead space piles up in all blocks.
  for (int len = 10; len <= 80; len += 35)
    for (int32_t c = 0; c <= 3; ++c)
      for (int32_t r = 1; r <= kRows; ++r)
        t.SetString(c, r, std::string(static_cast<size_t>(len + (c * 7 + r) % 13), char('a' + c)));
  t.Sort(1, 0, false);  // the pending order must not matter
  const std::string before = Dump(t);
  const int32_t blocks = t.NumBuffers();
  ASSERT_GT(blocks, 32);
  t.GarbageCollection();
  EXPECT_EQ(Dump(t), before);
  EXPECT_EQ(t.NumBuffers(), blocks);
  int64_t total = 0;
  for (int32_t b = 1; b <= blocks; ++b) total += t.FirstFreeOffset(b) - 1;
  int64_t texts = 0;
  for (int32_t c = 0; c <= 3; ++c)
    for (int32_t r = 1; r <= kRows; ++r)
      texts += static_cast<int64_t>(t.GetString(c, r).size()) + 1;
  EXPECT_EQ(total, texts);
  // The packed blocks take new texts after the kept ones.
  t.SetString(2, 2, std::string(200, 'z'));
  EXPECT_EQ(t.GetString(2, 2), std::string(200, 'z'));
}

TEST(StringArray, ResizeAllocatesInStepsAndClearsEnteringCells) {
  TStringArray t(nullptr);
  int changes = 0;
  t.SetOnChange([&](TObject*) { ++changes; });
  EXPECT_TRUE(t.Resize(3, 25));
  EXPECT_EQ(t.AllocatedRows(), 30);
  EXPECT_TRUE(t.Resize(3, 30));
  EXPECT_EQ(t.AllocatedRows(), 30);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(t.Resize(3, 30));
  EXPECT_EQ(changes, 2) << "same size: no notification";
  EXPECT_FALSE(t.Resize(0, 5));
  EXPECT_FALSE(t.Resize(3, -1));
  EXPECT_EQ(t.NrOfColumns(), 3);
  EXPECT_EQ(changes, 2);

  t.SetString(3, 30, "corner");
  t.SetString(3, 2, "kept");
  t.SetRowAttrib(30, 7);
  t.SetColAttrib(3, 9);
  t.SetNrOfRows(5);  // shrink within the allocation
  t.SetNrOfRows(30);
  EXPECT_EQ(t.GetString(3, 30), "");
  EXPECT_EQ(t.GetRowAttrib(30), 0);
  EXPECT_EQ(t.GetString(3, 2), "kept");
  t.SetString(3, 30, "corner");
  t.SetNrOfColumns(2);  // reallocation with fewer rows than before
  t.SetNrOfRows(5);
  t.SetNrOfColumns(3);
  t.SetNrOfRows(30);
  EXPECT_EQ(t.GetString(3, 30), "");
  EXPECT_EQ(t.GetString(3, 2), "");
  EXPECT_EQ(t.GetColAttrib(3), 0);
  EXPECT_EQ(t.AddRow(), 31);
  EXPECT_EQ(t.AllocatedRows(), 40);
}

TEST(StringArray, NumericCells) {
  TStringArray t(nullptr);
  t.Resize(2, 4);
  struct Case {
    const char* text;
    double number;
    int32_t integer;
  } cases[] = {{" 3,5 ", 3.5, 4},
               {"", 0, 0},
               {"   ", 0, 0},
               {"2.5", 2.5, 2},
               {"-2.5", -2.5, -2},
               {"-1e12", -1e12, -2147483647},
               {"1e12", 1e12, 2147483647},
               {"+7", 7, 7},
               {".5", 0.5, 0}};
  for (const Case& k : cases) {
    t.SetString(1, 1, k.text);
    EXPECT_DOUBLE_EQ(t.GetAsNumber(1, 1), k.number) << k.text;
    EXPECT_EQ(t.GetAsInteger(1, 1), k.integer) << k.text;
  }
  t.SetString(2, 4, "3.5x");
  try {
    t.GetAsNumber(2, 4);
    FAIL() << "no error";
  } catch (const EQIVDStructError& e) {
    EXPECT_EQ(e.Message(), u"Class TStringArray: invalid numeric string: [2,4]: 3.5x");
  }
  for (const char* bad : {"\t1", "1 2", "nan", "inf", "0x10", "1e999", "--1"}) {
    t.SetString(1, 1, bad);
    EXPECT_THROW(t.GetAsInteger(1, 1), EQIVDStructError) << bad;
  }
}

TEST(StringArray, FillClearAndEmptinessTests) {
  TStringArray t(nullptr);
  t.Resize(2, 3);
  int changes = 0;
  t.SetOnChange([&](TObject*) { ++changes; });
  t.Fill("ab");
  EXPECT_EQ(changes, 9);
  EXPECT_EQ(Dump(t), "ab|ab|ab;ab|ab|ab;ab|ab|ab");
  for (int i = 0; i < 3000; ++i) t.SetString(1, 1, std::string(static_cast<size_t>(i % 200), 'q'));
  ASSERT_GT(t.NumBuffers(), 1);
  t.SetRowAttrib(2, 1);
  t.SetColAttrib(2, 1);
  t.Sort(1, 0, true);
  changes = 0;
  t.Fill("");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Dump(t), "||;||;||");
  EXPECT_EQ(t.NumBuffers(), 1);
  EXPECT_EQ(t.FirstFreeOffset(1), 1);
  EXPECT_EQ(t.GetRowAttrib(2), 0);
  EXPECT_EQ(t.GetColAttrib(2), 0);
  EXPECT_EQ(t.NrOfRows(), 3);

  t.SetString(1, 1, "   ");
  t.SetString(0, 2, "only column 0");
  EXPECT_TRUE(t.ColumnEmpty(1));
  EXPECT_FALSE(t.ColumnEmpty(0));
  EXPECT_TRUE(t.ColumnEmpty(7));
  EXPECT_TRUE(t.RowEmpty(2));
  t.SetString(2, 2, " x");
  EXPECT_FALSE(t.RowEmpty(2));
  EXPECT_FALSE(t.ColumnEmpty(2));
}

// Fixture: four rows "d","b","c","a" with attributes 1..4, sorted ascending
// (pending order a,b,c,d = physical 4,2,3,1).
class SortedRows : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Resize(2, 4);
    const char* keys[] = {"d", "b", "c", "a"};
    for (int32_t r = 1; r <= 4; ++r) {
      t.SetString(1, r, keys[r - 1]);
      t.SetString(0, r, std::to_string(r));
      t.SetRowAttrib(r, static_cast<uint8_t>(r));
    }
    t.Sort(1, 0, true);
  }
  std::string Column(int32_t c) const {
    std::string s;
    for (int32_t r = 1; r <= t.NrOfRows(); ++r)
      s += t.GetString(c, r).empty() ? "_" : t.GetString(c, r);
    return s;
  }
  TStringArray t{nullptr};
};

TEST_F(SortedRows, InsertAndRemoveKeepThePendingOrder) {
  ASSERT_EQ(Column(1), "abcd");
  t.InsertRow(2);
  EXPECT_EQ(Column(1), "a_bcd");
  EXPECT_EQ(Column(0), "4_231");
  EXPECT_EQ(t.GetRowAttrib(2), 0);
  EXPECT_EQ(t.GetRowAttrib(3), 2);
  t.RemoveRow(1);
  EXPECT_EQ(Column(1), "_bcd");
  t.RemoveRow(4);
  EXPECT_EQ(Column(1), "_bc");
  EXPECT_EQ(t.GetRowAttrib(3), 3);
  t.InsertRow(4);  // out of range: appending is AddRow
  t.RemoveRow(0);
  EXPECT_EQ(Column(1), "_bc");
  // The index is still a permutation: committing shows the same rows.
  t.CommitSorting();
  EXPECT_EQ(Column(1), "_bc");
  for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(t.GetSortOrder(r), r);
}

TEST_F(SortedRows, SizeChangeRestoresPhysicalOrder) {
  t.SetNrOfRows(t.NrOfRows() + 1);
  EXPECT_EQ(Column(1), "dbca_");
}

TEST_F(SortedRows, CopyRowAndLastRowRemoval) {
  t.CopyRow(4, 1);  // logical rows: "d" onto "a"
  EXPECT_EQ(Column(1), "dbcd");
  EXPECT_EQ(t.GetRowAttrib(1), 1);
  t.CopyRow(1, 9);
  EXPECT_EQ(Column(1), "dbcd");
  TStringArray one(nullptr);
  one.SetString(0, 1, "x");
  one.SetString(1, 1, "y");
  one.SetRowAttrib(1, 3);
  one.RemoveRow(1);
  EXPECT_EQ(one.NrOfRows(), 1);
  EXPECT_EQ(one.GetString(0, 1), "");
  EXPECT_EQ(one.GetString(1, 1), "");
  EXPECT_EQ(one.GetRowAttrib(1), 0);
}

// Row moves write each cell as SetString would, so a never-written cell that
// is moved or emptied takes its one byte of pool space like any empty text.
TEST(StringArray, RowMovesWriteCellsLikeSetString) {
  TStringArray t(nullptr);
  t.Resize(1, 2);
  t.SetString(1, 1, "ab");
  ASSERT_EQ(t.FirstFreeOffset(1), 4);
  // Row 2 to 3: two empty texts; row 1 to 2: "" and "ab"; row 1 emptied:
  // a new byte for column 0, "ab" overwritten in place.
  t.InsertRow(1);
  EXPECT_EQ(t.FirstFreeOffset(1), 4 + 2 + 1 + 3 + 1);
  EXPECT_EQ(Dump(t), "|;|ab;|");
}

}  // namespace
}  // namespace qiv

namespace qiv {
namespace {

// An unsorted table keeps no row index and no attribute storage until a sort
// or a non-zero attribute needs them; row edits must behave the same either way.
TEST(StringArray, RowEditsOnAnUnsortedTableKeepThePhysicalOrder) {
  TStringArray t(nullptr);
  t.Resize(1, 4);
  for (int32_t r = 1; r <= 4; ++r)
    t.SetString(1, r, std::string(1, static_cast<char>('a' + r - 1)));
  t.InsertRow(2);
  t.RemoveRow(4);
  t.SetRowAttrib(3, 9);
  t.InsertRow(1);
  const char* expected[] = {"", "a", "", "b", "d"};
  for (int32_t r = 1; r <= 5; ++r) {
    EXPECT_EQ(t.GetString(1, r), expected[r - 1]) << r;
    EXPECT_EQ(t.GetSortOrder(r), r) << r;
    EXPECT_EQ(t.GetRowAttrib(r), r == 4 ? 9 : 0) << r;
  }
  t.SetSortOrder(1, 2);
  t.SetSortOrder(2, 1);
  EXPECT_EQ(t.GetString(1, 1), "a");
  t.UnSort();
  EXPECT_EQ(t.GetString(1, 1), "");
}

}  // namespace
}  // namespace qiv
