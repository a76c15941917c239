// qiv/stringl/normalizers.h
//
// Reducing text to characters safe for identifiers and short file names, and
// spelling out German umlauts.
#pragma once

#include "qiv/platform/types.h"

namespace qiv {

// Every character other than 0-9, A-Z, a-z becomes "_".
String ReduceStringToAZ09(const String& text);

// Every character not allowed in a short (8.3) file name becomes "_". Allowed
// are ! # $ % & ' ( ) - . 0-9 @ A-Z ^ _ ` a-z { } ~.
String ReduceStringToFN83CompliantChars(const String& text);

// "ä" "ö" "ü" "ß" become "ae" "oe" "ue" "ss", "µ" becomes "u"; "Ä" "Ö" "Ü"
// become "Ae" "Oe" "Ue" before a lower-case ASCII letter, else "AE" "OE" "UE".
String ExpandDiphthongs(const String& text);

}  // namespace qiv
