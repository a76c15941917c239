// Standard output of the qiv tool: one buffer over file descriptor 1 that
// std::cout writes through, so that every subcommand's output, however it is
// written, meets the same end check. The buffer keeps the first write error
// (its errno) so that the driver can name the system's reason even when the
// failing write happened long before the final flush.
#pragma once

#include <streambuf>
#include <string>

namespace qiv::tool {

class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd);
  ~FdOutputBuffer() override;
  // 0 while every write went through, else the errno of the first failure.
  int Error() const { return FError; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool WriteOut(const char* data, size_t size);
  bool FlushBuffer();

  int FFd;
  int FError = 0;
  std::string FBuffer;
};

// The errno of the first failed write to standard output, 0 when none failed.
int StdoutError();

}  // namespace qiv::tool
