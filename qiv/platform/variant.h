// qiv/platform/variant.h
//
// A tagged value: null, the integer widths, single, double, currency (a fixed
// point number with four decimals, held as a 64-bit count of 1/10000), date
// (days since 1899-12-30 as a double), Boolean and text.
#pragma once

#include <cstdint>
#include <variant>

#include "qiv/platform/exceptions.h"
#include "qiv/platform/types.h"

namespace qiv {

// The kind of value a Variant holds.
enum class TVarType : uint16_t {
  varNull,
  varShortInt,
  varSmallint,
  varInteger,
  varInt64,
  varByte,
  varWord,
  varLongWord,
  varSingle,
  varDouble,
  varCurrency,
  varDate,
  varBoolean,
  varString
};

// A value of one of a few kinds (null, the integer widths, single, double,
// currency, date, Boolean, text) that converts between them on request.
// Variants are values: copies are independent.
class Variant {
 public:
  Variant() = default;
  // A value of the kind of the argument's type: Boolean, the integer kind of
  // that width and signedness, single, double or text. Variant() is null.
  Variant(bool v) : FType(TVarType::varBoolean), FValue(v) {}
  Variant(int8_t v) : FType(TVarType::varShortInt), FValue(int64_t{v}) {}
  Variant(int16_t v) : FType(TVarType::varSmallint), FValue(int64_t{v}) {}
  Variant(int32_t v) : FType(TVarType::varInteger), FValue(int64_t{v}) {}
  Variant(int64_t v) : FType(TVarType::varInt64), FValue(v) {}
  Variant(long long v) : FType(TVarType::varInt64), FValue(static_cast<int64_t>(v)) {}
  Variant(uint8_t v) : FType(TVarType::varByte), FValue(int64_t{v}) {}
  Variant(uint16_t v) : FType(TVarType::varWord), FValue(int64_t{v}) {}
  Variant(uint32_t v) : FType(TVarType::varLongWord), FValue(int64_t{v}) {}
  Variant(float v) : FType(TVarType::varSingle), FValue(double{v}) {}
  Variant(double v) : FType(TVarType::varDouble), FValue(v) {}
  Variant(const String& v) : FType(TVarType::varString), FValue(v) {}
  Variant(const Char* v) : FType(TVarType::varString), FValue(String(v)) {}

  // A currency value rounded to four decimals (halves to even).
  static Variant Currency(double v);
  // A currency value from its count of 1/10000.
  static Variant CurrencyFromScaled(int64_t scaled);
  // A date value: days since 1899-12-30, the fraction being the time of day.
  static Variant Date(double v);

  // True for the null value.
  bool IsNull() const { return FType == TVarType::varNull; }
  // The kind of the value.
  TVarType VarType() const { return FType; }
  bool IsInteger() const;  // one of the integer kinds
  bool IsReal() const;     // single, double, currency or date
  // True for a text value.
  bool IsString() const { return FType == TVarType::varString; }

  // The value in another form; texts are parsed with StrToFloat/StrToInt
  // rules and raise EConvertError when they hold no number; null gives 0/"".
  int64_t AsInt64() const;
  // As a real, with the same rules.
  double AsDouble() const;
  // As a Boolean: numbers are true when not 0, texts are read as numbers or
  // "True"/"False".
  bool AsBoolean() const;
  // Currency as its count of 1/10000.
  int64_t AsCurrencyScaled() const;
  // As text (VarToStr).
  String AsString() const;

  bool operator==(const Variant& other) const = default;

 private:
  TVarType FType = TVarType::varNull;
  std::variant<std::monostate, int64_t, double, bool, String> FValue;
};

// The value as text: integers in decimal, reals in the shortest form that
// reads back to the same double (e.g. "1.5", "1E20"), currency with up to four
// decimals, dates as "YYYY-MM-DD" or "YYYY-MM-DD hh:mm:ss", Booleans "True" /
// "False", null as "".
String VarToStr(const Variant& v);

}  // namespace qiv
