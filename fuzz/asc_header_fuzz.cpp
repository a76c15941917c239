// Reads an ASC header from arbitrary bytes and checks what the readers
// promise: a known status, a position inside the stream, headers read back to
// back until the stream ends, and the named file's reading of the same bytes
// through a descriptor.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "qiv/filesys/asc_header.h"
#include "qiv/platform/streams.h"

namespace {

bool KnownStatus(int32_t status) {
  return status >= -4 && status <= 0;
}

// The named file's rules, reading the bytes from an in-memory file.
void ReadAsFile(const uint8_t* data, size_t size) {
  const int fd = ::memfd_create("asc", MFD_CLOEXEC);
  if (fd < 0) return;
  if (::write(fd, data, size) == static_cast<ssize_t>(size) && ::lseek(fd, 0, SEEK_SET) == 0) {
    qiv::detail::TTextReader reader(fd, u"asc");
    qiv::String first;
    int32_t n1 = 0, n2 = 0;
    bool f[4] = {true, true, true, true};
    const int32_t status =
        qiv::detail::ReadHeaderOfASC(reader, first, n1, n2, f[0], f[1], f[2], f[3]);
    if (!KnownStatus(status)) __builtin_trap();
    // A number fault leaves the flags as they were.
    if ((status == -1 || status == -2) && !(f[0] && f[1] && f[2] && f[3])) __builtin_trap();
  }
  ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qiv::TStringStream stream{std::string(reinterpret_cast<const char*>(data), size)};
  qiv::String first;
  int32_t n1 = 0, n2 = 0;
  bool f1, f2, f3, f4;
  for (int i = 0; i < 100; ++i) {
    const int64_t before = stream.Position();
    const int32_t status = qiv::ReadHeaderOfASC(stream, first, n1, n2, f1, f2, f3, f4);
    if (!KnownStatus(status)) __builtin_trap();
    const int64_t after = stream.Position();
    if (after < before || after > stream.Size()) __builtin_trap();
    if (after == stream.Size()) break;
    // At least one line was read, so the reader moved on.
    if (after == before) __builtin_trap();
  }
  ReadAsFile(data, size);
  return 0;
}
