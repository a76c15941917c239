// qiv/htmlsupport/html_entities.h
//
// HTML character references: the named ones of the Latin-1 characters 160 to
// 255 (HTMLLat1Entities) and of the five XML specials (&amp; &lt; &gt;
// &quot; &apos;), and numeric ones (&#228; and &#xE4;). Names are case-
// sensitive, as in HTML (&Auml; is not &auml;).
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// The reference that stands for c in HTML text: "&amp;", "&lt;", "&gt;",
// "&quot;" or "&apos;" for the five XML specials, the named reference for
// 160..255, a decimal reference ("&#8364;") for characters above 255 (a lone
// surrogate gives "&#65533;"); any other character is returned as it is.
String AnsiToHTMLEntity(Char c);

// The text with every character that AnsiToHTMLEntity replaces replaced, so
// it can stand in HTML text and in double- or single-quoted attribute values
// whatever the page's encoding (the result is plain ASCII when the text has
// no control characters above 127). A surrogate pair gives one decimal
// reference of its code point.
String MakeStringHTMLCompatible(const String& text);

// Replaces the character references in text by their characters: the named
// ones above, and numeric ones in decimal or hexadecimal ("&#x" or "&#X")
// for code points 1..0x10FFFF except surrogates (above 0xFFFF as a surrogate
// pair; 128..159 are taken as the Windows-1252 characters, as browsers do).
// A reference needs its ";". Anything else, unknown names and invalid numbers
// included, is kept as written.
String ResolveHTMLEntities(const String& text);

// The character of a single reference: text must be exactly one reference
// that ResolveHTMLEntities resolves to one UTF-16 character ("&auml;",
// "&#228;", "&#xE4;"). Returns character 0 for anything else.
Char HTMLEntityToAnsi(const String& text);

}  // namespace qiv
