/*
 * Checks the escaping and resolving functions against tables of inputs and expected results. It
 * also checks that resolving undoes escaping for the specials, Latin-1 characters, one character
 * above 255 and a surrogate pair.
 */
#include "qiv/htmlsupport/html_entities.h"

#include <gtest/gtest.h>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

TEST(AnsiToHTMLEntity, SpecialsLatin1AndBeyond) {
  struct {
    Char c;
    String expected;
  } cases[] = {
      {u'&', u"&amp;"},   {u'<', u"&lt;"},         {u'>', u"&gt;"},      {u'"', u"&quot;"},
      {u'\'', u"&apos;"}, {0xA0, u"&nbsp;"},       {0xA9, u"&copy;"},    {0xFF, u"&yuml;"},
      {u'a', u"a"},       {0x9F, String(1, 0x9F)}, {0x20AC, u"&#8364;"}, {0xD800, u"&#65533;"},
  };
  // 0x9F lies below 160 and has no name, so it comes back unchanged; the lone high surrogate
  // 0xD800 gives the reference of 65533.
  for (const auto& c : cases) EXPECT_EQ(AnsiToHTMLEntity(c.c), c.expected) << int(c.c);
}

TEST(MakeStringHTMLCompatible, EscapesForTextAndAttributes) {
  EXPECT_EQ(MakeStringHTMLCompatible(U("<a href=\"x\">Caf\u00e9 & \U0001F600</a>")),
            u"&lt;a href=&quot;x&quot;&gt;Caf&eacute; &amp; &#128512;&lt;/a&gt;");
  EXPECT_EQ(MakeStringHTMLCompatible(u""), u"");
}

TEST(ResolveHTMLEntities, ResolvesWhatItKnowsAndKeepsTheRest) {
  struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a &amp; b &lt;&gt;&quot;&apos;", "a & b <>\"'"},
      {"&Auml;&auml;&szlig;&copy;&nbsp;", "\u00c4\u00e4\u00df\u00a9\u00a0"},
      {"&#65;&#x42;&#X43;&#0000068;&#x1F600;", "ABCD\U0001F600"},
      {"&#150;&#128;", "\u2013\u20ac"},  // the code page's characters
      {"&amp &AMP; &euro; &#; &#x; &#0; &#xD800; &#1114112; &#12a;",
       "&amp &AMP; &euro; &#; &#x; "
       "&#0; &#xD800; &#1114112; "
       "&#12a;"},
      {"&&amp;;", "&&;"},
      {"tail &", "tail &"},
  };
  // The cases show that wrong case, unknown names, empty, zero, surrogate or too-large numbers and
  // a missing ";" are all kept as written, and that in "&&amp;;" only the inner reference
  // resolves.
  for (const auto& c : cases) EXPECT_EQ(ResolveHTMLEntities(U(c.text)), U(c.expected)) << c.text;
  // Escaping and resolving are inverse.
  const String all = U("x<>&\"' \u00a0\u00ff\u0100\U0001F600");
  EXPECT_EQ(ResolveHTMLEntities(MakeStringHTMLCompatible(all)), all);
}

TEST(HTMLEntityToAnsi, OneReferenceExactly) {
  EXPECT_EQ(HTMLEntityToAnsi(u"&auml;"), 0xE4);
  EXPECT_EQ(HTMLEntityToAnsi(u"&#xE4;"), 0xE4);
  EXPECT_EQ(HTMLEntityToAnsi(u"&lt;"), u'<');
  EXPECT_EQ(HTMLEntityToAnsi(u"&#8364;"), 0x20AC);
  // "&#x1F600;" fails because its code point needs two UTF-16 characters, and "&bogus;" because
  // the name is unknown; each failure gives 0.
  for (const char16_t* bad :
       {u"", u"&", u"auml", u"&auml", u"&auml;x", u"x&auml;", u"&#x1F600;", u"&bogus;"})
    EXPECT_EQ(HTMLEntityToAnsi(bad), 0) << StringToUtf8(bad);
}

}  // namespace
}  // namespace qiv
