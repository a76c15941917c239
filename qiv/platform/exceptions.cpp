// The exception family keeps its message both as UTF-16 (for callers that
// show or compare it) and as UTF-8 (for what()), converted once here.

#include "qiv/platform/exceptions.h"

#include <utility>

#include "qiv/platform/text.h"

namespace qiv {

Exception::Exception(String message)
    : FMessage(std::move(message)), FUtf8(StringToUtf8(FMessage)) {}

Exception::Exception(const char* utf8Message)
    : FMessage(Utf8ToString(utf8Message ? utf8Message : "")), FUtf8(StringToUtf8(FMessage)) {}

EInOutError::EInOutError(String message, int32_t errorCode)
    : Exception(std::move(message)), FErrorCode(errorCode) {}

}  // namespace qiv
