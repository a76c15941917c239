// qiv/filesys/text_files.h
//
// Looking into text files: classifying a file by its first bytes, searching
// for a string, appending and counting lines, and reading whitespace-
// separated words. Files are read and written as 8-bit text (Windows-1252);
// every line end (LF, CR LF, CR) is accepted on reading.
//
// Only regular files are opened, and without blocking: a FIFO, device or
// socket raises EInOutError ("Not a regular file", code EINVAL) instead of
// making the caller wait forever or read endless data; a directory raises it
// with EISDIR. This holds for reading, appending and counting alike.
#pragma once

#include <cstdint>

#include "qiv/filesys/text_reader.h"
#include "qiv/platform/file_names.h"
#include "qiv/platform/string_list.h"
#include "qiv/platform/text_file.h"
#include "qiv/platform/types.h"

namespace qiv {

// The kinds of text file: UTF-16 and UTF-32 in either byte order, RTF, UTF-8
// (with its byte order mark), or none of these.
enum class TTextfileType : uint8_t {
  tftUnicode_le,
  tftUnicode_be,
  tftUnicode4_le,
  tftUnicode4_be,
  tftRTF,
  tftUTF8,
  tftUnknown
};

// The kind of text file by its byte order mark or RTF start. Missing bytes of
// a short file count as 0, so the two bytes FF FE alone read as UTF-32 LE and
// an empty file is tftUnknown. Raises EInOutError when the file cannot be
// opened or is not a regular file.
TTextfileType CheckTextFileType(const String& FName);

// The 1-based position of the first SearchStr in the text formed by joining
// the file's lines (line ends not counted), when that position is at most
// MaxChars; 0 otherwise, and for an empty SearchStr. IgnoreCase compares with
// ASCII case folding. Raises EInOutError when the file cannot be opened.
int32_t DetectStringInFile(const String& FName, const String& SearchStr, bool IgnoreCase,
                           int32_t MaxChars);

// The position of SearchStr within the first line that contains it, with that
// line (as stored) in Line; 0 and "" when no line does or SearchStr is empty.
// IgnoreCase compares with Unicode case folding. Raises EInOutError when the
// file cannot be opened.
int32_t FindFirstMatchInTextFile(const String& FName, const String& SearchStr, bool IgnoreCase,
                                 String& Line);

// Appends the line, or each line of the list, to the file (created when it
// does not exist). Raises EInOutError when the file can be neither appended
// to nor created.
void AppendToTextFile(const String& FName, const String& Line);
void AppendToTextFile(const String& FName, const TStringList& Lines);

// The number of lines of the assigned file (a last line without line end
// counts; an empty file has none); the file is left open for reading at its
// start. Raises EInOutError when it cannot be read.
int32_t CountLinesInTextFile(TTextFile& TFile);
// The same for a named file, which is closed again.
int32_t CountLinesInTextFile(const String& FName);

// The next run of characters above code 32 in a file open for reading,
// skipping blanks, tabs, line ends and control characters before it; the
// character that ends the word is consumed. "" at the end of the file.
String ReadNextWordInTextFile(TTextFile& TFile);

namespace detail {

// CheckTextFileType's test on the first bytes of any reader (the tool reads
// standard input with it).
TTextfileType TextFileTypeOf(TTextReader& reader);

}  // namespace detail

// std::filesystem::path forms of the routines above that take file names:
// the name goes through PathToString, so every byte reaches the disk as given.
template <FileSystemPath P>
TTextfileType CheckTextFileType(const P& fileName) {
  return CheckTextFileType(PathToString(fileName));
}

template <FileSystemPath P>
int32_t DetectStringInFile(const P& fileName, const String& SearchStr, bool IgnoreCase,
                           int32_t MaxChars) {
  return DetectStringInFile(PathToString(fileName), SearchStr, IgnoreCase, MaxChars);
}

template <FileSystemPath P>
int32_t FindFirstMatchInTextFile(const P& fileName, const String& SearchStr, bool IgnoreCase,
                                 String& Line) {
  return FindFirstMatchInTextFile(PathToString(fileName), SearchStr, IgnoreCase, Line);
}

template <FileSystemPath P>
void AppendToTextFile(const P& fileName, const String& Line) {
  AppendToTextFile(PathToString(fileName), Line);
}

template <FileSystemPath P>
void AppendToTextFile(const P& fileName, const TStringList& Lines) {
  AppendToTextFile(PathToString(fileName), Lines);
}

template <FileSystemPath P>
int32_t CountLinesInTextFile(const P& fileName) {
  return CountLinesInTextFile(PathToString(fileName));
}

}  // namespace qiv
