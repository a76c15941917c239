// Feeds arbitrary bytes, as a text file and as text in memory, to the text
// label's XML reader. Both read alike; a label that was read writes and reads
// back to the same text; a failed read leaves the label as it was.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
#include "qiv/qivbase/text_label.h"

namespace {

const std::string& TempName() {
  static const std::string name =
      (std::filesystem::temp_directory_path() / ("qiv_label_fuzz_" + std::to_string(getpid())))
          .string();
  return name;
}

void WriteFile(const std::string& bytes) {
  std::ofstream(TempName(), std::ios::binary | std::ios::trunc) << bytes;
}

std::string Written(qiv::TCustomTextLabel& l) {
  qiv::TTextFile f(qiv::Utf8ToString(TempName()));
  f.Rewrite();
  l.WriteToOpenXMLFile(f, true, u"fz", 2);
  f.Close();
  std::ifstream in(TempName(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool Read(qiv::TCustomTextLabel& l, const qiv::String& id) {
  qiv::TTextFile f(qiv::Utf8ToString(TempName()));
  f.Reset();
  return l.ReadFromOpenXMLFile(f, id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  static const std::string defaults = [] {
    qiv::TCustomTextLabel fresh;
    return Written(fresh);
  }();

  for (const char16_t* id : {u"", u"a"}) {
    WriteFile(input);
    qiv::TCustomTextLabel l;
    int calls = 0;
    l.SetOnChange([&calls](qiv::TObject*) { ++calls; });
    const bool ok = Read(l, id);
    if (calls != (ok ? 1 : 0)) __builtin_trap();
    const std::string text = Written(l);
    // The same bytes as text in memory read exactly as the file does.
    qiv::TCustomTextLabel fromText;
    if (fromText.ReadFromXMLText(qiv::AnsiToString(input), id) != ok ||
        qiv::StringToAnsi(fromText.XMLText(true, u"fz", 2)) != text) {
      __builtin_trap();
    }
    if (!ok) {
      if (text != defaults) __builtin_trap();
      continue;
    }
    qiv::TCustomTextLabel again;
    if (!Read(again, u"fz") || Written(again) != text) __builtin_trap();
  }
  std::filesystem::remove(TempName());
  return 0;
}
