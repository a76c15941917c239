// qiv/dstruct/string_accu.h
//
// TStringAccu: a counter of distinct strings, a histogram of texts in the
// order of their first appearance. Strings compare exactly (case-sensitive).
#pragma once

#include <cstdint>

#include "qiv/platform/object.h"
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// The string counter: see the top of this header.
class TStringAccu : public TComponent {
 public:
  // An empty counter.
  explicit TStringAccu(TComponent* AOwner);
  String ClassName() const override { return u"TStringAccu"; }

  // Number of distinct strings.
  int32_t Size() const { return FSize; }
  // Counts AString: an equal string's count grows by one, a new one is
  // appended with count 1. Raises EQIVDStructError "Component \"<name>\": not
  // enough memory on heap" when the lists cannot grow.
  void Add(const String& AString);
  // The ix-th distinct string (1-based); empty outside 1..Size().
  String GetString(int32_t ix) const;
  // How often the ix-th string was added; 0 outside 1..Size().
  int32_t GetCount(int32_t ix) const;
  // Removes all strings and counts.
  void Clear();

 private:
  int32_t FSize = 0;
  TStrArray FStrArray;
  TIntArray FCntArray;
};

}  // namespace qiv
