// qiv/qivcolors/color_array.h
//
// TColorArray: an ordered list of colors (a palette) addressed from 1. It is
// filled from key colors by interpolation, mirrored, inverted, searched for
// the entry nearest to a color, copied in parts and kept in a small text file.
// Every operation that changes colors or the size calls OnChange, except
// Assign.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "qiv/platform/file_names.h"
#include "qiv/platform/object.h"
#include "qiv/platform/text_file.h"
#include "qiv/platform/types.h"
#include "qiv/qivbase/errors.h"

namespace qiv {

// A list of colors, indexed from 1, with palettes and a text file form.
class TColorArray : public TComponent {
 public:
  // 1000 entries filled with the rainbow palette. Raises EQIVColArrayError
  // "Component \"<name>\": not enough memory on heap" when the list cannot be
  // allocated.
  explicit TColorArray(TComponent* AOwner);
  String ClassName() const override { return u"TColorArray"; }

  // From another TColorArray: the size and all colors, without notification
  // and without its OnChange handler; other sources go to the base.
  void Assign(TPersistent* Source) override;
  // Into a TColorArray: Dest->Assign(this); otherwise the base behaviour.
  void AssignTo(TPersistent* Dest) override;

  // Calls OnChange(this) when a handler is assigned.
  void Changed();
  // The handler Changed calls.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }

  // The number of entries.
  int32_t Size() const { return FNColors; }
  // Resizes only for a positive value that differs from the size.
  void SetSize(int32_t value);
  // Resizes to n entries, keeping the first min(old, n) colors (new entries
  // black), and calls Changed. The same size gives true without notification;
  // n < 1 gives false with no change. Raises EQIVColArrayError
  // "Component \"<name>\": not enough memory" when the list cannot be resized
  // (the array is then unchanged).
  bool Resize(int32_t n);

  // The entry at ix; an index below 1 reads entry 1, one above the size the
  // last entry.
  TColor GetColorElem(int32_t ix) const;
  // Stores the color and calls Changed; ignored outside 1..Size.
  void SetColorElem(int32_t ix, TColor Value);

  // Every entry = Color; Changed.
  void Fill(TColor Color);
  // Spreads the key colors over the whole array by linear interpolation; with
  // DiscreteLevels > 0 the entries form that many bands of equal color. The
  // last entry is the last key color. One key color fills every entry with
  // it; no key colors leave the entries as they are. Changed once.
  void FillByInterpolation(int32_t DiscreteLevels, const std::vector<TColor>& Colors);
  // The same with the key colors of a constant palette table.
  template <int Lo, int Hi>
  void FillByInterpolation(int32_t DiscreteLevels, const TBoundedArray<TColor, Lo, Hi>& Colors) {
    FillByInterpolation(DiscreteLevels, std::vector<TColor>(Colors.begin(), Colors.end()));
  }

  // The index of the first entry nearest to Color (RGBColorDistance) and that
  // distance; 1 and distance 1 when no entry is nearer than the maximum.
  int32_t ColorToIndex(TColor Color, double& distance) const;

  // Copies source entries SourceElemLo..SourceElemHi (clamped to the source,
  // exchanged when reversed) to DestElem on; destination entries outside the
  // array are skipped. The source may be this array, also overlapping.
  // Nothing happens for a null source; otherwise Changed once.
  void CopyFrom(const TColorArray* ColArraySource, int32_t SourceElemLo, int32_t SourceElemHi,
                int32_t DestElem);

  // Reverses the order of the entries; Changed.
  void MirrorColors();
  // InvertColor on every entry; Changed.
  void InvertColors();

  // True when the other array has the same size and the same 32-bit values;
  // false for null.
  bool IsEqual(const TColorArray* OtherColorArray) const;

  // Writes entries FirstElem..LastElem (exchanged when reversed, limited to
  // 1..Size) in the text file form: a line "first last", then one line of 8
  // upper-case hexadecimal digits per entry. Returns true; write failures of
  // the file raise its EInOutError.
  bool WriteToOpenTextFile(TTextFile& f, int32_t FirstElem, int32_t LastElem) const;
  // Writes the file form to FileName (created or overwritten). False, without
  // raising, when the file cannot be written in full.
  bool StoreOnFile(int32_t FirstElem, int32_t LastElem, const String& FileName) const;
  template <FileSystemPath P>
  bool StoreOnFile(int32_t FirstElem, int32_t LastElem, const P& FileName) const {
    return StoreOnFile(FirstElem, LastElem, PathToString(FileName));
  }

  // Reads the text file form from the current line of f: the line "first
  // last", then one color line per index; with AdjustSize the array is first
  // resized to last entries. Lines are parsed as hexadecimal (leading blanks
  // skipped, a "$" as the line's first character skipped, digits up to the
  // first other character, none giving black); indexes outside 1..Size are
  // read and dropped; past the end of the file the remaining entries become
  // black. Returns true when the entries were read. A header line that does
  // not start with two integers gives false with nothing changed and no
  // notification; a last index beyond the size (after any resize) gives false
  // with no entry changed but a notification; a read failure of the file or
  // a failed resize gives false with the array unchanged. Never raises.
  bool ReadFromOpenTextFile(TTextFile& f, bool AdjustSize);
  // Opens FileName and calls ReadFromOpenTextFile. False, without raising and
  // with the array unchanged, when the file cannot be opened or read.
  bool LoadFromFile(const String& FileName, bool AdjustSize);
  template <FileSystemPath P>
  bool LoadFromFile(const P& FileName, bool AdjustSize) {
    return LoadFromFile(PathToString(FileName), AdjustSize);
  }

 private:
  int32_t FNColors = 0;
  std::vector<TColor> FColArray;
  TNotifyEvent FOnChange;
};

}  // namespace qiv
