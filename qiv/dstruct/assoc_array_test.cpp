/*
 * Checks TAssocArray with gtest, one behaviour per test. It covers key folding, missing keys,
 * out-of-range indexes, removal order, storage growth, numeric conversion by kind, and the XML
 * form. XML tests write into and read from TStringStream, through the WriteXml and ReadXml helpers
 * or directly on a shared stream. They check exact document text, the round trip of every value
 * kind, the search for a data set among several, and that a rejected document leaves the array as
 * it was. The last test covers AddXMLAttributes and its malformed inputs.
 */
#include "qiv/dstruct/assoc_array.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

// "ALPHA" folds to the same key as "Alpha", so the second Add replaces the value and keeps one
// entry stored as "alpha".
TEST(AssocArrayTest, KeysFoldWithIgnoreCaseOnly) {
  TAssocArray a(nullptr);
  EXPECT_TRUE(a.IgnoreCase());
  a.Add(u"Alpha", Variant(int32_t{1}));
  a.Add(u"ALPHA", Variant(int32_t{2}));
  ASSERT_EQ(a.NumEntries(), 1);
  EXPECT_EQ(a.GetKeys(1), u"alpha");
  EXPECT_EQ(a.GetValues(1), Variant(int32_t{2}));
  EXPECT_EQ(a.Resolve(u"aLpHa"), Variant(int32_t{2}));
  // Non-ASCII letters are not folded.
  a.Add(u"\u00C4x", Variant(true));
  EXPECT_TRUE(a.Resolve(u"\u00E4x").IsNull());

  TAssocArray b(nullptr);
  b.SetIgnoreCase(false);
  b.Add(u"Alpha", Variant(int32_t{1}));
  b.Add(u"ALPHA", Variant(int32_t{2}));
  // With IgnoreCase off, the two spellings stay separate entries and a lower-case look-up finds
  // neither.
  EXPECT_EQ(b.NumEntries(), 2);
  EXPECT_TRUE(b.Resolve(u"alpha").IsNull());
  // Turning IgnoreCase on folds stored keys during the search.
  b.SetIgnoreCase(true);
  EXPECT_EQ(b.Resolve(u"alpha"), Variant(int32_t{1}));
  // The stored key itself keeps its case; only the comparison folds.
  EXPECT_EQ(b.GetKeys(1), u"Alpha");
}

TEST(AssocArrayTest, MissingKeysAndOutOfRangeIndexes) {
  TAssocArray a(nullptr);
  a.Add(u"k", Variant(3.5));
  EXPECT_TRUE(a.Resolve(u"nope").IsNull());
  EXPECT_EQ(a.ResolveAsString(u"nope"), u"");
  EXPECT_EQ(a.ResolveAsNumber(u"nope"), 0);
  // Indexes 0, 2 and -1 all lie outside 1..1: the getters give "" and a string-typed Variant, and
  // the setters change nothing, as the checks after the loop show.
  for (int32_t ix : {0, 2, -1}) {
    EXPECT_EQ(a.GetKeys(ix), u"");
    EXPECT_EQ(a.GetValues(ix).VarType(), TVarType::varString);
    EXPECT_EQ(a.GetValues(ix).AsString(), u"");
    a.SetKeys(ix, u"x");
    a.SetValues(ix, Variant(int32_t{9}));
  }
  EXPECT_EQ(a.NumEntries(), 1);
  EXPECT_EQ(a.GetKeys(1), u"k");
  a.SetKeys(1, u"New");  // stored as given
  a.SetValues(1, Variant());
  EXPECT_EQ(a.GetKeys(1), u"New");
  // Resolve still finds "New", because the comparison folds both sides; the value is the null set
  // just before, so the look-ups give null and "".
  EXPECT_TRUE(a.Resolve(u"new").IsNull());
  EXPECT_EQ(a.ResolveAsString(u"new"), u"");
}

TEST(AssocArrayTest, RemoveMovesTheLastEntryIntoTheGap) {
  TAssocArray a(nullptr);
  for (const Char* k : {u"a", u"b", u"c"}) a.Add(k, Variant(String(k)));
  EXPECT_FALSE(a.Remove(u"x"));
  // "A" folds to "a", the first entry, so the last entry "c" moves into slot 1 and the order
  // becomes c, b.
  EXPECT_TRUE(a.Remove(u"A"));
  ASSERT_EQ(a.NumEntries(), 2);
  EXPECT_EQ(a.GetKeys(1), u"c");
  EXPECT_EQ(a.GetKeys(2), u"b");
  EXPECT_TRUE(a.Remove(u"b"));
  EXPECT_TRUE(a.Remove(u"c"));
  EXPECT_EQ(a.NumEntries(), 0);
  // Removing from an empty array finds nothing.
  EXPECT_FALSE(a.Remove(u"c"));
}

TEST(AssocArrayTest, StorageGrowsByGranularity) {
  TAssocArray a(nullptr);
  EXPECT_EQ(a.Capacity(), 1024);
  for (int32_t i = 1; i <= 1025; ++i) a.Add(IntToStr(i), Variant(i));
  // The 1025th Add finds the 1024 slots full and reserves 1024 + 1 + 1024 = 2049.
  EXPECT_EQ(a.Capacity(), 2049);
  EXPECT_EQ(a.Resolve(u"1025"), Variant(int32_t{1025}));
  a.SetGranularity(-7);
  EXPECT_EQ(a.Granularity(), 1);
  a.Clear();
  EXPECT_EQ(a.NumEntries(), 0);
  // Granularity -7 is clamped to 1, so Clear leaves one slot, and the second Add grows it to 1 + 1
  // + 1 = 3.
  EXPECT_EQ(a.Capacity(), 1);
  a.Add(u"x", Variant(int32_t{1}));
  a.Add(u"y", Variant(int32_t{2}));
  EXPECT_EQ(a.Capacity(), 3);
}

TEST(AssocArrayTest, ResolveAsNumberByKind) {
  TAssocArray a(nullptr);
  const struct {
    const Char* text;
    double expected;
  } texts[] = {
      {u"3,5", 3.5}, {u"1e3", 1000}, {u"abc", 0},           {u"  -.25E1x", -2.5}, {u"5.", 5},
      {u"1.2.3", 0}, {u"\t7", 0},    {u"1E99999", 1.7e308}, {u"12 apples", 12},   {u"", 0},
      {u"+", 0},     {u"1e", 0},     {u",E5", 0},           {u"1E+x", 0},
  };
  // Every text reuses key "t", so each Add overwrites the one entry before it is resolved.
  for (const auto& t : texts) {
    a.Add(u"t", Variant(String(t.text)));
    EXPECT_DOUBLE_EQ(a.ResolveAsNumber(u"t"), t.expected) << StringToUtf8(t.text);
  }
  const struct {
    Variant value;
    double expected;
  } values[] = {
      {Variant(int8_t{-5}), -5},
      {Variant(uint32_t{4000000000u}), 4e9},
      {Variant(int64_t{1} << 40), 1099511627776.0},
      {Variant(2.5f), 2.5},
      {Variant::Currency(12.3456), 12.3456},
      {Variant(true), 0},
      {Variant::Date(45000), 0},
      {Variant(), 0},
  };
  // Booleans, dates and null give 0 although they hold values, while currency is converted from
  // its four-decimal scale.
  for (const auto& v : values) {
    a.Add(u"v", v.value);
    EXPECT_DOUBLE_EQ(a.ResolveAsNumber(u"v"), v.expected) << Ord(v.value.VarType());
  }
  a.Add(u"s", Variant(int32_t{-12}));
  EXPECT_EQ(a.ResolveAsString(u"s"), u"-12");
}

// ---- XML form ----

std::string WriteXml(TAssocArray& a, bool header, const String& id) {
  // Writes into a fresh stream and returns the stream's whole text.
  TStringStream s;
  a.WriteToXMLStream(s, header, id);
  return s.DataString();
}

bool ReadXml(TAssocArray& a, const std::string& doc, const String& id) {
  TStringStream s(doc);
  return a.ReadFromXMLStream(s, id);
}

TEST(AssocArrayXmlTest, WritesTheDocumentedForm) {
  TAssocArray a(nullptr);
  a.Add(u"Alpha", Variant(int32_t{42}));
  a.Add(u"name", Variant(String(u"A & B <\"x\">")));
  a.Add(u"nothing", Variant());
  a.Add(u"cash", Variant::Currency(-12.34));
  // Entries appear in insertion order; "Alpha" is already stored as "alpha", and -12.34 is written
  // with four decimals.
  EXPECT_EQ(WriteXml(a, true, u"Set 1"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<assocarray dataid=\"Set 1\">\n"
            "  <numentries>4</numentries>\n"
            "  <assoc key=\"alpha\" type=\"integer\">42</assoc>\n"
            "  <assoc key=\"name\" type=\"string\">A &amp; B &lt;&quot;x&quot;&gt;</assoc>\n"
            "  <assoc key=\"nothing\" type=\"null\"/>\n"
            "  <assoc key=\"cash\" type=\"currency\">-12.3400</assoc>\n"
            "</assocarray>\n");
  a.SetDataID(u"own");
  // An empty id falls back to the DataID property; rfind at offset 0 checks that the text starts
  // with the root tag.
  EXPECT_EQ(WriteXml(a, false, u"").rfind("<assocarray dataid=\"own\">", 0), 0u);
}

TEST(AssocArrayXmlTest, EveryKindRoundTrips) {
  TAssocArray a(nullptr);
  // IgnoreCase is off on both arrays, so keys such as "Key0" keep their case and compare exactly
  // after the read.
  a.SetIgnoreCase(false);
  const Variant values[] = {
      Variant(),
      Variant(int8_t{-128}),
      Variant(int16_t{-32768}),
      Variant(int32_t{std::numeric_limits<int32_t>::min()}),
      Variant(int64_t{std::numeric_limits<int64_t>::min()}),
      Variant(uint8_t{255}),
      Variant(uint16_t{65535}),
      Variant(uint32_t{4294967295u}),
      Variant(0.1f),
      Variant(0.1),
      Variant(-1e-310),
      Variant(std::numeric_limits<double>::infinity()),
      Variant::CurrencyFromScaled(std::numeric_limits<int64_t>::min()),
      Variant::CurrencyFromScaled(5),
      Variant::Date(45123.75),
      Variant(true),
      Variant(false),
      Variant(String(u"tab\there\r\nline \u20AC \x01 end")),
      Variant(String()),
  };
  for (std::size_t i = 0; i < std::size(values); ++i)
    a.Add(u"Key" + IntToStr(static_cast<int64_t>(i)), values[i]);
  a.Add(u"k\"<&>'", Variant(String(u"odd key")));
  const std::string doc = WriteXml(a, true, u"all");

  TAssocArray b(nullptr);
  b.SetIgnoreCase(false);
  // The stale entry must be gone afterwards, because a successful read replaces every entry.
  b.Add(u"stale", Variant(int32_t{1}));
  ASSERT_TRUE(ReadXml(b, doc, u"all"));
  ASSERT_EQ(b.NumEntries(), a.NumEntries());
  for (int32_t i = 1; i <= a.NumEntries(); ++i) {
    EXPECT_EQ(b.GetKeys(i), a.GetKeys(i));
    EXPECT_EQ(b.GetValues(i).VarType(), a.GetValues(i).VarType()) << i;
    EXPECT_EQ(b.GetValues(i), a.GetValues(i)) << i;
  }
  // NaN never equals itself, so check it apart.
  TAssocArray n(nullptr);
  n.Add(u"nan", Variant(std::numeric_limits<double>::quiet_NaN()));
  // Both the written dataid and the wanted one fall back to the DataID property, which neither
  // array sets.
  ASSERT_TRUE(ReadXml(b, WriteXml(n, false, u""), u""));
  EXPECT_TRUE(std::isnan(b.Resolve(u"nan").AsDouble()));
}

TEST(AssocArrayXmlTest, FindsItsDataSetAndLeavesTheStreamAfterIt) {
  TAssocArray one(nullptr), two(nullptr);
  one.Add(u"x", Variant(int32_t{1}));
  two.Add(u"x", Variant(int32_t{2}));
  TStringStream s;
  one.WriteToXMLStream(s, true, u"one");
  // Two data sets share one stream, followed by trailing text, so the read for "two" must pass
  // over "one".
  two.WriteToXMLStream(s, false, u"two");
  s.WriteString("tail");

  TAssocArray r(nullptr);
  s.SetPosition(0);
  ASSERT_TRUE(r.ReadFromXMLStream(s, u"two"));
  EXPECT_EQ(r.Resolve(u"x"), Variant(int32_t{2}));
  char rest[8] = {};
  // The read stops just after the second root's end tag, leaving the writer's line end and "tail",
  // five bytes.
  EXPECT_EQ(s.Read(rest, 8), 5);  // "\ntail"
  EXPECT_EQ(std::string(rest, 5), "\ntail");

  // Keys of the document are added under the reader's own case rule.
  s.SetPosition(0);
  r.SetDataID(u"one");
  // An empty DataID argument uses the property "one", and the document's key "x" then matches "X"
  // under the reader's folding.
  ASSERT_TRUE(r.ReadFromXMLStream(s, u""));
  EXPECT_EQ(r.NumEntries(), 1);
  EXPECT_EQ(r.Resolve(u"X"), Variant(int32_t{1}));
}

TEST(AssocArrayXmlTest, BrokenOrForeignDocumentsLeaveTheArrayUnchanged) {
  const std::string head = "<assocarray dataid=\"d\">";
  const std::string bad[] = {
      "",
      "<assocarray dataid=\"other\"><assoc key=\"a\" type=\"integer\">1</assoc></assocarray>",
      "<assocarray><assoc key=\"a\" type=\"integer\">1</assoc></assocarray>",
      head + "<assoc key=\"a\" type=\"integer\">1</assoc>",                      // unclosed
      head + "<assoc key=\"a\" type=\"integer\">1</asoc></assocarray>",          // mismatch
      head + "<assoc key=\"a\" type=\"integer\">x1</assoc></assocarray>",        // not a number
      head + "<assoc key=\"a\" type=\"byte\">256</assoc></assocarray>",          // out of range
      head + "<assoc key=\"a\" type=\"single\">1e300</assoc></assocarray>",      // out of range
      head + "<assoc key=\"a\" type=\"currency\">1.23456</assoc></assocarray>",  // 5 decimals
      head + "<assoc key=\"a\" type=\"boolean\">yes</assoc></assocarray>",
      head + "<assoc key=\"a\" type=\"complex\">1</assoc></assocarray>",
      head + "<assoc key=\"a\">1</assoc></assocarray>",         // no type
      head + "<assoc type=\"integer\">1</assoc></assocarray>",  // no key
      head + "<assoc key=\"a\" type=\"null\">1</assoc></assocarray>",
      head + "<assoc key=\"a\" type=\"string\"><b/></assoc></assocarray>",
      head + "<assoc key=\"a\" type=\"string\">&bogus;</assoc></assocarray>",
      head + "<numentries>2</numentries><assoc key=\"a\" type=\"null\"/></assocarray>",
      head + "<numentries>many</numentries></assocarray>",
  };
  for (const std::string& doc : bad) {
    // A fresh array holding "keep" for each document, so any change a failed read made would show.
    TAssocArray a(nullptr);
    a.Add(u"keep", Variant(int32_t{7}));
    TStringStream s(doc);
    EXPECT_FALSE(a.ReadFromXMLStream(s, u"d")) << doc;
    EXPECT_EQ(a.NumEntries(), 1) << doc;
    EXPECT_EQ(a.Resolve(u"keep"), Variant(int32_t{7})) << doc;
  }
  // Unknown elements inside the data set are skipped; an empty set is valid.
  TAssocArray a(nullptr);
  a.Add(u"keep", Variant(int32_t{7}));
  // The note element is skipped along with its child, and the blank-padded word text still reads
  // as 7.
  EXPECT_TRUE(ReadXml(
      a, head + "<note>hi<b/></note><assoc key='a' type='word'> 7 </assoc>" + "</assocarray>",
      u"d"));
  EXPECT_EQ(a.NumEntries(), 1);
  EXPECT_EQ(a.Resolve(u"a"), Variant(uint16_t{7}));
  // An empty data set succeeds and replaces the entry "a", leaving none.
  EXPECT_TRUE(ReadXml(a, head + "</assocarray>", u"d"));
  EXPECT_EQ(a.NumEntries(), 0);
}

TEST(AssocArrayXmlTest, AddXMLAttributes) {
  TAssocArray a(nullptr);
  a.Add(u"x", Variant(int32_t{1}));
  // "X" folds to the existing "x" and overwrites its integer with the text "12", so three pairs
  // leave three entries.
  EXPECT_EQ(a.AddXMLAttributes(u"X=\"12\"  name='Arial &amp; Co' empty=\"\""), 3);
  EXPECT_EQ(a.NumEntries(), 3);
  EXPECT_EQ(a.Resolve(u"x"), Variant(String(u"12")));
  EXPECT_EQ(a.ResolveAsString(u"name"), u"Arial & Co");
  // The text "12" is scanned as the number 12.
  EXPECT_EQ(a.ResolveAsNumber(u"x"), 12);
  // Blank text gives an element with no attributes, so zero pairs.
  EXPECT_EQ(a.AddXMLAttributes(u"  "), 0);
  const Char* malformed[] = {
      u"a=1",     u"a=\"1\" a=\"2\"", u"a=\"1\"b=\"2\"", u"a=\"1\"/><b c=\"2\"", u"a=\"1\"></a> ",
      u"a=\"<\"", u"a=\"&x;\"",       u"=\"1\"",         u"a=\"1\" b",
  };
  for (const Char* m : malformed) {
    // Each malformed text returns -1 and leaves the three entries as they were.
    EXPECT_EQ(a.AddXMLAttributes(m), -1) << StringToUtf8(m);
    EXPECT_EQ(a.NumEntries(), 3);
  }
}

}  // namespace
}  // namespace qiv
