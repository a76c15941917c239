#include <gtest/gtest.h>

#include <random>

#include "qiv/dstruct/string_array.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// A key function whose lower-casing matters: numbers by value, texts after.
String TestKey(const String& in) {
  return NumericSortKey(in);
}

TStringArray* MakeColumn(TStringArray& t, std::initializer_list<const char*> keys) {
  t.Resize(2, static_cast<int32_t>(keys.size()));
  int32_t r = 1;
  for (const char* k : keys) t.SetString(1, r++, k);
  return &t;
}

std::string Column(const TStringArray& t, int32_t c, const char* sep = ",") {
  std::string s;
  for (int32_t r = 1; r <= t.NrOfRows(); ++r) s += (r > 1 ? sep : "") + t.GetString(c, r);
  return s;
}

TEST(StringArraySort, LettersWithoutCaseAndCommit) {
  TStringArray t(nullptr);
  MakeColumn(t, {"B", "a", "C"});
  t.SetRowAttrib(1, 11);
  int changes = 0;
  std::vector<int32_t> progress;
  t.SetOnChange([&](TObject*) { ++changes; });
  t.SetOnPercentDone([&](TObject* s, int32_t p) {
    EXPECT_EQ(s, &t);
    progress.push_back(p);
  });
  t.Sort(1, 0, true);
  EXPECT_EQ(Column(t, 1), "a,B,C");
  EXPECT_EQ(changes, 1);
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(t.GetSortOrder(1), 2);
  EXPECT_EQ(t.GetRowAttrib(2), 11) << "the attribute travels with its row";
  t.CommitSorting();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Column(t, 1), "a,B,C");
  for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(t.GetSortOrder(r), r);
  EXPECT_EQ(t.GetRowAttrib(2), 11);
  t.Sort(1, 0, false);
  EXPECT_EQ(Column(t, 1), "C,B,a");
  t.UnSort();
  EXPECT_EQ(Column(t, 1), "a,B,C");
}

TEST(StringArraySort, SingleRowReportsOnlyStartAndEnd) {
  TStringArray t(nullptr);
  int changes = 0;
  std::vector<int32_t> progress;
  t.SetOnChange([&](TObject*) { ++changes; });
  t.SetOnPercentDone([&](TObject*, int32_t p) { progress.push_back(p); });
  t.Sort(1, 0, true);
  EXPECT_EQ(progress, (std::vector<int32_t>{0, 100}));
  EXPECT_EQ(changes, 0);
}

TEST(StringArraySort, SecondaryColumnOrdersTies) {
  TStringArray t(nullptr);
  MakeColumn(t, {"x", "y", "x", "x"});
  const char* sec[] = {"3", "1", "1", "2"};
  for (int32_t r = 1; r <= 4; ++r) t.SetString(2, r, sec[r - 1]);
  t.Sort(1, 2, true);
  EXPECT_EQ(Column(t, 1), "x,x,x,y");
  EXPECT_EQ(Column(t, 2), "1,2,3,1");
  t.Sort(1, 2, false);
  EXPECT_EQ(Column(t, 2), "1,3,2,1");
}

// The hook sees every key fetch; with it numbers can sort by value.
TEST(StringArraySort, HookRewritesKeysAndIsCalledPerComparison) {
  TStringArray t(nullptr);
  MakeColumn(t, {"10", "9", "100", "1"});
  t.Sort(1, 0, true);
  EXPECT_EQ(Column(t, 1), "1,10,100,9") << "plain text order";
  int calls = 0;
  t.SetOnBeforeSortExchange([&](TObject* s, const String& in, String& out) {
    EXPECT_EQ(s, &t);
    EXPECT_EQ(out, in);
    ++calls;
    out = String(5 - in.size(), u'0') + in;
  });
  t.UnSort();
  int comparisons = 0;
  t.SetOnPercentDone([&](TObject*, int32_t) {});
  t.Sort(1, 0, true);
  EXPECT_EQ(Column(t, 1), "1,9,10,100");
  // Comb sort over 4 rows: gaps 3, 2, 1, 1 ... each comparison fetches 2 keys.
  comparisons = calls / 2;
  EXPECT_EQ(calls % 2, 0);
  EXPECT_GE(comparisons, 1 + 2 + 3);

  // Secondary keys go through the hook only when the primaries tie.
  TStringArray u(nullptr);
  MakeColumn(u, {"a", "b"});
  u.SetString(2, 1, "s");
  std::vector<String> seen;
  u.SetOnBeforeSortExchange([&](TObject*, const String& in, String&) { seen.push_back(in); });
  u.Sort(1, 2, true);
  EXPECT_EQ(seen, (std::vector<String>{u"a", u"b"}));
  seen.clear();
  u.SetString(1, 2, "A");
  u.Sort(1, 2, true);
  // Two rows: one gap-1 pass exchanges, a second one confirms the order.
  EXPECT_EQ(seen, (std::vector<String>{u"a", u"A", u"s", u"", u"A", u"a", u"", u"s"}));
}

TEST(StringArraySort, HookExceptionLeavesAPermutation) {
  TStringArray t(nullptr);
  t.Resize(1, 50);
  for (int32_t r = 1; r <= 50; ++r) t.SetString(1, r, std::to_string((r * 37) % 50));
  int calls = 0;
  t.SetOnBeforeSortExchange([&](TObject*, const String&, String&) {
    if (++calls == 60) throw std::runtime_error("stop");
  });
  EXPECT_THROW(t.Sort(1, 0, true), std::runtime_error);
  std::vector<bool> seen(51, false);
  for (int32_t r = 1; r <= 50; ++r) seen[t.GetSortOrder(r)] = true;
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), true), 50);
  t.SetNrOfRows(50);  // no size change: keeps the order
  t.SetNrOfRows(51);
  for (int32_t r = 1; r <= 51; ++r) EXPECT_EQ(t.GetSortOrder(r), r);
}

// The prepared-key sort and the hook sort must order any table identically,
// equal keys included (the comb sort is not stable, so this checks that both
// take the same exchanges).
TEST(StringArraySort, PreparedKeysMatchTheHookPath) {
  std::mt19937 rng(7);
  const std::string alphabet = "aAbB\x80\x9f\xe9\xc9 z0";
  for (int round = 0; round < 20; ++round) {
    TStringArray fast(nullptr), slow(nullptr);
    const int32_t n = 1 + static_cast<int32_t>(rng() % 300);
    fast.Resize(2, n);
    slow.Resize(2, n);
    for (int32_t r = 1; r <= n; ++r) {
      for (int32_t c = 1; c <= 2; ++c) {
        std::string s(rng() % 12, ' ');
        for (char& ch : s) ch = alphabet[rng() % alphabet.size()];
        fast.SetString(c, r, s);
        slow.SetString(c, r, s);
      }
    }
    slow.SetOnBeforeSortExchange([](TObject*, const String&, String&) {});
    const int32_t sec = round % 3 == 0 ? 0 : 2;
    const bool asc = round % 2 == 0;
    fast.Sort(1, sec, asc);
    slow.Sort(1, sec, asc);
    for (int32_t r = 1; r <= n; ++r) ASSERT_EQ(fast.GetSortOrder(r), slow.GetSortOrder(r));
    // And the result is really ordered by the wide, lower-cased keys.
    for (int32_t r = 2; r <= n; ++r) {
      const int cmp = LowerCase(AnsiToString(fast.GetString(1, r - 1)))
                          .compare(LowerCase(AnsiToString(fast.GetString(1, r))));
      EXPECT_TRUE(asc ? cmp <= 0 : cmp >= 0);
    }
  }
}

// Keys made once per row must give the exchanges of the hook called at every
// comparison, for texts and numbers, with and without a secondary column.
TEST(StringArraySort, KeysMadeOnceMatchTheHookPath) {
  std::mt19937 rng(11);
  const char* pieces[] = {"10", "9", "-2.5", "1e3", "abc", "ABD", "", "0", "-0", "n/a", "7.25"};
  for (int round = 0; round < 12; ++round) {
    TStringArray once(nullptr), hooked(nullptr);
    const int32_t n = 1 + static_cast<int32_t>(rng() % 400);
    once.Resize(2, n);
    hooked.Resize(2, n);
    for (int32_t r = 1; r <= n; ++r) {
      for (int32_t c = 1; c <= 2; ++c) {
        const std::string s = pieces[rng() % std::size(pieces)];
        once.SetString(c, r, s);
        hooked.SetString(c, r, s);
      }
    }
    int calls = 0;
    auto key = [&calls](const String& in) {
      ++calls;
      return TestKey(in);
    };
    hooked.SetOnBeforeSortExchange(
        [](TObject*, const String& in, String& out) { out = TestKey(in); });
    const int32_t sec = round % 3 == 0 ? 0 : 2;
    const bool asc = round % 2 == 0;
    once.SortByKey(1, sec, asc, key);
    hooked.Sort(1, sec, asc);
    for (int32_t r = 1; r <= n; ++r) ASSERT_EQ(once.GetSortOrder(r), hooked.GetSortOrder(r));
    EXPECT_LE(calls, 2 * n);
  }
}

TEST(StringArraySort, NumericSortKeyOrdersNumbersBeforeTexts) {
  TStringArray t(nullptr);
  MakeColumn(t, {"10", "n/a", "-2.5", "9", "1e300", "-inf", "0", "abc"});
  t.SortByKey(1, 0, true, NumericSortKey);
  EXPECT_EQ(Column(t, 1), "-2.5,0,9,10,1e300,-inf,abc,n/a");
  EXPECT_EQ(NumericSortKey(u"-0"), NumericSortKey(u"0"));
  EXPECT_EQ(NumericSortKey(u"n/a"), u"1n/a");
}

TEST(StringArraySort, SortOrderAccess) {
  TStringArray t(nullptr);
  MakeColumn(t, {"a", "b", "c"});
  EXPECT_EQ(t.GetSortOrder(0), -1);
  EXPECT_EQ(t.GetSortOrder(4), -1);
  t.SetSortOrder(1, 4);
  t.SetSortOrder(0, 1);
  EXPECT_EQ(Column(t, 1), "a,b,c");
  t.SetSortOrder(1, 3);
  t.SetSortOrder(3, 1);
  EXPECT_EQ(Column(t, 1), "c,b,a");
  t.CommitSorting();
  EXPECT_EQ(Column(t, 1), "c,b,a");
}

// An index left as no permutation must not make two rows share their texts.
TEST(StringArraySort, CommitOfRepeatedRowsCopiesTexts) {
  TStringArray t(nullptr);
  MakeColumn(t, {"a", "b"});
  t.SetSortOrder(2, 1);
  t.CommitSorting();
  EXPECT_EQ(Column(t, 1), "a,a");
  t.SetString(1, 2, "z");
  EXPECT_EQ(Column(t, 1), "a,z");
}

// Removing the last physical row while the index shows it twice must leave
// every entry inside the table: writes through an entry past it would hide
// texts from Clear and GarbageCollection.
TEST(StringArraySort, RemovingARowShownTwiceKeepsTheIndexInRange) {
  TStringArray t(nullptr);
  MakeColumn(t, {"a", "b", "c"});
  t.SetSortOrder(2, 3);  // logical rows show physical 1, 3, 3
  t.RemoveRow(3);
  ASSERT_EQ(t.NrOfRows(), 2);
  EXPECT_EQ(t.GetSortOrder(1), 1);
  EXPECT_EQ(t.GetSortOrder(2), 2);
  EXPECT_EQ(Column(t, 1), "a,b");
  t.SetString(1, 2, "z");
  t.CommitSorting();
  EXPECT_EQ(Column(t, 1), "a,z");
  t.Clear();
  t.SetNrOfRows(3);
  EXPECT_EQ(Column(t, 1), ",,");
}

TEST(StringArraySearch, FindCellScansRowByRow) {
  TStringArray t(nullptr);
  t.Resize(2, 6);
  t.SetString(2, 1, "xabcx");
  t.SetString(0, 2, "ABC");
  t.SetString(1, 6, "abc");
  struct Case {
    const char* find;
    bool exact, matchCase;
    int32_t colLow, colHigh, rowLow, rowHigh;
    bool found;
    int32_t col, row;
  } cases[] = {
      {"abc", false, true, -1, -1, -1, -1, true, 2, 1},
      {"ABC", true, true, -1, -1, -1, -1, true, 0, 2},
      {"abc", true, false, -1, -1, -1, -1, true, 0, 2},
      {"abc", true, true, -1, -1, -1, -1, true, 1, 6},
      {"abc", false, true, -1, -1, -1, 5, true, 2, 1},  // rows 1..5
      {"abc", true, true, -1, -1, -1, 5, false, 0, 0},  // row 6 outside
      {"abc", true, true, 1, 1, 9, 2, true, 1, 6},      // clamped and swapped
      {"bc", false, true, 1, 0, 2, 6, true, 1, 6},
      {"", false, true, -1, -1, -1, -1, false, 0, 0},  // nothing contains ""
      {"", true, true, -1, -1, -1, -1, true, 0, 1},    // exact "": empty cells
      {"\u4e00", false, true, -1, -1, -1, -1, false, 0, 0},
  };
  for (const Case& k : cases) {
    int32_t col = -7, row = -7;
    const String find = Utf8ToString(k.find);
    const bool found =
        k.exact
            ? t.FindCellExact(find, k.matchCase, k.colLow, k.colHigh, k.rowLow, k.rowHigh, col, row)
            : t.FindCell(find, k.matchCase, k.colLow, k.colHigh, k.rowLow, k.rowHigh, col, row);
    EXPECT_EQ(found, k.found) << k.find;
    EXPECT_EQ(col, k.found ? k.col : -7) << k.find;
    EXPECT_EQ(row, k.found ? k.row : -7) << k.find;
  }
}

TEST(StringArraySearch, SortedColumnBisection) {
  TStringArray t(nullptr);
  MakeColumn(t, {"b", "D", "a", "c", "c", "c", "e", "f"});
  t.Sort(1, 0, true);  // a b c c c D e f
  int32_t row = 0;
  struct Case {
    const char* find;
    bool matchCase;
    bool found;
    int32_t row;
  } cases[] = {{"a", false, true, 1},  {"f", false, true, 8},    {"c", false, true, 3},
               {"d", false, true, 6},  {"cc", false, false, -1}, {"0", false, false, -1},
               {"z", false, false, -1}};
  for (const Case& k : cases) {
    EXPECT_EQ(t.FindCellInSortedColumn(Utf8ToString(k.find), k.matchCase, 1, -1, -1, true, row),
              k.found)
        << k.find;
    if (k.found) {
      EXPECT_EQ(row, k.row) << k.find;
    }
  }
  // The walk to the topmost duplicate is not limited by RowLow.
  EXPECT_TRUE(t.FindCellInSortedColumn(u"c", false, 1, 5, 8, true, row));
  EXPECT_EQ(row, 3);
  t.Sort(1, 0, false);  // f e D c c c b a
  EXPECT_TRUE(t.FindCellInSortedColumn(u"b", false, 1, -1, -1, false, row));
  EXPECT_EQ(row, 7);
  EXPECT_TRUE(t.FindCellInSortedColumn(u"f", false, 1, -1, -1, false, row));
  EXPECT_EQ(row, 1);
  EXPECT_FALSE(t.FindCellInSortedColumn(u"bb", false, 1, -1, -1, false, row));
  EXPECT_GE(row, 1);
  EXPECT_LE(row, 8);
}

}  // namespace
}  // namespace qiv
