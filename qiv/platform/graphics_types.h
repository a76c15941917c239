// qiv/platform/graphics_types.h
//
// The framework's small graphics types: alignment, pen styles, font styles,
// modal results, points, rectangles, named colors and the font settings
// object. The drawing surface itself lives in its own header.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "qiv/platform/object.h"
#include "qiv/platform/types.h"

namespace qiv {

// Horizontal alignment of text: left, right or centred on its position.
enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
// How a pen draws lines: solid, dashed, dotted, the two dash-dot patterns,
// not at all (psClear), or solid and kept inside a shape's box (psInsideFrame).
enum class TPenStyle : uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame
};
// One style of a font; a font's styles form a TFontStyles set.
enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles.
class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  // The set of the listed styles ({} is the empty set).
  constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) Include(s);
  }
  // Whether the set holds style s.
  constexpr bool Contains(TFontStyle s) const { return (FBits >> Ord(s)) & 1u; }
  // Adds style s to the set (no change when it is there).
  constexpr void Include(TFontStyle s) { FBits = static_cast<uint8_t>(FBits | (1u << Ord(s))); }
  // Removes style s from the set (no change when it is not there).
  constexpr void Exclude(TFontStyle s) { FBits = static_cast<uint8_t>(FBits & ~(1u << Ord(s))); }
  // True for the empty set.
  constexpr bool Empty() const { return FBits == 0; }
  // The set as bits: bit Ord(s) is set for each style s in it.
  constexpr uint8_t Bits() const { return FBits; }
  constexpr bool operator==(const TFontStyles&) const = default;

 private:
  uint8_t FBits = 0;
};

// The answer a dialog closes with.
using TModalResult = int32_t;
// The dialog answers: none yet, OK, Cancel, Abort, Retry, Ignore, Yes, No.
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

// A point in device pixels: X grows to the right, Y downwards.
struct TPoint {
  // The point's column and row.
  int32_t X = 0;
  int32_t Y = 0;
  constexpr bool operator==(const TPoint&) const = default;
};

// A rectangle in device pixels. Right and Bottom lie just outside it, as the
// canvas's drawing rules have it: a rectangle (0, 0, 10, 5) is 10 x 5 pixels.
struct TRect {
  // The edges: Left and Top inside, Right and Bottom just outside.
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  // Width and height in 64 bits: a rectangle spanning more than the 32-bit
  // range (Left = INT32_MIN, Right = INT32_MAX) has a width that an int32_t
  // cannot hold. Negative when the edges are swapped.
  constexpr int64_t Width() const { return int64_t{Right} - Left; }
  constexpr int64_t Height() const { return int64_t{Bottom} - Top; }
  constexpr bool operator==(const TRect&) const = default;
};

// Named colors: red in the low byte, then green, then blue.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;

// Font settings: name, size in points, color, style and the pixels per inch
// used to turn points into pixels. Setters call OnChange when assigned.
class TFont : public TPersistent {
 public:
  String ClassName() const override { return u"TFont"; }

  // The family name (default "Arial"); a name that is not installed is
  // drawn with the nearest installed match.
  const String& Name() const { return FName; }
  void SetName(const String& v);
  // The size in points (default 8); setting it also sets Height.
  int32_t Size() const { return FSize; }
  void SetSize(int32_t v);
  // The text color (default clBlack).
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  // Bold, italic, underline and strike-out (default none).
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v);
  // The resolution that turns points into pixels (default 96); values below
  // 1 are ignored. Setting it recomputes Height from Size.
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t v);
  // Height in pixels: -Size * PixelsPerInch / 72 (negative: character height).
  int32_t Height() const { return FHeight; }
  // Sets the height in pixels exactly; Size becomes the nearest size in points.
  void SetHeight(int32_t v);
  // Called after every setter.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }
  // Copies name, size, color, style and pixels per inch from another TFont.
  void Assign(TPersistent* Source) override;

 private:
  void Changed();
  String FName = u"Arial";
  int32_t FSize = 8;
  TColor FColor = clBlack;
  TFontStyles FStyle;
  int32_t FPixelsPerInch = 96;
  int32_t FHeight = -11;  // 8 points at 96 pixels per inch
  TNotifyEvent FOnChange;
};

}  // namespace qiv
