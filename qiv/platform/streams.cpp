// Byte streams: the shared TStream logic, memory and string streams (one
// in-memory implementation for both containers), the POSIX file stream and
// the standard-iostream adapters.

#include "qiv/platform/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <utility>

#include "qiv/platform/file_names.h"
#include "qiv/platform/text.h"

namespace qiv {
namespace {

// The ceiling for every position the clamps below produce.
constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();

// base + offset clamped to 0..INT64_MAX.
int64_t OffsetPosition(int64_t base, int64_t offset) {
  // Tested before adding, as base + offset past INT64_MAX would overflow; a negative sum is
  // floored, so base 4 with offset -10 gives 0.
  if (offset > 0 && base > kMaxInt64 - offset) return kMaxInt64;
  const int64_t p = base + offset;
  return p < 0 ? 0 : p;
}

// The in-memory stream logic over a byte container (std::vector<uint8_t> or
// std::string). Positions may lie past the end; writing there zero-fills the gap.
template <typename Container>
int64_t MemRead(const Container& data, int64_t& pos, void* buffer, int64_t count) {
  const auto size = static_cast<int64_t>(data.size());
  // Reading at or past the end returns 0, which ReadBuffer raises as EReadError; size 5, pos 1,
  // count 8 reads 4 bytes.
  if (count <= 0 || pos >= size) return 0;
  const int64_t n = std::min(count, size - pos);
  std::memcpy(buffer, data.data() + pos, static_cast<std::size_t>(n));
  pos += n;
  return n;
}

template <typename Container>
int64_t MemWrite(Container& data, int64_t& pos, const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  const auto maxSize = static_cast<int64_t>(std::min<std::size_t>(data.max_size(), kMaxInt64));
  // Comparing pos with maxSize - count avoids overflowing pos + count; a write past the
  // container's limit moves nothing and returns 0.
  if (pos > maxSize - count) return 0;
  const auto* src = static_cast<const uint8_t*>(buffer);
  const auto size = static_cast<int64_t>(data.size());
  // A gap before the position reads as zero bytes.
  if (pos > size) data.resize(static_cast<std::size_t>(pos));
  // Overwrite what lies under the position, append the rest: appending grows
  // the storage geometrically and copies once, without zero-filling first.
  const int64_t overlap = std::min(count, std::max<int64_t>(size - pos, 0));
  // size was taken before the gap fill, so a write past the end has overlap 0 and appends at the
  // new end; size 4, pos 2, count 5 overwrites two bytes and appends three, giving 7.
  if (overlap > 0) std::memcpy(data.data() + pos, src, static_cast<std::size_t>(overlap));
  data.insert(data.end(), src + overlap, src + count);
  pos += count;
  return count;
}

template <typename Container>
int64_t MemSeek(const Container& data, int64_t& pos, int64_t offset, TSeekOrigin origin) {
  // A seek past the end only records the position: size 4 with Seek(2, soEnd) gives 6, and only a
  // write grows the container.
  switch (origin) {
    case TSeekOrigin::soBeginning:
      pos = offset < 0 ? 0 : offset;
      break;
    case TSeekOrigin::soCurrent:
      pos = OffsetPosition(pos, offset);
      break;
    case TSeekOrigin::soEnd:
      pos = OffsetPosition(static_cast<int64_t>(data.size()), offset);
      break;
  }
  return pos;
}

template <typename Container>
void MemSetSize(Container& data, int64_t& pos, int64_t newSize) {
  if (newSize < 0) newSize = 0;
  data.resize(static_cast<std::size_t>(newSize));
  // A position beyond the shrunk end is pulled back so the next read reports the end; growth is
  // zero-filled by resize.
  if (pos > newSize) pos = newSize;
}

std::string NativeName(const String& fileName) {
  return StringToFileName(fileName);
}

}  // namespace

// --- TStream -----------------------------------------------------------------

int64_t TStream::Size() {
  // A stream whose Seek fails returns -1 here, which CopyFrom treats as an unknown size.
  const int64_t pos = Seek(0, TSeekOrigin::soCurrent);
  const int64_t size = Seek(0, TSeekOrigin::soEnd);
  Seek(pos, TSeekOrigin::soBeginning);
  return size;
}

// Streams over pipes and sockets move their bytes in pieces, so a short
// transfer is retried; only one that moves nothing means the stream is done.
void TStream::ReadBuffer(void* buffer, int64_t count) {
  auto* p = static_cast<uint8_t*>(buffer);
  // A source moving three bytes per call fills 8 as 3 + 3 + 2; a count of 0 or less raises
  // nothing.
  while (count > 0) {
    const int64_t n = Read(p, count);
    if (n <= 0) throw EReadError("Stream read error");
    p += n;
    count -= n;
  }
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  const auto* p = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    const int64_t n = Write(p, count);
    // Bytes written before the failing Write stay written; a read-only file or a failed ostream
    // returns 0 here.
    if (n <= 0) throw EWriteError("Stream write error");
    p += n;
    count -= n;
  }
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // A source of size 0 leaves count 0, so the loop is skipped and 0 is returned.
  if (count < 0) return 0;
  bool toEnd = false;
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
    // A source that cannot tell its size is copied until it runs dry.
    if (count < 0) toEnd = true, count = kMaxInt64;
  }
  // Chunks of at most 64 KiB: 150000 bytes move as 65536 + 65536 + 18928.
  uint8_t buf[65536];
  int64_t copied = 0;
  while (copied < count) {
    const int64_t chunk = std::min<int64_t>(count - copied, sizeof buf);
    // Run-dry mode ends quietly on an empty Read; with a known count ReadBuffer raises when source
    // holds fewer bytes, keeping what was already written.
    if (toEnd) {
      const int64_t got = source.Read(buf, chunk);
      if (got <= 0) break;
      WriteBuffer(buf, got);
      copied += got;
    } else {
      source.ReadBuffer(buf, chunk);
      WriteBuffer(buf, chunk);
      copied += chunk;
    }
  }
  return copied;
}

// --- TMemoryStream -----------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  return MemRead(FData, FPosition, buffer, count);
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  return MemWrite(FData, FPosition, buffer, count);
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  return MemSeek(FData, FPosition, offset, origin);
}

void TMemoryStream::SetSize(int64_t newSize) {
  MemSetSize(FData, FPosition, newSize);
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  // Loading from itself would clear the bytes before copying them: keep them.
  if (&source == this) {
    FPosition = 0;
    return;
  }
  // CopyFrom with count 0 rewinds source itself, so it is copied whole whatever its position.
  Clear();
  CopyFrom(source, 0);
  // Writing left the position at the end.
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& fileName) {
  TFileStream f(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(f);
}

void TMemoryStream::SaveToStream(TStream& dest) {
  // Writes at dest's own position, starting from this stream's first byte whatever FPosition is.
  dest.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

void TMemoryStream::SaveToFile(const String& fileName) {
  TFileStream f(fileName, fmCreate);
  SaveToStream(f);
}

// --- TFileStream -------------------------------------------------------------

TFileStream::TFileStream(const String& fileName, uint16_t mode) : FFileName(fileName) {
  // All bits of fmCreate must be set, so 0xFF10 (with fmShareExclusive) still creates; otherwise
  // mode & 3 picks the access, and 3 falls to read-only.
  const bool create = (mode & fmCreate) == fmCreate;
  int flags = O_CLOEXEC;
  if (create) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    switch (mode & 3) {
      case fmOpenWrite:
        flags |= O_WRONLY;
        break;
      case fmOpenReadWrite:
        flags |= O_RDWR;
        break;
      default:
        flags |= O_RDONLY;
        break;
    }
  }
  const std::string name = NativeName(fileName);
  int err = 0;
  do {
    // 0666 is reduced by the umask for new files; an open interrupted by a signal is retried.
    FHandle = ::open(name.c_str(), flags, 0666);
  } while (FHandle < 0 && errno == EINTR);
  if (FHandle < 0) {
    // Saved at once so later calls cannot overwrite errno before the message is built.
    err = errno;
  } else {
    // A directory opens fine for reading on POSIX but is no file to stream.
    struct stat st;
    if (::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(FHandle);
      FHandle = -1;
      err = EISDIR;
    }
  }
  if (FHandle < 0) {
    const char* what = create ? "Cannot create file \"" : "Cannot open file \"";
    // For example "Cannot open file "x". No such file or directory" for a missing x.
    throw EFOpenError(U(what) + fileName + u"\". " + U(std::strerror(err)));
  }
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  int64_t done = 0;
  auto* p = static_cast<uint8_t*>(buffer);
  while (done < count) {
    // At most 1 GiB per read call, so a 3 GiB request takes three or more calls; short reads loop
    // until count is met or read returns 0.
    const auto chunk = static_cast<std::size_t>(std::min<int64_t>(count - done, 1 << 30));
    const ssize_t got = ::read(FHandle, p + done, chunk);
    if (got < 0 && errno == EINTR) continue;
    // A device error is not the end of the file: reporting it as one would
    // hand callers a silently shortened file. What was read before it is
    // returned; the next read raises.
    if (got < 0 && done == 0)
      throw EReadError(u"Stream read error: " + Utf8ToString(std::strerror(errno)) + u": \"" +
                       FFileName + u"\"");
    // End of file, or an error after some bytes, returns the partial count.
    if (got <= 0) break;
    done += got;
  }
  return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  int64_t done = 0;
  const auto* p = static_cast<const uint8_t*>(buffer);
  while (done < count) {
    const auto chunk = static_cast<std::size_t>(std::min<int64_t>(count - done, 1 << 30));
    const ssize_t put = ::write(FHandle, p + done, chunk);
    if (put < 0 && errno == EINTR) continue;
    // A failed write returns the count so far without raising; a read-only handle gives 0, which
    // WriteBuffer raises.
    if (put <= 0) break;
    done += put;
  }
  return done;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = 0;
  // soBeginning counts from 0; the others ask lseek for the offset or the end, returning -1 if
  // that fails.
  if (origin == TSeekOrigin::soCurrent) {
    base = ::lseek(FHandle, 0, SEEK_CUR);
  } else if (origin == TSeekOrigin::soEnd) {
    base = ::lseek(FHandle, 0, SEEK_END);
  }
  if (base < 0) return -1;
  return ::lseek(FHandle, OffsetPosition(base, offset), SEEK_SET);
}

void TFileStream::SetSize(int64_t newSize) {
  if (newSize < 0) newSize = 0;
  // ftruncate leaves the offset alone, so a position past the new end is pulled back, as memory
  // streams do.
  const int64_t pos = Position();
  int rc;
  do {
    rc = ::ftruncate(FHandle, newSize);
  } while (rc < 0 && errno == EINTR);
  // A size change that did not happen must not pass for one that did.
  if (rc < 0) throw EWriteError("Stream write error");
  if (pos > newSize) SetPosition(newSize);
}

// --- TStringStream -----------------------------------------------------------

TStringStream::TStringStream(std::string bytes) : FData(std::move(bytes)) {}

// Characters above 0xFF have no byte; the string stream test shows 0x20AC coming out as '?'.
TStringStream::TStringStream(const String& text) : FData(StringToBytes(text)) {}

int64_t TStringStream::Read(void* buffer, int64_t count) {
  return MemRead(FData, FPosition, buffer, count);
}

int64_t TStringStream::Write(const void* buffer, int64_t count) {
  return MemWrite(FData, FPosition, buffer, count);
}

int64_t TStringStream::Seek(int64_t offset, TSeekOrigin origin) {
  return MemSeek(FData, FPosition, offset, origin);
}

void TStringStream::SetSize(int64_t newSize) {
  MemSetSize(FData, FPosition, newSize);
}

String TStringStream::DataText() const {
  return BytesToString(FData);
}

void TStringStream::WriteString(const std::string& bytes) {
  Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// --- std::istream / std::ostream adapters ------------------------------------

TStdIStreamAdapter::TStdIStreamAdapter(std::istream& in) : FIn(in) {}

int64_t TStdIStreamAdapter::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  FIn.read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
  // gcount is what read actually took, so 8 asked of "abcdef" gives 6; a short read sets failbit
  // along with eofbit, and clear resets both.
  const int64_t got = FIn.gcount();
  // Running into the end is not an error for the stream's next seek.
  if (FIn.eof()) FIn.clear();
  return got;
}

int64_t TStdIStreamAdapter::Write(const void*, int64_t) {
  return 0;
}

int64_t TStdIStreamAdapter::Seek(int64_t offset, TSeekOrigin origin) {
  // Clears a fail state from earlier calls so tellg can answer; -1 after that means the istream
  // cannot seek.
  FIn.clear();
  const std::istream::pos_type cur = FIn.tellg();
  if (cur == std::istream::pos_type(-1)) return -1;
  int64_t base = cur;
  if (origin == TSeekOrigin::soBeginning) base = 0;
  if (origin == TSeekOrigin::soEnd) {
    FIn.seekg(0, std::ios::end);
    base = FIn.tellg();
  }
  const int64_t target = OffsetPosition(base, offset);
  FIn.seekg(static_cast<std::streamoff>(target), std::ios::beg);
  // A refused seek clears the state and goes back to cur, so -1 leaves the position unchanged.
  if (!FIn) {
    FIn.clear();
    FIn.seekg(cur);
    return -1;
  }
  return target;
}

int64_t TStdIStreamAdapter::Size() {
  FIn.clear();
  const std::istream::pos_type cur = FIn.tellg();
  if (cur == std::istream::pos_type(-1)) return -1;
  FIn.seekg(0, std::ios::end);
  const std::istream::pos_type end = FIn.tellg();
  // Cleared before returning to cur, so Size leaves the read position where it was.
  FIn.clear();
  FIn.seekg(cur);
  return end == std::istream::pos_type(-1) ? -1 : static_cast<int64_t>(end);
}

void TStdIStreamAdapter::SetSize(int64_t) {}

TStdOStreamAdapter::TStdOStreamAdapter(std::ostream& out) : FOut(out) {}

int64_t TStdOStreamAdapter::Read(void*, int64_t) {
  return 0;
}

int64_t TStdOStreamAdapter::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  FOut.write(static_cast<const char*>(buffer), static_cast<std::streamsize>(count));
  // A failed stream after the write reports 0, which WriteBuffer raises.
  return FOut ? count : 0;
}

int64_t TStdOStreamAdapter::Seek(int64_t offset, TSeekOrigin origin) {
  // No state is cleared first, so an already failed ostream makes Seek return -1.
  const std::ostream::pos_type cur = FOut.tellp();
  if (cur == std::ostream::pos_type(-1)) return -1;
  int64_t base = cur;
  if (origin == TSeekOrigin::soBeginning) base = 0;
  if (origin == TSeekOrigin::soEnd) {
    FOut.seekp(0, std::ios::end);
    base = FOut.tellp();
  }
  const int64_t target = OffsetPosition(base, offset);
  FOut.seekp(static_cast<std::streamoff>(target), std::ios::beg);
  if (!FOut) {
    FOut.clear();
    FOut.seekp(cur);
    return -1;
  }
  return target;
}

int64_t TStdOStreamAdapter::Size() {
  const std::ostream::pos_type cur = FOut.tellp();
  if (cur == std::ostream::pos_type(-1)) return -1;
  FOut.seekp(0, std::ios::end);
  const std::ostream::pos_type end = FOut.tellp();
  FOut.seekp(cur);
  return end == std::ostream::pos_type(-1) ? -1 : static_cast<int64_t>(end);
}

void TStdOStreamAdapter::SetSize(int64_t) {}

}  // namespace qiv
