// Text file helpers: classification, searching, appending, counting, words.

#include "qiv/filesys/text_files.h"

#include <array>

#include "qiv/platform/text.h"

namespace qiv {
namespace {

// 1-based position of needle in text, 0 when absent or when needle is empty.
int32_t Pos(const String& needle, const String& text) {
  if (needle.empty()) return 0;
  const std::size_t p = text.find(needle);
  return p == String::npos ? 0 : static_cast<int32_t>(p + 1);
}

bool StartsWith(const std::array<uint8_t, 4>& b, std::initializer_list<uint8_t> prefix) {
  std::size_t i = 0;
  for (uint8_t v : prefix) {
    if (b[i++] != v) return false;
  }
  return true;
}

}  // namespace

TTextfileType CheckTextFileType(const String& FName) {
  std::array<uint8_t, 4> b{};
  TTextFile f(FName);
  f.Reset();
  for (uint8_t& v : b) {
    if (!f.ReadByte(v)) break;
  }
  f.Close();
  if (StartsWith(b, {0xEF, 0xBB, 0xBF})) return TTextfileType::tftUTF8;
  if (StartsWith(b, {0xFF, 0xFE, 0x00, 0x00})) return TTextfileType::tftUnicode4_le;
  if (StartsWith(b, {0x00, 0x00, 0xFE, 0xFF})) return TTextfileType::tftUnicode4_be;
  if (StartsWith(b, {0xFF, 0xFE})) return TTextfileType::tftUnicode_le;
  if (StartsWith(b, {0xFE, 0xFF})) return TTextfileType::tftUnicode_be;
  if (StartsWith(b, {0x7B, 0x5C, 0x72})) return TTextfileType::tftRTF;
  return TTextfileType::tftUnknown;
}

int32_t DetectStringInFile(const String& FName, const String& SearchStr, bool IgnoreCase,
                           int32_t MaxChars) {
  const String needle = IgnoreCase ? LowerCase(SearchStr) : SearchStr;
  TTextFile f(FName);
  f.Reset();
  int64_t count = 0;
  bool found = false;
  while (!f.Eof() && !found && count < MaxChars) {
    const String line = IgnoreCase ? LowerCase(f.ReadLn()) : f.ReadLn();
    const int32_t k = Pos(needle, line);
    if (k > 0) {
      count += k;
      found = count <= MaxChars;
    } else {
      count += static_cast<int64_t>(line.size());
    }
  }
  f.Close();
  return found ? static_cast<int32_t>(count) : 0;
}

int32_t FindFirstMatchInTextFile(const String& FName, const String& SearchStr, bool IgnoreCase,
                                 String& Line) {
  Line.clear();
  const String needle = IgnoreCase ? AnsiLowerCase(SearchStr) : SearchStr;
  TTextFile f(FName);
  f.Reset();
  int32_t result = 0;
  while (result == 0 && !f.Eof()) {
    const String line = f.ReadLn();
    result = Pos(needle, IgnoreCase ? AnsiLowerCase(line) : line);
    if (result > 0) Line = line;
  }
  f.Close();
  return result;
}

namespace {

template <typename WriteLines>
void AppendLines(const String& FName, WriteLines write) {
  TTextFile f(FName);
  try {
    f.Append();
  } catch (const EInOutError&) {
    f.Rewrite();
  }
  write(f);
  // Close cannot report a failed write; the flush does.
  f.Flush();
  f.Close();
}

}  // namespace

void AppendToTextFile(const String& FName, const String& Line) {
  AppendLines(FName, [&](TTextFile& f) { f.WriteLn(Line); });
}

void AppendToTextFile(const String& FName, const TStringList& Lines) {
  AppendLines(FName, [&](TTextFile& f) {
    for (const String& s : Lines) f.WriteLn(s);
  });
}

int32_t CountLinesInTextFile(TTextFile& TFile) {
  TFile.Reset();
  int32_t count = 0;
  while (!TFile.Eof()) {
    TFile.ReadLnBytes();
    ++count;
  }
  TFile.Reset();
  return count;
}

int32_t CountLinesInTextFile(const String& FName) {
  TTextFile f(FName);
  const int32_t count = CountLinesInTextFile(f);
  f.Close();
  return count;
}

String ReadNextWordInTextFile(TTextFile& TFile) {
  String word;
  Char c = 0;
  while (!TFile.Eof()) {
    TFile.Read(c);
    if (c > 32) break;
  }
  if (c <= 32) return word;
  word += c;
  while (!TFile.Eof()) {
    TFile.Read(c);
    if (c <= 32) break;
    word += c;
  }
  return word;
}

}  // namespace qiv
