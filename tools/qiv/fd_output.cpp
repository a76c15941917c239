// The buffered descriptor output behind std::cout.
#include "tools/qiv/fd_output.h"

#include <unistd.h>

#include <cerrno>

namespace qiv::tool {

namespace {
constexpr size_t kBufferSize = 64 * 1024;
// Shared by every buffer on descriptor 1 and set only once, so a later failure does not hide the
// first reason.
int firstStdoutError = 0;
}  // namespace

int StdoutError() {
  return firstStdoutError;
}

FdOutputBuffer::FdOutputBuffer(int fd) : FFd(fd) {
  FBuffer.resize(kBufferSize);
  setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
}

FdOutputBuffer::~FdOutputBuffer() {
  FlushBuffer();
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. EINTR is
// retried, and a return of 0 counts as EIO so the loop cannot spin. Once FError is set, no further
// byte is written.
bool FdOutputBuffer::WriteOut(const char* data, size_t size) {
  if (FError != 0) return false;
  while (size > 0) {
    const ssize_t n = write(FFd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      FError = n < 0 ? errno : EIO;
      if (FFd == STDOUT_FILENO && firstStdoutError == 0) firstStdoutError = FError;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool FdOutputBuffer::FlushBuffer() {
  const size_t pending = static_cast<size_t>(pptr() - pbase());
  // The put area is reset before the write, so on failure the pending bytes are dropped rather
  // than kept for a retry.
  setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
  return pending == 0 || WriteOut(FBuffer.data(), pending);
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type ch) {
  // eof makes the stream set badbit; after a flush the buffer has room for ch.
  if (!FlushBuffer()) return traits_type::eof();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
  const auto room = static_cast<std::streamsize>(epptr() - pptr());
  if (n <= room) {
    traits_type::copy(pptr(), s, static_cast<size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  // Large pieces go straight out after what is already buffered.
  if (!FlushBuffer() || !WriteOut(s, static_cast<size_t>(n))) return 0;
  return n;
}

// -1 lets the stream's flush see the failure.
int FdOutputBuffer::sync() {
  return FlushBuffer() ? 0 : -1;
}

}  // namespace qiv::tool
