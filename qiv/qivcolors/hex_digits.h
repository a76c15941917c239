// qiv/qivcolors/hex_digits.h
//
// Internal: the hexadecimal digit run shared by HexStrToColor and the color
// file reader. Not part of the public interface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qiv/platform/types.h"

namespace qiv::detail {

// Accumulates hexadecimal digits of either case from s[pos] on (value * 16 +
// digit, wrapping in 32 bits) up to the first other character or the end.
// No digit gives 0.
uint32_t ScanHexDigits(const String& s, std::size_t pos);

}  // namespace qiv::detail
