// Takes the body of arbitrary bytes read as an HTML page and turns it into
// text, with a line feed and with a character that markup may also hold.
// The same bytes then build a page from pieces (words with character
// references, tags with quoted ">" in their attributes, comments, scripts,
// blocks, preformatted parts) whose visible characters are known: the text
// must hold exactly those, in order, once blanks, tabs and line ends are left
// out.
// The page is also wrapped in DefaultHTMLHead and DefaultHTMLFoot (with texts
// from the input) and must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "qiv/htmlsupport/html_page_text.h"
#include "qiv/platform/text.h"

namespace {

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

struct Piece {
  const char16_t* html;
  const char16_t* visible;
};

constexpr Piece kPieces[] = {
    {u"a", u"a"},
    {u"Zq7", u"Zq7"},
    {u"\u00E9\u03A9", u"\u00E9\u03A9"},
    {u"&amp;", u"&"},
    {u"&lt;b&gt;", u"<b>"},
    {u"&#233;&eacute;&#x3A9;", u"\u00E9\u00E9\u03A9"},
    {u"a&b", u"a&b"},
    {u"1<2", u"1<2"},
    {u"< 3", u"<3"},
    {u"x>y", u"x>y"},
    {u" ", u""},
    {u"\n\t", u""},
    {u"<b>", u""},
    {u"</b>", u""},
    {u"<SPAN class=\"x>y\">", u""},
    {u"<a href='q\"r>'>", u""},
    {u"</a>", u""},
    {u"<img src=x alt=\"<p>\">", u""},
    {u"<br>", u""},
    {u"<br/>", u""},
    {u"<p>", u""},
    {u"</P>", u""},
    {u"<div id=d>", u""},
    {u"</div>", u""},
    {u"<td>", u""},
    {u"<h1>", u""},
    {u"<li>", u""},
    {u"<pre>", u""},
    {u"</pre>", u""},
    {u"<?xml x?>", u""},
    {u"<!DOCTYPE html>", u""},
    {u"<!-- c <b> -->", u""},
    {u"<script>if (a<b) x='</b>';</script>", u""},
    {u"<style>p { color: red }</style>", u""},
    {u"<title>T</title>", u""},
};

qiv::String WithoutBlanks(const qiv::String& s) {
  qiv::String out;
  for (qiv::Char c : s)
    if (c != u' ' && c != u'\n' && c != u'\t') out.push_back(c);
  return out;
}

void CheckGeneratedPage(const uint8_t* data, size_t size, const qiv::String& page) {
  qiv::String body, visible;
  for (size_t i = 0; i < size; ++i) {
    const Piece& p = kPieces[data[i] % std::size(kPieces)];
    body += p.html;
    visible += p.visible;
  }
  const qiv::String text = qiv::ConvertHTMLBodyToText(body, u'\n');
  MustHold(WithoutBlanks(text) == visible);

  // Wrapped in the standard head and foot, with texts the head must escape.
  const size_t quarter = page.size() / 4;
  for (bool openBody : {false, true}) {
    const qiv::String whole =
        qiv::DefaultHTMLHead(page.substr(0, quarter), page.substr(quarter, quarter),
                             page.substr(2 * quarter, quarter), page.substr(3 * quarter),
                             openBody) +
        body + qiv::DefaultHTMLFoot(openBody);
    MustHold(qiv::ConvertHTMLBodyToText(qiv::ExtractHTMLBody(whole), u'\n') == text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qiv::String page =
      qiv::Utf8ToString(std::string_view(reinterpret_cast<const char*>(data), size));
  const qiv::String body = qiv::ExtractHTMLBody(page);
  MustHold(body.size() <= page.size());
  const qiv::String text = qiv::ConvertHTMLBodyToText(body, u'\n');
  MustHold(text.empty() || (text.front() != u'\n' && text.back() != u'\n'));
  MustHold(text.find(u"\n\n\n") == qiv::String::npos);
  (void)qiv::ConvertHTMLBodyToText(page, u'<');
  CheckGeneratedPage(data, size, page);
  return 0;
}
