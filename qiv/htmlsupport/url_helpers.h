// qiv/htmlsupport/url_helpers.h
//
// Percent-encoding and decoding of URL text, and the directory part of an
// HTTP address. The routines keep no state and never raise.
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// Replaces each reserved character (! * ( ) ; : @ & = + $ , / ? % # [ ] and
// the blank) by "%" and its code in upper-case hexadecimal; everything else,
// the apostrophe and non-ASCII characters included, is copied.
String URLEncode(const String& text);

// Replaces "%" with two hexadecimal digits by the character with that code,
// in two passes, so doubly encoded text ("%2541") is fully decoded. A "%"
// without two hexadecimal digits after it is kept; "+" stays "+".
String URLDecode(const String& text);

// The address up to and including its last "/", after dropping everything
// through the first "http://" (any case). "" when no "/" remains.
String ExtractHTTPPath(const String& url);

}  // namespace qiv
