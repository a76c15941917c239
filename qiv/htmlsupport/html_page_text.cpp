#include "qiv/htmlsupport/html_page_text.h"

#include <algorithm>
#include <initializer_list>

#include "qiv/htmlsupport/html_entities.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

String LineBreak() {
  return Utf8ToString(sLineBreak);
}

bool IsAsciiLetter(Char c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsAsciiDigit(Char c) {
  return c >= u'0' && c <= u'9';
}
bool IsHtmlSpace(Char c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool OneOf(const String& name, std::initializer_list<const char16_t*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char16_t* n) { return name == n; });
}

// Position of "<name" in the lower-cased page where the name ends there (at
// ">", "/" or white space), from `from` on; npos when there is none.
size_t FindTagStart(const String& lowerPage, const String& lowerName, size_t from) {
  const String open = u"<" + lowerName;
  for (size_t p = lowerPage.find(open, from); p != String::npos; p = lowerPage.find(open, p + 1)) {
    const size_t after = p + open.size();
    if (after == lowerPage.size() || lowerPage[after] == u'>' || lowerPage[after] == u'/' ||
        IsHtmlSpace(lowerPage[after]))
      return p;
  }
  return String::npos;
}

// Gathers the visible text: white space collapses, and line ends asked for by
// tags are written lazily, before the next text, so that none pile up at the
// start, at the end or in a row.
class TTextOut {
 public:
  explicit TTextOut(Char lineBreak) : FLineBreak(lineBreak) {}

  void Text(const String& text, bool pre) {
    for (size_t i = 0; i < text.size(); ++i) {
      const Char c = text[i];
      if (pre && (c == u'\n' || c == u'\r')) {
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        LineEnd();
      } else if (!pre && IsHtmlSpace(c)) {
        if (FLineHasText) FSpace = true;
      } else {
        Put(c);
      }
    }
  }
  // Asks for n line ends (1 a new line, 2 an empty line between) before the
  // next text.
  void Break(int n) { FBreaks = std::min(std::max(FBreaks, n), 2); }
  // One more line end: a second one in a row makes an empty line.
  void LineEnd() { FBreaks = std::min(FBreaks + 1, 2); }
  void Space() {
    if (FLineHasText) FSpace = true;
  }
  String Result() const { return FOut; }

 private:
  void Put(Char c) {
    if (FBreaks > 0 && !FOut.empty()) {
      FOut.append(static_cast<size_t>(FBreaks), FLineBreak);
      FLineHasText = false;
    }
    FBreaks = 0;
    if (FSpace && FLineHasText) FOut.push_back(u' ');
    FSpace = false;
    FOut.push_back(c);
    FLineHasText = true;
  }

  Char FLineBreak;
  String FOut;
  bool FLineHasText = false;
  bool FSpace = false;
  int FBreaks = 0;
};

// The index just after the ">" that ends the tag starting at text[at] ("<"),
// skipping quoted attribute values; npos when the tag is unfinished.
size_t TagEnd(const String& text, size_t at) {
  Char quote = 0;
  for (size_t i = at + 1; i < text.size(); ++i) {
    const Char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == u'"' || c == u'\'') {
      quote = c;
    } else if (c == u'>') {
      return i + 1;
    }
  }
  return String::npos;
}

}  // namespace

String DefaultHTMLHead(const String& title, const String& author, const String& charset,
                       const String& styleSheet, bool openBody) {
  const String br = LineBreak();
  String head = u"<!DOCTYPE html>" + br + u"<html>" + br + u"<head>" + br;
  if (!charset.empty())
    head += u"<meta charset=\"" + MakeStringHTMLCompatible(charset) + u"\">" + br;
  if (!author.empty())
    head += u"<meta name=\"author\" content=\"" + MakeStringHTMLCompatible(author) + u"\">" + br;
  head += u"<title>" + MakeStringHTMLCompatible(title) + u"</title>" + br;
  if (!styleSheet.empty())
    head +=
        u"<link rel=\"stylesheet\" href=\"" + MakeStringHTMLCompatible(styleSheet) + u"\">" + br;
  head += u"</head>" + br;
  if (openBody) head += u"<body>" + br;
  return head;
}

String DefaultHTMLFoot(bool closeBody) {
  const String br = LineBreak();
  return (closeBody ? u"</body>" + br : String()) + u"</html>" + br;
}

String ExtractHTMLBody(const String& page) {
  const String lower = LowerCase(page);
  size_t start = 0;
  const size_t body = FindTagStart(lower, u"body", 0);
  if (body != String::npos) {
    const size_t end = TagEnd(page, body);
    if (end == String::npos) return String();
    start = end;
  } else {
    const size_t headEnd = lower.find(u"</head>");
    if (headEnd != String::npos) start = headEnd + 7;
  }
  size_t stop = body != String::npos ? lower.find(u"</body", start) : String::npos;
  if (stop == String::npos) stop = lower.find(u"</html", start);
  if (stop == String::npos) stop = page.size();
  return page.substr(start, stop - start);
}

String ConvertHTMLBodyToText(const String& body, Char lineBreak) {
  TTextOut out(lineBreak);
  const String lower = LowerCase(body);
  int pre = 0;
  size_t i = 0;
  String run;  // text since the last tag, resolved when the next tag comes
  auto flush = [&] {
    out.Text(ResolveHTMLEntities(run), pre > 0);
    run.clear();
  };
  while (i < body.size()) {
    const Char c = body[i];
    const Char next = i + 1 < body.size() ? body[i + 1] : Char(0);
    const bool closing = next == u'/';
    const Char first = closing ? (i + 2 < body.size() ? body[i + 2] : Char(0)) : next;
    if (c != u'<' || !(IsAsciiLetter(first) || (!closing && (next == u'!' || next == u'?')))) {
      run.push_back(c);
      ++i;
      continue;
    }
    flush();
    if (lower.compare(i, 4, u"<!--") == 0) {
      const size_t end = lower.find(u"-->", i + 4);
      i = end == String::npos ? body.size() : end + 3;
      continue;
    }
    const size_t end = TagEnd(body, i);
    if (end == String::npos) break;  // an unfinished tag at the end
    size_t n = i + (closing ? 2 : 1);
    String name;
    while (n < end && (IsAsciiLetter(body[n]) || IsAsciiDigit(body[n]))) name.push_back(lower[n++]);
    i = end;
    if (next == u'!' || next == u'?') continue;
    if (!closing && OneOf(name, {u"script", u"style", u"head", u"title", u"template"})) {
      const size_t close = FindTagStart(lower, u"/" + name, i);
      const size_t closeEnd = close == String::npos ? String::npos : TagEnd(body, close);
      i = closeEnd == String::npos ? body.size() : closeEnd;
      continue;
    }
    if (name == u"br") {
      out.LineEnd();
    } else if (OneOf(name, {u"p", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"ul", u"ol", u"dl",
                            u"table", u"blockquote", u"pre"})) {
      out.Break(2);
    } else if (OneOf(name, {u"div", u"li", u"dt", u"dd", u"tr", u"hr", u"address", u"section",
                            u"article", u"header", u"footer", u"nav", u"aside", u"form",
                            u"fieldset", u"figure", u"main"})) {
      out.Break(1);
    } else if (name == u"td" || name == u"th") {
      out.Space();
    }
    if (name == u"pre") pre = closing ? std::max(pre - 1, 0) : pre + 1;
  }
  flush();
  return out.Result();
}

}  // namespace qiv
