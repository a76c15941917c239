// Feeds arbitrary bytes to the color array's text file reader through a
// temporary file, and to its line parsers directly. The first byte chooses
// the trouble: bit 0 makes the file fail to read part way (after its first
// 4096 bytes, which filler lines reach), bit 1 stores the loaded array on a
// full device. A load that fails must leave the entries as they were; one
// that succeeds must store and load back to an equal array; a store on a full
// device must report failure.
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"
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
// not a parser fault; the fuzzer stays below that to keep its memory small,
// and stores and reads back only the smaller ones to keep it fast.
constexpr int32_t kMaxAdjustedSize = 1 << 20;
constexpr int32_t kMaxRoundTripSize = 1 << 16;

void MustHold(bool condition) {
  if (!condition) __builtin_trap();
}

// The descriptor of the open file named name, or -1.
int FindDescriptor(const std::string& name) {
  const std::string target = std::filesystem::canonical(name).string();
  for (int fd = 3; fd < 1024; ++fd) {
    char link[PATH_MAX];
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(path.c_str(), link, sizeof link);
    if (n > 0 && std::string(link, static_cast<size_t>(n)) == target) return fd;
  }
  return -1;
}

// Reads the file into the array through a text file whose descriptor is
// swapped for a directory's once open, so that every read after the first
// buffer fails.
bool LoadFailingPartWay(qiv::TColorArray& a, const std::string& name, bool adjust) {
  qiv::TTextFile f(qiv::Utf8ToString(name));
  f.Reset();
  const int fd = FindDescriptor(name);
  const int dir = open("/", O_RDONLY | O_DIRECTORY);
  MustHold(fd >= 0 && dir >= 0 && dup2(dir, fd) == fd);
  close(dir);
  const bool ok = a.ReadFromOpenTextFile(f, adjust);
  f.Close();
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool failReading = data[0] & 1, storeOnFullDevice = data[0] & 2;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const qiv::String text = qiv::AnsiToString(bytes);
  const qiv::String firstLine = text.substr(0, text.find_first_of(u"\r\n"));
  int32_t first = 0, last = 0;
  const bool headerOk = qiv::detail::ParseColorFileHeader(firstLine, first, last);
  qiv::detail::ParseColorFileLine(firstLine);

  // Filler color lines carry a failing read past the first buffer.
  if (failReading)
    while (bytes.size() <= 4096) bytes += "\n00FF00";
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
  const bool loaded =
      failReading ? LoadFailingPartWay(fixed, name, false) : fixed.LoadFromFile(fileName, false);
  MustHold(fixed.Size() == 16);
  if (!loaded) {
    MustHold(fixed.IsEqual(&before));
    if (!headerOk) MustHold(changes == 0);
  }

  if (headerOk && last <= kMaxAdjustedSize) {
    qiv::TColorArray adjusted(nullptr);
    adjusted.Resize(8);
    qiv::TColorArray unchanged(nullptr);
    unchanged.Assign(&adjusted);
    const bool ok = failReading ? LoadFailingPartWay(adjusted, name, true)
                                : adjusted.LoadFromFile(fileName, true);
    if (!ok) MustHold(adjusted.IsEqual(&unchanged));
    if (ok) {
      MustHold(last < 1 || adjusted.Size() == last);
      if (storeOnFullDevice) {
        MustHold(!adjusted.StoreOnFile(1, adjusted.Size(), u"/dev/full"));
      } else if (adjusted.Size() <= kMaxRoundTripSize) {
        MustHold(adjusted.StoreOnFile(1, adjusted.Size(), fileName));
        qiv::TColorArray back(nullptr);
        MustHold(back.LoadFromFile(fileName, true));
        MustHold(back.IsEqual(&adjusted));
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove(name, ec);
  return 0;
}
