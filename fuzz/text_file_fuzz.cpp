// Reads arbitrary bytes as a text file: line by line into strings, as
// integers (one per line, until one is missing), and character by character.
// Every loop must reach the end of the file within one step per byte.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "qiv/platform/text.h"
#include "qiv/platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/qiv_textfile_fuzz_" + std::to_string(getpid()) + ".txt";
  static const qiv::String name = qiv::Utf8ToString(path);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  const size_t limit = size + 2;

  qiv::TTextFile tf(name);
  tf.Reset();
  size_t chars = 0;
  for (size_t n = 0; !tf.Eof(); ++n) {
    if (n > limit) __builtin_trap();
    chars += tf.ReadLn().size();
  }
  if (chars > size) __builtin_trap();
  tf.Close();

  tf.Reset();
  try {
    for (size_t n = 0; !tf.Eof(); ++n) {
      if (n > limit) __builtin_trap();
      int32_t value = 0;
      tf.ReadLn(value);
    }
  } catch (const qiv::EInOutError& e) {
    if (e.ErrorCode() != 106) __builtin_trap();  // the only error of a readable file
  }
  tf.Close();

  tf.Reset();
  for (size_t n = 0; !tf.Eof(); ++n) {
    if (n > limit) __builtin_trap();
    qiv::Char c = 0;
    tf.Read(c);
  }
  qiv::Char c = 0;
  tf.Read(c);
  if (c != 26) __builtin_trap();  // Ctrl-Z at the end, like the runtime
  tf.Close();
  return 0;
}
