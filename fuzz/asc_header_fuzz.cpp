// Reads an ASC header from arbitrary bytes and checks what the reader
// promises: a known status, a position inside the stream, and headers read
// back to back until the stream ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qiv/filesys/asc_header.h"
#include "qiv/platform/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qiv::TStringStream stream{std::string(reinterpret_cast<const char*>(data), size)};
  qiv::String first;
  int32_t n1 = 0, n2 = 0;
  bool f1, f2, f3, f4;
  for (int i = 0; i < 100; ++i) {
    const int64_t before = stream.Position();
    const int32_t status = qiv::ReadHeaderOfASC(stream, first, n1, n2, f1, f2, f3, f4);
    if (status != 0 && status != -3) __builtin_trap();
    const int64_t after = stream.Position();
    if (after < before || after > stream.Size()) __builtin_trap();
    if (after == stream.Size()) break;
    // Four lines were read, so the reader moved on.
    if (after == before) __builtin_trap();
  }
  return 0;
}
