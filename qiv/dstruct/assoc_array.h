// qiv/dstruct/assoc_array.h
//
// TAssocArray: a small dictionary component that maps text keys to Variant
// values, with typed look-ups that never fail for a missing key. Look-up is a
// linear scan in insertion order; with IgnoreCase (the default) keys are
// stored and compared in lower case (A-Z only). Storage grows in blocks of
// Granularity entries. No operation raises a change notification.
//
// XML form (WriteToXMLStream / ReadFromXMLStream), UTF-8, one element a line:
//
//   <?xml version="1.0" encoding="UTF-8"?>          (only with CreateHeader)
//   <assocarray dataid="Settings">
//     <numentries>4</numentries>
//     <assoc key="alpha" type="integer">42</assoc>
//     <assoc key="ratio" type="double">0.1</assoc>
//     <assoc key="name" type="string">A &amp; B</assoc>
//     <assoc key="nothing" type="null"/>
//   </assocarray>
//
// - dataid identifies the data set; a reader asks for one and takes only an
//   "assocarray" element whose dataid equals it exactly.
// - numentries is optional for a reader; when present it must equal the
//   number of "assoc" elements.
// - Each "assoc" element holds one entry in order: its key, its value's kind
//   and the value as element text. Kinds and value texts:
//     null (empty element), shortint, smallint, integer, int64, byte, word,
//     longword (decimal integers within the kind's range); single, double,
//     date (the shortest decimal text that reads back to the same double, a
//     date being days since 1899-12-30; "inf", "-inf" and "nan" allowed);
//     currency (fixed point with four decimals, e.g. "-12.3400");
//     boolean ("1" or "0"); string (the text, escaped).
//   So every value comes back with the kind and value it was written with.
// - Elements other than these inside "assocarray" are skipped.
// Text escaping is that of qiv/dstruct/simple_xml.h.
#pragma once

#include <cstdint>

#include "qiv/platform/object.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/variant.h"
#include "qiv/qivbase/errors.h"
#include "qiv/qivbase/types.h"

namespace qiv {

// The associative array: see the top of this header.
class TAssocArray : public TComponent {
 public:
  // Empty, Granularity 1024, IgnoreCase true, DataID empty. Raises
  // EQIVDStructError "Component \"<name>\": not enough memory on heap" when
  // the storage cannot be allocated (as do Add and Clear).
  explicit TAssocArray(TComponent* AOwner);
  String ClassName() const override { return u"TAssocArray"; }

  // The number of entries.
  int32_t NumEntries() const { return FNEntries; }
  // The growth step of the storage; values below 1 are taken as 1.
  int32_t Granularity() const { return FGranularity; }
  void SetGranularity(int32_t value);
  // Whether keys compare without regard to case. Changing it does not
  // rewrite the keys already stored.
  bool IgnoreCase() const { return FIgnoreCase; }
  void SetIgnoreCase(bool value) { FIgnoreCase = value; }
  // Identifier of the data set in the XML form.
  const String& DataID() const { return FDataID; }
  void SetDataID(const String& value) { FDataID = value; }
  // Entries the storage holds before it grows again (at least NumEntries).
  int32_t Capacity() const { return static_cast<int32_t>(FKeyArray.capacity()); }

  // Stores a copy of Value under Key (lower-cased with IgnoreCase). An
  // existing entry with the same key gets the new value and keeps its place.
  void Add(const String& Key, const Variant& Value);
  // Removes the entry; the last entry takes its place. False when Key is
  // not present.
  bool Remove(const String& Key);
  // Removes every entry and shrinks the storage to Granularity entries.
  void Clear();

  // The value under Key, or null when Key is not present.
  Variant Resolve(const String& Key) const;
  // The value as text (VarToStr); "" when Key is missing or its value null.
  String ResolveAsString(const String& Key) const;
  // Integers, reals and currency give their value; a text is scanned as a
  // number from its first character ("." or "," as decimal separator, an
  // exponent allowed, clamped to +-uc_MaxDouble); everything else, a missing
  // key and a text without a number give 0.
  double ResolveAsNumber(const String& Key) const;

  // Key of entry ix (1-based); "" outside 1..NumEntries.
  String GetKeys(int32_t ix) const;
  // Replaces the key of entry ix as given (no lower-casing, no uniqueness
  // check: look-ups find the first equal entry); ignored outside the range.
  void SetKeys(int32_t ix, const String& value);
  // A copy of the value of entry ix; a text value "" (not null) outside
  // 1..NumEntries.
  Variant GetValues(int32_t ix) const;
  // Replaces the value of entry ix; ignored outside the range.
  void SetValues(int32_t ix, const Variant& value);

  // Writes the entries in the XML form above from the stream's position, with
  // the XML declaration when CreateHeader. An empty DataID writes the DataID
  // property. Write failures of the stream propagate.
  void WriteToXMLStream(TStream& OutStream, bool CreateHeader, const String& DataID);
  // Reads the stream from its position up to the first "assocarray" element
  // whose dataid equals DataID (an empty DataID: the DataID property) and
  // replaces the entries with its entries (added as by Add, so IgnoreCase
  // applies). True on success; the stream is then left just after the
  // element. False, with the array unchanged, when no such element is found
  // or the text up to its end is not well-formed or holds an invalid entry.
  bool ReadFromXMLStream(TStream& InStream, const String& DataID);
  // Adds the name="value" pairs of an XML attribute text (blanks between
  // pairs, values in double or single quotes, entities decoded) as text
  // entries, as by Add. Returns the number of pairs, or -1, with nothing
  // added, when the text is malformed or a name repeats.
  int32_t AddXMLAttributes(const String& Attributes);

 private:
  // 0-based index of the first entry whose key equals key under the case
  // rule in force, or -1.
  int32_t IndexOf(const String& key) const;
  String Fold(const String& key) const;
  void ResetStorage();

  int32_t FNEntries = 0;
  TVariantArray FDataArray;
  TStrArray FKeyArray;
  int32_t FGranularity = 1024;
  bool FIgnoreCase = true;
  String FDataID;
};

}  // namespace qiv
