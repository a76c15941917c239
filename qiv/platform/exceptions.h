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

class Exception : public std::exception {
 public:
  explicit Exception(String message);
  explicit Exception(const char* utf8Message);
  const String& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FUtf8.c_str(); }

 private:
  String FMessage;
  std::string FUtf8;
};

// An input/output failure of a file or text file; ErrorCode() is the errno-
// style code of the failure (0 when none applies).
class EInOutError : public Exception {
 public:
  EInOutError(String message, int32_t errorCode);
  int32_t ErrorCode() const noexcept { return FErrorCode; }

 private:
  int32_t FErrorCode;
};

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

class EIntOverflow : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace qiv
