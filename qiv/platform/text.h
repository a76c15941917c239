// qiv/platform/text.h
//
// Conversions between UTF-16 text, UTF-8 and the 8-bit code page
// (Windows-1252), the runtime's case operations and its locale-independent
// integer and real conversions. ASCII case mapping (only A-Z, a-z) is the
// default; the Ansi* operations are the locale-aware ones and use Unicode
// simple case mapping.
#pragma once

#include <string>
#include <string_view>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/types.h"

namespace qiv {

// The line break that text files and multi-line texts are written with.
inline constexpr const char* sLineBreak = "\n";

// UTF-8 to UTF-16; malformed sequences become U+FFFD. Never raises.
String Utf8ToString(std::string_view utf8);
// Reads the UTF-8 sequence that starts at utf8[at] (at < size): its length,
// with cp set, when it is well-formed; otherwise minus the length of its
// well-formed prefix (at least 1 byte), so that a decoder can replace the
// prefix or take its bytes one by one.
int DecodeUtf8At(std::string_view utf8, std::size_t at, uint32_t& cp);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD. Never raises. Takes a
// String, a u"literal" or any other UTF-16 view.
std::string StringToUtf8(std::u16string_view s);
// Appends the code point cp (at most 0x10FFFF) as one to four UTF-8 bytes.
void AppendUtf8(std::string& out, uint32_t cp);
// Appends the code point cp (at most 0x10FFFF) as one or two UTF-16 units.
void AppendUtf16(String& out, uint32_t cp);
// Short spelling for literals in code and tests: U("text") = Utf8ToString.
inline String U(std::string_view utf8) {
  return Utf8ToString(utf8);
}

// 8-bit code page bytes to UTF-16 (Windows-1252; the five unassigned codes map
// to the same-numbered C1 controls).
String AnsiToString(std::string_view bytes);
// UTF-16 to Windows-1252 bytes; characters the code page cannot hold become '?'.
std::string StringToAnsi(const String& s);
// UTF-16 to Windows-1252 bytes without a silent loss. Returns true when bytes
// hold s exactly. Otherwise bytes holds the lossy form, one byte per
// character with '?' for each character the code page cannot hold (a
// surrogate pair is one character), and the first such character is
// reported: badPos its 1-based position in s (in UTF-16 units), badChar its
// code point (an unpaired surrogate gives its own value). Never raises.
bool TryStringToAnsi(std::u16string_view s, std::string& bytes, std::size_t& badPos,
                     char32_t& badChar);
// UTF-16 to Windows-1252 bytes, or EConvertError when a character does not fit:
// "Character U+4E2D at position 3 is not in the Windows-1252 code page" (the
// first such character, 1-based position in UTF-16 units).
std::string StringToAnsiChecked(std::u16string_view s);
// One character each way.
Char AnsiCharToChar(uint8_t b);
// The code page byte of a character; '?' when the code page cannot hold it.
uint8_t CharToAnsiChar(Char c);
// The plain byte = code rule of byte streams: characters above 255 become '?'.
std::string StringToBytes(const String& s);
// Each byte becomes the character of the same code.
String BytesToString(std::string_view bytes);

// ASCII case mapping.
Char UpCase(Char c);
Char LoCase(Char c);
// The string with A-Z (or a-z) mapped, other characters as they are.
String UpperCase(const String& s);
String LowerCase(const String& s);
// ASCII case-insensitive comparison: <0, 0, >0 like std::compare.
int32_t CompareText(const String& a, const String& b);
bool SameText(const String& a, const String& b);
// Ordinal (code unit) comparison.
int32_t CompareStr(const String& a, const String& b);

// Locale-aware case mapping and comparison (Unicode simple case mapping).
Char AnsiUpCase(Char c);
Char AnsiLoCase(Char c);
// The string mapped character by character.
String AnsiUpperCase(const String& s);
String AnsiLowerCase(const String& s);
// Comparison without case (<0, 0, >0), and ordinal comparison.
int32_t AnsiCompareText(const String& a, const String& b);
int32_t AnsiCompareStr(const String& a, const String& b);
// Whether a and b are equal without regard to case.
bool AnsiSameText(const String& a, const String& b);

// Decimal integer text; never raises.
String IntToStr(int64_t v);
// Upper-case hexadecimal with at least `digits` digits.
String IntToHex(uint64_t v, int32_t digits);
// Parses an optionally signed decimal integer (or "$"/"0x" hexadecimal),
// surrounding blanks allowed; false on anything else or on overflow.
bool TryStrToInt(const String& s, int32_t& value);
// The same for 64-bit integers.
bool TryStrToInt64(const String& s, int64_t& value);
// Raises EConvertError "'<s>' is not a valid integer value".
int32_t StrToInt(const String& s);
// Parses a decimal real ("1.5", "-2e10", ".5", "1."); the decimal separator is
// always '.', independent of the process locale. False on anything else.
bool TryStrToFloat(const String& s, Extended& value);
bool TryStrToFloat(const String& s, double& value);
// Raises EConvertError "'<s>' is not a valid floating point value".
Extended StrToFloat(const String& s);

}  // namespace qiv
