/*
 * Implements TAssocArray as two parallel vectors, keys and Variant values, kept the same length
 * and counted by FNEntries, and searched in a linear scan by IndexOf under the current case rule.
 * Add, Remove and the indexed accessors change these vectors in place. Clear and ReadFromXMLStream
 * first build replacement storage and then swap it in, so an allocation or parse failure keeps the
 * old entries. The XML form is written with TSimpleXmlWriter and read with TSimpleXmlReader. The
 * helpers in the unnamed namespace turn each value into its element text and back, and check that
 * the text fits the kind it names. AddXMLAttributes reuses the reader by wrapping the attribute
 * text in an empty element.
 */
#include "qiv/dstruct/assoc_array.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qiv/dstruct/alloc_error.h"
#include "qiv/dstruct/simple_xml.h"
#include "qiv/platform/text.h"
#include "qiv/streams/number_scan.h"

namespace qiv {

namespace {

// Element names of the XML form.
constexpr std::string_view kRootTag = "assocarray";
constexpr std::string_view kCountTag = "numentries";
constexpr std::string_view kEntryTag = "assoc";

// Value kinds and their names in the XML form, indexed by TVarType.
constexpr std::string_view kKindNames[] = {"null",     "shortint", "smallint", "integer", "int64",
                                           "byte",     "word",     "longword", "single",  "double",
                                           "currency", "date",     "boolean",  "string"};
// KindFromName and the writer use a TVarType value as an index into this table, so it needs one
// name for each kind from varNull up to varString, in enum order.
static_assert(std::size(kKindNames) == static_cast<std::size_t>(TVarType::varString) + 1);

// Keys equal with A-Z folded, compared on the fly so that look-ups allocate
// nothing.
bool EqualsFolded(const String& stored, const String& key) {
  // Folding is done one character at a time and never changes the length, so different lengths can
  // never match.
  if (stored.size() != key.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (LoCase(stored[i]) != LoCase(key[i])) return false;
  return true;
}

// ---- value texts of the XML form ----

std::string DoubleText(double v) {
  char buf[64];
  // std::to_chars without a format gives the shortest text that reads back to the same double,
  // e.g. 0.1 gives "0.1", which is what makes floating-point values round-trip.
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Writes a currency held as value times 10000: -123400 gives "-12.3400" and 5 gives "0.0005".
std::string CurrencyText(int64_t scaled) {
  const bool negative = scaled < 0;
  // Magnitude in unsigned arithmetic: INT64_MIN has no positive counterpart.
  const uint64_t mag = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  std::string frac = std::to_string(mag % 10000);
  // Pads the remainder on the left to exactly four digits, so a remainder of 5 becomes "0005".
  frac.insert(0, 4 - frac.size(), '0');
  return (negative ? "-" : "") + std::to_string(mag / 10000) + "." + frac;
}

// The only caller handles null and string values before calling, so the default branch sees only
// the integer kinds.
std::string ValueText(const Variant& v) {
  switch (v.VarType()) {
    case TVarType::varSingle:
    case TVarType::varDouble:
    // A date is written as its day count, in the same way as a double.
    case TVarType::varDate:
      return DoubleText(v.AsDouble());
    case TVarType::varCurrency:
      return CurrencyText(v.AsCurrencyScaled());
    case TVarType::varBoolean:
      return v.AsBoolean() ? "1" : "0";
    default:
      return std::to_string(v.AsInt64());  // the integer kinds
  }
}

// Strips spaces, tabs, CR and LF at both ends, so value texts with surrounding layout still parse.
std::string_view TrimBlanks(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool ParseDouble(std::string_view s, double& v) {
  s = TrimBlanks(s);
  if (s.empty()) return false;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // The trimmed text must be consumed to its end, so "1.5x" fails; from_chars accepts "inf" and
  // "nan" but rejects a leading "+".
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// "-12.3400": sign, digits, and up to four decimals.
bool ParseCurrency(std::string_view s, int64_t& scaled) {
  s = TrimBlanks(s);
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  const std::size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  // A missing dot leaves frac empty; with a dot, frac holds everything after it, so "-12.34" gives
  // whole "12" and frac "34".
  std::string frac(dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1));
  // A missing integer part (".5") fails, and so do more than four decimals; a trailing dot with no
  // decimals fails on the next check.
  if (whole.empty() || frac.size() > 4) return false;
  if (dot != std::string_view::npos && frac.empty()) return false;
  // Padding to four decimals turns "34" into "3400", so the loop reads 123400 and scaled becomes
  // -123400.
  frac.append(4 - frac.size(), '0');
  uint64_t mag = 0;
  for (const char c : std::string(whole) + frac) {
    // Also rejects a second sign, a "+", a second dot or any blank inside the number.
    if (c < '0' || c > '9') return false;
    // Rejects the digit before the multiply could overflow uint64; the int64 range is checked
    // after the loop.
    if (mag > (std::numeric_limits<uint64_t>::max() - 9) / 10) return false;
    mag = mag * 10 + static_cast<uint64_t>(c - '0');
  }
  // A negative magnitude may reach 2^63, so INT64_MIN, which CurrencyText can write, reads back.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (mag > limit) return false;
  scaled = negative ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
  return true;
}

// The value of the given kind from its element text; false when the text
// does not hold a value of that kind.
bool ParseValue(TVarType kind, const String& text, Variant& out) {
  // String values keep their text unchanged, including blanks and non-ASCII characters.
  if (kind == TVarType::varString) {
    out = Variant(text);
    return true;
  }
  std::string ascii;
  ascii.reserve(text.size());
  for (const Char c : text) {
    // Every other kind is written in ASCII, so any character above 126 means the text cannot hold
    // one of them.
    if (c > 126) return false;
    ascii.push_back(static_cast<char>(c));
  }
  if (kind == TVarType::varNull) {
    out = Variant();
    // A null entry is the empty element; blanks are the only content accepted inside it.
    return TrimBlanks(ascii).empty();
  }
  if (kind == TVarType::varBoolean) {
    const std::string_view b = TrimBlanks(ascii);
    if (b != "0" && b != "1") return false;
    out = Variant(b == "1");
    return true;
  }
  if (kind == TVarType::varCurrency) {
    int64_t scaled = 0;
    if (!ParseCurrency(ascii, scaled)) return false;
    out = Variant::CurrencyFromScaled(scaled);
    return true;
  }
  if (kind == TVarType::varSingle || kind == TVarType::varDouble || kind == TVarType::varDate) {
    double d = 0;
    if (!ParseDouble(ascii, d)) return false;
    if (kind == TVarType::varDouble) {
      out = Variant(d);
    } else if (kind == TVarType::varDate) {
      out = Variant::Date(d);
    } else {
      // Finite doubles beyond float range fail instead of turning into infinity; infinities and
      // NaN pass through the cast.
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return false;
      out = Variant(static_cast<float>(d));
    }
    return true;
  }
  int64_t i = 0;
  // Each integer kind is first read into int64 and then checked against the kind's own range, so a
  // byte of 256 fails while a word of 65535 passes.
  if (!XmlParseInt(ascii, i)) return false;
  const auto fits = [i](auto sample) {
    using T = decltype(sample);
    return i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max();
  };
  switch (kind) {
    case TVarType::varShortInt:
      if (!fits(int8_t{})) return false;
      out = Variant(static_cast<int8_t>(i));
      return true;
    case TVarType::varSmallint:
      if (!fits(int16_t{})) return false;
      out = Variant(static_cast<int16_t>(i));
      return true;
    case TVarType::varInteger:
      if (!fits(int32_t{})) return false;
      out = Variant(static_cast<int32_t>(i));
      return true;
    case TVarType::varByte:
      if (!fits(uint8_t{})) return false;
      out = Variant(static_cast<uint8_t>(i));
      return true;
    case TVarType::varWord:
      if (!fits(uint16_t{})) return false;
      out = Variant(static_cast<uint16_t>(i));
      return true;
    case TVarType::varLongWord:
      if (!fits(uint32_t{})) return false;
      out = Variant(static_cast<uint32_t>(i));
      return true;
    // The int64 kind takes the full range that was read.
    default:
      out = Variant(i);
      return true;
  }
}

// Maps a type name to the TVarType at the same index in kKindNames; an unknown name such as
// "complex" gives false.
bool KindFromName(std::string_view name, TVarType& kind) {
  for (std::size_t k = 0; k < std::size(kKindNames); ++k) {
    if (kKindNames[k] == name) {
      kind = static_cast<TVarType>(k);
      return true;
    }
  }
  return false;
}

// Entries gathered before they replace an array's content, added with the
// array's key rule so that a failed read leaves the array untouched.
struct TEntryList {
  TStrArray Keys;
  TVariantArray Values;
};

// Uses the same rule as Add on the live array: a repeated key replaces the earlier value in its
// place, so a key that appears twice in a document yields one entry.
void AddEntry(TEntryList& list, String foldedKey, Variant value, bool ignoreCase) {
  for (std::size_t i = 0; i < list.Keys.size(); ++i) {
    if (ignoreCase ? EqualsFolded(list.Keys[i], foldedKey) : list.Keys[i] == foldedKey) {
      list.Values[i] = std::move(value);
      return;
    }
  }
  list.Keys.push_back(std::move(foldedKey));
  list.Values.push_back(std::move(value));
}

// Reads until Read returns 0 or less; the reader needs the whole remaining text in memory as one
// byte string.
std::string ReadRest(TStream& stream) {
  std::string doc;
  char buf[16384];
  for (;;) {
    const int64_t n = stream.Read(buf, sizeof buf);
    if (n <= 0) break;
    doc.append(buf, static_cast<std::size_t>(n));
  }
  return doc;
}

}  // namespace

TAssocArray::TAssocArray(TComponent* AOwner) : TComponent(AOwner) {
  ResetStorage();
}

// Reserves Granularity slots in new vectors before swapping, so if AllocateOrRaise raises, the
// current entries stay untouched.
void TAssocArray::ResetStorage() {
  TStrArray keys;
  TVariantArray values;
  detail::AllocateOrRaise(*this, [&] {
    keys.reserve(static_cast<std::size_t>(FGranularity));
    values.reserve(static_cast<std::size_t>(FGranularity));
  });
  FKeyArray.swap(keys);
  FDataArray.swap(values);
  FNEntries = 0;
}

void TAssocArray::SetGranularity(int32_t value) {
  // A step below 1 would leave the storage shorter than the entries.
  FGranularity = std::max(value, 1);
}

// Add stores keys in this form, while IndexOf folds on the fly, so keys stored before IgnoreCase
// was turned on still match.
String TAssocArray::Fold(const String& key) const {
  return FIgnoreCase ? LowerCase(key) : key;
}

// Linear scan from the front; when SetKeys has created equal keys, the first one wins.
int32_t TAssocArray::IndexOf(const String& key) const {
  for (int32_t i = 0; i < FNEntries; ++i) {
    const String& stored = FKeyArray[static_cast<std::size_t>(i)];
    if (FIgnoreCase ? EqualsFolded(stored, key) : stored == key) return i;
  }
  return -1;
}

void TAssocArray::Add(const String& Key, const Variant& Value) {
  String key = Fold(Key);
  const int32_t ix = IndexOf(key);
  if (ix >= 0) {
    FDataArray[static_cast<std::size_t>(ix)] = Value;
    return;
  }
  detail::AllocateOrRaise(*this, [&] {
    // Grows only when a vector is full, to the current size plus one plus Granularity: with 1024
    // entries in 1024 slots, the next Add reserves 2049.
    if (FKeyArray.size() == FKeyArray.capacity() || FDataArray.size() == FDataArray.capacity()) {
      const std::size_t grown = FKeyArray.size() + 1 + static_cast<std::size_t>(FGranularity);
      FKeyArray.reserve(grown);
      FDataArray.reserve(grown);
    }
    // The value is pushed first, and the catch below removes it again if the key push throws.
    FDataArray.push_back(Value);
    try {
      FKeyArray.push_back(std::move(key));
    } catch (...) {
      FDataArray.pop_back();  // keep both arrays the same length
      throw;
    }
  });
  // Counted only after both pushes have succeeded.
  ++FNEntries;
}

bool TAssocArray::Remove(const String& Key) {
  const int32_t ix = IndexOf(Key);
  if (ix < 0) return false;
  const auto i = static_cast<std::size_t>(ix);
  // Fills the gap with the last entry instead of shifting the rest, which changes the order:
  // removing "a" from a, b, c leaves c, b.
  if (ix != FNEntries - 1) {
    FKeyArray[i] = std::move(FKeyArray.back());
    FDataArray[i] = std::move(FDataArray.back());
  }
  FKeyArray.pop_back();
  FDataArray.pop_back();
  --FNEntries;
  return true;
}

// New vectors replace the old ones, so the capacity also shrinks back to Granularity.
void TAssocArray::Clear() {
  ResetStorage();
}

Variant TAssocArray::Resolve(const String& Key) const {
  const int32_t ix = IndexOf(Key);
  return ix < 0 ? Variant() : FDataArray[static_cast<std::size_t>(ix)];
}

String TAssocArray::ResolveAsString(const String& Key) const {
  const int32_t ix = IndexOf(Key);
  return ix < 0 ? String() : VarToStr(FDataArray[static_cast<std::size_t>(ix)]);
}

double TAssocArray::ResolveAsNumber(const String& Key) const {
  const int32_t ix = IndexOf(Key);
  if (ix < 0) return 0;
  const Variant& v = FDataArray[static_cast<std::size_t>(ix)];
  // Booleans and dates give 0 even though they hold numbers; currency is divided back from its
  // four-decimal scale, so 123456 gives 12.3456.
  switch (v.VarType()) {
    case TVarType::varNull:
    case TVarType::varDate:
    case TVarType::varBoolean:
      return 0;
    case TVarType::varCurrency:
      return static_cast<double>(v.AsCurrencyScaled()) / 10000.0;
    case TVarType::varString:
      break;
    default:
      return v.AsDouble();  // the integer and floating-point kinds
  }
  const String text = v.AsString();
  // Only blanks may precede the number here; the stream scanner would also
  // skip tabs and line ends.
  const std::size_t first = text.find_first_not_of(u' ');
  // Codes 9, 10 and 13 are tab, LF and CR, so a text such as "\t7" gives 0.
  if (first != String::npos && (text[first] == 9 || text[first] == 10 || text[first] == 13))
    return 0;
  TStringStream stream(text);
  // The scan starts at the text's first character, so a number followed by other text still
  // counts, e.g. "12 apples" gives 12.
  return ScanStreamFPNum(stream, true, 3);
}

String TAssocArray::GetKeys(int32_t ix) const {
  // Public indexes are 1-based, so index 1 reads slot 0.
  if (ix < 1 || ix > FNEntries) return String();
  return FKeyArray[static_cast<std::size_t>(ix - 1)];
}

void TAssocArray::SetKeys(int32_t ix, const String& value) {
  if (ix < 1 || ix > FNEntries) return;
  FKeyArray[static_cast<std::size_t>(ix - 1)] = value;
}

Variant TAssocArray::GetValues(int32_t ix) const {
  if (ix < 1 || ix > FNEntries) return Variant(String());
  return FDataArray[static_cast<std::size_t>(ix - 1)];
}

void TAssocArray::SetValues(int32_t ix, const Variant& value) {
  if (ix < 1 || ix > FNEntries) return;
  FDataArray[static_cast<std::size_t>(ix - 1)] = value;
}

// The whole document is built in memory and reaches the stream in a single WriteBuffer call.
void TAssocArray::WriteToXMLStream(TStream& OutStream, bool CreateHeader, const String& DataID) {
  TSimpleXmlWriter w;
  if (CreateHeader) w.Declaration();
  w.Start(kRootTag).Attr("dataid", DataID.empty() ? FDataID : DataID).Open();
  // numentries is written before the entries so that a reader can check the count.
  w.Start(kCountTag).Text(int64_t{FNEntries});
  for (int32_t i = 0; i < FNEntries; ++i) {
    const Variant& v = FDataArray[static_cast<std::size_t>(i)];
    w.Start(kEntryTag)
        .Attr("key", FKeyArray[static_cast<std::size_t>(i)])
        .AttrAnsi("type", kKindNames[static_cast<std::size_t>(v.VarType())]);
    // Null becomes an empty element, strings go through the escaping Text call, and every other
    // kind goes through ValueText as ASCII.
    if (v.IsNull())
      w.Empty();
    else if (v.IsString())
      w.Text(v.AsString());
    else
      w.TextAnsi(ValueText(v));
  }
  w.Close();
  const std::string& out = w.Out();
  OutStream.WriteBuffer(out.data(), static_cast<int64_t>(out.size()));
}

bool TAssocArray::ReadFromXMLStream(TStream& InStream, const String& DataID) {
  const String& wanted = DataID.empty() ? FDataID : DataID;
  // r.Position() counts bytes from this start, which lets the stream be placed just after the data
  // set on success.
  const int64_t start = InStream.Position();
  const std::string doc = ReadRest(InStream);
  TSimpleXmlReader r(doc);

  if (!XmlFindDataSet(r, kRootTag, wanted)) return false;

  const int32_t rootDepth = r.Depth();
  TEntryList list;
  // -1 marks a missing numentries, and the count is then not checked.
  int64_t declared = -1;
  int64_t entries = 0;
  for (;;) {
    const TXmlNodeKind k = r.Next();
    // The loop ends at the root's own end tag, whose depth is one below the depth recorded at its
    // start.
    if (k == TXmlNodeKind::xnEndElement && r.Depth() == rootDepth - 1) break;
    if (k == TXmlNodeKind::xnText) continue;  // layout between the elements
    // Any node other than text or a start tag at this level fails the read.
    if (k != TXmlNodeKind::xnStartElement) return false;
    if (r.Name() == kCountTag) {
      if (!r.ReadElementInt(declared)) return false;
    } else if (r.Name() == kEntryTag) {
      String key, text;
      std::string kindName;
      TVarType kind = TVarType::varNull;
      Variant value;
      if (!r.Attribute("key", key) || !r.AttributeAnsi("type", kindName) ||
          !KindFromName(kindName, kind) || !r.ReadElementText(text) ||
          !ParseValue(kind, text, value))
        return false;
      // The key is folded under this array's IgnoreCase, not under the writer's.
      AddEntry(list, Fold(key), std::move(value), FIgnoreCase);
      // Counts assoc elements, not distinct keys, so a repeated key still counts twice against
      // numentries.
      ++entries;
    } else if (!r.SkipElement()) {
      return false;
    }
  }
  if (declared >= 0 && declared != entries) return false;

  const std::size_t n = list.Keys.size();
  const auto granularity = static_cast<std::size_t>(FGranularity);
  detail::AllocateOrRaise(*this, [&] {
    // Gives the same storage shape as Add: with Granularity 1024, 3 entries reserve 1024 and 1500
    // entries reserve 2524. Reserving before the swap keeps the old entries if allocation fails.
    const std::size_t capacity = n <= granularity ? granularity : n + granularity;
    list.Keys.reserve(capacity);
    list.Values.reserve(capacity);
  });
  FKeyArray.swap(list.Keys);
  FDataArray.swap(list.Values);
  FNEntries = static_cast<int32_t>(n);
  // Places the stream just after the root's end tag, so a following data set or text can be read
  // next.
  InStream.SetPosition(start + static_cast<int64_t>(r.Position()));
  return true;
}

int32_t TAssocArray::AddXMLAttributes(const String& Attributes) {
  // The text is read as the attributes of an empty element; that element must
  // span the whole document, so nothing can hide after the attributes.
  const std::string doc = "<a " + StringToUtf8(Attributes) + "/>";
  TSimpleXmlReader r(doc);
  // A second element or trailing text leaves the reader's position short of the end of the
  // document, which fails the call.
  if (r.Next() != TXmlNodeKind::xnStartElement || r.Position() != doc.size()) return -1;
  // All pairs are gathered first and added only after every value has decoded, so a failure adds
  // nothing.
  std::vector<std::pair<String, String>> pairs;
  for (int32_t i = 0; i < r.AttributeCount(); ++i) {
    const std::string_view name = r.AttributeName(i);
    String value;
    if (!r.Attribute(name, value)) return -1;
    pairs.emplace_back(Utf8ToString(name), std::move(value));
  }
  // Each pair is added as text through Add, so IgnoreCase folds the name and overwrites an
  // existing key; the result counts pairs, not new entries.
  for (const auto& [name, value] : pairs) Add(name, Variant(value));
  return static_cast<int32_t>(pairs.size());
}

}  // namespace qiv
