/*
 * Tests the page head and foot builders, body extraction and body-to-text conversion with tables
 * of pages and their expected strings. The expected heads and feet assume that sLineBreak is "\n".
 */
#include "qiv/htmlsupport/html_page_text.h"

#include <gtest/gtest.h>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

TEST(DefaultHTMLHead, WritesOnlyWhatIsGivenEscaped) {
  // The title, author and stylesheet contain "&", "<", ">" and double quotes, which come out as
  // references, while the plain charset passes unchanged.
  EXPECT_EQ(DefaultHTMLHead(u"R&D <report>", u"A. \"Al\" Smith", u"utf-8", u"s.css?a=1&b=2", true),
            u"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
            u"<meta name=\"author\" content=\"A. &quot;Al&quot; Smith\">\n"
            u"<title>R&amp;D &lt;report&gt;</title>\n"
            u"<link rel=\"stylesheet\" href=\"s.css?a=1&amp;b=2\">\n</head>\n<body>\n");
  // With all texts empty only the title element is written, and openBody false leaves out
  // "<body>".
  EXPECT_EQ(DefaultHTMLHead(u"", u"", u"", u"", false),
            u"<!DOCTYPE html>\n<html>\n<head>\n<title></title>\n</head>\n");
  EXPECT_EQ(DefaultHTMLFoot(true), u"</body>\n</html>\n");
  EXPECT_EQ(DefaultHTMLFoot(false), u"</html>\n");
}

TEST(ExtractHTMLBody, BodyOrWhatStandsForIt) {
  struct {
    const char16_t* page;
    const char16_t* body;
  } cases[] = {
      {u"<html><head><title>t</title></head><BODY class=\"a>b\">x<p>y</p></Body></html>",
       u"x<p>y</p>"},
      {u"<html><bodyguard>no</bodyguard><body>yes</html>", u"yes"},
      {u"<html><head>h</head>\ntext</html>tail", u"\ntext"},
      {u"just a fragment", u"just a fragment"},
      {u"<body", u""},
  };
  // The cases cover an attribute value holding ">", a tag that merely starts with "body", the
  // fallback to the text after "</head>" and before "</html>", a bare fragment, and an unfinished
  // "<body" giving empty text.
  for (const auto& c : cases) EXPECT_EQ(ExtractHTMLBody(c.page), c.body) << StringToUtf8(c.page);
}

TEST(ConvertHTMLBodyToText, Cases) {
  struct {
    const char* name;
    const char* html;
    const char* text;
  } cases[] = {
      {"white space", "  Hello,\n\t <b>big</b>   world!  ", "Hello, big world!"},
      {"line breaks", "a<br>b<br/><br>c<BR>", "a\nb\n\nc"},
      {"paragraphs and headings", "<h1>Title</h1><p>One\ntwo.</p><p>Three</p>",
       "Title\n\nOne two.\n\nThree"},
      {"lists and divs", "<ul><li>a</li><li>b</li></ul><div>c</div>d", "a\nb\n\nc\nd"},
      {"table cells", "<table><tr><td>1</td><td>2</td></tr><tr><th>3</th></tr></table>x",
       "1 2\n3\n\nx"},
      {"pre keeps white space", "<p>x</p><pre>  a  b\r\n\tc\n</pre>y", "x\n\n  a  b\n\tc\n\ny"},
      {"dropped contents",
       "<head><title>T</title></head><script>if (a<b) x();</script><style>p{}</style>"
       "<!-- <p>hidden</p> -->v<!doctype x><?php y ?>w",
       "vw"},
      {"entities after tags", "&lt;b&gt; &amp;&nbsp;caf&eacute; &#x263A;",
       "<b> &\u00a0caf\u00e9 \u263a"},
      {"stray <", "a < b <3 and 2<3", "a < b <3 and 2<3"},
      {"quoted >", "<a title=\"x>y\">link</a>", "link"},
      {"unfinished tag", "text<a href=", "text"},
      {"unclosed script", "a<script>b", "a"},
  };
  // The cases cover blank collapsing, block breaks, pre text, dropped elements, references
  // resolved after tag removal, a stray "<" kept as text, and unfinished tags or scripts cutting
  // the output short.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertHTMLBodyToText(U(c.html), u'\n'), U(c.text));
  }
  // A paragraph asks for an empty line, so two lineBreak characters stand between "a" and "b".
  EXPECT_EQ(ConvertHTMLBodyToText(u"a<p>b", u'\r'), u"a\r\rb");
}

}  // namespace
}  // namespace qiv
