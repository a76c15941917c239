// qiv/platform/file_names.h
//
// The one mapping between file-name bytes and the library's String. A Linux
// file name is a byte string that need not be UTF-8; the library names files
// with UTF-16 text. Well-formed UTF-8 decodes as usual, and every byte of a
// malformed sequence becomes the lone surrogate U+DC80 + (byte - 0x80), which
// turns back into the same byte. So every name read from the disk reaches the
// disk again exactly as it was, and two different names never become one.
#pragma once

#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>

#include "qiv/platform/types.h"

namespace qiv {

// File-name bytes (a path, an argument, a directory entry) to text; never
// raises, never loses a byte.
String FileNameToString(std::string_view bytes);

// Text to file-name bytes: the inverse of FileNameToString. A lone surrogate
// U+DC80..U+DCFF becomes its byte; any other unpaired surrogate, which no
// name on disk decodes to, becomes U+FFFD's UTF-8 form. Never raises.
std::string StringToFileName(const String& name);

// The same mapping for std::filesystem paths (their native form is bytes).
String PathToString(const std::filesystem::path& path);
// The path of a name, as StringToFileName maps it.
std::filesystem::path StringToPath(const String& name);

// The parameter type of the std::filesystem::path overloads that stand beside
// the routines taking a file name as const String&. Only a path itself
// matches, so a u"..." literal still picks the String form and a plain "..."
// needs std::filesystem::path("...") (or FileNameToString) to say which
// mapping it means.
template <typename P>
concept FileSystemPath = std::same_as<P, std::filesystem::path>;

// True when the name holds escaped bytes, i.e. it was not valid UTF-8 on disk.
bool HasEscapedBytes(const String& name);

}  // namespace qiv
