// The string list.

#include "qiv/platform/string_list.h"

#include "qiv/platform/text.h"

namespace qiv {

// Push first, so the new item's index is the new size minus one: Add on a 3-item list returns 3.
int32_t TStringList::Add(const String& s) {
  FItems.push_back(s);
  return Count() - 1;
}

void TStringList::Insert(int32_t ix, const String& s) {
  // ix == Count is allowed, so Insert can also append: on a 2-item list, ix 2 appends and ix 3
  // does nothing.
  if (ix < 0 || ix > Count()) return;
  FItems.insert(FItems.begin() + ix, s);
}

void TStringList::Delete(int32_t ix) {
  if (ix < 0 || ix >= Count()) return;
  FItems.erase(FItems.begin() + ix);
}

void TStringList::Clear() {
  FItems.clear();
}

String TStringList::Strings(int32_t ix) const {
  return (ix < 0 || ix >= Count()) ? String() : FItems[static_cast<std::size_t>(ix)];
}

void TStringList::SetStrings(int32_t ix, const String& s) {
  if (ix < 0 || ix >= Count()) return;
  FItems[static_cast<std::size_t>(ix)] = s;
}

const String& TStringList::operator[](int32_t ix) const {
  static const String empty;
  // The function-local static gives out-of-range calls a reference that stays valid after the call
  // returns.
  return (ix < 0 || ix >= Count()) ? empty : FItems[static_cast<std::size_t>(ix)];
}

int32_t TStringList::IndexOf(const String& s) const {
  for (int32_t i = 0; i < Count(); ++i) {
    // SameText folds only A-Z and a-z, so "ABC" finds "abc", but letters outside ASCII must match
    // exactly.
    if (SameText(FItems[static_cast<std::size_t>(i)], s)) return i;
  }
  return -1;
}

String TStringList::Text() const {
  String r;
  const String lineBreak = BytesToString(sLineBreak);
  // Every item gets a line break, the last one too. An empty list gives "" and a list holding one
  // empty item gives a lone break; SetText reads each of these back unchanged.
  for (const String& s : FItems) {
    r += s;
    r += lineBreak;
  }
  return r;
}

void TStringList::SetText(const String& text) {
  FItems.clear();
  std::size_t start = 0;
  const std::size_t n = text.size();
  // LF, CR LF and a lone CR each end a line; a final line end adds no empty item.
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] != u'\n' && text[i] != u'\r') continue;
    FItems.push_back(text.substr(start, i - start));
    // Example: "a\r\n\nb" gives "a", "", "b". The CR at 1 also consumes the LF at 2, and the LF at
    // 3 closes an empty line.
    if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) FItems.push_back(text.substr(start));
}

void TStringList::Assign(TPersistent* Source) {
  if (const auto* list = dynamic_cast<const TStringList*>(Source)) {
    // Copying from itself leaves the items as they are; a source of any other class goes to the
    // base Assign.
    if (list != this) FItems = list->FItems;
    return;
  }
  TPersistent::Assign(Source);
}

}  // namespace qiv
