// qiv/platform/string_list.h
//
// An ordered list of strings with optional per-item objects.
#pragma once

#include <vector>

#include "qiv/platform/object.h"
#include "qiv/platform/types.h"

namespace qiv {

// A list of strings, indexed from 0.
class TStringList : public TPersistent {
 public:
  String ClassName() const override { return u"TStringList"; }
  // Appends s; returns its index.
  int32_t Add(const String& s);
  // Inserts s before index ix (ix = Count appends); ignored outside 0..Count.
  void Insert(int32_t ix, const String& s);
  // Removes the string at ix; ignored outside the list.
  void Delete(int32_t ix);
  // Removes every string.
  void Clear();
  // The number of strings.
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // The string at ix (0-based), or "" when out of range.
  String Strings(int32_t ix) const;
  void SetStrings(int32_t ix, const String& s);
  // Strings(ix) by reference (an empty string out of range).
  const String& operator[](int32_t ix) const;
  // Index of the first string equal to s ignoring ASCII case, or -1.
  int32_t IndexOf(const String& s) const;
  // The lines joined with sLineBreak after each, and the reverse.
  String Text() const;
  void SetText(const String& text);
  void Assign(TPersistent* Source) override;
  // Iteration over the strings in order.
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  std::vector<String> FItems;
};

}  // namespace qiv
