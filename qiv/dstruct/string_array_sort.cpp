// Sorting, the sort index and searching of TStringArray.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <type_traits>

#include "qiv/dstruct/string_array.h"
#include "qiv/platform/text.h"

namespace qiv {

namespace {

// Sort keys are the cell texts as UTF-16 with A-Z lower-cased, compared by
// code units. Every 8-bit byte maps to one UTF-16 character, so the same
// order follows from comparing bytes by the rank of their lower-cased
// character; ranks start at 1 so that 0 can pad short keys.
const std::array<uint8_t, 256>& KeyRanks() {
  static const std::array<uint8_t, 256> ranks = [] {
    std::array<Char, 256> key{};
    for (int b = 0; b < 256; ++b) key[b] = LoCase(AnsiCharToChar(static_cast<uint8_t>(b)));
    std::array<Char, 256> sorted = key;
    std::sort(sorted.begin(), sorted.end());
    const auto last = std::unique(sorted.begin(), sorted.end());
    std::array<uint8_t, 256> r{};
    for (int b = 0; b < 256; ++b)
      r[b] = static_cast<uint8_t>(
          1 + (std::lower_bound(sorted.begin(), last, key[b]) - sorted.begin()));
    return r;
  }();
  return ranks;
}

// The first 8 ranks of a key, big-endian, zero-padded.
uint64_t KeyPrefix(std::string_view s, const std::array<uint8_t, 256>& rank) {
  uint64_t v = 0;
  const size_t n = std::min<size_t>(s.size(), 8);
  for (size_t i = 0; i < n; ++i) v |= uint64_t{rank[static_cast<uint8_t>(s[i])]} << (56 - 8 * i);
  return v;
}

// Compares two keys whose first 8 ranks are equal and present.
int CompareKeyTails(std::string_view a, std::string_view b, const std::array<uint8_t, 256>& rank) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 8; i < n; ++i) {
    const int d = rank[static_cast<uint8_t>(a[i])] - rank[static_cast<uint8_t>(b[i])];
    if (d != 0) return d;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

struct TKey1 {
  uint64_t Prefix;
  int32_t Phys;
};
struct TKey2 {
  uint64_t Prefix;
  uint64_t Prefix2;
  int32_t Phys;
};

// The progress total of a comb sort over n rows: the comparisons of one pass
// per gap down to 1, plus one more gap-1 pass.
int64_t CombTotal(int32_t n) {
  int64_t total = 0;
  int32_t g = n;
  do {
    g = static_cast<int32_t>(g / 1.3);
    if (g == 0) g = 1;
    total += n - g;
  } while (g != 1);
  return total + n;
}

// Comb sort with shrink factor 1.3 over items[0..n-1]; outOfOrder(a, b) tells
// whether the earlier item a must be exchanged with the later b. pass(count)
// is called after every pass with the comparisons made so far.
template <typename Item, typename OutOfOrder, typename Pass>
void CombSort(Item* items, int32_t n, OutOfOrder&& outOfOrder, Pass&& pass) {
  int32_t g = n;
  int64_t count = 0;
  bool exchanged;
  do {
    g = static_cast<int32_t>(g / 1.3);
    if (g == 0) g = 1;
    exchanged = false;
    for (int32_t i = 0; i + g < n; ++i) {
      if (outOfOrder(items[i], items[i + g])) {
        std::swap(items[i], items[i + g]);
        exchanged = true;
      }
    }
    count += std::max(0, n - g);
    pass(count);
  } while (g != 1 || exchanged);
}

// Lower-cases A-Z of 8-bit text into buf (at most 255 bytes).
std::string_view LowerInto(std::string_view s, char* buf) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char ch = s[i];
    buf[i] = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
  }
  return {buf, s.size()};
}

// FindStr as 8-bit text, lower-cased unless case matters; false when it holds
// a character the code page lacks (then no cell can contain it).
bool SearchBytes(const String& findStr, bool matchCase, std::string& out) {
  out.resize(findStr.size());
  for (size_t i = 0; i < findStr.size(); ++i) {
    const Char ch = matchCase ? findStr[i] : LoCase(findStr[i]);
    const uint8_t b = CharToAnsiChar(ch);
    if (AnsiCharToChar(b) != ch) return false;
    out[i] = static_cast<char>(b);
  }
  return true;
}

}  // namespace

void TStringArray::BeforeSortExchange(const String& InString, String& OutString) {
  OutString = InString;
  if (FOnBefSortExc) FOnBefSortExc(this, InString, OutString);
}

void TStringArray::ReportPercent(int32_t percent) {
  if (FOnPercentDone) FOnPercentDone(this, percent);
}

void TStringArray::Sort(int32_t Col, int32_t ColSec, bool Ascending) {
  ReportPercent(0);
  if (FNRow > 1) {
    // An explicit index first: a hook that raises leaves a partly sorted
    // index behind.
    MaterializeSortIx();
    if (FOnBefSortExc) {
      SortWithHook(Col, ColSec, Ascending);
    } else if (ColSec >= 1) {
      SortPrepared<TKey2>(Col, ColSec, Ascending);
    } else {
      SortPrepared<TKey1>(Col, ColSec, Ascending);
    }
    Changed();
  }
  ReportPercent(100);
}

// With a hook every comparison fetches the texts afresh and passes them
// through it, in the order ka, kb (then sa, sb when the primaries tie): the
// hook is entitled to see each of those calls.
void TStringArray::SortWithHook(int32_t Col, int32_t ColSec, bool Ascending) {
  const int64_t total = CombTotal(FNRow);
  auto key = [this](int32_t col, int32_t phys) {
    const std::string_view text =
        (col < 0 || col > FNCol) ? std::string_view() : PhysText(col, phys);
    String out;
    BeforeSortExchange(AnsiToString(text), out);
    for (Char& ch : out) ch = LoCase(ch);
    return out;
  };
  auto outOfOrder = [&](int32_t a, int32_t b) {
    const String ka = key(Col, a);
    const String kb = key(Col, b);
    int cmp = ka.compare(kb);
    if (cmp == 0 && ColSec >= 1) {
      const String sa = key(ColSec, a);
      const String sb = key(ColSec, b);
      cmp = sa.compare(sb);
    }
    return Ascending ? cmp > 0 : cmp < 0;
  };
  CombSort(FSortIx.data(), FNRow, outOfOrder, [&](int64_t count) {
    ReportPercent(static_cast<int32_t>(std::nearbyint(double(count) / double(total) * 100)));
  });
}

// Without a hook nobody observes the key fetches, so each row's key is
// prepared once (an 8-byte rank prefix, the rest read from the pool on a tie)
// and the same comb sort runs over the prepared keys: same comparisons, same
// exchanges, same result.
template <typename Key>
void TStringArray::SortPrepared(int32_t Col, int32_t ColSec, bool Ascending) {
  constexpr bool kSecondary = std::is_same_v<Key, TKey2>;
  const auto& rank = KeyRanks();
  const int64_t total = CombTotal(FNRow);
  auto text = [this](int32_t col, int32_t phys) {
    return (col < 0 || col > FNCol) ? std::string_view() : PhysText(col, phys);
  };
  std::vector<Key> keys(static_cast<size_t>(FNRow));
  for (int32_t i = 0; i < FNRow; ++i) {
    Key& k = keys[i];
    k.Phys = FSortIx[i];
    k.Prefix = KeyPrefix(text(Col, k.Phys), rank);
    if constexpr (kSecondary) k.Prefix2 = KeyPrefix(text(ColSec, k.Phys), rank);
  }
  auto compare = [&](uint64_t pa, uint64_t pb, int32_t col, int32_t a, int32_t b) {
    if (pa != pb) return pa < pb ? -1 : 1;
    if ((pa & 0xFF) == 0) return 0;  // both shorter than 8: fully compared
    return CompareKeyTails(text(col, a), text(col, b), rank);
  };
  auto outOfOrder = [&](const Key& a, const Key& b) {
    int cmp = compare(a.Prefix, b.Prefix, Col, a.Phys, b.Phys);
    if constexpr (kSecondary) {
      if (cmp == 0) cmp = compare(a.Prefix2, b.Prefix2, ColSec, a.Phys, b.Phys);
    }
    return Ascending ? cmp > 0 : cmp < 0;
  };
  CombSort(keys.data(), FNRow, outOfOrder, [&](int64_t count) {
    ReportPercent(static_cast<int32_t>(std::nearbyint(double(count) / double(total) * 100)));
  });
  for (int32_t i = 0; i < FNRow; ++i) FSortIx[i] = keys[i].Phys;
}

namespace {

// The first six code units of a key, packed big-endian and zero-padded. Where
// two packed forms differ they order their keys as the whole keys compare;
// where they are equal, the keys are equal when both "fit" (at most six
// units, none of them 0), and must be compared whole otherwise.
struct TPackedKey {
  uint64_t Head = 0;
  uint32_t Tail = 0;
  bool Fits = true;
};

TPackedKey PackKey(std::u16string_view s) {
  TPackedKey k;
  for (size_t i = 0; i < s.size() && i < 6; ++i) {
    if (i < 4)
      k.Head |= uint64_t{s[i]} << (48 - 16 * i);
    else
      k.Tail |= uint32_t{s[i]} << (16 - 16 * (i - 4));
    k.Fits = k.Fits && s[i] != 0;
  }
  k.Fits = k.Fits && s.size() <= 6;
  return k;
}

// A sorted item: packed primary (and secondary) key and the physical row,
// whose top bit marks a key that does not fit.
struct TKeyedRow1 {
  uint64_t Head;
  uint32_t Tail;
  uint32_t PhysAndFlag;
};
struct TKeyedRow2 {
  uint64_t Head, Head2;
  uint32_t Tail, Tail2;
  uint32_t PhysAndFlag;
};
constexpr uint32_t kNoFit = 0x80000000u;   // the primary key does not fit
constexpr uint32_t kNoFit2 = 0x40000000u;  // the secondary key does not fit
constexpr uint32_t kPhysMask = 0x3FFFFFFFu;

}  // namespace

// The keys of every row are made once, lower-cased as the hook path does,
// and the comb sort compares them in the order and with the outcome that the
// hook path would: only the number of key computations differs. The sorted
// items carry packed keys; whole keys are looked up only on a tie of keys
// that do not fit their packed form.
template <typename Item>
void TStringArray::SortWithKeys(int32_t Col, int32_t ColSec, bool Ascending,
                                const TSortKeyFunc& key) {
  constexpr bool kSecondary = std::is_same_v<Item, TKeyedRow2>;
  constexpr size_t kPer = kSecondary ? 2 : 1;
  const int64_t total = CombTotal(FNRow);
  std::u16string arena;
  // Slot (phys - 1) * kPer (+ 1 for the secondary key) starts at start[slot];
  // keys are made in physical order so that each ends where the next begins.
  std::vector<size_t> start(static_cast<size_t>(FNRow) * kPer + 1);
  std::vector<TPackedKey> packed(static_cast<size_t>(FNRow) * kPer);
  for (int32_t p = 1; p <= FNRow; ++p) {
    for (size_t which = 0; which < kPer; ++which) {
      const int32_t col = which == 0 ? Col : ColSec;
      const std::string_view text =
          (col < 0 || col > FNCol) ? std::string_view() : PhysText(col, p);
      String k = key(AnsiToString(text));
      for (Char& ch : k) ch = LoCase(ch);
      const size_t slot = static_cast<size_t>(p - 1) * kPer + which;
      start[slot] = arena.size();
      packed[slot] = PackKey(k);
      arena += k;
    }
  }
  start.back() = arena.size();
  std::vector<Item> items(static_cast<size_t>(FNRow));
  for (int32_t i = 0; i < FNRow; ++i) {
    const auto phys = static_cast<uint32_t>(FSortIx[i]);
    const TPackedKey& k = packed[(phys - 1) * kPer];
    Item& it = items[i];
    it.Head = k.Head;
    it.Tail = k.Tail;
    it.PhysAndFlag = phys | (k.Fits ? 0 : kNoFit);
    if constexpr (kSecondary) {
      const TPackedKey& k2 = packed[(phys - 1) * kPer + 1];
      it.Head2 = k2.Head;
      it.Tail2 = k2.Tail;
      it.PhysAndFlag |= k2.Fits ? 0 : kNoFit2;
    }
  }
  packed.clear();
  packed.shrink_to_fit();
  const std::u16string_view all(arena);
  auto whole = [&](uint32_t physAndFlag, size_t which) {
    const size_t slot = static_cast<size_t>((physAndFlag & kPhysMask) - 1) * kPer + which;
    return all.substr(start[slot], start[slot + 1] - start[slot]);
  };
  auto compare = [&](uint64_t ha, uint32_t ta, uint64_t hb, uint32_t tb, const Item& a,
                     const Item& b, uint32_t noFit, size_t which) {
    if (ha != hb) return ha < hb ? -1 : 1;
    if (ta != tb) return ta < tb ? -1 : 1;
    if (((a.PhysAndFlag | b.PhysAndFlag) & noFit) == 0) return 0;
    return whole(a.PhysAndFlag, which).compare(whole(b.PhysAndFlag, which));
  };
  auto outOfOrder = [&](const Item& a, const Item& b) {
    int cmp = compare(a.Head, a.Tail, b.Head, b.Tail, a, b, kNoFit, 0);
    if constexpr (kSecondary) {
      if (cmp == 0) cmp = compare(a.Head2, a.Tail2, b.Head2, b.Tail2, a, b, kNoFit2, 1);
    }
    return Ascending ? cmp > 0 : cmp < 0;
  };
  CombSort(items.data(), FNRow, outOfOrder, [&](int64_t count) {
    ReportPercent(static_cast<int32_t>(std::nearbyint(double(count) / double(total) * 100)));
  });
  for (int32_t i = 0; i < FNRow; ++i)
    FSortIx[i] = static_cast<int32_t>(items[i].PhysAndFlag & kPhysMask);
}

void TStringArray::SortByKey(int32_t Col, int32_t ColSec, bool Ascending, const TSortKeyFunc& Key) {
  if (!Key) {
    TBeforeSortExchgEvent hook = std::move(FOnBefSortExc);
    FOnBefSortExc = nullptr;
    Sort(Col, ColSec, Ascending);
    FOnBefSortExc = std::move(hook);
    return;
  }
  if (FNRow > 0x3FFFFFFF) {
    // Beyond what a packed item can name: the same order through the hook.
    TBeforeSortExchgEvent hook = std::move(FOnBefSortExc);
    FOnBefSortExc = [&Key](TObject*, const String& in, String& out) { out = Key(in); };
    Sort(Col, ColSec, Ascending);
    FOnBefSortExc = std::move(hook);
    return;
  }
  ReportPercent(0);
  if (FNRow > 1) {
    MaterializeSortIx();
    if (ColSec >= 1)
      SortWithKeys<TKeyedRow2>(Col, ColSec, Ascending, Key);
    else
      SortWithKeys<TKeyedRow1>(Col, ColSec, Ascending, Key);
    Changed();
  }
  ReportPercent(100);
}

String NumericSortKey(const String& cellText) {
  double v = 0;
  if (!TryStrToFloat(cellText, v) || v != v) return u"1" + cellText;
  if (v == 0) v = 0;  // -0 sorts with 0
  uint64_t bits = std::bit_cast<uint64_t>(v);
  bits = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
  // 64 bits in five units of 13 bits, each above U+8000: no unit is a letter
  // A-Z that the key's lower-casing would change, and code-unit order is the
  // numeric order.
  String key = u"0";
  for (int shift = 52; shift >= 0; shift -= 13)
    key += static_cast<Char>(0x8000 | ((bits >> shift) & 0x1FFF));
  return key;
}

void TStringArray::UnSort() {
  ResetSortIndex();
  Changed();
}

void TStringArray::CommitSorting() {
  if (FSortIx.empty()) return;
  const auto n = static_cast<size_t>(FNRow);
  // SetSortOrder may have left an index that is not a permutation. Rows shown
  // twice then get a copy of the texts; sharing references would make a
  // later write to one row change the other as well.
  std::vector<bool> seen(n + 1, false);
  std::vector<int32_t> repeated;
  for (size_t i = 0; i < n; ++i) {
    if (seen[FSortIx[i]]) repeated.push_back(static_cast<int32_t>(i + 1));
    seen[FSortIx[i]] = true;
  }
  std::vector<uint32_t> tmp(n);
  for (int32_t c = 0; c <= FNCol; ++c) {
    std::copy_n(FPoiArray[c].begin(), n, tmp.begin());
    for (size_t i = 0; i < n; ++i) FPoiArray[c][i] = tmp[FSortIx[i] - 1];
  }
  if (!FRowAttrib.empty()) {
    std::vector<uint8_t> attr(FRowAttrib.begin(), FRowAttrib.begin() + FNRow);
    for (size_t i = 0; i < n; ++i) FRowAttrib[i] = attr[FSortIx[i] - 1];
  }
  for (int32_t p : repeated) {
    for (int32_t c = 0; c <= FNCol; ++c) {
      uint32_t& ref = Ref(c, p);
      if (ref == 0) continue;
      const std::string_view shared = FPool.Text(ref);
      ref = 0;
      StoreCell(c, p, shared);
    }
  }
  ResetSortIndex();
}

int32_t TStringArray::GetSortOrder(int32_t ix) const {
  return (ix < 1 || ix > FNRow) ? -1 : Phys(ix);
}

void TStringArray::SetSortOrder(int32_t ix, int32_t position) {
  if (ix < 1 || ix > FNRow || position < 1 || position > FNRow) return;
  if (position == Phys(ix)) return;
  MaterializeSortIx();
  FSortIx[ix - 1] = position;
}

bool TStringArray::FindCell(const String& FindStr, bool MatchCase, int32_t ColLow, int32_t ColHigh,
                            int32_t RowLow, int32_t RowHigh, int32_t& Col, int32_t& row) const {
  return FindCellIntern(FindStr, MatchCase, ColLow, ColHigh, RowLow, RowHigh, Col, row, false);
}

bool TStringArray::FindCellExact(const String& FindStr, bool MatchCase, int32_t ColLow,
                                 int32_t ColHigh, int32_t RowLow, int32_t RowHigh, int32_t& Col,
                                 int32_t& row) const {
  return FindCellIntern(FindStr, MatchCase, ColLow, ColHigh, RowLow, RowHigh, Col, row, true);
}

// Works on the 8-bit texts: the code page maps bytes one to one onto UTF-16
// characters, so comparing bytes gives the same answers without converting
// every cell.
bool TStringArray::FindCellIntern(const String& FindStr, bool MatchCase, int32_t ColLow,
                                  int32_t ColHigh, int32_t RowLow, int32_t RowHigh, int32_t& Col,
                                  int32_t& row, bool Exact) const {
  std::string find;
  if (!SearchBytes(FindStr, MatchCase, find)) return false;
  if (!Exact && find.empty()) return false;
  if (ColLow == -1 || ColHigh == -1) ColLow = 0, ColHigh = FNCol;
  if (RowLow == -1 && RowHigh == -1) RowLow = 1, RowHigh = FNRow;
  ColLow = std::clamp(ColLow, 0, FNCol);
  ColHigh = std::clamp(ColHigh, 0, FNCol);
  RowLow = std::clamp(RowLow, 1, FNRow);
  RowHigh = std::clamp(RowHigh, 1, FNRow);
  if (ColLow > ColHigh) std::swap(ColLow, ColHigh);
  if (RowLow > RowHigh) std::swap(RowLow, RowHigh);
  char buf[256];
  for (int32_t r = RowLow; r <= RowHigh; ++r) {
    const int32_t p = Phys(r);
    for (int32_t c = ColLow; c <= ColHigh; ++c) {
      std::string_view cell = PhysText(c, p);
      if (Exact ? cell.size() != find.size() : cell.size() < find.size()) continue;
      if (!MatchCase) cell = LowerInto(cell, buf);
      if (Exact ? cell == find : cell.find(find) != std::string_view::npos) {
        Col = c;
        row = r;
        return true;
      }
    }
  }
  return false;
}

bool TStringArray::FindCellInSortedColumn(const String& FindStr, bool MatchCase, int32_t ColIx,
                                          int32_t RowLow, int32_t RowHigh, bool ColIsAscending,
                                          int32_t& row) const {
  const String find = MatchCase ? FindStr : LowerCase(FindStr);
  if (RowLow == -1 && RowHigh == -1) RowLow = 1, RowHigh = FNRow;
  ColIx = std::clamp(ColIx, 0, FNCol);
  RowLow = std::clamp(RowLow, 1, FNRow);
  RowHigh = std::clamp(RowHigh, 1, FNRow);
  if (RowLow > RowHigh) std::swap(RowLow, RowHigh);
  String cell;
  // Ordinal comparison of find with the cell text at logical row r, both as
  // UTF-16, the cell lower-cased when case does not matter.
  auto compareAt = [&](int32_t r) {
    const std::string_view text = PhysText(ColIx, Phys(r));
    cell.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      const Char ch = AnsiCharToChar(static_cast<uint8_t>(text[i]));
      cell[i] = MatchCase ? ch : LoCase(ch);
    }
    return find.compare(cell);
  };
  int32_t lo = RowLow;
  int32_t hi = RowHigh;
  row = (lo + hi) / 2;
  bool found = false;
  for (;;) {
    const int32_t mid = lo + (hi - lo) / 2;
    row = mid;
    const int cmp = compareAt(mid);
    if (cmp == 0) {
      found = true;
      break;
    }
    if (lo >= hi) break;
    if ((cmp < 0) == ColIsAscending) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  if (found)
    while (row > 1 && compareAt(row - 1) == 0) --row;
  return found;
}

}  // namespace qiv
