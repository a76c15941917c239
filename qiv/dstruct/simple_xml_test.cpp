/*
 * Google Test cases for the XML escaping helpers, the writer and the pull reader. Each test feeds
 * fixed input to the public functions and compares the exact output, so any change to the escape
 * forms, the indentation or the node order shows up here. The reader tests call Next() step by
 * step and check the kind, name and depth after each call, with the nodes in the order a caller
 * receives them.
 */
#include "qiv/dstruct/simple_xml.h"

#include <gtest/gtest.h>

namespace qiv {
namespace {

// Every byte 0..255 must escape to printable ASCII and decode back as both text and attribute
// value; the attribute case passes only because tab, LF and CR are written as references, which
// escape the blank normalisation.
TEST(SimpleXml, EveryByteRoundTripsThroughTextAndAttributes) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string escaped;
  XmlAppendEscapedAnsi(escaped, all);
  for (char c : escaped) {
    ASSERT_GE(static_cast<uint8_t>(c), 32) << "output must be printable ASCII";
    ASSERT_LT(static_cast<uint8_t>(c), 127);
  }
  std::string back;
  ASSERT_TRUE(XmlUnescapeAnsi(escaped, false, back));
  EXPECT_EQ(back, all);
  ASSERT_TRUE(XmlUnescapeAnsi(escaped, true, back));
  EXPECT_EQ(back, all);
}

TEST(SimpleXml, EscapesMarkupControlsAndWideCharacters) {
  std::string out;
  // \x01 becomes &#xE001; (U+E000 + 1), é becomes &#xE9;, and the surrogate pair of U+1F600
  // becomes one reference to its code point.
  XmlAppendEscaped(out, u"<a&b>\"'\t\x01\u00e9\U0001F600");
  EXPECT_EQ(out, "&lt;a&amp;b&gt;&quot;&apos;&#9;&#xE001;&#xE9;&#x1F600;");
  String back;
  ASSERT_TRUE(XmlUnescape(out, false, back));
  EXPECT_EQ(back, u"<a&b>\"'\t\x01\u00e9\U0001F600");
}

TEST(SimpleXml, UnescapeNormalisesLineEndsAndRejectsBadReferences) {
  String s;
  // Lone CR and CR LF both become LF in text; in an attribute, literal tab and LF become blanks.
  ASSERT_TRUE(XmlUnescape("a\r\nb\rc", false, s));
  EXPECT_EQ(s, u"a\nb\nc");
  ASSERT_TRUE(XmlUnescape("a\tb\nc", true, s));
  EXPECT_EQ(s, u"a b c");
  ASSERT_TRUE(XmlUnescape("caf\xC3\xA9", false, s));  // raw UTF-8
  EXPECT_EQ(s, u"caf\u00e9");
  // An unknown entity, references to 0, to a control other than tab/LF/CR, to U+FFFE or past
  // U+10FFFF, an empty reference, a missing semicolon and a bare ampersand must all fail.
  for (const char* bad : {"&nbsp;", "&#0;", "&#x1;", "&#xFFFE;", "&#x110000;", "&#;", "&amp", "&"})
    EXPECT_FALSE(XmlUnescape(bad, false, s)) << bad;
  std::string bytes;
  EXPECT_FALSE(XmlUnescapeAnsi("&#x4E00;", false, bytes));  // no Windows-1252 byte for it
}

TEST(SimpleXml, WriterBuildsIndentedDocument) {
  TSimpleXmlWriter w;
  w.Declaration();
  // The quote in the value must come out as &quot; inside the double-quoted attribute.
  w.Start("root").Attr("id", u"a\"b").Open();
  w.Start("n").Text(int64_t{42});
  w.Start("e").Attr("k", int64_t{-1}).Empty();
  w.Start("t").TextAnsi("x<y");
  // Only root was opened with Open(); Text, Empty and TextAnsi each finish their own element, so a
  // single Close() is enough.
  w.Close();
  EXPECT_EQ(w.Out(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<root id=\"a&quot;b\">\n"
            "  <n>42</n>\n"
            "  <e k=\"-1\"/>\n"
            "  <t>x&lt;y</t>\n"
            "</root>\n");
}

// The declaration and the DOCTYPE with its internal subset are skipped before r, and the comment
// inside r is skipped before e.
TEST(SimpleXml, ReaderWalksElementsAttributesAndText) {
  const std::string doc =
      "<?xml version='1.0'?>\n<!DOCTYPE r [<!ELEMENT r ANY>]>\n"
      "<r a='1' b = \"x&amp;y\"><!-- note --><e/><t>one<![CDATA[<two>]]>&lt;</t></r>\n";
  TSimpleXmlReader rd(doc);
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnStartElement);
  EXPECT_EQ(rd.Name(), "r");
  int64_t a = 0;
  String b;
  EXPECT_TRUE(rd.AttributeInt("a", a));
  EXPECT_EQ(a, 1);
  EXPECT_TRUE(rd.Attribute("b", b));
  EXPECT_EQ(b, u"x&y");
  EXPECT_FALSE(rd.Attribute("c", b));
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnStartElement);
  EXPECT_EQ(rd.Name(), "e");
  // The self-closing <e/> yields a start node and then an end node.
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnEndElement);
  EXPECT_EQ(rd.Name(), "e");
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnStartElement);
  String t;
  // The text, the literal CDATA and the decoded &lt; are joined, and </t> is consumed, so the next
  // node is </r>.
  ASSERT_TRUE(rd.ReadElementText(t));
  EXPECT_EQ(t, u"one<two><");
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnEndElement);
  EXPECT_EQ(rd.Depth(), 0);
  EXPECT_EQ(rd.Next(), TXmlNodeKind::xnEnd);
}

TEST(SimpleXml, ReaderRejectsMalformedDocuments) {
  const char* cases[] = {
      "<a>",               // not closed
      "<a></b>",           // mismatched
      "</a>",              // end without start
      "<a b=1/>",          // unquoted
      "<a b='1'c='2'/>",   // no blank between attributes
      "<a b='1' b='2'/>",  // duplicate attribute
      "<a b='<'/>",        // '<' in a value
      "<a",                // cut off in the tag
      "<a><!-- x</a>",     // comment not closed
      "<1a/>",             // bad name
  };
  for (const char* doc : cases) {
    TSimpleXmlReader rd(doc);
    TXmlNodeKind k;
    // The guard stops the loop after 100 nodes, so a reader that never reports xnEnd or xnError
    // fails here instead of hanging.
    int guard = 0;
    do k = rd.Next();
    while (k != TXmlNodeKind::xnEnd && k != TXmlNodeKind::xnError && ++guard < 100);
    EXPECT_EQ(k, TXmlNodeKind::xnError) << doc;
    EXPECT_EQ(rd.Next(), TXmlNodeKind::xnError) << "errors are sticky: " << doc;
  }
}

TEST(SimpleXml, ElementHelpers) {
  // The first n has blanks around 12, x holds a child and is skipped whole, and the second n
  // contains <b/>.
  TSimpleXmlReader rd("<r><n> 12 </n><x><y>1</y></x><n>1<b/></n></r>");
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnStartElement);
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnStartElement);
  int64_t v = 0;
  ASSERT_TRUE(rd.ReadElementInt(v));
  EXPECT_EQ(v, 12);
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnStartElement);
  ASSERT_TRUE(rd.SkipElement());
  // After SkipElement the current node is x's end tag, so Name() still gives x.
  EXPECT_EQ(rd.Name(), "x");
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnStartElement);
  String s;
  EXPECT_FALSE(rd.ReadElementText(s)) << "a child element is not text";
}

TEST(SimpleXml, FindDataSetSkipsOtherSets) {
  // The first s (dataid 'a') is skipped together with its nested s; the second has no dataid,
  // which counts as empty; the third has a bare ampersand.
  const char* doc = "<f><s dataid='a'><s/></s><s><t/></s><s dataid='&'/></f>";
  TSimpleXmlReader rd(doc);
  ASSERT_TRUE(XmlFindDataSet(rd, "s", u""));  // no dataid: the empty one
  EXPECT_EQ(rd.AttributeCount(), 0);
  // The match leaves the reader on the second s's start tag, so its child t comes next.
  ASSERT_EQ(rd.Next(), TXmlNodeKind::xnStartElement);
  EXPECT_EQ(rd.Name(), "t");
  TSimpleXmlReader again(doc);
  EXPECT_FALSE(XmlFindDataSet(again, "s", u"b"));
  TSimpleXmlReader bad(doc);
  EXPECT_FALSE(XmlFindDataSet(bad, "s", u"&")) << "a malformed dataid ends the search";
}

TEST(SimpleXml, ParseIntLimits) {
  int64_t v = 0;
  // Both ends of the 64-bit range parse; one past INT64_MAX, empty text, a lone sign, an inner
  // blank, hex and an exponent fail.
  EXPECT_TRUE(XmlParseInt("-9223372036854775808", v));
  EXPECT_EQ(v, INT64_MIN);
  EXPECT_TRUE(XmlParseInt("+9223372036854775807", v));
  EXPECT_EQ(v, INT64_MAX);
  for (const char* bad : {"9223372036854775808", "", "-", "1 2", "0x10", "1e3"})
    EXPECT_FALSE(XmlParseInt(bad, v)) << bad;
}

}  // namespace
}  // namespace qiv
