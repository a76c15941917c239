// qiv/platform/exceptions.h
//
// The runtime's exception family. Every error the library raises derives from
// qiv::Exception, which is a std::exception whose message is UTF-16 text;
// what() gives the same text as UTF-8.
#pragma once

#include <exception>
#include <string>

#include "qiv/platform/types.h"

namespace qiv {

// The base of every exception the library raises: a message as text, also
// readable as UTF-8 through what().
class Exception : public std::exception {
 public:
  // An exception with the message given as text or as UTF-8.
  explicit Exception(String message);
  explicit Exception(const char* utf8Message);
  // The message as text.
  const String& Message() const noexcept { return FMessage; }
  // The message as UTF-8.
  const char* what() const noexcept override { return FUtf8.c_str(); }

 private:
  String FMessage;
  std::string FUtf8;
};

// An input/output failure of a file or text file; ErrorCode() is the errno-
// style code of the failure (0 when none applies).
class EInOutError : public Exception {
 public:
  // An error with its message and code.
  EInOutError(String message, int32_t errorCode);
  // The code: 2 for a missing file, errno for other open failures, 100-106
  // for read, write, not-open and number-format failures of text files.
  int32_t ErrorCode() const noexcept { return FErrorCode; }

 private:
  int32_t FErrorCode;
};

// A conversion that cannot be done: text that holds no number, an assignment
// between unrelated classes.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Stream errors: a file that cannot be opened or created, a short read, a
// short write.
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// An integer result that does not fit its type.
class EIntOverflow : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace qiv
