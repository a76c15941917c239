/*
 * Defines the constant palettes and the named-color table declared in palette_tables.h as
 * TBoundedArray initializers, each listing one value per index from 0 to the declared upper bound.
 * Entries whose top bit is set go through Sys so that they can be written as unsigned hex
 * literals.
 */
#include "qiv/qivcolors/palette_tables.h"

#include <cstdint>

namespace qiv {

namespace {

// Values with the top bit set do not fit a signed literal; they are stored as
// the same 32 bits.
constexpr TColor Sys(uint32_t v) {
  // Converting a uint32_t above the signed maximum to the signed 32-bit TColor keeps the bit
  // pattern (guaranteed since C++20, implementation-defined before). For example, 0xFF00000F still
  // prints as FF00000F through ColorToHexStr.
  return static_cast<TColor>(v);
}

}  // namespace

// Eleven key colors at indices 0 to 10, in the order the header names them.
const TBoundedArray<TColor, 0, 10> ColorArray_Rainbow = {{
    0x00400020,
    0x00800060,
    0x00EF1200,
    0x00F56E00,
    0x00FFF400,
    0x0000FF18,
    0x0000F6FF,
    0x0000C1FF,
    0x000013FF,
    0x0000008D,
    0x00000040,
}};

const TBoundedArray<TColor, 0, 10> ColorArray_Geo1 = {{
    0x00DED2BD,
    0x00639F63,
    0x0089BA88,
    0x00A7CFAD,
    0x00C5E5D2,
    0x00CBF1F5,
    0x0096CEEA,
    0x006CAED8,
    0x003586BD,
    0x00426594,
    0x00F0FAFC,
}};

const TBoundedArray<TColor, 0, 10> ColorArray_Geo2 = {{
    0x00DFAE7F,
    0x00DEB68C,
    0x00E3BE9B,
    0x00E2C9AD,
    0x00DCCCBB,
    0x0090BBAC,
    0x0099C9C6,
    0x00A4D7DA,
    0x00A1C8DA,
    0x009AB6C5,
    0x0096ACC8,
}};

const TBoundedArray<TColor, 0, 10> ColorArray_Geo3 = {{
    0x00FF8A2B,
    0x00FF9C43,
    0x00FFAF61,
    0x00FFCA89,
    0x00F9D1A8,
    0x004AA885,
    0x005DCAC2,
    0x0074EDF4,
    0x006DC7F4,
    0x005F9CC0,
    0x005685C7,
}};

// Index 6 repeats index 0, which closes the hue circle.
const TBoundedArray<TColor, 0, 6> ColorArray_Circle = {{
    0x000000FF,
    0x0000FFFF,
    0x0000FF00,
    0x00FFFF00,
    0x00FF0000,
    0x00FF00FF,
    0x000000FF,
}};

const TBoundedArray<TColor, 0, 6> ColorArray_MorgenStemning = {{
    0x00000000,
    0x004E2F0E,
    0x00742880,
    0x00711BC2,
    0x004C61EF,
    0x002AFBFF,
    0x00FFFFFF,
}};

const TBoundedArray<TColor, 0, 15> ColorArray_Contrast = {{
    0x00000000,
    0x00FF0000,
    0x00008000,
    0x000000FF,
    0x000080FF,
    0x00808080,
    0x00404080,
    0x00FF00FF,
    0x00800000,
    0x0000FF00,
    0x00C5CD18,
    0x00808000,
    0x00FF0080,
    0x0041E1EE,
    0x00800080,
    0x008000FF,
}};

// Indices 0 to 19 are plain colors and 20 to 46 are the 27 values with a non-zero top byte. Sys is
// also applied to the two values whose top byte is not FF, which would fit a signed literal either
// way.
const TBoundedArray<TColor, 0, 46> PredefinedColors = {{
    0x00000000,      0x00000080,      0x00008000,      0x00008080,      0x00800000,
    0x00800080,      0x00808000,      0x00808080,      0x00C0C0C0,      0x000000FF,
    0x0000FF00,      0x0000FFFF,      0x00FF0000,      0x00FF00FF,      0x00FFFF00,
    0x00FFFFFF,      0x00C0DCC0,      0x00F0CAA6,      0x00F0FBFF,      0x00A4A0A0,
    Sys(0xFF00000A), Sys(0xFF000002), Sys(0xFF00000C), Sys(0xFF000001), Sys(0xFF00000F),
    Sys(0xFF000014), Sys(0xFF000010), Sys(0xFF000012), Sys(0xFF000009), Sys(0x20000000),
    Sys(0xFF000011), Sys(0xFF00000D), Sys(0xFF00000E), Sys(0xFF00000B), Sys(0xFF000003),
    Sys(0xFF000013), Sys(0xFF000018), Sys(0xFF000017), Sys(0xFF000004), Sys(0xFF000007),
    Sys(0x1FFFFFFF), Sys(0xFF000000), Sys(0xFF000015), Sys(0xFF000016), Sys(0xFF000005),
    Sys(0xFF000006), Sys(0xFF000008),
}};

}  // namespace qiv
