// The text file form of TColorArray and its line parsers.
#include "qiv/qivcolors/color_array_file.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

#include "qiv/platform/text.h"
#include "qiv/qivbase/xml_value_scan.h"
#include "qiv/qivcolors/color_array.h"
#include "qiv/qivcolors/color_convert.h"

namespace qiv {

namespace detail {

namespace {

// Blanks, tabs and other control characters separate the numbers, as in
// the runtime's reading of integers from text.
bool IsSeparator(Char c) {
  return c <= u' ';
}

// One integer from line[pos] on, leaving pos after it.
bool ParseInteger(const String& line, std::size_t& pos, int32_t& value) {
  while (pos < line.size() && IsSeparator(line[pos])) ++pos;
  bool negative = false;
  if (pos < line.size() && (line[pos] == u'+' || line[pos] == u'-')) negative = line[pos++] == u'-';
  const std::size_t digitsAt = pos;
  int64_t v = 0;
  while (pos < line.size() && line[pos] >= u'0' && line[pos] <= u'9') {
    v = v * 10 + (line[pos++] - u'0');
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (pos == digitsAt) return false;
  if (pos < line.size() && !IsSeparator(line[pos])) return false;
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

}  // namespace

bool ParseColorFileHeader(const String& line, int32_t& first, int32_t& last) {
  std::size_t pos = 0;
  int32_t a = 0, b = 0;
  if (!ParseInteger(line, pos, a) || !ParseInteger(line, pos, b)) return false;
  first = a;
  last = b;
  return true;
}

TColor ParseColorFileLine(const String& line) {
  std::size_t pos = 0;
  while (pos < line.size() && line[pos] == u' ') ++pos;
  if (!line.empty() && line[0] == u'$') pos = 1;
  return static_cast<TColor>(ScanHexDigits(line, pos));
}

}  // namespace detail

bool TColorArray::WriteToOpenTextFile(TTextFile& f, int32_t FirstElem, int32_t LastElem) const {
  if (LastElem < FirstElem) std::swap(FirstElem, LastElem);
  FirstElem = std::max(FirstElem, 1);
  LastElem = std::min(LastElem, FNColors);
  f.WriteLn(IntToStr(FirstElem) + u" " + IntToStr(LastElem));
  for (int32_t i = FirstElem; i <= LastElem; ++i) f.WriteLn(ColorToHexStr(GetColorElem(i)));
  return true;
}

bool TColorArray::StoreOnFile(int32_t FirstElem, int32_t LastElem, const String& FileName) const {
  try {
    TTextFile f(FileName);
    f.Rewrite();
    WriteToOpenTextFile(f, FirstElem, LastElem);
    // Close cannot report a failed write; flushing first does.
    f.Flush();
    f.Close();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TColorArray::ReadFromOpenTextFile(TTextFile& f, bool AdjustSize) {
  try {
    int32_t first = 0, last = 0;
    if (!detail::ParseColorFileHeader(f.ReadLn(), first, last)) return false;
    // Resize(last) succeeds for every last >= 1 and changes nothing below 1.
    const int32_t newSize = (AdjustSize && last >= 1) ? last : FNColors;
    if (newSize < last) {
      Changed();
      return false;
    }
    // The color lines are read into a staging list before anything changes,
    // so that a read failure halfway leaves the array as it was. Only
    // indexes inside the array are kept; the others are read and dropped.
    const int64_t lo = std::max<int64_t>(first, 1);
    const int64_t hi = std::min<int64_t>(last, newSize);
    std::vector<TColor> staged(static_cast<std::size_t>(std::max<int64_t>(hi - lo + 1, 0)), 0);
    // Past the end of the file every line reads as empty (black), which the
    // staging list already holds, so reading stops there.
    for (int64_t ix = first; ix <= last && !f.Eof(); ++ix) {
      const String line = f.ReadLn();
      if (ix >= lo && ix <= hi)
        staged[static_cast<std::size_t>(ix - lo)] = detail::ParseColorFileLine(line);
    }
    if (AdjustSize) Resize(last);
    for (int64_t ix = lo; ix <= hi; ++ix)
      SetColorElem(static_cast<int32_t>(ix), staged[static_cast<std::size_t>(ix - lo)]);
    Changed();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TColorArray::LoadFromFile(const String& FileName, bool AdjustSize) {
  try {
    TTextFile f(FileName);
    f.Reset();
    const bool ok = ReadFromOpenTextFile(f, AdjustSize);
    f.Close();
    return ok;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qiv
