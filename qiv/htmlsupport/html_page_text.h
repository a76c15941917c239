// qiv/htmlsupport/html_page_text.h
//
// Whole HTML pages: a standard head and foot to wrap generated content in,
// and the way back, taking a page's body and turning it into plain text.
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// The start of an HTML page, each line ended by sLineBreak:
//   <!DOCTYPE html>, <html>, <head>,
//   <meta charset="CHARSET">                       (when charset is not empty)
//   <meta name="author" content="AUTHOR">          (when author is not empty)
//   <title>TITLE</title>
//   <link rel="stylesheet" href="STYLESHEET">      (when styleSheet is not empty)
//   </head>, and <body> when openBody is set.
// The texts pass through MakeStringHTMLCompatible, so they are safe inside
// the elements and the double-quoted values. Name the charset that the page
// will be written in (for instance "windows-1252" for THtmlProducer's files).
String DefaultHTMLHead(const String& title, const String& author, const String& charset,
                       const String& styleSheet, bool openBody);

// The end of an HTML page: "</body>" and "</html>" when closeBody is set (the
// head opened the body), else "</html>" alone; each line ended by sLineBreak.
String DefaultHTMLFoot(bool closeBody);

// The content of a page's body element: the text after the ">" of its first
// "<body" tag (ASCII case ignored; "<body>" or "<body" with attributes) up to
// the next "</body" (or the end of the page). A page without a body tag is
// taken to be all body: the text after "</head>" when there is one, else the
// whole page, in both cases without a closing "</html>" and what follows it.
String ExtractHTMLBody(const String& page);

// The text that a browser would show for HTML body text, as plain lines:
// - tags are removed; runs of blanks, tabs and line ends become one blank,
//   and blanks at the start and end of a line are dropped;
// - <br> ends a line; the block elements (p, div, h1..h6, ul, ol, li, dl, dt,
//   dd, table, tr, blockquote, pre, hr, address, section, article, header,
//   footer, nav, aside, form, fieldset, figure, main) end the line before and
//   after them, and p, h1..h6, ul, ol, dl, table, blockquote and pre also leave
//   an empty line; cells (td, th) are separated by a blank;
// - inside <pre> the text keeps its blanks and line ends;
// - the contents of script, style, head, title and template elements, and
//   comments, are dropped;
// - character references are resolved (ResolveHTMLEntities), after the tags
//   are gone, so "&lt;b&gt;" stays text;
// - a "<" not followed by a letter, "/", "!" or "?" is text; an unfinished tag
//   at the end is dropped.
// Lines are ended by the character lineBreak; there is no empty line at the
// start or end, nor two in a row, and no line break after the last line.
String ConvertHTMLBodyToText(const String& body, Char lineBreak);

}  // namespace qiv
