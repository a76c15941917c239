// qiv/filesys/asc_header.h
//
// The four-line header of ASC data files: a free title line, two integers on
// lines of their own (leading blanks allowed, the rest of the line ignored)
// and four keywords TRUE or FALSE in any letter case, separated by blanks:
//
//   Calibration run
//   12
//   40
//   TRUE FALSE false True
//
// Status: 0 read; -1 / -2 line 2 / 3 holds no integer (named file only; the
// number is then 0); -3 one of the first three keywords is neither TRUE nor
// FALSE (the flags before it are set, the others false); -4 line 1 holds a
// line feed or is longer than kMaxAscHeaderLine bytes. Keywords are
// recognised by prefix, so "TRUEX" reads as TRUE followed by "X".
//
// A header line longer than kMaxAscHeaderLine bytes is no header line: the
// reading stops there with the status of that line (-4, -1, -2 or -3 for lines
// 1 to 4), so that neither an endless stream nor a huge binary file is read
// without bound.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qiv/filesys/text_reader.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/streams.h"
#include "qiv/platform/types.h"

namespace qiv {

// The longest header line in bytes (see above).
inline constexpr std::size_t kMaxAscHeaderLine = 64 * 1024;

// Reads the header from a named text file; tabs also separate the keywords.
// Raises EInOutError when the file cannot be opened or read, and when it is
// not a regular file (a FIFO, device or socket is not even opened).
int32_t ReadHeaderOfASC(const String& FName, String& FirstLine, int32_t& Number1, int32_t& Number2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4);

// Reads the header from the stream's position and leaves the stream where
// the data after line 4 begins. Lines may end in LF, CR LF or CR. Integers
// are scanned without failing (no digits give 0), so -1 and -2 occur only for
// an over-long line.
int32_t ReadHeaderOfASC(TStream& InStream, String& FirstLine, int32_t& Number1, int32_t& Number2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4);

namespace detail {

// The named file's reading, from any reader (the tool reads standard input
// with it, so that a header gives one answer however it arrives).
int32_t ReadHeaderOfASC(TTextReader& reader, String& FirstLine, int32_t& Number1, int32_t& Number2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4);

}  // namespace detail

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
int32_t ReadHeaderOfASC(const P& fileName, String& FirstLine, int32_t& Number1, int32_t& Number2,
                        bool& Flag1, bool& Flag2, bool& Flag3, bool& Flag4) {
  return ReadHeaderOfASC(PathToString(fileName), FirstLine, Number1, Number2, Flag1, Flag2, Flag3,
                         Flag4);
}

}  // namespace qiv
