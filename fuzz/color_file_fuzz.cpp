// Feeds arbitrary bytes to the color array's text file reader through a
// temporary file, and to its line parsers directly. A load that fails must
// leave the entries as they were; one that succeeds must store and load back
// to an equal array.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/qivcolors/color_array.h"
#include "qiv/qivcolors/color_array_file.h"

namespace {

const std::string& TempName() {
  static const std::string name =
      (std::filesystem::temp_directory_path() / ("qiv_color_fuzz_" + std::to_string(getpid())))
          .string();
  return name;
}

// Arrays as large as a file announces are the caller's request (AdjustSize),
// not a parser fault; the fuzzer stays below that to keep its memory small.
constexpr int32_t kMaxAdjustedSize = 1 << 16;

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const qiv::String text = qiv::AnsiToString(bytes);
  const qiv::String firstLine = text.substr(0, text.find_first_of(u"\r\n"));
  int32_t first = 0, last = 0;
  const bool headerOk = qiv::detail::ParseColorFileHeader(firstLine, first, last);
  qiv::detail::ParseColorFileLine(firstLine);

  const std::string& name = TempName();
  {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  const qiv::String fileName = qiv::Utf8ToString(name);

  qiv::TColorArray fixed(nullptr);
  fixed.Resize(16);
  fixed.Fill(0x123456);
  int changes = 0;
  fixed.SetOnChange([&](qiv::TObject*) { ++changes; });
  qiv::TColorArray before(nullptr);
  before.Assign(&fixed);
  const bool loaded = fixed.LoadFromFile(fileName, false);
  MustHold(fixed.Size() == 16);
  if (!loaded) {
    MustHold(fixed.IsEqual(&before));
    if (!headerOk) MustHold(changes == 0);
  }

  if (headerOk && last <= kMaxAdjustedSize) {
    qiv::TColorArray adjusted(nullptr);
    adjusted.Resize(8);
    if (adjusted.LoadFromFile(fileName, true)) {
      MustHold(last < 1 || adjusted.Size() == last);
      MustHold(adjusted.StoreOnFile(1, adjusted.Size(), fileName));
      qiv::TColorArray back(nullptr);
      MustHold(back.LoadFromFile(fileName, true));
      MustHold(back.IsEqual(&adjusted));
    }
  }
  std::error_code ec;
  std::filesystem::remove(name, ec);
  return 0;
}
